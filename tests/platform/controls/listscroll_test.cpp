// List boxes that scroll: the bars shown while the rows do not fit, their
// range, page and thumb kept with the rows, and the last of a long list
// reached by the bar, by the keys and by the wheel.
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plat/driver.h"
#include "plat/screen.h"
#include "support/platform_root_fixture.h"
#include "support/test_window.h"

namespace {

constexpr int kRows = 6;
constexpr int kDevices = 344;
// Read while the program's globals are set up, before a fixture exists, so this metric must not
// depend on a window.
const int kScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);

class ListScroll : public kwbtest::PlatformRootTest {
protected:
    // Set when the fixture is constructed, which comes before SetUp, so the owner exists by the
    // time make() creates a child in it.
    HWND owner = kwbtest::makeTestWindow();
    HWND list = nullptr;

    void SetUp() override { list = make(WS_VSCROLL); }
    void TearDown() override { plat_resetWindows(); }

    // A list box with room for six rows.
    HWND make(DWORD bars)
    {
        // The extra 2 is for the top and bottom lines of WS_BORDER. Without it the client area
        // would be short of six whole rows and the row counts below would shift.
        return CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | bars, 10, 10, 200,
                              kRows * PLAT_FONT_CY + 2, owner, nullptr, nullptr, nullptr);
    }
    // Rows are four hex digits starting at 1000 on every call, so 344 rows run from 1000 to 1157.
    // A second call on the same box repeats the early names; the tests rely on the count, not on
    // unique text.
    void fill(HWND box, int count)
    {
        for (int i = 0; i < count; ++i) {
            char row[16];
            wsprintf(row, "%04X", 0x1000 + i);
            SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        }
    }
    // Reads the style bit, which follows whether the bar is shown at the moment, not what make()
    // was given.
    bool barShown(HWND box, DWORD bar = WS_VSCROLL) const { return (GetWindowLong(box, GWL_STYLE) & bar) != 0; }
    SCROLLINFO bar(HWND box, int which = SB_VERT) const
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(box, which, &info);
        return info;
    }
    // Looks at the fixture's own list, not at other boxes a test makes.
    int top() const { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
};

TEST_F(ListScroll, TheBarShowsOnlyWhileTheRowsDoNotFitAndFollowsThem)
{
    fill(list, kRows);
    EXPECT_FALSE(barShown(list)) << "six rows fit";
    fill(list, 1);
    ASSERT_TRUE(barShown(list)) << "seven do not";
    SCROLLINFO info = bar(list);
    EXPECT_EQ(info.nMin, 0);
    // The range counts row indices: seven rows give 0 to 6. With a page of 6 the furthest thumb
    // position is 6 - 6 + 1 = 1, which is where selecting the last row puts it below.
    EXPECT_EQ(info.nMax, kRows);
    EXPECT_EQ(info.nPage, static_cast<UINT>(kRows));
    EXPECT_EQ(info.nPos, 0);
    plat_composeScreen();
    RECT window;
    GetWindowRect(list, &window);
    // The point is half a bar's width in from the right edge and halfway down, where a list
    // without a bar would show the window colour.
    EXPECT_NE(plat_screenPixel(window.right - 1 - kScrollBarWidth / 2, (window.top + window.bottom) / 2),
              GetSysColor(COLOR_WINDOW))
        << "the bar on the screen, not the rows";
    SendMessage(list, LB_SETCURSEL, kRows, 0);
    EXPECT_EQ(bar(list).nPos, 1) << "the selection kept in view moves the thumb";
    // Taking out one row leaves six, which fit, so the list must drop the bar and also return from
    // top row 1 to 0.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_FALSE(barShown(list)) << "six again";
    EXPECT_EQ(top(), 0);
    HWND always = make(WS_VSCROLL | LBS_DISABLENOSCROLL);
    EXPECT_TRUE(barShown(always)) << "LBS_DISABLENOSCROLL keeps it";
}

TEST_F(ListScroll, TheLastOf344RowsIsReachedByTheBarTheKeysAndTheWheel)
{
    // The top row when the list is scrolled right down: 344 - 6 = 338.
    constexpr int last = kDevices - kRows;
    // The repeated ways overshoot on purpose, so they also show that the list stops at its end.
    // Paging by six needs 57 presses to pass 338 and gets 58. PageDown keeps one row in view, so
    // 69 presses of five rows cover the 343 steps to the last row. The wheel's -120 * 120 = -14400
    // still fits the signed 16 bits of the message, and at three rows a notch is worth 360 rows.
    struct Case {
        const char* what;
        std::function<void(HWND)> reach;
    } cases[] = {
        {"the thumb dragged to the bottom", [](HWND l) { plat_userScroll(l, SB_VERT, SB_THUMBTRACK, last); }},
        {"a press on the track at a time",
         [](HWND l) {
             for (int i = 0; i < kDevices / kRows + 1; ++i)
                 plat_userScroll(l, SB_VERT, SB_PAGEDOWN, 0);
         }},
        {"End", [](HWND l) { plat_userKey(l, VK_END); }},
        {"PageDown, one at a time",
         [](HWND l) {
             for (int i = 0; i < kDevices / (kRows - 1) + 1; ++i)
                 plat_userKey(l, VK_NEXT);
         }},
        {"the wheel, 120 notches",
         [](HWND l) { SendMessage(l, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120 * WHEEL_DELTA)), 0); }},
    };
    for (const Case& c : cases) {
        // Emptying the list also has to bring the top back to 0, or a later case would start where
        // the one before ended and prove nothing.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        fill(list, kDevices);
        EXPECT_EQ(top(), 0) << c.what;
        c.reach(list);
        EXPECT_EQ(top(), last) << c.what;
        EXPECT_EQ(bar(list).nPos, last) << c.what;
        RECT row{};
        // The item rectangle is in client coordinates and moves with the scrolling, so comparing
        // it with the client area shows whether the row is cut off.
        SendMessage(list, LB_GETITEMRECT, kDevices - 1, reinterpret_cast<LPARAM>(&row));
        RECT client;
        GetClientRect(list, &client);
        EXPECT_LE(row.bottom, client.bottom) << c.what << ": the last row shows whole";
        EXPECT_GE(row.top, 0) << c.what;
    }
}

