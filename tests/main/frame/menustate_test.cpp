// The menu state table against the grouping of its rows by the conditions
// that grey them: a row typed wrong, missing or twice shows up here.
#include "main/menustate.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace {

using Flags = std::array<int32_t, MENU_CONDITION_COUNT>;

// Both ends are included, so range(2401, 2416) gives 16 ids; with last below first the result is
// empty.
std::vector<int32_t> range(int32_t first, int32_t last)
{
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts and any repeated id, so a duplicate typed into the lists still
// reaches the checks below.
std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> ids;
    for (const std::vector<int32_t>& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

// One combination of conditions with all ids that share it. The flags stand in the column order of
// the table's rows, because the test compares them index by index.
struct Group {
    Flags flags; // work, production, changed, unchanged, no file, file open, no host, no host on work
    std::vector<int32_t> ids;
};

// The position of a group matters: the test below picks the thirteenth by index, so a group
// inserted ahead of it shifts that check. As an example of reading the flags, 1103 has ones in the
// fourth and fifth places and is greyed when the file is unchanged or when there is none.
const std::vector<Group>& groups()
{
    static const std::vector<Group> all = {
        {{0, 0, 0, 0, 0, 1, 0, 0}, {1101, 1305, 1501}},
        {{0, 0, 0, 0, 0, 1, 1, 1}, {1102, 1301}},
        {{0, 0, 0, 1, 1, 0, 0, 0}, {1103}},
        {{0, 0, 1, 0, 1, 0, 1, 1}, {1202}},
        {{0, 1, 1, 0, 1, 0, 1, 1}, {1203}},
        {{1, 0, 1, 0, 1, 0, 0, 0}, {1204}},
        {{0, 1, 0, 0, 1, 0, 1, 1}, {1205, 1206, 104, 5102, 7106, 5104, 5105, 5201, 5202}},
        {{0, 1, 0, 0, 1, 0, 0, 0}, {5103, 5106, 5107, 5203, 8103}},
        {{0, 0, 0, 0, 1, 0, 1, 1},
         {1210, 1211, 1212, 2418, 7301, 7203, 61012, 61011, 61013, 506, 61021, 61022, 61023, 61024, 6103, 6104, 6105,
          6106}},
        {{0, 0, 0, 0, 1, 0, 1, 0}, {1302, 1303, 1304, 4201, 7201, 7204, 7205}},
        {{0, 0, 0, 0, 1, 0, 0, 1}, {2417}},
        {{0, 0, 0, 0, 0, 0, 1, 1}, {8105}},
        {{0, 0, 0, 0, 1, 0, 0, 0},
         join({{1104, 1201, 1403, 1402, 1404, 1401, 1502},
               range(2401, 2416),
               range(2501, 2503),
               {2601, 2602, 2701, 3101, 3201, 3202, 3203, 243, 3204, 3301, 3302, 3305, 3303, 3304, 3306, 3402, 3403,
                3502, 3503},
               range(3601, 3603),
               range(3701, 3703),
               range(4202, 4217),
               {4401},
               range(4301, 4303),
               {8101, 8104},
               range(7101, 7105),
               {405, 7202}})},
        {{0, 0, 0, 0, 0, 0, 0, 0}, {1601, 8102, 7206, 9101, 9102, 9301}},
    };
    return all;
}

TEST(MenuStateTable, EveryRowCarriesExactlyTheFlagsOfItsGroup)
{
    // Turns the groups round into a lookup from id to flags. An insertion that fails means the id
    // was already listed.
    std::map<int32_t, Flags> expected;
    for (const Group& group : groups())
        for (int32_t id : group.ids)
            EXPECT_TRUE(expected.emplace(id, group.flags).second) << id << " in two groups";
    EXPECT_EQ(expected.size(), static_cast<size_t>(MENU_STATE_ROWS));
    // A check on the expectation itself: the single ids and ranges of this group must add up, for
    // example 16 from 2401 to 2416 and another 16 from 4202 to 4217.
    EXPECT_EQ(groups()[12].ids.size(), 80u) << "the rows greyed by no file open alone";

    std::set<int32_t> seen;
    int32_t rows = 0;
    // The table ends with a row whose id is 0, so 0 can never be the id of a real row.
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row, ++rows) {
        EXPECT_TRUE(seen.insert(row->id).second) << row->id << " twice";
        // An id found in no group ends the test here, since the comparison below dereferences the
        // iterator.
        auto it = expected.find(row->id);
        ASSERT_NE(it, expected.end()) << row->id << " in no group";
        for (int32_t column = 0; column < MENU_CONDITION_COUNT; ++column)
            EXPECT_EQ(row->grey[column], it->second[static_cast<size_t>(column)])
                << "row " << row->id << ", column " << column + 1;
    }
    // No row is repeated or unknown by now, so equal counts prove that no id of the groups is
    // missing from the table.
    EXPECT_EQ(rows, MENU_STATE_ROWS);
}

TEST(MenuStateTable, RowsStandInTheirApplicationOrder)
{
    // The order is not ascending: 1403 comes before 1402, and 243 stands between 3203 and 3204. A
    // new row must be entered both here and in its group.
    const std::vector<int32_t> order = join({
        {1101, 1102, 1103, 1104, 1201, 1202, 1203, 1204, 1205, 1206, 1210, 1211, 1212,
         1301, 1302, 1303, 1304, 1305, 1403, 1402, 1404, 1401, 1501, 1502, 1601},
        range(2401, 2416),
        {2417, 2418},
        range(2501, 2503),
        {2601, 2602, 2701, 3101, 3201, 3202, 3203, 243, 3204, 3301, 3302, 3305, 3303, 3304, 3306, 3402, 3403, 3502,
         3503},
        range(3601, 3603),
        range(3701, 3703),
        range(4201, 4217),
        {4401},
        range(4301, 4303),
        {104, 5102, 5103, 7106},
        range(5104, 5107),
        range(5201, 5203),
        range(8101, 8105),
        {7206},
        range(7101, 7105),
        {405, 7201, 7204, 7202, 7205, 7301, 7203, 61012, 61011, 61013, 506, 6103, 6104},
        range(61021, 61024),
        {6105, 6106, 9101, 9102, 9301},
    });
    std::vector<int32_t> table;
    for (const MenuStateRow* row = menuStateTable; row->id != 0; ++row)
        table.push_back(row->id);
    // Comparing whole sequences also catches a row that is missing or extra.
    EXPECT_EQ(table, order);
}

} // namespace
