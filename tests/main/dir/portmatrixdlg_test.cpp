// The port matrix editor's frame on CFG1 of director 1A: opening, the
// settings, the column headers, fitting to the ports, the attribute width
// and the splitter, linked scrolling, the buttons, the selection rules
// between the controls and the port tips.
#include "main/dir/portmatrixdlg.h"

#include <gtest/gtest.h>

#include <plat/driver.h>
#include <plat/menu.h>

#include <algorithm>
#include <vector>

#include "graf/select.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "pmxdlg_fixture.h"
#include "support/assert_hook.h"
#include "support/virtual_clock.h"

namespace maintest {
namespace {

// Both ends are included and a first above last gives an empty list. The result ascends, so it
// compares equal to a dialog's list just when that is sorted by address too: 0x04 to 0x3F gives 60
// ports, with port p at index p - 4.
PortList pmxPortRange(int32_t first, int32_t last)
{
    PortList ports;
    for (int32_t p = first; p <= last; ++p)
        ports.push_back(p);
    return ports;
}

// The low word is the width, the high word the height. The tests meet this width twice: as the
// margin kept free at the screen's right edge and as the limit below which the attribute grid is
// hidden.
int pmxCheckMarkWidth()
{
    return LOWORD(GetMenuCheckMarkDimensions());
}

TEST_F(PortMatrixDialogTest, ItOpensOnTheConfigurationWithItsCaptionDescriptionAndDefaultState)
{
    struct Case {
        uint32_t state;
        const char* text;
    };
    for (const Case& c : {Case{'A', "Allowed"}, Case{'N', "None"}, Case{'P', "Prohibited"}}) {
        // The state goes into the configuration before the dialog opens, so each pass checks how
        // one letter is read at opening.
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, c.state);
        edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit Port Matrix (I) CFG1 for Switch 1A");
            EXPECT_EQ(d.text(PMX_IDC_DESCRIPTION), "First");
            EXPECT_EQ(d.text(PMX_IDC_DEFAULT_STATE), c.text);
            EXPECT_EQ(dialog.rowPorts(), pmxPortRange(0x04, 0x3F)) << "every installed port but the CUP";
            EXPECT_EQ(dialog.columnPorts(), pmxPortRange(0x04, 0x3F));
            EXPECT_TRUE(d.checked(PMX_IDC_FILTER_ALL));
            EXPECT_TRUE(d.checked(PMX_IDC_VIEW_SYMMETRICAL));
            EXPECT_TRUE(d.checked(PMX_IDC_SORT_ADDRESS));
            EXPECT_TRUE(d.checked(PMX_IDC_EXPANDED));
        });
    }
    EXPECT_EQ(dircfg_startEdit(cfg1, window()), 1) << "Cancel closed the session";
}

TEST_F(PortMatrixDialogTest, OpeningOnAnythingButAConfigurationOrWithAnOddDefaultIsAnInternalFailure)
{
    // Must live across both checks: the fatal end is thrown instead of ending the process, which
    // lets the test go on from the first failure to the second.
    kwbtest::ThrowingFatalEnd throwing;
    // A real object of another kind stands behind the cast, not a wild pointer, so the check can
    // look at the object itself and find that it is no configuration.
    EXPECT_INTERNAL_FAILURE(main_editPortMatrix(window(), reinterpret_cast<tagHSWITCHCONFIG*>(hswitch)));
    // 'X' is none of the three letters that have a text, 'A', 'N' and 'P'.
    portConfigSet_setDefConnectionState(&cfg1->portConfigSet, 'X');
    EXPECT_INTERNAL_FAILURE(main_editPortMatrix(window(), cfg1));
}

TEST_F(PortMatrixDialogTest, AnEditThatCannotOpenEndsAtOnceAndWritesNoSettings)
{
    tagHSWITCHCONFIG* remote = nullptr;
    changeModel([&] { remote = model.host.switchConfig(hswitch, "REM1", 'S'); });
    // Queued before the call, because the message box comes up inside main_editPortMatrix and
    // waits there for its answer.
    user.answerBox(IDOK);
    EXPECT_FALSE(main_editPortMatrix(window(), remote));
    // The settings are written when the dialog is destroyed; an edit that ends before there is a
    // dialog must leave the keys absent, not fill them with defaults.
    EXPECT_EQ(setting("PMVIEW"), "<none>");
    EXPECT_EQ(setting("PORTATTRWIDTH"), "<none>");
}

