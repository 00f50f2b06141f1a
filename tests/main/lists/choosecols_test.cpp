// The choose-columns dialog over a filter context: the lists as they open,
// the primary sort field as columns come and go, Sort By, the directions,
// the moves, the empty choice refused, and what OK, Cancel and the
// re-applied sort order leave in the filter context.
#include "main/choosecols.h"

#include <gtest/gtest.h>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/wm.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "listrows_fixture.h"
#include "main_fixture.h"

namespace maintest {
namespace {

using liststest::ListRow;
using Sort = std::vector<std::pair<int32_t, char>>;
using Names = std::vector<std::string>;

// The values are indices into fields_, and the same numbers come back as column ids, sort fields
// and list item data, so the order here must match the name table in SetUp. FIELDS is the count,
// not a field.
enum : int32_t { ID, TYPE, DESCRIPTION, SERIAL, OWNER, FIELDS };

// Gives each test a record type of five fields and a context that shows three of them, leaving
// Serial and Owner for the exclude list. The tests act on the open dialog through run or
// user.answerDialog, then read the outcome back from the context with columns and sort.
class ChooseColumnsTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        const char* names[FIELDS] = {"ID", "Type", "Description", "Serial", "Owner"};
        // The five fields share one binding and differ only in name, so nothing but name and index
        // can tell them apart in the dialog.
        for (int32_t i = 0; i < FIELDS; ++i)
            fields_[i] = RecordField{names[i], 50, FieldKind::Text, 0, FIELD_BIND(ListRow, TYPE_FREE, name),
                                     0,        {}, nullptr,         0, nullptr};
        type_ = RecordType{"Unit", TYPE_FREE, fields_, FIELDS, 3, 0, false, false};
        // The type points at fields_ and each field points back at type_. Both are members of the
        // fixture, so these addresses hold for the whole test.
        for (RecordField& f : fields_)
            f.owner = &type_;
        context.init(&type_, "KWB", "lists.ini", "Units");
        // ID, Type, Description; sorted by Type, descending.
        const int32_t shown[] = {ID, TYPE, DESCRIPTION};
        context.setColumns(3, shown);
        context.sortByField(TYPE);
        // The second call on the same field flips its direction: the first makes Type the primary
        // key, ascending, and this one turns it to descending.
        context.sortByField(TYPE);
    }
    // Runs the dialog with `act` while it is open; the dialog's result.
    bool run(std::function<void(kwbtest::Dialog&)> act)
    {
        // The answer has to be queued first, because dialog.run returns only after act has closed
        // the dialog.
        user.answerDialog(CHOOSECOLS_DIALOG, std::move(act));
        // The result is true after a Cancel as well, so tests tell a changed sort from an
        // unchanged one by restoreSortOrder.
        return dialog.run(window(), &context);
    }
    // A click with Control held: the item joins the selection.
    static void addToSelection(kwbtest::Dialog& d, int id, int index)
    {
        RECT r;
        SendMessage(d.item(id), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // LB_GETITEMRECT answers in the list's client coordinates, and one pixel in from the
        // corner lies inside the item. The button-up carries MK_CONTROL alone, since the left
        // button is no longer down by then.
        plat_userMouse(d.item(id), WM_LBUTTONDOWN, r.left + 1, r.top + 1, MK_LBUTTON | MK_CONTROL);
        plat_userMouse(d.item(id), WM_LBUTTONUP, r.left + 1, r.top + 1, MK_CONTROL);
    }
    static void select(kwbtest::Dialog& d, int id, const std::string& text) { d.select(id, text); }
    // Reads the field index behind each entry in list order. This identifies entries even when two
    // of them show the same text.
    static std::vector<int32_t> data(kwbtest::Dialog& d, int id)
    {
        std::vector<int32_t> out;
        for (size_t i = 0; i < d.items(id).size(); ++i)
            out.push_back(static_cast<int32_t>(d.itemData(id, static_cast<int>(i))));
        return out;
    }
    // Lists the keys from first to last as field and direction, 'a' or 'd'. The loop runs to the
    // column count because each shown column is also a sort key; the fixture's context starts with
    // {TYPE, 'd'}.
    Sort sort() const
    {
        Sort out;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            out.emplace_back(context.getSortField(i), context.isSortAscending(i) ? 'a' : 'd');
        return out;
    }
    std::vector<int32_t> columns() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            out.push_back(context.getColumn(i));
        return out;
    }

    FilterContext context;
    ChooseColumnsDialog dialog;
    RecordField fields_[FIELDS]{};

private:
    RecordType type_{};
};

