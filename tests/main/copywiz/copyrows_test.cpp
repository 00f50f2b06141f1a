// The scrollable row grid of the processor copy pages on test templates
// shaped as the CHPID mapping page (one group, columns 256 apart) and the
// connection pages (two groups, columns 1024 apart): the rows' ids and
// places, hiding, showing and moving with a missing second-group row, the
// scrolling with its focus, the sheet's button with the focus, the target
// CHPID's text, and a grid of more entries than the column ids hold.
#include "main/copywiz/copyrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "main/mainlib.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

constexpr int kMapPage = 9921, kConnPage = 9922, kFirstPage = 9923;
// The ids of the three columns lie 256 apart: 2078, 2334, 2590. Adding the entry's index to a
// column's first id therefore stays clear of the next column up to entry 255.
const CopyRowGrid kMapGrid{3, 1, {2078, 2334, 2590}, 2334, 2854, 2847};
// Here the columns lie 1024 apart, so the same sum would run into the next column from entry 1024
// on. The last test uses a grid large enough for that.
const CopyRowGrid kConnGrid{3, 2, {2876, 3900, 4924}, 3900, 2868, 2867};

// The control ids are taken from the grid description, so the page finds its header, its "no
// entries" text and its template row under the ids it was built with.
PlatDialog gridTemplate(int id, const CopyRowGrid& g)
{
    return PlatDialog{nullptr,
                      static_cast<UINT>(id),
                      "Grid",
                      WS_CHILD,
                      0,
                      0,
                      320,
                      180,
                      {DlgLText("Map the CHPIDs.", g.headerTextId, 7, 4, 300, 8),
                       DlgLText("No entries.", g.noEntriesTextId, 7, 40, 300, 8, 0, WS_VISIBLE),
                       // The template row hidden: its copies are made hidden and
                       // the page shows the rows that fit.
                       DlgLText("", g.firstRowIds[0], 7, 20, 40, 10, 0, WS_VISIBLE),
                       DlgComboBox(g.firstRowIds[1], 50, 20, 40, 60, CBS_DROPDOWNLIST | WS_TABSTOP, WS_VISIBLE),
                       DlgComboBox(g.firstRowIds[2], 95, 20, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP, WS_VISIBLE)}};
}

void registerGridTemplates()
{
    // A static local is initialised once per process, so the templates are registered a single
    // time although each test's set-up calls this function.
    static const bool once = [] {
        plat_registerDialog(main_getModule(), gridTemplate(kMapPage, kMapGrid));
        plat_registerDialog(main_getModule(), gridTemplate(kConnPage, kConnGrid));
        plat_registerDialog(main_getModule(),
                            PlatDialog{nullptr, static_cast<UINT>(kFirstPage), "First", WS_CHILD, 0, 0, 320, 180, {}});
        return true;
    }();
    (void)once;
}

// A grid page as the concrete pages use it: its rows made when it is
// shown, the set-focus notifications it is sent noted.
class GridPage : public CopyProcPartScrollableWizardPage {
public:
    // The constructor just stores the count and the offset. Rows can be made only once the page
    // has a window, which is why that waits for onSetActive.
    GridPage(const CopyRowGrid& grid, int entries, int groupOffset)
        : CopyProcPartScrollableWizardPage("Grid", 0, grid), entries_(entries), groupOffset_(groupOffset)
    {
    }
    // The order matters: offsets and entry count must be set before createRows, which places the
    // rows by them, and the rows must exist before some are shown.
    LRESULT onSetActive(PSHNOTIFY* n) override
    {
        for (int c = 0; c < 3; ++c)
            setGroupOffset(c, groupOffset_);
        setEntryCount(entries_);
        createRows();
        setUpScrollBar();
        // Row numbers count from 1 and the range includes both ends. With few entries the group is
        // shorter than the view, so the smaller of the two is the last row to show.
        showRows(1, std::min(getVisibleRows(), getRowsPerGroup()));
        return CopyProcPartScrollableWizardPage::onSetActive(n);
    }
    // The base class is not called, so the page's own record of the focused control does not
    // follow these notices. Tests that depend on it set it with setFocusControlId.
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (code == CBN_SETFOCUS)
            told.push_back(id);
        return 0;
    }
    using CopyProcPartScrollableWizardPage::sheetWindow;
    // Gives null for an entry without a control, which the tests use to prove that a row was not
    // made or has been taken away.
    HWND control(int column, int entry) const { return GetDlgItem(hwnd, controlId(column, entry)); }
    // The window rectangle comes in screen coordinates and is turned into the page's own, so
    // positions can be compared wherever the sheet stands. The control must exist for the result
    // to mean anything.
    POINT at(int column, int entry) const
    {
        RECT r{};
        GetWindowRect(control(column, entry), &r);
        POINT p{r.left, r.top};
        ScreenToClient(hwnd, &p);
        return p;
    }
    // IsWindowVisible also looks at the parent windows, so the answer is of use only while the
    // page itself is on display.
    bool shown(int column, int entry) const { return IsWindowVisible(control(column, entry)) != 0; }
    std::vector<int> told;

