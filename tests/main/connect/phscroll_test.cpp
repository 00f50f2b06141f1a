// Column scroll bars of an owner-drawn list on a dialog that passes its
// WM_HSCROLL on: no bar while the text fits, the bar's place, range and
// steps in check-mark units, the offset, the bar made and removed as the
// text grows and shrinks, a re-layout keeping or lowering the position,
// another bar's message, and the column's part of the list repainted
// without erasing. The user works the bars with the mouse and the scroll
// requests.
#include "main/connect/phscroll.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>

#include "main_fixture.h"

namespace maintest {
namespace {

constexpr int kList = 622;
constexpr int kUnit = 13;

std::vector<PhScroller*> g_scrollers;
int g_erases = 0;
WNDPROC g_listProc = nullptr;

LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        for (PhScroller* s : g_scrollers)
            phscroll_onHScroll(s, wParam, reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK listProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        ++g_erases;
    return CallWindowProc(g_listProc, hwnd, message, wParam, lParam);
}

class ColumnScrollTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        plat_userSetMenuCheckWidth(kUnit);
        WNDCLASS wc{};
        wc.lpfnWndProc = dialogProc;
        wc.lpszClassName = "KWBTEST:COLUMNS";
        RegisterClass(&wc);
        dialog = CreateWindow("KWBTEST:COLUMNS", "Reconcile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 500, 300,
                              window(), nullptr, nullptr, nullptr);
        list = CreateWindow(WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED, 10, 20, 302, 102,
                            dialog, reinterpret_cast<HMENU>(kList), nullptr, nullptr);
        g_listProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&listProc)));
        g_scrollers = {&first, &second};
    }
    void TearDown() override
    {
        g_scrollers.clear();
        DestroyWindow(dialog);
        plat_resetUserSettings();
        MainLibTest::TearDown();
    }
    static SCROLLINFO info(const PhScroller& s)
    {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, -1, -1, 0, -1, 0};
        GetScrollInfo(s.bar, SB_CTL, &si);
        return si;
    }
    static int pos(const PhScroller& s) { return GetScrollPos(s.bar, SB_CTL); }
    void scroll(const PhScroller& s, UINT code, int thumb = 0) { plat_userScroll(s.bar, SB_CTL, code, thumb); }
    static RECT rectOf(HWND w, HWND parent)
    {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HWND dialog = nullptr;
    HWND list = nullptr;
    PhScroller first;
    PhScroller second;
};

TEST_F(ColumnScrollTest, AColumnWhoseTextFitsHasNoBar)
{
    for (int content : {0, 99, 100}) {
        SCOPED_TRACE(content);
        phscroll_init(&first, dialog, kList, 40, 100, content);
        EXPECT_FALSE(phscroll_hasBar(&first));
        EXPECT_EQ(phscroll_getOffset(&first), 0);
        EXPECT_EQ(phscroll_getX(&first), 40);
        EXPECT_EQ(phscroll_getWidth(&first), 100);
    }
}

TEST_F(ColumnScrollTest, TheBarStandsUnderTheColumnAndStepsInCheckMarkUnits)
{
    phscroll_init(&first, dialog, kList, 40, 100, 300);
    ASSERT_TRUE(phscroll_hasBar(&first));
    // Just below the list's border, at the column's place in its client area.
    const RECT bar = rectOf(first.bar, dialog);
    EXPECT_EQ(bar.left, 10 + 1 + 40);
    EXPECT_EQ(bar.top, 20 + 102);
    EXPECT_EQ(bar.right - bar.left, 100);
    EXPECT_EQ(bar.bottom - bar.top, GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(GetParent(first.bar), dialog);
    EXPECT_EQ(GetDlgCtrlID(first.bar), -1);
    // ceil(300 / 13) = 24 steps less the 7 the column shows; a page is the
    // largest multiple of 13 below the width.
    EXPECT_EQ(info(first).nMin, 0);
    EXPECT_EQ(info(first).nMax, 17);
    EXPECT_EQ(info(first).nPos, 0);
    EXPECT_EQ(first.page, 91);

    struct Step {
        UINT code;
        int thumb;
        int pos;
    };
    const Step steps[] = {{SB_LINERIGHT, 0, 1},       {SB_PAGERIGHT, 0, 8}, {SB_LINELEFT, 0, 7},
                          {SB_PAGELEFT, 0, 0},        {SB_LINELEFT, 0, 0},  {SB_RIGHT, 0, 17},
                          {SB_LINERIGHT, 0, 17},      {SB_PAGELEFT, 0, 10}, {SB_THUMBTRACK, 4, 4},
                          {SB_THUMBPOSITION, 30, 17}, {SB_LEFT, 0, 0},      {SB_ENDSCROLL, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.thumb));
        scroll(first, s.code, s.thumb);
        EXPECT_EQ(pos(first), s.pos);
        EXPECT_EQ(phscroll_getOffset(&first), s.pos * kUnit);
    }
}