TEST_F(PortMatrixDialogTest, SettingsStartAtTheDefaultsAndAllSixAreWrittenBackAtDestroy)
{
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        EXPECT_EQ(dialog.getAttributeWidth(), 0) << "-1 hides the grid";
        EXPECT_FALSE(d.visible(PMX_IDC_ATTRIBUTES));
        EXPECT_FALSE(d.visible(PMX_IDC_ATTR_HEADER));
        EXPECT_EQ(setting("PMVIEW"), "<none>") << "nothing before destroy";
    });
    // The radio settings are stored as the button's caption, ampersand included. Changing a
    // caption or moving its mnemonic therefore turns an entry already in a user's profile into one
    // that matches no button.
    EXPECT_EQ(setting("PMVIEW"), "S&ymmetrical");
    EXPECT_EQ(setting("PMFILTER"), "A&ll Ports");
    EXPECT_EQ(setting("PMSORT"), "Port add&ress");
    EXPECT_EQ(setting("PMSHOWCOLUMNCONN"), "Y");
    // The starting value of -1 is not written back as such; what is stored is the width shown, 0
    // for a hidden grid.
    EXPECT_EQ(setting("PORTATTRWIDTH"), "0");
    EXPECT_EQ(setting("PORTATTRHORZPOSITION"), "0");

    // Values a user may have typed: what matches no button gives the first,
    // what is no number the default.
    util_setPrivateProfileString("PMVIEW", "Sideways");
    util_setPrivateProfileString("PMFILTER", "&Connected");
    util_setPrivateProfileString("PMSORT", "Connec&tion text");
    util_setPrivateProfileString("PMSHOWCOLUMNCONN", "N");
    util_setPrivateProfileString("PORTATTRWIDTH", "12abc");
    // Eleven digits, far above 2147483647, so a 32-bit position cannot hold the value.
    util_setPrivateProfileString("PORTATTRHORZPOSITION", "99999999999");
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(PMX_IDC_VIEW_SYMMETRICAL));
        EXPECT_TRUE(d.checked(PMX_IDC_FILTER_CONNECTED));
        EXPECT_EQ(dialog.getFilter(), PMX_IDC_FILTER_CONNECTED);
        EXPECT_TRUE(d.checked(PMX_IDC_SORT_CONNECTION));
        EXPECT_FALSE(d.checked(PMX_IDC_EXPANDED));
        EXPECT_EQ(dialog.getAttributeWidth(), 0);
        // Changes the view alone. Afterwards PMVIEW must hold the new caption, while the filter
        // read from the profile is written back as it was.
        d.click(PMX_IDC_VIEW_CHANNEL);
    });
    EXPECT_EQ(setting("PMVIEW"), "CHPIDs on t&op");
    EXPECT_EQ(setting("PMFILTER"), "&Connected");
    EXPECT_EQ(setting("PMSHOWCOLUMNCONN"), "N");
}

TEST_F(PortMatrixDialogTest, TheColumnHeadersFollowTheExpandedColumnsAndMoveTheMatrix)
{
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        // The expected sizes are measured in the legend font and not given as pixels, so the test
        // holds on any display. The font is taken out again before ReleaseDC, so that the device
        // context goes back as it came.
        const HDC dc = GetDC(d.hwnd());
        dcfg_selectLegendFont(dc);
        SIZE wide{};
        GetTextExtentPoint32(dc, "WW-AA", 5, &wide);
        SIZE narrow{};
        GetTextExtentPoint32(dc, "AA", 2, &narrow);
        dcfg_restoreFont(dc);
        ReleaseDC(d.hwnd(), dc);
        // Expanded headers take two lines of text, the others one. With a text height of 13 the
        // strip is 26 high, then 13, and the matrix moves up by 13.
        EXPECT_EQ(dialog.getStripHeight(), 2 * wide.cy);
        EXPECT_GE(dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH), wide.cx);
        EXPECT_EQ(dialog.getMatrix()->getColumnWidth(), dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH));
        const RECT before = rectIn(d.hwnd(), PMX_IDC_MATRIX);
        // The metric is shared state that the click below changes, so the old width has to be
        // copied first.
        const int wideWidth = dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH);
        d.click(PMX_IDC_EXPANDED);
        EXPECT_EQ(dialog.getStripHeight(), wide.cy);
        EXPECT_LE(dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH), wideWidth) << "the width of AA or the minimum";
        EXPECT_EQ(dialog.getMatrix()->getColumnWidth(), dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH));
        EXPECT_EQ(dialog.getStrip()->getColumnWidth(), dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH));
        EXPECT_EQ(rectIn(d.hwnd(), PMX_IDC_MATRIX).top, before.top - wide.cy) << "up by the difference";
        RECT strip{};
        GetClientRect(d.item(PMX_IDC_STRIP), &strip);
        EXPECT_EQ(strip.bottom, wide.cy);
        // Switching back must restore the very same position; a shift that was rounded or added
        // twice would show up here.
        d.click(PMX_IDC_EXPANDED);
        EXPECT_EQ(rectIn(d.hwnd(), PMX_IDC_MATRIX).top, before.top);
    });
}

