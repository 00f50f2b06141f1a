// The cable assignments list in the program on a copy of the bundled
// sample: Edit > Cable Assignments... lists every cable end of the model;
// the first row's cable cleared in Assign Cable, "Unused cables" lists it,
// and "To Inventory" marks it "Inventory".
#include "program_fixture.h"

#include <string>
#include <vector>

#include "di/cable.h"
#include "main/cmdids.h"
#include "main/connect/cabledlg.h"
#include "main/connect/cablelist.h"
#include "objs/ocl.h"

namespace {

using marlocktest::ProgramTest;

class CableListProgram : public ProgramTest {};

TEST_F(CableListProgram, EveryCableEndIsListedAndAClearedCableGoesToTheInventory)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([this] { user.command(state().mainWindow, IDM_EDIT_CABLE_ASSIGNMENTS); });
    std::string label;
    user.answerDialog(CABLELIST_DIALOG, [&](kwbtest::Dialog& d) {
        OCL set = ocl_new(300);
        const int32_t ends = cable_getFilteredSet(0x73, &set);
        ocl_del(set);
        EXPECT_EQ(d.items(CABLELIST_IDC_LIST).size(), static_cast<size_t>(ends)) << "every cable end";
        const auto* first = reinterpret_cast<const tagCMINT*>(d.itemData(CABLELIST_IDC_LIST, 0));
        ASSERT_NE(first->lpCable, nullptr);
        label = first->lpCable->szName;
        d.select(CABLELIST_IDC_LIST, 0);
        d.click(CABLELIST_IDC_EDIT);
        d.click(CABLELIST_IDC_UNUSED);
        ASSERT_EQ(d.items(CABLELIST_IDC_LIST).size(), 1u);
        EXPECT_EQ(d.items(CABLELIST_IDC_LIST)[0].rfind(label, 0), 0u);
        d.select(CABLELIST_IDC_LIST, 0);
        d.click(CABLELIST_IDC_INVENTORY);
        const std::string row = d.items(CABLELIST_IDC_LIST)[0];
        EXPECT_EQ(row.substr(row.rfind('\t') + 1), "Inventory");
        d.ok();
    });
    user.answerDialog(CABLEEDIT_DIALOG, [](kwbtest::Dialog& edit) {
        edit.click(CABLEEDIT_IDC_CLEAR);
        edit.ok();
    });
    user.whenIdle([&] {
        EXPECT_NE(cable_findCableLIFO(label.c_str()), nullptr) << "kept for reuse";
        EXPECT_EQ(undoText(), "Undo changes to cable assignments\tAlt+Backspace");
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
