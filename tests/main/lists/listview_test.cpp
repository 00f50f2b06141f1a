// The list view control on a parent window that answers the cell-text
// requests from a table: metrics, columns, rows, selection, the notification
// protocol, drawing as recorded, the header's mouse handling, the column
// widths in the profile and the row sort.
#include "main/listview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/ini.h>

#include "main_fixture.h"
#include "objs/profile.h"
#include "support/assert_hook.h"
#include "support/record_capture.h"

namespace maintest {
namespace {

// What the parent window answers with and what it has been told. The cells are keyed by item and
// column, not by row, so answers stay right when rows move.
struct Parent {
    std::map<std::pair<ListView::Item, int>, std::string> cells;
    bool answer = true;
    std::vector<std::pair<int, int>> heard; // (code, column)
    // Filled for text requests only, so its indexes do not run parallel to those of heard.
    std::vector<int> notifyRows;
    int controlId = 0;
};

// The window procedure is a plain function and reaches the running test's table through this
// pointer. While it is null, commands go to the default procedure.
Parent* gParent = nullptr;

// The long parameter of WM_COMMAND is taken as the ListView object itself, not as a window handle
// as is usual in Win32. Only list views may therefore send commands to this parent.
LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && gParent) {
        auto* view = reinterpret_cast<ListView*>(lParam);
        const int code = HIWORD(wParam);
        gParent->controlId = LOWORD(wParam);
        gParent->heard.emplace_back(code, view->getNotifyColumn());
        if (code == HLVN_GETTEXT) {
            gParent->notifyRows.push_back(view->getNotifyRow());
            if (gParent->answer) {
                auto found = gParent->cells.find({view->getNotifyItem(), view->getNotifyColumn()});
                // A cell missing from the table is answered with an empty text. That differs from
                // answer being false, where the view's text is not touched at all.
                view->setNotifyText(found == gParent->cells.end() ? "" : found->second.c_str());
            }
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ListViewTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        // Set before any window is created, so that notifications sent during creation already
        // find the table.
        gParent = &parent;
        ListView::registerClass();
        WNDCLASS wc{};
        wc.lpfnWndProc = parentProc;
        wc.hInstance = main_getModule();
        wc.lpszClassName = "ListViewTestParent";
        // The result is not checked, because an earlier test in the same process may already have
        // registered the class.
        RegisterClass(&wc);
        host_ = CreateWindowEx(0, "ListViewTestParent", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 500, window(), nullptr,
                               main_getModule(), nullptr);
    }
    void TearDown() override
    {
        // The host goes first, while gParent still points at the table, so commands sent while the
        // views are being destroyed can still be recorded.
        DestroyWindow(host_);
        gParent = nullptr;
        MainLibTest::TearDown();
    }
    // The 77 passed in the menu argument is the child's control id, which comes back in the low
    // word of each WM_COMMAND. The view belongs to its window: tests destroy the window or leave
    // it to the host, and do not delete the pointer.
    ListView* makeView(int width = 400, int height = 300)
    {
        HWND w = CreateWindowEx(0, "ListView", "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, host_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), main_getModule(), nullptr);
        return static_cast<ListView*>(WinControl::fromHwnd(w));
    }
    static int checkWidth() { return LOWORD(GetMenuCheckMarkDimensions()); }
    static int checkHeight() { return HIWORD(GetMenuCheckMarkDimensions()); }

    Parent parent;
    HWND host_ = nullptr;
};

TEST_F(ListViewTest, MetricsComeFromTheCheckMarkAndUnitsFromTheHeaderFont)
{
    ListView* view = makeView();
    ASSERT_NE(view, nullptr);
    // The products are cut to whole pixels, not rounded. A check mark 13 pixels high and wide
    // would give a header of 18 (from 18.2) and a tolerance of 3 (from 3.9).
    EXPECT_EQ(view->getHeaderHeight(), static_cast<int>(checkHeight() * 1.4));
    EXPECT_EQ(view->getDividerTolerance(), static_cast<int>(checkWidth() * 0.3));
    EXPECT_EQ(view->getRowHeight(), checkHeight());
    const int pixels = view->unitsToPixels(30);
    EXPECT_EQ(view->pixelsToUnits(pixels), 30);
    view->addColumn("Name", 30, 0);
    EXPECT_EQ(view->getColumnPixelWidth(0), pixels);
    EXPECT_EQ(view->getColumnWidth(0), 30);
    view->addColumn("Second", 10, 0);
    EXPECT_EQ(view->getColumnX(1), pixels);
}

TEST_F(ListViewTest, TitlesKeep39CharactersAndTheHundredAndFirstColumnIsRefused)
{
    ListView* view = makeView();
    view->addColumn(std::string(45, 'T').c_str(), 10, 0);
    EXPECT_EQ(view->getColumnTitle(0), std::string(39, 'T'));
    // Starts at 1 because the long title already takes column 0, so the loop fills the view
    // exactly to its limit.
    for (int i = 1; i < LISTVIEW_MAX_COLUMNS; ++i)
        view->addColumn("c", 1, 0);
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(view->addColumn("extra", 1, 0));
    EXPECT_EQ(view->getColumnCount(), LISTVIEW_MAX_COLUMNS);
    EXPECT_INTERNAL_FAILURE(view->getColumnX(LISTVIEW_MAX_COLUMNS));

    // Gives the indicator a column to lose, so that the -1 after removeAllColumns() shows a real
    // reset.
    view->setSortIndicator(3, false);
    view->removeAllColumns();
    EXPECT_EQ(view->getColumnCount(), 0);
    EXPECT_EQ(view->getSortColumn(), -1);
    EXPECT_EQ(view->getScrollOffset(), 0);
}

// Each style change makes a new list box and drops the rows, so selection mode and sorting have to
// be set before rows are added. The style bits themselves add up: turning on sorting keeps those
// of multiple selection.
TEST_F(ListViewTest, StyleChangesRecreateTheListBoxWithoutRows)
{
    ListView* view = makeView();
    EXPECT_EQ(view->getListBoxStyle(), LISTVIEW_LISTBOX_STYLE);
    // Only the low word is compared. It holds the list box's own styles, while the high word holds
    // general window styles, such as visibility, that can differ from what was asked for.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(view->getListBox(), GWL_STYLE)) & 0xFFFF,
              LISTVIEW_LISTBOX_STYLE & 0xFFFF);
    view->addItem(1, false);
    view->setMultipleSelection(true);
    EXPECT_EQ(view->getListBoxStyle(), LISTVIEW_LISTBOX_STYLE | 0x808);
    EXPECT_TRUE(view->isMultipleSelection());
    EXPECT_EQ(view->getItemCount(), 0);
    view->addItem(2, false);
    view->setSorted(true);
    EXPECT_EQ(view->getListBoxStyle(), LISTVIEW_LISTBOX_STYLE | 0x808 | 2);
    EXPECT_TRUE(view->isSorted());
    EXPECT_EQ(view->getItemCount(), 0);
}

TEST_F(ListViewTest, RowsHoldPointerSizedItems)
{
    ListView* view = makeView();
    // This value needs 33 bits. Stored in 32 it would become 0x80000000, and both the read-back
    // and the search below would fail.
    const ListView::Item big = static_cast<ListView::Item>(0x180000000ull);
    EXPECT_EQ(view->addItem(5, false), 0);
    EXPECT_EQ(view->addItem(big, true), 1);
    EXPECT_EQ(view->getItemData(1), big);
    EXPECT_EQ(view->indexOfObject(big), 1);
    EXPECT_EQ(view->indexOfObject(6), -1);
    EXPECT_EQ(view->getAllObjects(), (std::vector<ListView::Item>{5, big}));
    // The second argument of addItem() selects the new row, so only row 1 is selected.
    EXPECT_EQ(view->getSelectedIndexVector(), std::vector<int>{1});
}

TEST_F(ListViewTest, CellTextsAreAskedOfTheParentWithTheViewAsLongParameter)
{
    ListView* view = makeView();
    view->addColumn("A", 10, 0);
    view->addColumn("B", 10, 0);
    view->addItem(7, false);
    view->addItem(8, false);
    parent.cells[{8, 1}] = "eight";
    EXPECT_STREQ(view->getNotifyText(), "") << "empty before any answer";
    // Row 1 holds item 8, so the parent looks up (8, 1) and finds the text.
    view->fetchCellText(1, 1);
    EXPECT_EQ(parent.controlId, 77);
    EXPECT_EQ(parent.heard.back(), std::make_pair(HLVN_GETTEXT, 1));
    EXPECT_EQ(parent.notifyRows.back(), 1);
    EXPECT_EQ(view->getNotifyItem(), 8u);
    EXPECT_STREQ(view->getNotifyText(), "eight");
    // Because the old text stays, a parent has to answer every request, with an empty text where
    // it has none; otherwise a cell shows its predecessor's text.
    parent.answer = false;
    view->fetchCellText(0, 0);
    EXPECT_STREQ(view->getNotifyText(), "eight") << "a parent that does not answer leaves the previous text";
}

TEST_F(ListViewTest, CompareItemIsByteWiseOnColumnZero)
{
    ListView* view = makeView();
    COMPAREITEMSTRUCT compare{};
    compare.itemData1 = 1;
    compare.itemData2 = 2;
    // The structure carries the two items directly, so the comparison works without any rows in
    // the view.
    auto order = [&] { return view->handleMessage(WM_COMPAREITEM, 0, reinterpret_cast<LPARAM>(&compare)); };
    EXPECT_EQ(order(), 0) << "no columns";
    view->addColumn("A", 10, 0);
    struct Case {
        const char* first;
        const char* second;
        LRESULT expected;
    };
    // A prefix sorts before the longer text, and "B" before "a" because its byte is smaller (66
    // against 97). An order without regard to case would turn the second case round.
    for (const Case& c : {Case{"ab", "abc", -1}, Case{"B", "a", -1}, Case{"abc", "ab", 1}, Case{"x", "x", 0}}) {
        parent.cells[{1, 0}] = c.first;
        parent.cells[{2, 0}] = c.second;
        EXPECT_EQ(order(), c.expected) << c.first << " vs " << c.second;
    }
    // The compared items stand for no row, so the row is -1 and a parent must go by the item.
    EXPECT_EQ(parent.notifyRows.back(), -1);
}

TEST_F(ListViewTest, SelectRowsCentresTheBlockInTheVisibleRows)
{
    // Multiple selection is turned on before the rows are added, since the change would drop them.
    ListView* view = makeView(400, 20 * checkHeight());
    view->setMultipleSelection(true);
    for (int i = 0; i < 40; ++i)
        view->addItem(static_cast<ListView::Item>(i + 1), false);
    view->selectRows({10, 11});
    EXPECT_EQ(view->getTopIndex(), 1);
    EXPECT_EQ(view->getSelectedIndexVector(), (std::vector<int>{10, 11}));
    // The order given does not matter, and 99 and -1 are ignored as the rows run from 0 to 39.
    // Centring rows 2 and 3 would need rows above the first one, so the top stays at 0.
    view->selectRows({3, 2, 99, -1});
    EXPECT_EQ(view->getTopIndex(), 0);
    EXPECT_EQ(view->getSelectedIndexVector(), (std::vector<int>{2, 3}));
    view->selectRows({});
    EXPECT_TRUE(view->getSelectedIndexVector().empty());

    ListView* single = makeView();
    for (int i = 0; i < 5; ++i)
        single->addItem(static_cast<ListView::Item>(i + 1), false);
    single->selectRows({3, 1});
    // With single selection the first index given wins, not the lowest.
    EXPECT_EQ(single->getSelectedIndexVector(), std::vector<int>{3});
    single->selectRows({});
    EXPECT_EQ(single->getSelectionCount(), 0);
}

TEST_F(ListViewTest, ColumnWidthsAreReadAndWrittenInTheProfile)
{
    ListView* view = makeView();
    for (int i = 0; i < 5; ++i)
        view->addColumn("c", 20, 0);
    const int fifth = view->getColumnPixelWidth(4);
    // Covers a plain number, an empty entry, zero, a text that is no number and a very large
    // number. Empty and zero become one unit, the text gives the screen width taken as units, and
    // the fifth column keeps the width it had.
    WritePrivateProfileString(getINISectionName(), "Devices field widths", "12,,0,abc,99999", getProfileName());
    view->loadColumnWidths("Devices");
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(view->getColumnPixelWidth(0), view->unitsToPixels(12));
    EXPECT_EQ(view->getColumnPixelWidth(1), view->unitsToPixels(1));
    EXPECT_EQ(view->getColumnPixelWidth(2), view->unitsToPixels(1));
    EXPECT_EQ(view->getColumnPixelWidth(3), view->unitsToPixels(screen));
    EXPECT_EQ(view->getColumnPixelWidth(4), fifth);

    view->loadColumnWidths("Absent");
    EXPECT_EQ(view->getColumnPixelWidth(0), view->unitsToPixels(12)) << "an absent key changes nothing";
    // Loading sets the name that saving uses, even if the key was not found. The widths read from
    // "Devices" are therefore written under "Absent", in units.
    view->saveColumnWidths();
    char text[256] = {};
    GetPrivateProfileString(getINISectionName(), "Absent field widths", "", text, sizeof text, getProfileName());
    EXPECT_EQ(std::string(text), "12,1,1," + std::to_string(screen) + ",20");

    ListView* unnamed = makeView();
    unnamed->addColumn("c", 7, 0);
    // Destroying the window saves the widths without an explicit call. This view never loaded any,
    // so its name is empty and the key begins with the space.
    DestroyWindow(unnamed->getHwnd());
    GetPrivateProfileString(getINISectionName(), " field widths", "", text, sizeof text, getProfileName());
    EXPECT_STREQ(text, "7");
}

// Compares only what lies above the low byte, so items that differ just in their tag are equal to
// the sort.
int byValue(ListView::Item a, ListView::Item b, void*)
{
    return (a >> 8) > (b >> 8) ? 1 : ((a >> 8) < (b >> 8) ? -1 : 0);
}

TEST_F(ListViewTest, SortRowsGivesTheComparatorsOrderAndSelectsTheFirstRow)
{
    ListView* view = makeView();
    view->addColumn("A", 10, 0);
    // Keys in the high bits, a tag in the low byte so equal keys stay told apart.
    auto rows = [](std::vector<int> keys) {
        std::vector<ListView::Item> items;
        for (size_t i = 0; i < keys.size(); ++i)
            items.push_back((static_cast<ListView::Item>(keys[i]) << 8) | (i & 0xFF));
        return items;
    };
    std::vector<int> large(1000);
    // Gives at most 211 different keys for 1000 rows, hence many ties; row 1, for example, gets
    // 7919 % 211 = 112. The tag repeats after 256 rows, but rows that share a tag have different
    // keys, so all items stay distinct.
    for (int i = 0; i < 1000; ++i)
        large[i] = (i * 7919) % 211;
    for (const std::vector<int>& keys :
         std::vector<std::vector<int>>{{5}, {2, 1}, {3, 1, 2}, {1, 1, 1}, {2, 2, 1}, large}) {
        view->removeAllItems();
        const auto items = rows(keys);
        for (auto item : items)
            view->addItem(item, false);
        view->sortRows(byValue, nullptr);
        const auto sorted = view->getAllObjects();
        // Has to stop the test on a mismatch, because is_permutation below reads as many elements
        // from items as sorted has.
        ASSERT_EQ(sorted.size(), items.size());
        EXPECT_TRUE(
            std::is_sorted(sorted.begin(), sorted.end(), [](auto a, auto b) { return byValue(a, b, nullptr) < 0; }));
        // Order alone would also hold if rows were lost or doubled, so the items are compared as a
        // set too. Nothing here requires equal keys to keep their order.
        EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), items.begin()));
        EXPECT_EQ(view->getSelectedIndexVector(), std::vector<int>{0});
        EXPECT_EQ(view->getTopIndex(), 0);
    }
}

