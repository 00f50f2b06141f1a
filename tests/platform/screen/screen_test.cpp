/*
 * Puts windows on the platform's screen, composes them into one image and reads back single
 * pixels, pixel counts or a PNG of it. Every window comes from one fixture helper and fills its
 * client area with a flat colour kept in its user data, so the colour of a pixel tells which
 * window shows there. After a change to the windows the tests compose again before they read
 * pixels. The count that plat_composeScreen returns is itself checked, to show that untouched
 * windows are not copied again.
 */
#include "plat/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/driver.h"
#include "plat/menu.h"
#include "plat/windows.h"
#include "support/ink.h"
#include "support/platform_root_fixture.h"
#include "support/png_read.h"
#include "support/scripted_user.h"

namespace {

constexpr const char* kFlatClass = "KWBTEST:FLAT";

// Fills its client area with the colour in its user data.
LRESULT CALLBACK flatProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // BeginPaint and EndPaint have to enclose the drawing: EndPaint ends the paint that BeginPaint
    // opened, and BeginPaint marks the area as drawn. Without the pair WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

class Screen : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;

    void SetUp() override
    {
        // SetUp runs for each test, but a class name can be registered only once in a process. The
        // static keeps the first result, and later tests only check it.
        static bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = flatProc;
            wc.lpszClassName = kFlatClass;
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
    }

