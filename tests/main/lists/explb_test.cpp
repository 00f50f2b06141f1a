// The expandable list box service over a tree the tests change: row texts,
// toggling, refill after the owner's model changed, the arrow-key protocol,
// the capacity and the registration table.
#include "main/explb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>

#include "di/genwin.h"
#include "explb_fixture.h"
#include "support/imt_text.h"

namespace liststest {
namespace {

using Rows = std::vector<std::string>;

// Tests name rows by index, so the tree's order matters: collapsed, A is row 0 and B row 1; with A
// open, a1, a2 and a3 are rows 1 to 3 and B moves to row 4. Parent 0 stands for the top level.
class ExplbRows : public ExplbTest {
protected:
    // A with a1, a2 (which has a21) and a3; B without children.
    void SetUp() override
    {
        ExplbTest::SetUp();
        node(0, 1, "A");
        node(0, 2, "B");
        node(1, 11, "a1");
        node(1, 12, "a2");
        node(1, 13, "a3");
        node(12, 121, "a21");
    }
};

// The steps run in order on one list, so each expected state builds on the one before; the first
// entry toggles nothing and checks the initial fill.
TEST_F(ExplbRows, TextsShowTheMarkAndOneTabPerLevelAndToggleInsertsAndRemovesTheChildren)
{
    HWND list = registeredList();
    struct Step {
        int toggleRow; // -1: none
        int32_t result;
        Rows rows;
    };
    // A text is one tab per level, the mark if the row has children, one more tab and the name. So
    // a2 at level 1 reads tab, mark, tab, name, while a21 at level 2 has three tabs and no mark.
    // Collapsing A also removes a21 from below the open a2. Row 1 has no children and row 7 does
    // not exist; both give 0 and change nothing.
    const Step steps[] = {
        {-1, 0, {"+\tA", "\tB"}},
        {0, 1, {"-\tA", "\t\ta1", "\t+\ta2", "\t\ta3", "\tB"}},
        {2, 1, {"-\tA", "\t\ta1", "\t-\ta2", "\t\t\ta21", "\t\ta3", "\tB"}},
        {0, 1, {"+\tA", "\tB"}},
        {1, 0, {"+\tA", "\tB"}},
        {7, 0, {"+\tA", "\tB"}},
    };
    for (const Step& step : steps) {
        if (step.toggleRow >= 0) {
            EXPECT_EQ(explb_toggle(list, step.toggleRow), step.result) << "row " << step.toggleRow;
        }
        EXPECT_EQ(texts(list), step.rows) << "after toggling row " << step.toggleRow;
    }
    EXPECT_EQ(explb_getItemLevel(list, 1), 0);
    EXPECT_EQ(explb_getItemObject(list, 1), 2);
}

TEST_F(ExplbRows, SlotsOfRemovedRowsAreFreeAndTheNextInsertionTakesTheFirst)
{
    HWND list = registeredList();
    explb_toggle(list, 0);
    // The pointer is kept across the collapse on purpose: a slot outlives its row, and level -1
    // marks it as free.
    const ExplbItem* firstChild = slotOf(list, 1);
    EXPECT_EQ(firstChild->level, 1);
    explb_toggle(list, 0);
    EXPECT_EQ(firstChild->level, -1) << "freed with its row";
    node(0, 3, "C");
    // A and B keep their slots, so C, now at row 2, lands in the slot that a1 had held at row 1.
    explb_refill(list, -1);
    EXPECT_EQ(slotOf(list, 2), firstChild) << "the first free slot in slot order";
    EXPECT_EQ(explb_getItemObject(list, 2), 3);
}

TEST_F(ExplbRows, ADeepLevelFillsTheBufferWithTabsOnly)
{
    HWND list = registeredList();
    // Room for 80 characters and the terminating null.
    char text[81];
    struct Case {
        int32_t level;
        std::string expected;
    };
    // Level 78 needs 79 tabs and the name B, exactly 80 characters, and still fits. Level 79 would
    // need 80 tabs and leave no room for the name, so the text stops at 78 tabs, as it does for
    // any deeper level tried here.
    for (const Case& c : {Case{79, std::string(78, '\t')}, Case{200, std::string(78, '\t')},
                          Case{78, std::string(79, '\t') + "B"}, Case{2, "\t\t\tB"}}) {
        // The item is built by hand and belongs to no row; its object 2 supplies the name and the
        // mark, its level only the tabs.
        const ExplbItem item{0, c.level, 2};
        EXPECT_EQ(explb_itemText(list, &item, text, sizeof text), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(std::string(text), c.expected) << "level " << c.level;
    }
    const ExplbItem parent{1, 0, 1};
    // With a size of 3 the mark and its tab fill the buffer. The result is the length written, 2,
    // not the length the full text would have.
    EXPECT_EQ(explb_itemText(list, &parent, text, 3), 2);
    EXPECT_STREQ(text, "-\t") << "no room for the own text";
}

// Row -1 stands for the selection. It is only acted on when it names exactly one row; none or two
// give 0 and leave the rows alone.
TEST_F(ExplbRows, ToggleOfTheSelectionKeepsItAndRefusesTwoSelectedRows)
{
    HWND single = registeredList();
    EXPECT_EQ(explb_toggle(single, -1), 0) << "nothing selected";
    SendMessage(single, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(explb_toggle(single, -1), 1);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 0) << "the re-rendered row keeps its selection";
    EXPECT_EQ(texts(single).front(), "-\tA");

    HWND multiple = registeredList(LBS_EXTENDEDSEL);
    // LB_SETSEL takes the state in wParam and the row in lParam, the reverse of what the order of
    // the words suggests.
    SendMessage(multiple, LB_SETSEL, TRUE, 0);
    SendMessage(multiple, LB_SETSEL, TRUE, 1);
    EXPECT_EQ(explb_toggle(multiple, -1), 0);
    EXPECT_EQ(texts(multiple), (Rows{"+\tA", "\tB"}));
    SendMessage(multiple, LB_SETSEL, FALSE, 1);
    EXPECT_EQ(explb_toggle(multiple, -1), 1);
    EXPECT_GT(SendMessage(multiple, LB_GETSEL, 0, 0), 0);
    // The three inserted children must not become selected along with A, so the count stays at
    // one.
    EXPECT_EQ(SendMessage(multiple, LB_GETSELCOUNT, 0, 0), 1);
}

TEST_F(ExplbRows, RefillFollowsTheOwnersChangesAndKeepsExpansion)
{
    HWND list = registeredList();
    explb_toggle(list, 0);
    explb_toggle(list, 2); // a2 open
    ASSERT_EQ(texts(list), (Rows{"-\tA", "\t\ta1", "\t-\ta2", "\t\t\ta21", "\t\ta3", "\tB"}));

    // The child list is replaced directly because the place matters: object 14 has to appear
    // between a1 and a2, not at the end.
    tree.children[1] = {11, 14, 12, 13};
    tree.names[14] = "a4";
    node(14, 141, "a41");
    explb_refill(list, -1);
    EXPECT_EQ(texts(list), (Rows{"-\tA", "\t\ta1", "\t+\ta4", "\t-\ta2", "\t\t\ta21", "\t\ta3", "\tB"}))
        << "the added child collapsed at its place, a2 still open";

    // Object 12 still has its child in the tree, but a21 was reached through a2 and so leaves the
    // list with it.
    tree.children[1] = {11, 14, 13};
    explb_refill(list, -1);
    EXPECT_EQ(texts(list), (Rows{"-\tA", "\t\ta1", "\t+\ta4", "\t\ta3", "\tB"})) << "a2 gone with a21";

    // Row 2 is now a4, since a2 is gone.
    explb_toggle(list, 2); // a4 open
    // Without an entry in the child map a4 has no children, so the refill must drop both its mark
    // and its expanded state.
    tree.children.erase(14);
    explb_refill(list, -1);
    EXPECT_EQ(texts(list), (Rows{"-\tA", "\t\ta1", "\t\ta4", "\t\ta3", "\tB"}));
    EXPECT_EQ(explb_isExpanded(list, 2), 0) << "its last child went";

    // A leaves together with its open subtree, while B stays.
    tree.children[0] = {2};
    explb_refill(list, -1);
    EXPECT_EQ(texts(list), (Rows{"\tB"}));
}

TEST_F(ExplbRows, RefillOfOneRowTouchesOnlyItsSubtree)
{
    HWND list = registeredList();
    explb_toggle(list, 0);
    tree.children[1] = {13};
    node(0, 3, "C"); // not asked for by a refill of row 0
    // The refill asks for the children of A alone: a1 and a2 go, a3 stays, and the new top-level C
    // is not picked up.
    explb_refill(list, 0);
    EXPECT_EQ(texts(list), (Rows{"-\tA", "\t\ta3", "\tB"}));
    // Has to be alive when the failure happens, so that the test can catch it instead of ending.
    kwbtest::ThrowingFatalEnd throwing;
    // Three rows are left, so 3 is the first row out of range.
    EXPECT_INTERNAL_FAILURE(explb_refill(list, 3));
}

// Thirty rows without children at first, so row i holds object i + 1 and the scroll positions are
// easy to work out.
class ExplbLongList : public ExplbTest {
protected:
    void SetUp() override
    {
        ExplbTest::SetUp();
        for (ExplbObject i = 1; i <= 30; ++i)
            node(0, i, "row " + std::to_string(i));
    }
};

TEST_F(ExplbLongList, RefillKeepsTheFirstVisibleRowAndNeverScrollsPastTheEnd)
{
    HWND list = registeredList(0, 10);
    SendMessage(list, LB_SETTOPINDEX, 5, 0);
    // Gives row 2, above the visible part, a mark it did not have; changing that row must not move
    // the top row.
    node(3, 31, "child");
    explb_refill(list, -1);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);

    // With 30 rows and 10 visible, the top row can be at most 30 - 10 = 20.
    SendMessage(list, LB_SETTOPINDEX, 25, 0);
    explb_refill(list, -1);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20) << "the last row at the bottom, no empty row below";

