// The tokens and operands of TWILSPAN commands and site statements.
#include <plat/text.h>

#include "di/twilfile.h"
#include "objs/kwbctype.h"
#include "objs/pstring.h"

namespace {

bool twilIsQuote(char c)
{
    return c == '\'' || c == '"';
}

// These characters end a word and are tokens of their own, even without blanks around them.
bool twilIsSingle(char c)
{
    return c == '(' || c == ')' || c == ',' || c == '=';
}

// Ignores case. An empty token, which means the end of the text, matches none of the words looked
// for.
bool twilSameWord(const std::string& token, const char* word)
{
    return lstrcmpi(token.c_str(), word) == 0;
}

// Does not return, so the checks that call it need no else: the code after them can rely on the
// condition.
[[noreturn]] void twilStatementError(const TWILStatement& statement, const std::string& text)
{
    ietwil_fail(ErrorCode::Statement, text, statement.line);
}

std::string twilNext(TWILStatement& statement)
{
    return ietwil_nextToken(statement.text, statement.position);
}

void twilExpectNext(TWILStatement& statement, const char* expected)
{
    ietwil_expectToken(statement, twilNext(statement), expected);
}

// "X" and a quoted hexadecimal number.
uint32_t twilHexOperand(TWILStatement& statement)
{
    // The X and its number are two tokens, because a quote ends a word: X'01A0' is read as X and
    // then '01A0'.
    twilExpectNext(statement, "X");
    return ietwil_parseQuotedHex(statement, twilNext(statement));
}

// "KEYWORD(X'nnnn'": the value.
uint32_t twilKeywordHex(TWILStatement& statement, const char* keyword)
{
    // Stops right after the quoted number. The closing parenthesis is left for the caller, as more
    // operands may stand before it.
    ietwil_skipToKeyword(statement, keyword);
    twilExpectNext(statement, "(");
    return twilHexOperand(statement);
}

// Whatever stands up to the closing parenthesis, which must come.
void twilSkipToClose(TWILStatement& statement)
{
    // A parenthesis inside quotes does not end the skip, since a quoted text is one token. At the
    // end of the text the token is empty and the last check fails.
    std::string token = twilNext(statement);
    while (!token.empty() && token != ")")
        token = twilNext(statement);
    ietwil_expectToken(statement, token, ")");
}

// Inside the quotes of a site statement: an "=" is passed over with the
// twilElement after it.
std::string twilElement(TWILStatement& statement)
{
    // For "A=B,C" the first call gives A; the second meets "=", drops it with B, and gives the
    // comma.
    std::string token = twilNext(statement);
    while (token == "=") {
        twilNext(statement);
        token = twilNext(statement);
    }
    return token;
}

void twilExpectElement(TWILStatement& statement, const char* expected)
{
    ietwil_expectToken(statement, twilElement(statement), expected);
}

constexpr const char* kSiteKeywords[] = {"SITE1", "SITE1PDAS", "SITE2", "SITE2PDAS"};

} // namespace

// Gives the next token and moves position past it; an empty result means the end. LINK(X'0A')
// gives LINK, (, X, '0A' and ). Quoted tokens keep their quotes, so callers can tell them from
// words.
std::string ietwil_nextToken(const std::string& text, size_t& position)
{
    // The cast keeps characters above 127 from reaching the test as negative numbers.
    while (position < text.size() && kwb_isspace(static_cast<unsigned char>(text[position])))
        ++position;
    if (position >= text.size())
        return "";
    const size_t start = position;
    const char first = text[position];
    if (twilIsQuote(first)) {
        // Only the same kind of quote closes the text, so the other kind may stand inside. Without
        // a closing quote the token runs to the end, and the callers' check of its last character
        // refuses it.
        const size_t close = text.find(first, start + 1);
        position = close == std::string::npos ? text.size() : close + 1;
    } else if (twilIsSingle(first)) {
        ++position;
    } else {
        // The first character is known to be part of a word, so at least one is taken and position
        // always moves on.
        while (position < text.size() && !kwb_isspace(static_cast<unsigned char>(text[position])) &&
               !twilIsQuote(text[position]) && !twilIsSingle(text[position]))
            ++position;
    }
    return text.substr(start, position - start);
}

// Searches forward only, so keywords must be asked for in the order in which they stand. At the
// end the empty token matches nothing and raises the error, which also ends the loop.
void ietwil_skipToKeyword(TWILStatement& statement, const char* keyword)
{
    for (std::string token = twilNext(statement); !twilSameWord(token, keyword); token = twilNext(statement))
        if (token.empty())
            twilStatementError(statement, std::string("Key word '") + keyword + "' was not found");
}

void ietwil_expectToken(const TWILStatement& statement, const std::string& token, const char* expected)
{
    if (!twilSameWord(token, expected))
        twilStatementError(statement, "Found '" + token + "' when expecting '" + expected + "'");
}

