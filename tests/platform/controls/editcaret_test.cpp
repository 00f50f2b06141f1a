// Edit fields as a person works them: the caret at the insertion point,
// the selection made by mouse and keys and drawn highlighted, typing over
// it, the clipboard's keys, EM_SETSEL, EM_GETSEL and EM_REPLACESEL, and a
// multi-line field scrolled to its caret.
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "plat/clock.h"
#include "plat/driver.h"
#include "plat/screen.h"
#include "support/platform_root_fixture.h"
#include "support/test_window.h"

namespace {

class EditCaret : public kwbtest::PlatformRootTest {
public:
    HWND owner = kwbtest::makeTestWindow();
    HWND edit = nullptr;

    void SetUp() override
    {
        plat_useVirtualClock(0);
        MoveWindow(owner, 50, 50, 500, 300, TRUE);
        edit = make(0, 300, 24);
        SetWindowText(edit, "Hello brave world");
        SetFocus(edit);
    }
    void TearDown() override
    {
        plat_resetWindows();
        plat_useRealClock();
    }
    // The edits draw in the fixed face, so that a character's place is n
    // advances in.
    HWND make(DWORD style, int width, int height)
    {
        HWND w = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, height, owner,
                                nullptr, nullptr, nullptr);
        SendMessage(w, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        return w;
    }
    // The fixed face's row.
    static int rowY()
    {
        HDC measure = CreateCompatibleDC(nullptr);
        SelectObject(measure, GetStockObject(ANSI_FIXED_FONT));
        TEXTMETRIC tm{};
        GetTextMetrics(measure, &tm);
        DeleteDC(measure);
        return tm.tmHeight;
    }
    static int charX()
    {
        HDC measure = CreateCompatibleDC(nullptr);
        SelectObject(measure, GetStockObject(ANSI_FIXED_FONT));
        INT advance = 0;
        GetCharWidth(measure, 'A', 'A', &advance);
        DeleteDC(measure);
        return advance;
    }
    std::pair<DWORD, DWORD> selection(HWND w) const
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    void keys(std::initializer_list<UINT> vks, UINT modifiers = 0)
    {
        for (UINT vk : vks)
            plat_userKey(edit, vk, modifiers);
    }
    // The client point of character `n` of the text, on its row (the text
    // starts at the client area's left edge).
    static POINT at(int n) { return POINT{n * charX() + 1, rowY() / 2}; }
};

TEST_F(EditCaret, TheKeysMoveTheCaretAndShiftWithThemSelects)
{
    struct Case {
        const char* what;
        std::function<void(EditCaret&)> keys;
        std::pair<DWORD, DWORD> selection;
    } cases[] = {
        {"Home, Right twice",
         [](EditCaret& e) {
             e.keys({VK_HOME, VK_RIGHT, VK_RIGHT});
         },
         {2, 2}},
        {"End, Shift+Left three times",
         [](EditCaret& e) {
             e.keys({VK_END});
             e.keys({VK_LEFT, VK_LEFT, VK_LEFT}, FSHIFT);
         },
         {14, 17}},
        {"Shift+Home from the middle",
         [](EditCaret& e) {
             e.keys({VK_HOME, VK_RIGHT, VK_RIGHT, VK_RIGHT});
             e.keys({VK_HOME}, FSHIFT);
         },
         {0, 3}},
        {"Ctrl+Right goes to the next word, Ctrl+Shift+Right selects the one after",
         [](EditCaret& e) {
             e.keys({VK_HOME});
             e.keys({VK_RIGHT}, FCONTROL);
             e.keys({VK_RIGHT}, FCONTROL | FSHIFT);
         },
         {6, 12}},
        {"Left on a selection goes to its start",
         [](EditCaret& e) {
             SendMessage(e.edit, EM_SETSEL, 6, 11);
             e.keys({VK_LEFT});
         },
         {6, 6}},
        {"Ctrl+A selects all", [](EditCaret& e) { e.keys({'A'}, FCONTROL); }, {0, 17}},
    };
    for (const Case& c : cases) {
        SendMessage(edit, EM_SETSEL, 0, 0);
        c.keys(*this);
        EXPECT_EQ(selection(edit), c.selection) << c.what;
    }
}

TEST_F(EditCaret, TheMousePlacesTheCaretADragSelectsADoubleClickTakesAWord)
{
    plat_userMouse(edit, WM_LBUTTONDOWN, at(3).x, at(3).y, MK_LBUTTON);
    plat_userMouse(edit, WM_LBUTTONUP, at(3).x, at(3).y, 0);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{3, 3}));
    plat_userMouse(edit, WM_LBUTTONDOWN, at(8).x, at(8).y, MK_LBUTTON | MK_SHIFT);
    plat_userMouse(edit, WM_LBUTTONUP, at(8).x, at(8).y, MK_SHIFT);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{3, 8})) << "Shift extends from the caret";
    plat_userAdvanceClock(1000);
    plat_userMouse(edit, WM_LBUTTONDOWN, at(1).x, at(1).y, MK_LBUTTON);
    plat_userMouse(edit, WM_MOUSEMOVE, at(5).x, at(5).y, MK_LBUTTON);
    plat_userMouse(edit, WM_LBUTTONUP, at(5).x, at(5).y, 0);
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{1, 5})) << "the drag";
    plat_userAdvanceClock(1000);
    for (int click = 0; click < 2; ++click) {
        plat_userMouse(edit, WM_LBUTTONDOWN, at(8).x, at(8).y, MK_LBUTTON);
        plat_userMouse(edit, WM_LBUTTONUP, at(8).x, at(8).y, 0);
    }
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{6, 12})) << "the word and the blank after it";
}

