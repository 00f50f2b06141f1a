// The grid control: selection by mouse and keys, the drag's auto-scroll on
// the virtual clock, scrolling and scroll bars, linked lists, painting of
// the update rectangle only, the hot cell and the kept view. A recording
// subclass tells which cells reached the painter; a recording parent hears
// the notifications.
#include "main/dir/matlist.h"

#include <gtest/gtest.h>

#include <plat/controls.h>
#include <plat/menu.h>

#include <vector>

#include "main_fixture.h"
#include "support/assert_hook.h"
#include "support/virtual_clock.h"

namespace maintest {
namespace {

// Each test creates real child windows of a class registered with the factory below, reaches the
// grid object through its window handle, and drives it with window messages. Results come back by
// two paths: cells handed to the painter collect in the grid's own vector, and notification codes
// collect in the fixture's vector by way of the parent's window procedure. The usual order is to
// build and paint the grid, clear what that left behind, send input, force a paint and then
// compare, because both vectors grow until something clears them.
constexpr char kGridClass[] = "KwbTestMatrixList";
constexpr char kBrushlessClass[] = "KwbTestMatrixListNoBrush";
constexpr char kGridParentClass[] = "KwbTestMatrixParent";
// Travels as the menu argument of CreateWindowEx, which is the child identifier for a child
// window, and comes back in the low word of wParam in WM_COMMAND. Grids made in one test share it,
// so a code heard does not tell which grid sent it.
constexpr int kGridId = 77;

// Tests build this as an aggregate, so the field order is part of their meaning: {3, 4, true,
// false} is row 3, column 4, selected, without the focus flag. Whole vectors are compared, so a
// surplus cell or a different painting order fails just as a wrong flag does.
struct PaintedCell {
    int row;
    int column;
    bool selected;
    bool focused;
    bool operator==(const PaintedCell&) const = default;
};

class RecordingMatrix : public MatrixList {
public:
    using MatrixList::MatrixList;
    // Draws nothing and drops the device context and the rectangle. The fills found later in the
    // window's paint records therefore do not come from cell painting.
    void paintCell(HDC, const RECT&, int row, int column, bool selected, bool focused) override
    {
        painted.push_back(PaintedCell{row, column, selected, focused});
    }
    std::vector<PaintedCell> painted;
};

// The factory hands out a raw pointer that no test deletes. Tests end a grid's life by destroying
// its window.
WinControl* makeRecording(HWND hwnd)
{
    return new RecordingMatrix(hwnd);
}

// What the parent heard: (code, from the grid's id) in order.
std::vector<int>* gHeard = nullptr;

// A window procedure is a plain function without access to the fixture, hence the global pointer
// to the current test's vector. It is null between tests, and messages arriving then go to the
// default handling.
LRESULT CALLBACK gridParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control's WM_COMMAND carries its window handle in lParam, while one from a menu has zero
    // there, so a menu command with the same number is not mistaken for the grid's.
    if (message == WM_COMMAND && gHeard && LOWORD(wParam) == kGridId && lParam != 0) {
        gHeard->push_back(HIWORD(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MatrixListTest : public MainLibTest {
public:
    // The table of selection cases drives the list through these.
    using MainLibTest::user;

protected:
    // The base runs first because window(), the parent's own parent, comes from it. The vector is
    // hooked up before any window exists, so nothing sent during creation is lost.
    void SetUp() override
    {
        MainLibTest::SetUp();
        gHeard = &heard;
        WinControl::registerWindowClass(kGridClass, makeRecording);
        WNDCLASS wc{};
        wc.lpfnWndProc = gridParentProc;
        wc.hInstance = main_getModule();
        wc.lpszClassName = kGridParentClass;
        RegisterClass(&wc);
        parent = CreateWindowEx(0, kGridParentClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 500, window(), nullptr,
                                main_getModule(), nullptr);
    }
    void TearDown() override
    {
        // Destroying the parent destroys its remaining child grids too, and it happens while
        // gHeard still points at a live vector, since notifications may arrive during destruction.
        // The check skips a handle that is null or already gone.
        if (IsWindow(parent))
            DestroyWindow(parent);
        gHeard = nullptr;
        MainLibTest::TearDown();
    }
    // Width and height are those of the whole window, scroll bars included. A test that needs a
    // view of exactly 100 pixels beside a bar adds the bar's system metric to the size it passes.
    RecordingMatrix& make(int width, int height, int x = 0, int y = 0, const char* className = kGridClass)
    {
        HWND hwnd = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGridId)), main_getModule(), nullptr);
        auto* grid = dynamic_cast<RecordingMatrix*>(WinControl::fromHwnd(hwnd));
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    // Rows x columns of cells of width x height, its paint done.
    RecordingMatrix& grid(int rows, int columns, int cellWidth, int cellHeight, int clientWidth, int clientHeight)
    {
        RecordingMatrix& g = make(clientWidth, clientHeight);
        g.setCellSize(cellWidth, cellHeight, false);
        g.setDimensions(rows, columns);
        // The first paint empties the update region left by creation and sizing, and the next line
        // drops notifications from the set-up. A test then sees just the effects of its own input.
        paintNow(g);
        heard.clear();
        return g;
    }

public:
    void paintNow(RecordingMatrix& g)
    {
        // Clearing comes first because UpdateWindow paints synchronously. It sends WM_PAINT just
        // when an update region exists, so an empty vector afterwards means that nothing had been
        // invalidated.
        g.painted.clear();
        UpdateWindow(g.getHwnd());
    }
    // Leaves the button down, so a drag stays open until release() is called. Coordinates are x
    // then y, whereas MatrixCell is row then column: with cells of 10 pixels, press(g, 35, 25)
    // hits {2, 3}.
    void press(RecordingMatrix& g, int x, int y, UINT keys = 0)
    {
        user.mouse(g.getHwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON | keys);
    }
    void release(RecordingMatrix& g, int x, int y) { user.mouse(g.getHwnd(), WM_LBUTTONUP, x, y); }
    void click(RecordingMatrix& g, int x, int y, UINT keys = 0)
    {
        press(g, x, y, keys);
        release(g, x, y);
    }
    static std::vector<MatrixCell> selected(MatrixList& g)
    {
        std::vector<MatrixCell> cells;
        // Collecting must precede the reads by index. The expected lists in the tests rely on the
        // order being row by row, such as {1, 3} before {2, 1}.
        const int n = g.collectSelectedCells();
        for (int i = 0; i < n; ++i)
            cells.push_back(g.getSelectedCell(i));
        return cells;
    }

protected:
    int count(int code) const { return static_cast<int>(std::count(heard.begin(), heard.end(), code)); }
    static SCROLLINFO bar(HWND hwnd, int which)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, which, &info);
        return info;
    }
    static bool shown(HWND hwnd, DWORD style) { return (GetWindowLong(hwnd, GWL_STYLE) & style) != 0; }
    // The check mark's width is the horizontal scroll step once a column is wider than the view,
    // and the distance past the edge at which the drag test expects the fast scrolling rate.
    static int checkWidth() { return LOWORD(GetMenuCheckMarkDimensions()); }

