/*
 * Checks the in-place conversion of HOM records between local form, little-endian with ASCII text,
 * and host form, big-endian with EBCDIC text. Most tests build a record with localRecord or
 * hostRecord, set a few fields by offset, convert it through toHost or toLocal and look at bytes
 * and return code. Counts, lengths and offsets inside a record are outside input, so many tests
 * make them too large and check that the record is refused and the bytes behind it stay as they
 * were. The host level set by host() decides how some fields are converted.
 */
#include "hi/rhomconv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "objs/bebytes.h"
#include "objs/lebytes.h"
#include "plat/dlg.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::ebcdicOf;
using kwbtest::localRecord;
using kwbtest::putText;
using kwbtest::textAt;

class RecordConversion : public kwbtest::RhTest {
protected:
    void SetUp() override
    {
        RhTest::SetUp();
        // The level most tests run with; those on dates and volume serials set their own over it.
        host(2, 7, 0x801);
    }

    static uint32_t toHost(std::vector<uint8_t>& r)
    {
        // The whole vector is the stream, so a record length that differs from the vector's size
        // is itself a test case.
        return rhomConvertRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_HOST);
    }
    static uint32_t toLocal(std::vector<uint8_t>& r)
    {
        return rhomConvertRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_LOCAL);
    }
    // A record as the host sends it: type in EBCDIC, length big-endian.
    static std::vector<uint8_t> hostRecord(const char* type, uint32_t length)
    {
        std::vector<uint8_t> r(length, 0);
        putText(r, 0, ebcdicOf(type));
        be_put32(r.data() + 4, length);
        return r;
    }
};

TEST_F(RecordConversion, ControlUnitGoldenVector)
{
    std::vector<uint8_t> r = localRecord("CUI ", 124);
    le_put32(&r[8], 0x1234);
    putText(r, 12, "CU01    ");
    le_put32(&r[76], 7);
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    // Type in EBCDIC, then length 124 and the number 0x1234, each with its high byte first.
    EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.begin() + 12),
              (std::vector<uint8_t>{0xC3, 0xE4, 0xC9, 0x40, 0, 0, 0, 124, 0, 0, 0x12, 0x34}));
    EXPECT_EQ(textAt(r, 12, 8), ebcdicOf("CU01    "));
    EXPECT_EQ(be_get32(&r[76]), 7u);
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 0, 4), "CUI ");
    EXPECT_EQ(le_get32(&r[8]), 0x1234u);
    EXPECT_EQ(textAt(r, 12, 8), "CU01    ");
}

TEST_F(RecordConversion, ProcessorExtensionOnlyInLongRecords)
{
    for (uint32_t length : {112u, 240u}) {
        std::vector<uint8_t> r = localRecord("CPI ", length);
        // Offset 78 lies inside the short record too, yet it is converted only when the record has
        // the long form; in 112 bytes it must stay an ASCII A.
        r[78] = 'A';
        if (length > 112)
            le_put32(&r[112], 9);
        ASSERT_EQ(toHost(r), RHOM_CONV_OK);
        const bool extended = length == 240;
        EXPECT_EQ(r[78], extended ? 0xC1 : 'A') << length;
        if (extended) {
            EXPECT_EQ(be_get32(&r[112]), 9u);
        }
        ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
        EXPECT_EQ(r[78], 'A') << length;
        if (extended) {
            EXPECT_EQ(le_get32(&r[112]), 9u);
        }
    }
}

TEST_F(RecordConversion, LinkRecordWithoutEntriesConvertsItsHeadOnly)
{
    std::vector<uint8_t> r = localRecord("CII ", 64);
    le_put32(&r[8], 5);
    // These 48 bytes are room for four entries of 12. With a count of 0 they are not entries, so
    // they must stay ASCII.
    std::memset(&r[16], 'A', 48);
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(be_get32(&r[8]), 5u);
    EXPECT_EQ(le_get32(&r[12]), 0u);
    EXPECT_EQ(textAt(r, 16, 48), std::string(48, 'A'));
}

