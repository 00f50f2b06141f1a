// Small text utilities of the base library: trimming, tokens, hexadecimal
// texts, fixed-width host text fields, path parts and time stamps.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "plat/core.h"

// Trimming in place: leading or trailing blanks and tabs.
void util_trimLeadWS(LPSTR text);
void util_trimTrailWS(LPSTR text);
// Trailing blanks only; returns the text.
LPSTR tb_strip(LPSTR text);
// A number text with a decimal point loses its trailing "0" characters, and
// the point when it is reached ("12.500" -> "12.5", "12.000" -> "12").
// Returns the position of the terminator.
LPSTR util_trimTrail0(LPSTR text);
// Copies without leading, trailing or both kinds of white space (kwb_isspace).
std::string trimLeading(const std::string& s);
std::string trimTrailing(const std::string& s);
std::string trim(const std::string& s);

// At the first place where `delimiter` occurs (ignoring case) the text is
// ended; returns the position after that place's first character, or null
// when the text is null or holds no delimiter.
LPSTR get_nextToken(LPSTR text, LPCSTR delimiter);
bool util_hasLowerCase(LPCSTR text);
// The last two characters of the text, or the whole text when it is shorter
// than three, cut to size - 1 characters.
void util_setDefaultAbbrev(LPSTR out, LPCSTR text, int32_t size);
// "type-model", or the type alone when the model is empty; returns the length.
int32_t makeTypeModelString(LPSTR out, LPCSTR type, LPCSTR model);

// Upper-cases a non-empty text, pads it in front with "0" to `width` and
// drops leading "0" characters while it is longer. The text must have room
// for width characters; a width below 1 is an internal failure.
void util_setHexWidth(LPSTR text, int32_t width);
// The bytes as a quoted text (a byte that is not printable shows as "."),
// then " = X'" and the bytes as "%02X" separated by blanks, then "'": the
// bytes A, B, 1 give "AB." = X'41 42 01'. `out` holds 9 + 4 x length
// characters. Returns out.
LPSTR obuStrHex(LPSTR out, const void* data, uint32_t length);
// Non-empty and hexadecimal digits only.
bool isHex(const std::string& s);
// The value of at most 8 hexadecimal digits; anything else is an internal
// failure.
uint32_t getHexValue(const std::string& s);

// Host text fields: `width` bytes, blank-padded, no terminator. A text
// longer than the field is an internal failure (setHOMText) or cut.
void setHOMText(char* field, int32_t width, const std::string& s);
void setHOMText_trunc(char* field, int32_t width, const std::string& s);
// The field's bytes up to its first NUL, without trailing white space.
std::string getHOMText(const char* field, int32_t width);

// Parts of a path for extractPathParts, joined in this order.
constexpr int32_t EPP_DRIVE = 16;
constexpr int32_t EPP_DIR = 8;
constexpr int32_t EPP_FNAME = 4;
constexpr int32_t EPP_EXT = 2;
constexpr int32_t UTIL_PATH_BUFFER = 771;
// The chosen parts of the path (drive "C:", folder, name, extension with
// its "."); backslashes and slashes both separate. With the folder, a
// trailing separator is dropped unless the result is a root ("C:\", "/").
// Returns a static buffer that the next call overwrites.
LPSTR extractPathParts(LPCSTR path, int32_t parts);
// The folder without trailing blanks and tabs, a separator unless it ends
// in one (none after an empty folder; a slash when the folder's last
// separator is one, else a backslash), and the file without leading blanks
// and tabs. Returns a static buffer that the next call overwrites.
LPSTR util_addFileToDir(LPCSTR folder, LPCSTR file);

// Local date "%Y-%m-%d" at out; returns its length.
int32_t util_getDateStamp(LPSTR out);
// "%Y-%m-%d %H:%M:%S" in local time of `t`, or of now when t is 0.
std::string util_getTimeStamp(time_t t);