TEST_F(ChooseColumnsTest, OpensWithTheColumnsInOrderTheRestSortedAndThePrimaryFieldWithItsDirection)
{
    EXPECT_TRUE(run([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CHOOSECOLS_IDC_INCLUDE), (Names{"ID", "Type", "Description"}));
        EXPECT_EQ(data(d, CHOOSECOLS_IDC_INCLUDE), (std::vector<int32_t>{ID, TYPE, DESCRIPTION}));
        // The excluded fields stand in name order, not index order: Owner is 4 and Serial is 3,
        // yet Owner comes first.
        EXPECT_EQ(d.items(CHOOSECOLS_IDC_EXCLUDE), (Names{"Owner", "Serial"}));
        EXPECT_EQ(d.text(CHOOSECOLS_IDC_SORT_GROUP), "List sorted by  [Type]");
        EXPECT_TRUE(d.checked(CHOOSECOLS_IDC_DESCENDING));
        EXPECT_FALSE(d.checked(CHOOSECOLS_IDC_ASCENDING));
        EXPECT_FALSE(d.enabled(CHOOSECOLS_IDC_SORT_BY));
        d.cancel();
    }));
    // False here means the run left no new sort order to apply.
    EXPECT_FALSE(dialog.restoreSortOrder());
}

TEST_F(ChooseColumnsTest, RemovingThePrimaryColumnPromotesTheNextChosenEntryUntilNoneIsLeft)
{
    const Sort before = sort();
    user.answerDialog(CHOOSECOLS_DIALOG, [](kwbtest::Dialog& d) {
        select(d, CHOOSECOLS_IDC_INCLUDE, "Type");
        d.click(CHOOSECOLS_IDC_REMOVE);
        // With Type gone, the first entry left, ID, becomes primary and brings its own ascending
        // direction in place of Type's descending one.
        EXPECT_EQ(d.text(CHOOSECOLS_IDC_SORT_GROUP), "List sorted by  [ID]");
        EXPECT_TRUE(d.checked(CHOOSECOLS_IDC_ASCENDING));
        d.doubleClick(CHOOSECOLS_IDC_INCLUDE, 0);
        // The same row is clicked twice because the list closes up: the first double-click removes
        // ID, and Description then stands at row 0.
        d.doubleClick(CHOOSECOLS_IDC_INCLUDE, 0);
        EXPECT_TRUE(d.items(CHOOSECOLS_IDC_INCLUDE).empty());
        EXPECT_EQ(d.text(CHOOSECOLS_IDC_SORT_GROUP), "List sorted by  [(none)]");
        for (int id : {CHOOSECOLS_IDC_ASCENDING, CHOOSECOLS_IDC_DESCENDING, CHOOSECOLS_IDC_SORT_GROUP}) {
            EXPECT_FALSE(d.enabled(id)) << id;
            EXPECT_FALSE(d.checked(id)) << id;
        }
        // OK with nothing chosen is refused and the dialog stays.
        d.ok();
        ASSERT_TRUE(IsWindow(d.hwnd()));
        d.cancel();
    });
    // The refused OK raises this box while the dialog is still open, so its answer too must be
    // queued before dialog.run.
    user.answerBox(IDOK, kwbtest::BoxMatch{"At least one column must be included.", std::nullopt, std::nullopt});
    dialog.run(window(), &context);
    // No answer is left over, so both the dialog and the refusal box really came up.
    EXPECT_EQ(user.pending(), 0U);
    EXPECT_FALSE(dialog.restoreSortOrder());
    // The entries were removed in the dialog only; after Cancel the context still holds its
    // columns and keys.
    EXPECT_EQ(columns(), (std::vector<int32_t>{ID, TYPE, DESCRIPTION}));
    EXPECT_EQ(sort(), before);
}

TEST_F(ChooseColumnsTest, SortByMakesTheSelectedFieldsTheFirstKeysInListOrder)
{
    run([](kwbtest::Dialog& d) {
        select(d, CHOOSECOLS_IDC_INCLUDE, "ID");
        addToSelection(d, CHOOSECOLS_IDC_INCLUDE, 2);
        // Guards the rest of the test: if the Control click had replaced the selection instead of
        // adding to it, Sort By would get Description alone.
        ASSERT_EQ(SendMessage(d.item(CHOOSECOLS_IDC_INCLUDE), LB_GETSELCOUNT, 0, 0), 2);
        d.click(CHOOSECOLS_IDC_SORT_BY);
        EXPECT_EQ(d.text(CHOOSECOLS_IDC_SORT_GROUP), "List sorted by  [ID]");
        d.ok();
    });
    EXPECT_TRUE(dialog.restoreSortOrder());
    // ID and Description, rows 0 and 2, move to the front in list order. Type falls behind them
    // but keeps its descending direction.
    EXPECT_EQ(sort(), (Sort{{ID, 'a'}, {DESCRIPTION, 'a'}, {TYPE, 'd'}}));
}

TEST_F(ChooseColumnsTest, AddedColumnsAloneSortLastAscendingAndLeaveTheOrderAsItWas)
{
    run([](kwbtest::Dialog& d) {
        // The exclude list opens as Owner, Serial, so row 1 is Serial. It is added before Owner,
        // which is why SERIAL precedes OWNER in the columns below.
        d.doubleClick(CHOOSECOLS_IDC_EXCLUDE, 1); // Serial
        select(d, CHOOSECOLS_IDC_EXCLUDE, "Owner");
        d.click(CHOOSECOLS_IDC_ADD);
        d.ok();
    });
    // Adding columns does not count as a change of sort order, even though the new fields join the
    // end of the key list.
    EXPECT_FALSE(dialog.restoreSortOrder());
    EXPECT_EQ(columns(), (std::vector<int32_t>{ID, TYPE, DESCRIPTION, SERIAL, OWNER}));
    // The size is asserted first because the lines below index up to 4.
    ASSERT_EQ(sort().size(), 5U);
    EXPECT_EQ(sort()[0], (std::pair<int32_t, char>{TYPE, 'd'}));
    EXPECT_EQ(sort()[3], (std::pair<int32_t, char>{SERIAL, 'a'}));
    EXPECT_EQ(sort()[4], (std::pair<int32_t, char>{OWNER, 'a'}));
}

