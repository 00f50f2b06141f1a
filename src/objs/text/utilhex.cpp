/*
 * Normalises and reads hex text, prints bytes as text and hex, and moves text into and out of
 * fixed-width fields. Those fields are padded with blanks and carry no terminator, so their width
 * must go with them to every call.
 */
#include "objs/util.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "objs/fatal.h"
#include "objs/kwbctype.h"

namespace {

// Width 5 and "ABC" give "ABC" and two blanks; a longer text is cut to the width.
void writeHOMText(char* field, int32_t width, const std::string& s)
{
    size_t n = std::min(s.size(), static_cast<size_t>(width));
    std::memcpy(field, s.data(), n);
    std::memset(field + n, ' ', static_cast<size_t>(width) - n);
}

} // namespace

// With width 4, "1f" becomes "001F" and "00012" becomes "0012". The buffer must have room for
// width characters and the NUL, as the text may grow in place.
void util_setHexWidth(LPSTR text, int32_t width)
{
    LOCALASSERT(width >= 1);
    // One pass that upper-cases and measures: the import normalises every
    // key it looks up, some hundred thousand of them.
    size_t n = 0;
    for (; text[n] != '\0'; ++n)
        if (text[n] >= 'a' && text[n] <= 'z')
            text[n] = static_cast<char>(text[n] - 'a' + 'A');
    // An empty text stays empty and is not filled with zeros.
    if (n == 0)
        return;
    const auto want = static_cast<size_t>(width);
    if (n < want) {
        std::memmove(text + (want - n), text, n + 1);
        std::memset(text, '0', want - n);
        return;
    }
    size_t drop = 0;
    // Only leading zeros are dropped, so "12345" keeps its five digits at width 4.
    while (n - drop > want && text[drop] == '0')
        ++drop;
    if (drop != 0)
        std::memmove(text, text + drop, n - drop + 1);
}

// Bytes 41 and 42 give "AB" = X'41 42', quotes included. The output needs 4 * length + 8 bytes
// with its NUL, or 9 for no data.
LPSTR obuStrHex(LPSTR out, const void* data, uint32_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    char* at = out;
    *at++ = '"';
    for (uint32_t i = 0; i < length; ++i)
        *at++ = kwb_isprint(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
    at += std::sprintf(at, "\" = X'");
    for (uint32_t i = 0; i < length; ++i)
        at += std::sprintf(at, i ? " %02X" : "%02X", bytes[i]);
    std::strcpy(at, "'");
    return out;
}

bool isHex(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!kwb_isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

uint32_t getHexValue(const std::string& s)
{
    // Eight digits are the most that fit in 32 bits, and isHex keeps out the empty text, on which
    // stoul would throw.
    LOCALASSERT(isHex(s) && s.size() <= 8);
    return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

void setHOMText(char* field, int32_t width, const std::string& s)
{
    LOCALASSERT(s.size() <= static_cast<size_t>(width));
    writeHOMText(field, width, s);
}

void setHOMText_trunc(char* field, int32_t width, const std::string& s)
{
    writeHOMText(field, width, s);
}

std::string getHOMText(const char* field, int32_t width)
{
    // A field filled as a C text (a record of zeros, a copied terminator)
    // ends at its first NUL: what follows it is no text.
    size_t n = strnlen(field, static_cast<size_t>(width));
    while (n > 0 && kwb_isspace(static_cast<unsigned char>(field[n - 1])))
        --n;
    return std::string(field, n);
}
