/*
 * Checks the texts shown for host records: single fields, identifiers and the composite texts that
 * join several parts into one buffer. The composite functions take flags that choose the parts and
 * the separator, write into the caller's buffer and return the length written. A CHPID needs a
 * bound path for its id, so the fixture binds one before any text is built. The file also covers
 * the value tables and the serial numbers cut out of sensed node descriptors.
 */
#include "di/hitext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/convert.h"
#include "di/newdel.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class HiTextTest : public PhysModelTest {};

TEST_F(HiTextTest, ChpidTexts)
{
    tagHPROC* p = host.proc("P1");
    const std::pair<uint32_t, const char*> modes[] = {{1, "DED"}, {2, "REC"}, {3, "SHR"}, {4, "SPAN"}};
    // The mode also serves as the CHPID number, so the four records differ. Only the spanned one
    // gets a subsystem mask.
    for (auto [mode, text] : modes)
        EXPECT_STREQ(HChpid_szAccessMode(host.chpid(p, mode, 0, 17, mode, mode == 4 ? 0x80 : 0)), text);
    tagHCHPID* unknown = host.chpid(p, 9, 0, 999);
    EXPECT_STREQ(HChpid_szType(unknown), "???");
    // The mode comes from the host: one without a name shows nothing.
    unknown->ulAccessMode = 5;
    EXPECT_STREQ(HChpid_szAccessMode(unknown), "");
    unknown->ulAccessMode = 0;
    EXPECT_STREQ(HChpid_szAccessMode(unknown), "");
}

TEST_F(HiTextTest, ChpidIdShowsThePhysicalNumberOnlyWhereItDiffers)
{
    tagHPROC* p = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* chpid = host.chpid(p, 0x1A, 0);
    tagPATH* bound = path(chpid);
    // The record keeps the number 1A while the path has its own. Equal numbers are shown once, a
    // different one follows after a slash, and -1 is marked with a star.
    const std::pair<int32_t, const char*> cases[] = {{0x1A, "1A"}, {0x2B, "1A/2B"}, {-1, "1A*"}};
    for (auto [number, text] : cases) {
        bound->lNumber = number;
        EXPECT_STREQ(HChpid_szID(chpid), text);
    }
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HChpid_szID(host.chpid(p, 0x1B, 0)), kwbtest::FatalEnd) << "an unbound CHPID has no id";
}

TEST_F(HiTextTest, PartitionAndProcessorTexts)
{
    tagHPROC* p = host.proc("P1");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP1A", 0, 0x1A)), "1A");
    EXPECT_STREQ(HPart_szImageNum(host.part(p, "LP00", 0, 0)), "");
    std::strcpy(p->szProcUnit, "2964");
    // The dash appears only once there is a model to follow it.
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964");
    std::strcpy(p->szProcModel, "N30");
    EXPECT_STREQ(HProc_szTypeAndModel(p), "2964-N30");
    // Modes 0 and 4 lie just outside the named range and give an empty text, not a failure.
    const std::pair<uint32_t, const char*> modes[] = {{1, "BASIC"}, {2, "LPAR"}, {3, "Hollo"}, {0, ""}, {4, ""}};
    for (auto [mode, text] : modes) {
        p->ulConfigMode = mode;
        EXPECT_STREQ(HProc_szConfigMode(p), text);
    }
}

// Composite texts over one shared CHPID 1A on path 2B of processor P1, with
// partitions B and A on its access list and C on its candidate list.
class CompositeTextTest : public PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        proc = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {proc});
        chpid = host.chpid(proc, 0x1A, 0, 17, 3);
        path(chpid)->lNumber = 0x2B;
        // The percent signs are deliberate. The location must be copied as plain data; used as a
        // printf format, it would be garbled or worse.
        std::strcpy(chpid->szLocation, "TO %s%n");
        a = host.part(proc, "A", 0, 0x1A);
        // B is linked before A, so the expected "A,B" shows that the list is sorted by name.
        host.chpidPart(chpid, host.part(proc, "B", 0, 2), kAccess);
        host.chpidPart(chpid, a, kAccess);
        host.chpidPart(chpid, host.part(proc, "C", 0, 3), kCandidate);
        cu = host.cu(0x100, "3990");
    }
    static constexpr uint32_t kCandidate = 1, kAccess = 2;
    std::string chpidText(const tagHCHPID* c, uint32_t flags)
    {
        char buffer[HOST_TEXT_SIZE];
        // Each text built through this helper also has its returned length compared with the real
        // length of the string.
        const int32_t length = HChpid_text(c, buffer, flags);
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer)));
        return buffer;
    }
    tagHPROC* proc = nullptr;
    tagHCHPID* chpid = nullptr;
    tagHPART* a = nullptr;
    tagHCU* cu = nullptr;
};