    tree.children[0].resize(4);
    SendMessage(list, LB_SETTOPINDEX, 2, 0);
    explb_refill(list, -1);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0) << "a list shorter than the box starts at its top";
}

// The protocol has two halves: explb_canExpandKey decides at key-down whether the key would toggle
// the selected row and stores that row, and explb_onExpandKey does the toggling at key-up with the
// stored row.
TEST_F(ExplbRows, ArrowKeysExpandAndCollapseTheSelectionOrPassToTheListBox)
{
    HWND list = registeredList();
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // These are the values of VK_LEFT and VK_RIGHT, written out to pin the numbers themselves.
    constexpr WPARAM left = 0x25;
    constexpr WPARAM right = 0x27;
    // No row has this number, so a stored row can be told from an untouched variable.
    int32_t row = -7;
    EXPECT_EQ(explb_canExpandKey(list, left, &row), 0) << "A is collapsed";
    EXPECT_EQ(row, 0);
    // The second half checks again for itself: a key that has nothing to do changes nothing, even
    // when it is called after a refusal.
    EXPECT_EQ(explb_onExpandKey(list, left, row), 0);
    EXPECT_EQ(explb_canExpandKey(list, right, &row), 1);
    EXPECT_EQ(explb_onExpandKey(list, right, row), 1);
    EXPECT_EQ(explb_isExpanded(list, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "the selection stays";
    EXPECT_EQ(explb_canExpandKey(list, left, &row), 1);
    EXPECT_EQ(explb_onExpandKey(list, left, row), 1);
    EXPECT_EQ(texts(list), (Rows{"+\tA", "\tB"}));

    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(explb_canExpandKey(list, right, &row), 0) << "B has no children";
    EXPECT_EQ(explb_onExpandKey(list, right, row), 0);
    row = -7;
    EXPECT_EQ(explb_canExpandKey(list, VK_DOWN, &row), 0);
    EXPECT_EQ(row, -7) << "another key stores nothing";
}

TEST_F(ExplbRows, TheKeysReachTheServiceThroughACustomizedListBox)
{
    // A window procedure must be a lambda without captures, so the list and the row remembered
    // between key-down and key-up are static.
    static HWND sList = nullptr;
    static int32_t sRow = -1;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == EXPLB_KEYDOWN)
            return explb_canExpandKey(sList, wParam, &sRow);
        if (message == EXPLB_KEYUP)
            return explb_onExpandKey(sList, wParam, sRow);
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    wc.hInstance = main_getModule();
    wc.lpszClassName = "ExplbKeyOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "ExplbKeyOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, window(), nullptr,
                                main_getModule(), nullptr);
    sList = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS, 0, 0, 300, 200, owner,
                           nullptr, main_getModule(), nullptr);
    registered_.push_back(sList);
    gen_prepareCustomizedListbox(sList);
    explb_init(sList, 1, explbTreeChildren, explbTreeText);
    SendMessage(sList, LB_SETCURSEL, 0, 0);
    // The nonzero answer to EXPLB_KEYDOWN keeps the key from the list box, which would otherwise
    // move the selection to row 1.
    user.key(sList, VK_RIGHT);
    EXPECT_EQ(texts(sList).front(), "-\tA");
    EXPECT_EQ(SendMessage(sList, LB_GETCURSEL, 0, 0), 0) << "consumed: the selection did not move";
    user.key(sList, VK_DOWN);
    EXPECT_EQ(SendMessage(sList, LB_GETCURSEL, 0, 0), 1) << "other keys move it as usual";
    // The registration is given up while the list box still exists; destroying the owner destroys
    // its child too.
    explb_free(sList);
    DestroyWindow(owner);
}