    std::vector<int> heard;
    HWND parent = nullptr;
};

using Cells = std::vector<MatrixCell>;

TEST_F(MatrixListTest, MouseAndKeysSelectAsTheTableSays)
{
    // 20 x 20 cells of 10 pixels in a view of 100 x 100: ten visible rows.
    struct Case {
        const char* what;
        void (*act)(MatrixListTest&, RecordingMatrix&);
        Cells selected;
        MatrixCell focus;
        int selectionNotices;
        bool captured;
    };
    const Case cases[] = {
        {"click selects one cell and captures",
         [](MatrixListTest& t, RecordingMatrix& g) { t.press(g, 35, 25); },
         Cells{{2, 3}},
         {2, 3},
         1,
         true},
        {"shift-click extends from the anchor without capture",
         [](MatrixListTest& t, RecordingMatrix& g) {
             // The click sets the anchor at {1, 1} and the shifted press lands on {2, 3}, so rows
             // 1-2 by columns 1-3 give six cells. The button is still down when the capture is
             // checked, which shows that extending starts no drag.
             t.click(g, 15, 15);
             t.press(g, 35, 25, MK_SHIFT);
         },
         Cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}},
         {2, 3},
         2,
         false},
        {"ctrl-click toggles one cell and keeps the rest",
         [](MatrixListTest& t, RecordingMatrix& g) {
             // The selection goes from {1, 1} to both cells, and then the third click removes {1,
             // 1}. The focus still goes to the cell clicked last, although it is no longer
             // selected.
             t.click(g, 15, 15);
             t.click(g, 35, 25, MK_CONTROL);
             t.click(g, 15, 15, MK_CONTROL);
         },
         Cells{{2, 3}},
         {1, 1},
         3,
         false},
        {"the first arrow on an unselected focus cell selects it without moving",
         [](MatrixListTest& t, RecordingMatrix& g) { t.user.key(g.getHwnd(), VK_DOWN); },
         Cells{{0, 0}},
         {0, 0},
         1,
         false},
        {"then Down moves",
         [](MatrixListTest& t, RecordingMatrix& g) {
             t.user.key(g.getHwnd(), VK_DOWN);
             t.user.key(g.getHwnd(), VK_DOWN);
         },
         Cells{{1, 0}},
         {1, 0},
         2,
         false},
        {"Page Up on row 3 goes to row 0",
         [](MatrixListTest& t, RecordingMatrix& g) {
             // y 35 is row 3. A page here is about ten rows, more than the three above, so the
             // move is cut off at row 0.
             t.click(g, 5, 35);
             t.user.key(g.getHwnd(), VK_PRIOR);
         },
         Cells{{0, 0}},
         {0, 0},
         2,
         false},
        {"Page Down near the end stops at the last row",
         [](MatrixListTest& t, RecordingMatrix& g) {
             // With row 10 at the top, y 85 falls on the ninth visible row, which is row 18. A
             // page further would pass the end, so the focus stops at 19.
             g.scrollToRow(10);
             t.click(g, 5, 85);
             t.user.key(g.getHwnd(), VK_NEXT);
         },
         Cells{{19, 0}},
         {19, 0},
         2,
         false},
        {"Left at column 0 stays and tells nothing",
         [](MatrixListTest& t, RecordingMatrix& g) {
             t.click(g, 5, 5);
             t.user.key(g.getHwnd(), VK_LEFT);
         },
         Cells{{0, 0}},
         {0, 0},
         1,
         false},
        {"Shift+Right extends",
         [](MatrixListTest& t, RecordingMatrix& g) {
             t.click(g, 5, 5);
             t.user.key(g.getHwnd(), VK_RIGHT, FSHIFT);
         },
         Cells{{0, 0}, {0, 1}},
         {0, 1},
         2,
         false},
        {"other keys are not handled",
         [](MatrixListTest& t, RecordingMatrix& g) {
             t.click(g, 5, 5);
             // Sent directly rather than through user.key so that the message's result can be
             // read. The click's selection and its single notice must remain as they were.
             EXPECT_EQ(SendMessage(g.getHwnd(), WM_KEYDOWN, VK_HOME, 0), 0);
         },
         Cells{{0, 0}},
         {0, 0},
         1,
         false},
        {"keys while dragging are not handled",
         [](MatrixListTest& t, RecordingMatrix& g) {
             t.press(g, 5, 5);
             EXPECT_EQ(SendMessage(g.getHwnd(), WM_KEYDOWN, VK_DOWN, 0), 0);
         },
         Cells{{0, 0}},
         {0, 0},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The content is 200 by 200 pixels, so both bars appear. Adding their thickness to the
        // window leaves a view of 100 by 100, and the assertion below stops the test if that does
        // not hold.
        RecordingMatrix& g =
            grid(20, 20, 10, 10, 100 + GetSystemMetrics(SM_CXVSCROLL), 100 + GetSystemMetrics(SM_CYHSCROLL));
        ASSERT_EQ(g.getVisibleRowCount(), 10);
        SetFocus(g.getHwnd());
        c.act(*this, g);
        EXPECT_EQ(selected(g), c.selected);
        EXPECT_EQ(g.getFocusCell(), c.focus);
        EXPECT_EQ(count(MATLIST_SELECTION_CHANGED), c.selectionNotices);
        EXPECT_EQ(GetCapture() == g.getHwnd(), c.captured);
        // Some cases end with the button still down. Releasing here ends their drag, and the same
        // call is harmless after a completed click.
        release(g, 0, 0);
        EXPECT_EQ(GetCapture(), nullptr) << "button up ends any drag";
        // The next case creates a grid with the same identifier at the same place, so this one
        // must be gone before then.
        DestroyWindow(g.getHwnd());
    }
}

