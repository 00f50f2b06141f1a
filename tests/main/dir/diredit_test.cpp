// Edit Switch, Switch Ports and Port Attributes against the HOM server
// stand-in in-process: what they show, the changes each makes in its own
// unit of work, the host refusals backed out whole, and OK without a change
// leaving no undo entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/find.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "dirdlg_fixture.h"
#include "main/ctrl/ctrledit.h"
#include "main/pcuhcu.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "standin_answers.h"
#include "support/cable_hang.h"
#include "support/cup_switch.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class EditSwitchTest : public SwitchDialogTest {
protected:
    void SetUp() override
    {
        SwitchDialogTest::SetUp();
        dir1A_ = director(kDir1A);
    }
    // Switch 1A, which starts with ports 04 to 3F, all installed. Tests index its port list by
    // row, so row 0 is port 04 and row 1 is port 05.
    tagDIR* dir1A_ = nullptr;
};

TEST_F(EditSwitchTest, ItShowsTheSwitchItsPortsAndNoInternalControlUnit)
{
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Switch");
        EXPECT_EQ(d.text(DIRCRED_IDC_SWITCH_ID), "1A");
        EXPECT_EQ(d.text(DIRCRED_IDC_TYPE_MODEL), "SW01-001");
        EXPECT_EQ(d.items(DIRCRED_IDC_TYPE_MODEL), (Strings{"SW01-001", "SW02"}));
        EXPECT_EQ(d.text(DIRCRED_IDC_DESCRIPTION), "Main director");
        EXPECT_EQ(d.text(DIRCRED_IDC_SWITCH_ADDRESS), "21");
        EXPECT_EQ(d.text(DIRCRED_IDC_PORT_COUNT), "60");
        // The range is in hex and the counts are in decimal: 0x3F - 0x04 + 1 = 60.
        EXPECT_EQ(d.text(DIRCRED_IDC_PORT_RANGE), "04-3F");
        EXPECT_EQ(d.text(DIRCRED_IDC_INSTALLED_COUNT), "60");
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_CU), "NA");
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_DEVICE), "NA");
        EXPECT_FALSE(d.enabled(DIRCRED_IDC_CONTROLLER));
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    // OK answers 1 even when nothing was edited, so the result alone tells nothing about a change.
    // The empty request log and the Undo text left from the setup show that no unit was made.
    EXPECT_EQ(dircred_runEditDirector(window(), dir1A_), 1);
    EXPECT_TRUE(requestedFunctions().empty()) << "nothing changed, nothing sent";
    EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5453"});
}

// The summaries count the addressed sockets with a host port: one port
// shows its address alone, none nothing, and an unaddressed last port
// leaves "NA" on both ends.
TEST_F(EditSwitchTest, ThePortSummaryCountsTheAddressedPortsWithAHostPort)
{
    struct Case {
        std::vector<int32_t> ports; // the sockets that keep their host port
        int32_t lastAddress;        // the last kept socket's address
        const char* count;
        const char* range;
    };
    // The last case keeps sockets 04 and 10 and overwrites the address of 10 with -1. The range is
    // then NA-NA although 04 still has its address.
    const Case cases[] = {
        {{0x05}, 0x05, "1", "05"},
        {{}, 0, "0", ""},
        {{0x04, 0x10}, -1, "2", "NA-NA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The sockets are altered directly, so this happens in a null unit. It stays open while
        // the dialog reads the altered sockets and ends after they are restored, which lets the
        // next case start from the same switch.
        uow_startNull(__FILE_NAME__, __LINE__);
        std::vector<std::pair<tagDIRSOC*, tagHPORT*>> kept;
        for (int32_t i = 0; i < vla_size(dir1A_->vlaDirSocs); ++i) {
            auto* s = reinterpret_cast<tagDIRSOC*>(vla_get(dir1A_->vlaDirSocs, i));
            // The host port is remembered for each socket, kept or not, before any pointer is
            // cleared. The loop after the dialog puts them all back from this list.
            kept.emplace_back(s, s->lpHPort);
            // Matching goes by port address, so it has to be finished before the last kept socket
            // gets its replacement address. With no ports in the case nothing matches and every
            // socket loses its host port.
            bool keep = false;
            for (int32_t p : c.ports)
                keep = keep || s->lPortNum == p;
            if (!keep)
                s->lpHPort = nullptr;
        }
        // The socket is found while it still has its own address. The pointer is then used both to
        // overwrite the address and to restore it, so no lookup by the changed address is needed.
        // It is null for the case that keeps no port.
        tagDIRSOC* last = c.ports.empty() ? nullptr : socket(dir1A_, c.ports.back());
        const int32_t address = last != nullptr ? last->lPortNum : 0;
        if (last != nullptr)
            last->lPortNum = c.lastAddress;
        user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(DIRCRED_IDC_PORT_COUNT), c.count);
            EXPECT_EQ(d.text(DIRCRED_IDC_PORT_RANGE), c.range);
            d.cancel();
        });
        EXPECT_EQ(dircred_runEditDirector(window(), dir1A_), 0);
        if (last != nullptr)
            last->lPortNum = address;
        for (auto [s, port] : kept)
            s->lpHPort = port;
        uow_end("");
    }
}

