// The port move wizard in the program on a copy of the bundled sample,
// standalone: Utilities > Move Port Connections... lists the sample's two
// switches; with switch 62 as the target the third page shows switch 61's
// connected ports; one of them chosen gets a free port of 62 on the fourth
// page and the summary page shows its line and moves it in the model;
// Cancel leaves the diagram as it was, and a second run's Finish leaves one
// undo entry.
#include "program_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>

#include "di/conintf.h"
#include "di/dirsoc.h"
#include "graf/laydump.h"
#include "main/cmdids.h"
#include "main/connect/portmove.h"
#include "main/explb.h"
#include "main/uow.h"
#include "main/utilities/gettargs.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "support/sample_interfaces.h"

namespace {

using marlocktest::ProgramTest;

class PortMoveProgram : public ProgramTest {
protected:
    void TearDown() override
    {
        portmove_setSelectsImpliedPorts(true);
        ProgramTest::TearDown();
    }
    static int rowOf(kwbtest::Dialog& sheet, const void* object)
    {
        const HWND list = sheet.item(PORTMOVE_IDC_ELIGIBLE);
        const auto rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            if (explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(object))
                return row;
        return -1;
    }
    // Page 1 to page 5 with switch 62 as the target and the first
    // connected port of switch 61 to move; the ports listed for 61 and the
    // summary's text come back.
    void toSummary(kwbtest::Dialog& sheet, bool pictures)
    {
        if (pictures)
            picture("PORTMOVE_INTRO");
        sheet.click(ID_WIZNEXT);
        lines = sheet.items(PORTMOVE_IDC_SWITCHES);
        ASSERT_EQ(lines.size(), 2u);
        if (pictures)
            picture("PORTMOVE_SWITCH");
        sheet.select(PORTMOVE_IDC_SWITCHES, 1);
        sheet.click(ID_WIZNEXT);
        sheet.check(PORTMOVE_IDC_IMPLIED, false);
        tagDIR* dir61 = kwbtest::sampleDirector(0x61);
        ASSERT_NE(dir61, nullptr);
        sheet.doubleClick(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, dir61));
        const HWND list = sheet.item(PORTMOVE_IDC_ELIGIBLE);
        shown.clear();
        for (int row = rowOf(sheet, dir61) + 1; explb_getItemLevel(list, row) == 1; ++row)
            shown.push_back(reinterpret_cast<tagDIRSOC*>(explb_getItemObject(list, row)));
        port = nullptr;
        for (tagDIRSOC* socket : shown)
            if (port == nullptr && ConnectionInterface(socket).hasLogicalConnection())
                port = socket;
        ASSERT_NE(port, nullptr);
        sheet.select(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, port));
        sheet.click(PORTMOVE_IDC_ADD);
        if (pictures)
            picture("PORTMOVE_PORTS");
        sheet.click(ID_WIZNEXT);
        if (pictures)
            picture("PORTMOVE_TARGETS");
        sheet.click(ID_WIZNEXT);
        user.pump();
        text = sheet.text(PORTMOVE_IDC_REPORT);
        if (pictures)
            picture("PORTMOVE_SUMMARY");
    }

    std::vector<std::string> lines;
    std::vector<tagDIRSOC*> shown;
    tagDIRSOC* port = nullptr;
    std::string text;
};

TEST_F(PortMoveProgram, APortOfTheFirstSwitchMovesToTheSecondUntilCancelAndStaysAfterFinish)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    std::string before;
    user.whenIdle([&] {
        before = laydump_text();
        user.command(state().mainWindow, IDM_UTIL_MOVE_PORT_CONNECTIONS);
    });
    ConnectionInterface far;
    user.answerDialog(PORTMOVE_INTRO_PAGE, [&](kwbtest::Dialog& sheet) {
        toSummary(sheet, true);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(lines[0].rfind("61\t", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("62\t", 0), 0u) << lines[1];
        for (tagDIRSOC* socket : shown)
            EXPECT_EQ(socket->lpDir, kwbtest::sampleDirector(0x61));
        EXPECT_NE(text.find("The following connections will be moved:"), std::string::npos) << text;
        EXPECT_NE(text.find("61." + std::string(dirSoc_viewAddressStr(port->lPortNum)) + "   62."), std::string::npos)
            << text;
        EXPECT_FALSE(ConnectionInterface(port).hasLogicalConnection()) << "moved in the model";
        sheet.cancel();
    });
    user.whenIdle([&] {
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(ConnectionInterface(port).hasLogicalConnection()) << "Cancel put it back";
        EXPECT_EQ(laydump_text(), before);
        user.command(state().mainWindow, IDM_UTIL_MOVE_PORT_CONNECTIONS);
    });
    user.answerDialog(PORTMOVE_INTRO_PAGE, [&](kwbtest::Dialog& sheet) {
        toSummary(sheet, false);
        sheet.click(ID_WIZFINISH);
    });
    user.whenIdle([&] {
        EXPECT_EQ(undoText(), "Undo move port connections\tAlt+Backspace");
        ASSERT_NE(port, nullptr);
        EXPECT_FALSE(ConnectionInterface(port).hasLogicalConnection());
        uow_backoutMenuUOW();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