TEST_F(MatrixListTest, AMovedFocusAloneRepaintsButDoesNotNotify)
{
    RecordingMatrix& g = grid(5, 5, 10, 10, 100, 100);
    SetFocus(g.getHwnd());
    click(g, 5, 5);
    click(g, 15, 5, MK_SHIFT);
    heard.clear();
    paintNow(g);
    // Ctrl+Shift adds the rectangle from the anchor and keeps the rest: no
    // bit changes, only the focus goes back to (0, 0).
    g.painted.clear();
    // The anchor is still {0, 0}, so the rectangle added is that one cell, already selected. {0,
    // 1} held the focus and stays selected.
    click(g, 5, 5, MK_SHIFT | MK_CONTROL);
    // UpdateWindow is called directly because paintNow would first discard any cell painted during
    // the click itself.
    UpdateWindow(g.getHwnd());
    // Two cells are expected: the one that gained the focus flag and the one that lost it. Both
    // keep their selected flag.
    EXPECT_EQ(g.painted, (std::vector<PaintedCell>{{0, 0, true, true}, {0, 1, true, false}}));
    EXPECT_EQ(count(MATLIST_SELECTION_CHANGED), 0);
}

TEST_F(MatrixListTest, ADragPastTheRightEdgeCreepsNearItAndRunsFartherAway)
{
    // Declared before the grid so that the drag's timer runs on this clock and advances just when
    // the test says so.
    kwbtest::VirtualClock clock;
    // Ten columns of 20 in a view of 100: the list scrolls whole columns.
    RecordingMatrix& g = grid(4, 10, 20, 20, 100, 100 + GetSystemMetrics(SM_CYHSCROLL));
    RECT client{};
    GetClientRect(g.getHwnd(), &client);
    ASSERT_TRUE(shown(g.getHwnd(), WS_HSCROLL));
    const int creep = 5;
    ASSERT_LT(creep, checkWidth());
    press(g, 10, 10);
    user.mouse(g.getHwnd(), WM_MOUSEMOVE, client.right + creep, 10, MK_LBUTTON);
    heard.clear();
    std::vector<int> scrolledAt;
    // Steps of one 75 ms tick, each followed by a look at the notice count, give the time of a
    // scroll to within a tick. Near the edge one scroll in three ticks is expected, hence the 225
    // ms between entries.
    for (int t = 75; t <= 900; t += 75) {
        user.advanceClock(75);
        if (count(MATLIST_SCROLLED_HORIZONTALLY) > static_cast<int>(scrolledAt.size()))
            scrolledAt.push_back(t);
    }
    ASSERT_GE(scrolledAt.size(), 3u);
    EXPECT_EQ(scrolledAt[1] - scrolledAt[0], 225);
    EXPECT_EQ(scrolledAt[2] - scrolledAt[1], 225);
    // The selection follows the cell under the pointer after each scroll.
    const int first = g.getFirstVisibleColumn();
    // The pointer is 5 pixels past a view of 100, so it lies over the column five after the first
    // visible one. With column 4 first that is 9, also the last column, where the cap takes over.
    EXPECT_EQ(g.getFocusCell(), (MatrixCell{0, std::min(first + client.right / 20, 9)}));

    user.mouse(g.getHwnd(), WM_MOUSEMOVE, client.right + checkWidth(), 10, MK_LBUTTON);
    heard.clear();
    const int before = GetScrollPos(g.getHwnd(), SB_HORZ);
    // The last reachable position is the range's maximum less the page plus one: 9 - 5 + 1 = 5
    // here. Without at least one step left, the next tick could not scroll at any speed and the
    // check on the rate would mean nothing.
    const int room = bar(g.getHwnd(), SB_HORZ).nMax - static_cast<int>(bar(g.getHwnd(), SB_HORZ).nPage) + 1 - before;
    ASSERT_GE(room, 1);
    user.advanceClock(75);
    EXPECT_EQ(count(MATLIST_SCROLLED_HORIZONTALLY), 1) << "farther away a line every tick";

    user.mouse(g.getHwnd(), WM_MOUSEMOVE, 50, 10, MK_LBUTTON);
    heard.clear();
    // Going back to column 0 makes room to the right, so a timer still running would have
    // something to scroll. The scroll itself notifies, which is why the vector is cleared again
    // before the clock moves on.
    g.scrollToColumn(0);
    heard.clear();
    user.advanceClock(750);
    EXPECT_EQ(count(MATLIST_SCROLLED_HORIZONTALLY), 0) << "back inside the timer stops";
    user.mouse(g.getHwnd(), WM_MOUSEMOVE, client.right + checkWidth(), 10, MK_LBUTTON);
    release(g, client.right + checkWidth(), 10);
    heard.clear();
    user.advanceClock(750);
    EXPECT_TRUE(heard.empty()) << "button up stops it";
}