TEST_F(EditSwitchTest, AHostRefusalFocusesItsFieldAndLeavesTheStoreAsItWas)
{
    refuseNaming(HRB_UPDATE, "SWISER");
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, DIRCRED_IDC_SERIAL, "SN2");
        // Focus is moved to OK first, so finding it on the serial field afterwards can only come
        // from the refusal and not from having typed there.
        SetFocus(d.item(IDOK));
        d.ok();
        EXPECT_EQ(focused(d), DIRCRED_IDC_SERIAL);
        // The refusal leaves the dialog open, so it has to be closed here. Nothing was changed by
        // then, and the run answers 0.
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(dircred_runEditDirector(window(), dir1A_), 0); });
}

TEST_F(EditSwitchTest, AChangedDescriptionIsOneUnit)
{
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, DIRCRED_IDC_DESCRIPTION, "Planned director");
        d.ok();
    });
    EXPECT_EQ(dircred_runEditDirector(window(), dir1A_), 1);
    EXPECT_STREQ(dir1A_->lpHSwitch->ulSwitchLocation, "Planned director");
    EXPECT_EQ(undoText(), "Undo changes to Switch 1A\tAlt+Backspace");
}

// A change of a dialog it opens turns Cancel into Close, and Cancel then
// answers that something changed.
TEST_F(EditSwitchTest, AChangeOfAnOpenedDialogTurnsCancelIntoClose)
{
    // The outer answer runs first and its click opens Switch Ports, which the second answer
    // handles. The click returns once that inner dialog has closed, so the checks after it see the
    // finished removal: 60 installed ports less one are 59.
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(DIRCRED_IDC_EDIT_PORTS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(d.text(DIRCRED_IDC_INSTALLED_COUNT), "59");
        d.cancel();
    });
    user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 1);
        d.click(DIRCRED_IDC_REMOVE);
        d.cancel();
    });
    // Cancel answers 1 here because the removal was already made in a unit of its own. That unit,
    // not one of Edit Switch, is what Undo offers.
    EXPECT_EQ(dircred_runEditDirector(window(), dir1A_), 1);
    EXPECT_EQ(installed(dir1A_), 59) << "the removal stays";
    EXPECT_EQ(undoText(), "Undo changes to Switch Ports\tAlt+Backspace");
}

class SwitchPortsTest : public EditSwitchTest {};

