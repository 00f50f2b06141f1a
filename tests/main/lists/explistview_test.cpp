// The expandable list view over the real expandable list box service: the
// registration across fill, removeAllItems and destruction, the double
// click, the arrow keys per view, and the drawing of the marks and indents.
#include "main/explistview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>

#include "explb_fixture.h"
#include "support/record_capture.h"

namespace liststest {
namespace {

// What the views told their parent, in order of arrival; tests read it afterwards or clear it
// before a step they want to count.
struct ViewParent {
    std::vector<int> codes;
    std::vector<int> levels; // of the rows whose texts were asked for
};
// The window procedure has no other way to the running test. It is set before the host window is
// created and reset after it is destroyed; while null, commands get the default handling.
ViewParent* gViewParent = nullptr;

// Plays the owner of a view. Unlike a standard control, the view passes a pointer to its own
// object in lParam, not its window handle.
LRESULT CALLBACK viewParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && gViewParent) {
        auto* view = reinterpret_cast<ListView*>(lParam);
        gViewParent->codes.push_back(HIWORD(wParam));
        if (HIWORD(wParam) == HLVN_GETTEXT) {
            // Views under this parent have to be ExpandableListView or derived from it, since the
            // level is read through the cast.
            gViewParent->levels.push_back(dynamic_cast<ExpandableListView*>(view)->getNotifyLevel());
            const auto found = gExplbTree->names.find(static_cast<ExplbObject>(view->getNotifyItem()));
            // The text must be set before the notification returns. The column is not looked at,
            // so each column shows the same name.
            view->setNotifyText(found == gExplbTree->names.end() ? "" : found->second.c_str());
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Records for which columns the view calls the decoration hook, and in which order, instead of
// drawing anything.
class DecoratedView : public ExpandableListView {
public:
    using ExpandableListView::ExpandableListView;
    // The factory handed to registerWindowClass; a window created with that class name gets a
    // DecoratedView as its control.
    static WinControl* create(HWND hwnd) { return new DecoratedView(hwnd); }
    void drawCellDecoration(HDC, int, const RECT&, int column) override { decorated.push_back(column); }
    std::vector<int> decorated;
};

class ExpListViewTest : public ExplbTest {
protected:
    void SetUp() override
    {
        ExplbTest::SetUp();
        gViewParent = &parent;
        ExpandableListView::registerClass();
        WinControl::registerWindowClass("DecoratedExpListView", DecoratedView::create);
        WNDCLASS wc{};
        wc.lpfnWndProc = viewParentProc;
        wc.hInstance = main_getModule();
        wc.lpszClassName = "ExpListViewParent";
        RegisterClass(&wc);
        host_ = CreateWindowEx(0, "ExpListViewParent", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, window(), nullptr,
                               main_getModule(), nullptr);
        // A with a1 and a2; a2 with a21, which has a211; B alone.
        node(0, 1, "A");
        node(0, 2, "B");
        node(1, 11, "a1");
        node(1, 12, "a2");
        node(12, 121, "a21");
        node(121, 1211, "a211");
    }
    void TearDown() override
    {
        // The host goes first: it takes the views with it, and their destructors still need the
        // service and the parent record that are taken down next.
        DestroyWindow(host_);
        gViewParent = nullptr;
        ExplbTest::TearDown();
    }
    // Creates the control through its window class and finds the object by its handle. The result
    // is null when the class made another type than View.
    template <class View = ExpandableListView> View* makeView(const char* className = "ExpListView")
    {
        HWND w = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, host_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(88)), main_getModule(), nullptr);
        return dynamic_cast<View*>(WinControl::fromHwnd(w));
    }
    // Sends what the inner list box would send on a double click. The message names no row, so a
    // test has to set the selection beforehand.
    static void doubleClick(ExpandableListView* view)
    {
        SendMessage(view->getHwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(view->getListBox()));
    }
    int dblclks() const { return static_cast<int>(std::count(parent.codes.begin(), parent.codes.end(), HLVN_DBLCLK)); }

    ViewParent parent;
    HWND host_ = nullptr;
};

TEST_F(ExpListViewTest, FillShowsTheTopLevelAndASecondFillReplacesIt)
{
    ExpandableListView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isFilled());
    view->fill(explbTreeChildren);
    EXPECT_TRUE(view->isFilled());
    ASSERT_EQ(view->getItemCount(), 2);
    EXPECT_EQ(view->getItemData(0), 1u);
    EXPECT_EQ(view->getItemLevel(1), 0);
    // Row 2 is just past the two rows; reading it gives 0 and level -1 and is not a failure.
    EXPECT_EQ(view->getItemData(2), 0u);
    EXPECT_EQ(view->getItemLevel(2), -1);
    EXPECT_EQ(view->getItemLevel(-1), -1);