TEST_F(MatrixListTest, ScrollRequestsAreClampedMoveThePixelsForwardAndNotify)
{
    // 30 rows of 10 in a view of 100: positions 0 .. 20.
    RecordingMatrix& g = grid(30, 5, 10, 10, 100, 100);
    const HWND w = g.getHwnd();
    ASSERT_TRUE(shown(w, WS_VSCROLL));
    ASSERT_FALSE(shown(w, WS_HSCROLL));
    struct Case {
        UINT code;
        int thumb;
        int expected;
    };
    // Each row starts where the one before ended, so the order matters. Page Down goes from 1 to
    // 11 and then stops at 20, because the last position is 29 - 10 + 1.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 11},     {SB_PAGEDOWN, 0, 20},   {SB_LINEDOWN, 0, 20},
        {SB_LINEUP, 0, 19},  {SB_THUMBPOSITION, 5, 5}, {SB_THUMBTRACK, -3, 0}, {SB_BOTTOM, 0, 20},
        {SB_TOP, 0, 0},      {SB_PAGEUP, 0, 0},
    };
    int position = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << position);
        heard.clear();
        // The thumb position travels in 16 bits, so -3 arrives as 0xFFFD. It has to be read as
        // signed to be clamped to 0; read as unsigned it would be 65533 and end at 20.
        SendMessage(w, WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(c.thumb)), 0);
        EXPECT_EQ(GetScrollPos(w, SB_VERT), c.expected);
        EXPECT_EQ(g.getViewportOrigin().y, -10 * c.expected);
        EXPECT_EQ(count(MATLIST_SCROLLED_VERTICALLY), c.expected == position ? 0 : 1);
        if (c.expected != position) {
            RECT update{};
            GetUpdateRect(w, &update, FALSE);
            // Moving from 0 to 1 uncovers 10 pixels and from 20 to 19 another 10, while the jump
            // from 19 to 5 would uncover 140 and is capped at the view's 100.
            EXPECT_EQ(update.bottom - update.top, std::min(std::abs(c.expected - position) * 10, 100))
                << "only the uncovered strip is repainted";
            // Empties the update region, or the next case would measure its strip together with
            // this one.
            ValidateRect(w, nullptr);
        }
        position = c.expected;
    }
}