TEST_F(PortMatrixDialogTest, ManyPortsEnlargeTheDialogWithinTheScreenAndMoveTheButtonsAlong)
{
    // The frame is in screen coordinates, to be held against the screen's size. The three controls
    // stand for the parts that react differently: the group at the right moves sideways, the
    // button at the bottom moves down and half as far sideways, and the matrix grows.
    struct Geometry {
        RECT frame;
        RECT right;
        RECT bottom;
        RECT matrix;
    };
    const auto measure = [&](kwbtest::Dialog& d) {
        RECT frame{};
        GetWindowRect(d.hwnd(), &frame);
        return Geometry{frame, rectIn(d.hwnd(), PMX_IDC_FILTER_GROUP), rectIn(d.hwnd(), IDCANCEL),
                        rectIn(d.hwnd(), PMX_IDC_MATRIX)};
    };
    // Leaves ports 04 to 07 installed, a number that fits the dialog as it is.
    keepPortsBelow(0x08);
    // Lives outside both edits: the fit to the ports is seen by comparing two dialogs, one opened
    // with 4 ports and one with 60.
    Geometry small{};
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        small = measure(d);
        EXPECT_EQ(dialog.rowPorts().size(), 4u);
        RECT client{};
        GetClientRect(d.hwnd(), &client);
        RECT units{0, 0, 424, 302};
        // Turns the template's size from dialog units into pixels of this dialog's font, so that
        // an unchanged client area can be recognised whatever the font.
        MapDialogRect(d.hwnd(), &units);
        EXPECT_EQ(client.right, units.right) << "four ports change nothing";
        EXPECT_EQ(client.bottom, units.bottom);
    });
    // Puts back the 56 ports from 08 to 3F that were taken out above, which makes 60 with the
    // first four.
    for (int32_t p = 0x08; p <= 0x3F; ++p)
        model.hostPort(model.dir1A, p)->eInstalled = 'Y';
    edit([&](PortMatrixDialog&, kwbtest::Dialog& d) {
        const Geometry large = measure(d);
        // Borders and caption are the same in both frames, so they cancel out and the difference
        // is the growth of the client area.
        const int extraWidth = (large.frame.right - large.frame.left) - (small.frame.right - small.frame.left);
        const int extraHeight = (large.frame.bottom - large.frame.top) - (small.frame.bottom - small.frame.top);
        EXPECT_GT(extraWidth, 0);
        EXPECT_GT(extraHeight, 0);
        // Besides staying on the screen, the frame keeps a margin of one check mark free, its
        // width at the right and its height at the bottom.
        EXPECT_LE(large.frame.right, GetSystemMetrics(SM_CXSCREEN) - pmxCheckMarkWidth());
        EXPECT_LE(large.frame.bottom, GetSystemMetrics(SM_CYSCREEN) - HIWORD(GetMenuCheckMarkDimensions()));
        EXPECT_EQ(large.right.left - small.right.left, extraWidth);
        EXPECT_EQ(large.right.top, small.right.top);
        // The bottom buttons stay centred, so they move by half the extra width, rounded down: 101
        // more pixels move them by 50.
        EXPECT_EQ(large.bottom.left - small.bottom.left, extraWidth / 2);
        EXPECT_EQ(large.bottom.top - small.bottom.top, extraHeight);
        // The matrix takes up the whole extra height, which keeps its distance to the buttons
        // below it.
        EXPECT_EQ(large.matrix.bottom - small.matrix.bottom, extraHeight);
    });
}

