// Drop-down combo boxes: the arrow, the list dropped below the field (above
// it where the screen has no room), its keys and clicks and the
// notifications each step sends.
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/driver.h"
#include "plat/screen.h"
#include "support/death_root.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_run.h"

namespace {

constexpr int kCombo = 301;
std::vector<std::string> heard;

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kCombo) {
        switch (HIWORD(wParam)) {
        case CBN_DROPDOWN:
            heard.push_back("dropdown");
            break;
        case CBN_SELCHANGE:
            heard.push_back("selchange " +
                            std::to_string(SendMessage(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0)));
            break;
        case CBN_SELENDOK:
            heard.push_back("selendok");
            break;
        case CBN_SELENDCANCEL:
            heard.push_back("selendcancel");
            break;
        case CBN_CLOSEUP:
            heard.push_back("closeup");
            break;
        default:
            break;
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The list a combo box dropped: the screen's window of its class.
HWND droppedList()
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[32];
        GetClassName(w, name, sizeof name);
        if (std::string(name) == "ComboLBox" && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

RECT screenRect(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

class DropDown : public kwbtest::PlatformRootTest {
public:
    HWND parent = nullptr;
    HWND combo = nullptr;

    void SetUp() override
    {
        heard.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "KWBTEST:COMBOPARENT";
        RegisterClass(&wc);
        parent = CreateWindowEx(0, "KWBTEST:COMBOPARENT", "Combos", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        make(CBS_DROPDOWNLIST, 20);
    }
    void TearDown() override { plat_resetWindows(); }

    // A combo box at (20, 20) of the parent, made 22 + 5 rows tall, with
    // `count` rows "Row 00", "Row 01", ...
    void make(DWORD kind, int count)
    {
        if (combo)
            DestroyWindow(combo);
        combo = CreateWindowEx(0, "combobox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind, 20, 20, 150,
                               22 + 5 * PLAT_FONT_CY, parent, reinterpret_cast<HMENU>(kCombo), nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            char row[16];
            wsprintf(row, "Row %02d", i);
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        }
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        SetFocus(combo);
        heard.clear();
    }
    void keys(std::initializer_list<UINT> vks, UINT modifiers = 0)
    {
        for (UINT vk : vks)
            plat_userKey(combo, vk, modifiers);
    }
    // A click at a client point of `w`.
    static void click(HWND w, POINT p)
    {
        plat_userMouse(w, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        plat_userMouse(w, WM_LBUTTONUP, p.x, p.y, 0);
    }
    int selection() const { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }
};

TEST_F(DropDown, F4DropsTheListBelowTheFieldAndEnterChoosesTheRowTheArrowsSelected)
{
    keys({VK_F4});
    EXPECT_EQ(heard, std::vector<std::string>{"dropdown"});
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    RECT field = screenRect(combo);
    RECT at = screenRect(list);
    EXPECT_EQ(at.top, field.bottom) << "below the field";
    EXPECT_EQ(at.left, field.left);
    EXPECT_EQ(at.right - at.left, field.right - field.left);
    EXPECT_EQ(at.bottom - at.top, 5 * PLAT_FONT_CY + 2) << "the rows the combo box was made tall for";
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) << "20 rows do not fit: the list scrolls";
    EXPECT_EQ(GetFocus(), combo) << "the combo box keeps the focus";
    keys({VK_DOWN, VK_DOWN, VK_NEXT});
    EXPECT_EQ(selection(), 0) << "the arrows move the list's row, not yet the choice";
    keys({VK_RETURN});
    EXPECT_EQ(heard, (std::vector<std::string>{"dropdown", "selchange 7", "selendok", "closeup"}));
    EXPECT_EQ(droppedList(), nullptr);
    EXPECT_EQ(plat_windowText(combo), "Row 07");
}

TEST_F(DropDown, EscapeAClickOutsideAndF4AgainCloseTheListAsTheyShould)
{
    struct Case {
        const char* what;
        std::function<void(DropDown&)> close;
        std::vector<std::string> heard;
        int selection;
    } cases[] = {
        {"Escape: unchanged",
         [](DropDown& d) {
             d.keys({VK_DOWN, VK_ESCAPE});
         },
         {"dropdown", "selendcancel", "closeup"},
         0},
        {"a click outside: unchanged, and the click goes nowhere",
         [](DropDown& d) {
             d.keys({VK_DOWN});
             click(d.parent, POINT{300, 200});
         },
         {"dropdown", "selendcancel", "closeup"},
         0},
        {"a click on the field again: unchanged",
         [](DropDown& d) {
             d.keys({VK_DOWN});
             click(d.combo, POINT{10, 10});
         },
         {"dropdown", "selendcancel", "closeup"},
         0},
        {"F4 again takes the row selected",
         [](DropDown& d) {
             d.keys({VK_DOWN, VK_F4});
         },
         {"dropdown", "selchange 1", "selendok", "closeup"},
         1},
        {"Alt+Up too",
         [](DropDown& d) {
             d.keys({VK_DOWN, VK_DOWN}), d.keys({VK_UP}, FALT);
         },
         {"dropdown", "selchange 2", "selendok", "closeup"},
         2},
        {"a click on a row chooses it",
         [](DropDown&) {
             HWND list = droppedList();
             ASSERT_NE(list, nullptr);
             click(list, POINT{10, 3 * PLAT_FONT_CY + 4});
         },
         {"dropdown", "selchange 3", "selendok", "closeup"},
         3},
    };
    for (const Case& c : cases) {
        make(CBS_DROPDOWNLIST, 20);
        keys({VK_DOWN}, FALT);
        ASSERT_NE(droppedList(), nullptr) << c.what;
        c.close(*this);
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(selection(), c.selection) << c.what;
        EXPECT_EQ(droppedList(), nullptr) << c.what;
    }
}

TEST_F(DropDown, AClickOnTheArrowDropsTheListOfAnEditableComboAClickOnItsFieldPlacesTheCaret)
{
    make(CBS_DROPDOWN, 3);
    RECT client;
    GetClientRect(combo, &client);
    click(combo, POINT{2 + 2 * LOWORD(GetDialogBaseUnits()), client.bottom / 2});
    EXPECT_EQ(droppedList(), nullptr);
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    click(combo, POINT{client.right - 4, client.bottom / 2});
    EXPECT_NE(droppedList(), nullptr) << "the arrow";
    EXPECT_EQ(heard, std::vector<std::string>{"dropdown"});
}

TEST_F(DropDown, TheEditPartTakesTheKeysOfAnEditField)
{
    make(CBS_DROPDOWN, 0);
    plat_userType(combo, "ABCDEF");
    keys({VK_HOME, VK_RIGHT});
    keys({VK_RIGHT, VK_RIGHT}, FSHIFT);
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    keys({VK_DELETE});
    EXPECT_EQ(plat_windowText(combo), "ADEF");
    keys({VK_END, VK_BACK});
    EXPECT_EQ(plat_windowText(combo), "ADE");
    keys({VK_LEFT, VK_LEFT});
    plat_userType(combo, "x");
    EXPECT_EQ(plat_windowText(combo), "AxDE");
}

TEST_F(DropDown, NearTheBottomOfTheScreenTheListDropsAboveTheField)
{
    MoveWindow(parent, 100, 680, 400, 80, TRUE);
    keys({VK_F4});
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screenRect(list).bottom, screenRect(combo).top);
}

TEST_F(DropDown, TheScreenShowsTheArrowAndTheListOverTheOtherWindows)
{
    plat_composeScreen();
    RECT field = screenRect(combo);
    // The arrow button: face, with its dark triangle in the middle.
    EXPECT_EQ(plat_screenPixel(field.right - 3, field.top + 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(plat_screenPixel(field.right - 8, (field.top + field.bottom) / 2), GetSysColor(COLOR_BTNTEXT));
    // A window made later stands where the list drops.
    HWND other = CreateWindowEx(0, "static", "", WS_POPUP | WS_VISIBLE, field.left, field.bottom, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    SetFocus(combo);
    keys({VK_F4, VK_DOWN, VK_DOWN});
    HWND list = droppedList();
    ASSERT_NE(list, nullptr);
    plat_composeScreen();
    RECT at = screenRect(list);
    // The third row is selected: drawn in the highlight, above that window.
    EXPECT_EQ(plat_screenPixel(at.left + 40, at.top + 1 + 2 * PLAT_FONT_CY + 2), GetSysColor(COLOR_HIGHLIGHT));
    DestroyWindow(other);
}

INT_PTR CALLBACK pickProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            SendDlgItemMessage(dlg, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendDlgItemMessage(dlg, kCombo, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

class ComboSnapshot : public kwbtest::DeathTestRootTest {};

// The scripted user's snapshot of a combo box shows its list while it is
// dropped, the row the keys moved to marked, and the choice alone once closed.
TEST_F(ComboSnapshot, ShowsTheDroppedListWithItsSelectedRow)
{
    const std::string transcript = kwbtest::scriptedRunTranscript(
        shared(),
        [] {
            HINSTANCE module = plat_moduleHandle("snapshottest");
            plat_registerDialog(module, PlatDialog{"PICK",
                                                   0,
                                                   "Pick",
                                                   DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION,
                                                   10,
                                                   10,
                                                   120,
                                                   80,
                                                   {
                                                       DlgComboBox(kCombo, 5, 5, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
                                                       DlgDefPushButton("OK", IDOK, 60, 60, 50, 14),
                                                   },
                                                   "MS Sans Serif",
                                                   8});
            DialogBoxParam(module, "PICK", nullptr, pickProc, 0);
        },
        "dialog PICK\n    snapshot 301\n    key F4\n    key Down\n    snapshot 301\n    key Escape\n"
        "    snapshot 301\n    click 1\n");
    EXPECT_NE(transcript.find("snapshot 301\n  control 301 \"Alpha\" closed\nkey F4\nkey Down\n"
                              "snapshot 301\n  control 301 \"Alpha\" dropped\n  row 0 \"Alpha\"\n"
                              "  row 1 \"Beta\" selected\n  row 2 \"Gamma\"\nkey Escape\n"
                              "snapshot 301\n  control 301 \"Alpha\" closed\nclick 1\n"),
              std::string::npos)
        << transcript;
}

constexpr int kOwnerList = 302;

INT_PTR CALLBACK ownerListProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        for (LPARAM data : {11, 12, 13})
            SendDlgItemMessage(dlg, kOwnerList, LB_ADDSTRING, 0, data);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

// A list its owner draws without strings keeps only data: the snapshot
// counts its rows instead of reading the data as text.
TEST_F(ComboSnapshot, CountsTheRowsOfAListItsOwnerDraws)
{
    const std::string transcript = kwbtest::scriptedRunTranscript(
        shared(),
        [] {
            HINSTANCE module = plat_moduleHandle("snapshottest");
            plat_registerDialog(module, PlatDialog{"OWNED",
                                                   0,
                                                   "Owned",
                                                   DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION,
                                                   10,
                                                   10,
                                                   120,
                                                   80,
                                                   {
                                                       DlgListBox(kOwnerList, 5, 5, 80, 50,
                                                                  LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP),
                                                       DlgDefPushButton("OK", IDOK, 60, 60, 50, 14),
                                                   },
                                                   "MS Sans Serif",
                                                   8});
            DialogBoxParam(module, "OWNED", nullptr, ownerListProc, 0);
        },
        "dialog OWNED\n    snapshot 302\n    click 1\n");
    EXPECT_NE(transcript.find("snapshot 302\n  control 302 \"\"\n  rows 3 drawn by their owner\nclick 1\n"),
              std::string::npos)
        << transcript;
}

} // namespace