TEST_F(RecordConversion, CountBeyondTheRecordIsRefusedAndWritesNothingPastIt)
{
    struct Case {
        const char* type;
        uint32_t length;
        uint32_t countOffset;
    } cases[] = {{"CII ", 64, 12}, {"CXI ", 76, 24},  {"CX2 ", 180, 128},  {"PLI ", 52, 16},
                 {"DDI ", 20, 8},  {"ALI ", 332, 40}, {"ODI ", 12016, 72}, {"OUI ", 272, 76}};
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = localRecord(c.type, c.length);
        // Large enough to wrap a 32-bit sum: for the CII, 16 + 12 * 0x7FFFFFFF comes to 4, which
        // would seem to fit into 64 bytes. The check of the count has to hold against that.
        le_put32(&stream[c.countOffset], 0x7FFFFFFF);
        stream.resize(c.length + 64, 'Z');
        // Given the record's length and not the vector's, so the 64 bytes of Z behind it are out
        // of bounds for the converter.
        EXPECT_EQ(rhomConvertRecords(stream.data(), c.length, RHOM_TO_HOST), RHOM_CONV_BAD_LENGTH) << c.type;
        EXPECT_EQ(textAt(stream, c.length, 64), std::string(64, 'Z')) << c.type;
    }
}

TEST_F(RecordConversion, ObjectDefinitionConvertsExactlyItsCountedEntries)
{
    std::vector<uint8_t> r = localRecord("ODI ", 12016);
    le_put32(&r[72], 2);
    // Entries are 92 bytes apart. The count is 2, so the third text, at 296, must stay ASCII
    // although the record has room for it.
    for (uint32_t entry : {112u, 204u, 296u})
        putText(r, entry, "ABCDEFGHIJ");
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 112, 10), ebcdicOf("ABCDEFGHIJ"));
    EXPECT_EQ(textAt(r, 204, 10), ebcdicOf("ABCDEFGHIJ"));
    EXPECT_EQ(textAt(r, 296, 10), "ABCDEFGHIJ");
    EXPECT_EQ(be_get32(&r[72]), 2u);
    // On the way back the count arrives big-endian and must be understood as 2 before the entries
    // can be walked.
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 204, 10), "ABCDEFGHIJ");
    EXPECT_EQ(le_get32(&r[72]), 2u);
}

TEST_F(RecordConversion, TextLinesAreRawWhenFlaggedBinary)
{
    for (char flag : {'Y', 'N'}) {
        // A head of 32 bytes, then 2 lines of 4 characters; the flag at offset 10 decides whether
        // they are text or raw bytes.
        std::vector<uint8_t> r = localRecord("TXTI", 32 + 2 * 4);
        r[10] = static_cast<uint8_t>(flag);
        le_put32(&r[12], 4);
        le_put32(&r[16], 2);
        putText(r, 32, "ABCDEFGH");
        ASSERT_EQ(toHost(r), RHOM_CONV_OK);
        EXPECT_EQ(textAt(r, 32, 8), flag == 'Y' ? "ABCDEFGH" : ebcdicOf("ABCDEFGH")) << flag;
        ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
        EXPECT_EQ(textAt(r, 32, 8), "ABCDEFGH") << flag;
    }
    // Lines beyond the record are refused.
    std::vector<uint8_t> r = localRecord("TXTI", 40);
    // 0x10000 lines of 0x10000 characters make 2 to the power of 32, which is 0 in 32 bits and
    // would look like no text at all.
    le_put32(&r[12], 0x10000);
    le_put32(&r[16], 0x10000);
    EXPECT_EQ(toHost(r), RHOM_CONV_BAD_LENGTH);
}

TEST_F(RecordConversion, JobControlAlwaysConvertsFourLines)
{
    std::vector<uint8_t> r = localRecord("JCLI", 332);
    // The count of 1 does not limit the conversion: all 288 bytes, four lines of 72, become
    // EBCDIC.
    le_put32(&r[40], 1);
    std::memset(&r[44], 'A', 288);
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 44, 288), ebcdicOf(std::string(288, 'A')));
}

TEST_F(RecordConversion, MessageConvertsItsLocalLengthOfText)
{
    std::vector<uint8_t> r = localRecord("MSI ", 80);
    // The length has to be taken in local byte order: 3 converts ABC and leaves DE, while the same
    // bytes read big-endian would be 0x03000000.
    le_put32(&r[68], 3);
    putText(r, 72, "ABCDE");
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 72, 5), ebcdicOf("ABC") + "DE");
    EXPECT_EQ(be_get32(&r[68]), 3u);
}

// An "LSCI" of one area as the host sends it, with the area's eye-catcher
// and its three offsets.
std::vector<uint8_t> hostChannelSubsystems(const std::string& eyeCatcher, uint32_t next, uint32_t devices,
                                           uint32_t partitions)
{
    // The area starts at 44 behind the header. Its three offsets count from the start of the
    // record, so the tests write them as 400 less some bytes.
    std::vector<uint8_t> r(400, 0);
    putText(r, 0, ebcdicOf("LSCI"));
    be_put32(r.data() + 4, 400);
    r[9] = 1; // one area, big-endian
    putText(r, 44, ebcdicOf(eyeCatcher));
    be_put32(r.data() + 44 + 24, next);
    be_put32(r.data() + 44 + 28, devices);
    be_put32(r.data() + 44 + 32, partitions);
    return r;
}