TEST_F(ListViewTest, UpdateHorizontalExtentNeedsRowsAndColumns)
{
    ListView* view = makeView();
    view->addColumn("A", 10, 0);
    EXPECT_EQ(SendMessage(view->getListBox(), LB_GETHORIZONTALEXTENT, 0, 0), 0);
    view->addItem(1, false);
    // The column is added after the row, when both exist, and the extent then reaches the last
    // pixel of column B: its left edge plus its width, less one.
    view->addColumn("B", 20, 0);
    EXPECT_EQ(SendMessage(view->getListBox(), LB_GETHORIZONTALEXTENT, 0, 0),
              view->getColumnX(1) + view->getColumnPixelWidth(1) - 1);
}

TEST_F(ListViewTest, DrawingAsksOnlyForColumnsMeetingTheRowAndCutsWithAnEllipsis)
{
    ListView* view = makeView();
    view->addColumn("A", 40, 0);
    view->addColumn("B", 40, 0);
    view->addColumn("C", 40, 0);
    view->addItem(1, false);
    parent.cells[{1, 0}] = "short";
    parent.cells[{1, 1}] = std::string(60, 'W');
    HDC hdc = GetDC(view->getListBox());
    parent.heard.clear();
    // The row ends five pixels into column B. C lies wholly outside and must not be asked for,
    // while B is asked for although only a strip of it shows.
    const RECT rect{0, 0, view->getColumnX(1) + 5, view->getRowHeight()};
    kwbtest::RecordCapture capture;
    view->drawRow(hdc, 0, rect);
    const auto records = capture.finish();
    ReleaseDC(view->getListBox(), hdc);
    std::vector<int> asked;
    for (auto& h : parent.heard)
        asked.push_back(h.second);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    std::vector<std::string> texts;
    for (const auto& r : records)
        if (r.op == PLAT_DRAW_TEXT)
            texts.push_back(r.text);
    // The ellipsis is drawn as a text of its own, so the cut cell makes two records: the W
    // characters that fit, then the dots.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "short");
    EXPECT_LT(texts[1].size(), 60u);
    EXPECT_EQ(texts[1], std::string(texts[1].size(), 'W'));
    EXPECT_EQ(texts[2], "...");
}