TEST_F(EditCaret, TypingReplacesTheSelectionAndTheClipboardKeysCopyCutAndPaste)
{
    SendMessage(edit, EM_SETSEL, 6, 11);
    plat_userType(edit, "bold");
    EXPECT_EQ(plat_windowText(edit), "Hello bold world");
    SendMessage(edit, EM_SETSEL, 0, 5);
    keys({'C'}, FCONTROL);
    keys({VK_END});
    keys({'V'}, FCONTROL);
    EXPECT_EQ(plat_windowText(edit), "Hello bold worldHello");
    SendMessage(edit, EM_SETSEL, 5, 10);
    keys({'X'}, FCONTROL);
    EXPECT_EQ(plat_windowText(edit), "Hello worldHello");
    keys({VK_HOME});
    keys({VK_INSERT}, FSHIFT);
    EXPECT_EQ(plat_windowText(edit), " boldHello worldHello");
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new"));
    EXPECT_EQ(plat_windowText(edit), "new");
    EXPECT_EQ(selection(edit), (std::pair<DWORD, DWORD>{3, 3}));
    // A password is not copied.
    HWND secret = make(ES_PASSWORD, 100, 24);
    SetWindowText(secret, "hidden");
    SendMessage(secret, EM_SETSEL, 0, -1);
    plat_userKey(secret, 'C', FCONTROL);
    SendMessage(edit, EM_SETSEL, 0, -1);
    keys({'V'}, FCONTROL);
    EXPECT_EQ(plat_windowText(edit), " bold");
}

TEST_F(EditCaret, TheCaretBlinksAtTheInsertionPointAndTheSelectionShowsHighlighted)
{
    SendMessage(edit, EM_SETSEL, 4, 4);
    plat_composeScreen();
    // A one-line field's text stands two pixels in and in the middle of
    // its height.
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    RECT client;
    GetClientRect(edit, &client);
    origin.x += 2;
    int x = origin.x + 4 * charX();
    int y = origin.y + client.bottom / 2;
    COLORREF on = plat_screenPixel(x, y);
    plat_userAdvanceClock(600);
    plat_composeScreen();
    COLORREF off = plat_screenPixel(x, y);
    EXPECT_NE(on, off) << "the caret blinks";
    EXPECT_EQ(off ^ on, 0xFFFFFFu) << "drawn inverted";
    SetFocus(owner);
    plat_userAdvanceClock(600);
    plat_composeScreen();
    EXPECT_EQ(plat_screenPixel(x, y), off) << "no caret without the focus";
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 6, 11);
    plat_composeScreen();
    int highlighted = 0;
    for (int px = origin.x + 6 * charX(); px < origin.x + 11 * charX(); ++px)
        for (int py = origin.y; py < origin.y + client.bottom; ++py)
            highlighted += plat_screenPixel(px, py) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(highlighted, 5 * charX() * PLAT_FONT_CY / 2) << "the selection";
}

