// The scanner of the physical description files: one process-wide scanner
// over one file at a time, with one character of look-ahead and at most one
// pushed-back token.
//
// Tokens: a word (a letter or "_", then letters, "_" and digits), a number
// (digits; in hexadecimal mode, for the one next token, "A" to "F" count as
// digits too), a quoted text with its quotes ("'" or the double quote, on
// one line), or any other single character. Blanks, line ends (LF or CR LF)
// and "!" comments to the end of the line lie between tokens. The end of
// the file reads as the empty token.
#pragma once

#include <cstdint>

enum CharscanResult : int32_t {
    CHARSCAN_OK = 0,
    CHARSCAN_CANNOT_OPEN = 1,
    CHARSCAN_INVALID_SEQUENCE = 2,
    CHARSCAN_TOO_LONG = 3,
};

// CHARSCAN_OK, or CHARSCAN_CANNOT_OPEN. An open file is closed first.
int32_t charscan_open(const char* path);
void charscan_close();
// The next token into buffer (size bytes with its terminating zero).
// CHARSCAN_INVALID_SEQUENCE: a quoted text without its closing quote on its
// line, the buffer holding what was read, or a zero byte; CHARSCAN_TOO_LONG: the token does
// not fit.
int32_t charscan_nextToken(char* buffer, int32_t size);
// The token is returned by the next charscan_nextToken.
void charscan_pushBack(const char* token);
// Hexadecimal mode for the next token; a pushed-back token pending is an
// internal failure, as it was read without it.
void charscan_expectHex();
// The number of the line the scanner is on (from 1), and its text, read
// again from the start of the file, cut to size - 1 characters.
void charscan_currentLine(int32_t* line, char* text, int32_t size);