TEST_F(ListViewTest, CheckMarkColumnsDrawTheMarkForYAndTheTextAfterTheTab)
{
    ListView* view = makeView();
    view->addColumn("Check", 60, 0);
    view->setColumnCheck(0, true);
    view->addItem(1, false);
    struct Case {
        const char* cell;
        bool mark;
        std::vector<std::string> texts;
    };
    // The part before the tab decides the mark and the part after it is the text. "Y" without a
    // tab draws the mark and no text at all.
    for (const Case& c : {Case{"Y\tYes", true, {"Yes"}}, Case{"N\tNo", false, {"No"}}, Case{"Y", true, {}}}) {
        parent.cells[{1, 0}] = c.cell;
        HDC hdc = GetDC(view->getListBox());
        kwbtest::RecordCapture capture;
        view->drawRow(hdc, 0, RECT{0, 0, 300, view->getRowHeight()});
        const auto records = capture.finish();
        ReleaseDC(view->getListBox(), hdc);
        std::vector<std::string> texts;
        bool other = false;
        for (const auto& r : records) {
            if (r.op == PLAT_DRAW_TEXT)
                texts.push_back(r.text);
            else
                other = true;
        }
        EXPECT_EQ(texts, c.texts) << c.cell;
        EXPECT_EQ(other, c.mark) << c.cell;
    }
}

