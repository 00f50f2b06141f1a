/*
 * Small helpers that trim, search, test and build text. Those taking an LPSTR edit the caller's
 * buffer in place, while those taking a std::string leave it alone and return a new one.
 */
#include "objs/util.h"

#include <cstring>

#include "objs/kwbctype.h"
#include "objs/safestr.h"
#include "plat/text.h"

namespace {

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

char foldCase(char c)
{
    return kwb_isupper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// Tries each position in turn and returns the first match. An empty pattern matches at the start
// of a text that is not empty.
LPSTR findIgnoringCase(LPSTR text, LPCSTR pattern)
{
    size_t n = std::strlen(pattern);
    for (LPSTR at = text; *at; ++at) {
        size_t i = 0;
        // The test of at[i] stops at the terminator, so a pattern longer than the rest is not
        // compared past the end.
        while (i < n && at[i] && foldCase(at[i]) == foldCase(pattern[i]))
            ++i;
        if (i == n)
            return at;
    }
    return nullptr;
}

} // namespace

void util_trimLeadWS(LPSTR text)
{
    size_t skip = 0;
    while (isBlankOrTab(text[skip]))
        ++skip;
    // The ranges overlap, hence memmove; the extra byte carries the terminator along.
    std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void util_trimTrailWS(LPSTR text)
{
    size_t n = std::strlen(text);
    while (n > 0 && isBlankOrTab(text[n - 1]))
        --n;
    text[n] = '\0';
}

// Takes off blanks only; a trailing tab stays and also shields the blanks before it.
LPSTR tb_strip(LPSTR text)
{
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    text[n] = '\0';
    return text;
}

// Returns the new end of the text, not its start. "12.500" becomes "12.5" and "3.00" becomes "3",
// while "100" has no point and keeps its zeros.
LPSTR util_trimTrail0(LPSTR text)
{
    LPSTR end = text + std::strlen(text);
    if (!std::strchr(text, '.'))
        return end;
    while (end > text && end[-1] == '0')
        --end;
    if (end > text && end[-1] == '.')
        --end;
    *end = '\0';
    return end;
}

std::string trimLeading(const std::string& s)
{
    size_t first = 0;
    while (first < s.size() && kwb_isspace(static_cast<unsigned char>(s[first])))
        ++first;
    return s.substr(first);
}

std::string trimTrailing(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && kwb_isspace(static_cast<unsigned char>(s[n - 1])))
        --n;
    return s.substr(0, n);
}

std::string trim(const std::string& s)
{
    return trimLeading(trimTrailing(s));
}

LPSTR get_nextToken(LPSTR text, LPCSTR delimiter)
{
    if (!text || !delimiter || !*delimiter)
        return nullptr;
    LPSTR at = findIgnoringCase(text, delimiter);
    if (!at)
        return nullptr;
    *at = '\0';
    return at + 1;
}

bool util_hasLowerCase(LPCSTR text)
{
    for (LPCSTR at = text; *at; at = CharNext(at))
        if (kwb_islower(static_cast<unsigned char>(*at)))
            return true;
    return false;
}

// Takes the last two characters, so "ABCD" gives "CD"; a text of one or two is taken whole.
void util_setDefaultAbbrev(LPSTR out, LPCSTR text, int32_t size)
{
    size_t n = std::strlen(text);
    safe_lstrcpyWithTrunc(out, n < 3 ? text : text + n - 2, size);
}

int32_t makeTypeModelString(LPSTR out, LPCSTR type, LPCSTR model)
{
    if (model && *model)
        return wsprintf(out, "%s-%s", type, model);
    return wsprintf(out, "%s", type);
}
