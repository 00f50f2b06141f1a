#include "di/iexlate.h"

#include <plat/text.h>

#include "di/ietableid.h"
#include "objs/fatal.h"

namespace {

// Tables that serve two fields alike.
constexpr ieXlateTable kInterfaceTypes = {0, 4, {{"Serial", 2}, {"Parallel", 1}, {"IOC", 4}, {"YNK", 5}}};
constexpr ieXlateTable kTargetTypes = {0,
                                       7,
                                       {{"CCI", IETABLE_CUINT},
                                        {"XCI", IETABLE_XBARPORT},
                                        {"SI", IETABLE_SI},
                                        {"PORT", IETABLE_PORT},
                                        {"CHPID", IETABLE_CHPID},
                                        {"CONVERTR", IETABLE_CONVERTER},
                                        {"PATCHPRT", IETABLE_PATCHPORT}}};

constexpr ieXlateTable withId(int32_t id, ieXlateTable table)
{
    table.id = id;
    return table;
}

// In id order; the connection ends (4, 5, 10, 11) are coded by the table id
// of the table that describes that end.
constexpr ieXlateTable kTables[IEXLATE_TABLE_COUNT] = {
    {0, 3, {{"Near processors", 0}, {"Central", 1}, {"Near devices", 2}}},
    {1,
     9,
     {{"GFP", 5}, {"GPP", 6}, {"BFP", 7}, {"BPP", 8}, {"BDI", 9}, {"SMJ", 10}, {"SMT", 12}, {"MMJ", 3}, {"MMT", 11}}},
    withId(2, kInterfaceTypes),
    withId(3, kInterfaceTypes),
    {4,
     9,
     {{"CHPID", IETABLE_CHPID},
      {"PORT", IETABLE_PORT},
      {"XCUI", IETABLE_XCUI},
      {"CDI", IETABLE_CDI},
      {"CONVERTR", IETABLE_CONVERTER},
      {"PATCHPRT", IETABLE_PATCHPORT},
      {"XCI", IETABLE_XBARPORT},
      {"CCI", IETABLE_CUINT},
      {"SI", IETABLE_SI}}},
    withId(5, kTargetTypes),
    {6,
     9,
     {{"DASD", 1},
      {"Tape", 2},
      {"Terminal", 4},
      {"Unit record", 8},
      {"Telecommunications", 16},
      {"MICR/OCR", 32},
      {"Graphics", 64},
      {"Tambo CTC", 256},
      {"Other", 128}}},
    {7, 2, {{"Parallel -> Serial", 6538}, {"Serial -> Parallel", 6537}}},
    {8, 2, {{"Top", 0}, {"Bottom", 1}}},
    {9, 4, {{"A", 'A'}, {"C", 'C'}, {"-", '-'}, {"+", '+'}}},
    {10,
     7,
     {{"CHPID", IETABLE_CHPID},
      {"PORT", IETABLE_PORT},
      {"XCUI", IETABLE_XCUI},
      {"CDI", IETABLE_CDI},
      {"CONVERTR", IETABLE_CONVERTER},
      {"PATCHPRT", IETABLE_PATCHPORT},
      {"CCI", IETABLE_CUINT}}},
    withId(11, kTargetTypes),
    {12,
     5,
     {{"", -1}, {"Near processor", 3042}, {"Above switch", 3043}, {"Below switch", 3044}, {"Near device", 3045}}},
    {13, 2, {{"LED", 0}, {"LASER", 1}}},
    {14, 2, {{"Corvell", 1}, {"OPPP", 0}}},
    {15, 2, {{"Primary", 1}, {"Alternate", 0}}},
};

constexpr bool tablesFit()
{
    for (int32_t id = 0; id < IEXLATE_TABLE_COUNT; ++id) {
        const ieXlateTable& table = kTables[id];
        if (table.id != id || table.rowCount < 1 || table.rowCount > IEXLATE_MAX_ROWS)
            return false;
        for (int32_t row = 0; row < table.rowCount; ++row) {
            int32_t length = 0;
            while (table.rows[row].text[length] != '\0')
                ++length;
            if (length > IEXLATE_TEXT_WIDTH)
                return false;
        }
    }
    return true;
}
static_assert(tablesFit(), "every table sits at its id with at most 10 rows of at most 24 characters");

} // namespace

const ieXlateTable* iexlate_getTable(int32_t tableId)
{
    if (tableId < 0 || tableId >= IEXLATE_TABLE_COUNT)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return &kTables[tableId];
}

int32_t iexlate_toCode(int32_t tableId, const char* text)
{
    const ieXlateTable* table = iexlate_getTable(tableId);
    for (int32_t row = 0; row < table->rowCount; ++row)
        if (lstrcmpi(table->rows[row].text, text) == 0)
            return table->rows[row].code;
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

const char* iexlate_toText(int32_t tableId, int32_t code)
{
    const char* text = iexlate_findText(tableId, code);
    if (text == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return text;
}

const char* iexlate_findText(int32_t tableId, int32_t code)
{
    const ieXlateTable* table = iexlate_getTable(tableId);
    for (int32_t row = 0; row < table->rowCount; ++row)
        if (table->rows[row].code == code)
            return table->rows[row].text;
    return nullptr;
}