    // Opens A, which makes four rows, so that the second fill has an expanded state to throw away.
    SendMessage(view->getListBox(), LB_SETCURSEL, 0, 0);
    doubleClick(view);
    ASSERT_EQ(view->getItemCount(), 4);

    tree.children[0] = {2};
    view->fill(explbTreeChildren);
    EXPECT_EQ(view->getAllObjects(), std::vector<ListView::Item>{2});
    // Five registrations: the view's one and four more.
    for (int i = 0; i < EXPLB_MAX_LISTBOXES - 1; ++i)
        registeredList();
    kwbtest::ThrowingFatalEnd throwing;
    // The view and the four lists above make five. Had the second fill taken another place without
    // giving up the first, the fourth of those lists would already have failed.
    EXPECT_INTERNAL_FAILURE(registeredList()) << "the view holds exactly one registration";
}

TEST_F(ExpListViewTest, RemoveAllItemsKeepsTheRegistrationAndTheDestructorReleasesIt)
{
    ExpandableListView* view = makeView();
    view->fill(explbTreeChildren);
    view->removeAllItems();
    EXPECT_EQ(view->getItemCount(), 0);
    // A refill needs a registered list box. That both rows return shows that removeAllItems kept
    // the registration and the children callback.
    explb_refill(view->getListBox(), -1);
    EXPECT_EQ(view->getItemCount(), 2) << "still registered";

    // Fills the table, so the next registration can only succeed if the destroyed view gave up its
    // place.
    for (int i = 0; i < EXPLB_MAX_LISTBOXES - 1; ++i)
        registeredList();
    DestroyWindow(view->getHwnd());
    HWND sixth = registeredList();
    EXPECT_EQ(texts(sixth).size(), 2u) << "registered in the place the view left";
}

TEST_F(ExpListViewTest, ADoubleClickTogglesARowWithChildrenAndOtherwiseNotifies)
{
    ExpandableListView* view = makeView();
    view->fill(explbTreeChildren);
    SendMessage(view->getListBox(), LB_SETCURSEL, 1, 0);
    doubleClick(view);
    EXPECT_EQ(dblclks(), 1) << "B has no children";
    EXPECT_EQ(view->getItemCount(), 2);

    SendMessage(view->getListBox(), LB_SETCURSEL, 0, 0);
    doubleClick(view);
    EXPECT_EQ(dblclks(), 1) << "toggling ends the command";
    EXPECT_EQ(view->getAllObjects(), (std::vector<ListView::Item>{1, 11, 12, 2}));

    // Changing the selection mode replaces the inner list box. The view has to be filled again,
    // and its list box handle has to be asked for anew.
    view->setMultipleSelection(true);
    EXPECT_FALSE(view->isFilled()) << "a new list box holds no registration";
    view->fill(explbTreeChildren);
    SendMessage(view->getListBox(), LB_SETSEL, TRUE, 0);
    SendMessage(view->getListBox(), LB_SETSEL, TRUE, 1);
    doubleClick(view);
    // A toggle that is refused is treated like a row without children: the double click goes on to
    // the parent.
    EXPECT_EQ(dblclks(), 2);
    EXPECT_EQ(view->getItemCount(), 2) << "two selected rows toggle nothing";
}

TEST_F(ExpListViewTest, TheKeyStateBelongsToEachView)
{
    ExpandableListView* first = makeView();
    ExpandableListView* second = makeView();
    first->fill(explbTreeChildren);
    second->fill(explbTreeChildren);
    SendMessage(first->getListBox(), LB_SETCURSEL, 0, 0);
    user.key(first->getListBox(), VK_RIGHT);
    EXPECT_EQ(first->getItemCount(), 4) << "Right opened A";
    EXPECT_EQ(SendMessage(first->getListBox(), LB_GETCURSEL, 0, 0), 0);

    // A key-down in the first view, its key-up in the second.
    SendMessage(first->getHwnd(), EXPLB_KEYDOWN, VK_LEFT, 0);
    // The second view has seen no key-down and has no selection, so it must not act on the row the
    // first one stored.
    EXPECT_EQ(SendMessage(second->getHwnd(), EXPLB_KEYUP, VK_LEFT, 0), 0);
    EXPECT_EQ(second->getItemCount(), 2);
    // The first view still remembers row 0 and collapses A, from four rows back to two.
    EXPECT_EQ(SendMessage(first->getHwnd(), EXPLB_KEYUP, VK_LEFT, 0), 1);
    EXPECT_EQ(first->getItemCount(), 2);
}