uint32_t ietwil_parseQuotedHex(const TWILStatement& statement, const std::string& token)
{
    // The size is tested first, so front() and back() are never called on an empty token. Quotes
    // with nothing between them are refused as well.
    if (token.size() <= 2 || !twilIsQuote(token.front()) || token.back() != token.front())
        twilStatementError(statement, "Found '" + token + "' when expecting a quoted string");
    return ietwil_parseHex(statement, token.substr(1, token.size() - 2));
}

uint32_t ietwil_parseHex(const TWILStatement& statement, const std::string& text)
{
    // All bits set is also the converter's answer for a text it refuses.
    const uint32_t value = text.size() <= 8 ? aToUnsignedLong(text.c_str()) : 0xFFFFFFFFu;
    // FFFFFFFF itself is a valid number, so the text decides. A text of more than 8 digits could
    // not fit 32 bits and ends up here too.
    if (value == 0xFFFFFFFFu && !twilSameWord(text, "FFFFFFFF"))
        twilStatementError(statement, "Found '" + text + "' when expecting a hex number");
    return value;
}

// Operands must come in the order DEVN, PRIM, SEC, LINK; words between them are skipped.
// LINK(X'01230401' X'01240401') yields two links, the first read with the keyword and the rest by
// the loop.
TWILCommand ietwil_parseTWILSPAN(TWILStatement& statement)
{
    TWILCommand command;
    ietwil_skipToKeyword(statement, "TWILSPAN");
    command.devn = twilKeywordHex(statement, "DEVN");
    command.devnGiven = true;
    twilExpectNext(statement, ")");
    // The serial number and the LSS after the SSIDs are not read.
    command.primarySSID = twilKeywordHex(statement, "PRIM");
    twilSkipToClose(statement);
    command.secondarySSID = twilKeywordHex(statement, "SEC");
    twilSkipToClose(statement);
    command.links.push_back(twilKeywordHex(statement, "LINK"));
    std::string token = twilNext(statement);
    while (twilSameWord(token, "X")) {
        command.links.push_back(ietwil_parseQuotedHex(statement, twilNext(statement)));
        token = twilNext(statement);
    }
    // The list ends at the first token that is not X, and that must be the parenthesis. Text after
    // it is not read.
    ietwil_expectToken(statement, token, ")");
    return command;
}

// Reads with a position of its own, so the parser later starts at the beginning of the statement.
// The keyword must match as a whole and be followed by "=".
bool ietwil_isSiteStatement(const std::string& text)
{
    size_t position = 0;
    const std::string keyword = ietwil_nextToken(text, position);
    bool site = false;
    for (const char* word : kSiteKeywords)
        site = site || twilSameWord(keyword, word);
    return site && ietwil_nextToken(text, position) == "=";
}

TWILCommand ietwil_parseSiteStatement(TWILStatement& statement)
{
    const std::string keyword = twilNext(statement);
    // In SITE1PDAS the four characters from index 5 are PDAS. The size is tested first because
    // substr throws when it starts past the end.
    const bool pdas = keyword.size() >= 9 && twilSameWord(keyword.substr(5, 4), "PDAS");
    twilExpectNext(statement, "=");
    const std::string quoted = twilNext(statement);
    // A lone quote character would equal itself at both ends, so at least two characters are
    // required.
    if (quoted.size() < 2 || !twilIsQuote(quoted.front()) || quoted.back() != quoted.front())
        twilStatementError(statement, "Found '" + quoted + "' when expecting a quoted string");
    // The quoted content becomes a statement of its own, read from its start, with the outer line
    // number kept for error messages.
    TWILStatement inner{quoted.substr(1, quoted.size() - 2), 0, statement.line};
    TWILCommand command;
    const uint32_t first = ietwil_parseHex(inner, twilElement(inner));
    twilExpectElement(inner, ",");
    const uint32_t second = ietwil_parseHex(inner, twilElement(inner));
    // A PDAS statement names the secondary first.
    command.primarySSID = pdas ? second : first;
    command.secondarySSID = pdas ? first : second;
    // Two elements stand between the SSIDs and the links. They must be there, but their values are
    // not used.
    for (int unused = 0; unused < 2; ++unused) {
        twilExpectElement(inner, ",");
        twilElement(inner);
    }
    twilExpectElement(inner, ",");
    command.links.push_back(ietwil_parseHex(inner, twilElement(inner)));
    // Goes on as long as a comma follows: 0123,0456,N,N,01230401,01230402 gives two links. Any
    // other token, or the end, finishes the list.
    for (std::string token = twilElement(inner); token == ","; token = twilElement(inner))
        command.links.push_back(ietwil_parseHex(inner, twilElement(inner)));
    return command;
}