TEST_F(PortMatrixDialogTest, TheAttributeWidthIsCutToItsMaximumAndHiddenBelowACheckMark)
{
    // Far more than the grid may have; the value from the profile has to pass the same limits as
    // one set later.
    util_setPrivateProfileInt("PORTATTRWIDTH", 5000);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        EXPECT_EQ(dialog.getAttributeWidth(), dialog.getAttributeMaximum());
        EXPECT_TRUE(d.visible(PMX_IDC_ATTRIBUTES));
        EXPECT_TRUE(d.visible(PMX_IDC_ATTR_HEADER));
        EXPECT_EQ(rectIn(d.hwnd(), PMX_IDC_ATTR_HEADER).right - rectIn(d.hwnd(), PMX_IDC_ATTR_HEADER).left,
                  dialog.getAttributeWidth())
            << "the header spans the grid";
        // The attribute width has two limits, its own maximum and the room that the matrix needs.
        // Being within the first does not show that the second was kept.
        EXPECT_GE(rectIn(d.hwnd(), PMX_IDC_MATRIX).right - rectIn(d.hwnd(), PMX_IDC_MATRIX).left,
                  dialog.getSmallestMatrixWidth());
        // A grid narrower than a check mark counts as hidden, and the width then reads 0, not the
        // value asked for: with a mark 15 wide, 14 gives 0.
        dialog.setAttributeWidth(pmxCheckMarkWidth() - 1);
        EXPECT_EQ(dialog.getAttributeWidth(), 0);
        EXPECT_FALSE(d.visible(PMX_IDC_ATTRIBUTES));
        // A width that would squeeze the matrix stops at its smallest width.
        const RECT matrix = rectIn(d.hwnd(), PMX_IDC_MATRIX);
        // Measured while the grid is hidden, this is the matrix's full width; granting it would
        // leave the matrix nothing.
        dialog.setAttributeWidth(matrix.right - matrix.left);
        const RECT after = rectIn(d.hwnd(), PMX_IDC_MATRIX);
        // The smaller of the two is the bound, as on a small dialog the matrix may be below its
        // smallest width before the call. The explicit int is needed because a RECT difference is
        // a LONG and std::min wants one type.
        EXPECT_GE(after.right - after.left, std::min<int>(dialog.getSmallestMatrixWidth(), matrix.right - matrix.left));
        EXPECT_EQ(rectIn(d.hwnd(), PMX_IDC_STRIP).left, after.left) << "the strip starts at the matrix";
    });
    EXPECT_NE(setting("PORTATTRWIDTH"), "5000") << "the width written is the one shown";
}

TEST_F(PortMatrixDialogTest, TheSplitterDragsTheGridsEdgeWithAnXorOutlineAndTheSizeCursor)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        // Asserted, since the widths expected below are reckoned from 100.
        ASSERT_EQ(dialog.getAttributeWidth(), 100);
        const RECT splitter = dialog.getSplitterRect();
        // Aims at the middle of the splitter, so that the press hits it however narrow it is.
        const int x = (splitter.left + splitter.right) / 2;
        const int y = (splitter.top + splitter.bottom) / 2;
        user.mouse(d.hwnd(), WM_MOUSEMOVE, x, y);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
        user.mouse(d.hwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        // Without the capture the moves outside the narrow splitter would go to the controls
        // beneath the pointer, and the drag would stop there.
        EXPECT_EQ(GetCapture(), d.hwnd());
        // Starts after the press, so the first outline is not recorded. The move then gives two
        // rectangles, the old one again and the new one; XOR drawing puts the pixels back when the
        // same rectangle is drawn twice.
        plat_beginRecordCapture();
        user.mouse(d.hwnd(), WM_MOUSEMOVE, x + 40, y, MK_LBUTTON);
        std::vector<PlatDrawRecord> outline = plat_endRecordCapture();
        ASSERT_EQ(outline.size(), 2u) << "the last outline erased, the new one drawn";
        for (const PlatDrawRecord& r : outline) {
            EXPECT_EQ(r.op, PLAT_DRAW_RECTANGLE);
            EXPECT_EQ(r.rop2, R2_XORPEN);
            EXPECT_EQ(r.rect.top, splitter.top);
            EXPECT_EQ(r.rect.bottom, splitter.bottom);
        }
        // Record 0 is the outline erased at the old place, record 1 the one drawn 40 pixels
        // further right. Swapped, the difference would be -40.
        EXPECT_EQ(outline[1].rect.left - outline[0].rect.left, 40);
        plat_beginRecordCapture();
        user.mouse(d.hwnd(), WM_LBUTTONUP, x + 40, y);
        outline = plat_endRecordCapture();
        ASSERT_FALSE(outline.empty());
        // The erasing has to hit the place of the last outline exactly, since XOR at any other
        // place would leave one rectangle and add another.
        EXPECT_EQ(outline[0].rect.left, splitter.left + 40) << "erased where last drawn";
        // The width grows by the distance the pointer moved, 100 + 40, wherever in the splitter it
        // was pressed.
        EXPECT_EQ(dialog.getAttributeWidth(), 140);
        EXPECT_NE(GetCapture(), d.hwnd());

        // Far left gives 0; far right stops at the maximum or the matrix's
        // smallest width.
        const auto drag = [&](int by) {
            // Read anew for each drag, because the drag before has moved the splitter along with
            // the grid's edge.
            const RECT s = dialog.getSplitterRect();
            const int from = (s.left + s.right) / 2;
            user.mouse(d.hwnd(), WM_LBUTTONDOWN, from, y, MK_LBUTTON);
            user.mouse(d.hwnd(), WM_MOUSEMOVE, from + by, y, MK_LBUTTON);
            user.mouse(d.hwnd(), WM_LBUTTONUP, from + by, y);
        };
        // From 140 this would lead far below zero and is cut to 0. The splitter must remain in
        // reach beside the hidden grid, or the next drag could not bring the grid back.
        drag(-1000);
        EXPECT_EQ(dialog.getAttributeWidth(), 0);
        drag(5000);
        const RECT matrix = rectIn(d.hwnd(), PMX_IDC_MATRIX);
        // Which of the two limits is met first depends on the sizes of the dialog and its font, so
        // either will do.
        EXPECT_TRUE(dialog.getAttributeWidth() == dialog.getAttributeMaximum() ||
                    matrix.right - matrix.left == dialog.getSmallestMatrixWidth())
            << dialog.getAttributeWidth();
        EXPECT_GT(dialog.getAttributeWidth(), 0);
    });
}