TEST_F(ListViewTest, HeaderButtonClickSendsColumnClickOnlyWhenReleasedInside)
{
    ListView* view = makeView();
    view->addColumn("A", 40, 0);
    view->addColumn("B", 40, 0);
    const HWND w = view->getHwnd();
    // The middle of column B, well away from the dividers, so the press takes the button and does
    // not start a width drag.
    const int inside = view->getColumnX(1) + view->getColumnPixelWidth(1) / 2;
    const int y = view->getHeaderHeight() / 2;
    auto clicks = [&] {
        int n = 0;
        for (auto& h : parent.heard)
            n += h.first == HLVN_COLUMNCLICK && h.second == 1;
        return n;
    };
    SendMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(inside, y));
    EXPECT_EQ(view->getHeaderState(1), 1);
    SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(inside, 200));
    // State 1 is a pressed button with the pointer on it, 2 one still held with the pointer
    // elsewhere, and 0 a released one.
    EXPECT_EQ(view->getHeaderState(1), 2);
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(inside, 200));
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(view->getHeaderState(1), 0);

    SendMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(inside, y));
    SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(inside, 200));
    SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(inside, y));
    // Coming back before the release presses the button again, so this round ends in a click.
    EXPECT_EQ(view->getHeaderState(1), 1);
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(inside, y));
    EXPECT_EQ(clicks(), 1);

    view->setHeaderButtons(false);
    SendMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(inside, y));
    EXPECT_EQ(view->getHeaderState(1), 0);
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(inside, y));
    // heard is not cleared, so the 1 is the earlier click and the header without buttons has added
    // none.
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ListViewTest, DividerDragStopsAtFourUnitsAndAppliesTheLastPosition)
{
    ListView* view = makeView();
    view->addColumn("A", 40, 0);
    view->addColumn("B", 40, 0);
    const HWND w = view->getHwnd();
    const int edge = view->getColumnPixelWidth(0);
    const int y = view->getHeaderHeight() / 2;
    // The tolerance is inclusive, and the result is the column to the left of the divider. Below
    // the header there is no divider to hit.
    EXPECT_EQ(view->hitDivider(POINT{edge + view->getDividerTolerance(), y}), 0);
    EXPECT_EQ(view->hitDivider(POINT{edge, view->getHeaderHeight() + 1}), -1);
    SendMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(edge, y));
    SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(1, y));
    // The release lies outside both the header and the window, yet it ends the drag. Column A
    // keeps the least width of four units and B moves up against it.
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(-50, 500));
    EXPECT_EQ(view->getColumnPixelWidth(0), view->unitsToPixels(4));
    EXPECT_EQ(view->getColumnX(1), view->unitsToPixels(4));
}