TEST_F(ColumnScrollTest, AMoveRepaintsTheListFromTheColumnRightwardsWithoutErasing)
{
    phscroll_init(&first, dialog, kList, 40, 100, 300);
    UpdateWindow(list);
    ValidateRect(list, nullptr);
    g_erases = 0;
    scroll(first, SB_LINERIGHT);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(list, &update, FALSE));
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(update.left, 40);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, client.right);
    EXPECT_EQ(update.bottom, client.bottom);
    UpdateWindow(list);
    EXPECT_EQ(g_erases, 0);
    // A request that moves nothing repaints nothing.
    scroll(first, SB_LEFT);
    ValidateRect(list, nullptr);
    scroll(first, SB_LINELEFT);
    EXPECT_FALSE(GetUpdateRect(list, &update, FALSE));
}

TEST_F(ColumnScrollTest, TheBarComesAndGoesWithTheTextAndARelayoutKeepsThePositionWithinTheRange)
{
    phscroll_init(&first, dialog, kList, 40, 100, 90);
    EXPECT_FALSE(phscroll_hasBar(&first));
    phscroll_layout(&first, 40, 100, 300);
    ASSERT_TRUE(phscroll_hasBar(&first));
    scroll(first, SB_PAGERIGHT);
    scroll(first, SB_LINERIGHT);
    ASSERT_EQ(pos(first), 8);
    HWND bar = first.bar;

    struct Layout {
        int x, width, content;
        int max, pos;
    };
    const Layout layouts[] = {
        {40, 100, 250, 13, 8}, // ceil(250 / 13) - 7: still room for 8
        {40, 100, 150, 5, 5},  // shorter: lowered to the end
        {40, 100, 400, 24, 5}, // longer again: kept
        {60, 130, 400, 21, 5}, // a wider column further right, moved there
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.content);
        phscroll_layout(&first, l.x, l.width, l.content);
        EXPECT_EQ(first.bar, bar) << "the bar is kept";
        EXPECT_EQ(info(first).nMax, l.max);
        EXPECT_EQ(info(first).nPos, l.pos);
        const RECT r = rectOf(bar, dialog);
        EXPECT_EQ(r.left, 10 + 1 + l.x);
        EXPECT_EQ(r.right - r.left, l.width);
    }
    EXPECT_EQ(first.page, 117);
    phscroll_layout(&first, 60, 130, 130);
    EXPECT_FALSE(phscroll_hasBar(&first));
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(phscroll_getOffset(&first), 0);
    phscroll_layout(&first, 60, 130, 400);
    ASSERT_TRUE(phscroll_hasBar(&first));
    EXPECT_EQ(info(first).nPos, 0) << "a new bar starts at the left";
}

TEST_F(ColumnScrollTest, EachBarMovesOnlyItsOwnColumn)
{
    phscroll_init(&first, dialog, kList, 0, 100, 300);
    phscroll_init(&second, dialog, kList, 100, 150, 600);
    scroll(second, SB_PAGERIGHT);
    EXPECT_EQ(pos(first), 0);
    EXPECT_EQ(pos(second), 11);
    scroll(first, SB_LINERIGHT);
    EXPECT_EQ(pos(first), 1);
    EXPECT_EQ(pos(second), 11);
    // A scroll message without a bar, or of a bar of no scroller.
    SendMessage(dialog, WM_HSCROLL, SB_RIGHT, 0);
    HWND other = CreateWindow(WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 200, 100, 16, dialog, nullptr,
                              nullptr, nullptr);
    SetScrollRange(other, SB_CTL, 0, 50, FALSE);
    scroll(PhScroller{dialog, list, other}, SB_RIGHT);
    EXPECT_EQ(pos(first), 1);
    EXPECT_EQ(pos(second), 11);
}

// The user's mouse on the bar: an arrow a step, the track a page, the thumb
// dragged to the far end.
TEST_F(ColumnScrollTest, TheMouseOnTheBarScrollsTheColumn)
{
    phscroll_init(&first, dialog, kList, 40, 100, 300);
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    const int middle = height / 2;
    plat_userMouse(first.bar, WM_LBUTTONDOWN, 100 - 3, middle);
    plat_userMouse(first.bar, WM_LBUTTONUP, 100 - 3, middle);
    EXPECT_EQ(pos(first), 1);
    plat_userMouse(first.bar, WM_LBUTTONDOWN, 100 - height - 2, middle);
    plat_userMouse(first.bar, WM_LBUTTONUP, 100 - height - 2, middle);
    EXPECT_EQ(pos(first), 8);
    plat_userMouse(first.bar, WM_LBUTTONDOWN, 3, middle);
    plat_userMouse(first.bar, WM_LBUTTONUP, 3, middle);
    EXPECT_EQ(pos(first), 7);
    // The thumb (an arrow wide, the range 0 to 17 over the track between the
    // arrows), taken where it stands and dragged past the right arrow.
    const int at = height + 7 * (100 - 3 * height) / 17 + 4;
    plat_userMouse(first.bar, WM_LBUTTONDOWN, at, middle);
    plat_userMouse(first.bar, WM_MOUSEMOVE, at + 200, middle, MK_LBUTTON);
    EXPECT_EQ(pos(first), 17) << "tracked";
    plat_userMouse(first.bar, WM_LBUTTONUP, at + 200, middle);
    EXPECT_EQ(pos(first), 17);
    EXPECT_EQ(phscroll_getOffset(&first), 17 * kUnit);
}

} // namespace
} // namespace maintest
