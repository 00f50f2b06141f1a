#include "di/iefile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include <emmintrin.h>

#include <plat/text.h>

#include "di/fields.h"
#include "di/ieerrmgr.h"
#include "di/ieoptions.h"
#include "di/tmgr.h"
#include "di/traccess.h"
#include "hi/rhkey.h"
#include "iecatalogue.h"
#include "objs/fatal.h"
#include "objs/kwbctype.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/records_host.h"

namespace {

constexpr int32_t TABLE_NAME_WIDTH = 32;
constexpr int32_t FIELD_NAME_WIDTH = 32;
constexpr int32_t USER_FIELD_NAME_WIDTH = 38;
constexpr int32_t USER_FIELDS = 20;

// Files hold runs of one table: a line that begins with the same bytes as
// the line before, up to and with the delimiter after the table name,
// names the same table, which is taken without reading the name again.
// The bytes are the ones the name's column was read from, so its blanks
// and quotes read as they did.
struct LastTable {
    static constexpr size_t kMostBytes = 48;
    char bytes[kMostBytes];
    size_t length = 0;
    char delimiter = ',';
    ieTableDesc* table = nullptr;
};

struct Reader {
    // The current line, in the caller's buffer or in `set`.
    std::string_view line;
    std::string set;
    size_t cursor = 0;
    bool ended = true;
    // The last column read ran to the line's end, with no delimiter after
    // it: every column behind it is missing from the line.
    bool last = false;
    // The option, taken once per line rather than per column.
    char delimiter = ',';
    // A quoted column with doubled quotes inside, joined.
    std::string joined;
    LastTable lastTable;
    // The headers of a file read ahead of its turn on this thread, or null.
    ieFileHeaders* headers = nullptr;
};

// Each thread that reads lines has its own.
thread_local Reader g_reader;

// The thread's reader, found once a line and handed down: the compiler
// finds a thread's own anew at each use rather than keep its address, and
// each finding costs a call.
[[gnu::noinline]] Reader& threadReader()
{
    return g_reader;
}

uint64_t wordAt(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether the line begins with the n remembered bytes (n at most the
// line's size): a few bytes, compared eight at a time here rather than by
// a call; the last word overlaps the one before, or when the bytes are
// fewer than eight only they are looked at.
bool sameBytes(std::string_view line, const char (&remembered)[LastTable::kMostBytes], size_t n)
{
    const char* const a = line.data();
    if (n >= 8) {
        for (size_t at = 0; at + 8 < n; at += 8)
            if (wordAt(a + at) != wordAt(remembered + at))
                return false;
        return wordAt(a + n - 8) == wordAt(remembered + n - 8);
    }
    if (line.size() >= 8) {
        static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
        const uint64_t mask = (uint64_t{1} << (8 * n)) - 1;
        return ((wordAt(a) ^ wordAt(remembered)) & mask) == 0;
    }
    return line.substr(0, n) == std::string_view(remembered, n);
}

ieTableDesc* sameTableAsBefore(Reader& reader)
{
    const LastTable& last = reader.lastTable;
    const std::string_view l = reader.line;
    if (last.table == nullptr || last.delimiter != reader.delimiter || l.size() < last.length ||
        !sameBytes(l, last.bytes, last.length))
        return nullptr;
    reader.cursor = last.length;
    return last.table;
}

// The name's column ended at a delimiter: the bytes up to the cursor name
// the table for the lines after it.
void rememberTable(Reader& reader, ieTableDesc* table)
{
    LastTable& last = reader.lastTable;
    last.table = nullptr;
    if (reader.last || reader.cursor > LastTable::kMostBytes)
        return;
    last.length = reader.cursor;
    std::memcpy(last.bytes, reader.line.data(), last.length);
    last.delimiter = reader.delimiter;
    last.table = table;
}

int32_t columnError(LPCSTR what, int32_t column, const std::string& read, int32_t fileIndex, int32_t line)
{
    const std::string text = "Column " + std::to_string(column) + ", beginning with '" + read + "', " + what;
    ieErrMgr_lineError(text.c_str(), fileIndex, line);
    return 0;
}

// The first c from `from` on, or `end`: most runs of a column are a few
// bytes, fewer than a call to memchr costs. Sixteen bytes are compared at
// a time while the line holds them; the lowest bit of the mask is the first c.
const char* findByte(const char* from, const char* end, char c)
{
    const __m128i pattern = _mm_set1_epi8(c);
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const auto found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
        if (found != 0)
            return from + std::countr_zero(found);
    }
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    if (end - from >= 8) {
        uint64_t word;
        std::memcpy(&word, from, sizeof word);
        word ^= kOnes * static_cast<unsigned char>(c);
        const uint64_t zero = (word - kOnes) & ~word & (kOnes * 0x80);
        if (zero != 0)
            return from + (std::countr_zero(zero) >> 3);
        from += 8;
    }
    for (; from != end; ++from)
        if (*from == c)
            return from;
    return end;
}

// The first `most` characters of a column longer than that: the text read
// and the part of the line after it that reaches the limit.
[[gnu::noinline]] int32_t columnTooLong(std::string_view read, std::string_view rest, size_t most, int32_t column,
                                        int32_t fileIndex, int32_t line)
{
    return columnError(("contains more than " + std::to_string(most) + " characters.").c_str(), column,
                       std::string(read).append(rest), fileIndex, line);
}

bool startsWithUfi(LPCSTR text)
{
    return std::strlen(text) >= 3 && lstrcmpi(std::string(text, 3).c_str(), "ufi") == 0;
}

// Whether the column at the cursor, past blanks and a quote, begins "ufi".
bool columnNamesUserField()
{
    const Reader& reader = g_reader;
    const std::string_view l = reader.line;
    size_t at = reader.cursor;
    while (at < l.size() && l[at] == ' ')
        ++at;
    if (at < l.size() && (l[at] == '"' || l[at] == '\''))
        ++at;
    return startsWithUfi(std::string(l.substr(at, 3)).c_str());
}

int32_t severe(const std::string& text, int32_t fileIndex, int32_t line)
{
    ieErrMgr_lineSevere(text.c_str(), fileIndex, line);
    return IE_IMPORT_TERMINATED;
}

std::string delimiterName(char delimiter)
{
    return delimiter == '\t' ? std::string("a tab") : std::string("'") + delimiter + "'";
}

// A spreadsheet of many locales separates its columns by ';', some by a
// tab: a line without the delimiter in use that holds one of those is told
// which it seems to use.
std::string delimiterHint()
{
    const std::string_view l = g_reader.line;
    const char delimiter = ieGetDelimiter();
    if (l.find(delimiter) != std::string::npos)
        return "";
    for (char other : {';', '\t'})
        if (other != delimiter && l.find(other) != std::string::npos)
            return " The file seems to use " + delimiterName(other) + " as its delimiter, the text file options " +
                   delimiterName(delimiter) + ".";
    return "";
}

const ieCatalogueField& fieldAt(int32_t index)
{
    return ieCatalogue()[static_cast<size_t>(index)];
}

bool requiredKind(const ieCatalogueField& field)
{
    return field.isKey() || lstrcmpi(field.kind, "Required") == 0;
}

// The header names of earlier exports that still stand for a field.
struct LegacyName {
    int32_t table;
    LPCSTR name;
    LPCSTR field;
    LPCSTR notice;
};
constexpr LegacyName kLegacyNames[] = {
    {IETABLE_CABINET, "Short Name", "ID", "The CABINET \"Short Name\" column will be interpreted as \"ID\""},
    {IETABLE_CABINET, "Label", "Description", "The CABINET \"Label\" column will be interpreted as \"Description\""},
    {IETABLE_DEVICE, "ID", "ID-Suffix", "The DEVICE \"ID\" column will be interpreted as \"ID-Suffix\""},
};

// An adjusted key text must still fit; else the record is refused.
int32_t setAdjustedKey(ieTableRecord* record, LPCSTR fieldName, const std::string& adjusted)
{
    if (adjusted.size() > static_cast<size_t>(IE_KEY_TEXT_WIDTH)) {
        const std::string text = std::string("Field ") + fieldName + " contains too many characters: '" + adjusted +
                                 "'. The maximum length for this field is " + std::to_string(IE_KEY_TEXT_WIDTH) + ".";
        ieErrMgr_recordError(text.c_str(), record);
        return IE_RECORD_REFUSED;
    }
    std::memcpy(record->keyText, adjusted.c_str(), adjusted.size() + 1);
    return IE_RECORD_READ;
}

// A key text that names only a device number (and perhaps an operating
// system configuration in parentheses) takes the number and suffix of the
// host device with suffix 0.
int32_t adjustDeviceKey(ieTableRecord* record, LPCSTR fieldName)
{
    const std::string key = record->keyText;
    if (key.size() > 4 && key[4] == '-')
        return IE_RECORD_READ;
    const uint32_t number = aToUnsignedLong(key.substr(0, 4).c_str());
    if (number > 0xFFFF)
        return IE_RECORD_READ;
    // The host's device index is built on its first find: the file is read
    // again in its turn, on the thread that owns the model.
    if (g_reader.headers != nullptr) {
        g_reader.headers->inTurn = true;
        return IE_IMPORT_TERMINATED;
    }
    RHKey hostKey;
    RHKey_dev(hostKey, number << 16);
    const auto* device = reinterpret_cast<const tagHDEV*>(HFind(hostKey));
    if (device == nullptr)
        return IE_RECORD_READ;
    char id[16];
    std::snprintf(id, sizeof id, "%04lX-%04lX", static_cast<unsigned long>(device->ulDevId >> 16),
                  static_cast<unsigned long>(device->ulDevId & 0xFFFF));
    return setAdjustedKey(record, fieldName, id + (key.size() > 4 && key[4] == '(' ? key.substr(4) : ""));
}

// A reserved partition ("P1.*") is told apart by its number.
int32_t adjustPartKey(ieTableRecord* record, int32_t field)
{
    const std::string key = record->keyText;
    if (key.empty() || key.back() != '*')
        return IE_RECORD_READ;
    return setAdjustedKey(record, fieldAt(field).fieldName, key + " (" + traccess_text(record, field) + ")");
}

constexpr int32_t DEVICE_ID_FIELD = iecat::fieldIndex(IETABLE_DEVICE, "ID-Suffix");
constexpr int32_t PARTITION_NUMBER_FIELD = iecat::fieldIndex(IETABLE_PARTITION, "Number");

int32_t adjustKey(ieTableRecord* record, int32_t field)
{
    if (field == DEVICE_ID_FIELD)
        return adjustDeviceKey(record, fieldAt(field).fieldName);
    if (field == PARTITION_NUMBER_FIELD)
        return adjustPartKey(record, field);
    return IE_RECORD_READ;
}

// The line current without its line end, the cursor at its start.
void startLine(Reader& reader, std::string_view line, bool ended)
{
    reader.ended = ended;
    reader.last = false;
    if (line.ends_with("\r\n"))
        line.remove_suffix(2);
    else if (line.ends_with('\n'))
        line.remove_suffix(1);
    reader.line = line;
    reader.cursor = 0;
}

// ieReadColumn, inlined into the record loop: a call per column cost a
// fifth of its work in saving and restoring registers. The thread's reader
// is found once a record: each look-up of a thread's own costs a call.
[[gnu::always_inline]] inline int32_t readColumn(Reader& reader, std::string_view* text, int32_t greatest,
                                                 int32_t column, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(greatest >= 0);
    const char* const begin = reader.line.data();
    const char* const end = begin + reader.line.size();
    const char delimiter = reader.delimiter;
    const auto most = static_cast<size_t>(greatest);
    const char* at = begin + reader.cursor;
    while (at != end && *at == ' ')
        ++at;
    const char quote = at != end && (*at == '"' || *at == '\'') ? *at : '\0';
    if (quote != '\0')
        ++at;
    // The column's text lies in the line from `start` on until a doubled
    // quote inside it is met; from then on it is joined in the reader's own
    // buffer. Most columns hold none and are not copied at all.
    const char* const start = at;
    std::string& joined = reader.joined;
    bool joining = false;
    size_t length = 0;
    bool closed = false;
    const auto sofar = [&]() { return joining ? std::string_view(joined) : std::string_view(start, length); };
    for (;;) {
        const char* const stop = findByte(at, end, quote != '\0' ? quote : delimiter);
        const auto run = static_cast<size_t>(stop - at);
        if (length + run > most)
            return columnTooLong(sofar(), std::string_view(at, most - length), most, column, fileIndex, line);
        if (joining)
            joined.append(at, run);
        length += run;
        at = stop;
        if (quote == '\0' || at == end)
            break;
        if (at + 1 != end && at[1] == quote) {
            if (length >= most)
                return columnTooLong(sofar(), {}, most, column, fileIndex, line);
            if (!joining)
                joined.assign(start, length);
            joining = true;
            joined += quote;
            ++length;
            at += 2;
            continue;
        }
        ++at;
        closed = true;
        break;
    }
    std::string_view read = sofar();
    if (quote != '\0') {
        if (!closed)
            return columnError("is missing the correct closing quote.", column, std::string(read), fileIndex, line);
        // The cursor passes the rest of the column, whatever it holds.
        bool extra = false;
        for (; at != end && *at != delimiter; ++at)
            extra = extra || *at != ' ';
        if (extra)
            return columnError("has extra input following the closing quote.", column, std::string(read), fileIndex,
                               line);
    }
    // Only a character up to the blank may be white space.
    while (!read.empty() && static_cast<unsigned char>(read.front()) <= ' ' && kwb_isspace(read.front()))
        read.remove_prefix(1);
    while (!read.empty() && static_cast<unsigned char>(read.back()) <= ' ' && kwb_isspace(read.back()))
        read.remove_suffix(1);
    *text = read;
    if (at != end && *at == delimiter)
        ++at;
    else
        reader.last = true;
    reader.cursor = static_cast<size_t>(at - begin);
    return 1;
}

// The header's names of the columns from `first` on: a field's quoted, any
// other column by its number.
std::string leftOutNames(std::span<const int32_t> columns, size_t first)
{
    std::string names;
    for (size_t at = first; at < columns.size(); ++at) {
        const int32_t field = columns[at];
        names += (names.empty() ? "" : ", ") + (field < 0 ? "column " + std::to_string(static_cast<int32_t>(at) + 2)
                                                          : std::string("'") + fieldAt(field).fieldName + "'");
    }
    return names;
}

// The current line as a data record of the table.
int32_t readDataRecord(Reader& reader, ieTableDesc* table, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(table != nullptr);
    ieTableRecord* record = nullptr;
    if (!tmgr_beginAdd(table->tableId, &record))
        return severe("Unable to write to temporary file. The disk is probably full.", fileIndex, line);
    record->fileIndex = fileIndex;
    record->lineNumber = line;
    record->keyText[0] = '\0';
    if (!reader.ended) {
        ieErrMgr_lineError(
            ("The file ends inside this record: line " + std::to_string(line) + " has no line end.").c_str(), fileIndex,
            line);
        tmgr_abandonAdd(table->tableId);
        return IE_RECORD_REFUSED;
    }
    int32_t result = IE_RECORD_READ;
    // The columns a row leaves out at its end, as a spreadsheet drops
    // trailing empty cells: read as empty, and told. Once the line has
    // ended every column after it is left out.
    const std::span<const int32_t> columns = table->columnMap;
    size_t firstLeftOut = columns.size();
    for (size_t at = 0; at < columns.size() && result == IE_RECORD_READ; ++at) {
        const int32_t column = static_cast<int32_t>(at) + 2;
        const int32_t field = columns[at];
        if (reader.last && firstLeftOut == columns.size())
            firstLeftOut = at;
        std::string_view text;
        if (!readColumn(reader, &text, field < 0 ? IE_COLUMN_BUFFER - 1 : IE_FIELD_BUFFER - 1, column, fileIndex,
                        line)) {
            result = IE_RECORD_REFUSED;
            continue;
        }
        if (field < 0)
            continue;
        result = ieHandlerOf(field)(record, text, TRUE);
        if (result == IE_RECORD_READ)
            result = adjustKey(record, field);
    }
    if (result == IE_RECORD_READ && firstLeftOut < columns.size())
        ieErrMgr_lineWarning(("The record ends before these columns of its table's header, which were read as empty: " +
                              leftOutNames(columns, firstLeftOut) + ".")
                                 .c_str(),
                             fileIndex, line);
    for (size_t at = 0; at < table->missing.size() && result == IE_RECORD_READ; ++at)
        result = ieHandlerOf(table->missing[at])(record, {}, FALSE);
    if (result == IE_RECORD_READ)
        tmgr_commitAdd(table->tableId);
    else
        tmgr_abandonAdd(table->tableId);
    return result;
}

// The rest of the line, its table found.
int32_t readRecordOf(Reader& reader, ieTableDesc* table, int32_t fileIndex, int32_t line)
{
    if (table->importIgnored)
        return IE_RECORD_READ;
    if (!table->columnMap.empty())
        return readDataRecord(reader, table, fileIndex, line);
    if (reader.headers != nullptr)
        reader.headers->read[static_cast<size_t>(table->tableId)] = true;
    return ieReadHeader(table, fileIndex, line);
}

int32_t processRecord(Reader& reader, int32_t fileIndex, int32_t line)
{
    if (ieTableDesc* table = sameTableAsBefore(reader))
        return readRecordOf(reader, table, fileIndex, line);
    char name[TABLE_NAME_WIDTH + 1];
    if (!ieReadField(name, sizeof name, 1, fileIndex, line) || name[0] == '\0')
        return severe(reader.line.find_first_not_of(" \t\r") == std::string::npos
                          ? "Column 1 does not contain a table name: line " + std::to_string(line) + " is empty."
                          : "Column 1 does not contain a table name." + delimiterHint(),
                      fileIndex, line);
    ieTableDesc* table = ieFindTable(name);
    if (table == nullptr)
        return severe(std::string("Table name '") + name +
                          "' in column 1 is not a recognized table name. Recognized table names are documented in "
                          "chapter 'Importing and Exporting Data' of the User's Guide. Please verify that the input "
                          "file was actually intended for data import." +
                          (name[0] == '!' ? " Please verify that the input file is not a Physical Description File "
                                            "for controllers or strings (see User's Guide, Chapter 'Physical "
                                            "Description Files')."
                                          : "") +
                          delimiterHint(),
                      fileIndex, line);
    if (reader.headers != nullptr)
        table = &reader.headers->tables[static_cast<size_t>(table->tableId)];
    rememberTable(reader, table);
    return readRecordOf(reader, table, fileIndex, line);
}

} // namespace

void ieSetLine(LPCSTR line, bool ended)
{
    ieStartReading();
    g_reader.set = line;
    startLine(g_reader, g_reader.set, ended);
}

void ieStartReading()
{
    g_reader.delimiter = ieGetDelimiter();
    g_reader.lastTable.table = nullptr;
}

BOOL ieAtEndOfLine()
{
    const Reader& reader = g_reader;
    return reader.cursor >= reader.line.size();
}

int32_t ieReadColumn(std::string_view* text, int32_t greatest, int32_t column, int32_t fileIndex, int32_t line)
{
    return readColumn(g_reader, text, greatest, column, fileIndex, line);
}

int32_t ieReadField(LPSTR buffer, int32_t size, int32_t column, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(buffer != nullptr && size > 0);
    std::string_view text;
    if (!readColumn(g_reader, &text, size - 1, column, fileIndex, line))
        return 0;
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return 1;
}

int32_t ieProcessRecord(int32_t fileIndex, int32_t line)
{
    return processRecord(threadReader(), fileIndex, line);
}

int32_t ieProcessLine(std::string_view text, bool ended, int32_t fileIndex, int32_t line)
{
    Reader& reader = threadReader();
    startLine(reader, text, ended);
    return processRecord(reader, fileIndex, line);
}

int32_t ieReadHeader(ieTableDesc* table, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(table != nullptr);
    std::vector<int32_t> columns;
    for (int32_t column = 2; !ieAtEndOfLine(); ++column) {
        char name[USER_FIELD_NAME_WIDTH + 1];
        const int32_t width = columnNamesUserField() ? USER_FIELD_NAME_WIDTH : FIELD_NAME_WIDTH;
        if (!ieReadField(name, width + 1, column, fileIndex, line) || name[0] == '\0')
            return severe("Column " + std::to_string(column) + " does not contain a field name.", fileIndex, line);
        LPCSTR lookup = name;
        for (const LegacyName& legacy : kLegacyNames) {
            if (legacy.table == table->tableId && lstrcmpi(name, legacy.name) == 0) {
                ieErrMgr_lineInformational(legacy.notice, fileIndex, line);
                lookup = legacy.field;
            }
        }
        const int32_t field = ieFindField(table->name, lookup);
        if (field < 0)
            ieErrMgr_lineInformational((std::string("Field name '") + name + "' in column " + std::to_string(column) +
                                        " is not a recognized field name. This column will be ignored.")
                                           .c_str(),
                                       fileIndex, line);
        columns.push_back(field);
    }
    std::vector<int32_t> missing;
    const std::span<const ieCatalogueField> catalogue = ieCatalogue();
    for (size_t index = 0; index < catalogue.size(); ++index) {
        if (catalogue[index].tableId != table->tableId)
            continue;
        if (std::find(columns.begin(), columns.end(), static_cast<int32_t>(index)) != columns.end())
            continue;
        if (requiredKind(catalogue[index]))
            return severe(std::string("Required field '") + catalogue[index].fieldName +
                              "' must be present in the field descriptions.",
                          fileIndex, line);
        missing.push_back(static_cast<int32_t>(index));
    }
    table->columnMap = std::move(columns);
    table->missing = std::move(missing);
    table->headerFile = fileIndex;
    table->headerLine = line;
    return IE_RECORD_READ;
}

void ieReadHeadersInto(ieFileHeaders* headers)
{
    g_reader.headers = headers;
}

void ieStartHeaders(ieFileHeaders& headers)
{
    headers = ieFileHeaders{};
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
        ieTableDesc table = *ieGetTableDesc(tableId);
        table.columnMap.clear();
        table.missing.clear();
        table.headerFile = 0;
        table.headerLine = 0;
        headers.tables.push_back(std::move(table));
    }
}

