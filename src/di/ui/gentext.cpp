#include "di/gentext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "objs/fatal.h"
#include "objs/kwbctype.h"
#include "objs/msgcat.h"

namespace {

constexpr float FLOAT_LARGEST = 3.37e38f;
constexpr float FLOAT_SMALLEST = 1.18e-38f;

// The message with the text in place of its %s, in a scratch string.
LPCSTR numberMessage(const char* format, LPCSTR text)
{
    LPSTR message = RingString(0);
    std::snprintf(message, RINGSTRING_SIZE, format, text);
    return message;
}

// An optionally signed decimal number with optional fraction and exponent,
// nothing else.
bool isDecimalNumber(const char* p)
{
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (kwb_isdigit(*p)) {
        ++p;
        digits = true;
    }
    if (*p == '.') {
        ++p;
        while (kwb_isdigit(*p)) {
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!kwb_isdigit(*p))
            return false;
        while (kwb_isdigit(*p))
            ++p;
    }
    return *p == '\0';
}

void copyCut(const std::string& text, LPSTR out, int32_t size)
{
    LOCALASSERT(size > 0);
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

} // namespace

void gen_trimBlanks(LPSTR text)
{
    size_t start = 0;
    while (text[start] == ' ')
        ++start;
    size_t length = std::strlen(text + start);
    while (length > 0 && text[start + length - 1] == ' ')
        --length;
    std::memmove(text, text + start, length);
    text[length] = '\0';
}

void gen_trimLeadingZeros(LPSTR text)
{
    size_t start = 0;
    while (text[start] == '0')
        ++start;
    if (start > 0)
        std::memmove(text, text + start, std::strlen(text + start) + 1);
}

LPCSTR gen_cvtQuotedToString(LPCSTR quoted, LPSTR out, int32_t size)
{
    const char quote = quoted[0];
    std::string text;
    if (quote != '"' && quote != '\'') {
        copyCut(text, out, size);
        return quoted;
    }
    const char* p = quoted + 1;
    for (; *p != '\0'; ++p) {
        if (*p == quote) {
            if (p[1] != quote) {
                ++p;
                break;
            }
            ++p;
        }
        text += *p;
    }
    copyCut(text, out, size);
    return p;
}

LPSTR gen_cvtStringToQuoted(LPCSTR text, LPSTR out, int32_t size)
{
    std::string quoted = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"')
            quoted += '"';
        quoted += *p;
    }
    quoted += '"';
    copyCut(quoted, out, size);
    return out + std::strlen(out);
}

int32_t gen_textMatchesFilter(LPCSTR text, LPCSTR filter)
{
    // Two positions, and the last star with the text position it was tried
    // at: a mismatch after a star retries that star one character further.
    const char* star = nullptr;
    const char* retry = nullptr;
    while (*text != '\0') {
        if (*filter == '*') {
            while (*filter == '*')
                ++filter;
            if (*filter == '\0')
                return 1;
            star = filter;
            retry = text;
        } else if (*filter == *text) {
            ++filter;
            ++text;
        } else if (star != nullptr) {
            filter = star;
            text = ++retry;
        } else {
            return 0;
        }
    }
    while (*filter == '*')
        ++filter;
    return *filter == '\0' ? 1 : 0;
}

LPCSTR gen_validateDouble(LPCSTR text, double* number)
{
    LOCALASSERT(text != nullptr);
    const char* p = text;
    while (kwb_isspace(*p))
        ++p;
    double value = 0;
    if (*p != '\0') {
        if (!isDecimalNumber(p))
            return numberMessage("'%s' cannot be converted to a floating point value", text);
        // In the C locale: a decimal-comma locale must not change what a file means.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        value = strtod_l(p, nullptr, cLocale);
        if (std::isinf(value))
            return numberMessage("'%s' is too large to be stored as a floating point value", text);
    }
    if (number != nullptr)
        *number = value;
    return nullptr;
}

LPCSTR gen_validateFloat(LPCSTR text, float* number)
{
    double value = 0;
    if (LPCSTR message = gen_validateDouble(text, &value))
        return message;
    const double magnitude = std::fabs(value);
    if (magnitude > static_cast<double>(FLOAT_LARGEST))
        return numberMessage("'%s' is too large to be stored as a floating point value", text);
    if (value != 0 && magnitude < static_cast<double>(FLOAT_SMALLEST))
        return numberMessage("'%s' is too small to be stored as a floating point value", text);
    if (number != nullptr)
        *number = static_cast<float>(value);
    return nullptr;
}
