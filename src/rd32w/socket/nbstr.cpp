#include "nbstr.h"

#include <algorithm>
#include <cstring>

inline namespace KWB_SOCKET_COPY {

namespace {

bool isWhite(char c)
{
    return c != '\0' && std::strchr(" \t\r\n\v\f", c) != nullptr;
}

// Neither a blank nor a control character.
bool isShown(char c)
{
    return static_cast<unsigned char>(c) > ' ' && c != '\x7f';
}

// ASCII folding only: texts are single-byte as stored.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

int nbstr_compareNoCase(const char* first, const char* second, int n)
{
    int i = 0;
    for (; i < n && first[i] != '\0' && second[i] != '\0'; ++i) {
        const char a = upper(first[i]);
        const char b = upper(second[i]);
        if (a != b)
            return static_cast<unsigned char>(a) - static_cast<unsigned char>(b);
    }
    if (i == n)
        return 0;
    return static_cast<int>(std::strlen(first)) - static_cast<int>(std::strlen(second));
}

namespace {

bool isBlank(char c)
{
    return c == ' ';
}

// Skips separators and copies the following run of other characters into
// out (at most n, terminated) when out is given and n is positive; the
// position after the run, or null when only separators are left.
const char* nextPart(const char* text, int n, char* out, bool (*isSeparator)(char))
{
    if (!text)
        return nullptr;
    while (isSeparator(*text))
        ++text;
    if (*text == '\0')
        return nullptr;
    const char* end = text;
    while (*end != '\0' && !isSeparator(*end))
        ++end;
    if (out && n > 0) {
        const size_t length = std::min(static_cast<size_t>(end - text), static_cast<size_t>(n));
        std::memcpy(out, text, length);
        out[length] = '\0';
    }
    return end;
}

} // namespace

const char* nbstr_nextToken(const char* text, int n, char* out)
{
    return nextPart(text, n, out, isWhite);
}

const char* nbstr_nextWord(const char* text, int n, char* out)
{
    return nextPart(text, n, out, isBlank);
}

char* nbstr_trimCopy(const char* source, int count, char* target)
{
    size_t length = source && count > 0 ? strnlen(source, static_cast<size_t>(count)) : 0;
    size_t start = 0;
    while (start < length && !isShown(source[start]))
        ++start;
    while (length > start && !isShown(source[length - 1]))
        --length;
    std::memcpy(target, source + start, length - start);
    target[length - start] = '\0';
    return target + (length - start);
}

char* nbstr_overlayTail(char* target, const char* source)
{
    if (!target || !source)
        return target;
    const size_t targetLength = std::strlen(target);
    const size_t sourceLength = std::strlen(source);
    const size_t n = std::min(targetLength, sourceLength);
    std::memcpy(target + targetLength - n, source + sourceLength - n, n);
    return target;
}

char* nbstr_deleteRange(char* text, int position, int count)
{
    if (!text || position < 0 || count <= 0)
        return text;
    const size_t length = std::strlen(text);
    const size_t at = static_cast<size_t>(position);
    if (at >= length)
        return text;
    const size_t removed = std::min(static_cast<size_t>(count), length - at);
    std::memmove(text + at, text + at + removed, length - at - removed + 1);
    return text;
}

char* nbstr_replace(char* text, int limit, const char* oldText, const char* newText, int count)
{
    if (!text || !oldText || *oldText == '\0')
        return text;
    const size_t oldLength = std::strlen(oldText);
    const size_t newLength = newText ? std::strlen(newText) : 0;
    size_t length = std::strlen(text);
    char* from = text;
    for (int done = 0; done < count; ++done) {
        char* found = std::strstr(from, oldText);
        if (!found)
            break;
        const size_t changed = length - oldLength + newLength;
        if (limit < 0 || changed >= static_cast<size_t>(limit))
            break;
        std::memmove(found + newLength, found + oldLength, length - static_cast<size_t>(found - text) - oldLength + 1);
        std::memcpy(found, newText, newLength);
        length = changed;
        from = found + newLength;
    }
    return text;
}

char* nbstr_strip(char* text, char character, int where)
{
    if (!text || character == '\0')
        return text;
    if (where != 1) {
        size_t length = std::strlen(text);
        while (length > 0 && text[length - 1] == character)
            text[--length] = '\0';
    }
    if (where != 2) {
        size_t skip = 0;
        while (text[skip] == character)
            ++skip;
        std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    }
    return text;
}

char* nbstr_toUpper(char* text)
{
    for (char* c = text; c && *c; ++c)
        *c = upper(*c);
    return text;
}

char* nbstr_translate(char* text, const char* to, const char* from)
{
    if (!text || !to || !from)
        return text;
    const size_t pairs = std::min(std::strlen(to), std::strlen(from));
    for (char* c = text; *c; ++c) {
        const void* at = std::memchr(from, *c, pairs);
        if (at)
            *c = to[static_cast<const char*>(at) - from];
    }
    return text;
}

char* nbstr_stripAndUpper(char* text)
{
    return nbstr_toUpper(nbstr_strip(text, ' ', 3));
}

} // namespace KWB_SOCKET_COPY
