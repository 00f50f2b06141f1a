/*
 * Compares the field catalogue returned by ieCatalogue() with a tab-separated transcription on
 * disk, then checks its table order, field counts, word-list fields and constants. For the
 * comparison, dump() builds one text line per row from checkText, constantsText and exportText, so
 * a differing column shows up as a plain string mismatch. The other tests read the rows directly.
 * The last one changes copies of single rows and expects ie_firstCatalogueFault to name the
 * position of the changed row.
 */
#include "di/ie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "di/iexlate.h"

namespace {

// These words have to match the transcription letter for letter. The switch has no default, so a
// compiler can point out an enumerator without a case; a value outside the enumeration gives "?".
std::string checkText(IeCheck check)
{
    switch (check) {
    case IeCheck::Text:
        return "text";
    case IeCheck::List:
        return "list";
    case IeCheck::YesNo:
        return "yes/no";
    case IeCheck::Decimal:
        return "decimal";
    case IeCheck::Hex:
        return "hexadecimal";
    case IeCheck::Real:
        return "floating point";
    }
    return "?";
}

// The meaning of this column follows the row's check. With low 0 and high 255, a Hex field gives
// "0 to FF" and a Decimal field "0 to 255"; a Text field gives its width and a yes/no field an
// empty column.
std::string constantsText(const ieCatalogueField& field)
{
    char bounds[64];
    switch (field.check) {
    case IeCheck::Text:
        return "width " + std::to_string(field.width);
    case IeCheck::List: {
        // The words are read from the translation table itself, so a changed word there fails the
        // comparison even if the catalogue row is untouched. The row must name an existing table,
        // as the pointer is used at once.
        const ieXlateTable* words = iexlate_getTable(field.xlate);
        std::string text;
        // The bar goes in front of every word but the first, so rows A, B and C give "A|B|C" and
        // an empty table gives an empty text.
        for (int32_t row = 0; row < words->rowCount; ++row)
            text += (row ? "|" : "") + std::string(words->rows[row].text);
        return text;
    }
    case IeCheck::YesNo:
        return "";
    case IeCheck::Hex:
        std::snprintf(bounds, sizeof bounds, "%X to %X", field.low, field.high);
        return bounds;
    // Decimal and Real fields both end here and share one notation.
    default:
        return std::to_string(field.low) + " to " + std::to_string(field.high);
    }
}

std::string exportText(IeExport form)
{
    switch (form) {
    case IeExport::None:
        return "none";
    case IeExport::QuotedText:
        return "quoted";
    case IeExport::Decimal:
        return "decimal";
    case IeExport::Hex:
        return "hex";
    case IeExport::Real3:
        return "real3";
    case IeExport::YesNo:
        return "yes/no";
    }
    return "?";
}

// One row as the transcription writes it.
std::string dump(const ieCatalogueField& f)
{
    // Any value kind other than Text and Int32 is written as real32.
    const char* type = f.value == IeValue::Text ? "text" : f.value == IeValue::Int32 ? "int32" : "real32";
    // Width depends on the value kind, not on the check: a text field checked against a list shows
    // its width here and its words in the constants column.
    const std::string width = f.value == IeValue::Text ? std::to_string(f.width) : "-";
    // Three cases are kept apart: no default gives "-", an empty default gives "empty", and
    // anything else is written as it is. The null test has to come first because the next one
    // dereferences the pointer.
    const std::string def = f.defaultText == nullptr ? "-" : *f.defaultText == '\0' ? "empty" : f.defaultText;
    const std::vector<std::string> columns = {
        f.tableName, std::to_string(f.tableId), f.fieldName,      f.kind, type,
        width,       checkText(f.check),        constantsText(f), def,    exportText(f.exportAs)};
    std::string line;
    // An empty column still gets its tab, as the constants of a yes/no field do, so a line keeps
    // ten columns. This relies on the table name, the first column, not being empty.
    for (const std::string& column : columns)
        line += (line.empty() ? "" : "\t") + column;
    return line;
}

TEST(FieldCatalogue, EveryRowEqualsTheTranscriptionOfTheTables)
{
    std::ifstream file(KWB_IE_CATALOGUE);
    ASSERT_TRUE(file) << KWB_IE_CATALOGUE;
    std::vector<std::string> expected;
    // Blank lines and lines starting with '#' are dropped, so the row number in a failure message
    // counts data lines from 0 and is not the line number in the file.
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#')
            expected.push_back(line);
    const std::span<const ieCatalogueField> fields = ieCatalogue();
    // The sizes must agree before the loop, which indexes both sequences with the same i.
    ASSERT_EQ(fields.size(), expected.size());
    ASSERT_EQ(fields.size(), static_cast<size_t>(IE_FIELD_COUNT));
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(dump(fields[i]), expected[i]) << "row " << i;
}

TEST(FieldCatalogue, TablesComeInIdOrderWithTheirFieldCounts)
{
    // The place in this list is the table's id, from CABINET at 0 to TITLE at 29; the number is
    // its count of fields.
    const std::vector<std::pair<std::string, int>> tables = {
        {"CABINET", 35}, {"CABLE", 6},     {"CCI", 3},       {"TWILLINK", 10}, {"CDI", 2},     {"CHPID", 15},
        {"CONNECT", 10}, {"CONTRLLR", 30}, {"CONVERTR", 25}, {"CU", 6},        {"CUCHPID", 4}, {"DEVCU", 2},
        {"DEVICE", 7},   {"DEVIMAGE", 3},  {"DIR", 26},      {"LOGLINK", 8},   {"PANEL", 6},   {"PART", 24},
        {"PATCHPRT", 6}, {"PORT", 4},      {"PROC", 33},     {"SI", 2},        {"STRING", 26}, {"UFINM", 2},
        {"UNIT", 24},    {"XBAR", 26},     {"XBARCFG", 33},  {"XCI", 2},       {"XCUI", 2},    {"TITLE", 4}};
    std::vector<std::pair<std::string, int>> found;
    for (const ieCatalogueField& field : ieCatalogue()) {
        // A change of name starts a new table, whose id must equal the number of tables found
        // before it: at the first CONNECT row six are found, so its id must be 6. A table whose
        // rows were split into two runs would appear twice and fail the final comparison.
        if (found.empty() || found.back().first != field.tableName) {
            EXPECT_EQ(field.tableId, static_cast<int32_t>(found.size())) << field.tableName;
            found.emplace_back(field.tableName, 0);
        }
        ++found.back().second;
    }
    EXPECT_EQ(found, tables);
}

TEST(FieldCatalogue, TheSixteenVocabularyFieldsAreTheListFields)
{
    std::vector<std::string> vocabulary;
    // Both ways of recognising a list field must agree on each row. The names are gathered in
    // catalogue order, so moving a row also breaks the comparison below.
    for (const ieCatalogueField& field : ieCatalogue()) {
        EXPECT_EQ(field.isVocabulary(), field.check == IeCheck::List) << field.fieldName;
        if (field.isVocabulary())
            vocabulary.push_back(std::string(field.tableName) + " " + field.fieldName);
    }
    const std::vector<std::string> expected = {"CABINET Graphical Position",
                                               "CABLE Type",
                                               "CCI Interface type",
                                               "CHPID Interface type",
                                               "CONNECT Source Type",
                                               "CONNECT Target Type",
                                               "CONTRLLR Display class",
                                               "CONVERTR Type",
                                               "CONVERTR Position",
                                               "DEVIMAGE Link type",
                                               "LOGLINK Source Type",
                                               "LOGLINK Target Type",
                                               "PATCHPRT Position",
                                               "PORT Interface type",
                                               "PROC Style",
                                               "PROC Status"};
    EXPECT_EQ(vocabulary, expected);
}

// Returns a copy, so a test can alter the row without touching the catalogue. An unknown name
// records a failure and gives an empty row, and the test runs on.
ieCatalogueField fieldOf(const char* table, const char* name)
{
    for (const ieCatalogueField& field : ieCatalogue())
        if (std::string(field.tableName) == table && std::string(field.fieldName) == name)
            return field;
    ADD_FAILURE() << table << " " << name;
    return {};
}

TEST(FieldCatalogue, TheConstantsKeepTheirInvariants)
{
    // -1 stands for no fault; otherwise the result is the index of the first faulty row.
    EXPECT_EQ(ie_firstCatalogueFault(ieCatalogue()), -1);
    ieCatalogueField narrowList = fieldOf("CONVERTR", "Type"); // "Parallel -> Serial" is 18 wide
    narrowList.width = 17;
    ieCatalogueField strayDefault = fieldOf("CABLE", "Type");
    strayDefault.defaultText = "XYZ";
    ieCatalogueField noDefault = fieldOf("PORT", "Interface type");
    noDefault.defaultText = nullptr;
    ieCatalogueField wideKey = fieldOf("XBARCFG", "Name");
    wideKey.width = IE_KEY_TEXT_WIDTH + 1;
    ieCatalogueField listWithoutWords = fieldOf("PROC", "Style");
    listWithoutWords.xlate = IE_NO_XLATE;
    const struct {
        const char* fault;
        ieCatalogueField field;
        int32_t expected;
    } cases[] = {
        {"a word wider than its slot", narrowList, 1},
        {"a default that is no word", strayDefault, 1},
        {"a list without a default", noDefault, 1},
        {"a key wider than the key text", wideKey, 1},
        {"a list without words", listWithoutWords, 1},
        {"the title's wide key", fieldOf("TITLE", "Title and Footnotes"), -1},
        {"a widest key", fieldOf("XBARCFG", "Name"), -1},
    };
    for (const auto& c : cases) {
        // A sound row comes first, so a fault in the tested row must be reported as 1 and cannot
        // be confused with a result of 0. The last two cases are sound and expect -1: the title
        // may exceed the key width, and a key may use exactly all of it.
        const ieCatalogueField rows[] = {fieldOf("CABINET", "ID"), c.field};
        EXPECT_EQ(ie_firstCatalogueFault(rows), c.expected) << c.fault;
    }
}

} // namespace
