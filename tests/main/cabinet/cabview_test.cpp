// The cabinet view on the bundled sample: CAB01 with its 2 x 8 panel P1,
// whose first row carries PROCA's CHPID cables to director 61 (each of
// those patchports connected on both sides), the second row free. The
// cells are clicked where the matrix reports them. The kind texts, the
// growth towards the main window, reverse back, the buttons per selection
// and side, connect, disconnect, the panel buttons, locate and the opening
// at a patchport.
#include "main/cabinet/cabview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/ini.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "connect/target_rows.h"
#include "di/cabinet.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/paneldlgs.h"
#include "main/cabinet/ppmatrix.h"
#include "main/cabinet/pptargets.h"
#include "main/listcache.h"
#include "main/listview.h"
#include "main/objcatalogue.h"
#include "main/objlistdlg.h"
#include "main/recordtype.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "standin_answers.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Common ground for the tests. A test first queues answers on user, one callback or button for the
// dialogs and boxes it expects, and then makes the call that opens the view. The callbacks run
// inside that call, which is why they may capture the test's locals by reference. Expectations
// about the records follow once the call has returned.
class CabinetViewTest : public HostDialogTest {
protected:
    CabinetViewTest() : HostDialogTest(DialogConfig::standalone) {}
    // Loads the sample anew for each test. The read happens in a null unit that is then dropped,
    // so undoText() in a test speaks of the test's own commands and not of the load. The ASSERTs
    // leave SetUp at once, since nothing after them makes sense without the sample and CAB01.
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        cab01 = cabinet_find("CAB01");
        ASSERT_NE(cab01, nullptr);
        p1 = cabinet_getPanel(cab01, 0);
        ListView::registerClass();
        calllog_clear();
    }
    // The side viewed and the three display options are static settings of PatchportMatrix, so
    // they outlive the dialog and would carry over into the next test. Passing nullptr as the
    // value makes WritePrivateProfileString delete the key, rather than store an empty one.
    void TearDown() override
    {
        PatchportMatrix::setFrontView(true);
        PatchportMatrix::setShowOtherSide(true);
        PatchportMatrix::setShowEntireLink(true);
        PatchportMatrix::setShowCables(true);
        WritePrivateProfileString(getINISectionName(), CABVIEW_REVERSE_BACK_KEY, nullptr, getProfileName());
        HostDialogTest::TearDown();
    }
    // A panel added in its own unit, not undoable.
    tagPANEL* addPanel(tagCABINET* cabinet, const char* id, int rows, int columns, bool rowFirst = true)
    {
        // Records are changed between uow_startNull and uow_end. Dropping the units afterwards
        // keeps this preparation out of the undo text that tests compare later.
        uow_startNull(__FILE_NAME__, __LINE__);
        tagPANEL* panel = cabinet_addPanel(cabinet, id, rows, columns, CABINET_BUILTIN_FORMATS[0], "", rowFirst);
        uow_end("");
        dropUnits();
        return panel;
    }
    // The view of the record answered by act, the boxes it shows answered
    // in turn; its result.
    bool view(tagCABINET* record, std::function<void(kwbtest::Dialog&)> act,
              const std::vector<std::pair<int, kwbtest::BoxMatch>>& boxes = {})
    {
        // The answers must be queued before main_showCabinet, because that call does not return
        // until the dialog has ended. In the tests below the result is true once a command has
        // changed something, even if the dialog is then left through its cancel button, and false
        // if nothing changed.
        user.answerDialog(CABVIEW_DIALOG, std::move(act));
        for (const auto& [button, box] : boxes)
            user.answerBox(button, box);
        return main_showCabinet(window(), record);
    }
    static PatchportMatrix& matrixOf(kwbtest::Dialog& d)
    {
        // Goes from the window handle to the control object behind it; the cast yields null if the
        // item is not a patchport matrix. The handle belongs to the open dialog, so call this from
        // within an answer callback.
        auto* matrix = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(d.item(CABVIEW_IDC_MATRIX)));
        EXPECT_NE(matrix, nullptr);
        return *matrix;
    }
    // A click on the displayed cell where the matrix draws it, with ctrl
    // to add it to the selection.
    void clickCell(kwbtest::Dialog& d, int row, int column, bool ctrl = false)
    {
        // Row and column are those displayed, not the panel's own: in a mirrored back view of P1,
        // displayed column 0 is panel column 7. The matrix is scrolled first because that can move
        // the viewport origin, which the coordinates below depend on.
        PatchportMatrix& matrix = matrixOf(d);
        matrix.ensureVisible(row, column);
        const POINT origin = matrix.getViewportOrigin();
        // The middle of the cell, shifted by the scroll offset. With columns 20 wide and an origin
        // of -40, column 3 gives 60 + 10 - 40 = 30.
        const int x = column * matrix.getColumnWidth() + matrix.getColumnWidth() / 2 + origin.x;
        const int y = row * matrix.getRowHeight() + matrix.getRowHeight() / 2 + origin.y;
        // The key state as Windows passes it with the mouse message. The release below drops
        // MK_LBUTTON, as the button is then up, but keeps MK_CONTROL.
        const UINT keys = MK_LBUTTON | (ctrl ? MK_CONTROL : 0);
        // Far apart in time: never a double click.
        user.advanceClock(2000);
        user.mouse(matrix.getHwnd(), WM_LBUTTONDOWN, x, y, keys);
        user.mouse(matrix.getHwnd(), WM_LBUTTONUP, x, y, ctrl ? MK_CONTROL : 0);
    }
    // A second press where the last click was, at once: the double click,
    // which connects.
    void doubleClickCell(kwbtest::Dialog& d, int row, int column)
    {
        // Expects clickCell to have just been called for the same cell. It therefore neither
        // scrolls nor advances the clock: the time not having moved on is what makes this press
        // the second half of a double click.
        PatchportMatrix& matrix = matrixOf(d);
        const POINT origin = matrix.getViewportOrigin();
        const int x = column * matrix.getColumnWidth() + matrix.getColumnWidth() / 2 + origin.x;
        const int y = row * matrix.getRowHeight() + matrix.getRowHeight() / 2 + origin.y;
        user.mouse(matrix.getHwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        user.mouse(matrix.getHwnd(), WM_LBUTTONUP, x, y);
    }
    void clickCells(kwbtest::Dialog& d, const std::vector<std::pair<int, int>>& cells)
    {
        // The first click comes without ctrl and so replaces the selection; the later ones add to
        // it. A cell listed twice is toggled off again, so {1, 1}, {1, 1} ends with nothing
        // selected, which one of the refusals below relies on.
        bool first = true;
        for (const auto& [row, column] : cells) {
            clickCell(d, row, column, !first);
            first = false;
        }
    }
    static Strings labels(const std::vector<tagCONNECTOR*>& patchports)
    {
        Strings out;
        for (const tagCONNECTOR* pp : patchports)
            out.push_back(patchport_szLabel(pp));
        return out;
    }
    static Strings selected(kwbtest::Dialog& d)
    {
        // The labels come in the order in which the matrix hands out the patchports, and the tests
        // compare that order too.
        std::vector<tagCONNECTOR*> patchports;
        matrixOf(d).getSelectedPatchports(patchports);
        return labels(patchports);
    }
    // The front of P109 cabled to a free director socket, its back free.
    void connectFrontOfP109()
    {
        // Starts as a null interface and takes the first unconnected director socket; once it is
        // set, the isNull() test skips the remaining records. The ASSERTs below leave this helper,
        // not the test that called it.
        ConnectionInterface free;
        for (tagHEADER* socket : op_recordsOf(TYPE_DIRSOC))
            if (free.isNull() && !ConnectionInterface(reinterpret_cast<tagDIRSOC*>(socket)).isConnected())
                free = ConnectionInterface(reinterpret_cast<tagDIRSOC*>(socket));
        ASSERT_FALSE(free.isNull());
        uow_startNull(__FILE_NAME__, __LINE__);
        // Connects the front alone. The two checks at the end make sure that the back stayed free,
        // as the test using this needs a patchport that differs between its sides.
        connectPatchport(side(1, 0, 0), free);
        uow_end("");
        dropUnits();
        ASSERT_TRUE(side(1, 0, 0).isConnected());
        ASSERT_FALSE(side(1, 0, 1).isConnected());
    }
    // Takes the panel's own row and column in P1, whatever the view displays. P1 is numbered row
    // first with 8 columns, so (0, 0) is P101, (1, 0) is 1 * 8 + 0 = 8 places further on, P109,
    // and (1, 3) is P112.
    tagCONNECTOR* pp(int row, int column) const { return panel_getPatchport(p1, row, column); }
    // Side 0 is the front of the patchport and side 1 its back.
    ConnectionInterface side(int row, int column, int s) const
    {
        return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(pp(row, column)), s);
    }
    static kwbtest::BoxMatch warning(const std::string& text)
    {
        // Gives just the text to match. The third field, which some tests fill with the button and
        // icon flags of the box, is left empty here.
        return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
    }

    // Both point at records of the sample that SetUp read; the fixture looks them up again for
    // each test and does not own them.
    tagCABINET* cab01 = nullptr;
    tagPANEL* p1 = nullptr;
};

