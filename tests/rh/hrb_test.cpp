/*
 * Checks the helpers that fill, trim, walk and convert an HRB and the records of a stream, on byte
 * buffers built by hand. The plain tests call one or two helpers each and look at single bytes.
 * The HRBConvert tests take a filled request buffer from their fixture, convert its HRB in place
 * to host form, which is big-endian with EBCDIC text, and in one case back again.
 */
#include "hi/rhhrb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhomconv.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::ebcdicOf;

TEST(HRBInit, ZeroesAllButEyeCatcherLengthAndCodes)
{
    // Filled with 0xFF first, so that a zero found later was written by rhInitHRB and was not
    // there before.
    std::vector<uint8_t> hrb(HRB_SIZE, 0xFF);
    rhInitHRB(hrb.data(), HRB_GET, HRB_PROC);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hrb.data()), 4), "HRB ");
    EXPECT_EQ(le_get32(&hrb[HRB_LENGTH]), HRB_SIZE);
    EXPECT_EQ(le_get32(&hrb[HRB_FUNCTION]), 16u);
    EXPECT_EQ(le_get32(&hrb[HRB_OBJ_CODE]), 5u);
    // Bytes 0 to 7 hold the eye-catcher and the length; past them only the two code fields may
    // differ from zero.
    for (uint32_t i = 8; i < HRB_SIZE; ++i) {
        if (i < HRB_FUNCTION || (i >= HRB_FUNCTION + 4 && i < HRB_OBJ_CODE) || i >= HRB_OBJ_CODE + 4) {
            ASSERT_EQ(hrb[i], 0) << "byte " << i;
        }
    }
}

TEST(HRBCopyBlankPadded, PadsCutsAndWritesNoTerminator)
{
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {{"PROC1", "PROC1   "}, {"ABCDEFGHIJ", "ABCDEFGH"}, {"", "        "}};
    for (const Case& c : cases) {
        char field[10];
        std::memset(field, '#', sizeof field);
        rhCopyBlankPadded(field, c.text, 8);
        EXPECT_EQ(std::string(field, 8), c.field) << c.text;
        EXPECT_EQ(field[8], '#') << "written past the width for " << c.text;
    }
}

TEST(HRBTerminateField, DropsTrailingBlanks)
{
    char two[9] = "AB      ";
    rhTerminateField(two, 8);
    EXPECT_STREQ(two, "AB");
    char blank[9] = "        ";
    rhTerminateField(blank, 8);
    EXPECT_STREQ(blank, "");
    // The blank between A and B stays, since trimming works from the end and stops at the first
    // other character.
    char inner[] = "A B  ";
    rhTrimTrailingBlanks(inner);
    EXPECT_STREQ(inner, "A B");
}

TEST(HRBRecords, WalkByLengthAndType)
{
    std::vector<uint8_t> stream(24 + 16, 0);
    std::memcpy(&stream[0], "CPI ", 4);
    le_put32(&stream[4], 24);
    std::memcpy(&stream[24], "DVI ", 4);
    le_put32(&stream[28], 16);
    EXPECT_EQ(rhHOMRecTypeIs(stream.data(), "CPI "), 1);
    // A type is four characters including its blank; the literal CPI has its terminator in fourth
    // place and so does not match.
    EXPECT_EQ(rhHOMRecTypeIs(stream.data(), "CPI"), 0);
    uint8_t* next = rhNextHOMRec(stream.data());
    EXPECT_EQ(next, stream.data() + 24);
    EXPECT_EQ(rhHOMRecTypeIs(next, "DVI "), 1);
    // The result is 1 for equal, the reverse of memcmp; a length of 3 leaves out the D and E that
    // differ.
    EXPECT_EQ(rhMemEqual("ABCD", "ABCE", 3), 1);
    EXPECT_EQ(rhMemEqual("ABCD", "ABCE", 4), 0);
}

