// The Control Unit List in the program on the bundled sample, as a planner
// reaches it: DASD01's pop-up "Control units" lists its control units 1000
// and 1100, "Connections..." on 1000 opens the Processor and CHPID
// Connections sheet on its Summary page, and Cancel twice leaves the file
// as it was; online, DASD07's control unit 2000 loses a CHPID on the sheet
// and Undo gives it back.
#include "program_fixture.h"
#include "resync_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/menu.h>
#include <plat/prsht.h>
#include <plat/screen.h>

#include "di/find.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/connect/culist.h"
#include "main/connect/procconn.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

using marlocktest::ProgramTest;

// The middle of the hits of the object on the display window's client
// area; (-1, -1) when the diagram shows it nowhere.
POINT pointOf(const tagHEADER* wanted)
{
    const HWND display = marlock_state().display;
    RECT r;
    GetClientRect(display, &r);
    HDC dc = GetDC(display);
    paint_initDC(dc);
    RECT hits{r.right, r.bottom, -1, -1};
    for (LONG y = 1; y < r.bottom; y += 2)
        for (LONG x = 1; x < r.right; x += 2) {
            POINT at{x, y};
            DPtoLP(dc, &at, 1);
            if (graph_identifyObject(at.x, at.y) == wanted)
                hits = RECT{std::min(hits.left, x), std::min(hits.top, y), std::max(hits.right, x),
                            std::max(hits.bottom, y)};
        }
    ReleaseDC(display, dc);
    return hits.right < 0 ? POINT{-1, -1} : POINT{(hits.left + hits.right) / 2, (hits.top + hits.bottom) / 2};
}

tagHEADER* controllerNamed(const char* name)
{
    for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
        if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
            return r;
    return nullptr;
}

// The controller's pop-up menu, opened by a right click on the diagram.
void rightClick(kwbtest::ScriptedUser& user, const char* controller)
{
    tagHEADER* found = controllerNamed(controller);
    ASSERT_NE(found, nullptr);
    const POINT at = pointOf(found);
    ASSERT_GE(at.x, 0) << controller << " is on the diagram";
    user.mouse(marlock_state().display, WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
    user.mouse(marlock_state().display, WM_RBUTTONUP, at.x, at.y);
}

using CuListProgram = ProgramTest;

TEST_F(CuListProgram, Dasd01sControlUnitsListAndConnectionsOpenTheSheetOnItsSummary)
{
    const std::string path = tempDir() + "/plan.kwb";
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    writeFile(path, sample);
    startStandalone();
    user.whenIdle([&] { rightClick(user, "DASD01"); });
    user.choosePopup(IDM_POPUP_PCU_CUS);
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for DASD01");
        EXPECT_EQ(d.text(CULIST_IDC_CONNECTIONS), "&Connections...");
        EXPECT_TRUE(d.enabled(CULIST_IDC_CONNECTIONS)) << "CU 1000 preselected";
        if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
            plat_writeScreenPng((std::string(dir) + "/CULIST_402.png").c_str());
        d.click(CULIST_IDC_CONNECTIONS);
        d.cancel();
    });
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& sheet) {
        kwbtest::Dialog page(GetParent(sheet.item(RCHPIDS_SUM_IDC_LIST)));
        EXPECT_EQ(page.text(RCHPIDS_SUM_IDC_HEADING), "&Processor definitions for control unit 1000");
        const std::vector<std::string> rows = page.items(RCHPIDS_SUM_IDC_LIST);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], "PROCA.0\t00\t20.6118\t21.6218\t28.6118\t29.6218");
        if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
            plat_writeScreenPng((std::string(dir) + "/RCHPIDS_408.png").c_str());
        sheet.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(readFile(path), sample) << "nothing was changed";
}

// DASD07's Control Unit List opens the sheet for control unit 2000 without
// interface, as the list's Connections... does, logged on to the host on
// loopback with the road's UPKO: PROCB.51 removed on the page of PROCB's
// channel subsystem 0 goes back to Reachable, OK makes one undo entry for
// the unit, and Undo gives the attachment back.
class CuListOnlineProgram : public marlocktest::ResyncProgramTest {};

TEST_F(CuListOnlineProgram, ConnectionsOfControlUnit2000RemoveAChpidInOneUndoEntryThatUndoTakesBack)
{
    openSampleOnline("ROAD.UPKO01");
    tagHCU* unit = nullptr;
    tagHCHPID* removed = nullptr;
    user.whenIdle([&] {
        unit = HCu_find(0x2000);
        ASSERT_NE(unit, nullptr);
        for (int32_t i = 0; i < vla_size(unit->vlaHCuChpids); ++i) {
            tagHCHPID* c = reinterpret_cast<const tagHCUCHPID*>(vla_get(unit->vlaHCuChpids, i))->lpHChpid;
            if (c->ulChpid == 0x51)
                removed = c;
        }
        ASSERT_NE(removed, nullptr) << "PROCB.51 serves control unit 2000";
        rightClick(user, "DASD07");
    });
    user.choosePopup(IDM_POPUP_PCU_CUS);
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for DASD07");
        d.click(CULIST_IDC_CONNECTIONS);
        d.cancel();
    });
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& sheet) {
        SendMessage(sheet.hwnd(), PSM_SETCURSEL, 0, 0);
        kwbtest::Dialog page(GetParent(sheet.item(RCHPIDS_IDC_REACHABLE)));
        EXPECT_EQ(page.text(RCHPIDS_IDC_HEADING), "PROCB.0 CHPIDs connected to control unit 2000");
        int at = -1;
        for (int i = 0, n = static_cast<int>(SendMessage(page.item(RCHPIDS_IDC_CONNECTED), LB_GETCOUNT, 0, 0)); i < n;
             ++i)
            if (page.itemData(RCHPIDS_IDC_CONNECTED, i) == reinterpret_cast<LPARAM>(removed))
                at = i;
        ASSERT_GE(at, 0);
        page.select(RCHPIDS_IDC_CONNECTED, at);
        page.click(RCHPIDS_IDC_REMOVE);
        ASSERT_EQ(SendMessage(page.item(RCHPIDS_IDC_REACHABLE), LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(page.itemData(RCHPIDS_IDC_REACHABLE, 0), reinterpret_cast<LPARAM>(removed));
        sheet.ok();
    });
    // No resynchronisation after each command: the sample's devices are not
    // the UPKO's.
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(HCuChpid_find(unit, removed), nullptr);
        EXPECT_EQ(undoText(), "Undo connectivity changes to control unit 2000\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_NE(HCuChpid_find(unit, removed), nullptr) << "Undo gave the attachment back";
        EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace") << "one entry only";
    });
    closeAndConfirm();
    EXPECT_EQ(run(), 0);
}

} // namespace