TEST_F(SwitchPortsTest, ItListsThePortsUninstalledOnesGreyAndInstallsTheSelectedWithTheirFibre)
{
    // The type gives 16 ports, 00 to 0F, of which 00 and 01 are installed, so row 2 is the first
    // grey one.
    tagDIR* dir = director(0x2B, "SW02", "", 0x00, 0x01);
    user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Switch Ports");
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(DIRCRED_IDC_PORTS);
        ASSERT_EQ(rows.size(), 16u);
        EXPECT_FALSE(rows[1].grey);
        EXPECT_TRUE(rows[2].grey);
        EXPECT_TRUE(d.checked(DIRCRED_IDC_LED));
        // Nothing is selected yet, so this click brings the error box whose answer is queued
        // below.
        d.click(DIRCRED_IDC_INSTALL);
        // Row 1 is installed and row 2 is not, so one Install covers both kinds. Port 01 just
        // takes the laser fibre, port 02 takes it and is installed, and the count goes from 2 to
        // 3. Port 00 is not selected and keeps its fibre.
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 1);
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 2);
        d.click(DIRCRED_IDC_LASER);
        d.click(DIRCRED_IDC_INSTALL);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_FALSE(d.drawnRows(DIRCRED_IDC_PORTS)[2].grey);
        // The list has been refreshed by now, as the row no longer being grey shows, and both rows
        // are still selected.
        EXPECT_EQ(SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_GETSELCOUNT, 0, 0), 2) << "kept";
        d.cancel();
    });
    user.answerBox(IDOK, error("No Item is selected. Select an item from the list box first."));
    EXPECT_EQ(dircred_runSwitchPorts(window(), dir), 1);
    EXPECT_EQ(installed(dir), 3);
    EXPECT_NE(socket(dir, 0x01)->wFlags & DIRSOC_SINGLE_MODE, 0) << "an installed port takes the fibre too";
    EXPECT_NE(socket(dir, 0x02)->wFlags & DIRSOC_SINGLE_MODE, 0);
    EXPECT_EQ(socket(dir, 0x00)->wFlags & DIRSOC_SINGLE_MODE, 0);
    EXPECT_EQ(undoText(), "Undo changes to Switch Ports\tAlt+Backspace");
}

TEST_F(SwitchPortsTest, AHostRefusalOfTheInstallRestoresTheFibreType)
{
    tagDIR* dir = director(0x2B, "SW02", "", -1, -1);
    // Armed after the switch is made, so that the failure is left for the update the dialog sends.
    failNext(HRB_UPDATE);
    user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 3);
        d.click(DIRCRED_IDC_LASER);
        d.click(DIRCRED_IDC_INSTALL);
        // A refused install does not count as a change, so the button keeps its first text and the
        // run answers 0.
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(dircred_runSwitchPorts(window(), dir), 0); });
    // The fibre type is a flag of the socket, while the installed state belongs to the host port.
    // Both must go back when the host refuses.
    EXPECT_EQ(socket(dir, 0x03)->wFlags & DIRSOC_SINGLE_MODE, 0);
}

TEST_F(SwitchPortsTest, ASwitchWithoutHostPortsListsOneEmptyRowThatChangesNothing)
{
    tagDIR* dir = director(0x2C, "NONE", "", -1, -1);
    user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DIRCRED_IDC_PORTS), Strings{" Empty "});
        // The placeholder row can be selected, but there is no port behind it. Install and Remove
        // must therefore pass over it without a message box, a request or a unit.
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, 0);
        d.click(DIRCRED_IDC_INSTALL);
        d.click(DIRCRED_IDC_REMOVE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    expectStoreUnchanged([&] { EXPECT_EQ(dircred_runSwitchPorts(window(), dir), 0); });
    EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace") << "no empty unit";
}

