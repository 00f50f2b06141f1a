// The field catalogue of the import and export tables and the table
// descriptors built from it. The catalogue is the one description of every
// table's fields, in column order, with each field's kind, value slot,
// import check with its constants and default, and export form; the header
// and record readers and writers, the record stores and the checks all walk
// it, and nothing else lists tables or fields.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include <plat/core.h>

#include "di/ietableid.h"
#include "objs/ocl.h"

constexpr int32_t IE_FIELD_COUNT = 386;
constexpr int32_t IE_FIELD_NAME_SIZE = 33;
constexpr int32_t IE_TABLE_NAME_SIZE = 32;
// A table record's key text; a wider key field is cut to it.
constexpr int32_t IE_KEY_TEXT_WIDTH = 48;
constexpr int32_t IE_NO_XLATE = -1;

// The value slot of a field in its table record.
enum class IeValue : uint8_t { Text, Int32, Real32 };
// The import check of a field: a text of at most its width, one of the words
// of its translation table, "Yes" or "No", or a number within its bounds
// (decimal, hexadecimal or floating point).
enum class IeCheck : uint8_t { Text, List, YesNo, Decimal, Hex, Real };
// How the export writes a field: not at all (import only), a quoted text, a
// number in decimal or upper-case hexadecimal, a real with three decimals,
// or "Yes" and "No".
enum class IeExport : uint8_t { None, QuotedText, Decimal, Hex, Real3, YesNo };

struct ieCatalogueField {
    const char* tableName;
    int32_t tableId;
    char fieldName[IE_FIELD_NAME_SIZE];
    // "Key", "Required", "optional", "IO" (import only) or "EO" (export
    // only); TITLE spells its key "key".
    const char* kind;
    IeValue value;
    int32_t width; // greatest length of a text value; 0 for a number
    IeCheck check;
    int32_t low; // inclusive bounds of a number check
    int32_t high;
    int32_t xlate; // translation table of a list field: its valid words
    // Replaces an empty optional or import-only value before the check; null
    // for a field whose empty value is refused or never defaulted.
    const char* defaultText;
    IeExport exportAs;

    // Kinds compare ignoring case, as the checks compare them.
    bool isKey() const;
    // The 16 fields whose words come from a fixed vocabulary.
    bool isVocabulary() const { return xlate != IE_NO_XLATE; }
};

// The 386 fields, grouped by table in id order.
std::span<const ieCatalogueField> ieCatalogue();
// The index of the first field that breaks an invariant of the constants,
// -1 when none does: every word of a list fits its slot, every list default
// is one of its words, and every key text is at most IE_KEY_TEXT_WIDTH wide
// (TITLE's key, which the key text cuts, aside).
int32_t ie_firstCatalogueFault(std::span<const ieCatalogueField> fields);

// One table as the running import or export sees it.
struct ieTableDesc {
    // First, so that a descriptor serves as its table's name.
    char name[IE_TABLE_NAME_SIZE];
    int32_t tableId;
    // For each header column after the table name, the catalogue index of
    // its field or -1 for a column that names none; the fields of the table
    // that the header did not name, in catalogue order. Filled by the header
    // reader; as wide as the header.
    std::vector<int32_t> columnMap;
    std::vector<int32_t> missing;
    // Where the header was read; line 0 while none was.
    int32_t headerFile;
    int32_t headerLine;
    int32_t exportEnabledDefault;
    int32_t importIgnored;
};
static_assert(std::is_standard_layout_v<ieTableDesc>, "the name is the descriptor's address");

// Table names, field kinds and list words are ASCII: compared ignoring the
// case of ASCII letters, without the system's collation (which costs much
// per column of a large import).
bool ie_sameText(LPCSTR a, LPCSTR b);
constexpr char ie_asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Builds the 30 descriptors afresh, with empty column maps and missing lists.
void ieLoadCatalogue();
// The descriptor of the id, null when no table has it; the descriptors must
// have been built.
ieTableDesc* ieGetTableDesc(int32_t tableId);
// The descriptor of the name, ignoring case, null when none; while a table
// filter is set, a table that it leaves out is not found either.
ieTableDesc* ieFindTable(LPCSTR tableName);
// The table filter of the running import: 30 flags in id order (1 = read the
// table), or null for all tables. The caller keeps the list.
void ieSetTableFilter(OCL filter);
// The catalogue index of the table's field, ignoring case, or -1. A header
// column "ufiNN=title" names "User field NN".
int32_t ieFindField(LPCSTR tableName, LPCSTR fieldName);

// Each appends to the caller's list (which must exist), storing the moved
// list back, and returns its size: the 30 descriptors in id order; their 30
// export-enabled defaults; or, after padding with zeros to 30 entries, a 1
// at the table whose name equals tableName exactly.
int32_t ieGetTableNames(OCL* list);
int32_t ieGetTableExportEnabledDefaults(OCL* list);
int32_t ieAddTableToFlagsOcl(LPCSTR tableName, OCL* list);