TEST_F(CabinetViewTest, TheKindTextsFollowTheRecordsKind)
{
    tagPANEL* p = nullptr;
    uow_startNull(__FILE_NAME__, __LINE__);
    // A general box is a tagCABINET as well, so the same view shows both kinds. Its one panel is
    // sequenced column first, the opposite of P1, which lets the two cases cover both sequence
    // texts.
    tagCABINET* box = generalBox_create("BOX1", "Rack type", "Notes", 0, 1);
    p = cabinet_addPanel(box, "A", 1, 4, CABINET_BUILTIN_FORMATS[1], "", false);
    uow_end("");
    dropUnits();
    ASSERT_NE(p, nullptr);
    // The texts expected for one record. The serial field does double duty: it shows the serial
    // number for a cabinet and the type text, here "Rack type", for a general box.
    struct Case {
        tagCABINET* record;
        const char* caption;
        const char* nameLabel;
        const char* sequence;
        const char* size;
        const char* serial;
    };
    const Case cases[] = {
        {box, "General Box", "Name:", "Ports are sequenced column first", "Panel size is 1 X 4", "Rack type"},
        {cab01, "Cabinet", "ID:", "Patchports are sequenced row first", "Panel size is 2 X 8", cab01->szSerial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The view is cancelled without a change, hence the false result.
        EXPECT_FALSE(view(c.record, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), c.caption);
            EXPECT_EQ(d.text(CABVIEW_IDC_NAME_LABEL), c.nameLabel);
            EXPECT_EQ(d.text(CABVIEW_IDC_NAME), c.record->szId);
            EXPECT_EQ(d.text(CABVIEW_IDC_SEQUENCE), c.sequence);
            EXPECT_EQ(d.text(CABVIEW_IDC_SIZE), c.size);
            EXPECT_EQ(d.text(CABVIEW_IDC_SERIAL), c.serial);
            // The model belongs to the cabinet and the comments to the general box, so exactly one
            // of the two fields shows for either record.
            EXPECT_EQ(d.visible(CABVIEW_IDC_MODEL), c.record == cab01);
            EXPECT_EQ(d.visible(CABVIEW_IDC_COMMENTS), c.record == box);
            EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), Strings{c.record == box ? "A" : "P1"});
            // The button names the side it leads to, so "Show &Back" means that the front is being
            // viewed.
            EXPECT_EQ(d.text(CABVIEW_IDC_SHOW_OTHER_SIDE), "Show &Back");
            d.cancel();
        }));
    }
}

