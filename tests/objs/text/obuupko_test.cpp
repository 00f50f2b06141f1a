/*
 * Checks how names are recognised, split, validated and turned into file names, and how binary
 * tokens are printed. Most tests are tables that feed one function and compare its text exactly,
 * including padding and punctuation. The file name builder takes the host as an argument, while
 * its shorter companion fetches it from the settings and so needs a started program. The token
 * tests also cover null pointers and null tokens, which give a fixed text instead of a failure.
 */
#include "objs/obuupko.h"

#include <gtest/gtest.h>

#include "support/objs_start.h"

#include <string>

#include "objs/util.h"
#include "support/platform_root.h"

namespace {

TEST(UpkoNames, HypervisorFormIsAnyNameWithASecondWord)
{
    // Blanks at either end do not count as separating words: the third name is surrounded by them
    // and still has one word.
    EXPECT_TRUE(isHolloUpkoName("UPKO CONFIG A"));
    EXPECT_TRUE(isHolloUpkoName("  UPKO CONFIG"));
    EXPECT_FALSE(isHolloUpkoName("  SYS1.UPKO00  "));
    EXPECT_FALSE(isHolloUpkoName(""));
}

TEST(UpkoNames, SplitGivesPaddedWordsCutAtEightAndTheMode)
{
    // The mode is the first character of the third word, so "B1" gives 'B', and it is 0 when there
    // is no third word.
    struct Case {
        const char* name;
        const char* fileName;
        const char* fileType;
        char fileMode;
    };
    const Case cases[] = {
        {"UPKO CONFIG A", "UPKO    ", "CONFIG  ", 'A'},
        {"  UPKO   CONFIG   B1", "UPKO    ", "CONFIG  ", 'B'},
        {"UPKO CONFIG", "UPKO    ", "CONFIG  ", 0},
        {"UPKO", "UPKO    ", "        ", 0},
        {"FILENAME12345 TYPE123456789 C", "FILENAME", "TYPE1234", 'C'},
    };
    for (const Case& c : cases) {
        // Eight padded characters and the terminator.
        char fileName[9];
        char fileType[9];
        // A value no row expects, so a mode left unset would be noticed.
        char fileMode = 'x';
        splitHolloUpkoName(c.name, fileName, fileType, &fileMode);
        EXPECT_STREQ(fileName, c.fileName) << c.name;
        EXPECT_STREQ(fileType, c.fileType) << c.name;
        EXPECT_EQ(fileMode, c.fileMode) << c.name;
    }
}

TEST(UpkoNames, ValidationReportsTheFirstFault)
{
    // Stricter than the splitting above: a leading blank or a ninth character is refused here,
    // where splitting skips or cuts it. The mode may be absent, but if given it must begin with a
    // letter.
    struct Case {
        const char* name;
        int32_t rc;
        const char* error;
    };
    const Case cases[] = {
        {"UPKO CONFIG A", 0, ""},
        {"UPKO CONFIG", 0, ""},
        {" UPKO CONFIG A", -1, "filename must not start with a blank"},
        {"FILENAME1 X A", -1, "filename must not be longer than 8 characters"},
        {"UPKO", -1, "filetype expected"},
        {"UPKO FILETYPE9 A", -1, "filetype must not be longer than 8 characters"},
        {"UPKO CONFIG 1", -1, "filemode: letter expected"},
    };
    for (const Case& c : cases) {
        char error[OBU_HOLLO_ERROR_MAX] = "";
        EXPECT_EQ(ValidateHolloFilename(c.name, error), c.rc) << c.name;
        EXPECT_STREQ(error, c.error) << c.name;
    }
}

TEST(UpkoNames, FileNamesFromAPattern)
{
    // "[i]" inserts the name in lower case and "[I]" as written, with blanks between words turned
    // into a dot. "[h]" inserts the host with its colon replaced by an underscore, and "[h0]"
    // stops at the first dot: "h1.x:8080" gives "h1.x_8080" and "h1". A quoted name takes no
    // prefix. Slashes in the pattern stay, while those in the inserted texts are removed; a tag
    // without a closing bracket is dropped with the rest of the pattern.
    struct Case {
        const char* upko;
        const char* pattern;
        const char* host;
        const char* file;
    };
    const Case cases[] = {
        {"'SYS1.UPKO00'", "[h0]_[i].txt", "h1.x:8080", "h1_sys1.upko00.txt"},
        {"'SYS1.UPKO00'", "[h]_[I].txt", "h1.x:8080", "h1.x_8080_SYS1.UPKO00.txt"},
        {"UPKO CONFIG A", "[i]", "", "upko.config.a"},
        {"UPKO   CONFIG", "[I]", "", "UPKO.CONFIG"},
        {"UPK01", "[I]", "", "PRE.UPK01"},       // short: the prefix in front
        {"upko01.X", "[I]", "", "PRE.upko01.X"}, // a bare upko name likewise
        {"SYS2.IODF01.WORK", "[I]", "", "SYS2.IODF01.WORK"},
        {"NODOTNAME", "[I]", "", "NODOTNAME"},
        {"'SYS1.UPKO00'", "a[x]b[y", "", "ab"}, // other tags dropped
        // The host's texts cannot leave the folder.
        {"'../../ETC.PASSWD'", "out/[i].txt", "", "out/.etc.passwd.txt"},
        {"'A\\..\\B.C'", "[I]", "", "AB.C"},
        {"'C:X.Y'", "[I]", "", "CX.Y"},
        {"'A\x01\x1F.B'", "[I]", "", "A.B"},
        {"'SYS1.UPKO00'", "[h]-[h0]", "..\\evil/..:1", "evil_1-"},
    };
    for (const Case& c : cases) {
        char out[64];
        EXPECT_STREQ(obuBFI_BuildFilename(out, sizeof out, c.upko, c.pattern, "PRE", c.host), c.file) << c.upko;
    }
    char small[8];
    // The result is cut to seven characters and the terminator.
    EXPECT_STREQ(obuBFI_BuildFilename(small, sizeof small, "'SYS1.UPKO00'", "[i].txt", "", ""), "sys1.up");
}

TEST(UpkoNames, TheHostNameComesFromTheSettings)
{
    kwbtest::PlatformRoot root;
    // The root and this file have to be in place before the start, which is when the settings file
    // is found.
    kwbtest::PlatformRoot::writeFile(root.windowsDir() + "/QAVKWB.INI", "[KWB]\r\nTCPIPHOST=h1.x:8080\r\n");
    ASSERT_EQ(kwbtest::startObjs(), 1);
    char out[64];
    EXPECT_STREQ(obuBFI_BuildFilenameFromUpkoName(out, sizeof out, "'SYS1.UPKO00'", "[h0]_[i].txt", "P"),
                 "h1_sys1.upko00.txt");
}

TEST(UpkoTokens, TimeOfDay)
{
    const uint8_t token[18] = {0x13, 0x45, 0x07, 0x12, 0x01, 0x1A, 0x34, 0x5F};
    char out[OBU_TOKEN_TEXT_MAX];
    EXPECT_STREQ(obuFmtIOITTOD(out, token), "2026-345 13:45:07.12");
}

TEST(UpkoTokens, TokenTexts)
{
    uint8_t token[18] = {0x13, 0x45, 0x07, 0x12, 0x01, 0x1A, 0x34, 0x5F, 'A', 'B', 0, 0, 0, 0, 0, 1, 0x2C, 0x01};
    char out[OBU_TOKEN_TEXT_MAX];
    // The count sits in the last two bytes, low byte first: 0x2C is 44 and 0x01 adds 256, which
    // makes 300.
    EXPECT_EQ(obuGetPTOKphcnt(token), 300u);
    EXPECT_FALSE(obuIsNullToken(token));
    // The first sixteen bytes are shown both as text and in hexadecimal, with a dot for what
    // cannot be printed. The two count bytes are left out here; obuFmtPTOK() puts the count in
    // front.
    EXPECT_STREQ(obuFmtUPKOTOK(out, token), ", IOITTOD = 2026-345 13:45:07.12, IOITOKEN = \".E....4_AB......\" = "
                                            "X'13 45 07 12 01 1A 34 5F 41 42 00 00 00 00 00 01'");
    std::string ptok = obuFmtPTOK(out, token);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(ptok.rfind("IOIPHCNT=300, IOITTOD = 2026-345", 0), 0u);

    EXPECT_STREQ(obuFmtPTOK(out, nullptr), "(null pointer)");
    // A null pointer is accepted by these functions and treated as a null token with a count of 0.
    EXPECT_EQ(obuGetPTOKphcnt(nullptr), 0u);
    EXPECT_TRUE(obuIsNullToken(nullptr));
    uint8_t zero[18] = {};
    zero[16] = 5; // a count behind a zero token does not make it a token
    EXPECT_TRUE(obuIsNullToken(zero));
    EXPECT_STREQ(obuFmtPTOK(out, zero), "(null token)");
}

TEST(UpkoTokens, BytesAsTextAndHex)
{
    // The room a caller must provide: four characters for a byte, one as text and three for two
    // digits and a blank, and nine for the quotes, the " = X''" and the terminator. Three bytes
    // make 21, of which 20 are used because no blank follows the last byte.
    char out[9 + 4 * 3];
    EXPECT_STREQ(obuStrHex(out, "AB\x01", 3), "\"AB.\" = X'41 42 01'");
    EXPECT_STREQ(obuStrHex(out, "", 0), "\"\" = X''");
}

} // namespace
