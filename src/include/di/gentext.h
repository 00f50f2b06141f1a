// Text functions of the dialogs: trimming, quoting, the "*" filter and the
// validation of floating-point numbers typed by the user.
#pragma once

#include <cstdint>

#include <plat/core.h>

// In place: leading blanks are moved out and trailing blanks cut; only the
// blank counts, not tabs.
void gen_trimBlanks(LPSTR text);
// In place: leading zeros go; a text of zeros becomes empty.
void gen_trimLeadingZeros(LPSTR text);
// An input that starts with a double or single quote: the text up to the
// closing quote, a doubled quote standing for one, into out (cut to size - 1
// characters); the result points behind the closing quote, or at the end of
// the input when there is none. Any other input gives the empty text and
// the input itself.
LPCSTR gen_cvtQuotedToString(LPCSTR quoted, LPSTR out, int32_t size);
// The text in double quotes with every double quote doubled, into out (cut
// to size - 1 characters); the result points at out's terminator.
LPSTR gen_cvtStringToQuoted(LPCSTR text, LPSTR out, int32_t size);
// 1 when the whole text matches the filter, where "*" stands for any run of
// characters and every other character only for itself (case-sensitive).
int32_t gen_textMatchesFilter(LPCSTR text, LPCSTR filter);
// Null when the text is a decimal number (leading white space skipped, the
// empty text is 0), stored in *number when given; otherwise the message in a
// scratch string. A null text is an internal failure.
LPCSTR gen_validateDouble(LPCSTR text, double* number);
// The same within the magnitudes of a single-precision number.
LPCSTR gen_validateFloat(LPCSTR text, float* number);
