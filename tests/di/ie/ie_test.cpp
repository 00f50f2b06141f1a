/*
 * Checks the catalogue behind import and export: the table descriptors, the search for tables and
 * fields by name, and the flag lists that choose tables. The fixture loads the catalogue anew for
 * each case, since the descriptors are shared and some cases write to them. The name searches
 * ignore case, but flagging a table in a list needs its exact name.
 */
#include "di/ie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objs/ocl.h"
#include "support/assert_hook.h"
#include "support/pools_fixture.h"

namespace {

class TableDescriptors : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        kwbtest::PoolsTest::SetUp();
        ieLoadCatalogue();
    }
    void TearDown() override
    {
        // The filter goes first: a case may have set it from list_, which is deleted next, and a
        // filter left on would hide tables from later cases.
        ieSetTableFilter(nullptr);
        list_ = ocl_del(list_);
        kwbtest::PoolsTest::TearDown();
    }

    std::vector<intptr_t> values() const
    {
        std::vector<intptr_t> v;
        for (int32_t i = 0; i < ocl_size(list_); ++i)
            v.push_back(ocl_at(list_, i));
        return v;
    }

    OCL list_ = ocl_new(5);
    kwbtest::ThrowingFatalEnd fatal_;
};

TEST_F(TableDescriptors, ThirtyInIdOrderWithTheFiveUnlikeTables)
{
    EXPECT_EQ(ieGetTableNames(&list_), IETABLE_COUNT);
    // Plain tables are exported by default and not ignored on import. CUCHPID, DEVCU and DEVIMAGE
    // are the reverse in both, while XBARPORT and XCUI are exported but ignored on import.
    struct Flags {
        int32_t exportEnabled = 1;
        int32_t ignored = 0;
    } flags[IETABLE_COUNT];
    flags[IETABLE_CUCHPID] = flags[IETABLE_DEVCU] = flags[IETABLE_DEVIMAGE] = {0, 1};
    flags[IETABLE_XBARPORT] = flags[IETABLE_XCUI] = {1, 1};
    std::vector<intptr_t> defaults;
    for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
        const auto* table = reinterpret_cast<const ieTableDesc*>(ocl_at(list_, id));
        EXPECT_EQ(table, ieGetTableDesc(id));
        EXPECT_EQ(table->tableId, id);
        EXPECT_EQ(table->exportEnabledDefault, flags[id].exportEnabled) << table->name;
        EXPECT_EQ(table->importIgnored, flags[id].ignored) << table->name;
        defaults.push_back(table->exportEnabledDefault);
    }
    // The entry's address is read directly as text, so the table name has to stay at the very
    // start of ieTableDesc.
    EXPECT_STREQ(reinterpret_cast<const char*>(ocl_at(list_, IETABLE_CONTROLLER)), "CONTRLLR");
    // Appended after what the list holds.
    OCL enabled = ocl_new(5);
    // The 7 stands for earlier content: it must stay at index 0, and the result counts it too,
    // hence IETABLE_COUNT + 1 and a loop that starts at 1.
    enabled = ocl_add(enabled, 7);
    EXPECT_EQ(ieGetTableExportEnabledDefaults(&enabled), IETABLE_COUNT + 1);
    std::vector<intptr_t> appended;
    for (int32_t i = 1; i < ocl_size(enabled); ++i)
        appended.push_back(ocl_at(enabled, i));
    EXPECT_EQ(appended, defaults);
    ocl_del(enabled);
}

TEST_F(TableDescriptors, TablesAreFoundByNameIgnoringCaseUnlessFilteredOut)
{
    EXPECT_EQ(ieGetTableDesc(IETABLE_COUNT), nullptr);
    EXPECT_EQ(ieGetTableDesc(-1), nullptr);
    EXPECT_EQ(ieFindTable("?"), nullptr);
    // One letter more than CABINET: the whole name must match, not just its beginning.
    EXPECT_EQ(ieFindTable("CABINETS"), nullptr);
    EXPECT_EQ(ieFindTable("cabinet"), ieGetTableDesc(IETABLE_CABINET));
    // The filter is a flag list by table id; only TWILLINK is set, so PROC is not found until the
    // filter is taken off again.
    ieAddTableToFlagsOcl("TWILLINK", &list_);
    ieSetTableFilter(list_);
    EXPECT_EQ(ieFindTable("PROC"), nullptr);
    EXPECT_EQ(ieFindTable("twillink"), ieGetTableDesc(IETABLE_TWILLINK));
    ieSetTableFilter(nullptr);
    EXPECT_EQ(ieFindTable("PROC"), ieGetTableDesc(IETABLE_PROCESSOR));
}