bool ieHeadersFit(const ieFileHeaders& headers)
{
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId)
        if (headers.read[static_cast<size_t>(tableId)] && !ieGetTableDesc(tableId)->columnMap.empty())
            return false;
    return !headers.inTurn;
}

void ieTakeHeaders(ieFileHeaders& headers)
{
    for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
        if (!headers.read[static_cast<size_t>(tableId)])
            continue;
        ieTableDesc& from = headers.tables[static_cast<size_t>(tableId)];
        ieTableDesc& into = *ieGetTableDesc(tableId);
        into.columnMap = std::move(from.columnMap);
        into.missing = std::move(from.missing);
        into.headerFile = from.headerFile;
        into.headerLine = from.headerLine;
    }
}

void ieAppendQuoted(std::string& out, std::string_view text)
{
    const size_t at = out.size();
    out.resize(at + ieQuotedMax(text.size()));
    out.resize(static_cast<size_t>(iePutQuoted(out.data() + at, text) - out.data()));
}

int32_t ieFormatHeader(LPSTR buffer, int32_t tableId)
{
    LOCALASSERT(buffer != nullptr);
    ieLoadCatalogue();
    const char delimiter = ieGetDelimiter();
    std::string out;
    for (const ieCatalogueField& field : ieCatalogue()) {
        if (field.tableId != tableId || lstrcmpi(field.kind, "IO") == 0)
            continue;
        if (out.empty())
            out = field.tableName;
        out += delimiter;
        int32_t number = 0;
        if (std::strlen(field.fieldName) > 11 &&
            lstrcmpi(std::string(field.fieldName, 11).c_str(), "User Field ") == 0 &&
            std::sscanf(field.fieldName + 11, "%d", &number) == 1 && number >= 1 && number <= USER_FIELDS) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%02d%c", "ufi", number, '=');
            ieAppendQuoted(out, name + std::string(getSZUserFieldTitle(number - 1)));
        } else {
            ieAppendQuoted(out, field.fieldName);
        }
    }
    // Names are the catalogue's and titles 32 characters: far below a line.
    LOCALASSERT(out.size() < static_cast<size_t>(IE_LINE_BUFFER));
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int32_t>(out.size());
}