// Connected ports stay installed: the mixed selection's warning, then only
// the free ones; all connected starts nothing.
TEST_F(SwitchPortsTest, RemoveUninstallsOnlyThePortsNothingIsConnectedTo)
{
    tagDIR* dir2B = director(0x2B);
    uow_startNull(__FILE_NAME__, __LINE__);
    // Both sockets become director ports before they are chained, because the chaining casts their
    // lpDirPL to tagDIRPORT. This makes 1A.3F a connected port, while 1A.3E stays free.
    dirSoc_setGender(socket(dir1A_, 0x3F), TYPE_DIRPORT);
    dirSoc_setGender(socket(dir2B, 0x04), TYPE_DIRPORT);
    kwbtest::chainDirPorts(reinterpret_cast<tagDIRPORT*>(socket(dir1A_, 0x3F)->lpDirPL),
                           reinterpret_cast<tagDIRPORT*>(socket(dir2B, 0x04)->lpDirPL));
    uow_end("");
    ready();
    // Row of port 3F: 0x3F - 0x04 = 59. The row before it, 58, is port 3E.
    const int last = 59;
    user.answerDialog(DIRCRED_PORTS_DIALOG, [&](kwbtest::Dialog& d) {
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, last);
        d.click(DIRCRED_IDC_REMOVE);
        // The first Remove changed nothing and row 59 is still selected, so adding row 58 makes
        // the mixed selection. The second Remove warns and then uninstalls 3E alone, leaving 60 -
        // 1 = 59.
        SendDlgItemMessage(d.hwnd(), DIRCRED_IDC_PORTS, LB_SETSEL, TRUE, last - 1);
        d.click(DIRCRED_IDC_REMOVE);
        d.cancel();
    });
    user.answerBox(IDOK, error("All selected ports are physically connected.\nOnly unused ports can be uninstalled."));
    user.answerBox(IDOK, error("At least one selected port is physically connected.\r\nOnly unused ports will be "
                               "uninstalled."));
    EXPECT_EQ(dircred_runSwitchPorts(window(), dir1A_), 1);
    EXPECT_EQ(socket(dir1A_, 0x3F)->lpHPort->eInstalled, uint32_t{'Y'});
    EXPECT_EQ(socket(dir1A_, 0x3E)->lpHPort->eInstalled, uint32_t{'N'});
    EXPECT_EQ(installed(dir1A_), 59);
}

class PortAttributesTest : public EditSwitchTest {};

TEST_F(PortAttributesTest, OnlyTheFibreTypeChangedRecordsTheSocketWithoutAHostUpdate)
{
    tagDIRSOC* s = socket(dir1A_, 0x05);
    user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Port Attributes");
        EXPECT_TRUE(d.checked(DIRCRED_IDC_LED));
        EXPECT_TRUE(d.enabled(DIRCRED_IDC_OCCUPIED));
        // The field takes at most 24 characters, so the 30 typed here are cut.
        d.setText(DIRCRED_IDC_PORT_NAME, std::string(30, 'N'));
        EXPECT_EQ(d.text(DIRCRED_IDC_PORT_NAME).size(), 24u);
        // The name is emptied again so that the fibre type is the one difference left when OK is
        // pressed.
        put(d, DIRCRED_IDC_PORT_NAME, "");
        d.click(DIRCRED_IDC_LASER);
        d.ok();
    });
    EXPECT_EQ(dircred_runPortAttributes(window(), s), 1);
    EXPECT_EQ(sent(HRB_UPDATE, HRB_PORT), 0u);
    EXPECT_NE(s->wFlags & DIRSOC_SINGLE_MODE, 0);
    EXPECT_EQ(undoText(), "Undo changes to Switch Port 1A.05\tAlt+Backspace");
    // Backing the unit out brings the flag back, which shows that the socket was recorded in the
    // unit although no port update was sent.
    uow_backoutMenuUOW();
    EXPECT_EQ(s->wFlags & DIRSOC_SINGLE_MODE, 0);
}

TEST_F(PortAttributesTest, AHostRefusalBacksOutTheFibreToo)
{
    tagDIRSOC* s = socket(dir1A_, 0x06);
    failNext(HRB_UPDATE);
    // The name needs a host update and the fibre type does not, so changing both shows that the
    // refused update takes the local change back with it.
    user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DIRCRED_IDC_PORT_NAME, "TO CEC1");
        d.click(DIRCRED_IDC_LASER);
        d.ok();
        d.cancel();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(dircred_runPortAttributes(window(), s), 0); });
    EXPECT_EQ(s->wFlags & DIRSOC_SINGLE_MODE, 0);
}