TEST_F(EditCaret, ALongLineScrollsToTheCaretAndAMultiLineFieldToItsRow)
{
    HWND narrow = make(ES_AUTOHSCROLL, 10 * charX(), 24);
    SetFocus(narrow);
    plat_userType(narrow, "ABCDEFGHIJKLMNOPQRST");
    plat_composeScreen();
    int firstX = 1 << 20;
    for (const PlatDrawRecord& r : plat_paintRecords(narrow))
        if (r.op == PLAT_DRAW_TEXT)
            firstX = std::min<int>(firstX, r.rect.left);
    EXPECT_LT(firstX, 0) << "the start scrolled off to the left";

    HWND lines = make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 200, 5 * rowY() + 2);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + (i < 19 ? "\r\n" : "");
    SetWindowText(lines, text.c_str());
    SetFocus(lines);
    EXPECT_EQ(SendMessage(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    plat_userKey(lines, VK_END, FCONTROL);
    EXPECT_EQ(SendMessage(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 15) << "the last row in view";
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(lines, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(info.nPage, 5u);
    EXPECT_EQ(info.nPos, 15);
    SendMessage(lines, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(SendMessage(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 12) << "three rows a notch";
    plat_userKey(lines, VK_UP);
    EXPECT_EQ(SendMessage(lines, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 18);
}

// A multi-line field that scrolls across keeps each line on one row: its
// bar spans the widest line, the bar and the caret move the text across.
TEST_F(EditCaret, AMultiLineFieldThatScrollsAcrossKeepsItsLinesWhole)
{
    HWND report =
        make(ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, 10 * charX() + 20, 8 * rowY());
    RECT client{};
    GetClientRect(report, &client);
    SetWindowText(report, "short\r\n0123456789012345678901234567890123456789\r\nend");
    SetFocus(report);
    EXPECT_EQ(SendMessage(report, EM_GETLINECOUNT, 0, 0), 3) << "no line wrapped";
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(report, SB_HORZ, &info);
    EXPECT_EQ(info.nMax, 40 * charX() - 1);
    EXPECT_EQ(info.nPage, static_cast<UINT>(client.right));
    EXPECT_EQ(info.nPos, 0);
    const auto leftmost = [&] {
        plat_composeScreen();
        int x = 1 << 20;
        for (const PlatDrawRecord& r : plat_paintRecords(report))
            if (r.op == PLAT_DRAW_TEXT)
                x = std::min<int>(x, r.rect.left);
        return x;
    };
    EXPECT_GE(leftmost(), 0);
    SendMessage(report, WM_HSCROLL, SB_BOTTOM, 0);
    GetScrollInfo(report, SB_HORZ, &info);
    EXPECT_EQ(info.nPos, 40 * charX() - client.right) << "the long line's end at the right edge";
    EXPECT_LT(leftmost(), 0);
    SendMessage(report, WM_HSCROLL, SB_TOP, 0);
    EXPECT_GE(leftmost(), 0);
    // The caret at the long line's end brings it into view.
    SendMessage(report, EM_SETSEL, 46, 46);
    GetScrollInfo(report, SB_HORZ, &info);
    EXPECT_GT(info.nPos, 0);
}

// The rows a multi-line field keeps between edits and lays out again only
// where an edit touched them are the rows of a field given the same text
// afresh, after every kind of edit anywhere in the text: typed characters,
// Enter, Backspace over a line break, a selection typed over, lines pasted.
TEST_F(EditCaret, AFieldEditedAtRandomDrawsTheRowsOfAFieldGivenItsTextAfresh)
{
    const int rows = 80;
    auto tall = [&] { return make(ES_MULTILINE | WS_VSCROLL, 30 * charX(), rows * rowY() + 2); };
    auto drawn = [](HWND field) {
        UpdateWindow(field);
        std::vector<std::tuple<int, int, std::string>> texts;
        for (const PlatDrawRecord& r : plat_paintRecords(field))
            if (r.op == PLAT_DRAW_TEXT)
                texts.emplace_back(r.rect.left, r.rect.top, r.text);
        return texts;
    };
    for (bool wrapping : {false, true}) {
        SCOPED_TRACE(wrapping ? "wrapped in a narrow rectangle" : "unwrapped");
        const RECT format{1, 1, 16 * charX(), rows * rowY()};
        HWND field = tall();
        if (wrapping)
            SendMessage(field, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
        SetWindowText(field, "first line\r\nsecond one here\r\n\r\nfourth");
        std::mt19937 random(7);
        for (int step = 0; step < 300; ++step) {
            const auto length = static_cast<int>(GetWindowTextLength(field));
            const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const int to = random() % 4 == 0 ? std::min(length, at + static_cast<int>(random() % 12)) : at;
            SendMessage(field, EM_SETSEL, static_cast<WPARAM>(at), to);
            switch (random() % 6) {
            case 0:
                SendMessage(field, WM_CHAR, '\r', 0);
                break;
            case 1:
                SendMessage(field, WM_CHAR, '\b', 0);
                break;
            case 2:
                SendMessage(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("pasted words\r\nand a line"));
                break;
            case 3:
                SendMessage(field, WM_CHAR, ' ', 0);
                break;
            default:
                SendMessage(field, WM_CHAR, static_cast<WPARAM>('a' + random() % 26), 0);
                break;
            }
            std::string text(static_cast<size_t>(GetWindowTextLength(field)) + 1, '\0');
            GetWindowText(field, text.data(), static_cast<int>(text.size()));
            text.pop_back();
            if (text.size() > 300) // stays within the field's rows
                SetWindowText(field, text.substr(0, 150).c_str());
            HWND fresh = tall();
            if (wrapping)
                SendMessage(fresh, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
            SetWindowText(fresh, text.size() > 300 ? text.substr(0, 150).c_str() : text.c_str());
            ASSERT_EQ(drawn(field), drawn(fresh)) << "step " << step;
            DestroyWindow(fresh);
        }
    }
}

} // namespace