TEST_F(ChooseColumnsTest, ADirectionChangeAloneIsAChangeAndCancelDropsIt)
{
    run([](kwbtest::Dialog& d) {
        d.click(CHOOSECOLS_IDC_ASCENDING);
        d.ok();
    });
    // No field was chosen for sorting, only Type's direction went from descending to ascending,
    // and that alone is reported as a change.
    EXPECT_TRUE(dialog.restoreSortOrder());
    EXPECT_EQ(sort()[0], (std::pair<int32_t, char>{TYPE, 'a'}));

    // A fresh dialog object, so its restoreSortOrder speaks for the second run only. It opens on
    // the context the first run has already changed.
    ChooseColumnsDialog again;
    user.answerDialog(CHOOSECOLS_DIALOG, [](kwbtest::Dialog& d) {
        d.click(CHOOSECOLS_IDC_DESCENDING);
        d.cancel();
    });
    const Sort before = sort();
    EXPECT_TRUE(again.run(window(), &context));
    EXPECT_FALSE(again.restoreSortOrder());
    EXPECT_EQ(sort(), before);
}

TEST_F(ChooseColumnsTest, MovesTakeOneRunAwayFromItsEndKeepingDataAndSelection)
{
    run([](kwbtest::Dialog& d) {
        select(d, CHOOSECOLS_IDC_INCLUDE, "ID");
        // ID is the first row, so there is nowhere to move up to.
        EXPECT_FALSE(d.enabled(CHOOSECOLS_IDC_MOVE_UP));
        EXPECT_TRUE(d.enabled(CHOOSECOLS_IDC_MOVE_DOWN));
        addToSelection(d, CHOOSECOLS_IDC_INCLUDE, 2);
        EXPECT_FALSE(d.enabled(CHOOSECOLS_IDC_MOVE_DOWN)); // not one run
        // A plain select drops the earlier selection. Without it, row 2 would stay selected and
        // the next Control click would make three rows.
        select(d, CHOOSECOLS_IDC_INCLUDE, "ID");
        addToSelection(d, CHOOSECOLS_IDC_INCLUDE, 1); // ID, Type
        d.click(CHOOSECOLS_IDC_MOVE_DOWN);
        // Rows 0 and 1 go below Description as a block and keep their order. They now end at the
        // last row, still selected, so Move Down is disabled and Move Up can take them straight
        // back.
        EXPECT_EQ(d.items(CHOOSECOLS_IDC_INCLUDE), (Names{"Description", "ID", "Type"}));
        EXPECT_EQ(data(d, CHOOSECOLS_IDC_INCLUDE), (std::vector<int32_t>{DESCRIPTION, ID, TYPE}));
        EXPECT_EQ(SendMessage(d.item(CHOOSECOLS_IDC_INCLUDE), LB_GETSELCOUNT, 0, 0), 2);
        EXPECT_FALSE(d.enabled(CHOOSECOLS_IDC_MOVE_DOWN));
        d.click(CHOOSECOLS_IDC_MOVE_UP);
        EXPECT_EQ(data(d, CHOOSECOLS_IDC_INCLUDE), (std::vector<int32_t>{ID, TYPE, DESCRIPTION}));
        d.ok();
    });
    EXPECT_EQ(columns(), (std::vector<int32_t>{ID, TYPE, DESCRIPTION}));
}

// A field whose name another field carries too (a user field's title may)
// is still the one that moves.
TEST_F(ChooseColumnsTest, AChosenColumnLeavesTheExcludeListByItsFieldNotByItsName)
{
    // Two fields now answer to "ID", which only their indices 0 and 4 tell apart.
    fields_[OWNER].storedName = "ID";
    // Both twins take a turn as the chosen column, since a removal by text could hit the right
    // entry by luck in one round but not in both.
    for (int32_t chosen : {ID, OWNER}) {
        SCOPED_TRACE(chosen);
        context.setColumns(1, &chosen);
        ChooseColumnsDialog once;
        user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(data(d, CHOOSECOLS_IDC_INCLUDE), (std::vector<int32_t>{chosen}));
            const std::vector<int32_t> rest = data(d, CHOOSECOLS_IDC_EXCLUDE);
            EXPECT_EQ(std::count(rest.begin(), rest.end(), chosen), 0);
            // The twin that was not chosen must still be offered, exactly once.
            EXPECT_EQ(std::count(rest.begin(), rest.end(), chosen == ID ? OWNER : ID), 1);
            d.cancel();
        });
        once.run(window(), &context);
    }
}

} // namespace
} // namespace maintest