// Checks drawing through the recorded output calls, comparing positions with each other so that no
// font width is fixed in the tests.
class ExpListViewDrawing : public ExpListViewTest {
protected:
    // The rows down to a21 opened: A, a1, a2, a21 (level 2, with a child), B.
    DecoratedView* openView()
    {
        auto* view = makeView<DecoratedView>("DecoratedExpListView");
        view->addColumn("Name", 60, 0);
        view->addColumn("Other", 60, 0);
        view->fill(explbTreeChildren);
        // The order matters: only after A is open does row 2 hold a2.
        explb_toggle(view->getListBox(), 0);
        explb_toggle(view->getListBox(), 2);
        return view;
    }
};

TEST_F(ExpListViewDrawing, RowsAskEveryColumnAndIndentTheMarkAndTextByLevel)
{
    DecoratedView* view = openView();
    ASSERT_EQ(view->getItemLevel(3), 2);
    HDC hdc = GetDC(view->getListBox());
    // Filling and toggling may have asked for texts as well; the count below is meant for one
    // drawRow call.
    parent.codes.clear();
    const RECT rect{0, 0, 20, view->getRowHeight()}; // meets column 0 only
    kwbtest::RecordCapture capture;
    view->drawRow(hdc, 3, rect);
    const auto records = capture.finish();
    ReleaseDC(view->getListBox(), hdc);
    EXPECT_EQ(view->decorated, (std::vector<int>{0, 1}));
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), HLVN_GETTEXT), 2) << "both columns asked";
    EXPECT_EQ(parent.levels.back(), 2) << "the level of the row asked for";
    int markX = -1;
    int textX = -1;
    // Takes the first mark and the first name. Both columns show the same text, so a later match
    // would belong to column 1.
    for (const auto& r : records) {
        if (r.op != PLAT_DRAW_TEXT)
            continue;
        if (r.text == "+ " && markX < 0)
            markX = r.rect.left;
        if (r.text == "a21" && textX < 0)
            textX = r.rect.left; // column 0's, before column 1's
    }
    const int margin = view->getCellMargin();
    ASSERT_GE(markX, 0);
    ASSERT_GE(textX, 0);
    const int mark = textX - markX; // P: the text starts one mark past the mark's place less the margin
    EXPECT_GT(mark, 0);
    // The indent is one mark width per level. For a mark 10 wide and a margin of 3, level 2 puts
    // the mark at 23 and the text at 33.
    EXPECT_EQ(markX, 2 * mark + margin) << "2 x P + x + M";
    EXPECT_EQ(textX - margin, 3 * mark) << "the text from 3 x P + x";

    hdc = GetDC(view->getListBox());
    kwbtest::RecordCapture open;
    // Row 2 is a2, which is open and so has to show the minus mark.
    view->drawRow(hdc, 2, rect);
    const auto openRecords = open.finish();
    ReleaseDC(view->getListBox(), hdc);
    EXPECT_TRUE(std::any_of(openRecords.begin(), openRecords.end(),
                            [](const PlatDrawRecord& r) { return r.op == PLAT_DRAW_TEXT && r.text == "- "; }));
}

TEST_F(ExpListViewDrawing, TheOptimalWidthOfTheFirstColumnHoldsTheMarksOfTheLevel)
{
    DecoratedView* view = openView();
    // Makes a21 the widest row by far, so its level decides the width of the first column.
    gExplbTree->names[121] = std::string(40, 'W');
    // The parent gives the same name for both columns. Column 1 has no marks, so the difference
    // between the two widths is the indent alone.
    const int plain = view->getOptimalColumnWidth(1);
    const int first = view->getOptimalColumnWidth(0);
    HDC hdc = GetDC(view->getListBox());
    // The width of the mark is measured by drawing the row: it is the distance from the mark to
    // the text after it.
    kwbtest::RecordCapture capture;
    view->drawRow(hdc, 3, RECT{0, 0, 400, view->getRowHeight()});
    const auto records = capture.finish();
    ReleaseDC(view->getListBox(), hdc);
    int markX = -1;
    int textX = -1;
    for (const auto& r : records) {
        if (r.op == PLAT_DRAW_TEXT && r.text == "+ ")
            markX = r.rect.left;
        if (r.op == PLAT_DRAW_TEXT && markX >= 0 && textX < 0 && r.text != "+ ")
            textX = r.rect.left;
    }
    // Level 2 needs two widths of indent and one for the mark itself.
    EXPECT_EQ(first - plain, 3 * (textX - markX)) << "three times the width of \"+ \" at level 2";
}

} // namespace
} // namespace liststest