TEST_F(PortMatrixDialogTest, TheStripGridAndAddressColumnScrollWithTheMatrix)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog&) {
        PortMatrix& matrix = *dialog.getMatrix();
        const PortList rows = dialog.rowPorts();
        // Port 30 is row 44, as the rows start at 04. Rows and columns list the same ports here,
        // so one index serves for both directions.
        const int row = static_cast<int>(std::find(rows.begin(), rows.end(), 0x30) - rows.begin());
        matrix.scrollToRow(row);
        matrix.scrollToColumn(row);
        // The origin goes negative as the matrix scrolls. These two checks come first because the
        // equalities below would also hold, as 0 and 0, if nothing had scrolled.
        EXPECT_LT(matrix.getViewportOrigin().y, 0);
        EXPECT_LT(matrix.getViewportOrigin().x, 0);
        EXPECT_EQ(dialog.getAttributes()->getViewportOrigin().y, matrix.getViewportOrigin().y);
        EXPECT_EQ(dialog.getNumbers()->getViewportOrigin().y, matrix.getViewportOrigin().y);
        EXPECT_EQ(dialog.getStrip()->getViewportOrigin().x, matrix.getViewportOrigin().x);
        EXPECT_EQ(dialog.getNumbers()->getFirstVisibleRow(), matrix.getFirstVisibleRow());
        // The grid's own horizontal scroll takes its header along.
        SendMessage(dialog.getAttributes()->getHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
        ASSERT_LT(dialog.getAttributes()->getViewportOrigin().x, 0);
        EXPECT_EQ(dialog.getAttrHeader()->getOffset(), dialog.getAttributes()->getViewportOrigin().x);
    });
}

TEST_F(PortMatrixDialogTest, TheButtonsFollowTheSelectionsAndTheDefaultState)
{
    // Under 'N' the Default button has to stay disabled even with cells selected, so the first
    // click can tell it apart from Allow and Prohibit.
    portConfigSet_setDefConnectionState(&cfg1->portConfigSet, 'N');
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        for (int id : {PMX_IDC_EDIT_PORT, PMX_IDC_RELATED, PMX_IDC_ALLOW, PMX_IDC_PROHIBIT, PMX_IDC_DEFAULT})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(IDOK));
        EXPECT_TRUE(d.enabled(PMX_IDC_ACTIVATE));
        EXPECT_TRUE(d.enabled(PMX_IDC_SAVE_AS));
        const int rowHeight = dialog.getMatrix()->getRowHeight();
        // Two pixels in and half a row down is the first cell, row 0 and column 0.
        user.mouse(d.item(PMX_IDC_MATRIX), WM_LBUTTONDOWN, 2, rowHeight / 2, MK_LBUTTON);
        user.mouse(d.item(PMX_IDC_MATRIX), WM_LBUTTONUP, 2, rowHeight / 2);
        EXPECT_TRUE(d.enabled(PMX_IDC_ALLOW));
        EXPECT_TRUE(d.enabled(PMX_IDC_PROHIBIT));
        EXPECT_FALSE(d.enabled(PMX_IDC_DEFAULT)) << "no default under 'N'";
        // A cell stands for a pair of ports, and Edit Port needs a single one, such as the grid's
        // row gives below.
        EXPECT_FALSE(d.enabled(PMX_IDC_EDIT_PORT));
        user.mouse(d.item(PMX_IDC_ATTRIBUTES), WM_LBUTTONDOWN, 2, rowHeight / 2, MK_LBUTTON);
        user.mouse(d.item(PMX_IDC_ATTRIBUTES), WM_LBUTTONUP, 2, rowHeight / 2);
        EXPECT_TRUE(d.enabled(PMX_IDC_EDIT_PORT));
        EXPECT_TRUE(d.enabled(PMX_IDC_RELATED));
        EXPECT_TRUE(d.enabled(PMX_IDC_ALLOW)) << "the grid's row is selected in the matrix too";
    });
}

