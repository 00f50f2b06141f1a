// The remote-copy create wizard in the program on a copy of the bundled
// sample: Create > TWIL connection, source CU 1000, target CU 1200, row 1
// DASD01's A to DASD02's A, the link-parameters page with director 61's
// one link address, Finish writing the link as one undo entry, Edit > TWIL
// connections listing it, its export as a TWILSPAN command, and Undo.
// The sample's control units carry no DASD indicator, so the list shows
// all subsystems.
#include "program_fixture.h"

#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/prsht.h>

#include "di/conintf.h"
#include "main/cmdids.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "main/twil/twilimpexp.h"
#include "main/twil/twillcu.h"
#include "main/twil/twillink.h"
#include "main/twil/twillist.h"
#include "main/twil/twilpairs.h"
#include "main/twil/twilwiz.h"
#include "main/wincontrol.h"
#include "objs/op.h"

namespace {

using marlocktest::ProgramTest;

class TwilProgram : public ProgramTest {
protected:
    static ListView* view(kwbtest::Dialog& sheet)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(sheet.item(TWILLCU_IDC_LIST)));
    }
    static void choose(kwbtest::Dialog& sheet, const char* cuNumber)
    {
        ListView* list = view(sheet);
        for (int r = 0; r < list->getItemCount(); ++r) {
            list->fetchCellText(r, 2);
            if (std::string(list->getNotifyText()).rfind(cuNumber, 0) == 0) {
                sheet.select(TWILLCU_IDC_LIST, r);
                return;
            }
        }
        ADD_FAILURE() << "no row for CU " << cuNumber;
    }
    static std::string itemName(kwbtest::Dialog& sheet, int id)
    {
        const int index = sheet.selection(id);
        if (index < 0)
            return "";
        return ConnectionInterface(reinterpret_cast<tagCUINT*>(sheet.itemData(id, index))).getShortName();
    }
};

TEST_F(TwilProgram, TheCreateWizardLinksCu1000ToCu1200ThroughDirector61AndUndoTakesItBack)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_CREATE_TWIL_CONNECTION); });
    std::string target;
    std::string row;
    std::vector<std::string> addresses;
    bool addressFixed = false;
    user.answerDialog(TWIL_SOURCE_PAGE, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.caption(), TWIL_CREATE_CAPTION);
        // The sample's control units carry no DASD indicator of the host:
        // DASD only lists none of them.
        EXPECT_EQ(view(sheet)->getItemCount(), 0);
        sheet.click(TWILLCU_IDC_ALL);
        EXPECT_EQ(view(sheet)->getItemCount(), 16);
        choose(sheet, "1000");
        sheet.click(ID_WIZNEXT);
        choose(sheet, "1200");
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.items(twilpairs_sourceId(0)).size(), 2u);
        sheet.select(twilpairs_sourceId(0), 0);
        target = itemName(sheet, twilpairs_targetId(0));
        sheet.click(ID_WIZNEXT);
        user.pump();
        row = sheet.text(twillink_rowId(0, 0));
        addresses = sheet.items(twillink_rowId(0, 3));
        addressFixed = sheet.selection(twillink_rowId(0, 3)) == 0 && !sheet.enabled(twillink_rowId(0, 3));
        sheet.click(ID_WIZFINISH);
    });
    std::string undo;
    size_t links = 0;
    user.whenIdle([&] {
        undo = undoText();
        links = op_recordsOf(TYPE_CUINTCU).size();
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_TWIL_CONNECTIONS);
    });
    // The list shows the connection; its Import/Export writes it as a
    // TWILSPAN command.
    const std::string exported = tempDir() + "/twilspan.txt";
    int rows = 0;
    std::string listCancel;
    user.answerDialog(TWILLIST_DIALOG, [&](kwbtest::Dialog& d) {
        rows = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)))->getItemCount();
        d.click(TWILLIST_IDC_IMPORT_EXPORT);
        listCancel = d.text(IDCANCEL);
        d.cancel();
    });
    user.answerDialog(TWILIE_OPERATION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.check(TWILIE_IDC_EXPORT);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        sheet.setText(TWILIE_IDC_FILE, exported);
        sheet.click(ID_WIZFINISH);
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"Export complete", std::nullopt, std::nullopt});
    user.whenIdle([&] { user.command(state().mainWindow, IDM_EDIT_UNDO); });
    size_t undone = 1;
    user.whenIdle([&] { undone = op_recordsOf(TYPE_CUINTCU).size(); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(target, "DASD02.0.CA0.A S") << "the one target DASD01's A reaches is chosen with it";
    EXPECT_EQ(row, "DASD01.0.CA0.A S to DASD02.0.CA0.A S");
    EXPECT_EQ(addresses, (std::vector<std::string>{"1A"})) << "director 61's port above DASD02's A";
    EXPECT_TRUE(addressFixed) << "the one link address selected and the combo disabled";
    EXPECT_EQ(undo, "Undo create TWIL connection\tAlt+Backspace");
    EXPECT_EQ(links, 1u);
    EXPECT_EQ(undone, 0u);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(listCancel, "Cancel") << "an export changes nothing";
    const std::string statements = readFile(exported);
    // The sample's CUs carry SSID 0000 and its interfaces no SAID: the
    // statement names the link by CU 1000's first device and director
    // 61's link address.
    EXPECT_NE(statements.find("TWILSPAN"), std::string::npos) << statements;
    EXPECT_NE(statements.find("DEVN(X'1000')"), std::string::npos) << statements;
    EXPECT_NE(statements.find("LINK(X'????1A00')"), std::string::npos) << statements;
}

} // namespace
