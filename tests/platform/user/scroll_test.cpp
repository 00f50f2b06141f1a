/*
 * Checks the scroll bars of a window and the scroll bar control: how positions are kept in range,
 * what the client area gains or loses, and which requests reach the window procedure. scrollProc
 * serves both the frame and its child and records their size and scroll messages in three lists
 * shared by the whole file. SetUp empties these after the windows are made, so that a test counts
 * just what it causes. Requests come from the scripted user or from mouse messages, and no handler
 * here moves a bar in reply.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"

namespace {

std::vector<LPARAM> sizes;
std::vector<WPARAM> scrolls;
std::vector<LPARAM> scrollBars;

LRESULT CALLBACK scrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        sizes.push_back(lParam);
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        // The top bit marks a horizontal request, so one list can hold both kinds in order. It is
        // free as long as the position in the high word stays below 32768: SB_THUMBTRACK at 42 is
        // 0x002A0005, and 0x802A0005 when horizontal.
        scrolls.push_back(wParam | (message == WM_HSCROLL ? 0x80000000u : 0));
        // This is the control's handle when a scroll bar control sends the request, and null for a
        // window's own bar.
        scrollBars.push_back(lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScrollBars : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND parent = nullptr;
    HWND window = nullptr;

    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = scrollProc;
        wc.lpszClassName = "KWBTEST:SCROLLED";
        RegisterClass(&wc);
        parent = CreateWindow("KWBTEST:SCROLLED", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                              nullptr, nullptr, nullptr);
        // WS_BORDER takes one pixel on each side, so 302 by 202 leaves 300 by 200 for the client
        // area and the bars.
        window = CreateWindow("KWBTEST:SCROLLED", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 0, 0,
                              302, 202, parent, nullptr, nullptr, nullptr);
        // Cleared last, because creating the windows can already send WM_SIZE.
        sizes.clear();
        scrolls.clear();
        scrollBars.clear();
    }
};

TEST_F(ScrollBars, HidingBothGivesTheWholeClientAreaAndTellsTheWindow)
{
    RECT r;
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(r.bottom, 200 - GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_TRUE(ShowScrollBar(window, SB_BOTH, FALSE));
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    // Both bars go in one step, so there is one message, with the width 300 in the low word and
    // the height 200 in the high word.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], MAKELPARAM(300, 200));
    EXPECT_FALSE(GetWindowLong(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    // Hiding what is hidden changes nothing and says nothing.
    ShowScrollBar(window, SB_VERT, FALSE);
    EXPECT_EQ(sizes.size(), 1u);
    ShowScrollBar(window, SB_VERT, TRUE);
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(ScrollBars, ThePositionStaysWithinTheRangeLessThePage)
{
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 200, 0};
    // The highest position is the maximum less the page plus one: 100 - 10 + 1 = 91. The 200 asked
    // for is cut to that, and the call returns the position kept.
    EXPECT_EQ(SetScrollInfo(window, SB_VERT, &si, TRUE), 91);
    // The -1 values are there to be overwritten; a field that the call left alone would fail the
    // checks below.
    SCROLLINFO out{sizeof out, SIF_ALL, -1, -1, 0, -1, -1};
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &out));
    EXPECT_EQ(out.nMin, 0);
    EXPECT_EQ(out.nMax, 100);
    EXPECT_EQ(out.nPage, 10u);
    EXPECT_EQ(out.nPos, 91);
    struct Case {
        int pos;
        int kept;
    } cases[] = {{-5, 0}, {50, 50}, {91, 91}, {92, 91}};
    for (const Case& c : cases) {
        SetScrollPos(window, SB_VERT, c.pos, FALSE);
        EXPECT_EQ(GetScrollPos(window, SB_VERT), c.kept) << c.pos;
    }
    // A narrower range pulls the position in; the other bar is untouched.
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 40, FALSE), 91);
    // The page of 10 still counts: 20 - 10 + 1 = 11, so the position 40 drops to 11.
    SetScrollRange(window, SB_VERT, 0, 20, FALSE);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 11);
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), 0);
    // SB_BOTH names no single bar, so there is nothing to report.
    EXPECT_FALSE(GetScrollInfo(window, SB_BOTH, &out));
}

TEST_F(ScrollBars, TheScriptedUserScrollsThroughTheWindowsMessages)
{
    plat_userScroll(window, SB_VERT, SB_PAGEDOWN);
    plat_userScroll(window, SB_HORZ, SB_THUMBTRACK, 42);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0], MAKEWPARAM(SB_PAGEDOWN, 0));
    EXPECT_EQ(scrolls[1], MAKEWPARAM(SB_THUMBTRACK, 42) | 0x80000000u);
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_HORZ, &si);
    EXPECT_EQ(si.nTrackPos, 42);

    ShowScrollBar(window, SB_VERT, FALSE);
    std::vector<std::string> failures;
    user.onFailure([&](const std::string& why) { failures.push_back(why); });
    plat_userScroll(window, SB_VERT, SB_PAGEDOWN);
    EXPECT_EQ(scrolls.size(), 2u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no such scroll bar"), std::string::npos);
}

// A scroll bar control: its own bar through SB_CTL, and the requests of
// the mouse and of the scripted user at its parent with the bar in lParam.
TEST_F(ScrollBars, AScrollBarControlKeepsItsBarAndSendsItsRequestsToItsParent)
{
    HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 250, 120, 16, parent, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 12, TRUE);
    // No page is set, so the whole range up to 10 can be reached, and 12 is cut to 10.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    SCROLLINFO si{sizeof si, SIF_RANGE, -1, -1, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &si));
    EXPECT_EQ(si.nMax, 10);
    EXPECT_EQ(GetScrollPos(window, SB_CTL), 0) << "a window is no scroll bar control";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetScrollPos(bar, SB_CTL, 5, TRUE);

    const auto mine = static_cast<LPARAM>(reinterpret_cast<INT_PTR>(bar));
    // The bar is 120 pixels wide with an arrow of 16 at each end: x 117 is on the right arrow, x 2
    // on the left one. Each release sends SB_ENDSCROLL.
    plat_userMouse(bar, WM_LBUTTONDOWN, 117, 8);
    plat_userMouse(bar, WM_LBUTTONUP, 117, 8);
    plat_userMouse(bar, WM_LBUTTONDOWN, 2, 8);
    plat_userMouse(bar, WM_LBUTTONUP, 2, 8);
    // At position 5 the thumb begins at 16 + 5 * 72 / 10 = 52, so x 20 lies on the track before it
    // and asks for a page left.
    plat_userMouse(bar, WM_LBUTTONDOWN, 20, 8);
    plat_userMouse(bar, WM_LBUTTONUP, 20, 8);
    // The thumb of position 5 (an arrow wide on the 88 pixels of track) is
    // dragged 40 pixels right and let go.
    const int thumb = 16 + 5 * (120 - 3 * 16) / 10 + 4;
    plat_userMouse(bar, WM_LBUTTONDOWN, thumb, 8);
    // The thumb's left edge was 36 pixels along its 72 of travel; 40 more makes 76, past the end,
    // so the request carries the maximum of 10.
    plat_userMouse(bar, WM_MOUSEMOVE, thumb + 40, 8, MK_LBUTTON);
    plat_userMouse(bar, WM_LBUTTONUP, thumb + 40, 8);
    plat_userScroll(bar, SB_CTL, SB_THUMBPOSITION, 7);
    const std::vector<WPARAM> expected = {SB_LINERIGHT,
                                          SB_ENDSCROLL,
                                          SB_LINELEFT,
                                          SB_ENDSCROLL,
                                          SB_PAGELEFT,
                                          SB_ENDSCROLL,
                                          MAKEWPARAM(SB_THUMBTRACK, 10),
                                          MAKEWPARAM(SB_THUMBPOSITION, 10),
                                          SB_ENDSCROLL,
                                          MAKEWPARAM(SB_THUMBPOSITION, 7)};
    std::vector<WPARAM> codes;
    for (WPARAM w : scrolls)
        codes.push_back(w & ~0x80000000u);
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(scrollBars, std::vector<LPARAM>(expected.size(), mine));
    for (WPARAM w : scrolls)
        EXPECT_NE(w & 0x80000000u, 0u) << "a horizontal bar's requests are WM_HSCROLL";
    // scrollProc records the requests without calling SetScrollPos, so the bar is still where the
    // test put it.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5) << "the parent moves the bar";

    std::vector<std::string> failures;
    user.onFailure([&](const std::string& why) { failures.push_back(why); });
    plat_userScroll(window, SB_CTL, SB_LINERIGHT);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no scroll bar control"), std::string::npos);
}

TEST_F(ScrollBars, TheMenuCheckMarkTakesTheWidthATestGivesIt)
{
    plat_userSetMenuCheckWidth(13);
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 13);
    EXPECT_EQ(LOWORD(GetMenuCheckMarkDimensions()), 13);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK), 16);
    plat_resetUserSettings();
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 16);
}

} // namespace

namespace {

TEST_F(ScrollBars, ScrollWindowMovesWhatTheClientShowsAndInvalidatesOnlyTheUncoveredBand)
{
    ShowScrollBar(window, SB_BOTH, FALSE);
    HDC dc = GetDC(window);
    const RECT square{10, 10, 20, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, red);
    // Nothing may be left to repaint before the scroll, or the update rectangle would hold more
    // than the uncovered band.
    ValidateRect(window, nullptr);

    ASSERT_TRUE(ScrollWindow(window, 5, 0, nullptr, nullptr));
    // Columns 10 to 19 move to 15 to 24, so 24 is the last red one, and 12 lies in what the square
    // has left.
    EXPECT_EQ(GetPixel(dc, 24, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 12, 15), RGB(255, 255, 255)) << "the pixels moved, not copied";
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    const RECT left{0, 0, 5, 200};
    EXPECT_TRUE(EqualRect(&update, &left));

    // Without this the first band would be joined to the second in the update rectangle.
    ValidateRect(window, nullptr);
    ScrollWindow(window, 0, -3, nullptr, nullptr);
    EXPECT_EQ(GetPixel(dc, 24, 12), RGB(255, 0, 0));
    GetUpdateRect(window, &update, FALSE);
    const RECT bottom{0, 197, 300, 200};
    EXPECT_TRUE(EqualRect(&update, &bottom));
    ReleaseDC(window, dc);
    DeleteObject(red);
}

} // namespace
