/*
 * Checks the translation between the words in the table files and the numeric codes of the model.
 * Each translation rests on a table of text and code rows, found by id through iexlate_getTable,
 * and named functions look up one table in one direction. The tests go through both directions,
 * compare whole tables, and expect an internal failure for a value or id that is not there.
 */
#include "di/iexlate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/assert_hook.h"

namespace {

// Copies the rows into strings, so that two tables compare by content and not by the addresses of
// their texts. The order of the rows counts too.
std::vector<std::pair<std::string, int32_t>> rowsOf(int32_t id)
{
    const ieXlateTable* table = iexlate_getTable(id);
    EXPECT_EQ(table->id, id);
    std::vector<std::pair<std::string, int32_t>> rows;
    for (int32_t row = 0; row < table->rowCount; ++row)
        rows.emplace_back(table->rows[row].text, table->rows[row].code);
    return rows;
}

// Compares exactly, so the text must be spelled as the table has it, unlike a lookup through a
// toCode function.
bool holds(int32_t id, const std::string& text)
{
    for (const auto& row : rowsOf(id))
        if (row.first == text)
            return true;
    return false;
}

TEST(ValueTranslation, WordsAndCodesGoBothWays)
{
    // Case is ignored on the way to a code: "serial", "SERIAL" and "Serial" all give 2. An empty
    // text can be a proper entry, as with the patchport position, where it gives -1.
    const struct {
        int32_t (*toCode)(const char*);
        const char* text;
        int32_t code;
    } toCodes[] = {
        {xlateCciInterfaceType_toCode, "serial", 2},
        {xlateCciInterfaceType_toCode, "SERIAL", 2},
        {xlateChpidInterfaceType_toCode, "Serial", 2},
        {xlateProcStyle_toCode, "Corvell", 1},
        {xlateProcStyle_toCode, "oppp", 0},
        {xlatePatchportPosition_toCode, "", -1},
        {xlateDevImageLinkType_toCode, "+", 43},
        {xlateCableType_toCode, "MMJ", 3},
        {xlateControllerDisplayClass_toCode, "tambo ctc", 256},
        {xlateConnectSourceType_toCode, "SI", 21},
        {xlateConverterType_toCode, "Serial -> Parallel", 6537},
    };
    for (const auto& c : toCodes)
        EXPECT_EQ(c.toCode(c.text), c.code) << c.text;
    // On the way back the table's own spelling is returned: "oppp" is read as 0, and 0 is written
    // as "OPPP".
    const struct {
        const char* (*toText)(int32_t);
        int32_t code;
        const char* text;
    } toTexts[] = {
        {xlateProcStyle_toText, 1, "Corvell"},       {xlateProcStyle_toText, 0, "OPPP"},
        {xlatePatchportPosition_toText, -1, ""},     {xlateDevImageLinkType_toText, 43, "+"},
        {xlateCableType_toText, 3, "MMJ"},           {xlateControllerDisplayClass_toText, 256, "Tambo CTC"},
        {xlateProcStatus_toText, 0, "Alternate"},    {xlateConnectTargetType_toText, 27, "XCI"},
        {xlatePortInterfaceType_toText, 1, "LASER"}, {xlateCabinetPosition_toText, 2, "Near devices"},
    };
    for (const auto& c : toTexts)
        EXPECT_STREQ(c.toText(c.code), c.text) << c.code;
    // The connection ends: the source of a logical link is never a
    // crossbar's channel interface, and both target lists are one.
    EXPECT_TRUE(holds(4, "XCI"));
    EXPECT_FALSE(holds(10, "XCI"));
    EXPECT_EQ(rowsOf(5), rowsOf(11));
    EXPECT_EQ(rowsOf(5).size(), 7u);
    EXPECT_EQ(rowsOf(2), rowsOf(3));
}

TEST(ValueTranslation, AMissIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_INTERNAL_FAILURE(xlateCableType_toCode("XYZ"));
    EXPECT_INTERNAL_FAILURE(xlateCableType_toCode("SMJX"));
    // Codes 0 and 1 are the ones translated above; 2 has no row.
    EXPECT_INTERNAL_FAILURE(xlateProcStyle_toText(2));
    // An id outside the tables fails the same way whether it is too high or negative, and also
    // when it comes through iexlate_toText.
    EXPECT_INTERNAL_FAILURE(iexlate_getTable(16));
    EXPECT_INTERNAL_FAILURE(iexlate_getTable(-1));
    EXPECT_INTERNAL_FAILURE(iexlate_toText(16, 0));
}

} // namespace
