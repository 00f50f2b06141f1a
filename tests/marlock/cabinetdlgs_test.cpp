// The cabinet dialogs in the program on a copy of the bundled sample, as a
// planner reaches them: CAB01's Edit... left by OK without a change keeps
// the Undo item as it was; the attributes of CAB01P101, which PROCA.20's
// cable runs through to a director port, show its default label and the
// positions its chain allows; Create > Cabinet... makes CAB02 at Central,
// which Undo takes back; and Create > General Box... with its first panel
// of 2 x 4 ports makes a box whose panel has 8 ports. Edit > Cabinet...
// lists CAB01, whose view shows panel P1 with the eight patchports the CHPID
// cables run through, their chains on both sides; Back shows the back; the
// fiber link of the selected CAB01P101 opens from the view, and its Locate
// ends the view and the list and selects the patchport on the diagram.
// From the view, Add... makes panels B and C, P1's attributes shrink it to
// one row (or are refused while a cable runs through its second row), and
// a free patchport of B is connected to a free director socket.
#include "program_fixture.h"

#include <string>
#include <vector>

#include <plat/menu.h>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/connpos.h"
#include "di/conntype.h"
#include "di/ifcontainer.h"
#include "di/panel.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/cabview.h"
#include "main/cabinet/paneldlgs.h"
#include "main/cabinet/ppattrs.h"
#include "main/cabinet/ppmatrix.h"
#include "main/cmdids.h"
#include "main/connect/selectintf.h"
#include "main/connect/tambolink.h"
#include "main/objlistdlg.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

using marlocktest::ProgramTest;

// Where the fitted diagram of the sample shows CAB01 and CAB01P101 on the
// display window's client area (read once from the sample's layout).
constexpr POINT kCab01{365, 257};
constexpr POINT kCab01P101{39, 193};