// The test sets the main window; the screen is the platform's.
TEST_F(CabinetViewTest, TheViewGrowsTowardsTheMainWindowsEdgesWithinTheScreen)
{
    // The rectangles come from GetWindowRect and are in screen coordinates. The two views may open
    // at different places, so positions are compared relative to the frame and sizes as
    // differences.
    struct Geometry {
        RECT frame;
        RECT group;
        RECT matrix;
        RECT ok;
        RECT frontButton;
    };
    const auto measure = [](kwbtest::Dialog& d) {
        Geometry g{};
        GetWindowRect(d.hwnd(), &g.frame);
        GetWindowRect(d.item(CABVIEW_IDC_MATRIX_GROUP), &g.group);
        GetWindowRect(d.item(CABVIEW_IDC_MATRIX), &g.matrix);
        GetWindowRect(d.item(IDOK), &g.ok);
        GetWindowRect(d.item(CABVIEW_IDC_FRONT), &g.frontButton);
        return g;
    };
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The view keeps a margin of one menu check mark to the right and bottom edges of the screen;
    // the upper bounds below subtract it.
    const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
    const int checkHeight = GetSystemMetrics(SM_CYMENUCHECK);
    // A main window smaller than the view: nothing grows.
    MoveWindow(window(), 0, 0, 200, 150, FALSE);
    Geometry small{};
    view(cab01, [&](kwbtest::Dialog& d) {
        small = measure(d);
        d.cancel();
    });
    // A main window beyond the screen: the screen's edges bound it.
    MoveWindow(window(), 0, 0, screenWidth + 400, screenHeight + 400, FALSE);
    Geometry large{};
    view(cab01, [&](kwbtest::Dialog& d) {
        large = measure(d);
        d.cancel();
    });
    // How much wider and taller the dialog became between the two runs. If the frame went from 600
    // to 900 wide, dx is 300, and the group and the matrix must each be 300 wider as well.
    const int dx = (large.frame.right - large.frame.left) - (small.frame.right - small.frame.left);
    const int dy = (large.frame.bottom - large.frame.top) - (small.frame.bottom - small.frame.top);
    // Without real growth the equalities below would hold trivially with dx and dy at 0.
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    EXPECT_LE(large.frame.right, screenWidth - checkWidth);
    EXPECT_LE(large.frame.bottom, screenHeight - checkHeight);
    EXPECT_EQ(large.group.right - large.group.left, small.group.right - small.group.left + dx);
    EXPECT_EQ(large.group.bottom - large.group.top, small.group.bottom - small.group.top + dy);
    EXPECT_EQ(large.matrix.right - large.matrix.left, small.matrix.right - small.matrix.left + dx);
    EXPECT_EQ(large.matrix.bottom - large.matrix.top, small.matrix.bottom - small.matrix.top + dy);
    // OK keeps its distance to the right edge, so it shifts by dx within the frame while its
    // height stays the same. The front button sits left and does not shift at all.
    EXPECT_EQ((large.ok.left - large.frame.left) - (small.ok.left - small.frame.left), dx) << "moved right";
    EXPECT_EQ(large.ok.top - large.frame.top, small.ok.top - small.frame.top) << "not down";
    EXPECT_EQ(large.frontButton.left - large.frame.left, small.frontButton.left - small.frame.left) << "stays";
}

