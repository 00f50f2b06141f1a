/*
 * Checks the texts FormatMessage gives for system error codes: a whole text, one cut to a short
 * buffer and an unknown code.
 */
#include "plat/core.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD kSystemText = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kUserDefault = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

TEST(FormatMessage, SystemTextEndsInCrLf)
{
    char text[256];
    DWORD n = FormatMessage(kSystemText, nullptr, ERROR_FILE_NOT_FOUND, kUserDefault, text, sizeof text, nullptr);
    EXPECT_EQ(std::string(text), "The system cannot find the file specified.\r\n");
    EXPECT_EQ(n, std::string(text).size());
}

TEST(FormatMessage, ShortBufferCutsAndTerminates)
{
    char text[8];
    // Eight bytes hold seven characters and the NUL, and the result counts the characters without
    // it.
    EXPECT_EQ(FormatMessage(kSystemText, nullptr, ERROR_ACCESS_DENIED, kUserDefault, text, sizeof text, nullptr), 7u);
    EXPECT_STREQ(text, "Access ");
}

TEST(FormatMessage, UnknownCodeGivesNothing)
{
    // The old content shows that a failed call still empties the buffer.
    char text[64] = "old";
    EXPECT_EQ(FormatMessage(kSystemText, nullptr, 99999, kUserDefault, text, sizeof text, nullptr), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

} // namespace
