// The token readers of the physical description files, over the scanner
// (charscan.h). Every reader that refuses what it finds appends its message
// to the message log (msglog.h) and returns false; the parse stops there and
// the false travels up unchanged.
#pragma once

#include <bitset>
#include <cstdint>

// A token of at most 200 characters and its terminating zero.
constexpr int32_t PDF_TOKEN_SIZE = 201;
// A label of at most six characters and its terminating zero.
constexpr int32_t PDF_LABEL_SIZE = 7;
// Room for any one message.
constexpr int32_t PDF_MESSAGE_SIZE = 512;

// Appends the formatted message to the log; returns false, for the readers'
// "append and fail".
[[gnu::format(printf, 1, 2)]] bool pdfFail(const char* format, ...);

// "A maximum of %d %s records is allowed": a definition needs one more
// entry of a table than it holds.
bool pdfTooMany(int32_t limit, const char* word);

// Keywords and symbols compare without regard to letter case.
bool pdfIsWord(const char* token, const char* word);

bool pdfNextToken(char* token);
// The next token must be word: "Found %s when expecting %s" otherwise.
bool pdfExpectWord(const char* word);
// Decimal digits only, at most 0x7FFFFFFF; the empty token reads as 0.
bool pdfReadInteger(int32_t* value);
// The next token, read in hexadecimal mode into token: 1 to 8 hexadecimal
// digits.
bool pdfReadHex(uint32_t* value, char* token);
// TRUE, T, YES, Y or FALSE, F, NO, N in any letter case; 1 or 0.
bool pdfReadBoolean(int32_t* value);
// A word, number or quoted text (without its quotes) of at most size - 1
// characters into destination; token keeps the text as written. word names
// the kind of name in the messages.
bool pdfReadName(char* destination, int32_t size, char* token, const char* word);
// The next token, then "=" and the name: the optional "= name" after a
// keyword. Without "=" the token is pushed back and destination stays as
// it is.
bool pdfReadOptionalName(char* destination, int32_t size, const char* word);

// A unit type of at most size - 1 characters, not exactly "Default", which
// only the built-in types have.
bool pdfReadUnitType(char* destination, int32_t size);
// An abbreviated id of at most size - 1 characters without blanks, which
// no type of the same kind defined in this load has: usedBy gives the name
// of such a type, or null. kind names the types in the message.
bool pdfReadAbbrevId(char* destination, int32_t size, const char* (*usedBy)(const char* id), const char* kind);

// item { "," item } ")", the entries of a list after its "(": item()
// reads one entry.
template <class Item> bool pdfReadListItems(Item item)
{
    char token[PDF_TOKEN_SIZE];
    for (;;) {
        if (!item() || !pdfNextToken(token))
            return false;
        if (pdfIsWord(token, ")"))
            return true;
        if (!pdfIsWord(token, ","))
            return pdfFail("Found %s when expecting %s", token, ",");
    }
}
// "=" "(" item { "," item } ")", after the keyword that names the list.
template <class Item> bool pdfReadNamedList(Item item)
{
    return pdfExpectWord("=") && pdfExpectWord("(") && pdfReadListItems(item);
}

// The numbers an ALLOW list names, kept as flags: a group is never larger
// than its table, so numbers beyond the largest table only count as the
// largest listed.
struct PdfAllow {
    static constexpr int32_t MAX_FLAG = 128;
    bool given = false;
    bool hasZero = false;
    int32_t smallest = 0;
    int32_t largest = 0;
    std::bitset<MAX_FLAG + 1> listed;

    // The count is allowed: listed, or 1 to the group's size without a list.
    bool allows(int32_t number) const;
};

// One integer, or "(" integer { "," integer } ")".
bool pdfReadNumberList(PdfAllow* allow);
// The optional "ALLOW" list and "DEFAULT" integer before a group, each
// followed by closing (when not null), as in "ALLOW (1, 2) CONTROLLERS".
// The first token after them is pushed back.
bool pdfReadAllowDefault(PdfAllow* allow, int32_t* def, const char* closing);
// Checks the group of count entries named word against its ALLOW list and
// default, and turns a default of 0 into the smallest allowed count.
bool pdfCheckAllowDefault(PdfAllow* allow, int32_t* def, int32_t count, const char* word);