TEST_F(CabinetViewTest, ReverseBackIsSetByAYOfEitherCaseOnly)
{
    // The whole value has to be the single letter: "yes" begins with y and still does not count,
    // nor does an empty value.
    const std::pair<const char*, bool> cases[] = {{"y", true}, {"Y", true}, {"N", false}, {"yes", false}, {"", false}};
    for (const auto& [value, reverse] : cases) {
        SCOPED_TRACE(value);
        // Written before the view is opened, so that each pass opens with its own value.
        WritePrivateProfileString(getINISectionName(), CABVIEW_REVERSE_BACK_KEY, value, getProfileName());
        view(cab01, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(matrixOf(d).isReverseBack(), reverse);
            d.click(CABVIEW_IDC_BACK);
            // The setting can be read in front view too, but mirroring is looked at here after the
            // switch to the back, the side it applies to.
            EXPECT_EQ(matrixOf(d).isMirrored(), reverse);
            // The first displayed column holds the panel's last one when
            // mirrored.
            EXPECT_EQ(reinterpret_cast<tagCONNECTOR*>(matrixOf(d).getCellObject(0, 0)), pp(0, reverse ? 7 : 0));
            // The side viewed is static and TearDown runs only after the whole loop, so without
            // this click the next pass would open on the back.
            d.click(CABVIEW_IDC_FRONT);
            d.cancel();
        });
    }
}

TEST_F(CabinetViewTest, TheButtonsFollowTheSelectionOnTheSideViewed)
{
    view(cab01, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_CONNECT)) << "nothing selected";
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_ATTRIBUTES));
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_MOVE_UP)) << "the only panel";
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_MOVE_DOWN));
        // A mixed selection: P101 is connected and P109 is free. One connected patchport is enough
        // to enable Disconnect, Locate and the fiber link button, and enough to disable Connect.
        clickCells(d, {{0, 0}, {1, 0}});
        EXPECT_EQ(selected(d), (Strings{"CAB01P101", "CAB01P109"}));
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_CONNECT));
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_DISCONNECT));
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_LOCATE));
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_ATTRIBUTES));
        EXPECT_EQ(d.text(CABVIEW_IDC_FIBER_LINK), "Fiber Link...");
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_FIBER_LINK));
        // A plain click replaces the selection, which leaves the free P109 alone and turns the
        // buttons round. The link button changes its text as well as its state.
        clickCell(d, 1, 0);
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_CONNECT)) << "a free patchport";
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_DISCONNECT));
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_LOCATE));
        EXPECT_EQ(d.text(CABVIEW_IDC_FIBER_LINK), "Link...");
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_FIBER_LINK));
        d.click(CABVIEW_IDC_BACK);
        EXPECT_EQ(d.text(CABVIEW_IDC_SHOW_OTHER_SIDE), "Show &Front");
        // Switching sides changes what is displayed, not what is selected; the command test below
        // depends on this.
        EXPECT_EQ(selected(d), Strings{"CAB01P109"}) << "the selection stays";
        d.cancel();
    });
}

// P109 connected on its front only: the back view offers to connect it and
// the front view to disconnect it, which takes the front's cable.
TEST_F(CabinetViewTest, TheCommandsActOnTheSideViewed)
{
    // Needed because the sample has no such patchport: its first row is connected on both sides
    // and its second row on neither.
    connectFrontOfP109();
    EXPECT_TRUE(view(cab01, [&](kwbtest::Dialog& d) {
        d.click(CABVIEW_IDC_BACK);
        // Displayed column 0 is P109 on the back as well, since the view is not mirrored in this
        // test.
        clickCell(d, 1, 0);
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_CONNECT));
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_DISCONNECT));
        // There is no new click on the cell: the selection carries over, and the buttons alone are
        // worked out anew for the front.
        d.click(CABVIEW_IDC_FRONT);
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_CONNECT));
        EXPECT_TRUE(d.enabled(CABVIEW_IDC_DISCONNECT));
        d.click(CABVIEW_IDC_DISCONNECT);
        // After a command has taken effect the cancel button reads "Close", as leaving the dialog
        // no longer takes the change back. The view accordingly returns true although it ends with
        // cancel().
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    }));
    EXPECT_FALSE(side(1, 0, 0).isConnected());
    EXPECT_EQ(undoText(), "Undo disconnect patchports\tAlt+Backspace");
}

