// Text functions of the platform: wsprintf formatting, the one collation of
// lstrcmp/lstrcmpi, and the classic string and character calls.
//
// Texts are single-byte strings. Letter case is ASCII only: 'a' to 'z' and
// 'A' to 'Z' are the letters that fold; every other byte is its own case.
#pragma once

#include <cstdarg>

#include "plat/core.h"

// Largest output of wsprintf/wvsprintf in bytes, the terminator included.
#define WSPRINTF_MAX 1024

// Formats like the Windows wsprintf: %[-#0][width|*][.precision|*][h|l]type
// with the types c, d, i, u, x, X, s, p and %% (any other character after %
// is copied as it is). `l` reads a 32-bit value (LONG/DWORD), `h` a 16-bit
// one; there is no floating point. A null %s prints "(null)". The output is
// cut to WSPRINTF_MAX - 1 characters and always terminated; the result is the
// number of characters written, without the terminator.
int wsprintf(LPSTR out, LPCSTR format, ...);
int wvsprintf(LPSTR out, LPCSTR format, va_list args);

// The collation, one for the whole system so that every sorted list and every
// binary search over it agree:
//  1. Characters compare by class first: control characters, then the blank
//     and punctuation (in ASCII order among themselves), then the digits, then
//     the letters A to Z ignoring case, then the bytes 0x80 to 0xFF in byte
//     order. A text that is a prefix of another sorts first.
//  2. Texts equal by 1 are ordered by the first position where their letter
//     case differs: the lower-case letter first ("abc" < "Abc" < "ABC").
// lstrcmp applies 1 and 2, so it returns 0 only for identical texts;
// lstrcmpi applies 1 only. Results are -1, 0 or 1; a null text compares as
// the empty text.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
inline int lstrcmpA(LPCSTR a, LPCSTR b)
{
    return lstrcmp(a, b);
}

// Copies and appends return `to`, or null when either text is null.
// lstrcpyn copies at most max - 1 characters and always terminates (nothing
// is written when max is 0 or less).
LPSTR lstrcpy(LPSTR to, LPCSTR from);
LPSTR lstrcpyn(LPSTR to, LPCSTR from, int max);
inline LPSTR lstrcpynA(LPSTR to, LPCSTR from, int max)
{
    return lstrcpyn(to, from, max);
}
LPSTR lstrcat(LPSTR to, LPCSTR from);
// Length of the text; 0 for null.
int lstrlen(LPCSTR text);

// Change the letter case of the text in place and return it. A "pointer"
// whose value is below 0x10000 is a single character: its converted value is
// returned the same way.
LPSTR CharUpper(LPSTR text);
LPSTR CharLower(LPSTR text);
// The next character of a text (single-byte: the next byte), never past the
// terminator.
LPSTR CharNext(LPCSTR text);
BOOL IsCharLower(CHAR c);
