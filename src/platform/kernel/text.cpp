/*
 * Provides the Windows string calls for byte strings, with case rules for ASCII letters only. Both
 * comparisons run through collate, which orders by character class and folded letter first and
 * uses case only to break a tie; both case conversions run through mapCase, which works in place.
 */
#include "plat/text.h"

#include <cstdint>

namespace {

bool isLowerAscii(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

bool isUpperAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

unsigned char upperAscii(unsigned char c)
{
    return isLowerAscii(c) ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

unsigned char lowerAscii(unsigned char c)
{
    return isUpperAscii(c) ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Weight of step 1 of the collation: the class in the high bits, the folded
// byte below it. The terminator weighs least, so a prefix sorts first.
int primaryWeight(unsigned char c)
{
    enum { Control = 1, Punctuation = 2, Digit = 3, Letter = 4, High = 5 };
    if (c == 0)
        return 0;
    c = upperAscii(c);
    int cls = Punctuation;
    if (c < 0x20 || c == 0x7f)
        cls = Control;
    else if (c >= '0' && c <= '9')
        cls = Digit;
    else if (isUpperAscii(c))
        cls = Letter;
    else if (c >= 0x80)
        cls = High;
    // The class outranks the byte: 'a' and 'A' both give 0x441, '9' gives 0x339, so digits sort
    // before letters.
    return cls << 8 | c;
}

// Null compares as an empty text.
int collate(LPCSTR a, LPCSTR b, bool caseSensitive)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
    int caseOrder = 0;
    for (;; ++pa, ++pb) {
        // Equal bytes weigh alike and keep the case order: the texts of a
        // long sorted list share much of their start.
        while (*pa == *pb && *pa != 0) {
            ++pa;
            ++pb;
        }
        int wa = primaryWeight(*pa);
        int wb = primaryWeight(*pb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (wa == 0)
            break;
        // Equal weights with unequal bytes can only be two cases of one letter. The first such
        // pair decides, lower case first, unless a later weight differs: "a" sorts before "A", yet
        // "Ab" before "ac".
        if (caseOrder == 0 && *pa != *pb)
            caseOrder = isLowerAscii(*pa) ? -1 : 1;
    }
    return caseSensitive ? caseOrder : 0;
}

// A value below 0x10000 passed where a text is expected is one character.
bool isSingleCharacter(LPCSTR text)
{
    return reinterpret_cast<uintptr_t>(text) < 0x10000;
}

LPSTR mapCase(LPSTR text, unsigned char (*convert)(unsigned char))
{
    // Must come before any read through text. Null lands here too and comes back as null.
    if (isSingleCharacter(text)) {
        uintptr_t c = convert(static_cast<unsigned char>(reinterpret_cast<uintptr_t>(text)));
        return reinterpret_cast<LPSTR>(c);
    }
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return text;
}

} // namespace

int lstrcmp(LPCSTR a, LPCSTR b)
{
    return collate(a, b, true);
}

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    return collate(a, b, false);
}

// The target needs room for the text and its terminator; nothing here checks that.
LPSTR lstrcpy(LPSTR to, LPCSTR from)
{
    if (!to || !from)
        return nullptr;
    char* p = to;
    while ((*p++ = *from++) != 0) {
    }
    return to;
}

// max counts the terminator: with max 4, "abcdef" is cut to "abc". With max 0 or less nothing is
// written, not even a terminator.
LPSTR lstrcpyn(LPSTR to, LPCSTR from, int max)
{
    if (!to || !from)
        return nullptr;
    if (max <= 0)
        return to;
    int i = 0;
    for (; i < max - 1 && from[i]; ++i)
        to[i] = from[i];
    to[i] = 0;
    return to;
}

LPSTR lstrcat(LPSTR to, LPCSTR from)
{
    if (!to || !from)
        return nullptr;
    lstrcpy(to + lstrlen(to), from);
    return to;
}

int lstrlen(LPCSTR text)
{
    if (!text)
        return 0;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

LPSTR CharUpper(LPSTR text)
{
    return mapCase(text, upperAscii);
}

LPSTR CharLower(LPSTR text)
{
    return mapCase(text, lowerAscii);
}

// Stays on the terminator, so a loop cannot step past the end.
LPSTR CharNext(LPCSTR text)
{
    return const_cast<LPSTR>(*text ? text + 1 : text);
}

BOOL IsCharLower(CHAR c)
{
    return isLowerAscii(static_cast<unsigned char>(c)) ? TRUE : FALSE;
}