// P101 in a complete fiber link: its disconnect takes it out of the link,
// after the question.
TEST_F(CabinetViewTest, ADisconnectFromACompleteFiberLinkIsAskedAbout)
{
    EXPECT_TRUE(
        view(cab01,
             [&](kwbtest::Dialog& d) {
                 clickCell(d, 0, 0);
                 d.click(CABVIEW_IDC_DISCONNECT);
                 d.cancel();
             },
             {{IDYES, warning("This disconnect involves removing one or more patchport from a complete Fiber link. Is "
                              "this what you want?")}}));
    // The command was given in front view, yet the back is free too: taking the patchport out of
    // the complete link undoes both of its connections.
    EXPECT_FALSE(side(0, 0, 0).isConnected());
    EXPECT_FALSE(side(0, 0, 1).isConnected());
}

TEST_F(CabinetViewTest, ConnectOffersAContiguousRangeAsOneGroupAndRefusesWhatItCannotConnect)
{
    // One selection and whether its patchports follow each other without a gap.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;
        bool contiguous;
    };
    // The first case is P109 to P111. The second has three patchports as well, P109, P111 and
    // P113, so the heading and the count in the target dialog are the same and the gaps are the
    // one difference.
    const Case cases[] = {
        {"contiguous", {{1, 0}, {1, 1}, {1, 2}}, true},
        {"with gaps", {{1, 0}, {1, 2}, {1, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
            clickCells(d, c.cells);
            d.click(CABVIEW_IDC_CONNECT);
            d.cancel();
        });
        // This dialog opens from inside the click on Connect above, while the cabinet view is
        // still up. Cancelling it ends the command, so it must not come up a second time for the
        // other selected patchports.
        user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
            ++runs;
            EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING), "Select the target to be connected to front of CAB01P109");
            EXPECT_EQ(d.text(SELTARGETS_IDC_CONNECT_ALL), "Connect &all 3 interfaces");
            // With a contiguous range the box stays checked. With gaps the click brings up the
            // warning queued below, and the check mark is gone again by the time the next line
            // looks.
            d.click(SELTARGETS_IDC_CONNECT_ALL);
            EXPECT_EQ(d.checked(SELTARGETS_IDC_CONNECT_ALL), c.contiguous);
            d.cancel();
        });
        // The warning is queued for the gaps alone, as no box is expected for a contiguous range.
        if (!c.contiguous) {
            user.answerBox(IDOK, warning("The complete range of interfaces chosen in the previous dialog cannot be "
                                         "connected at once because they are not contiguous."));
        }
        main_showCabinet(window(), cab01);
        EXPECT_EQ(runs, 1) << "a cancelled run ends the loop";
    }
    // One patchport connected: the next selected one gets a run of its own.
    const ConnectionInterface socket = freeSocketOf("SWCH_61");
    // Collects the heading of each run in order, which shows afterwards that the first run was for
    // P109 and the second for P110.
    Strings headings;
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        clickCells(d, {{1, 0}, {1, 1}});
        d.click(CABVIEW_IDC_CONNECT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        headings.push_back(d.text(SELTARGETS_IDC_HEADING));
        // One target is chosen without "Connect all", so this run connects P109 only and the loop
        // goes on with P110.
        d.select(SELECTINTF_IDC_LIST, interfaceRow(d, socket));
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        headings.push_back(d.text(SELTARGETS_IDC_HEADING));
        EXPECT_FALSE(d.visible(SELTARGETS_IDC_CONNECT_ALL)) << "one source";
        d.cancel();
    });
    // True because P109 was connected, even though the second run was cancelled: the connection
    // already made is kept.
    EXPECT_TRUE(main_showCabinet(window(), cab01));
    EXPECT_EQ(headings, (Strings{"Select the target to be connected to front of CAB01P109",
                                 "Select the target to be connected to front of CAB01P110"}));
    EXPECT_EQ(side(1, 0, 0).getConnectedInterface(), socket);
    EXPECT_FALSE(side(1, 1, 0).isConnected());
    EXPECT_EQ(undoText(), "Undo patchport connection(s)\tAlt+Backspace");

    // Marks P112 as not installed for the rest of the test; the first two refusals below use it.
    pp(1, 3)->wFlags |= CONNECTOR_NOT_INSTALLED;
    // Connect is disabled for these: the double click reaches it.
    const std::pair<std::vector<std::pair<int, int>>, const char*> refusals[] = {
        {{{1, 3}}, "The selected patchport is not installed."},
        {{{1, 2}, {1, 3}}, "Not all of the selected patchports are installed."},
        {{{0, 1}}, "The selected patchport is already connected on this side. Pick a patchport that is not connected."},
        {{{1, 1}, {0, 1}},
         "One or more of the selected patchports is already connected on this side. Pick patchports that are not "
         "connected."},
        {{{1, 1}, {1, 1}}, "No Item is selected. Select an item from the list box first."},
    };
    // The texts depend on the number selected and on the reason. P112 alone gives the singular
    // text, P111 with P112 the "Not all" text; P102 is connected, alone or together with the free
    // P110. In the last row the second click deselects P110, so the selection is empty.
    for (const auto& [cells, refusal] : refusals) {
        SCOPED_TRACE(refusal);
        view(cab01,
             [&](kwbtest::Dialog& d) {
                 clickCells(d, cells);
                 // The double click goes to the last cell of the list because that is where
                 // clickCells clicked last.
                 doubleClickCell(d, cells.back().first, cells.back().second);
                 d.cancel();
             },
             {{IDOK, warning(refusal)}});
    }
}