private:
    int entries_;
    int groupOffset_;
};

class CopyRowsTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        registerGridTemplates();
    }
    // The page second in a sheet, so that Back is enabled; `act` runs on it.
    void onPage(GridPage& page, int templateId, std::function<void(kwbtest::Dialog&)> act)
    {
        CopyWizard wizard("Copy Test", 2);
        CopyProcPartWizardPage first("First", 0);
        wizard.addPage(kFirstPage, &first, false);
        wizard.addPage(templateId, &page, false);
        // The sheet opens on the blank first page, and Next then activates the grid page, whose
        // rows are made at that moment. The test's checks thus run inside wizard.run(), with the
        // page's window alive.
        user.answerDialog(kFirstPage, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            act(sheet);
            sheet.cancel();
        });
        wizard.run(window(), false);
    }
    static bool scrollBarShown(const GridPage& page)
    {
        // Read from the window's style, not from the scroll range, so it shows whether the bar was
        // really put up or taken away.
        return (GetWindowLong(page.getHwnd(), GWL_STYLE) & WS_VSCROLL) != 0;
    }
};

TEST_F(CopyRowsTest, RowsRunDownTheFirstGroupIntoTheSecondAndAMissingTwinIsLeftAlone)
{
    GridPage map(kMapGrid, 5, 0);
    onPage(map, kMapPage, [&](kwbtest::Dialog&) {
        // One group is enough here, so the five entries stand in a single column of rows and the
        // last lies four row heights below the first.
        EXPECT_EQ(map.controlId(1, 0) - map.controlId(0, 0), 256);
        EXPECT_EQ(GetDlgCtrlID(map.control(2, 4)), 2590 + 4);
        EXPECT_EQ(map.at(1, 4).y - map.at(1, 0).y, 4 * map.getRowHeight());
        EXPECT_EQ(map.at(1, 4).x, map.at(1, 0).x);
    });
    const int offset = 150;
    GridPage conn(kConnGrid, 5, offset);
    onPage(conn, kConnPage, [&](kwbtest::Dialog&) {
        EXPECT_EQ(conn.controlId(1, 0) - conn.controlId(0, 0), 1024);
        EXPECT_EQ(conn.getRowsPerGroup(), 3) << "5 entries: 3 and 2";
        // Entries fill the first group before the second. With three rows to a group, entries 0 to
        // 2 are on the left, and 3 and 4 stand beside 0 and 1.
        EXPECT_EQ(conn.at(0, 3).x - conn.at(0, 0).x, offset) << "entry 3 starts the second group";
        EXPECT_EQ(conn.at(0, 3).y, conn.at(0, 0).y);
        EXPECT_EQ(conn.at(2, 4).y, conn.at(2, 1).y);
        EXPECT_EQ(conn.control(0, 5), nullptr) << "the second group's third row is missing";
        // Row 3 has entry 2 in the first group and would have entry 5 in the second, which has no
        // control. Hiding, showing and moving that row must all cope with the gap.
        conn.hideRows(1, 3);
        for (int entry = 0; entry < 5; ++entry)
            EXPECT_FALSE(conn.shown(1, entry)) << entry;
        conn.showRows(3, 3);
        EXPECT_TRUE(conn.shown(0, 2));
        EXPECT_FALSE(conn.shown(0, 4)) << "row 2 of the second group stays hidden";
        // Moving changes the height and keeps the column's place: row 3 comes to lie at the height
        // of row 1, which itself is not moved.
        conn.moveRowToSlot(3, 1);
        EXPECT_EQ(conn.at(1, 2).y, conn.at(1, 0).y);
        EXPECT_EQ(conn.at(1, 2).x, conn.at(1, 0).x);
    });
}