class CabinetDialogsProgram : public ProgramTest {
protected:
    static std::string undoItem()
    {
        char text[300] = {};
        GetMenuString(GetMenu(state().mainWindow), IDM_EDIT_UNDO, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    void rightClick(POINT at)
    {
        user.whenIdle([this, at] {
            user.mouse(state().display, WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
            user.mouse(state().display, WM_RBUTTONUP, at.x, at.y);
        });
    }
    void command(UINT id)
    {
        user.whenIdle([this, id] { user.command(state().mainWindow, id); });
    }
};

TEST_F(CabinetDialogsProgram, EditAttributesAndCreateOnTheSample)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    std::string undoBefore;
    user.whenIdle([&] { undoBefore = undoItem(); });
    rightClick(kCab01);
    user.choosePopup(IDM_POPUP_CAB_EDIT);
    user.answerDialog(CABDLGS_EDIT_CABINET_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABDLGS_IDC_CABINET_ID), "CAB01");
        d.ok();
    });
    user.whenIdle([&] { EXPECT_EQ(undoItem(), undoBefore) << "nothing changed"; });
    rightClick(kCab01P101);
    user.choosePopup(IDM_POPUP_PATCHPORT_EDIT);
    user.answerDialog(PPATTRS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PPATTRS_IDC_LABEL), "CAB01P101");
        EXPECT_EQ(d.text(PPATTRS_IDC_DEFAULT_LABEL), "Use default label (CAB01P101)");
        std::vector<int> enabled;
        for (int id : {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE})
            if (d.enabled(id))
                enabled.push_back(id);
        EXPECT_EQ(enabled, (std::vector<int>{CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH}))
            << "a channel path over a director port";
        d.cancel();
    });
    command(IDM_CREATE_CABINET);
    user.answerDialog(CABDLGS_CREATE_CABINET_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CABDLGS_IDC_CABINET_ID, "CAB02");
        d.ok();
    });
    user.whenIdle([&] {
        const tagCABINET* made = cabinet_find("CAB02");
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(cabinet_getSuggPosText(made->lGraphPos), "Central");
        EXPECT_EQ(undoItem(), "Undo create Cabinet\tAlt+Backspace");
    });
    command(IDM_EDIT_UNDO);
    user.whenIdle([] { EXPECT_EQ(cabinet_find("CAB02"), nullptr); });
    command(IDM_CREATE_GENERAL_BOX);
    user.answerDialog(CABDLGS_CREATE_GENERAL_BOX_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CABDLGS_IDC_BOX_NAME, "BOX1");
        d.check(CABDLGS_IDC_CREATE_PANEL);
        d.setText(CABDLGS_IDC_PANEL_ID, "A");
        d.setText(CABDLGS_IDC_ROWS, "2");
        d.setText(CABDLGS_IDC_COLUMNS, "4");
        d.select(CABDLGS_IDC_FORMAT, 0);
        d.ok();
    });
    user.whenIdle([] {
        const tagCABINET* box = cabinet_find("BOX1");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->lGeneralBox, 1);
        ASSERT_EQ(cabinet_getPanelCount(box), 1);
        EXPECT_EQ(panel_getPatchportCount(cabinet_getPanel(box, 0)), 8);
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(CabinetDialogsProgram, TheCabinetViewOfCab01ShowsItsCabledPatchportsAndLocatesOne)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command(IDM_EDIT_CABINET);
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(OBJLIST_IDC_COUNT), "Number of objects listed: 1");
        d.ctrlSelect(OBJLIST_IDC_LIST, 0);
        d.ok();
    });
    user.answerDialog(CABVIEW_DIALOG, [this](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABVIEW_IDC_NAME), "CAB01");
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), std::vector<std::string>{"P1"});
        auto* matrix = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(d.item(CABVIEW_IDC_MATRIX)));
        ASSERT_NE(matrix, nullptr);
        ASSERT_EQ(matrix->getPanel(), cabinet_getPanel(cabinet_find("CAB01"), 0));
        int cabled = 0;
        for (int row = 0; row < matrix->getRowCount(); ++row)
            for (int column = 0; column < matrix->getColumnCount(); ++column) {
                PatchportChain upper;
                PatchportChain lower;
                PatchportMatrix::getChains(reinterpret_cast<tagCONNECTOR*>(matrix->getCellObject(row, column)), upper,
                                           lower);
                cabled += !upper.empty() && !lower.empty() ? 1 : 0;
            }
        EXPECT_EQ(cabled, 8);
        // The matrix has the focus; the first arrow key selects its focus
        // cell, CAB01P101.
        d.key(VK_RIGHT);
        EXPECT_EQ(d.text(CABVIEW_IDC_FIBER_LINK), "Fiber Link...");
        d.click(CABVIEW_IDC_BACK);
        EXPECT_FALSE(PatchportMatrix::isFrontView());
        EXPECT_EQ(d.text(CABVIEW_IDC_SHOW_OTHER_SIDE), "Show &Front");
        d.click(CABVIEW_IDC_FRONT);
        d.click(CABVIEW_IDC_FIBER_LINK);
        d.click(CABVIEW_IDC_LOCATE);
    });
    user.answerDialog(TAMBOLINK_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    user.whenIdle([] {
        EXPECT_TRUE(CabinetDialog::wasLocated());
        const tagHEADER* selected = getCurSelection();
        ASSERT_NE(selected, nullptr);
        EXPECT_STREQ(patchport_szLabel(reinterpret_cast<const tagCONNECTOR*>(selected)), "CAB01P101");
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

TEST_F(CabinetDialogsProgram, TheViewAddsPanelsShrinksOneAndConnectsAPatchportOfTheNewPanel)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command(IDM_EDIT_CABINET);
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) {
        d.ctrlSelect(OBJLIST_IDC_LIST, 0);
        d.ok();
    });
    bool shrinkRefused = false;
    std::string socketName;
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(CABVIEW_IDC_ADD_PANELS);
        EXPECT_EQ(d.items(CABVIEW_IDC_PANELS), (std::vector<std::string>{"P1", "B", "C"}));
        EXPECT_EQ(undoItem(), "Undo add panels\tAlt+Backspace");
        // B's first patchport, clicked where the matrix draws it.
        d.select(CABVIEW_IDC_PANELS, 1);
        auto* matrix = dynamic_cast<PatchportMatrix*>(WinControl::fromHwnd(d.item(CABVIEW_IDC_MATRIX)));
        ASSERT_NE(matrix, nullptr);
        const POINT origin = matrix->getViewportOrigin();
        const int x = matrix->getColumnWidth() / 2 + origin.x;
        const int y = matrix->getRowHeight() / 2 + origin.y;
        user.mouse(matrix->getHwnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        user.mouse(matrix->getHwnd(), WM_LBUTTONUP, x, y);
        d.click(CABVIEW_IDC_CONNECT);
        EXPECT_EQ(undoItem(), "Undo patchport connection(s)\tAlt+Backspace");
        tagPANEL* p1 = cabinet_getPanel(cabinet_find("CAB01"), 0);
        // P1 to one row: the sample decides whether a cable through its
        // second row keeps it (its box is answered last).
        shrinkRefused = panel_countPatchportsToDisconnect(p1, 1, 8) > 0;
        if (shrinkRefused) {
            user.answerBox(IDOK, {"The panel cannot be set to this size because connected patchports or general box "
                                  "ports would be lost.  Choose a different size.",
                                  std::nullopt, std::nullopt});
        }
        d.select(CABVIEW_IDC_PANELS, 0);
        d.click(CABVIEW_IDC_PANEL_ATTRIBUTES);
        EXPECT_EQ(panel_getRowCount(p1), shrinkRefused ? 2 : 1);
        d.cancel();
    });
    user.answerDialog(PANELDLGS_ADD_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PANELDLGS_IDC_ROWS), "2");
        EXPECT_EQ(d.text(PANELDLGS_IDC_COLUMNS), "8");
        d.setText(PANELDLGS_IDC_COUNT, "2");
        d.ok();
    });
    user.answerDialog(PANELDLGS_ENTER_IDS_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(PANELDLGS_IDC_FIRST_ID, "B");
        d.setText(PANELDLGS_IDC_FIRST_ID + 2, "C");
        d.ok();
    });
    user.answerDialog(SELTARGETS_DIALOG, [&](kwbtest::Dialog& d) {
        const std::string heading = d.text(SELTARGETS_IDC_HEADING);
        const tagPANEL* b = cabinet_findPanel(cabinet_find("CAB01"), "B");
        EXPECT_EQ(heading, std::string("Select the target to be connected to front of ") +
                               patchport_szLabel(panel_getPatchport(b, 0, 0)));
        EXPECT_EQ(heading.find(" leading to "), std::string::npos) << "nothing behind a new patchport";
        // The first free socket of SWCH_61, its director's row opened.
        ConnectionInterface socket;
        for (tagHEADER* r : op_recordsOf(TYPE_DIRSOC)) {
            const ConnectionInterface ci(reinterpret_cast<tagDIRSOC*>(r));
            if (socket.isNull() && !ci.isConnected() && ci.getShortName().rfind("SWCH_61", 0) == 0)
                socket = ci;
        }
        ASSERT_FALSE(socket.isNull());
        socketName = socket.getShortName();
        auto rowEnding = [&](const std::string& text) {
            const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].text.size() >= text.size() &&
                    rows[i].text.compare(rows[i].text.size() - text.size(), text.size(), text) == 0)
                    return static_cast<int>(i);
            return -1;
        };
        const int director = rowEnding(
            "\t" + ConnectableObjTypeTable::getContainerFactory(TYPE_DIRSOC).findContainer(socket)->getName());
        ASSERT_GE(director, 0);
        d.doubleClick(SELECTINTF_IDC_LIST, director);
        const int row = rowEnding("\t\t" + socket.getSpanName());
        ASSERT_GE(row, 0);
        d.select(SELECTINTF_IDC_LIST, row);
        d.click(SELECTINTF_IDC_CHOOSE);
    });
    user.answerDialog(PANELDLGS_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PANELDLGS_IDC_PANEL_ID), "P1");
        d.setText(PANELDLGS_IDC_ROWS, "1");
        d.ok();
        if (shrinkRefused)
            d.cancel();
    });
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    user.whenIdle([&] {
        const tagPANEL* b = cabinet_findPanel(cabinet_find("CAB01"), "B");
        ASSERT_NE(b, nullptr);
        const ConnectionInterface front(reinterpret_cast<tagPHYSOBJ*>(panel_getPatchport(b, 0, 0)), 0);
        EXPECT_EQ(front.getConnectedInterface().getShortName(), socketName);
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