TEST_F(PortMatrixDialogTest, TheSwitchsActiveMatrixCannotBeSavedButCanBeActivatedAndSavedAs)
{
    fake.remoteConfigs.push_back({0x1A, "*Active*", "Active", {}});
    tagHSWITCHCONFIG* active = nullptr;
    changeModel([&] { active = model.host.switchConfig(hswitch, "*Active*", 'S'); });
    // Reading the switch's matrix changes the record, as in the list's
    // unit (a null one here).
    uow_startNull(__FILE_NAME__, __LINE__);
    edit(active, [&](PortMatrixDialog&, kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Port Matrix (S) *Active* for Switch 1A");
        EXPECT_EQ(d.text(PMX_IDC_DEFAULT_STATE), "None") << "as the switch holds it";
        // OK would save under the name of the active matrix, which is the switch's own state;
        // activating it and saving it under another name remain possible.
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_TRUE(d.enabled(PMX_IDC_ACTIVATE));
        EXPECT_TRUE(d.enabled(PMX_IDC_SAVE_AS));
    });
    // Ends the unit begun before the edit. It has to span the whole edit, because the record
    // changes while the dialog reads the matrix.
    uow_end("");
    dropUnits();
}

TEST_F(PortMatrixDialogTest, ASelectionInOneControlCarriesToTheOthers)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        PortMatrix& matrix = *dialog.getMatrix();
        const int rowHeight = matrix.getRowHeight();
        const int columnWidth = matrix.getColumnWidth();
        // The release repeats the modifier keys but not MK_LBUTTON, as the button is up by then.
        const auto click = [&](int id, int x, int y, UINT keys = 0) {
            user.mouse(d.item(id), WM_LBUTTONDOWN, x, y, MK_LBUTTON | keys);
            user.mouse(d.item(id), WM_LBUTTONUP, x, y, keys);
        };
        click(PMX_IDC_ATTRIBUTES, 2, rowHeight + 2);
        // Two pixels into row 3. With Ctrl the row is added to row 1 alone, so row 2 between them
        // must stay unselected; a plain click would have dropped row 1.
        click(PMX_IDC_ATTRIBUTES, 2, 3 * rowHeight + 2, MK_CONTROL);
        for (int column = 0; column < matrix.getColumnCount(); ++column) {
            EXPECT_TRUE(matrix.isCellSelected(1, column));
            EXPECT_TRUE(matrix.isCellSelected(3, column));
            EXPECT_FALSE(matrix.isCellSelected(2, column));
        }
        EXPECT_TRUE(dialog.getNumbers()->isCellSelected(1, 0));
        EXPECT_TRUE(dialog.getNumbers()->isCellSelected(3, 0));
        // Two pixels into column 2, which replaces the rows selected so far by one column.
        click(PMX_IDC_STRIP, 2 * columnWidth + 2, 2);
        EXPECT_FALSE(dialog.getAttributes()->isCellSelected(1, 0)) << "the strip clears the grid";
        EXPECT_FALSE(matrix.isCellSelected(1, 0));
        for (int row = 0; row < matrix.getRowCount(); ++row)
            EXPECT_TRUE(matrix.isCellSelected(row, 2));
        click(PMX_IDC_NUMBERS, 2, 2 * rowHeight + 2);
        EXPECT_EQ(dialog.getStrip()->collectSelectedCells(), 0) << "the address column clears the strip";
        EXPECT_TRUE(dialog.getAttributes()->isCellSelected(2, 0));
        for (int column = 0; column < matrix.getColumnCount(); ++column)
            EXPECT_TRUE(matrix.isCellSelected(2, column));
        // Exactly one row's worth of cells: had column 2 stayed selected, the other rows would add
        // one cell each.
        EXPECT_EQ(matrix.collectSelectedCells(), matrix.getColumnCount());
        click(PMX_IDC_MATRIX, 2, 2);
        EXPECT_EQ(dialog.getStrip()->collectSelectedCells(), 0) << "the matrix clears the other three";
        EXPECT_EQ(dialog.getAttributes()->collectSelectedCells(), 0);
        EXPECT_EQ(dialog.getNumbers()->collectSelectedCells(), 0);
        EXPECT_EQ(matrix.collectSelectedCells(), 1);
    });
}