TEST_F(CopyRowsTest, ScrollingStopsAtTheEndsAndTheFocusFollowsIntoTheView)
{
    GridPage few(kMapGrid, 2, 0);
    onPage(few, kMapPage, [&](kwbtest::Dialog&) {
        // Two entries fit into the view, so the range is 0, no bar is shown, and a scroll request
        // must leave both position and rows as they are.
        EXPECT_EQ(few.getScrollRange(), 0);
        EXPECT_FALSE(scrollBarShown(few));
        few.scrollRows(SB_LINEDOWN, 0);
        EXPECT_EQ(few.getScrollPosition(), 0);
        EXPECT_EQ(few.at(0, 0).y, few.at(0, 1).y - few.getRowHeight()) << "nothing moved";
    });

    GridPage many(kMapGrid, 40, 0);
    onPage(many, kMapPage, [&](kwbtest::Dialog&) {
        const int visible = many.getVisibleRows();
        // The steps below scroll down two lines and expect one page up to return to 0, which needs
        // a page of at least two rows.
        ASSERT_GT(visible, 2);
        ASSERT_EQ(many.getScrollRange(), 40 - visible);
        EXPECT_TRUE(scrollBarShown(many));
        EXPECT_FALSE(many.shown(1, visible)) << "the first row past the view";
        const int slot1 = many.at(1, 0).y;
        struct Step {
            int code, thumb, position;
        };
        // Each step starts where the one before ended. With 8 rows visible, for example, the range
        // is 32: thumb 1000 is cut to 32, and a line up from the bottom gives 31.
        const Step steps[] = {
            {SB_THUMBPOSITION, 1000, 40 - visible},
            {SB_TOP, 0, 0},
            {SB_LINEDOWN, 0, 1},
            {SB_LINEDOWN, 0, 2},
            {SB_PAGEUP, 0, 0},
            {SB_BOTTOM, 0, 40 - visible},
            {SB_LINEUP, 0, 39 - visible},
            {SB_TOP, 0, 0},
        };
        for (const Step& s : steps) {
            many.scrollRows(s.code, s.thumb);
            EXPECT_EQ(many.getScrollPosition(), s.position) << "code " << s.code;
            EXPECT_EQ(GetScrollPos(many.getHwnd(), SB_VERT), s.position);
            EXPECT_TRUE(many.shown(1, s.position));
            EXPECT_TRUE(many.shown(1, s.position + visible - 1));
            // At position 0 there is no entry before the first visible one, so the check for a
            // hidden predecessor is left out.
            if (s.position > 0) {
                EXPECT_FALSE(many.shown(1, s.position - 1));
            }
            EXPECT_EQ(many.at(1, s.position).y, slot1) << "the first visible row in slot 1";
        }
        // The focused row scrolls out: the focus moves to the first visible
        // row going down, the last going up, and the page is told.
        SetFocus(many.control(1, 0));
        // The window focus and the page's recorded control id are separate things. Both are set,
        // because the scrolling is expected to work from the recorded id.
        many.setFocusControlId(many.controlId(1, 0));
        // The SetFocus above may already have added a notice for entry 0, which would spoil the
        // check that each later one names entry 1.
        many.told.clear();
        many.scrollRows(SB_LINEDOWN, 0);
        EXPECT_EQ(GetFocus(), many.control(1, 1));
        // The page is told first; the combo box's own notice may follow.
        ASSERT_FALSE(many.told.empty());
        for (int id : many.told)
            EXPECT_EQ(id, 2334 + 1);
        many.scrollRows(SB_BOTTOM, 0);
        const int bottom = many.getScrollPosition();
        SetFocus(many.control(1, bottom));
        // The recorded control is now the last entry, bottom + visible - 1 = 39. On scrolling to
        // the top it leaves the view, and the focus goes to the last row that is still shown.
        many.setFocusControlId(many.controlId(1, bottom + visible - 1));
        SetFocus(many.control(1, bottom + visible - 1));
        many.scrollRows(SB_TOP, 0);
        EXPECT_EQ(GetFocus(), many.control(1, visible - 1));
        // Leaving scrolls to the top first and takes the rows away.
        many.scrollRows(SB_PAGEDOWN, 0);
        many.leaveGrid();
        EXPECT_EQ(many.getScrollPosition(), 0);
        EXPECT_EQ(many.control(1, 1), nullptr);
        EXPECT_NE(many.control(1, 0), nullptr) << "the template row stays";
        // The rows are gone after leaveGrid, so the count is brought down to match before the
        // sheet is closed.
        many.setEntryCount(0);
    });
}

