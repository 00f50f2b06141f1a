// The table files of the import and export: one record per line, column 1
// the table name, then the fields, split by the delimiter (di/ieoptions.h).
// A column may be quoted with " or ', a doubled quote inside standing for
// one; the first record of each table names its columns. Lines end with
// CR LF when written and with LF or CR LF when read. The reader keeps one
// current line with a cursor in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <plat/core.h>

#include "di/ie.h"

// A line read, with its line end, shorter than this.
constexpr int32_t IE_LINE_LIMIT = 16383;
constexpr int32_t IE_LINE_BUFFER = 16384;
constexpr int32_t IE_COLUMN_BUFFER = 256; // a column the header did not name

// Makes the line current, without one trailing "\r\n" or else "\n", and
// puts the cursor at its start. The line must outlive its reading.
// `ended`: the file goes on behind it (false for a last line that a cut
// file leaves without its line end, which no data record is taken from).
void ieSetLine(LPCSTR line, bool ended = true);
// The same for a line the caller hands over: the reader takes its text and
// leaves it another buffer to read the next line into.
void ieTakeLine(std::string& line, bool ended);
BOOL ieAtEndOfLine();
// Reads the next column into buffer (size: greatest length + 1), trimmed,
// without its quotes, and steps over the delimiter after it. 0 after
// reporting a column too long or badly quoted as the line's error.
int32_t ieReadField(LPSTR buffer, int32_t size, int32_t column, int32_t fileIndex, int32_t line);

// Results of the record readers: read, the record not taken (the import
// goes on), the import terminated (its message reported).
constexpr int32_t IE_RECORD_READ = 0;
constexpr int32_t IE_RECORD_REFUSED = 1;
constexpr int32_t IE_IMPORT_TERMINATED = 2;

// The current line as its table's header record (the table's first) or as
// a data record, stored in the table's record store.
int32_t ieProcessRecord(int32_t fileIndex, int32_t line);
int32_t ieReadHeader(ieTableDesc* table, int32_t fileIndex, int32_t line);
int32_t ieReadDataRecord(ieTableDesc* table, int32_t fileIndex, int32_t line);

// Appends the text as a quoted column: in double quotes, each double quote
// inside doubled, a CR or LF as a blank.
void ieAppendQuoted(std::string& out, std::string_view text);

// Writes the table's header record, without line end, into buffer and
// returns its length; quotes inside names and user-field titles are
// doubled, as in data. The buffer holds IE_LINE_BUFFER characters.
int32_t ieFormatHeader(LPSTR buffer, int32_t tableId);
