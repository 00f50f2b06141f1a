// A processor without partitions in the program on a copy of the bundled
// sample, added by the test on a machine of its own as a refresh would
// bring it: Edit > Manage Shadow Processors changes its machine to MDF
// style after the question, and Edit > Processor then opens the MDF
// processor dialog, whose Mapping... shows the CHPID to channel mapping of
// its 256 CHPIDs; Undo takes the style back.
#include "program_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/menu.h>

#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "main/chpidmap.h"
#include "main/cmdids.h"
#include "main/host/procmach.h"
#include "main/macprocprops.h"
#include "main/objlistdlg.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/records_host.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

class MdfProcessorProgram : public ProgramTest {
protected:
    // PROCM in basic mode with one channel subsystem, outside the undo.
    void addProcessor()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        procm = model.proc("PROCM");
        std::snprintf(procm->szProcUnit, sizeof procm->szProcUnit, "%s", "2964");
        model.cs(procm, 0);
        machine = machine_saveNew(MACHINE_STYLE_CORVELL, "PROCM");
        HProc_bindToMachine(procm, machine);
        uow_end("");
    }
    // PROCM's row in a list that names the processors in order.
    static int procmRow(kwbtest::Dialog& d, int list)
    {
        const std::vector<std::string> rows = d.items(list);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind("PROCM", 0) == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "PROCM is not listed";
        return -1;
    }

    kwbtest::HostModel model;
    tagHPROC* procm = nullptr;
    tagMACHINE* machine = nullptr;
};

TEST_F(MdfProcessorProgram, ProcmsMachineChangesToMdfStyleAndItsDialogMapsTheChannels)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] {
        addProcessor();
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_SHADOW_PROCESSORS);
    });
    user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
        d.select(PROCMACH_IDC_LIST, procmRow(d, PROCMACH_IDC_LIST));
        EXPECT_TRUE(d.enabled(PROCMACH_IDC_STYLE)) << "no processor of the machine has partitions";
        d.click(PROCMACH_IDC_STYLE);
        d.ok();
    });
    user.answerBox(IDOK);
    user.whenIdle([&] {
        EXPECT_TRUE(machine_MDFActive(machine));
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_PROCESSOR);
    });
    user.answerDialog("OBJECT_LIST", [&](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 2);
        d.ok();
        d.cancel();
    });
    user.answerDialog(MACPROC_PROPS_MDF_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_PROPS_IDC_ID), "PROCM");
        picture("PROCMDF");
        d.click(MACPROC_PROPS_IDC_MAPPING);
        d.cancel();
    });
    user.answerDialog(CHPIDMAP_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CHPIDMAP_IDC_PROCESSOR), "PROCM");
        EXPECT_EQ(d.items(CHPIDMAP_IDC_CHPIDS).size(), 256u);
        // A processor id of eight characters stays clear of the buttons.
        RECT text{};
        GetWindowRect(d.item(CHPIDMAP_IDC_PROCESSOR), &text);
        for (int button : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) {
            RECT face{};
            RECT both{};
            GetWindowRect(d.item(button), &face);
            EXPECT_FALSE(IntersectRect(&both, &text, &face)) << "button " << button;
        }
        picture("CHPIDMAP");
        d.cancel();
    });
    user.whenIdle([&] {
        EXPECT_EQ(undoText(), "Undo change machine style\tAlt+Backspace");
        plat_userMenuCommand(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] { EXPECT_FALSE(machine_MDFActive(machine)); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