TEST_F(RecordConversion, ChannelSubsystemAreaOutOfLayoutEndsTheWorkstationAfterItsBox)
{
    kwbtest::ThrowingFatalEnd fatal;
    const struct {
        const char* what;
        std::vector<uint8_t> record;
        std::string detail;
    } cases[] = {
        {"eye-catcher", hostChannelSubsystems("CSSX", 0, 0, 0),
         "LSCI_CSS_AREA #1: bad storage descriptor, expected CSSA."},
        {"next area", hostChannelSubsystems("CSSA", 400 - 132, 0, 0),
         "bad offset LSCI_CSS_NEXTOFS = 0x0000010c (LSCILGTH = 0x00000190)."},
        {"device list", hostChannelSubsystems("CSSA", 0, 400 - 10, 0),
         "bad offset LSCI_CSS_DEVOFS = 0x00000186 (LSCILGTH = 0x00000190)."},
        // The offset lies inside, its 16 names would not.
        {"partition names", hostChannelSubsystems("CSSA", 0, 0, 400 - 127),
         "bad offset LSCI_CSS_PARTOFS = 0x00000111 (LSCILGTH = 0x00000190)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the cases are const and the conversion works in place.
        std::vector<uint8_t> r = c.record;
        kwbtest::ScriptedUser user;
        kwbtest::BoxMatch box;
        box.text =
            "HOM record conversion (z-->i), record type LSCI:\n" + c.detail + "\naborting with controlled exit...";
        box.style = MB_ICONERROR;
        // The answer is set up before the conversion, which shows the box and then ends in the
        // internal failure; the text has to name the field, its offset and the record length in
        // hex.
        user.answerBox(IDOK, box);
        EXPECT_INTERNAL_FAILURE(toLocal(r));
    }
}

TEST_F(RecordConversion, ChannelSubsystemAreaOutOfLayoutIsRefusedByTheHostSide)
{
    // The stand-in host reads a request's records; it refuses, showing
    // nothing and going on.
    std::vector<uint8_t> r = hostChannelSubsystems("CSSA", 0, 0, 400 - 127);
    // The same record that ends the workstation in toLocal gives only a return code here: 273 + 16
    // * 8 = 401, one byte beyond the record.
    EXPECT_EQ(rhomServeRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_LOCAL), RHOM_CONV_BAD_DESCRIPTOR);
    // One byte lower the names fit exactly, 272 + 128 = 400, and the record is converted.
    std::vector<uint8_t> names = hostChannelSubsystems("CSSA", 0, 0, 400 - 128);
    EXPECT_EQ(rhomServeRecords(names.data(), static_cast<uint32_t>(names.size()), RHOM_TO_LOCAL), RHOM_CONV_OK);
}

TEST_F(RecordConversion, ChannelSubsystemRecordWithoutAreasConvertsItsHeader)
{
    std::vector<uint8_t> r = hostRecord("LSCI", 200);
    // The count of areas is 0, so this wrong eye-catcher is never looked at and its bytes stay
    // EBCDIC.
    putText(r, 44, ebcdicOf("CSSX"));
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 0, 4), "LSCI");
    EXPECT_EQ(le_get32(&r[4]), 200u);
    EXPECT_EQ(textAt(r, 44, 4), ebcdicOf("CSSX"));
}

TEST_F(RecordConversion, ChannelSubsystemAreaRoundTrip)
{
    // The parts follow each other without gaps: the area at 44, the device ranges at 176, the
    // partition names at 192 and the end at 320.
    std::vector<uint8_t> r = localRecord("LSCI", 44 + 132 + 16 + 128);
    le_put16(&r[8], 1);
    putText(r, 44, "CSSA");
    putText(r, 44 + 8, "PROC1   ");
    le_put32(&r[44 + 28], 176); // device ranges
    le_put32(&r[176], 16);      // two items
    // The number sits at an odd offset, 181, so it cannot be read as an aligned value. In host
    // form its high byte 0x12 comes first.
    le_put16(&r[176 + 4 + 1], 0x1234);
    le_put32(&r[44 + 32], 192); // partition names
    putText(r, 192, "LP01    ");
    const std::vector<uint8_t> original = r;
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 44, 4), ebcdicOf("CSSA"));
    EXPECT_EQ(r[176 + 5], 0x12);
    EXPECT_EQ(textAt(r, 192, 8), ebcdicOf("LP01    "));
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(r, original);
}