TEST_F(ListViewTest, WithoutColumnsTheHeaderIsOneEmptyRaisedButton)
{
    ListView* view = makeView(300, 200);
    HDC hdc = GetDC(view->getHwnd());
    kwbtest::RecordCapture capture;
    SendMessage(view->getHwnd(), WM_PAINT, 0, 0);
    const auto records = capture.finish();
    ReleaseDC(view->getHwnd(), hdc);
    const int h = view->getHeaderHeight() - 1;
    std::vector<std::pair<RECT, COLORREF>> lines;
    for (const auto& r : records)
        if (r.op == PLAT_DRAW_LINE)
            lines.emplace_back(r.rect, r.color);
    ASSERT_EQ(lines.size(), 4u);
    // In a line's record the rectangle holds the start and end points, so left may exceed right;
    // the four values are compared as they stand.
    auto same = [](RECT a, RECT b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(lines[0].first, RECT{0, h, 0, 0}));
    EXPECT_TRUE(same(lines[1].first, RECT{0, 0, 299, 0}));
    EXPECT_TRUE(same(lines[2].first, RECT{299, 0, 299, h}));
    // The end is -1 because a GDI line leaves out its last point; ending at 0 would leave the
    // corner pixel undrawn.
    EXPECT_TRUE(same(lines[3].first, RECT{299, h, -1, h}));
    EXPECT_EQ(lines[0].second, RGB(255, 255, 255));
    EXPECT_EQ(lines[1].second, RGB(255, 255, 255));
    EXPECT_EQ(lines[2].second, RGB(0, 0, 0));
    EXPECT_EQ(lines[3].second, RGB(0, 0, 0));
}

