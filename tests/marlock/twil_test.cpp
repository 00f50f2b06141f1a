// The remote-copy create wizard in the program on a copy of the bundled
// sample: Create > TWIL connection, source CU 1000, target CU 1200, row 1
// DASD01's A to DASD02's A, Next to the link-parameters page, which is
// shown that row, and Cancel leaves the file as it was. The sample's
// control units carry no DASD indicator, so the list shows all subsystems.
#include "program_fixture.h"

#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/prsht.h>

#include "di/conintf.h"
#include "main/cmdids.h"
#include "main/listview.h"
#include "main/twil/twillcu.h"
#include "main/twil/twilpairs.h"
#include "main/twil/twilwiz.h"
#include "main/wincontrol.h"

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

TEST_F(TwilProgram, TheCreateWizardTakesCu1000ToCu1200AndCancelWritesNothing)
{
    const std::string path = tempDir() + "/plan.kwb";
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    writeFile(path, sample);
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_CREATE_TWIL_CONNECTION); });
    std::string source;
    std::string target;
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
        source = itemName(sheet, twilpairs_sourceId(0));
        target = itemName(sheet, twilpairs_targetId(0));
        sheet.click(ID_WIZNEXT);
        // The filter is the program's for its life: back as it starts.
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZBACK);
        sheet.click(TWILLCU_IDC_DASD_ONLY);
        sheet.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(target, "DASD02.0.CA0.A S") << "the one target DASD01's A reaches is chosen with it";
    EXPECT_GE(marlocktest::indexIn(log(), "CreateTWILDlg4 rows " + source + ">" + target + " 1000>1200"), 0)
        << "the link-parameters page was shown the row";
    EXPECT_EQ(readFile(path), sample) << "nothing was written";
}

} // namespace