    // Creates the window hidden, stores its colour and only then shows it, so that the first paint
    // already finds the colour. The rectangle holds edges, not sizes: {100, 80, 400, 300} gives a
    // window 300 wide and 220 high. For a child it counts from the parent's client area. SW_SHOWNA
    // shows a child without activating it, while a top-level window shown by SW_SHOW becomes the
    // active one.
    static HWND flat(DWORD style, DWORD exStyle, RECT r, COLORREF color, HWND parent = nullptr, HMENU menu = nullptr)
    {
        HWND h = CreateWindowEx(exStyle, kFlatClass, "Flat window", style & ~WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent, menu, nullptr, nullptr);
        SetWindowLongPtr(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
        if (style & WS_VISIBLE)
            ShowWindow(h, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
        return h;
    }

    // GetClientRect starts at 0,0, so the rectangle is moved by the screen position of the client
    // area's origin.
    static RECT clientOnScreen(HWND h)
    {
        RECT c;
        GetClientRect(h, &c);
        POINT o{0, 0};
        ClientToScreen(h, &o);
        OffsetRect(&c, o.x, o.y);
        return c;
    }

    // Right and bottom are outside, as in any RECT: {0, 0, 10, 10} holds x = 9 but not x = 10.
    static bool within(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
};

constexpr COLORREF kClientColor = RGB(10, 200, 30);
constexpr COLORREF kBackColor = RGB(200, 20, 160);

struct StyleCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool menu;
    bool child;
};

// The pixels that show the client colour are exactly the client
// rectangle: everything else of the window rectangle is painted by its
// non-client area, and nothing of it is the desktop.
TEST_F(Screen, NonClientAreaIsTheWindowRectangleLessTheClientRectangle)
{
    const StyleCase cases[] = {
        {"overlapped with caption and menu", WS_OVERLAPPEDWINDOW, 0, true, false},
        {"popup with dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, false, false},
        {"child with border", WS_CHILD | WS_BORDER, 0, false, true},
        {"child with border and scroll bars", WS_CHILD | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 0, false, true},
        {"child with a client edge", WS_CHILD | WS_VSCROLL, WS_EX_CLIENTEDGE, false, true},
        {"child with no border", WS_CHILD, 0, false, true},
        {"tool window", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, false, false},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers the whole screen, so that a pixel the tested window leaves out shows this colour.
        // It has no border and lies at 0,0, so a child's coordinates in it equal screen
        // coordinates.
        HWND back = flat(WS_POPUP | WS_VISIBLE, 0, RECT{0, 0, 1024, 768}, kBackColor);
        HMENU menu = nullptr;
        if (c.menu) {
            menu = CreateMenu();
            HMENU file = CreatePopupMenu();
            AppendMenu(file, MF_STRING, 100, "&Open");
            AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        }
        HWND h = flat(c.style | WS_VISIBLE, c.exStyle, RECT{100, 80, 400, 300}, kClientColor, c.child ? back : nullptr,
                      menu);
        plat_composeScreen();
        RECT win;
        GetWindowRect(h, &win);
        RECT client = clientOnScreen(h);
        int wrong = 0;
        // The scan goes two pixels beyond each edge, which also catches a window that paints
        // outside its rectangle.
        for (int y = win.top - 2; y < win.bottom + 2; ++y)
            for (int x = win.left - 2; x < win.right + 2; ++x) {
                COLORREF p = plat_screenPixel(x, y);
                bool inWindow = within(win, x, y);
                bool inClient = within(client, x, y);
                // Three zones, tested from the inside out because the client area also lies in the
                // window: the client colour inside, neither of the two colours in the frame, and
                // the backing colour around it. Wrong pixels are counted, so a failure reports one
                // number and not thousands of lines.
                bool ok = inClient   ? p == kClientColor
                          : inWindow ? p != kClientColor && p != kBackColor
                                     : p == kBackColor;
                wrong += !ok;
            }
        EXPECT_EQ(wrong, 0);
        DestroyWindow(h);
        DestroyWindow(back);
    }
}

TEST_F(Screen, CaptionShowsActiveAndInactiveColours)
{
    HWND a = flat(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{50, 50, 450, 350}, kClientColor);
    HWND b = flat(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{500, 50, 900, 350}, kClientColor);
    // Just right of the system-menu box, below the caption text's cell.
    auto captionPixel = [](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return plat_screenPixel(r.left + 4 + 18, r.top + 4 + 17);
    };
    plat_composeScreen();
    // The second window was shown last and is therefore the active one. The two do not overlap, so
    // both captions can be read.
    EXPECT_EQ(captionPixel(b), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(captionPixel(a), GetSysColor(COLOR_INACTIVECAPTION));
    SetActiveWindow(a);
    plat_composeScreen();
    EXPECT_EQ(captionPixel(a), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(captionPixel(b), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(Screen, ZOrderDecidesWhatShowsWhereWindowsOverlap)
{
    constexpr COLORREF red = RGB(220, 0, 0);
    constexpr COLORREF blue = RGB(0, 0, 220);
    // The squares share 200 to 300 on both axes. The point 250,250 lies in both, and 350,350 only
    // in the second one.
    HWND a = flat(WS_POPUP | WS_VISIBLE, 0, RECT{100, 100, 300, 300}, red);
    HWND b = flat(WS_POPUP | WS_VISIBLE, 0, RECT{200, 200, 400, 400}, blue);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(250, 250), blue) << "activated last";
    SetActiveWindow(a);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(250, 250), red) << "activated again";
    // Moves the window up without activating it: order alone has to decide what shows. The zeros
    // are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(250, 250), blue) << "brought to the top";
    ShowWindow(b, SW_HIDE);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(250, 250), red) << "the hidden window leaves no pixels";
    EXPECT_EQ(plat_screenPixel(350, 350), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(Screen, ChildrenAreClippedToTheirParents)
{
    constexpr COLORREF green = RGB(0, 160, 0);
    HWND parent = flat(WS_POPUP | WS_VISIBLE, 0, RECT{100, 100, 300, 300}, kBackColor);
    // On the screen the child reaches from 250 to 360, but its parent ends at 300. So 280,280
    // shows the child, and 320,320 lies in the child's rectangle yet has to show the desktop.
    HWND child = flat(WS_CHILD | WS_VISIBLE, 0, RECT{150, 150, 260, 260}, green, parent);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(280, 280), green);
    EXPECT_EQ(plat_screenPixel(320, 320), GetSysColor(COLOR_BACKGROUND)) << "outside the parent";
    ShowWindow(child, SW_HIDE);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(280, 280), kBackColor);
}

TEST_F(Screen, RecomposingCopiesOnlyWhatWasDrawnAgain)
{
    constexpr COLORREF green = RGB(0, 160, 0);
    HWND parent = flat(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{50, 50, 650, 550}, kBackColor);
    std::vector<HWND> kids;
    for (int i = 0; i < 8; ++i)
        kids.push_back(
            flat(WS_CHILD | WS_VISIBLE | WS_BORDER, 0, RECT{10 + 60 * i, 10, 60 + 60 * i, 60}, green, parent));
    // The parent and its eight children are all new, hence nine.
    int first = plat_composeScreen();
    EXPECT_EQ(first, 9);
    EXPECT_EQ(plat_composeScreen(), 0) << "nothing drawn since";
    // New user data alone causes no paint; the InvalidateRect after it makes the child draw with
    // the new colour.
    SetWindowLongPtr(kids[3], GWLP_USERDATA, RGB(0, 0, 200));
    InvalidateRect(kids[3], nullptr, TRUE);
    // The child and the parent beneath it.
    EXPECT_EQ(plat_composeScreen(), 2);
    RECT c = clientOnScreen(kids[3]);
    EXPECT_EQ(plat_screenPixel(c.left + 5, c.top + 5), RGB(0, 0, 200));
    EXPECT_EQ(plat_screenPixel(clientOnScreen(kids[4]).left + 5, c.top + 5), green);
}

TEST_F(Screen, OpenDropDownHangsBelowItsTitleUntilClosed)
{
    HMENU bar = CreateMenu();
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 201, "&Undo\tAlt+Backspace");
    AppendMenu(edit, MF_SEPARATOR, 0, nullptr);
    AppendMenu(edit, MF_STRING | MF_GRAYED, 202, "&Paste");
    AppendMenu(edit, MF_STRING | MF_CHECKED, 203, "&Grid");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    HWND frame = flat(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{0, 0, 600, 400}, kClientColor, nullptr, bar);
    plat_composeScreen();
    RECT client = clientOnScreen(frame);
    // Below the Edit title: the client area before, the drop-down while open.
    auto count = [&](COLORREF color) {
        int n = 0;
        for (int y = client.top; y < client.top + 80; ++y)
            for (int x = client.left; x < client.left + 200; ++x)
                n += plat_screenPixel(x, y) == color;
        return n;
    };
    int clientBefore = count(kClientColor);
    // The title is found without its ampersand and in any case: "edit" matches "&Edit", the second
    // title, at position 1.
    ASSERT_EQ(plat_menuTitlePosition(frame, "edit"), 1);
    ASSERT_TRUE(plat_userOpenMenu(frame, 1));
    plat_composeScreen();
    EXPECT_LT(count(kClientColor), clientBefore);
    EXPECT_GT(count(GetSysColor(COLOR_MENU)), 1000);
    EXPECT_GT(count(GetSysColor(COLOR_GRAYTEXT)), 10) << "the grayed item";
    int dark = 0;
    for (int y = client.top; y < client.top + 80; ++y)
        for (int x = client.left; x < client.left + 200; ++x)
            dark += kwbtest::inked(plat_screenPixel(x, y));
    EXPECT_GT(dark, 50) << "the others and the check mark";
    // The open title is highlighted; the drop-down starts at its left edge
    // below the menu bar, after the File title and its padding of 6.
    HDC measure = CreateCompatibleDC(nullptr);
    SIZE file{};
    GetTextExtentPoint32(measure, "File", 4, &file);
    DeleteDC(measure);
    // The text width of "File" plus a padding of 6 on each side. The File title starts at the
    // client area's left edge, so this is also where Edit begins.
    const int editLeft = file.cx + 12;
    int titleX = client.left + editLeft + 2;
    EXPECT_EQ(plat_screenPixel(titleX, client.top - 3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plat_screenPixel(client.left + editLeft + 20, client.top + 8), GetSysColor(COLOR_MENU));
    plat_userCloseMenu();
    plat_composeScreen();
    EXPECT_EQ(count(kClientColor), clientBefore);
    EXPECT_EQ(plat_screenPixel(titleX, client.top - 3), GetSysColor(COLOR_MENU));
}

TEST_F(Screen, PictureIsTheComposedScreen)
{
    // No composition is asked for here: writing the picture has to bring in the new window by
    // itself.
    flat(WS_POPUP | WS_VISIBLE, 0, RECT{10, 20, 110, 120}, kClientColor);
    std::string path = root() + "/screen.png";
    ASSERT_TRUE(plat_writeScreenPng(path.c_str()));
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> rgba = kwbtest::readRgba(path, width, height);
    ASSERT_EQ(width, 1024u);
    ASSERT_EQ(height, 768u);
    // Four bytes a pixel, row by row: column 20 of row 30 starts at (30 * 1024 + 20) * 4 = 122960.
    // The size checks above come first because they keep this index inside the data.
    const unsigned char* p = &rgba[(30u * width + 20u) * 4u];
    EXPECT_EQ(RGB(p[0], p[1], p[2]), kClientColor);
    p = &rgba[(300u * width + 300u) * 4u];
    EXPECT_EQ(RGB(p[0], p[1], p[2]), GetSysColor(COLOR_BACKGROUND));
}

} // namespace