TEST_F(PortAttributesTest, ANameChangeIsOneHostUpdateAndNoChangeNone)
{
    tagDIRSOC* s = socket(dir1A_, 0x06);
    user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DIRCRED_IDC_PORT_NAME, "TO CEC1");
        d.ok();
    });
    EXPECT_EQ(dircred_runPortAttributes(window(), s), 1);
    EXPECT_EQ(sent(HRB_UPDATE, HRB_PORT), 1u);
    EXPECT_STREQ(s->lpHPort->szName, "TO CEC1");
    user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    // The log still holds the update of the first run. Cleared here, it shows just what the second
    // OK sends.
    host().server().clearLog();
    EXPECT_EQ(dircred_runPortAttributes(window(), s), 1);
    EXPECT_TRUE(requestedFunctions().empty()) << "nothing changed";
}

TEST_F(PortAttributesTest, OccupiedStatesAwaitingRefreshAreShownAsTheyStartedAndKept)
{
    tagDIRSOC* s = socket(dir1A_, 0x07);
    objs_setOccupiedNeedsRefreshing(1);
    user.answerDialog(DIRCRED_PORT_ATTRIBUTES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(DIRCRED_IDC_OCCUPIED));
        d.setText(DIRCRED_IDC_PORT_NAME, "RENAMED");
        d.ok();
    });
    EXPECT_EQ(dircred_runPortAttributes(window(), s), 1);
    // The setting is not part of the dialog or of dir1A_, so it is put back by hand to keep it
    // from reaching later tests.
    objs_setOccupiedNeedsRefreshing(0);
    EXPECT_EQ(s->lpHPort->eOccupied, uint32_t{'N'});
}

} // namespace
} // namespace maintest

namespace maintest {
namespace {

// A switch whose internal control unit has two devices shows the unit and
// its first device with a "+", and its controller's dialog is there to
// open: a change there turns Cancel into Close.
TEST_F(SwitchDialogTest, TheInternalControlUnitAndItsFirstDeviceAreShownWithTheController)
{
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
    tagHPROC* proc = model.proc("P1");
    // The devices are given as 0102 and then 0101, each number in the upper 16 bits. The dialog is
    // expected to show 0101, so the first device is the lowest number and not the first one given.
    tagHSWITCH* sw = kwbtest::cupSwitch(model, 0x05, 0x100, {{0x0102u << 16, proc}, {0x0101u << 16, proc}});
    // On the diagram, which the label change rebuilds.
    HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, "M"));
    uow_end("");
    ready();
    // Three dialogs nest here: Edit Switch opens the controller's dialog, which opens the label's.
    // Each click returns after the inner dialog has closed, so the change made innermost turns
    // Cancel into Close at both outer levels.
    user.answerDialog(DIRCRED_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_CU), "0100 ");
        EXPECT_EQ(d.text(DIRCRED_IDC_INTERNAL_DEVICE), "0101 +");
        d.click(DIRCRED_IDC_CONTROLLER);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        // Inside a director the interfaces keep their type and the strings
        // their make-up.
        EXPECT_FALSE(d.enabled(PCUHCU_IDC_CD_TYPE_BUTTON));
        EXPECT_FALSE(d.enabled(PCUHCU_IDC_CD_STRING_CREATE));
        d.click(PCUHCU_IDC_CD_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(PCUHCU_EDIT_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(PCUHCU_IDC_CTRL_LABEL, "SWCU05");
        d.ok();
    });
    EXPECT_EQ(dircred_runEditDirector(window(), sw->lpDir), 1);
    EXPECT_STREQ(dir_findInternalController(sw->lpDir)->szName, "SWCU05");
}

} // namespace
} // namespace maintest
