/*
 * Cuts a wildcard pattern into literal parts kept in a PATTERN record, then matches texts against
 * that record. Two flags in the record tell whether the pattern is open at its start and its end.
 * Matching looks for the parts from left to right, each one behind the end of the one before. A
 * filled record owns heap copies and has to go through pattern_free; pattern_matchesText runs the
 * whole cycle for a single test. The self test at the end prints a verdict for each case of its
 * tables.
 */
#include "di/pattern.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"

namespace {

constexpr uint32_t PATTERN_PARTS_STEP = 8;

// The copy comes from op_allocMemNZ, so it has to be released with op_freeMem. A string_view
// carries no closing null, hence the extra byte.
char* copyText(std::string_view text)
{
    auto* copy = static_cast<char*>(op_allocMemNZ(static_cast<uint32_t>(text.size() + 1)));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// Changes a to z only and leaves all other bytes alone, so matching without case folds ASCII
// letters and nothing else. The length stays the same.
void upperAscii(std::string& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

bool isWildcard(char c, const char* wildcards)
{
    // strchr also finds the terminator of its string, so without the first test a null character
    // would count as a wildcard.
    return c != '\0' && std::strchr(wildcards, c) != nullptr;
}

struct PatternCase {
    const char* text;
    const char* wildcards;
    const char* pattern;
    int32_t caseSensitive;
    int32_t expected;
};

constexpr const char* kRiver = "nach nahe natur ursprung nagel rehe";

// The same seventeen patterns are run with "*" and with "%".
constexpr struct {
    const char* pattern;
    int32_t expected;
} kRiverPatterns[] = {
    {"na*he", 1},
    {"*nahe*", 1},
    {"na*ur*he", 1},
    {"*natur*nahe*", 0},
    {"*nahe*natur*", 1},
    {"na*na*nagel*", 1},
    {"na*nat*nagel*", 1},
    {"nat*na*nagel*", 0},
    {"na*ur*na*", 1},
    {"*ur*ur*na*", 1},
    {"*na*ur*na*ur*", 0},
    {"*", 1},
    {"rehe", 0},
    {"*rehe", 1},
    {"**********ur************", 1},
    {"*a*c*e*g*h*l*n*r*t*u*", 0},
    {"*a*c*h*e*n*t*r*u*g*l*", 1},
};

// The cases with x and X show that wildcards keep their case even when the text does not: "xsxtx"
// with wildcard "X" is one literal part.
constexpr PatternCase kOtherCases[] = {
    {kRiver, "%#*", "na%he", 1, 1},
    {kRiver, "%#*", "%nahe*", 1, 1},
    {kRiver, "%#*", "na*ur%he", 1, 1},
    {kRiver, "%#*", "*natur$rehe#", 1, 0},
    {kRiver, "%#*", "#nahe#natur#", 1, 1},
    {kRiver, "%#*", "*%#*ur%###*#****%%%%%", 1, 1},
    {"abcde fg", "*", "abc*efg", 1, 0},
    {"String Unit UF", "*", "*UF*", 1, 1},
    {"ERV1.1.AA1", "*", "E*1", 1, 1},
    {kRiver, "*", "NA*he", 1, 0},
    {kRiver, "*", "*naHe*", 1, 0},
    {"nach Nahe Natur ursprung Nagel rehe", "*", "na*ur*he", 1, 1},
    {"Nach nahe natur ursprung nagel rehe", "*", "na*ur*he", 1, 0},
    {kRiver, "*", "NA*he", 0, 1},
    {kRiver, "*", "*naHe*", 0, 1},
    {"Nach nahe natur ursprung nagel rehe", "*", "NA*UR*HE", 0, 1},
    {"DANACH ins HERBARIUM", "*", "*na*he*", 0, 1},
    {"NAHE", "*", "*na*he*", 0, 1},
    {"something", "x", "xsxtx", 0, 1},
    {"stupid", "x", "xsxtx", 0, 1},
    {"as stupid as", "x", "xsxtx", 0, 1},
    {"something", "X", "xsxtx", 0, 0},
    {"stupid", "x", "xsxtX", 0, 0},
    {"as stupid as", "x", "xsXtx", 0, 0},
};

void runCase(const PatternCase& c)
{
    PATTERN record{};
    pattern_initializeWithChars(c.pattern, c.wildcards, c.caseSensitive, &record);
    const int32_t result = pattern_matches(c.text, &record);
    pattern_free(&record);
    imt_printf("%s: '%s' matches '%s' with wildcards '%s' (%s): %s",
               result == c.expected ? "OK" : "!!!!!!!!! ERROR !!!!!!!!!", c.text, c.pattern, c.wildcards,
               c.caseSensitive ? "case sensitive" : "case insensitive", result ? "yes" : "no");
}

} // namespace

// Fills the record without releasing what it held, so a used record goes through pattern_free
// first. "na*ur*he" gives the parts na, ur, he and neither flag; "*nahe*" gives the single part
// nahe and both flags.
void pattern_initializeWithChars(LPCSTR pattern, LPCSTR wildcards, int32_t caseSensitive, PATTERN* record)
{
    LOCALASSERT(pattern != nullptr);
    LOCALASSERT(record != nullptr);
    if (wildcards == nullptr)
        wildcards = "*";
    record->bCaseSensitive = caseSensitive;
    record->pszWildcards = copyText(wildcards);
    const size_t length = std::strlen(pattern);
    record->bStartsWithWildcard = length > 0 && isWildcard(pattern[0], wildcards) ? 1 : 0;
    record->bEndsWithWildcard = length > 0 && isWildcard(pattern[length - 1], wildcards) ? 1 : 0;

    uint32_t capacity = PATTERN_PARTS_STEP;
    uint32_t count = 0;
    record->ppszParts = static_cast<char**>(op_allocMemNZ(capacity * sizeof(char*)));
    const std::string_view text(pattern, length);
    size_t start = 0;
    while (start < length) {
        // Without a further wildcard find_first_of returns npos, which min turns into the length,
        // so the rest of the pattern becomes the last part.
        const size_t end = std::min(text.find_first_of(wildcards, start), length);
        // Neighbouring wildcards enclose nothing and add no part: "**ur**" is stored like "*ur*".
        if (end > start) {
            std::string part(text.substr(start, end - start));
            // Folding comes after the cutting, so the wildcards are compared in their own case.
            if (caseSensitive == 0)
                upperAscii(part);
            record->ppszParts[count++] = copyText(part);
            // Room for the closing null always stays.
            if (count + 1 == capacity) {
                // The seventh part brings count + 1 to 8, and the array grows to 16 entries before
                // an eighth part is written.
                capacity += PATTERN_PARTS_STEP;
                record->ppszParts = static_cast<char**>(op_reallocMemNZ(record->ppszParts, capacity * sizeof(char*)));
            }
        }
        start = end + 1;
    }
    // The null is the only mark of where the parts end; pattern_matches and pattern_free both walk
    // up to it.
    record->ppszParts[count] = nullptr;
}

void pattern_initialize(LPCSTR pattern, int32_t caseSensitive, PATTERN* record)
{
    pattern_initializeWithChars(pattern, "*", caseSensitive, record);
}

// Taking the earliest place for each part is enough, since it leaves the most text for the parts
// that follow. For "*ur*ur*na*" on kRiver, ur is found at 13 and again at 16, then na at 25.
int32_t pattern_matches(LPCSTR text, const PATTERN* record)
{
    LOCALASSERT(text != nullptr);
    LOCALASSERT(record != nullptr && record->ppszParts != nullptr);
    // Lives as long as the function because text and the view on it point into this string.
    std::string folded;
    if (record->bCaseSensitive == 0) {
        folded = text;
        upperAscii(folded);
        text = folded.c_str();
    }
    const std::string_view t(text);
    char* const* parts = record->ppszParts;
    size_t count = 0;
    while (parts[count] != nullptr)
        ++count;
    // Without parts the pattern was either all wildcards, which matches any text, or empty, which
    // matches only the empty text.
    if (count == 0)
        return record->bStartsWithWildcard || t.empty() ? 1 : 0;

    size_t first = 0, last = count;
    size_t position = 0;
    if (!record->bStartsWithWildcard) {
        const std::string_view part(parts[0]);
        // One part anchored at both ends: the text is that part.
        if (count == 1 && !record->bEndsWithWildcard)
            return t == part ? 1 : 0;
        if (!t.starts_with(part))
            return 0;
        position = part.size();
        first = 1;
    }
    if (!record->bEndsWithWildcard)
        last = count - 1;
    for (size_t i = first; i < last; ++i) {
        const std::string_view part(parts[i]);
        const size_t found = t.find(part, position);
        if (found == std::string_view::npos)
            return 0;
        position = found + part.size();
    }
    if (!record->bEndsWithWildcard) {
        // The end-anchored part must not overlap the parts before it.
        const std::string_view part(parts[count - 1]);
        // The pattern "aba*ba" fails on "aba": position is 3 and two more characters are needed,
        // although the text ends with "ba".
        if (t.size() < position + part.size() || !t.ends_with(part))
            return 0;
    }
    return 1;
}

int32_t pattern_matchesText(LPCSTR text, LPCSTR pattern, int32_t caseSensitive)
{
    PATTERN record{};
    pattern_initialize(pattern, caseSensitive, &record);
    const int32_t result = pattern_matches(text, &record);
    pattern_free(&record);
    return result;
}

// The parts are released before the array through which they are reached. The reset at the end
// leaves no pointers to released memory in the record.
void pattern_free(PATTERN* record)
{
    LOCALASSERT(record != nullptr);
    if (record->ppszParts != nullptr)
        for (char** part = record->ppszParts; *part != nullptr; ++part)
            op_freeMem(*part);
    op_freeMem(record->ppszParts);
    op_freeMem(record->pszWildcards);
    *record = PATTERN{};
}

void test_patterns()
{
    for (const char* wildcards : {"*", "%"}) {
        for (const auto& p : kRiverPatterns) {
            // This string has to outlive runCase, which gets only a pointer to its characters.
            std::string pattern = p.pattern;
            for (char& c : pattern)
                if (c == '*')
                    c = wildcards[0];
            runCase({kRiver, wildcards, pattern.c_str(), 1, p.expected});
        }
    }
    for (const PatternCase& c : kOtherCases)
        runCase(c);
}
