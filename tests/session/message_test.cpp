/*
 * Checks the rh0_ calls that need no session: message texts, the key notice, the byte-order and
 * code-page converters and the exported names. Message texts go through messageText, which gives
 * back the text as far as its terminator and, separately, the length the library reports, so that
 * a cut text can be told from a short one. The last test uses SessionTest just for its current
 * folder and does not log on.
 */
#include <cstdlib>

#include "plat/kernel.h"
#include "session_fixture.h"

namespace kwbtest {
namespace {

std::string messageText(int32_t code, int32_t size, int32_t* length = nullptr)
{
    // The nonzero fill means that the terminator ending the returned string has to come from
    // rh0_message.
    std::vector<char> buffer(static_cast<size_t>(size), 'z');
    const int32_t n = rh0_message(code, buffer.data(), size);
    if (length)
        *length = n;
    return std::string(buffer.data());
}

TEST(MessageTest, TextsOfOwnAndServerCodes)
{
    // Code 0 is padded to four digits and gets the letter I, the others get E. 1006 and 1108 come
    // right after known codes and must not pick up their neighbour's text.
    struct Case {
        int32_t code;
        std::string text;
    } cases[] = {
        {0, "QAV0000I: "},
        {1000,
         "QAV1000E: RHOM_E_NO_CONVERSATION -\ninternal error\nRHOM interface violation:\nBad conversation handle"},
        {1005, "QAV1005E: RHOM_E_HOSTNAME -\nMissing or illegal TCP/IP hostname"},
        {1100, "QAV1100E: RFHOM_E_BAD_REQUEST_CODE -\nInternal error\nRFHOM interface violation:\nUnknown request"},
        {1107, "QAV1107E: RFHOM_E_REJECTED -\nHRB_SETUP request rejected by NLT server\nNLT server is already in use"},
        {4711, "QAV4711E: (no message)"},
        {1006, "QAV1006E: (no message)"},
        {1108, "QAV1108E: (no message)"},
    };
    for (const Case& c : cases) {
        int32_t length = 0;
        EXPECT_EQ(messageText(c.code, 512, &length), c.text);
        EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
    }
}

TEST(MessageTest, SmallBufferGetsCutTextAndWholeLength)
{
    int32_t length = 0;
    EXPECT_EQ(messageText(0, 5, &length), "QAV0");
    EXPECT_EQ(length, 10);
    EXPECT_EQ(messageText(1005, 5, &length), "QAV1");
    // One byte goes to the terminator, so 19 characters remain: the 10 of the prefix and 9 of the
    // text. The length still counts the whole message.
    EXPECT_EQ(messageText(1005, 20, &length), "QAV1005E: RHOM_E_HO");
    EXPECT_EQ(length, 10 + 52);
    EXPECT_EQ(messageText(4711, 1, &length), "");
    EXPECT_EQ(length, 22);
}

// The scripted transport's texts; the real one reads its texts with the base
// library started, as its own tests show.
#ifndef KWB_OVER_LOOPBACK
TEST(MessageTest, TransportCodesAskTransportForText)
{
    // The inner number is the transport's and need not repeat the session code: 1205 yields 5105,
    // while 1310 yields 1310.
    EXPECT_EQ(messageText(1205, 512), "QAV1205E: QAVX5105E: host communication error --");
    EXPECT_EQ(messageText(1310, 512), "QAV1310E: QAVX1310E: host communication error --");
    EXPECT_EQ(messageText(1401, 512), "QAV1401E: QAVX1401E: host communication error --");
}
#endif

// The transport's key notice as the request library gets it: whole under
// the built-in key, cut to a small buffer with its whole length, and none
// under a key of the installation's.
TEST(MessageTest, KeyNoticeOnlyUnderTheBuiltInKey)
{
    const std::string notice =
        "the built-in transport key is in use; set QAVKWB_TRANSPORT_KEYFILE to a key file of your own";
    char text[512];
    EXPECT_EQ(rh0_keyNotice(text, sizeof text), static_cast<int32_t>(notice.size()));
    EXPECT_EQ(std::string(text), notice);
    EXPECT_EQ(rh0_keyNotice(text, 8), static_cast<int32_t>(notice.size()));
    EXPECT_EQ(std::string(text), notice.substr(0, 7));
    ::setenv("QAVKWB_TRANSPORT_KEY", "0123ABCD 4567EF01", 1);
    // The key has to be looked up at each call, since this process got the notice a moment ago.
    // The buffer still holds the cut notice, so the empty string below shows that the call writes
    // it even when it returns 0.
    EXPECT_EQ(rh0_keyNotice(text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "");
    ::unsetenv("QAVKWB_TRANSPORT_KEY");
}

TEST(ConverterTest, SwapsRestoreAndTextsRoundTrip)
{
    uint8_t word[4] = {1, 2, 3, 4};
    EXPECT_EQ(rh0_dc_i32(word), word);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(word), 4), "\x04\x03\x02\x01");
    rh0_dc_i32(word);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(word), 4), "\x01\x02\x03\x04");
    uint8_t half[2] = {0xAB, 0xCD};
    EXPECT_EQ(rh0_dc_i16(half), half);
    EXPECT_EQ(half[0], 0xCD);
    EXPECT_EQ(half[1], 0xAB);

    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[static_cast<size_t>(i)] = static_cast<char>(i);
    std::string text = all;
    // Byte 0 comes first, so the conversion must go by the length and not stop at a NUL.
    EXPECT_EQ(rh0_dc_sne(text.data(), 256), 256);
    EXPECT_EQ(text.substr(65, 2), "\xC1\xC2");
    EXPECT_EQ(rh0_dc_sna(text.data(), 256), 256);
    EXPECT_EQ(text, all);
}

TEST(ExportTest, ThirteenExportsFoundByDecoratedNames)
{
    HMODULE module = LoadLibrary("QAVRHM32.DLL");
    ASSERT_NE(module, nullptr);
    // In 32-bit stdcall names the number after @ is the size of the arguments in bytes: 12 for
    // rh0_message is three of four bytes each.
    for (const char* name : {"_rh0_dc_i16@4", "_rh0_dc_i32@4", "_rh0_dc_sna@8", "_rh0_dc_sne@8", "_rh0_hom@28",
                             "_rh0_logoff@4", "_rh0_logon@16", "_rh0_message@12", "_rh0_send@20", "_rh0_setrf@12",
                             "_rh0_suppLevel@8", "_rh0_tlogon@24", "_rh0_keyNotice@8"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    EXPECT_TRUE(FreeLibrary(module));
}

// A library of the session library's name planted in the current folder
// must not be what the texts are read through.
TEST_F(SessionTest, TextsAreNotReadThroughLibraryInCurrentFolder)
{
    ::unsetenv("KWBTEST_PLANTED_LOADED");
    // The fixture has made its own root the current folder, so the copies land there.
    for (const char* name : {"libqavrhm32.so", "QAVRHM32.DLL", "qavrhm32.dll"})
        std::filesystem::copy_file(KWB_PLANTED_LIB, name);
    EXPECT_EQ(messageText(1005, 512), "QAV1005E: RHOM_E_HOSTNAME -\nMissing or illegal TCP/IP hostname");
    EXPECT_EQ(std::getenv("KWBTEST_PLANTED_LOADED"), nullptr);
}

} // namespace
} // namespace kwbtest