TEST_F(TableDescriptors, BuildingAgainEmptiesTheColumnMapsAndMissingLists)
{
    ieTableDesc* proc = ieGetTableDesc(IETABLE_PROCESSOR);
    proc->columnMap.assign(100, 3); // a header as wide as it comes
    proc->missing = {1, 2};
    ieGetTableDesc(IETABLE_TITLE)->missing = {5};
    // SetUp has loaded the catalogue once already; a second load must not keep column maps or
    // missing lists from an earlier import.
    ieLoadCatalogue();
    for (int32_t id = 0; id < IETABLE_COUNT; ++id) {
        EXPECT_TRUE(ieGetTableDesc(id)->columnMap.empty()) << id;
        EXPECT_TRUE(ieGetTableDesc(id)->missing.empty()) << id;
    }
}

TEST_F(TableDescriptors, FieldsAreFoundIgnoringCaseAndUserFieldsByTheirShortName)
{
    auto index = [](const char* table, const char* field) {
        const std::span<const ieCatalogueField> fields = ieCatalogue();
        for (size_t i = 0; i < fields.size(); ++i)
            if (std::string(fields[i].tableName) == table && std::string(fields[i].fieldName) == field)
                return static_cast<int32_t>(i);
        // Not -1, which is what ieFindField gives for no match: a field name mistyped in the cases
        // below then fails instead of passing as "not found".
        return -2;
    };
    // The number after ufi picks the user field, and the text from the equals sign on plays no
    // part: ufi12=Cost centre finds User field 12, and UFI07 finds User field 7. Numbers above 20,
    // too large for 32 bits, or absent find nothing. Results index the whole catalogue, not one
    // table: CABINET's ID is 0 and TITLE's Footnote 2 is the last.
    const struct {
        const char* table;
        const char* column;
        int32_t expected;
    } cases[] = {
        {"PROC", "ufi12=Cost centre", index("PROC", "User field 12")},
        {"CU", "ufi12=Cost centre", -1},
        {"PROC", "UFI07=Owner", index("PROC", "User field 7")},
        {"PROC", "ufi", -1},
        {"PROC", "ufi21=Too far", -1},
        {"PROC", "ufi99999999999=Huge", -1},
        // The export's own UFINM column is no user field.
        {"UFINM", "UFI Name", index("UFINM", "UFI Name")},
        {"PROC", "ufiX=Owner", -1},
        {"proc", "user FIELD 20", index("PROC", "User field 20")},
        {"CABINET", "id", 0},
        {"TITLE", "Footnote 2", IE_FIELD_COUNT - 1},
        {"CHPID", ">160 TCP/IP stacks", index("CHPID", ">160 TCP/IP stacks")},
        {"CABINET", "Unique Key", -1},
        {"NOSUCH", "ID", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ieFindField(c.table, c.column), c.expected) << c.table << " " << c.column;
}

TEST_F(TableDescriptors, FlagListsArePaddedToThirtyAndMatchExactly)
{
    const struct {
        const char* name;
        int32_t held; // entries before
        int32_t flagged;
    } cases[] = {
        {"TWILLINK", 0, IETABLE_TWILLINK},
        {"twillink", 0, -1},
        {"TITLE", 5, IETABLE_TITLE},
        {"?", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list_ = ocl_del(list_);
        // A new list each round, because flags set in the round before would stay in it.
        list_ = ocl_new(5);
        for (int32_t i = 0; i < c.held; ++i)
            list_ = ocl_add(list_, 0);
        // The length is thirty whether or not the name matched: with 5 entries held, 25 zeros are
        // added, and an unknown name leaves just zeros.
        EXPECT_EQ(ieAddTableToFlagsOcl(c.name, &list_), IETABLE_COUNT);
        std::vector<intptr_t> expected(IETABLE_COUNT, 0);
        if (c.flagged >= 0)
            expected[static_cast<size_t>(c.flagged)] = 1;
        EXPECT_EQ(values(), expected);
    }
    // The "?" round left thirty zeros, so this call sets PROC's flag in place in a list that is
    // already full length.
    ieAddTableToFlagsOcl("PROC", &list_);
    EXPECT_EQ(ocl_at(list_, IETABLE_PROCESSOR), 1);
    EXPECT_EQ(ocl_at(list_, IETABLE_TITLE), 0);
    EXPECT_INTERNAL_FAILURE(ieAddTableToFlagsOcl("PROC", nullptr));
}

} // namespace