TEST_F(CabinetViewTest, AGeneralBoxRefusesWithItsPortText)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCABINET* box = generalBox_create("BOX1", "", "", 0, 1);
    tagPANEL* panel = cabinet_addPanel(box, "A", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    uow_end("");
    dropUnits();
    // Both ports are marked, and the text still says "Not all": it is the wording for several
    // selected ports, with General Box ports in place of patchports.
    panel_getPatchport(panel, 0, 0)->wFlags |= CONNECTOR_NOT_INSTALLED;
    panel_getPatchport(panel, 0, 1)->wFlags |= CONNECTOR_NOT_INSTALLED;
    view(box,
         [&](kwbtest::Dialog& d) {
             clickCells(d, {{0, 0}, {0, 1}});
             // Cell (0, 1) was the last one clicked, as doubleClickCell requires.
             doubleClickCell(d, 0, 1);
             d.cancel();
         },
         {{IDOK, warning("Not all of the selected General Box ports are installed.")}});
}

TEST_F(CabinetViewTest, APermanentConnectionIsAskedAboutOnceAndNoDisconnectsNothing)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // Marks the front connection of P102 alone. With its back left unmarked, answering Yes below
    // does disconnect it.
    setConnectionPermanent(side(0, 1, 0), true);
    uow_end("");
    dropUnits();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;
        const char* question;
    };
    // The wording follows the number selected, not the number marked: P102 is the one permanent
    // connection in both cases.
    const Case cases[] = {
        {"several",
         {{0, 0}, {0, 1}, {0, 2}},
         "At least one of the selected patchports is marked as permanently connected. Do you want to disconnect "
         "anyway?"},
        {"one",
         {{0, 1}},
         "The selected patchport is marked as permanently connected. Do you want to disconnect it "
         "anyway?"},
    };
    // Taken after the units were dropped, so that an unchanged text later shows that the declined
    // command left nothing to undo.
    const std::string before = undoText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(view(cab01,
                          [&](kwbtest::Dialog& d) {
                              clickCells(d, c.cells);
                              d.click(CABVIEW_IDC_DISCONNECT);
                              // Still "Cancel" and not "Close", because the No left everything as
                              // it was.
                              EXPECT_EQ(d.text(IDCANCEL), "Cancel");
                              d.cancel();
                          },
                          {{IDNO, warning(c.question)}}));
        // The No counts for the whole selection: P101 and P103 keep their connections too,
        // although neither is marked.
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(side(0, column, 0).isConnected()) << column;
        EXPECT_EQ(undoText(), before);
    }
    // Yes, then the fiber link question for several.
    EXPECT_TRUE(view(
        cab01,
        [&](kwbtest::Dialog& d) {
            clickCells(d, cases[0].cells);
            d.click(CABVIEW_IDC_DISCONNECT);
            // The three patchports stay selected but are free now, so there is nothing left to
            // disconnect.
            EXPECT_FALSE(d.enabled(CABVIEW_IDC_DISCONNECT));
            d.cancel();
        },
        {{IDYES, warning(cases[0].question)},
         {IDYES, warning("At least one of the disconnect operations involves removing one or more patchports from a "
                         "complete Fiber link. Is this what you want?")}}));
    for (int column = 0; column < 3; ++column)
        EXPECT_FALSE(side(0, column, 0).isConnected()) << column;
    // P104 was not selected and keeps its connection.
    EXPECT_TRUE(side(0, 3, 0).isConnected());
    EXPECT_EQ(undoText(), "Undo disconnect patchports\tAlt+Backspace");
}

