// The object edit in the program on a copy of the bundled sample, each
// object selected with the mouse where the diagram shows it: Edit selected
// object... on PROCA opens its processor's dialog, on CAB01 the cabinet
// view; Edit cable on selected interface...
// on DASD07's first CU interface opens Assign Cable on its cable.
#include "program_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/cabinet.h"
#include "di/machine.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "main/cabinet/cabview.h"
#include "main/cmdids.h"
#include "main/connect/cabledlg.h"
#include "objs/op.h"
#include "support/sample_interfaces.h"

namespace {

using marlocktest::ProgramTest;

class ObjectEditProgram : public ProgramTest {
protected:
    static HWND display() { return state().display; }
    // The object selected with the left button, then the command.
    void selectAndRun(std::function<const void*()> object, UINT command)
    {
        user.whenIdle([object, command] {
            const std::optional<POINT> p = diagramPoint(object());
            ASSERT_TRUE(p.has_value()) << "the diagram shows the object";
            plat_userAdvanceClock(1000);
            plat_userMouse(display(), WM_LBUTTONDOWN, p->x, p->y, MK_LBUTTON);
            plat_userMouse(display(), WM_LBUTTONUP, p->x, p->y);
        });
        user.whenIdle([command] { plat_userMenuCommand(state().mainWindow, command); });
    }
};

TEST_F(ObjectEditProgram, F9OpensTheSelectionsDialogAndF5TheInterfacesCable)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    selectAndRun(
        [] {
            for (tagHEADER* r : op_recordsOf(TYPE_MACHINE)) {
                const tagHPROC* proc = machine_firstCurrentHProc(reinterpret_cast<tagMACHINE*>(r));
                if (proc != nullptr && std::string(proc->szProcId) == "PROCA")
                    return static_cast<const void*>(r);
            }
            return static_cast<const void*>(nullptr);
        },
        IDM_EDIT_SELECTED);
    user.answerDialog(kwbtest::DialogMatch::withCaption("Processor"), [](kwbtest::Dialog& d) { d.cancel(); });
    selectAndRun([] { return static_cast<const void*>(cabinet_find("CAB01")); }, IDM_EDIT_SELECTED);
    user.answerDialog(CABVIEW_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABVIEW_IDC_NAME), "CAB01");
        d.cancel();
    });
    selectAndRun([] { return static_cast<const void*>(kwbtest::sampleCuInterface("DASD07", 0)); },
                 IDM_EDIT_SELECTED_CABLE);
    user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_NE(d.text(CABLEEDIT_IDC_ID), "");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
