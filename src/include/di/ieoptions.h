// The options that shape the table files of the import and export: the
// delimiter between columns, the concatenator of compound keys, a header
// record of field names, and ".csv" instead of ".txt" names. They are kept
// in the program's section of the settings file ("IEDELIMITER",
// "IECONCATENATOR", "IEADDFIELDNAMES"; the file type is not kept) and read
// once per process. While the configuration compare runs (compare mode) or
// a master configuration file's mismatches are resolved, the files are
// always written and read as ",", ".", a header record and ".txt".
#pragma once

#include <plat/core.h>

char ieGetDelimiter();
char ieGetConcatenator();
BOOL ieGetFieldNames();
BOOL ieGetUseFileTypeCSV();

// Each changes the option in memory and returns whether the settings file
// took it. A delimiter or concatenator that would split the system's own
// files wrongly is refused (FALSE, nothing changed): a quote, an
// apostrophe, a blank, CR, LF or NUL, one equal to the other option, and
// parentheses as concatenator (a device key carries its operating system
// configuration in them). Such a value in the settings file reads as ","
// and "." instead.
BOOL ieSetDelimiter(char delimiter);
BOOL ieSetConcatenator(char concatenator);
BOOL ieSetFieldNames(BOOL on);
// Returns the flag.
BOOL ieSetUseFileTypeCSV(BOOL on);

// Compare mode; the setter returns the flag.
BOOL ieSetKWBComparing(BOOL on);
BOOL ieGetKWBComparing();

// The options are read again on their next use and compare mode is off, as
// in a new process (tests start the library afresh).
void ieForgetOptions();
