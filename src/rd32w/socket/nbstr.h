// Text routines of the socket classes; all work in place on zero-terminated
// texts.
#pragma once

#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

// Compares at most n characters without regard to case: 0 when equal over n
// characters (or over both whole texts), else the difference of the first
// unequal capitals, or of the lengths.
int nbstr_compareNoCase(const char* first, const char* second, int n);
// Skips white space and copies the next token into out (at most n
// characters, terminated) when out is given and n is positive; the position
// after the token, or null for a null or all-blank text.
const char* nbstr_nextToken(const char* text, int n, char* out);
// As nbstr_nextToken, with blanks alone separating words.
const char* nbstr_nextWord(const char* text, int n, char* out);
// Copies the first count characters of source to target without the blanks
// and unprintable characters at either end; the end of the copy.
char* nbstr_trimCopy(const char* source, int count, char* target);
// Overwrites the end of target with the end of source, over the length of
// the shorter.
char* nbstr_overlayTail(char* target, const char* source);
// Removes count characters from position, or all after it when fewer
// remain; nothing for a position outside the text or a count below 1.
char* nbstr_deleteRange(char* text, int position, int count);
// Blanks off both ends, then capitals.
char* nbstr_stripAndUpper(char* text);
// Replaces at most count occurrences of oldText by newText while the text
// stays below limit characters.
char* nbstr_replace(char* text, int limit, const char* oldText, const char* newText, int count);
// Removes the character from the start (where 1), the end (2) or both (3).
char* nbstr_strip(char* text, char character, int where);
char* nbstr_toUpper(char* text);
// Replaces each character of from by the character at its place in to, over
// the shorter of the two.
char* nbstr_translate(char* text, const char* to, const char* from);

} // namespace KWB_SOCKET_COPY