TEST_F(CopyRowsTest, TheSheetsButtonWithTheFocusAndTheTargetChpidsText)
{
    GridPage page(kMapGrid, 1, 0);
    onPage(page, kMapPage, [&](kwbtest::Dialog&) {
        const HWND row = page.control(1, 0);
        struct Case {
            HWND focus;
            int expected;
        };
        // The result tells the sheet's buttons apart by number: Back 1, Next 2, Cancel 5. It is 0
        // when the focus is on a control of the page.
        const Case cases[] = {{GetDlgItem(page.sheetWindow, ID_WIZBACK), 1},
                              {GetDlgItem(page.sheetWindow, ID_WIZNEXT), 2},
                              {GetDlgItem(page.sheetWindow, IDCANCEL), 5},
                              {row, 0}};
        for (const Case& c : cases) {
            ASSERT_NE(c.focus, nullptr);
            SetFocus(c.focus);
            EXPECT_EQ(page.wizardButtonWithFocus(row), c.expected);
        }
    });
    CopyProcPartContext xmp;
    xmp.sourceIsXMPProcessor = true;
    std::strcpy(xmp.newProcessor.id, "PROC2");
    CopyProcPartContext css;
    std::strcpy(css.targetName, "X1.2");
    CopyChpidMapEntry entry;
    entry.cssId = 1;
    // This page is not put into a sheet: the text is built from the context and the entry alone,
    // so no window is needed.
    GridPage text(kMapGrid, 0, 0);
    text.setContext(&xmp);
    // The entry has had no target CHPID set yet, and that is reported in the text instead of a
    // number.
    EXPECT_EQ(text.targetChpidText(entry), "ERROR-NO TARGET");
    entry.targetChpid = 0x0A;
    // For an XMP source the text joins the new processor's id, the entry's own channel subsystem
    // and the CHPID as two hex digits, so 0x0A keeps its leading zero.
    EXPECT_EQ(text.targetChpidText(entry), "PROC2.1.0A");
    text.setContext(&css);
    entry.targetChpid = 0x41;
    // The target name already holds the channel subsystem, so the entry's cssId of 1 does not
    // appear: X1.2 and 41 give X1.2.41.
    EXPECT_EQ(text.targetChpidText(entry), "X1.2.41");
}

TEST_F(CopyRowsTest, AGridOfMoreEntriesThanTheColumnIdsHoldScrollsToItsLastRowWithEveryControlDistinct)
{
    // Entry 1024 of the first column would get 2876 + 1024 = 3900 by plain addition, the id of the
    // second column's entry 0. The page has to give such entries other ids.
    GridPage page(kConnGrid, 1300, 150);
    onPage(page, kConnPage, [&](kwbtest::Dialog&) {
        std::set<HWND> controls;
        std::set<int> ids;
        for (int entry = 0; entry < 1300; ++entry)
            for (int c = 0; c < 3; ++c) {
                ASSERT_NE(page.control(c, entry), nullptr) << c << " " << entry;
                controls.insert(page.control(c, entry));
                ids.insert(page.controlId(c, entry));
                int column = -1;
                // Checks the way back from id to entry and column, which must hold for the ids
                // past the column spacing too. The column starts as -1, so a value left unset
                // would fail below.
                EXPECT_EQ(page.entryOfControl(page.controlId(c, entry), &column), entry);
                EXPECT_EQ(column, c);
            }
        // Three columns of 1300 entries make 3900. A shared id would make the set of ids smaller,
        // and a control found twice would make the set of windows smaller.
        EXPECT_EQ(controls.size(), 3900u);
        EXPECT_EQ(ids.size(), 3900u);
        page.setFocusControlId(page.controlId(1, 0));
        SetFocus(page.control(1, 0));
        page.scrollRows(SB_BOTTOM, 0);
        // Scrolling counts rows, not entries: 1300 entries in two groups make 650 rows, so the
        // last position is 650 less the visible ones.
        EXPECT_EQ(page.getScrollPosition(), 650 - page.getVisibleRows());
        // Entry 1299 is 650 + 649, the second group's last row, and must appear together with
        // entry 649 beside it.
        EXPECT_TRUE(page.shown(1, 1299)) << "the last entry, in the second group";
        EXPECT_TRUE(page.shown(1, 649));
        EXPECT_EQ(GetFocus(), page.control(1, page.getScrollPosition()));
        page.leaveGrid();
        page.setEntryCount(0);
    });
}

} // namespace
} // namespace maintest
