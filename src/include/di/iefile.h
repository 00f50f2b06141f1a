// The table files of the import and export: one record per line, column 1
// the table name, then the fields, split by the delimiter (di/ieoptions.h).
// A column may be quoted with " or ', a doubled quote inside standing for
// one; the first record of each table names its columns. Lines end with
// CR LF when written and with LF or CR LF when read. The reader keeps one
// current line with a cursor in it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <plat/core.h>

#include "di/ie.h"

// A line read, with its line end, shorter than this.
constexpr int32_t IE_LINE_LIMIT = 16383;
constexpr int32_t IE_LINE_BUFFER = 16384;
constexpr int32_t IE_COLUMN_BUFFER = 256; // a column the header did not name

// Makes the line current, without one trailing "\r\n" or else "\n", and
// puts the cursor at its start, as the first line after ieStartReading
// (the caller may change the options and the filter between lines). The
// line must outlive its reading.
// `ended`: the file goes on behind it (false for a last line that a cut
// file leaves without its line end, which no data record is taken from).
void ieSetLine(LPCSTR line, bool ended = true);
// The same for the next line of the reading that ieStartReading began,
// where it lies in the caller's buffer, which must hold it until the next
// line is made current; then the line as ieProcessRecord takes it.
int32_t ieProcessLine(std::string_view text, bool ended, int32_t fileIndex, int32_t line);
// Starts the reading of an import's files, once its options and table
// filter are set: the lines made current by ieProcessLine after it are split
// by the options' delimiter, and a line that begins with the same bytes as
// the line before up to the delimiter after the table name is taken for
// that table without looking the name up again.
void ieStartReading();
BOOL ieAtEndOfLine();
// Reads the next column, trimmed, without its quotes, and steps over the
// delimiter after it; the text read lasts until the next column is read.
// 0 after reporting a column of more than `greatest` characters or badly
// quoted as the line's error.
int32_t ieReadColumn(std::string_view* text, int32_t greatest, int32_t column, int32_t fileIndex, int32_t line);
// The same into buffer (size: greatest length + 1).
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

// The headers of one file read ahead of its turn, on a thread of its own:
// its records are read by the headers it names itself, into copies of the
// descriptors, each table's first line as its header. In the file's turn
// they are the tables' headers if the tables had none then, as the file
// read in its turn would have found them. A record that needs the host's
// model (a device key to complete) terminates the reading ahead, silently,
// and the file is read again in its turn.
struct ieFileHeaders {
    std::vector<ieTableDesc> tables;
    std::array<bool, IETABLE_COUNT> read{};
    bool inTurn = false;
};
// Makes the copies, empty, on the thread that owns the descriptors.
void ieStartHeaders(ieFileHeaders& headers);
// The calling thread's lines are read into the headers (null: into the
// descriptors again).
void ieReadHeadersInto(ieFileHeaders* headers);
bool ieHeadersFit(const ieFileHeaders& headers);
void ieTakeHeaders(ieFileHeaders& headers);

// Appends the text as a quoted column: in double quotes, each double quote
// inside doubled, a CR or LF as a blank.
void ieAppendQuoted(std::string& out, std::string_view text);
constexpr size_t ieQuotedMax(size_t length)
{
    return 2 * length + 2;
}

// Whether the text holds a double quote, a CR or an LF, and with `orZero`
// also a zero, tested eight bytes at a time: most texts hold none and are
// written whole.
template <bool orZero = false> bool ieHoldsQuoteOrLineEnd(std::string_view text)
{
    const auto special = [](char c) { return c == '"' || c == '\r' || c == '\n' || (orZero && c == '\0'); };
    // The four lie below '#', which few other characters do: a word
    // without a byte below it holds none of them, and one with such a byte
    // is looked at byte by byte.
    const auto holds = [&](uint64_t word) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        if (((word - kOnes * '#') & ~word & (kOnes * 0x80)) == 0)
            return false;
        for (int i = 0; i < 8; ++i)
            if (special(static_cast<char>(word >> (8 * i))))
                return true;
        return false;
    };
    const char* bytes = text.data();
    const size_t size = text.size();
    if (size >= 8) {
        // Whole words, the last one overlapping the one before.
        uint64_t word;
        for (size_t at = 0; at + 8 < size; at += 8) {
            std::memcpy(&word, bytes + at, sizeof word);
            if (holds(word))
                return true;
        }
        std::memcpy(&word, bytes + size - 8, sizeof word);
        return holds(word);
    }
    if (size >= 4) {
        // Two half words that overlap.
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, bytes, sizeof low);
        std::memcpy(&high, bytes + size - 4, sizeof high);
        return holds(static_cast<uint64_t>(high) << 32 | low);
    }
    for (size_t at = 0; at < size; ++at)
        if (special(bytes[at]))
            return true;
    return false;
}

// Copies n bytes that lie apart: a short text by fixed moves that overlap,
// without a call (most fields hold a few characters).
[[gnu::always_inline]] inline void ieCopyText(char* to, const char* from, size_t n)
{
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

// The quoted column written at out, which has room for
// ieQuotedMax(text.size()) bytes; the end of what was written. Inline: the
// export writes every text field through it.
inline char* iePutQuoted(char* out, std::string_view text)
{
    *out++ = '"';
    if (!ieHoldsQuoteOrLineEnd(text)) {
        ieCopyText(out, text.data(), text.size());
        out += text.size();
        *out++ = '"';
        return out;
    }
    for (const char c : text) {
        // The reader ends a line at either: inside a column it is a blank.
        if (c == '"') {
            *out++ = '"';
            *out++ = '"';
        } else {
            *out++ = c == '\r' || c == '\n' ? ' ' : c;
        }
    }
    *out++ = '"';
    return out;
}

// Writes the table's header record, without line end, into buffer and
// returns its length; quotes inside names and user-field titles are
// doubled, as in data. The buffer holds IE_LINE_BUFFER characters.
int32_t ieFormatHeader(LPSTR buffer, int32_t tableId);
