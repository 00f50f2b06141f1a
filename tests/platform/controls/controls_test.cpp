/*
 * Checks list boxes and multi-line edits against known texts, positions and paintings. The list
 * tests open one modal dialog whose procedure fills a sorted list with pointers to the fixture's
 * records; a scripted action then sends messages to the open list and presses OK. Notifications
 * are collected in a ListRecord that the test reads after the dialog has closed. The tests on tab
 * stops and line wrapping need no dialog: they create a control directly, let it paint and compare
 * where the recorded texts were drawn.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "plat/driver.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

constexpr int kList = 201;

// A record that list items point to, as the system's lists carry model records.
struct Unit {
    std::string name;
    int number;
};

// Passed to unitsProc as the init parameter. It borrows the units, and the list items point to the
// vector's elements, so the vector must not grow or shrink while the dialog is open.
struct ListRecord {
    std::vector<Unit>* units = nullptr;
    std::vector<std::string> notifications; // "selchange <text> <number>", "dblclk ..."
};

// Registers the dialog on the first call only. The list has LBS_SORT, on which the order expected
// by the tests rests.
HINSTANCE testModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("controlstest");
        plat_registerDialog(m, PlatDialog{"UNITS",
                                          0,
                                          "Units",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          0,
                                          0,
                                          160,
                                          120,
                                          {
                                              DlgListBox(kList, 5, 5, 150, 40, LBS_SORT | WS_VSCROLL | WS_TABSTOP),
                                              DlgDefPushButton("OK", IDOK, 55, 100, 50, 14),
                                          }});
        return m;
    }();
    return module;
}

// Needs a selected item that carries a Unit, because the item data is followed as a pointer, and a
// text that fits into 64 characters with its null. Both hold for the fixture's units when a
// notification arrives.
std::string describeSelection(HWND list, const char* what)
{
    int sel = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    char text[64];
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    auto* unit = reinterpret_cast<Unit*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    return std::string(what) + " " + text + " " + std::to_string(unit->number);
}

INT_PTR CALLBACK unitsProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* rec = reinterpret_cast<ListRecord*>(GetWindowLongPtr(dlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        // The pointer fetched at the top was still null, since it has only now been stored in the
        // window.
        rec = reinterpret_cast<ListRecord*>(lParam);
        for (Unit& u : *rec->units) {
            // LB_ADDSTRING returns the place that the sorting gave the item. The data must be set
            // at that index at once, because a later insertion may move the item. The loop runs
            // over references, so the address stored is that of the vector's element and not of a
            // copy.
            auto index = SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u.name.c_str()));
            SendDlgItemMessage(dlg, kList, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&u));
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE)
            rec->notifications.push_back(describeSelection(reinterpret_cast<HWND>(lParam), "selchange"));
        else if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK)
            rec->notifications.push_back(describeSelection(reinterpret_cast<HWND>(lParam), "dblclk"));
        else if (LOWORD(wParam) == IDOK)
            EndDialog(dlg, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

// Opens the same list for each test with eight units, given out of order and in mixed case. rec
// takes the address of units and is therefore declared after it.
class ListBox : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
    // Added in this order; each later insertion moves the earlier items.
    std::vector<Unit> units{{"delta", 4}, {"Alpha", 1},  {"charlie", 3}, {"_spare", 9},
                            {"Bravo", 2}, {"alpha2", 5}, {"10", 10},     {"9", 11}};
    ListRecord rec{&units, {}};

    // The action is queued before the modal call, which returns only when the dialog ends. Each
    // action therefore has to finish with d.ok(), and the IDOK expected here confirms that it did.
    void run(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog("UNITS", std::move(act));
        EXPECT_EQ(DialogBoxParam(testModule(), "UNITS", owner, unitsProc, reinterpret_cast<LPARAM>(&rec)), IDOK);
    }
};

TEST_F(ListBox, SortedInsertionFollowsTheCollation)
{
    // "10" stands before "9" because texts are compared character by character and not as numbers.
    run([](kwbtest::Dialog& d) {
        // The documented collation: punctuation, then digits, then letters
        // with case ignored.
        EXPECT_EQ(d.items(kList),
                  (std::vector<std::string>{"_spare", "10", "9", "Alpha", "alpha2", "Bravo", "charlie", "delta"}));
        d.ok();
    });
}

TEST_F(ListBox, FindStringExactIgnoresCaseAndWholeTextsOnly)
{
    run([](kwbtest::Dialog& d) {
        HWND list = d.item(kList);
        // The search begins behind the start index, wraps at the end and looks at the start item
        // last; -1 begins at the top. From 3, "alpha" as a whole text comes round to Alpha at 3
        // again, while as a beginning it already matches alpha2 at 4. From 7, the last item, "10"
        // is found at 1.
        struct Case {
            int start;
            const char* text;
            LRESULT exact;
            LRESULT prefix;
        } cases[] = {
            {-1, "ALPHA", 3, 3},   {-1, "alph", LB_ERR, 3},      {3, "alpha", 3, 4}, // from behind the start, wrapping
            {-1, "Charlie", 6, 6}, {-1, "echo", LB_ERR, LB_ERR}, {7, "10", 1, 1},
        };
        for (const Case& c : cases) {
            auto text = reinterpret_cast<LPARAM>(c.text);
            auto start = static_cast<WPARAM>(c.start);
            EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, start, text), c.exact) << c.text << " after " << c.start;
            EXPECT_EQ(SendMessage(list, LB_FINDSTRING, start, text), c.prefix) << c.text << " after " << c.start;
        }
        d.ok();
    });
}

TEST_F(ListBox, PointerItemDataFollowsItsItem)
{
    run([&](kwbtest::Dialog& d) {
        // The names were added in another order than they are shown, so this fails if an insertion
        // moves a text without its data.
        for (int i = 0; i < static_cast<int>(units.size()); ++i) {
            auto* unit = reinterpret_cast<Unit*>(d.itemData(kList, i));
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->name, d.items(kList)[static_cast<size_t>(i)]);
        }
        HWND list = d.item(kList);
        // Deleting item 0 moves alpha2 from 4 to 3, and inserting at 0 moves it back to 4, with
        // its record number 5. LB_INSERTSTRING takes the given place and does not sort.
        SendMessage(list, LB_DELETESTRING, 0, 0);
        SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("aaa"));
        EXPECT_EQ(reinterpret_cast<Unit*>(d.itemData(kList, 4))->number, 5) << "alpha2 keeps its record";
        d.ok();
    });
}

// Long enough that items are put into, and taken from, the middle of a list
// held in several pieces: every answer as a plain sorted vector gives it.
TEST_F(ListBox, ALongListKeepsItsOrderThroughInsertionsAndDeletions)
{
    run([](kwbtest::Dialog& d) {
        HWND list = d.item(kList);
        // Removes the units that the dialog was filled with, so that the list and the expected
        // vector both start empty.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        std::vector<std::pair<std::string, int>> expected;
        char text[16];
        for (int i = 0; i < 3000; ++i) {
            // 3001 is prime and no divisor of 7919, so the 3000 keys are all different and jump
            // about: 0, 1917, 833 and so on. Written with five digits, their order as texts is
            // their order as numbers.
            const int key = (i * 7919) % 3001;
            std::snprintf(text, sizeof text, "k%05d", key);
            // The index where the plain vector would put the text, which is also the index that
            // the list has to answer with.
            const auto at = static_cast<size_t>(
                std::upper_bound(expected.begin(), expected.end(), std::string(text),
                                 [](const std::string& t, const auto& item) { return t < item.first; }) -
                expected.begin());
            if (i % 5 == 4) { // now and then at a place the caller gives, its sorted place
                ASSERT_EQ(SendMessage(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(text)),
                          static_cast<LRESULT>(at));
            } else {
                ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), static_cast<LRESULT>(at))
                    << text;
            }
            // The data is the running number and not the place, so a text and its data that come
            // apart are noticed at the end.
            SendMessage(list, LB_SETITEMDATA, at, i);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), {text, i});
        }
        // Each deletion moves the rest up by one, so a step of 2 removes every third of the
        // original items: 0, 3, 6 and so on. That takes 1000 of the 3000 out, from all over the
        // list. LB_DELETESTRING answers with the number of items left, hence the size less one
        // before the vector follows.
        for (size_t at = 0; at < expected.size(); at += 2) {
            ASSERT_EQ(SendMessage(list, LB_DELETESTRING, at, 0), static_cast<LRESULT>(expected.size() - 1));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        const std::vector<std::string> items = d.items(kList);
        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(items[i], expected[i].first) << "item " << i;
            ASSERT_EQ(d.itemData(kList, static_cast<int>(i)), expected[i].second) << "item " << i;
        }
        d.ok();
    });
}

TEST_F(ListBox, SelectionNotificationsReachTheDialogProcedure)
{
    run([](kwbtest::Dialog& d) {
        SendMessage(d.item(kList), LB_SETCURSEL, 1, 0);
        d.select(kList, "charlie");
        d.select(kList, "charlie");
        // A double click on item 7, delta, selects it first and so gives two notifications. The Up
        // key then goes from 7 to 6, which is charlie again.
        d.doubleClick(kList, 7);
        d.key(VK_UP);
        d.ok();
    });
    // LB_SETCURSEL from code and a click on the selected item do not notify.
    EXPECT_EQ(rec.notifications, (std::vector<std::string>{"selchange charlie 3", "selchange delta 4", "dblclk delta 4",
                                                           "selchange charlie 3"}));
}

// Tab stops count quarters of the list's own average character: a list in a
// font wider than its dialog's puts its columns further right, under the
// headings that were laid out for that font.
class ListBoxTabStops : public kwbtest::PlatformRootTest {
protected:
    void TearDown() override { plat_resetWindows(); }
};

TEST_F(ListBoxTabStops, CountQuartersOfTheListsOwnFont)
{
    HWND owner = kwbtest::makeTestWindow();
    HWND list = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, 0, 0, 600, 100, owner,
                               nullptr, nullptr, nullptr);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A\tB"));
    int stop = 100;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    // Repaints the list at once, so that the records belong to the font in force now, and gives
    // the left edge of the text behind the tab, or -1 if it was not drawn.
    auto columnOfB = [&] {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        for (const PlatDrawRecord& r : plat_paintRecords(list))
            if (r.op == PLAT_DRAW_TEXT && r.text == "B")
                return static_cast<int>(r.deviceRect.left);
        return -1;
    };
    // The average width of the 52 letters, rounded to the nearest unit: a total of 390 gives 15
    // for each pair and (15 + 1) / 2 = 8. The old font is selected back before the device context
    // is released.
    auto averageOf = [&](HFONT font) {
        HDC dc = GetDC(list);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        const char* letters = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
        GetTextExtentPoint32(dc, letters, 52, &size);
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        return (size.cx / 26 + 1) / 2;
    };
    // A stop of 100 quarters is 25 average characters; with an average of 8 the column would begin
    // at 200.
    EXPECT_EQ(columnOfB(), stop / 4 * LOWORD(GetDialogBaseUnits())) << "the dialog font's quarters";
    HFONT wide =
        CreateFont(2 * PLAT_FONT_CY, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(wide), FALSE);
    const int average = averageOf(wide);
    // If the new font were not wider, the last expectation could hold even for a list that still
    // counts in the dialog's font.
    ASSERT_GT(average, LOWORD(GetDialogBaseUnits()));
    // The stops are not sent again after the change of font, so the list has to keep them in
    // quarters and work out the place anew.
    EXPECT_EQ(columnOfB(), stop / 4 * average) << "the list's own font's quarters";
    // The window goes before the font, which it uses until then.
    DestroyWindow(list);
    DeleteObject(wide);
}

class MultiLineEdit : public kwbtest::PlatformRootTest {
protected:
    HWND owner = kwbtest::makeTestWindow();
};

// Shows that wrapping changes only what is painted. The width is measured in the same font that
// the edit is given, so that the places of the breaks follow from counting characters.
TEST_F(MultiLineEdit, TheFormattingRectangleWrapsLinesAtItsWidth)
{
    HWND edit = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 400, 200, owner, nullptr,
                               nullptr, nullptr);
    RECT rect{};
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.right, 400) << "the client rectangle until one is set";
    // In the fixed face, ten characters to a line.
    HFONT fixed = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fixed), FALSE);
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, fixed);
    // In a fixed face one letter's width serves for all of them.
    INT advance = 0;
    GetCharWidth(measure, 'A', 'A', &advance);
    TEXTMETRIC tm{};
    GetTextMetrics(measure, &tm);
    DeleteDC(measure);
    // Starts at 4, 2 and not at the corner, so that the rows' positions show whether the rectangle
    // is followed.
    const RECT format{4, 2, 4 + 10 * advance, 200};
    SendMessage(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.left, 4);
    EXPECT_EQ(rect.right, 4 + 10 * advance);
    // Ten characters fit. "ONE TWO THREE" has 13 and breaks at the blank before THREE, which is
    // not drawn; the 14 letters without a blank are cut after the tenth, J; SHORT fits as it is.
    SetWindowText(edit, "ONE TWO THREE\r\nABCDEFGHIJKLMN\r\nSHORT");
    UpdateWindow(edit);
    std::vector<std::pair<std::string, POINT>> rows;
    for (const PlatDrawRecord& r : plat_paintRecords(edit))
        if (r.op == PLAT_DRAW_TEXT)
            rows.emplace_back(r.text, POINT{r.rect.left, r.rect.top});
    const std::vector<std::string> expected = {"ONE TWO", "THREE", "ABCDEFGHIJ", "KLMN", "SHORT"};
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, expected[i]);
        EXPECT_EQ(rows[i].second.x, 4);
        // Rows follow each other without a gap: row 0 is at 2 and row 3 at 2 plus three text
        // heights.
        EXPECT_EQ(rows[i].second.y, 2 + static_cast<int>(i) * tm.tmHeight);
    }
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3) << "the text's own lines are unchanged";
}

} // namespace