TEST_F(CompositeTextTest, ChpidTextJoinsTheFlaggedParts)
{
    // The type name is looked up and not spelled out, so the expected texts do not depend on the
    // type table.
    const std::string type = HChpid_szType(chpid);
    // For CHPIDs, 0x01 adds the location, 0x08 the id with type and mode, 0x400 the access list
    // and 0x800 the candidates in parentheses. 0x1000 puts a blank after the commas, and 0x8000
    // separates parts with tabs. The lists bring no separator for the part before them: 0x0C01
    // gives "TO %s%nA,B (C)". The blank before the parenthesis stays even when the candidates
    // stand alone.
    const struct {
        uint32_t flags;
        std::string text;
    } cases[] = {
        {0x0B, "P1.1A/2B " + type + " SHR TO %s%n"}, // 0x02 means nothing for CHPIDs
        {0x8008, "P1.1A/2B\t" + type + "\tSHR"},
        {0x10001, "TO %s%n"}, // only the low 16 bits count
        {0x400, "A,B"},
        {0x1400, "A, B"},
        {0x0C01, "TO %s%nA,B (C)"},
        {0x0800, " (C)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(chpidText(chpid, c.flags), c.text);
    }
}

TEST_F(CompositeTextTest, PartitionListsOfAChpidWithAndWithoutRecords)
{
    tagHCHPID* candidatesOnly = host.chpid(proc, 0x1B, 0, 17, 3);
    host.chpidPart(candidatesOnly, a, kCandidate);
    // Three dashes stand for an access list that is empty while candidates exist.
    EXPECT_EQ(chpidText(candidatesOnly, 0x0C00), "--- (A)");
    tagHCHPID* accessOnly = host.chpid(proc, 0x1C, 0, 17, 3);
    host.chpidPart(accessOnly, a, kAccess);
    EXPECT_EQ(chpidText(accessOnly, 0x0C00), "A") << "no candidates: nothing for 0x800";
    EXPECT_EQ(chpidText(host.chpid(proc, 0x1D, 0), 0x0C00), "") << "no partition records at all";
}

TEST_F(CompositeTextTest, AMultiCssProcessorPrefixesTheChannelSubsystem)
{
    tagHPROC* x = host.proc("PX", true);
    host.cs(x, 0);
    host.cs(x, 1);
    machine(MACHINE_STYLE_CORVELL, {x});
    // The CHPID lies in subsystem 1 of a processor that has two, so the id gains a middle part:
    // "PX.1.1A". The path number is the same, so no slash follows.
    tagHCHPID* c = host.chpid(x, 0x1A, 1, 17, 1);
    path(c)->lNumber = 0x1A;
    EXPECT_EQ(chpidText(c, 0x08), "PX.1.1A " + std::string(HChpid_szType(c)) + " DED");
}

TEST_F(CompositeTextTest, PartitionTextKeepsTabColumnsAligned)
{
    tagHPART* noImage = host.part(proc, "X", 0, 0);
    std::strcpy(noImage->szUsage, "OS");
    // Here 0x01 is the name, 0x10 the processor with the partition in parentheses, 0x02 the image
    // number, 0x04 the usage and 0x08 the description. With tabs an empty part keeps its place:
    // 0x8007 gives "X", two tabs and "OS", because the image number is missing. With blanks an
    // empty part is left out together with its separator.
    const struct {
        tagHPART* part;
        uint32_t flags;
        const char* text;
    } cases[] = {
        {noImage, 0x8002, ""},        {noImage, 0x8003, "X\t"},  {noImage, 0x0003, "X"},
        {noImage, 0x8007, "X\t\tOS"}, {noImage, 0x000D, "X OS"}, // no description, no separator for it
        {a, 0x0013, "A P1(A) 1A"},    {a, 0x8012, "P1(A)\t1A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[HOST_TEXT_SIZE];
        EXPECT_EQ(HPart_text(c.part, buffer, c.flags), static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
    std::strcpy(a->szDescription, "TEST LPAR");
    char buffer[HOST_TEXT_SIZE];
    HPart_text(a, buffer, 0x09);
    EXPECT_STREQ(buffer, "A TEST LPAR");
}

TEST_F(CompositeTextTest, ControlUnitTextAndTheCallersBufferSize)
{
    char buffer[HOST_TEXT_SIZE];
    // For control units, 0x01 is the number, 0x02 the type with model, 0x04 the serial and 0x08
    // the location.
    EXPECT_EQ(HCu_text(cu, buffer, 0x02), 4);
    EXPECT_STREQ(buffer, "3990") << "no model, no dash";
    std::strcpy(cu->szCuModel, "6");
    std::strcpy(cu->szCuSerial, "12345");
    std::strcpy(cu->szLocation, "ROOM %d");
    HCu_text(cu, buffer, 0x0F);
    EXPECT_STREQ(buffer, "0100 3990-6 12345 ROOM %d");
    HCu_text(cu, buffer, 0x8003);
    EXPECT_STREQ(buffer, "0100\t3990-6");
    // A buffer too small for the text gets as much as fits, terminated.
    char small[8];
    // The buffer is filled with a visible character, so that a zero byte found later must have
    // been written by the call.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(HCu_text(cu, small, 0x0F, sizeof small), 7);
    EXPECT_STREQ(small, "0100 39");
    // This text has exactly seven characters, so it just fits into eight bytes with its
    // terminator.
    EXPECT_EQ(HChpid_text(chpid, small, 0x01, sizeof small), 7);
    EXPECT_STREQ(small, "TO %s%n");
    // The size passed is smaller than the array. The function has to go by the argument, so three
    // characters and the terminator are written.
    EXPECT_EQ(HPart_text(a, small, 0x10, 4), 3);
    EXPECT_STREQ(small, "P1(");
}

TEST_F(CompositeTextTest, CompositeTextsRefuseOtherRecords)
{
    char buffer[HOST_TEXT_SIZE];
    // The cast hides the real type from the compiler, so the function has to recognise the wrong
    // record at run time.
    EXPECT_INTERNAL_FAILURE(HCu_text(reinterpret_cast<const tagHCU*>(a), buffer, 1));
    EXPECT_INTERNAL_FAILURE(HPart_text(reinterpret_cast<const tagHPART*>(cu), buffer, 1));
    EXPECT_INTERNAL_FAILURE(HChpid_text(reinterpret_cast<const tagHCHPID*>(cu), buffer, 1));
}

TEST(ValueTexts, LookupsBothWays)
{
    const VALUETEXT table[] = {{0, ""}, {1, "D"}, {2, "S"}, {3, "S4"}, {7, "NINETEEN CHARACTERS"}};
    // The longest entry has 19 characters and fills this buffer exactly, terminator included.
    char text[20] = "unchanged";
    // A miss returns 0 and leaves the buffer alone. The entry for value 0 also returns 0, as its
    // text is empty, so the result alone does not tell the two apart.
    EXPECT_EQ(convert_ulValue2szValue(table, 5, 9, text), 0) << "a host value the table lacks";
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(convert_ulValue2szValue(table, 5, 3, text), 2);
    EXPECT_STREQ(text, "S4");
    EXPECT_EQ(convert_ulValue2szValue(table, 5, 7, text), 19);
    EXPECT_STREQ(text, "NINETEEN CHARACTERS");
    EXPECT_EQ(convert_ulValue2szValue(table, 5, 0, text), 0);
    EXPECT_STREQ(text, "");
    uint32_t value = 99;
    // In this direction the result says whether the text was found, 1 or 0. On a miss the output
    // value keeps what it had.
    EXPECT_EQ(convert_szValue2ulValue(table, 5, "s4", &value), 0) << "case counts";
    EXPECT_EQ(value, 99u);
    EXPECT_EQ(convert_szValue2ulValue(table, 5, "S4", &value), 1);
    EXPECT_EQ(value, 3u);
}

} // namespace

namespace {

// A sensed descriptor whose identifier is the text (type 6, model 3, maker
// 3, plant 2, sequence 12 characters).
void sense(uint8_t (&bytes)[32], const char* identifier)
{
    std::memset(bytes, 0, sizeof bytes);
    // The identifier starts at byte 4 and is copied without a terminator. At most 28 characters
    // fit into the array; the longest used here has 26. Clearing the bytes first ends a shorter
    // one with zeros.
    std::memcpy(bytes + 4, identifier, std::strlen(identifier));
}

TEST_F(HiTextTest, HostObjectsAreIdentifiedByNumberAndName)
{
    // A device keeps its number in the upper 16 bits, so 0x0A800000 reads "0A80", while a control
    // unit's number is used as it is.
    EXPECT_STREQ(HObj_getText(host.dev(0x0A800000)), "0A80");
    EXPECT_STREQ(HObj_getText(host.cu(0x12)), "0012");
    EXPECT_STREQ(HObj_getTextClass(host.cu(0x13)), "CU");
    tagHPROC* p = host.proc("PROC1");
    EXPECT_STREQ(HObj_getText(p), "PROC1");
    EXPECT_STREQ(HObj_getTextClass(p), "Processor");
    std::strcpy(p->szLocation, "BLDG 2");
    EXPECT_STREQ(HObj_getTextDescription(p), "PROC1 \"BLDG 2\"");
    tagHSWITCH* sw = host.hswitch(0x1A);
    tagDIR* dir = dir_saveNew();
    // Switch and director point to each other, and the test sets both links itself.
    sw->lpDir = dir;
    dir->lpHSwitch = sw;
    EXPECT_STREQ(HObj_getText(sw), "SWCH_1A");
    EXPECT_STREQ(HObj_getTextDescription(sw), "SWCH_1A");
    EXPECT_STREQ(HObj_getTextClass(sw), "Switch");
}

TEST_F(HiTextTest, TypesJoinUnitAndModel)
{
    tagHSWITCH* sw = host.hswitch(0x1A);
    std::strcpy(sw->ulSwitchUnit, "9032");
    EXPECT_STREQ(HObj_getTextType(sw), "9032");
    std::strcpy(sw->ulSwitchModel, "5");
    EXPECT_STREQ(HObj_getTextType(sw), "9032-5");
    tagHCU* cu = host.cu(0x12, "3990");
    EXPECT_STREQ(HObj_getTextType(cu), "3990");
    std::strcpy(cu->szCuModel, "6");
    EXPECT_STREQ(HObj_getTextType(cu), "3990-6");
    // With no location set, the control unit has an empty description, unlike the switch in the
    // test above, whose description is its name.
    EXPECT_STREQ(HObj_getTextDescription(cu), "");
    std::strcpy(cu->szCuSerial, "CU123");
    EXPECT_STREQ(HObj_getTextSerialNumber(cu), "CU123");
}

TEST_F(HiTextTest, SensedSerialNumbersAreCutToTheHostsForm)
{
    tagHDEV* dev = host.dev(0x01000000);
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(dev), "");
    // Devices and switches show the last five characters of the sequence. A processor joins its
    // last six characters to the type, which loses its leading zeros and is cut to four:
    // "000000012345" and "002964" give "012345" and "2964", and "029640" also gives "2964". A
    // sequence of only four or five characters adds nothing to the processor's text, which is then
    // the type alone.
    const struct {
        const char* identifier;
        const char* device;
        const char* processor;
    } cases[] = {
        {"002964N30IBM02000000012345", "12345", "0123452964"},
        {"000001N30IBM020000000ABCDE", "ABCDE", "0ABCDE1"},
        {"002964N30IBM0212345", "12345", "2964"},
        {"002964N30IBM021234", "1234", "2964"},
        {"029640N30IBM02000000012345", "12345", "0123452964"},
    };
    tagHPROC* p = host.proc("P1");
    tagHSWITCH* sw = host.hswitch(0x1A);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        sense(dev->abNodeDescriptor, c.identifier);
        sense(sw->abNodeDescriptor, c.identifier);
        sense(p->abNodeDescriptor, c.identifier);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(dev), c.device);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(sw), c.device);
        EXPECT_STREQ(HObj_getFormattedTextSensedSN(p), c.processor);
    }
    // An empty identifier leaves only zero bytes, and the result must be empty again, not the
    // number of the previous round.
    sense(p->abNodeDescriptor, "");
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(p), "");
    // An unbound control unit has no controller to report a serial.
    EXPECT_STREQ(HObj_getFormattedTextSensedSN(host.cu(0x12)), "");
}

TEST_F(HiTextTest, OnlyTheFourHostKindsHaveTheseTexts)
{
    tagCONTROLLER* controller = controller_saveNew();
    // The refused cases are an object that is not a host record, a host record of another kind (a
    // partition) and a null pointer.
    EXPECT_INTERNAL_FAILURE(HObj_getText(controller));
    EXPECT_INTERNAL_FAILURE(HObj_getTextType(host.part(host.proc("P1"), "LP1", 0, 1)));
    EXPECT_INTERNAL_FAILURE(HObj_getTextClass(nullptr));
}

} // namespace
