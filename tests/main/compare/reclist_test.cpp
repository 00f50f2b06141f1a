// Record lists: the merge compare, deletion by value, the binary search and
// the lists parsed from serialised child lists.
#include "main/compare/reclist.h"

#include "compare_fixture.h"
#include "main/compare/report.h"

namespace {

using CompareRecList = comparetest::CompareTest;
using comparetest::fillList;
using comparetest::keysOf;

// Rows of two columns, keyed by the first.
void keyed(KComp_RecList& list, const std::vector<std::string>& keys, const char* table = "UFINM")
{
    // The second column is the key with a v in front, so sorting by either column gives the same
    // order.
    std::vector<std::vector<std::string>> rows;
    for (const std::string& key : keys)
        rows.push_back({key, "v" + key});
    fillList(list, table, {"ID", "UFI Name"}, rows);
    // Puts the rows in key order without marking the list as sorted by a column, so find() still
    // refuses it until sort() is called.
    list.sortByKey();
}

TEST_F(CompareRecList, TheMergeCompareWalksBothSidesInKeyOrderAndWritesWhatTheOptionsAskFor)
{
    const struct {
        const char* what;
        int32_t mode;
        // In mode 1, option 0 lets added rows through, 1 deleted rows and 2 pairs. In mode 2,
        // option 4 brings the pairs and both kinds of one-sided rows, even with 0 and 1 off.
        std::vector<int32_t> options;
        std::vector<std::string> calls;
    } cases[] = {
        {"all options, rows", 1, {0, 1, 2, 3, 4, 5}, {"compared A A", "deleted B", "added C", "compared D D"}},
        {"added and deleted only", 1, {0, 1}, {"deleted B", "added C"}},
        {"unchanged only", 1, {2}, {"compared A A", "compared D D"}},
        {"child rows, modified only: one-sided rows still written",
         2,
         {4},
         {"comparedPart A A", "deleted B", "added C", "comparedPart D D"}},
        {"child rows, added only", 2, {0}, {"added C"}},
        {"another mode writes no pair", 3, {0, 1, 4}, {"deleted B", "added C"}},
    };
    // Sorted, the sides are A B D and A C D. The walk pairs A, finds B smaller than C and so
    // deleted, then C smaller than D and so added, and pairs D. Pairs are made by key alone: A and
    // D are equal in both columns and still reach the writer.
    KComp_RecList oldSide(nullptr);
    KComp_RecList newSide(nullptr);
    keyed(oldSide, {"D", "B", "A"});
    keyed(newSide, {"C", "A", "D"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Options stay on once set, so each case needs a fresh context.
        KComp_Report ctx(0);
        comparetest::RecordingWriter writer;
        ctx.setWriter(&writer);
        for (int32_t option : c.options)
            ctx.SetOption(option, 1);
        EXPECT_EQ(oldSide.compareWith(newSide, &ctx, c.mode), 0);
        EXPECT_EQ(writer.calls, c.calls);
    }
    // One side empty, then both.
    KComp_RecList none(nullptr);
    // Gives the empty list its table name and columns, so that it counts as a list of the same
    // table as the other side.
    keyed(none, {});
    KComp_Report ctx(0);
    comparetest::RecordingWriter writer;
    ctx.setWriter(&writer);
    ctx.SetOption(0, 1);
    ctx.SetOption(1, 1);
    EXPECT_EQ(none.compareWith(newSide, &ctx, 1), 0);
    EXPECT_EQ(oldSide.compareWith(none, &ctx, 1), 0);
    EXPECT_EQ(none.compareWith(none, &ctx, 1), 0);
    // The calls of all three runs in a row; the last, with both sides empty, adds none.
    EXPECT_EQ(writer.calls,
              (std::vector<std::string>{"added A", "added C", "added D", "deleted A", "deleted B", "deleted D"}));
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

TEST_F(CompareRecList, ListsOfTwoTablesAreNotCompared)
{
    KComp_RecList oldSide(nullptr);
    KComp_RecList newSide(nullptr);
    // The two lists hold the same row and columns, so the table name is the sole reason to refuse.
    // Option 2 is on, so a pair would show up in the calls if one were written.
    keyed(oldSide, {"A"}, "PROC");
    keyed(newSide, {"A"}, "PART");
    KComp_Report ctx(0);
    comparetest::RecordingWriter writer;
    ctx.setWriter(&writer);
    ctx.SetOption(2, 1);
    EXPECT_EQ(oldSide.compareWith(newSide, &ctx, 1), -1);
    EXPECT_EQ(writer.calls, std::vector<std::string>{});
    EXPECT_EQ(traced(), std::vector<std::string>{"can't compare list of type [PROC] with list of type [PART]"});
}

TEST_F(CompareRecList, RowsAreDeletedByTheirValueOrAsTheObjectsInsideOne)
{
    // INSIDE removes P1.X and P1.Y, whose part before the separator is exactly P1. It keeps P1
    // itself, and also P10.X and P1X, which merely begin with the same characters. An unknown kind
    // such as 7 removes nothing and still returns 0.
    const struct {
        int32_t kind;
        const char* value;
        std::vector<std::string> kept;
    } cases[] = {
        {KCOMP_DELETE_INSIDE, "P1", {"P1", "P10.X", "P1X", "P2.X"}},
        {KCOMP_DELETE_EQUAL, "P1", {"P1.X", "P1.Y", "P10.X", "P1X", "P2.X"}},
        {KCOMP_DELETE_DIFFERENT, "P1", {"P1"}},
        {7, "P1", {"P1", "P1.X", "P1.Y", "P10.X", "P1X", "P2.X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        KComp_RecList list(nullptr);
        keyed(list, {"P1.X", "P10.X", "P1", "P1X", "P1.Y", "P2.X"});
        // A real sort() is needed because the sort state is checked after the deletion. The dot
        // sorts before digits and letters, so P1.X comes before P10.X.
        ASSERT_EQ(list.sort(0), 0);
        EXPECT_EQ(list.deleteRecords(0, c.kind, c.value), 0);
        EXPECT_EQ(keysOf(list), c.kept);
        EXPECT_EQ(list.numRecords(), c.kept.size());
        // The sort state stays.
        EXPECT_EQ(list.isSortedBy(0), 1);
    }
    KComp_RecList list(nullptr);
    keyed(list, {"A"});
    // The list has columns 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(list.deleteRecords(2, 0, "A"), -1);
    EXPECT_EQ(traced(),
              std::vector<std::string>{"KComp_RecList::deleteRecords: index 2 out of bounds, number of columns is 2"});
    // The cut is at the first separator, and a value without one comes back whole. P1 and P1.X
    // thus give the same text, and INSIDE needs more than this to keep P1.
    EXPECT_EQ(list.copyToSeparator("P1.X.Y"), "P1");
    EXPECT_EQ(list.copyToSeparator("P1"), "P1");
}

TEST_F(CompareRecList, FindSearchesOnlyTheColumnTheListWasSortedBy)
{
    KComp_RecList list(nullptr);
    keyed(list, {"B", "D", "A", "C", "E"});
    uint32_t index = 77;
    // Read lists are in key order but not sorted for a search.
    EXPECT_EQ(list.find(0, "A", index), -1);
    EXPECT_EQ(traced(), std::vector<std::string>{"record list (UFINM) is not sorted by column \"ID\""});
    // The sort state holds for one column: sorted by column 1, the list refuses a search in column
    // 0 although its rows are in that order too.
    ASSERT_EQ(list.sort(1), 0);
    EXPECT_EQ(list.find(0, "A", index), -1);
    traced();
    // The rows stand as vA to vE at 0 to 4. vC is asked for twice running, so that a repeated
    // search gives the same index, and v and vF lie below the first and above the last value.
    const struct {
        uint32_t column;
        const char* value;
        int32_t result;
        uint32_t index;
    } cases[] = {{1, "vC", 0, 2}, {1, "vC", 0, 2}, {1, "vA", 0, 0}, {1, "vE", 0, 4}, {1, "v", -1, 0}, {1, "vF", -1, 0}};
    for (const auto& c : cases) {
        index = 0;
        EXPECT_EQ(list.find(c.column, c.value, index), c.result) << c.value;
        EXPECT_EQ(index, c.index) << c.value;
    }
    // A new row clears the sorted state and the cache with it.
    auto row = std::make_unique<KComp_Record>(&list);
    row->setColumnValue(1, "vC");
    list.addRecord(std::move(row));
    EXPECT_EQ(list.find(1, "vC", index), -1);
    // The list is unsorted by now, yet the message is about the index: the bounds are checked
    // before the sort state.
    EXPECT_EQ(list.find(2, "vC", index), -1);
    EXPECT_EQ(traced(), (std::vector<std::string>{
                            "record list (UFINM) is not sorted by column \"UFI Name\"",
                            "KComp_RecList::find(UFINM): index 2 out of bounds, number of columns is 2",
                        }));
}

TEST_F(CompareRecList, SortsKeepRowsOfEqualValueInTheOrderTheyCameIn)
{
    KComp_RecList list(nullptr);
    // Column 1 numbers the rows as they came in. Sorted by key, the A rows must read 2, 4 and the
    // B rows 1, 3, 5; sorting by the numbers then restores the first order.
    fillList(list, "UFINM", {"ID", "UFI Name"}, {{"B", "1"}, {"A", "2"}, {"B", "3"}, {"A", "4"}, {"B", "5"}});
    list.sortByKey();
    std::vector<std::string> order;
    for (uint32_t i = 0; i < list.numRecords(); ++i)
        order.push_back(list.getRecord(i)->getColumnValue(1));
    EXPECT_EQ(order, (std::vector<std::string>{"2", "4", "1", "3", "5"}));
    EXPECT_EQ(list.isSortedBy(0), 0);
    ASSERT_EQ(list.sort(1), 0);
    EXPECT_EQ(keysOf(list), (std::vector<std::string>{"B", "A", "B", "A", "B"}));
    EXPECT_EQ(list.sort(2), -1);
    EXPECT_EQ(traced(),
              std::vector<std::string>{"KComp_RecList::sort(UFINM): index 2 out of bounds, number of columns is 2"});
}

TEST_F(CompareRecList, AColumnsResolutionFlagsComeFromItsTableOrTheTableItWasCopiedFrom)
{
    // The flags depend on table and column together: Transmit Loss has 4 in CONNECT and 0 in
    // CABLE, and ufi01=Location has 7 in CONNECT and 0 in DEVICE.
    const struct {
        const char* table;
        const char* column;
        uint8_t flags;
    } cases[] = {
        {"CONNECT", "Loss A", 4},          {"CONNECT", "Transmit Loss", 4}, {"CONNECT", "Source", 0},
        {"CONNECT", "ufi01=Location", 7},  {"DEVICE", "ufi01=Location", 0}, {"PROC", "Short name", 4},
        {"PROC", "ufi without equals", 0}, {"CABLE", "Transmit Loss", 0},
    };
    for (const auto& c : cases) {
        KComp_RecList list(nullptr);
        // The table name is all the list needs; the column asked for does not have to exist in it.
        list.setTableName(c.table);
        EXPECT_EQ(list.getAttribStatus(c.column), c.flags) << c.table << " " << c.column;
    }
}

TEST_F(CompareRecList, AChildListParsesInTextOrderAndABadOneThrows)
{
    // 02 opens a row, 03 separates its cells and 04 closes it, and the first row holds the column
    // names. A C++ hex escape takes in all hex digits after it, so a cell that begins with a digit
    // or a letter from A to F would need a string literal of its own.
    const std::string good = "\x02Name\x03Unique Key\x04"
                             "\x02P2\x03K2\x04"
                             "\x02P1\x03\x04"
                             "\x02P3\x04";
    KComp_RecList list(nullptr, good.c_str());
    ASSERT_EQ(list.numColumns(), 2u);
    EXPECT_STREQ(list.getColumnName(0), "Name");
    EXPECT_STREQ(list.getColumnName(1), "Unique Key");
    EXPECT_EQ(keysOf(list), (std::vector<std::string>{"P2", "P1", "P3"}));
    EXPECT_STREQ(list.getRecord(0)->getColumnValue(1), "K2");
    EXPECT_STREQ(list.getRecord(1)->getColumnValue(1), "");
    // P3 has no second cell at all and P1 an empty one; both read as an empty text.
    EXPECT_STREQ(list.getRecord(2)->getColumnValue(1), "");
    EXPECT_EQ(list.isSortedBy(0), 0);
    EXPECT_EQ(traced(), std::vector<std::string>{});

    // The message names the character missing where parsing stopped. Rows after a good one are
    // held to the same rule, so a stray 05 at the end is refused for want of another 02.
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"", "srl_open  character 02"},
        {"Name\x04", "srl_open  character 02"},
        {"\x02Name", "srl_close character 04"},
        {"\x02Name\x03", "srl_close character 04"},
        {"\x02Name\x04\x02P1", "srl_close character 04"},
        {"\x02Name\x04P1\x04", "srl_open  character 02"},
        {"\x02Name\x04\x02P1\x04\x05", "srl_open  character 02"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // The constructor throws, so no half-filled list is left, and it writes its one trace line
        // before that.
        EXPECT_THROW(KComp_RecList(nullptr, c.text), KComp_RecList::x_badfmt);
        EXPECT_EQ(traced(), std::vector<std::string>{
                                "KComp_RecList::KComp_RecList: bad format: " + std::string(c.message) + " expected"});
    }
}

} // namespace