TEST_F(RecordConversion, ParameterBlockCutShortAfterItsValuesStops)
{
    // One block of 3 values declared 1: a complete value of 4 characters,
    // then the record ends inside the second value.
    std::vector<uint8_t> r = hostRecord("OII ", 80 + 24 + 7 + 2);
    putText(r, 80, ebcdicOf("PARM            "));
    r[80 + 21] = 60; // block length, beyond the record
    r[80 + 22] = 1;  // one value declared
    r[104 + 1] = 4;
    putText(r, 104 + 3, ebcdicOf("ABCD"));
    r[111 + 1] = 9;
    // The number of values declared decides: one was declared and is complete, so the cut rest is
    // no error, even though the block length of 60 exceeds the 33 bytes left.
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 80, 4), "PARM");
    EXPECT_EQ(le_get16(&r[104]), 4u);
    EXPECT_EQ(textAt(r, 107, 4), "ABCD");
    // Declared two: the cut value is an error.
    std::vector<uint8_t> s = hostRecord("OII ", 80 + 24 + 7 + 2);
    s[80 + 21] = 60;
    s[80 + 22] = 2;
    s[104 + 1] = 4;
    s[111 + 1] = 9;
    EXPECT_EQ(toLocal(s), RHOM_CONV_BAD_LENGTH);
}

TEST_F(RecordConversion, ShortDateIsExpandedWhenTheHostHasNoExtendedDates)
{
    // At this level the host sends dates of 8 characters, without the century.
    host(1, 2, 0x1);
    std::vector<uint8_t> r = hostRecord("IOI ", 720);
    putText(r, 12, ebcdicOf("26-01-02"));
    putText(r, 20, ebcdicOf("25-12-31"));
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    // Two blanks go in front to fill the ten characters of the long form. The second date has no
    // room for that at 20, right behind the first, and is given at 420.
    EXPECT_EQ(textAt(r, 10, 10), "  26-01-02");
    EXPECT_EQ(textAt(r, 420, 10), "  25-12-31");
    // A host with extended dates keeps its own.
    host(2, 7, 0x801);
    std::vector<uint8_t> s = hostRecord("IOI ", 720);
    putText(s, 10, ebcdicOf("2026-01-02"));
    ASSERT_EQ(toLocal(s), RHOM_CONV_OK);
    EXPECT_EQ(textAt(s, 10, 10), "2026-01-02");
}

TEST_F(RecordConversion, VolumeSerialIsZeroedForAHostWithoutThem)
{
    // The two values differ in the bit 0x4 alone. With it VOL001 is converted; without it the
    // field goes as six zero bytes, not as blanks.
    for (uint32_t bits : {0x801u, 0x805u}) {
        host(2, 7, bits);
        std::vector<uint8_t> r = localRecord("DVI ", 140);
        putText(r, 98, "VOL001");
        ASSERT_EQ(toHost(r), RHOM_CONV_OK);
        EXPECT_EQ(textAt(r, 98, 6), bits == 0x805 ? ebcdicOf("VOL001") : std::string(6, '\0')) << bits;
    }
}

TEST_F(RecordConversion, StreamRefusals)
{
    std::vector<uint8_t> unknown = localRecord("XYZ ", 16);
    EXPECT_EQ(toHost(unknown), RHOM_CONV_UNKNOWN_TYPE);
    // A type can be known and still have no converter for one direction: CTP is refused on the way
    // to the host, EXI on the way back. That gives another code than an unknown type.
    std::vector<uint8_t> replyOnly = localRecord("CTP ", 240);
    EXPECT_EQ(toHost(replyOnly), RHOM_CONV_NO_CONVERTER);
    std::vector<uint8_t> requestOnly = hostRecord("EXI ", 52);
    EXPECT_EQ(toLocal(requestOnly), RHOM_CONV_NO_CONVERTER);
    std::vector<uint8_t> noConverter = localRecord("HRB ", 16);
    EXPECT_EQ(toHost(noConverter), RHOM_CONV_NO_CONVERTER);
    // The second record's length is 0: the first is already in host form.
    std::vector<uint8_t> stream = localRecord("SCQ ", 36);
    stream.resize(72, 0);
    std::memcpy(&stream[36], "SCQ ", 4);
    // Records are converted one after the other and nothing is undone on a refusal, so a caller
    // must not go on using the stream as local after an error.
    EXPECT_EQ(toHost(stream), RHOM_CONV_BAD_LENGTH);
    EXPECT_EQ(textAt(stream, 0, 4), ebcdicOf("SCQ "));
    // A record that reaches beyond the stream.
    std::vector<uint8_t> longer = localRecord("SCQ ", 36);
    le_put32(&longer[4], 37);
    EXPECT_EQ(toHost(longer), RHOM_CONV_BAD_LENGTH);
    // A record shorter than its fixed fields.
    std::vector<uint8_t> shorter = localRecord("SCQ ", 18);
    EXPECT_EQ(toHost(shorter), RHOM_CONV_BAD_LENGTH);
}

