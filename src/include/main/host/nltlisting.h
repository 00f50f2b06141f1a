// A host listing (LHTXTI) as the NLT report dialogs use it: the text the
// output dialog shows, and the index file the structured-report layout
// reads. The listing is host data: its lines are read only as far as its
// length covers them, and built into growing strings.
#pragma once

#include <string>

#include "hi/rhtxti.h"

// The number of whole lines the listing's block holds, at most its count.
uint32_t nltlisting_lineCount(const LHTXTI& listing);
// Each displayed line (carriage-control character removed, trailing
// blanks, tabs and zero bytes removed, other zero bytes as blanks) followed
// by "\r\n".
std::string nltlisting_displayText(const LHTXTI& listing);
// Writes the lines as the index file holds them, a piece at a time: a line
// with fewer than two trailing blanks (or zero bytes) whole and without a
// break, so that it goes on in the next; any other without its trailing
// blanks and with "\r\n". False when the file could not be written whole
// (a partial file is deleted).
bool nltrep_writeIndexFile(const char* path, const LHTXTI& listing);
// Writes the text to the file; 0, or the message that says what failed
// ("can't open file %s", "error writing to file %s", "can't close file %s").
const char* nltlisting_writeFile(const char* path, const std::string& text);
