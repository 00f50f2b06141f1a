// The Assign Cable dialog in the program on a copy of the bundled sample,
// opened as a planner opens it: DASD07's first CU interface (cabled
// straight to a CHPID of PROCB) selected with the mouse, Cable... of its
// context menu shows its cable, "&Cable ID's..." lists every labelled cable
// of the sample, Clear and OK take the cable off into the kept cables with
// one undo entry; on the next interface the cleared cable is offered in the
// unused-cable list and taken over; Undo gives that interface its own cable
// back.
#include "program_fixture.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <plat/gdi.h>
#include <plat/menu.h>
#include <plat/screen.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/connect/cabledlg.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "objs/op.h"
#include "support/sample_interfaces.h"

namespace {

using marlocktest::ProgramTest;

class AssignCableProgram : public ProgramTest {
protected:
    static HWND display() { return state().display; }
    // The object selected with the left button, then its context menu.
    static void openContextMenu(const void* object)
    {
        const std::optional<POINT> p = diagramPoint(object);
        ASSERT_TRUE(p.has_value()) << "the diagram shows the interface";
        for (auto [down, up] : {std::pair{WM_LBUTTONDOWN, WM_LBUTTONUP}, std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}}) {
            plat_userAdvanceClock(1000);
            plat_userMouse(display(), down, p->x, p->y);
            plat_userMouse(display(), up, p->x, p->y);
        }
    }
};

TEST_F(AssignCableProgram, DasdSevensCableIsClearedTakenOverByTheNextInterfaceAndGivenBackByUndo)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagCUINT* first = nullptr;
    tagCUINT* second = nullptr;
    tagCABLE* firstCable = nullptr;
    tagCABLE* secondCable = nullptr;
    int labelled = 0;
    user.whenIdle([&] {
        first = kwbtest::sampleCuInterface("DASD07", 0);
        second = kwbtest::sampleCuInterface("DASD07", 1);
        ASSERT_TRUE(first && second && first->cm.lpCable && second->cm.lpCable);
        firstCable = first->cm.lpCable;
        secondCable = second->cm.lpCable;
        for (tagHEADER* record : op_recordsOf(TYPE_CABLE)) {
            const auto* cable = reinterpret_cast<const tagCABLE*>(record);
            labelled += cable->szName[0] != '\0' && cable->sCableType != 0 ? 1 : 0;
        }
        openContextMenu(first);
    });
    user.choosePopup(IDM_POPUP_CUINT_CABLE);
    user.answerDialog(CABLEEDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), firstCable->szName);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_LENGTH), "30");
        EXPECT_NE(d.text(CABLEEDIT_IDC_CONNECTION).find("DASD07"), std::string::npos);
        picture("CABLEEDIT");
        d.click(CABLEEDIT_IDC_IDS_IN_USE);
        d.click(CABLEEDIT_IDC_CLEAR);
        d.ok();
    });
    user.answerDialog(CABLEIDS_DIALOG, [&](kwbtest::Dialog& d) {
        auto* list = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(CABLEIDS_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getItemCount(), labelled) << "every labelled cable of the sample";
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(first->cm.lpCable, nullptr);
        EXPECT_NE(firstCable->lTimeStamp, 0) << "the cleared cable is kept";
        EXPECT_EQ(undoText(), "Undo change to Cable\tAlt+Backspace");
        openContextMenu(second);
    });
    user.choosePopup(IDM_POPUP_CUINT_CABLE);
    user.answerDialog(CABLEEDIT_DIALOG, [&](kwbtest::Dialog& d) {
        auto* list = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(d.item(CABLEEDIT_IDC_UNUSED)));
        ASSERT_NE(list, nullptr);
        const int row = list->indexOf(firstCable);
        ASSERT_GE(row, 0) << "the cleared cable is offered";
        d.select(CABLEEDIT_IDC_UNUSED, row);
        EXPECT_EQ(d.text(CABLEEDIT_IDC_ID), firstCable->szName);
        d.ok();
    });
    user.whenIdle([&] {
        EXPECT_EQ(second->cm.lpCable, firstCable);
        EXPECT_EQ(firstCable->lTimeStamp, 0);
        EXPECT_NE(secondCable->lTimeStamp, 0) << "the interface's own cable is kept";
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.whenIdle([&] {
        EXPECT_EQ(second->cm.lpCable, secondCable);
        EXPECT_EQ(secondCable->lTimeStamp, 0);
        EXPECT_NE(firstCable->lTimeStamp, 0);
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