TEST(HRBRecords, CheckRefusesALengthNotAboveZero)
{
    kwbtest::ThrowingFatalEnd hook;
    std::vector<uint8_t> record(8, 0);
    std::memcpy(record.data(), "CPI ", 4);
    EXPECT_INTERNAL_FAILURE(rhCheckHOMRec(record.data()));
    // Read as a signed number this length is negative, and it is refused like the zero before it;
    // 8, the bare type and length, passes.
    le_put32(&record[4], 0x80000000u);
    EXPECT_INTERNAL_FAILURE(rhCheckHOMRec(record.data()));
    le_put32(&record[4], 8);
    EXPECT_EQ(rhCheckHOMRec(record.data()), record.data());
}

class HRBConvert : public kwbtest::RhTest {
protected:
    // An IOBuf with an HRB filled as a builder fills it.
    std::vector<uint8_t> request()
    {
        std::vector<uint8_t> buf(IOBUF_OVERHEAD, 0);
        uint8_t* hrb = &buf[IOBUF_HRB_OFFSET];
        rhInitHRB(hrb, HRB_GET, HRB_PART);
        le_put32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_PROC);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_PATH + HRB_PATH_NAME), "PROC1", 8);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "HRB_GET(all PRIs)", 32);
        le_put32(hrb + HRB_RETURN_CODE, 4);
        // Stored big-endian already, because the conversion leaves both DAI fields as they are; a
        // swapped count would read 0x04030201.
        be_put32(hrb + HRB_DAI_DEFINED, 1);
        be_put32(hrb + HRB_DAI_COUNT, 0x01020304);
        return buf;
    }
};

TEST_F(HRBConvert, HostFormGoldenVectors)
{
    std::vector<uint8_t> buf = request();
    rhomConvertHRB(&buf[IOBUF_HRB_OFFSET], RHOM_TO_HOST);
    EXPECT_EQ(std::vector<uint8_t>(&buf[256], &buf[260]), (std::vector<uint8_t>{0xC8, 0xD9, 0xC2, 0x40}));
    // The function code stands 56 bytes into the HRB at 256, so HRB_GET, 16, becomes 0x10 in the
    // last of its four bytes.
    EXPECT_EQ(std::vector<uint8_t>(&buf[312], &buf[316]), (std::vector<uint8_t>{0, 0, 0, 0x10}));
    EXPECT_EQ(be_get32(&buf[256 + HRB_LENGTH]), 748u);
    EXPECT_EQ(be_get32(&buf[256 + HRB_OBJ_PATH]), 5u);
    EXPECT_EQ(kwbtest::textAt(buf, 256 + HRB_OBJ_PATH + HRB_PATH_NAME, 8), ebcdicOf("PROC1   "));
    EXPECT_EQ(be_get32(&buf[256 + HRB_RETURN_CODE]), 4u);
    // The unused path entries go as zero integers and zero names.
    for (uint32_t i = HRB_OBJ_PATH + HRB_ENTRY_SIZE; i < HRB_SCSI_NAME; ++i)
        ASSERT_EQ(buf[256 + i], 0) << "path byte " << i;
    // The DAI fields are left to the call path.
    EXPECT_EQ(be_get32(&buf[256 + HRB_DAI_DEFINED]), 1u);
    EXPECT_EQ(be_get32(&buf[256 + HRB_DAI_COUNT]), 0x01020304u);
}

TEST_F(HRBConvert, BackToLocalRestoresAllButTheDAIFields)
{
    const std::vector<uint8_t> original = request();
    std::vector<uint8_t> buf = original;
    rhomConvertHRB(&buf[IOBUF_HRB_OFFSET], RHOM_TO_HOST);
    rhomConvertHRB(&buf[IOBUF_HRB_OFFSET], RHOM_TO_LOCAL);
    EXPECT_EQ(buf, original);
    EXPECT_EQ(be_get32(&buf[256 + HRB_DAI_COUNT]), 0x01020304u);
}

} // namespace