TEST_F(RecordConversion, EmbeddedChangeLogStreamIsConverted)
{
    std::vector<uint8_t> r = localRecord("CLGI", 144 + 36);
    std::vector<uint8_t> inner = localRecord("SCQ ", 36);
    putText(inner, 8, "ABCDEFGH");
    // The embedded stream starts at 144, so the text at offset 8 of its SCQ record is found at
    // 152.
    std::memcpy(&r[144], inner.data(), inner.size());
    ASSERT_EQ(toHost(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 144, 4), ebcdicOf("SCQ "));
    EXPECT_EQ(textAt(r, 152, 8), ebcdicOf("ABCDEFGH"));
    ASSERT_EQ(toLocal(r), RHOM_CONV_OK);
    EXPECT_EQ(textAt(r, 152, 8), "ABCDEFGH");
    // The record is in local form again here. A zero length of the embedded record, at 144 + 4,
    // makes the whole conversion fail.
    le_put32(&r[148], 0);
    EXPECT_EQ(toHost(r), RHOM_CONV_BAD_LENGTH);
}

TEST_F(RecordConversion, TableIsFindableByEveryType)
{
    for (uint32_t i = 0; i < rhomConverterCount; ++i) {
        const HOMRecordFormat* found = nullptr;
        ASSERT_EQ(rhomFindConverter(reinterpret_cast<const uint8_t*>(rhomConverterTable[i].type), &found), 0);
        // Compares addresses, so a type that stood in the table twice would fail for one of its
        // two entries.
        EXPECT_EQ(found, &rhomConverterTable[i]);
    }
    const HOMRecordFormat* found = nullptr;
    EXPECT_EQ(rhomFindConverter(reinterpret_cast<const uint8_t*>("AAAA"), &found), -1);
    EXPECT_EQ(found, nullptr);
}

// Mutated records of every type, both ways: a converted result or one of
// the refusals, and never a byte written outside the record.
TEST_F(RecordConversion, MutatedRecordsOfEveryTypeStayInside)
{
    // A fixed seed gives the same records on each run, so that a failure can be repeated.
    std::mt19937 random(50);
    for (int round = 0; round < 40; ++round) {
        for (uint32_t i = 0; i < rhomConverterCount; ++i) {
            const HOMRecordFormat& format = rhomConverterTable[i];
            // From the 8 bytes of type and length up to 71 more than the format's size, so records
            // too short and too long both occur.
            const uint32_t length = 8 + random() % (format.size + 64);
            std::vector<uint8_t> r(length + 16);
            // About three bytes in four are zero, which keeps many counts and offsets small enough
            // to get past the first checks.
            for (uint8_t& b : r)
                b = static_cast<uint8_t>(random() % 4 == 0 ? random() : 0);
            std::memcpy(r.data(), format.type, 4);
            // Odd rounds go to local form and even ones to host form. Type and length are set
            // right for the direction, as otherwise the record would be refused before its fields
            // are reached.
            const bool local = round % 2 == 1;
            if (local) {
                putText(r, 0, ebcdicOf(format.type));
                be_put32(&r[4], length);
            } else {
                le_put32(&r[4], length);
            }
            std::memset(&r[length], 0xEE, 16);
            uint32_t rc;
            if (std::strncmp(format.type, "LSCI", 4) == 0 && local)
                continue; // its boxes are shown by the test above
            rc = rhomConvertRecords(r.data(), length, local ? RHOM_TO_LOCAL : RHOM_TO_HOST);
            EXPECT_TRUE(rc == 0 || rc == 991 || rc == 992 || rc == 993) << format.type << " " << rc;
            // The 16 bytes of 0xEE behind the record must survive a refusal as well as a
            // conversion.
            for (uint32_t k = length; k < length + 16; ++k)
                ASSERT_EQ(r[k], 0xEE) << format.type << " wrote past its record";
        }
    }
}

} // namespace
