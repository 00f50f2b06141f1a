/*
 * Turns the scanner's tokens into checked values: words, numbers, names and ALLOW lists. Each
 * reader gets its tokens through pdfNextToken and reports a refusal through pdfFail, whose false
 * result lets callers chain readers with && and ||. A reader that has to look one token ahead
 * pushes that token back for the next one. For a group of entries, pdfReadAllowDefault runs before
 * the entries and pdfCheckAllowDefault after them, when their count is known.
 */
#include "pdfread.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "charscan.h"
#include "msglog.h"
#include "objs/pstring.h"
#include "objs/safestr.h"

namespace {

bool isName(const char* token)
{
    // Only the first character decides. The empty token of the file's end and symbols such as "="
    // are no names, and neither are bytes above 127.
    const auto first = static_cast<unsigned char>(token[0]);
    return first == '_' || first == '\'' || first == '"' || (first >= '0' && first <= '9') ||
           (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

} // namespace

bool pdfFail(const char* format, ...)
{
    char message[PDF_MESSAGE_SIZE];
    va_list args;
    va_start(args, format);
    // A longer message is cut to fit and still ends in a zero.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    msglog_insert(message, -1);
    return false;
}

bool pdfTooMany(int32_t limit, const char* word)
{
    return pdfFail("A maximum of %d %s records is allowed", limit, word);
}

bool pdfIsWord(const char* token, const char* word)
{
    return lstrcmpi(token, word) == 0;
}

bool pdfNextToken(char* token)
{
    switch (charscan_nextToken(token, PDF_TOKEN_SIZE)) {
    case CHARSCAN_OK:
        return true;
    case CHARSCAN_INVALID_SEQUENCE:
        return pdfFail("Found invalid character sequence:\n%s", token);
    default:
        return pdfFail("Found token longer than %d characters", PDF_TOKEN_SIZE - 1);
    }
}

bool pdfExpectWord(const char* word)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    return pdfIsWord(token, word) || pdfFail("Found %s when expecting %s", token, word);
}

bool pdfReadInteger(int32_t* value)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    int64_t number = 0;
    for (const char* p = token; *p != '\0'; ++p) {
        // The limit is checked after each digit, so the 64-bit number cannot overflow however long
        // the token is. For "2147483648" the first nine digits give 214748364, and the tenth
        // passes INT32_MAX and is refused. A sign is refused as well.
        if (*p < '0' || *p > '9' || (number = number * 10 + (*p - '0')) > INT32_MAX)
            return pdfFail("Found %s when expecting an integer", token);
    }
    *value = static_cast<int32_t>(number);
    return true;
}

bool pdfReadHex(uint32_t* value, char* token)
{
    // The mode has to be set before the token is scanned.
    charscan_expectHex();
    if (!pdfNextToken(token))
        return false;
    const uint32_t number = aToUnsignedLong(token);
    // UINT32_MAX is both the result for unreadable text and the value of "FFFFFFFF", so the text
    // itself has to tell them apart.
    if (number == UINT32_MAX && !pdfIsWord(token, "FFFFFFFF"))
        return pdfFail("Found %s when expecting a hex value", token);
    *value = number;
    return true;
}

bool pdfReadBoolean(int32_t* value)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    for (const char* yes : {"TRUE", "T", "YES", "Y"}) {
        if (pdfIsWord(token, yes)) {
            *value = 1;
            return true;
        }
    }
    for (const char* no : {"FALSE", "F", "NO", "N"}) {
        if (pdfIsWord(token, no)) {
            *value = 0;
            return true;
        }
    }
    return pdfFail("Found %s when expecting a boolean", token);
}

bool pdfReadName(char* destination, int32_t size, char* token, const char* word)
{
    if (!pdfNextToken(token))
        return false;
    if (!isName(token))
        return pdfFail("Found %s when expecting %s", token, word);
    const char* text = token;
    size_t length = std::strlen(token);
    if (token[0] == '\'' || token[0] == '"') {
        ++text;
        // Takes off both quotes, relying on the scanner to deliver the closing one: 'AB' has
        // length 4 and leaves 2. Two quotes with nothing between them give an empty name.
        length -= 2;
    }
    // With a size of 7, six characters fit and seven are refused; the quotes do not count.
    if (length > static_cast<size_t>(size - 1))
        return pdfFail("%s is longer than maximum of %d for a %s", token, size - 1, word);
    std::memcpy(destination, text, length);
    destination[length] = '\0';
    return true;
}