// P102 is joined permanently on both sides, so that its disconnect is
// refused after P101's succeeded: the command backs out both.
TEST_F(CabinetViewTest, ADisconnectThatFailsPartWayBacksOutTheWholeCommand)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // Both sides are marked, unlike in the test above, where the back was not and Yes was enough
    // to disconnect P102.
    setConnectionPermanent(side(0, 1, 0), true);
    setConnectionPermanent(side(0, 1, 1), true);
    uow_end("");
    dropUnits();
    const std::string before = undoText();
    EXPECT_FALSE(view(
        cab01,
        [&](kwbtest::Dialog& d) {
            // P101 comes before P102, so its disconnect has already been done when the one of P102
            // is refused. That order is what makes this a failure part way.
            clickCells(d, {{0, 0}, {0, 1}});
            d.click(CABVIEW_IDC_DISCONNECT);
            EXPECT_EQ(d.text(IDCANCEL), "Cancel");
            d.cancel();
        },
        {{IDYES, warning("At least one of the selected patchports is marked as permanently connected. Do you want to "
                         "disconnect anyway?")},
         {IDYES, warning("At least one of the disconnect operations involves removing one or more patchports from a "
                         "complete Fiber link. Is this what you want?")},
         {IDOK, kwbtest::BoxMatch{}}}));
    EXPECT_TRUE(side(0, 0, 0).isConnected()) << "backed out";
    EXPECT_TRUE(side(0, 1, 0).isConnected());
    EXPECT_EQ(undoText(), before);
}

TEST_F(CabinetViewTest, APanelInUseIsNotRemovedAndAFreeOneIsAfterTheQuestion)
{
    // P2 differs from P1 in size and sequence, so the texts below show which of the two is being
    // displayed.
    addPanel(cab01, "P2", 1, 3, false);
    addPanel(cab01, "P3", 1, 2);
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P1", "P2", "P3"}));
        EXPECT_EQ(d.selection(CABVIEW_IDC_PANELS), 0);
        // P1 is selected and its first row is cabled, so this brings up the error box, the first
        // of the two boxes queued below, and the list stays as it was.
        d.click(CABVIEW_IDC_REMOVE_PANEL);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P1", "P2", "P3"}));
        d.select(CABVIEW_IDC_PANELS, 1);
        EXPECT_EQ(d.text(CABVIEW_IDC_SIZE), "Panel size is 1 X 3");
        EXPECT_EQ(d.text(CABVIEW_IDC_SEQUENCE), "Patchports are sequenced column first");
        EXPECT_EQ(matrixOf(d).getPanel(), cabinet_getPanel(cab01, 1));
        // The selection moves along with the panel: P2 goes from index 1 to 0 and stays selected,
        // so the next move applies to it again.
        d.click(CABVIEW_IDC_MOVE_UP);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P2", "P1", "P3"}));
        EXPECT_EQ(d.selection(CABVIEW_IDC_PANELS), 0);
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_MOVE_UP));
        // The first move gives P1, P2, P3 and the second P1, P3, P2. P2 is then last, at index 2,
        // and cannot go further down.
        d.click(CABVIEW_IDC_MOVE_DOWN);
        d.click(CABVIEW_IDC_MOVE_DOWN);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P1", "P3", "P2"}));
        EXPECT_FALSE(d.enabled(CABVIEW_IDC_MOVE_DOWN));
        // Removes P2 at index 2. Two panels remain, so the selection falls back from 2 to the last
        // index, 1, which is P3, and the matrix has to follow it.
        d.click(CABVIEW_IDC_REMOVE_PANEL);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P1", "P3"}));
        EXPECT_EQ(d.selection(CABVIEW_IDC_PANELS), 1) << "the previous index, at most the last";
        EXPECT_EQ(matrixOf(d).getPanel(), cabinet_findPanel(cab01, "P3"));
        d.cancel();
    });
    user.answerBox(IDOK,
                   kwbtest::BoxMatch{"Panel to be deleted has patchports in use.", std::nullopt, MB_OK | MB_ICONERROR});
    // Answers the question asked about the free P2. It is queued second because the refusal for P1
    // comes up first.
    user.answerBox(IDYES);
    EXPECT_TRUE(main_showCabinet(window(), cab01));
    EXPECT_EQ(cabinet_findPanel(cab01, "P2"), nullptr);
    EXPECT_EQ(undoText(), "Undo deletion of Panel\tAlt+Backspace");
}