TEST_F(ListViewTest, ADoubleClickOnADividerSetsTheOptimalWidthAndOnARowNotifies)
{
    ListView* view = makeView();
    view->addColumn("A", 10, 0);
    view->addItem(1, false);
    parent.cells[{1, 0}] = std::string(30, 'W');
    const int optimal = view->getOptimalColumnWidth(0);
    SendMessage(view->getHwnd(), WM_LBUTTONDBLCLK, 0,
                MAKELPARAM(view->getColumnPixelWidth(0), view->getHeaderHeight() / 2));
    // The optimal width covers the text alone, and the cell margin is added once for each side.
    EXPECT_EQ(view->getColumnPixelWidth(0), optimal + 2 * view->getCellMargin());

    parent.heard.clear();
    SendMessage(view->getHwnd(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(view->getListBox()));
    ASSERT_EQ(parent.heard.size(), 1u);
    EXPECT_EQ(parent.heard[0].first, HLVN_DBLCLK);
    // Same notification, but the long parameter is not the list box's handle, so it is not passed
    // on.
    SendMessage(view->getHwnd(), WM_COMMAND, MAKEWPARAM(2, LBN_DBLCLK), 0);
    EXPECT_EQ(parent.heard.size(), 1u) << "only the list box's messages are taken";
}

TEST_F(ListViewTest, TheDragBarIsAnInvertedHatchThatLeavesTheRasterAsItWas)
{
    ListView* view = makeView();
    view->addColumn("A", 40, 0);
    view->addColumn("B", 40, 0);
    const HWND w = view->getHwnd();
    const int edge = view->getColumnPixelWidth(0);
    const int y = view->getHeaderHeight() / 2;
    // Paints what is still pending first. Otherwise a later repaint could change the pixels
    // between two snapshots and look like a trace of the bar.
    UpdateWindow(w);
    HDC hdc = GetDC(w);
    // Reads a strip 100 pixels high, from half a tolerance left of x to a full one right of it, so
    // it takes in header and rows.
    auto band = [&](int x) {
        std::vector<COLORREF> pixels;
        for (int py = 0; py < 100; ++py)
            for (int px = x - view->getDividerTolerance() / 2; px < x + view->getDividerTolerance(); ++px)
                pixels.push_back(GetPixel(hdc, px, py));
        return pixels;
    };
    const auto before = band(edge);
    SendMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(edge, y));
    const auto drawn = band(edge);
    EXPECT_NE(drawn, before);
    // The move erases the bar at the old place and draws it 60 pixels further on. Inverting the
    // same pixels twice gives the old colours back without a repaint.
    SendMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(edge + 60, y));
    EXPECT_EQ(band(edge), before) << "erasing restores every pixel";
    EXPECT_NE(band(edge + 60), drawn) << "only the hatch lines are inverted, not the whole bar";
    ReleaseDC(w, hdc);
    // Ends the drag, so the view is not destroyed in the middle of it.
    SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(edge + 60, y));
}

TEST_F(ListViewTest, TheGdiObjectsAreDeletedWithTheView)
{
    // Counted after SetUp, so objects the fixture itself holds are on both sides of the
    // comparison. One object left behind per view would show as a difference of 100.
    const int pens = plat_gdiLiveCount(OBJ_PEN);
    const int brushes = plat_gdiLiveCount(OBJ_BRUSH);
    const int fonts = plat_gdiLiveCount(OBJ_FONT);
    for (int i = 0; i < 100; ++i)
        DestroyWindow(makeView()->getHwnd());
    EXPECT_EQ(plat_gdiLiveCount(OBJ_PEN), pens);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BRUSH), brushes);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);
}

} // namespace
} // namespace maintest