TEST_F(PortMatrixDialogTest, FillingSetsTheCellValuesAndCarriesTheSelectionsAcross)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog&) {
        // Rows come first, then columns. The lists differ in length and content, so that
        // exchanging them would be noticed.
        dialog.fillMatrices({0x05, 0x07}, {0x06, 0x07, 0x09});
        PortMatrix& matrix = *dialog.getMatrix();
        ASSERT_EQ(matrix.getRowCount(), 2);
        ASSERT_EQ(matrix.getColumnCount(), 3);
        // A cell's object packs the column's port into the high word and the row's into the low
        // one: row 1 is port 07 and column 2 port 09, which gives 0x00090007.
        EXPECT_EQ(matrix.getCellObject(1, 2), (0x09 << 16) | 0x07);
        EXPECT_EQ(matrix.getCellObject(0, 0), (0x06 << 16) | 0x05);
        EXPECT_EQ(dialog.getStrip()->getCellObject(0, 2), 0x09);
        EXPECT_EQ(dialog.getAttributes()->getCellObject(1, 0), 0x07);
        EXPECT_EQ(dialog.getNumbers()->getCellObject(1, 0), 0x07);
        dialog.getAttributes()->selectRow(1, true);
        dialog.getStrip()->selectColumn(2, true);
        // Selections follow the ports, not the positions: 07 goes from row 1 to row 0 and 09 from
        // column 2 to column 0. Port 0A is new and starts unselected.
        dialog.fillMatrices({0x07, 0x05, 0x0A}, {0x09, 0x06});
        EXPECT_TRUE(dialog.getAttributes()->isCellSelected(0, 0)) << "port 07 moved up";
        EXPECT_FALSE(dialog.getAttributes()->isCellSelected(1, 0));
        EXPECT_TRUE(dialog.getNumbers()->isCellSelected(0, 0));
        EXPECT_TRUE(dialog.getStrip()->isCellSelected(0, 0)) << "port 09 moved left";
        EXPECT_TRUE(matrix.isCellSelected(0, 1)) << "the row's cells";
        EXPECT_TRUE(matrix.isCellSelected(2, 0)) << "the column's cells";
        // Row 1 is port 05 and column 1 is port 06; neither was selected, so their cell is not.
        EXPECT_FALSE(matrix.isCellSelected(1, 1));
    });
}

TEST_F(PortMatrixDialogTest, HoveringAStripColumnShowsItsPortTipAfter150Ms)
{
    // Declared before the edit, so that it is in place when the dialog starts its tip timers and
    // outlives the dialog.
    kwbtest::VirtualClock clock;
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        dircfg_setPortName(0x05, "A1");
        EXPECT_EQ(dialog.portTipText(0x05), "Name = A1\n(not connected)");
        // A port without a name gets no empty name line; its tip has just the one line.
        EXPECT_EQ(dialog.portTipText(0x09), "(not connected)");
        const int columnWidth = dialog.getStrip()->getColumnWidth();
        // Column 1 is port 05.
        user.mouse(d.item(PMX_IDC_STRIP), WM_MOUSEMOVE, columnWidth + 2, 2);
        // Stops one millisecond short, so that the delay is checked from both sides: 149 keeps the
        // tip hidden, 150 shows it.
        user.advanceClock(149);
        user.pump();
        EXPECT_FALSE(IsWindowVisible(dialog.getStripTip().getHwnd()));
        user.advanceClock(1);
        user.pump();
        EXPECT_TRUE(IsWindowVisible(dialog.getStripTip().getHwnd()));
        ASSERT_EQ(dialog.getStripTip().lineCount(), 2);
        EXPECT_EQ(dialog.getStripTip().line(0), "Name = A1");
        // The tip has to vanish at once, so neither the clock nor the message queue is moved on
        // here.
        SendMessage(d.item(PMX_IDC_STRIP), WM_MOUSELEFT, 0, 0);
        EXPECT_FALSE(IsWindowVisible(dialog.getStripTip().getHwnd())) << "the hot cell (-1, -1)";
        user.mouse(d.item(PMX_IDC_NUMBERS), WM_MOUSEMOVE, 2, 2);
        user.advanceClock(150);
        user.pump();
        EXPECT_TRUE(IsWindowVisible(dialog.getNumbersTip().getHwnd()));
        EXPECT_EQ(dialog.getNumbersTip().line(0), "(not connected)") << "port 04";
        // The pointer still rests on port 04; losing the activation must hide the tip all the same
        // and reset the matrix's tip cell.
        SendMessage(d.hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
        EXPECT_FALSE(IsWindowVisible(dialog.getNumbersTip().getHwnd()));
        EXPECT_EQ(dialog.getMatrix()->getTipCell(), (MatrixCell{-1, -1}));
    });
}