bool pdfReadOptionalName(char* destination, int32_t size, const char* word)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    if (!pdfIsWord(token, "=")) {
        charscan_pushBack(token);
        return true;
    }
    return pdfReadName(destination, size, token, word);
}

bool pdfReadUnitType(char* destination, int32_t size)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfReadName(destination, size, token, "unit type name"))
        return false;
    // The comparison is exact here, unlike that of keywords, so "DEFAULT" passes.
    return std::strcmp(destination, "Default") != 0 || pdfFail("'Default' cannot be used as unit type name");
}

bool pdfReadAbbrevId(char* destination, int32_t size, const char* (*usedBy)(const char* id), const char* kind)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfReadName(destination, size, token, "abbreviated id"))
        return false;
    // Looks at the text as written, so blanks inside quotes are found too.
    if (std::strpbrk(token, " \t\f\x0e") != nullptr)
        return pdfFail("Abbreviated id may not contain white space");
    // An empty id is not looked up, so several types may go without one.
    const char* other = destination[0] != '\0' ? usedBy(destination) : nullptr;
    return other == nullptr || pdfFail("Abbreviated id \"%s\" is already used by %s %s", token, kind, other);
}

bool PdfAllow::allows(int32_t number) const
{
    // The bound comes first because bitset::test throws for a number beyond its last flag.
    return !given || (number <= MAX_FLAG && listed.test(static_cast<size_t>(number)));
}

bool pdfReadNumberList(PdfAllow* allow)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    // A single number may stand without parentheses; the token is then the number itself and is
    // pushed back to be read as one.
    const bool listed = pdfIsWord(token, "(");
    if (!listed)
        charscan_pushBack(token);
    allow->given = true;
    auto number = [allow] {
        int32_t n = 0;
        if (!pdfReadInteger(&n))
            return false;
        // Zero is only noted here and refused later by pdfCheckAllowDefault. It stays out of
        // smallest, where 0 means that no number has been seen yet.
        if (n == 0)
            allow->hasZero = true;
        else if (allow->smallest == 0 || n < allow->smallest)
            allow->smallest = n;
        allow->largest = std::max(allow->largest, n);
        // "(2, 4)" sets flags 2 and 4, smallest 2 and largest 4. A 200 would set no flag but still
        // become the largest.
        if (n <= PdfAllow::MAX_FLAG)
            allow->listed.set(static_cast<size_t>(n));
        return true;
    };
    return listed ? pdfReadListItems(number) : number();
}

bool pdfReadAllowDefault(PdfAllow* allow, int32_t* def, const char* closing)
{
    char token[PDF_TOKEN_SIZE];
    if (!pdfNextToken(token))
        return false;
    if (pdfIsWord(token, "ALLOW")) {
        // After each part, token holds the first token not yet used, which the next test or the
        // push-back needs. The order is fixed: an ALLOW after DEFAULT is left for the caller.
        if (!pdfReadNumberList(allow) || (closing != nullptr && !pdfExpectWord(closing)) || !pdfNextToken(token))
            return false;
    }
    if (pdfIsWord(token, "DEFAULT")) {
        if (!pdfReadInteger(def) || (closing != nullptr && !pdfExpectWord(closing)) || !pdfNextToken(token))
            return false;
    }
    charscan_pushBack(token);
    return true;
}

bool pdfCheckAllowDefault(PdfAllow* allow, int32_t* def, int32_t count, const char* word)
{
    if (allow->given) {
        if (allow->hasZero)
            return pdfFail("Invalid %s ALLOW number of %d", word, 0);
        // The largest allowed number must equal the group's size: "ALLOW (1, 2)" fails with three
        // entries and also with one.
        if (allow->largest != count)
            return pdfFail("Found %d valid %s definition(s) when expecting the maximum allowed number of %d", count,
                           word, allow->largest);
    }
    const int32_t smallest = allow->given ? allow->smallest : 1;
    // Zero stands for no default given. With "ALLOW (2, 4)" and four entries the default becomes
    // 2, while "DEFAULT 3" is refused as not listed.
    if (*def == 0)
        *def = smallest;
    else if (*def > count || !allow->allows(*def))
        return pdfFail("Invalid %s default number of %d (must be one of the allowed values)", word, *def);
    return true;
}