TEST_F(ExplbTest, CapacityIsAtLeastTheDefaultAndAFullListStopsInserting)
{
    EXPECT_EQ(explb_maxItems(), 8120);
    // A capacity below the default is ignored, not stored.
    explb_setMaxItems(100);
    EXPECT_EQ(explb_maxItems(), 8120);
    // 80 rows more than there are slots.
    for (ExplbObject i = 1; i <= 8200; ++i)
        tree.children[0].push_back(i);
    HWND small = registeredList();
    EXPECT_EQ(SendMessage(small, LB_GETCOUNT, 0, 0), 8120) << "no row past the slots";
    EXPECT_NE(kwbtest::imtText().find("is full"), std::string::npos);
    explb_free(small);

    explb_setMaxItems(20000);
    EXPECT_EQ(explb_maxItems(), 20000);
    HWND large = registeredList();
    EXPECT_EQ(SendMessage(large, LB_GETCOUNT, 0, 0), 8200);

    // Expanding keeps the children inserted while slots last.
    tree.children[0] = {1};
    // A itself takes one of the 20000 slots, so 19999 of the 20010 children fit. The toggle still
    // reports success and A counts as expanded.
    for (ExplbObject i = 0; i < 20010; ++i)
        tree.children[1].push_back(100000 + i);
    explb_refill(large, -1);
    ASSERT_EQ(SendMessage(large, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(explb_toggle(large, 0), 1);
    EXPECT_EQ(SendMessage(large, LB_GETCOUNT, 0, 0), 20000);
    EXPECT_EQ(explb_isExpanded(large, 0), 1);
    EXPECT_EQ(tree.cursor, LoadCursor(nullptr, IDC_WAIT)) << "a toggle above the default capacity waits";
}

TEST_F(ExplbRows, TheRegistrationTableHoldsFiveAndGuardsEveryOperation)
{
    std::vector<HWND> lists;
    for (int i = 0; i < EXPLB_MAX_LISTBOXES; ++i)
        lists.push_back(registeredList());
    kwbtest::ThrowingFatalEnd throwing;
    HWND sixth = makeList();
    EXPECT_INTERNAL_FAILURE(explb_init(sixth, 1, explbTreeChildren, explbTreeText));
    explb_free(lists[4]);
    // A place is free at this point, so the failure can only come from the list being registered
    // already, not from a full table.
    EXPECT_INTERNAL_FAILURE(explb_init(lists[0], 1, explbTreeChildren, explbTreeText)) << "registered twice";
    explb_init(sixth, 1, explbTreeChildren, explbTreeText);
    EXPECT_EQ(texts(sixth), (Rows{"+\tA", "\tB"}));

    // The window still exists; only its registration was released.
    HWND unregistered = lists[4];
    char text[16];
    const ExplbItem item{0, 0, 1};
    EXPECT_INTERNAL_FAILURE(explb_toggle(unregistered, 0));
    EXPECT_INTERNAL_FAILURE(explb_refill(unregistered, -1));
    EXPECT_INTERNAL_FAILURE(explb_itemText(unregistered, &item, text, sizeof text));
    EXPECT_INTERNAL_FAILURE(explb_hasChildren(unregistered, 0));
    EXPECT_INTERNAL_FAILURE(explb_free(unregistered));

    // On a registered list, rows out of range are no failure: they give object 0, level -1 or a
    // plain 0. Here there are two rows, so 2 is just past the end.
    EXPECT_EQ(explb_getItemObject(sixth, 2), 0);
    EXPECT_EQ(explb_getItemLevel(sixth, 2), -1);
    EXPECT_EQ(explb_isExpanded(sixth, -1), 0);
    EXPECT_EQ(explb_hasChildren(sixth, 5), 0);
    EXPECT_EQ(explb_hasChildren(sixth, 0), 1);
    EXPECT_EQ(explb_getSelectedObject(sixth), 0);
}

TEST_F(ExplbRows, OwnerDrawRowsAreTheSlotsThemselves)
{
    // Without LBS_HASSTRINGS the list box stores no text; the data of each row is the pointer to
    // its slot.
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 0, 300,
                               200, window(), nullptr, main_getModule(), nullptr);
    registered_.push_back(list);
    explb_init(list, 0, explbTreeChildren, nullptr);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    const ExplbItem* first = slotOf(list, 0);
    EXPECT_EQ(first->object, 1);
    EXPECT_EQ(explb_toggle(list, 0), 1);
    EXPECT_EQ(slotOf(list, 0), first) << "the row keeps its slot";
    // The rows are now A, a1, a2, a3 and B.
    EXPECT_EQ(explb_getItemObject(list, 3), 13);
    EXPECT_EQ(explb_getItemLevel(list, 3), 1);
    // Replaces the slot pointer of a1. The service has to check the value against its slots before
    // reading through it, as 12345 points to nothing usable.
    SendMessage(list, LB_SETITEMDATA, 1, 12345);
    EXPECT_EQ(explb_getItemObject(list, 1), 0) << "a row that holds no slot is no item";
}

TEST_F(ExplbRows, AnOwnerDrawnListBoxWithStringsGetsEmptyTextsAndTheSlotAsData)
{
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 300,
                               200, window(), nullptr, main_getModule(), nullptr);
    registered_.push_back(list);
    // With LBS_HASSTRINGS a row has a text and data side by side, so the slot goes into the data
    // and the text stays empty.
    explb_init(list, 0, explbTreeChildren, nullptr);
    EXPECT_EQ(texts(list), (Rows{"", ""}));
    EXPECT_EQ(explb_getItemObject(list, 1), 2);
    EXPECT_EQ(explb_toggle(list, 0), 1);
    EXPECT_EQ(texts(list).size(), 5u);
}

} // namespace
} // namespace liststest