TEST_F(CabinetViewTest, ThePanelButtonsReachTheirDialogsAndFollowAChange)
{
    addPanel(cab01, "P2", 1, 3);
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(CABVIEW_IDC_PANELS, 1);
        // The click returns when the attributes dialog has ended, so the next lines already see
        // its result: P2 grown from 3 columns to 5 and its new description in the group title.
        d.click(CABVIEW_IDC_PANEL_ATTRIBUTES);
        EXPECT_EQ(matrixOf(d).getColumnCount(), 5) << "the new size shown";
        EXPECT_EQ(d.text(CABVIEW_IDC_MATRIX_GROUP), "Patchports for panel P2 \"Spare\"");
        // Leads through two dialogs, first the size and then the IDs, whose answers are queued
        // below in that order. The new P4 goes to the end of the list and P2 stays selected.
        d.click(CABVIEW_IDC_ADD_PANELS);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (Strings{"P1", "P2", "P4"}));
        EXPECT_EQ(d.selection(CABVIEW_IDC_PANELS), 1);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(PANELDLGS_ATTRIBUTES_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PANELDLGS_IDC_PANEL_ID), "P2");
        d.setText(PANELDLGS_IDC_PANEL_DESCRIPTION, "Spare");
        d.setText(PANELDLGS_IDC_COLUMNS, "5");
        d.ok();
    });
    user.answerDialog(PANELDLGS_ADD_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(PANELDLGS_IDC_ROWS, "2");
        d.setText(PANELDLGS_IDC_COLUMNS, "2");
        d.ok();
    });
    user.answerDialog(PANELDLGS_ENTER_IDS_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(PANELDLGS_IDC_FIRST_ID, "P4");
        d.ok();
    });
    EXPECT_TRUE(main_showCabinet(window(), cab01));
    // The text names the last command; the attribute change made before it does not show here.
    EXPECT_EQ(undoText(), "Undo add panels\tAlt+Backspace");
}

TEST_F(CabinetViewTest, LocateRefusesAnUnusedPatchportAndEndsTheViewAndItsListOtherwise)
{
    EXPECT_FALSE(view(
        cab01,
        [&](kwbtest::Dialog& d) {
            // P101 is in use and P109 is not. One unused patchport is enough to refuse the whole
            // selection, and the message names that one. The view stays open afterwards, so it has
            // to be cancelled.
            clickCells(d, {{0, 0}, {1, 0}});
            d.click(CABVIEW_IDC_LOCATE);
            d.cancel();
        },
        {{IDOK, kwbtest::BoxMatch{"Patchport or general box port CAB01P109 is not used in any visible connection, so "
                                  "it may not be located on the diagram",
                                  std::nullopt, MB_OK | MB_ICONERROR}}}));
    // The flag is static and can be asked for after the dialog is gone.
    EXPECT_FALSE(CabinetDialog::wasLocated());
    // From the list of cabinets: the view locates and the list ends too.
    user.answerDialog(OBJLIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.ctrlSelect(OBJLIST_IDC_LIST, 0);
        d.ok();
    });
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        clickCell(d, 0, 2);
        // No cancel() follows: a successful Locate ends the view by itself.
        d.click(CABVIEW_IDC_LOCATE);
    });
    ObjectListDialog list(OBJLIST_HELP, new ListCache);
    // Returns false because locating changes no record. The call returning at all shows that the
    // list did not wait for another choice, since it was given a single answer.
    EXPECT_FALSE(list.setUp(window(), RecordType::find("Cabinet"), "Edit a Cabinet", editEachObject, nullptr));
    EXPECT_TRUE(CabinetDialog::wasLocated());
    // Opening the view again clears the flag.
    view(cab01, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(CabinetDialog::wasLocated());
        d.cancel();
    });
}

// A wide panel, so that the view scrolls to the patchport: its first,
// middle and last column, in front view and in the mirrored back view.
TEST_F(CabinetViewTest, OpeningAtAPatchportSelectsItAndScrollsItIntoView)
{
    // W becomes the second panel of CAB01, index 1, which the view must select by itself instead
    // of starting with P1.
    tagPANEL* wide = addPanel(cab01, "W", 2, 60);
    WritePrivateProfileString(getINISectionName(), CABVIEW_REVERSE_BACK_KEY, "Y", getProfileName());
    for (const bool back : {false, true}) {
        for (const int column : {0, 30, 59}) {
            SCOPED_TRACE(std::string(back ? "back " : "front ") + std::to_string(column));
            // The static side is set before opening, so the view comes up on it directly without a
            // click on Front or Back.
            PatchportMatrix::setFrontView(!back);
            tagCONNECTOR* target = panel_getPatchport(wide, 1, column);
            user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
                PatchportMatrix& matrix = matrixOf(d);
                EXPECT_EQ(d.selection(CABVIEW_IDC_PANELS), 1);
                EXPECT_EQ(matrix.getPanel(), wide);
                EXPECT_EQ(selected(d), Strings{patchport_szLabel(target)});
                // The mirrored back view counts from the other end: of the 60 columns, 0 is shown
                // at 59, 30 at 29 and 59 at 0.
                const int shown = back ? 59 - column : column;
                EXPECT_EQ(reinterpret_cast<tagCONNECTOR*>(matrix.getCellObject(1, shown)), target);
                // The visible columns run from the first one up to, but not including, first plus
                // count.
                EXPECT_GE(shown, matrix.getFirstVisibleColumn());
                EXPECT_LT(shown, matrix.getFirstVisibleColumn() + matrix.getVisibleColumnCount());
                d.cancel();
            });
            EXPECT_FALSE(main_showPatchport(window(), target));
        }
    }
}

} // namespace
} // namespace maintest