TEST_F(PortMatrixDialogTest, AChainedPortsTipNamesWhatTheOtherDirectorDedicatesItsEndTo)
{
    // 3F reaches 2B's port 04, which 2B's visualised configuration
    // dedicates to its link 08.
    changeModel([&] {
        tagHSWITCHCONFIG* other = model.host.switchConfig(model.dir2B->lpHSwitch, "C2B", 'I');
        // Clears the partners first, which leaves 04 and 08 as the one dedicated pair.
        std::fill(std::begin(other->portConfigSet.alPartners), std::end(other->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&other->portConfigSet, 'A');
        portConfigSet_setPortDedicated(&other->portConfigSet, 0x04, true, 0x08);
        // The visualised configuration and its port set are two pointers that belong together and
        // are set, and later cleared, as a pair.
        model.dir2B->lpVisConfig = other;
        model.dir2B->lpVisPortConfigSet = &other->portConfigSet;
        // Gives port 08 something to be connected to; without it there would be nothing to name as
        // the target.
        kwbtest::ConnectionFixture::dirLink(model.dir2B, 0x08);
    });
    // Walks the chain from 3F to 2B's port 04 and on to 08 before the dialog opens, so that a gap
    // in the model is told apart from a wrong tip.
    const tagDIRSOC* end = kwbtest::ConnectionFixture::socket(model.dir1A, 0x3F);
    // Checked before the cast below, which holds for this type alone.
    ASSERT_EQ(end->lpDirPL->type, TYPE_DIRPORT);
    const tagDIRPORT* far = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(end->lpDirPL));
    ASSERT_NE(far, nullptr);
    ASSERT_EQ(dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(far)),
              kwbtest::ConnectionFixture::socket(model.dir2B, 0x04));
    const tagDIRSOC* dedicated = dirSoc_getDedicatedDirSoc(kwbtest::ConnectionFixture::socket(model.dir2B, 0x04));
    ASSERT_EQ(dedicated, kwbtest::ConnectionFixture::socket(model.dir2B, 0x08));
    ASSERT_TRUE(dirSoc_isLogicallyConnected(dedicated));
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog&) {
        const std::string tip = dialog.portTipText(0x3F);
        // The leading line break shows that the dedication has a line of its own after the others.
        // Port 3E is the counter-check without one.
        EXPECT_NE(tip.find("\nDedicated to "), std::string::npos) << tip;
        EXPECT_EQ(dialog.portTipText(0x3E).find("Dedicated"), std::string::npos);
    });
    // The director must not go on pointing at the configuration made for this test.
    changeModel([&] {
        model.dir2B->lpVisConfig = nullptr;
        model.dir2B->lpVisPortConfigSet = nullptr;
    });
}

TEST_F(PortMatrixDialogTest, TheSwitchsPortMatrixCommandOpensTheConfigurationItVisualises)
{
    changeModel([&] {
        model.dir1A->lpVisConfig = cfg1;
        model.dir1A->lpVisPortConfigSet = &cfg1->portConfigSet;
    });
    // The command works on the current selection, so the switch has to be the one object in it.
    sel_clearSelections();
    sel_selectObj(&model.dir1A->hdr);
    // Queued ahead of the command, which does not return until the dialog is closed.
    user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Port Matrix (I) CFG1 for Switch 1A");
        d.cancel();
    });
    main_command(IDM_POPUP_DIR_MATRIX);
    sel_clearSelections();
    changeModel([&] {
        model.dir1A->lpVisConfig = nullptr;
        model.dir1A->lpVisPortConfigSet = nullptr;
    });
}

} // namespace
} // namespace maintest
