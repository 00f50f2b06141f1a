// Wildcard patterns: a pattern text compiled once into a record and matched
// against texts, case-sensitively or not. Every wildcard character stands
// for any run of characters, none included.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Owned by the caller; all zero before the first compile and after
// pattern_free.
struct tagPATTERN {
    // The literal parts in pattern order, ended by null; upper-cased when
    // the pattern is case-insensitive.
    char** ppszParts;
    char* pszWildcards;
    int32_t bStartsWithWildcard;
    int32_t bEndsWithWildcard;
    int32_t bCaseSensitive;
};
typedef tagPATTERN PATTERN;

// Compiles the pattern (wildcards null: "*") into the record, whose earlier
// contents are overwritten, not freed.
void pattern_initializeWithChars(LPCSTR pattern, LPCSTR wildcards, int32_t caseSensitive, PATTERN* record);
void pattern_initialize(LPCSTR pattern, int32_t caseSensitive, PATTERN* record);
// 1 when the whole text matches. A pattern of wildcards only matches every
// text; the empty pattern only the empty text.
int32_t pattern_matches(LPCSTR text, const PATTERN* record);
// Compiles with "*", matches and frees.
int32_t pattern_matchesText(LPCSTR text, LPCSTR pattern, int32_t caseSensitive);
// Frees the parts and the wildcard copy and zeroes the record; a zeroed
// record is accepted.
void pattern_free(PATTERN* record);
// Runs the fixed table of cases, one line per case in the in-memory trace.
void test_patterns();
