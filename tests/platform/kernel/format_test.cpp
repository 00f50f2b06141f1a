/*
 * Checks the platform's wsprintf family in two ways: a table of conversions, each formatted
 * through a variadic helper and compared with its exact text, and a set of outputs too long for
 * the buffer, which must be cut and terminated without touching the bytes behind it.
 */
#include "plat/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Goes through wvsprintf, so the table covers the va_list form. The returned count must equal the
// length of the text for every format.
std::string fmt(const char* format, ...)
{
    char out[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    int n = wvsprintf(out, format, args);
    va_end(args);
    EXPECT_EQ(n, lstrlen(out)) << format;
    return out;
}

TEST(Wsprintf, ConversionsTheSystemUses)
{
    // Precision is a minimum for numbers, so "%04.4lX" prints 0x12345 in full, but a maximum for
    // strings. "#" adds no prefix to zero. "h" keeps 16 bits: 0xFFFFF prints as 65535 and 0xFFFF,
    // signed, as -1. A negative "*" width aligns to the left.
    struct Case {
        const char* expected;
        std::string got;
    } cases[] = {
        {"plain", fmt("plain")},
        {"x=-42", fmt("x=%d", -42)},
        {"42 and 42", fmt("%i and %u", 42, 42u)},
        {"-1", fmt("%ld", static_cast<LONG>(-1))},
        {"-2147483648", fmt("%ld", static_cast<LONG>(INT32_MIN))},
        {"-2147483648", fmt("%li", static_cast<LONG>(INT32_MIN))},
        {"4294967295", fmt("%lu", static_cast<DWORD>(0xFFFFFFFFu))},
        {"FFFFFFFF", fmt("%lX", static_cast<LONG>(-1))},
        {"ffffffd6", fmt("%lx", static_cast<LONG>(-42))},
        {"0000abcd", fmt("%08lx", static_cast<DWORD>(0xabcd))},
        {"0000ABCD", fmt("%08lX", static_cast<DWORD>(0xabcd))},
        {"00000000", fmt("%08lX", static_cast<DWORD>(0))},
        {"0X0000ABCD", fmt("%#010lX", static_cast<DWORD>(0xabcd))},
        {"0x1f", fmt("%#lx", static_cast<DWORD>(0x1f))},
        {"0000000000", fmt("%#010lX", static_cast<DWORD>(0))},
        {"00FF", fmt("%04.4lX", static_cast<DWORD>(255))},
        {"12345", fmt("%04.4lX", static_cast<DWORD>(0x12345))},
        {"0A", fmt("%2.2X", 10)},
        {"0A.1F", fmt("%2.2X.%2.2X", 10, 31)},
        {"  7", fmt("%3lu", static_cast<DWORD>(7))},
        {"07", fmt("%02d", 7)},
        {"-7", fmt("%02d", -7)},
        {"-07", fmt("%03d", -7)},
        {"  -5|-5   |", fmt("%4ld|%-5ld|", static_cast<LONG>(-5), static_cast<LONG>(-5))},
        {"000042", fmt("%6.6ld", static_cast<LONG>(42))},
        {"2024-03-01 09:05:00", fmt("%04d-%02d-%02d %02d:%02d:%02d", 2024, 3, 1, 9, 5, 0)},
        {"name      |", fmt("%-10s|", "name")},
        {"      name", fmt("%10s", "name")},
        {"abc", fmt("%.3s", "abcdef")},
        {"abc  |", fmt("%-5.3s|", "abcdef")},
        {"ab   |", fmt("%-*s|", 5, "ab")},
        {"   ab", fmt("%*s", 5, "ab")},
        {"ab   |", fmt("%*s|", -5, "ab")},
        {"  005", fmt("%*.*d", 5, 3, 5)},
        {"abcdefghij...", fmt("%.*s...", 10, "abcdefghijklmnop")},
        {"0007", fmt("%0*lX", 4, 7)},
        {"x|  y", fmt("%c|%3c", 'x', 'y')},
        {"100%", fmt("%d%%", 100)},
        {"(null)", fmt("%s", static_cast<const char*>(nullptr))},
        {"65535 -1", fmt("%hu %hd", 0xFFFFF, 0xFFFF)},
        {"Undo Move\tAlt+Backspace", fmt("Undo %s\tAlt+Backspace", "Move")},
        {"y", fmt("%y")},
        {"0x0000000000001234", fmt("0x%p", reinterpret_cast<void*>(0x1234))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Wsprintf, OutputIsCutAt1024BytesWithTheTerminator)
{
    std::string longText(3000, 'a');
    struct Case {
        const char* format;
        const char* arg;
    } cases[] = {{"%s", longText.c_str()}, {"%2000s", "b"}, {"%s%s", longText.c_str()}};
    for (const Case& c : cases) {
        // Sixteen spare bytes filled with '#' make a write past the limit visible.
        char out[WSPRINTF_MAX + 16];
        std::fill(std::begin(out), std::end(out), '#');
        // The argument is passed twice for the "%s%s" row; the formats with one conversion ignore
        // the second.
        int n = wsprintf(out, c.format, c.arg, c.arg);
        // The count leaves out the terminator, which takes the last byte of the limit.
        EXPECT_EQ(n, WSPRINTF_MAX - 1) << c.format;
        EXPECT_EQ(out[WSPRINTF_MAX - 1], 0) << c.format;
        EXPECT_EQ(out[WSPRINTF_MAX], '#') << c.format;
    }
}

} // namespace