TEST_F(ListScroll, HomeAndUpGoBackAndATypedCharacterMovesToTheNextRowStartingWithIt)
{
    fill(list, kDevices);
    plat_userKey(list, VK_END);
    plat_userKey(list, VK_HOME);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ZETA"));
    // The other rows begin with a digit, so ZETA at index 344 is the one match, and the lower-case
    // letter shows that case is ignored.
    plat_userType(list, "z");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), kDevices) << "ZETA sorts last";
    // There are 345 rows now, so the furthest top row is 345 - 6 = 339.
    EXPECT_EQ(top(), kDevices + 1 - kRows) << "and is kept in view";
    plat_userKey(list, VK_UP);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), kDevices - 1);
}

TEST_F(ListScroll, AWideListScrollsAcrossAndDrawsItsRowsWhereItStands)
{
    HWND wide = make(WS_HSCROLL);
    fill(wide, 2);
    SendMessage(wide, LB_SETHORIZONTALEXTENT, 1000, 0);
    ASSERT_TRUE(barShown(wide, WS_HSCROLL));
    RECT client;
    GetClientRect(wide, &client);
    SCROLLINFO info = bar(wide, SB_HORZ);
    // The extent of 1000 pixels becomes a range of 0 to 999 with the client width as the page, so
    // the furthest position is 999 - page + 1, or 1000 - client.right as checked below.
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(info.nPage, static_cast<UINT>(client.right));
    // SB_LINEDOWN and SB_BOTTOM have the same values as SB_LINERIGHT and SB_RIGHT, so they work
    // for the horizontal bar.
    SendMessage(wide, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(wide, SB_HORZ), LOWORD(GetDialogBaseUnits())) << "a character's width a line";
    SendMessage(wide, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(GetScrollPos(wide, SB_HORZ), 1000 - client.right);
    // Forces a repaint at once, so that the records read below were drawn at the scrolled
    // position.
    InvalidateRect(wide, nullptr, TRUE);
    UpdateWindow(wide);
    // Starts at a value the expected result, which is never positive, cannot have, so the check
    // fails if no text was drawn. The rows share one left edge, so keeping the last record is
    // enough.
    int textX = 1;
    for (const PlatDrawRecord& r : plat_paintRecords(wide))
        if (r.op == PLAT_DRAW_TEXT)
            textX = r.deviceRect.left;
    EXPECT_EQ(textX, -(1000 - client.right)) << "the rows drawn scrolled off to the left";
    SendMessage(wide, LB_SETHORIZONTALEXTENT, 0, 0);
    EXPECT_FALSE(barShown(wide, WS_HSCROLL));
}

// A click in a list of multiple selection turns its row over; where the
// extended selection is asked as well (the object lists' style), a click
// selects its row alone and Ctrl+click turns a row over.
TEST_F(ListScroll, AClickTogglesOnlyWithoutTheExtendedSelection)
{
    // Gives one digit a row, so "0101" means rows 1 and 3 are selected. Comparing with > 0 makes
    // an LB_ERR of -1 count as not selected.
    const auto selected = [](HWND box) {
        std::string rows;
        for (int i = 0; i < 4; ++i)
            rows += SendMessage(box, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 ? '1' : '0';
        return rows;
    };
    // With plain multiple selection the clicks add up, 0100 then 0101, and Ctrl+click turns row 1
    // off again. With the extended style the second click drops row 1, giving 0001, and Ctrl+click
    // adds it back.
    const struct {
        DWORD style;
        const char* afterClicks; // rows 1 then 3 clicked
        const char* afterCtrl;   // then row 1 Ctrl+clicked
    } cases[] = {
        {LBS_MULTIPLESEL, "0101", "0001"},
        {LBS_EXTENDEDSEL, "0001", "0101"},
        {LBS_MULTIPLESEL | LBS_EXTENDEDSEL, "0001", "0101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        HWND box = make(c.style);
        fill(box, 4);
        plat_userSelectItem(box, 1);
        plat_userSelectItem(box, 3);
        EXPECT_EQ(selected(box), c.afterClicks);
        plat_userSelectItem(box, 1, MK_CONTROL);
        EXPECT_EQ(selected(box), c.afterCtrl);
        DestroyWindow(box);
    }
}

} // namespace