TEST_F(MatrixListTest, ALinkedListFollowsItsOwnersBarThroughAChainOfThree)
{
    RecordingMatrix& a = grid(30, 5, 10, 10, 100, 100);
    RecordingMatrix& b = make(60, 100, 200, 0);
    RecordingMatrix& c = make(60, 100, 300, 0);
    // The links are made before the lists get their dimensions. Thirty rows of 10 in a height of
    // 100 would otherwise call for a vertical bar of their own.
    b.linkVerticalScroll(a);
    c.linkVerticalScroll(b);
    for (RecordingMatrix* m : {&b, &c}) {
        m->setCellSize(10, 10, false);
        m->setDimensions(30, 5);
        EXPECT_FALSE(shown(m->getHwnd(), WS_VSCROLL)) << "the owner's bar drives it";
    }
    SendMessage(a.getHwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(a.getFirstVisibleRow(), 10);
    EXPECT_EQ(b.getFirstVisibleRow(), 10);
    EXPECT_EQ(c.getFirstVisibleRow(), 10);
    // A follower's own request goes to the chain's owner.
    c.scrollToRow(3);
    EXPECT_EQ(a.getFirstVisibleRow(), 3);
    EXPECT_EQ(c.getFirstVisibleRow(), 3);
}

TEST_F(MatrixListTest, TheScrollBarsAreDecidedAsTheTableSays)
{
    const int side = GetSystemMetrics(SM_CXVSCROLL);
    const int check = checkWidth();
    struct Case {
        const char* what;
        int rows, columns, cellWidth, cellHeight, width, height;
        bool horizontal, vertical;
        int horizontalMax, verticalMax, horizontalPage, verticalPage;
    };
    // In the second case ten columns of 10 fit the window, but the vertical bar that twenty rows
    // need takes more than the spare half bar, so a horizontal one follows. In the fourth, 400
    // pixels are counted in check-mark steps: for a mark of 15 the maximum is 399 / 15 = 26 and
    // the page 100 / 15 = 6. The maximum is the last index, so five columns give 4 with a page of
    // 5, and an empty grid still has 0 and 1.
    const Case cases[] = {
        // A bar's page is never more than its range.
        {"fits", 5, 5, 10, 10, 100, 100, false, false, 4, 4, 5, 5},
        {"a vertical bar forces a horizontal one", 20, 10, 10, 10, 100 + side / 2, 100, true, true, 9, 19,
         (100 + side / 2 - side) / 10, (100 - side) / 10},
        {"only vertical", 20, 5, 10, 10, 100, 100, false, true, 4, 19, 5, 10},
        {"a column wider than the view scrolls in check-mark steps", 2, 2, 200, 10, 100, 100, true, false,
         (400 - 1) / check, 1, 100 / check, 2},
        {"empty", 0, 0, 10, 10, 100, 100, false, false, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMatrix& g = grid(c.rows, c.columns, c.cellWidth, c.cellHeight, c.width, c.height);
        const HWND w = g.getHwnd();
        EXPECT_EQ(shown(w, WS_HSCROLL), c.horizontal);
        EXPECT_EQ(shown(w, WS_VSCROLL), c.vertical);
        EXPECT_EQ(bar(w, SB_HORZ).nMax, c.horizontalMax);
        EXPECT_EQ(bar(w, SB_VERT).nMax, c.verticalMax);
        EXPECT_EQ(static_cast<int>(bar(w, SB_HORZ).nPage), c.horizontalPage);
        EXPECT_EQ(static_cast<int>(bar(w, SB_VERT).nPage), c.verticalPage);
        DestroyWindow(w);
    }
}

TEST_F(MatrixListTest, AScrollUnitChangeResetsThePosition)
{
    RecordingMatrix& g = grid(2, 4, 50, 10, 100, 100);
    SendMessage(g.getHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(g.getViewportOrigin().x, -50);
    // Wider than the view: check-mark steps, the position back at 0.
    g.setCellSize(300, 10, false);
    // Position 1 meant 50 pixels before the change and would mean one check mark's width after it,
    // so an old position cannot be carried over.
    EXPECT_EQ(g.getViewportOrigin().x, 0);
    SendMessage(g.getHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(g.getViewportOrigin().x, -checkWidth());
}

TEST_F(MatrixListTest, OnlyTheCellsOfTheUpdateRectangleReachThePainterAndTheRestIsFilled)
{
    RecordingMatrix& g = grid(3, 4, 20, 10, 120, 50);
    SetFocus(g.getHwnd());
    click(g, 25, 15); // (1, 1)
    paintNow(g);
    // The right and bottom edges are exclusive. Right 45 reaches into column 2, which starts at
    // 40, while bottom 20 stops just short of row 2, which starts there.
    const RECT area{15, 5, 45, 20}; // columns 0-2, rows 0-1
    InvalidateRect(g.getHwnd(), &area, FALSE);
    paintNow(g);
    const std::vector<PaintedCell> expected = {{0, 0, false, false}, {0, 1, false, false}, {0, 2, false, false},
                                               {1, 0, false, false}, {1, 1, true, true},   {1, 2, false, false}};
    EXPECT_EQ(g.painted, expected);

    // Taking the focus away may invalidate the focus cell, so that is painted off before the whole
    // window is invalidated and counted.
    SetFocus(parent);
    paintNow(g);
    InvalidateRect(g.getHwnd(), nullptr, TRUE);
    paintNow(g);
    ASSERT_EQ(g.painted.size(), 12u);
    // Cells arrive row by row with four to a row, so index 5 is row 1, column 1, the cell clicked
    // before.
    EXPECT_FALSE(g.painted[5].focused) << "no focused flag without the keyboard focus";
    std::vector<RECT> fills;
    for (const PlatDrawRecord& r : plat_paintRecords(g.getHwnd()))
        if (r.op == PLAT_DRAW_FILL)
            fills.push_back(r.rect);
    ASSERT_GE(fills.size(), 2u);
    // The last two fills are taken as the strip to the right and the strip below. The cells cover
    // 4 x 20 = 80 by 3 x 10 = 30 pixels of a view of 120 by 50, so the strips start at 80 and at
    // 30.
    const RECT right = fills[fills.size() - 2];
    const RECT below = fills.back();
    EXPECT_EQ(right.left, 80);
    EXPECT_EQ(right.right, 120);
    EXPECT_EQ(below.top, 30);
    EXPECT_EQ(below.bottom, 50);
}

TEST_F(MatrixListTest, ASelectionChangeInvalidatesOnlyItsCellsWithoutErasing)
{
    RecordingMatrix& g = grid(10, 10, 10, 10, 100, 100);
    g.setCell(3, 4, true);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(g.getHwnd(), &update, FALSE));
    EXPECT_EQ(update.left, 40);
    EXPECT_EQ(update.top, 30);
    EXPECT_EQ(update.right, 50);
    EXPECT_EQ(update.bottom, 40);
    paintNow(g);
    EXPECT_EQ(g.painted, (std::vector<PaintedCell>{{3, 4, true, false}}));
    EXPECT_EQ(heard, std::vector<int>{}) << "set by code: the parent is not told";
}

TEST_F(MatrixListTest, AnEmptyGridAsksForCellZeroOnlyAndAClassWithoutABrushIsAnInternalFailure)
{
    RecordingMatrix& g = grid(0, 0, 10, 10, 100, 100);
    InvalidateRect(g.getHwnd(), nullptr, TRUE);
    paintNow(g);
    // Painting asks for cell {0, 0} even with no rows and no columns, so a paintCell override must
    // cope with an index that has no data behind it.
    EXPECT_EQ(g.painted, (std::vector<PaintedCell>{{0, 0, false, false}}));

    WNDCLASS wc{};
    wc.lpfnWndProc = WinControl::windowProc;
    wc.hInstance = main_getModule();
    // The zeroed WNDCLASS leaves the background brush null, which is the condition under test. The
    // failure shows up when the window paints, not when it is created.
    wc.lpszClassName = kBrushlessClass;
    WinControl::registerClassFactory(wc, makeRecording);
    RecordingMatrix& bare = make(50, 50, 0, 200, kBrushlessClass);
    bare.setDimensions(2, 2);
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(UpdateWindow(bare.getHwnd()));
    // Drops whatever region the failed paint left pending, so that no later paint of this window
    // fails outside the expectation.
    ValidateRect(bare.getHwnd(), nullptr);
}

TEST_F(MatrixListTest, TheHotCellFollowsThePointerAndLeavingReportsNoneOnce)
{
    RecordingMatrix& g = grid(5, 5, 10, 10, 100, 100);
    const HWND w = g.getHwnd();
    user.mouse(w, WM_MOUSEMOVE, 15, 25);
    EXPECT_EQ(g.getHotCell(), (MatrixCell{2, 1}));
    // (18, 28) is still row 2, column 1, so it adds no notice; the move to (35, 25) does.
    user.mouse(w, WM_MOUSEMOVE, 18, 28);
    user.mouse(w, WM_MOUSEMOVE, 35, 25);
    EXPECT_EQ(g.getHotCell(), (MatrixCell{2, 3}));
    EXPECT_EQ(count(MATLIST_HOT_CELL_CHANGED), 2) << "one a change";
    user.mouse(w, WM_MOUSEMOVE, 75, 75);
    EXPECT_EQ(g.getHotCell(), (MatrixCell{-1, -1})) << "beyond the grid";
    // Puts the hot cell back on {0, 0}, since leaving the window from no cell at all would have no
    // change to report.
    user.mouse(w, WM_MOUSEMOVE, 5, 5);
    heard.clear();
    user.mouse(parent, WM_MOUSEMOVE, 400, 300);
    user.pump();
    EXPECT_EQ(g.getHotCell(), (MatrixCell{-1, -1}));
    EXPECT_EQ(heard, std::vector<int>{MATLIST_HOT_CELL_CHANGED});
    SendMessage(w, WM_MOUSELEFT, 0, 0);
    EXPECT_EQ(heard.size(), 1u) << "reported once";
}

TEST_F(MatrixListTest, ScrollingUpdatesTheHotCell)
{
    RecordingMatrix& g = grid(30, 5, 10, 10, 100, 100);
    user.mouse(g.getHwnd(), WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(g.getHotCell(), (MatrixCell{0, 0}));
    // No mouse message follows the scroll. The pointer still rests at (5, 5), and the row under it
    // is now 1.
    SendMessage(g.getHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(g.getHotCell(), (MatrixCell{1, 0}));
}

TEST_F(MatrixListTest, KeepViewHoldsTheSelectedCellNearestTheCornerElseTheCentresCell)
{
    for (bool withSelection : {true, false}) {
        SCOPED_TRACE(withSelection ? "selected cell" : "centre");
        RecordingMatrix& g = grid(40, 40, 10, 10, 200, 200);
        SendMessage(g.getHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
        SendMessage(g.getHwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
        MatrixCell kept{};
        POINT before{};
        if (withSelection) {
            g.setCell(20, 15, true);
            // With the origin at -70, -120 this cell starts 30 pixels right of and 40 below the
            // corner, the other one 80 and 80.
            g.setCell(16, 10, true); // nearer the top-left corner
            kept = {16, 10};
        } else {
            kept = {(120 + 100) / 10, (70 + 100) / 10};
        }
        // Gives the position in the view of the kept cell's centre. The grid is captured by
        // reference, so the same call uses the old cell size before the change and the new one
        // after it. For row 16 that is 165 - 120 = 45 before; afterwards the centre lies at 231,
        // and scrolling by 13 rows of 14 puts it at 49.
        const auto centre = [&g, kept]() {
            const POINT origin = g.getViewportOrigin();
            return POINT{kept.column * g.getColumnWidth() + g.getColumnWidth() / 2 + origin.x,
                         kept.row * g.getRowHeight() + g.getRowHeight() / 2 + origin.y};
        };
        before = centre();
        g.setCellSize(14, 14, true);
        const POINT after = centre();
        // Scrolling goes by whole cells, so the cell cannot always return to the exact pixel. One
        // new cell size is the tolerance.
        EXPECT_LE(std::abs(after.x - before.x), 14) << before.x << " -> " << after.x;
        EXPECT_LE(std::abs(after.y - before.y), 14) << before.y << " -> " << after.y;
        // Rules out a plain reset to the top.
        EXPECT_NE(g.getViewportOrigin().y, 0);
        DestroyWindow(g.getHwnd());
    }
}

TEST_F(MatrixListTest, VisibleCountsAndEnsureVisibleFollowTheIntegerFormulas)
{
    RecordingMatrix& g =
        grid(30, 30, 20, 10, 105 + GetSystemMetrics(SM_CXVSCROLL), 95 + GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(g.getVisibleColumnCount(), 5);
    EXPECT_EQ(g.getVisibleRowCount(), 9);
    // The view holds 105 / 20 = 5 columns and 95 / 10 = 9 rows, partial cells not counted. The
    // list scrolls just far enough to make the cell the last whole one: first row 4, first column
    // 3. A cell before the view, as in the next call, becomes the first instead.
    g.ensureVisible(12, 7);
    EXPECT_EQ(g.getFirstVisibleRow(), 12 + 1 - 9);
    EXPECT_EQ(g.getFirstVisibleColumn(), 7 + 1 - 5);
    g.ensureVisible(1, 1);
    EXPECT_EQ(g.getFirstVisibleRow(), 1);
    EXPECT_EQ(g.getFirstVisibleColumn(), 1);
    g.ensureVisible(5, 3);
    EXPECT_EQ(g.getFirstVisibleRow(), 1) << "visible already";
    EXPECT_EQ(g.getFirstVisibleColumn(), 1);
}

TEST_F(MatrixListTest, SetDimensionsClearsSelectionFocusAnchorAndValues)
{
    RecordingMatrix& g = grid(4, 4, 10, 10, 100, 100);
    click(g, 15, 15);
    g.setCellObject(3, 3, 42);
    EXPECT_EQ(g.getCellObject(3, 3), 42);
    EXPECT_EQ(g.getCellObject(0, 0), 0);
    g.setDimensions(4, 4);
    EXPECT_TRUE(selected(g).empty());
    EXPECT_EQ(g.getCellObject(3, 3), 0);
    EXPECT_EQ(g.getFocusCell(), (MatrixCell{0, 0})) << "no focus kept: the top-left visible cell";
    // Had the anchor at {1, 1} survived, this would select four cells, rows 1-2 by columns 1-2.
    click(g, 25, 25, MK_SHIFT);
    EXPECT_EQ(selected(g), (Cells{{2, 2}})) << "no anchor kept: shift starts one here";
}

TEST_F(MatrixListTest, AValueOutsideTheGridIsAnInternalFailureBeforeAnythingIsStored)
{
    RecordingMatrix& g = grid(3, 4, 10, 10, 100, 100);
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(g.setCellObject(3, 0, 1));
    EXPECT_INTERNAL_FAILURE(g.setCellObject(0, 4, 1));
    EXPECT_INTERNAL_FAILURE(g.setCellObject(-1, 0, 1));
    // With four columns to a row, row 0 column 4 and row 1 column 0 share the offset 4. A check on
    // the combined offset alone would let the bad column through and overwrite a valid cell.
    EXPECT_EQ(g.getCellObject(1, 0), 0) << "row 0 column 4 would have been row 1 column 0";
}

TEST_F(MatrixListTest, AViewLowerThanARowPagesByNoneAndACellOfNoSizeIsAnInternalFailure)
{
    RecordingMatrix& g = grid(20, 3, 10, 10, 60, 5);
    ASSERT_EQ(g.getVisibleRowCount(), 0);
    SetFocus(g.getHwnd());
    click(g, 5, 2);
    // The view is 5 pixels high and a row 10, so no whole row is visible. A page is then zero rows
    // and the focus must not move in either direction.
    for (UINT key : {VK_NEXT, VK_PRIOR}) {
        user.key(g.getHwnd(), key);
        EXPECT_EQ(g.getFocusCell(), (MatrixCell{0, 0}));
    }
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(g.setCellSize(0, 10, false));
    // The old width still stands, so the size is checked before it is stored.
    EXPECT_EQ(g.getColumnWidth(), 10);
}

TEST_F(MatrixListTest, ADoubleClickNotifiesOne)
{
    RecordingMatrix& g = grid(3, 3, 10, 10, 100, 100);
    click(g, 5, 5);
    // The second press is sent as an ordinary button-down at the same point, not as a ready-made
    // double-click message.
    user.mouse(g.getHwnd(), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    release(g, 5, 5);
    EXPECT_EQ(count(MATLIST_DOUBLE_CLICK), 1);
}

} // namespace
} // namespace maintest
