/*
 * Checks how a FilterContext turns the profile keys of a list into columns, sort keys, widths, a
 * filter switch and a query, and how it writes them back. The tests store keys first, then bind a
 * context with init, which reads them, and look at the result through the getters or at the
 * profile after save. Columns and sort keys hold field indexes and belong together: a change of
 * the columns also changes the keys. Damaged profile text falls back or is cut, whereas wrong
 * arguments from code are internal failures.
 */
#include <gtest/gtest.h>

#include <plat/ini.h>
#include <plat/wm.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "listrows_fixture.h"
#include "main/filtercontext.h"

namespace liststest {
namespace {

using Sort = std::vector<std::pair<int32_t, char>>;

// The tests' own type has eight fields, 0 to 7, each 50 wide by default; a new list shows the
// first four.
class FilterContextTest : public ListRowTest {
protected:
    static std::vector<int32_t> columns(const FilterContext& context)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            out.push_back(context.getColumn(i));
        return out;
    }
    // Reads the keys from most to least significant. Each column is also one sort key, so the
    // column count bounds this loop too.
    static Sort sort(const FilterContext& context)
    {
        Sort out;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            out.emplace_back(context.getSortField(i), context.isSortAscending(i) ? 'a' : 'd');
        return out;
    }
    // A key that does not exist reads as an empty text.
    static std::string stored(const std::string& key)
    {
        char value[4096];
        GetPrivateProfileString(kListSection, key.c_str(), "", value, sizeof value, kListProfile);
        return value;
    }
    static void store(const std::string& key, const std::string& value)
    {
        WritePrivateProfileString(kListSection, key.c_str(), value.c_str(), kListProfile);
    }
    // A context of the tests' own type named "Rows", after the profile keys given.
    void open(FilterContext& context, std::vector<std::pair<std::string, std::string>> keys = {})
    {
        // The keys must be in the profile before init, which reads them.
        for (const auto& [key, value] : keys)
            store(key, value);
        context.init(type(), kListSection, kListProfile, "Rows");
    }
};

TEST_F(FilterContextTest, NewListsTakeTheirTypesDefaults)
{
    FilterContext processors;
    const RecordType* processor = RecordType::find("Processor");
    ASSERT_EQ(processor->getFieldCount(), 39);
    // Without a list name the context uses the name of its type, for the profile keys as well as
    // for getListName.
    processors.init(processor, kListSection, kListProfile, nullptr);
    EXPECT_STREQ(processors.getListName(), "Processor");
    EXPECT_EQ(columns(processors), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(sort(processors), (Sort{{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}));
    EXPECT_FALSE(processors.getUseFilter());
    EXPECT_EQ(processors.getQuery().toText(), R"((0,=,"*"))");
    // Column 1 starts where column 0 ends, so its position is the default width of field 0.
    EXPECT_EQ(processors.getXPosition(1), processor->getField(0)->getDefaultWidth());

    FilterContext cables;
    cables.init(RecordType::find("Assign Cable"), kListSection, kListProfile, nullptr);
    EXPECT_EQ(columns(cables), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // This type brings its own default order: field 4 descending comes first, although it is the
    // last column.
    EXPECT_EQ(sort(cables), (Sort{{4, 'd'}, {0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}));

    FilterContext named;
    const std::string longName(80, 'n');
    // A list name is cut to 64 characters.
    named.init(processor, kListSection, kListProfile, longName.c_str());
    EXPECT_EQ(named.getListName(), longName.substr(0, 64));
}

TEST_F(FilterContextTest, TheColumnsKeyGivesColumnsAndSortKeys)
{
    // 200 entries that name the eight fields over and over, all with sort position 0. Only the
    // first entry of each field counts, and the equal positions turn the sort order round: 7
    // first, 0 last.
    const std::string many = [] {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += (i > 0 ? "," : "") + std::string("(") + std::to_string(i % 8) + ",0,a)";
        return text;
    }();
    // An entry is field, sort position, direction. In the first case the columns follow the
    // written order, 3 then 0, while the positions 1 and 0 make field 0 the first key. Repeated
    // and unknown fields are skipped; a missing comma or bracket ends the reading, keeping what
    // came before. D works like d, and an unknown letter means ascending.
    struct Case {
        std::string stored;
        std::vector<int32_t> columns;
        Sort sort;
    } cases[] = {
        {"(3,1,d),(0,0,a)", {3, 0}, {{0, 'a'}, {3, 'd'}}},
        {"(3,1,d),(3,0,a)", {3}, {{3, 'd'}}},
        {"(3,1,d),(99,0,a)", {3}, {{3, 'd'}}},
        {"(3,1,d),(-1,0,a)", {3}, {{3, 'd'}}},
        {"(3,1,d)(0,0,a)", {3}, {{3, 'd'}}},
        {"(3,1,d),(0,0,a", {3}, {{3, 'd'}}},
        {"(3,1,D),(0,0,x),(1,2,d)", {3, 0, 1}, {{0, 'a'}, {3, 'd'}, {1, 'd'}}},
        // Equal positions keep their order: the later one ends nearer the front.
        {"(2,5,a),(1,5,d),(0,9,d)", {2, 1, 0}, {{1, 'd'}, {2, 'a'}, {0, 'd'}}},
        {many,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {{7, 'a'}, {6, 'a'}, {5, 'a'}, {4, 'a'}, {3, 'a'}, {2, 'a'}, {1, 'a'}, {0, 'a'}}},
        // Nothing readable keeps the defaults.
        {"3,1,d", {0, 1, 2, 3}, {{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}},
        {"(x,1,d)", {0, 1, 2, 3}, {{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}},
        {"(1,,d)", {0, 1, 2, 3}, {{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}},
        {"(1,0,)", {0, 1, 2, 3}, {{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}},
    };
    for (const Case& c : cases) {
        FilterContext context;
        open(context, {{"Rows columns", c.stored}});
        EXPECT_EQ(columns(context), c.columns) << c.stored;
        EXPECT_EQ(sort(context), c.sort) << c.stored;
    }

    FilterContext context;
    open(context, {{"Rows columns", "(3,1,d),(0,0,a)"}});
    // Saving writes the entries in column order with their place among the sort keys, so this text
    // comes back unchanged.
    context.save(kListSection, kListProfile);
    EXPECT_EQ(stored("Rows columns"), "(3,1,d),(0,0,a)");
}

TEST_F(FilterContextTest, WidthsAreReadInFieldOrderAndBounded)
{
    FilterContext context;
    // Each number belongs to the field at its place, shown or not. Values below 1 and unreadable
    // ones become 1, 5000 is cut to the screen width, and the four fields without a number keep
    // 50.
    open(context, {{"Rows field widths", "0,-5,x,5000"}});
    context.save(kListSection, kListProfile);
    // The platform's screen is the bound.
    const std::string screen = std::to_string(GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(stored("Rows field widths"), "1,1,1," + screen + ",50,50,50,50");
    // The x positions still follow the widths the columns had.
    EXPECT_EQ(context.getXPosition(4), 200);

    FilterContext more;
    // An empty place counts as a field and becomes 1. The type has eight fields, so the last three
    // of the eleven entries are dropped.
    open(more, {{"Rows field widths", "7,,8,9,10,11,12,13,14,15,16"}});
    more.save(kListSection, kListProfile);
    EXPECT_EQ(stored("Rows field widths"), "7,1,8,9,10,11,12,13");
}

TEST_F(FilterContextTest, TheUseFilterKeyAndTheQuery)
{
    const std::pair<const char*, bool> cases[] = {{"y", true},  {"Yes", true}, {"YES", true},
                                                  {"N", false}, {"", false},   {"no", false}};
    for (const auto& [value, use] : cases) {
        FilterContext context;
        open(context, {{"Use Rows filter", value}});
        EXPECT_EQ(context.getUseFilter(), use) << value;
        // The switch is turned before saving, so the stored letter must come from the setter and
        // cannot be the text left from before.
        context.setUseFilter(!use);
        context.save(kListSection, kListProfile);
        EXPECT_EQ(stored("Use Rows filter"), use ? "N" : "Y");
    }

    // Number 0 is the newest query of the history and the one the list starts with.
    store("Rows filter 0", R"((1,=,"newest"))");
    store("Rows filter 1", R"((1,=,"older"))");
    FilterContext context;
    open(context);
    EXPECT_EQ(context.getQuery().toText(), R"((1,=,"newest"))");
    // A remembered query goes to the front and moves the others back by one: the older one from 1
    // to 2.
    context.getQueryHistory().remember(R"((2,=,"3"))");
    context.save(kListSection, kListProfile);
    EXPECT_EQ(stored("Rows filter 0"), R"((2,=,"3"))");
    EXPECT_EQ(stored("Rows filter 2"), R"((1,=,"older"))");
}

TEST_F(FilterContextTest, AQueryCutByTheReadKeepsItsWholeConditions)
{
    // Eight conditions of 200 characters: the read keeps 1535 characters,
    // seven whole conditions and the start of the eighth.
    std::string text;
    // A condition takes 208 characters and each connector 3. Seven conditions with their six
    // connectors make 1474, so 1535 characters end inside the eighth.
    for (int i = 0; i < 8; ++i)
        text += (i > 0 ? "and" : "") + std::string("(0,=,\"") + std::string(200, 'a' + i) + "\")";
    FilterContext context;
    open(context, {{"Rows filter 0", text}});
    const QueryDefinition& query = context.getQuery();
    ASSERT_EQ(query.getConditionCount(), 7);
    EXPECT_EQ(query.getCondition(6)->getText(), std::string(200, 'g'));
    // The connector after the seventh condition was read, but nothing complete follows it, so it
    // must not remain.
    EXPECT_EQ(query.getCondition(6)->getConnector(), QC_END);
}

TEST_F(FilterContextTest, SortKeysFollowClicksAndColumns)
{
    FilterContext context;
    open(context);
    // A click on the first key reverses its direction; a click on another field moves that one to
    // the front and keeps the directions.
    context.sortByField(0);
    EXPECT_EQ(sort(context), (Sort{{0, 'd'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}));
    context.sortByField(0);
    EXPECT_EQ(sort(context), (Sort{{0, 'a'}, {1, 'a'}, {2, 'a'}, {3, 'a'}}));
    context.sortByField(0);
    context.sortByField(2);
    EXPECT_EQ(sort(context), (Sort{{2, 'a'}, {0, 'd'}, {1, 'a'}, {3, 'a'}}));
    context.moveSortFieldToEnd(0);
    EXPECT_EQ(sort(context), (Sort{{2, 'a'}, {1, 'a'}, {3, 'a'}, {0, 'd'}}));
    context.moveSortFieldToEnd(0);
    EXPECT_EQ(sort(context), (Sort{{2, 'a'}, {1, 'a'}, {3, 'a'}, {0, 'd'}}));

    const int32_t chosen[] = {3, 0, 5};
    // Keys whose fields are still shown keep their order and direction, here 3 and then 0
    // descending. Fields 2 and 1 drop out, and the new field 5 is added last, ascending.
    context.setColumns(3, chosen);
    EXPECT_EQ(columns(context), (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(sort(context), (Sort{{3, 'a'}, {0, 'd'}, {5, 'a'}}));
    EXPECT_EQ(context.indexOfColumn(5), 2);
    EXPECT_EQ(context.indexOfColumn(1), -1);
    EXPECT_EQ(context.getColumnNames(), "Size, Name, Q");
}

TEST_F(FilterContextTest, XPositionsAreRunningSumsOfTheWidths)
{
    FilterContext context;
    open(context, {{"Rows field widths", "10,20,30,40,50"}});
    // The columns show fields 4, 1 and 2 with widths 50, 20 and 30, so they start at 0, 50 and 70.
    // Position 3, one past the last column, is the total width of 100.
    const int32_t chosen[] = {4, 1, 2};
    context.setColumns(3, chosen);
    EXPECT_EQ(context.getXPosition(0), 0);
    EXPECT_EQ(context.getXPosition(1), 50);
    EXPECT_EQ(context.getXPosition(2), 70);
    EXPECT_EQ(context.getXPosition(3), 100);
    // The first argument is a column, not a field. Positions behind the changed column move by the
    // same 5.
    context.setColumnWidth(1, 25);
    EXPECT_EQ(context.getColumnWidth(0), 50);
    EXPECT_EQ(context.getColumnWidth(1), 25);
    EXPECT_EQ(context.getXPosition(2), 75);
    EXPECT_EQ(context.getXPosition(3), 105);
    context.save(kListSection, kListProfile);
    // Widths are saved in field order for all eight fields, whatever columns are shown.
    EXPECT_EQ(stored("Rows field widths"), "10,25,30,40,50,50,50,50");
}

TEST_F(FilterContextTest, ProgrammingErrorsAreInternalFailures)
{
    FilterContext unbound;
    // Before init there is no type to take names from.
    EXPECT_INTERNAL_FAILURE(unbound.getColumnNames());
    // A failure ends the program: each case gets a context of its own.
    std::vector<int32_t> many(101, 0);
    const int32_t twice[] = {1, 1};
    const int32_t outside[] = {8};
    // Each call breaks one rule. The count of 9 comes with a null array, so it must be refused
    // before an element is read. Column and key 4 are one past the four defaults, and 6 is a field
    // of the type but not a sort key of this list.
    const std::function<void(FilterContext&)> failures[] = {
        [&](FilterContext& c) { c.setColumns(101, many.data()); },
        [](FilterContext& c) { c.setColumns(9, nullptr); },
        [&](FilterContext& c) { c.setColumns(2, twice); },
        [&](FilterContext& c) { c.setColumns(1, outside); },
        [](FilterContext& c) { c.setColumnWidth(0, 0); },
        [](FilterContext& c) { c.setColumnWidth(4, 10); },
        [](FilterContext& c) { c.sortByField(6); },
        [](FilterContext& c) { c.moveSortFieldToEnd(6); },
        [](FilterContext& c) { c.getSortField(4); },
    };
    for (const auto& failure : failures) {
        FilterContext context;
        open(context);
        EXPECT_INTERNAL_FAILURE(failure(context));
    }
}

TEST_F(FilterContextTest, AnUnboundContextSavesNothing)
{
    FilterContext context;
    context.save(kListSection, kListProfile);
    char all[64];
    // With a null key the call lists the key names of the section, so a length of 0 means that
    // nothing was written.
    EXPECT_EQ(GetPrivateProfileString(kListSection, nullptr, "", all, sizeof all, kListProfile), 0u);
}

} // namespace
} // namespace liststest
