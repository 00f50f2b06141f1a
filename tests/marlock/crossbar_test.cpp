// The crossbar switch dialogs in the program on a copy of the bundled
// sample: XBAR01 from Edit > Crossbar Switch... (the diagram places no
// crossbar switch of the sample, so its context menu cannot be reached)
// with its four channel interfaces and their CHPIDs, Configs... keeping a
// new configuration "Night" with two points toggled until Undo takes it
// back, Edit... with the counts 4 and 4; and Create > Crossbar switch...
// making XBAR02 of 8 x 8, which Undo removes.
#include "program_fixture.h"

#include <string>
#include <vector>

#include <plat/wm.h>

#include "di/switch.h"
#include "main/cmdids.h"
#include "main/connect/crossbar.h"
#include "main/connect/xbarmatrix.h"
#include "main/objlistdlg.h"
#include "objs/op.h"

namespace {

using marlocktest::ProgramTest;

tagSWITCH* crossbarNamed(const std::string& name)
{
    for (tagHEADER* r : op_recordsOf(TYPE_SWITCH))
        if (name == reinterpret_cast<tagSWITCH*>(r)->szName)
            return reinterpret_cast<tagSWITCH*>(r);
    return nullptr;
}

class CrossbarProgram : public ProgramTest {
protected:
    void command(UINT id)
    {
        user.whenIdle([this, id] { user.command(state().mainWindow, id); });
    }
};

TEST_F(CrossbarProgram, XBAR01IsShownConfiguredAndEditedAndANewSwitchIsMadeAndUndone)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    command(IDM_EDIT_CROSSBAR_SWITCH);
    // The steps in the order the dialogs open, each inside the one before.
    user.answerDialog(OBJLIST_DIALOG, [](kwbtest::Dialog& list) {
        list.select(OBJLIST_IDC_LIST, 0);
        list.ok();
        list.cancel();
    });
    user.answerDialog(CROSSBAR_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CROSSBAR_IDC_LABEL), "XBAR01");
        EXPECT_EQ(d.items(CROSSBAR_IDC_PORTS), (std::vector<std::string>{"1 from PROCA.10", "2 from PROCA.11",
                                                                         "3 from PROCA.12", "4 from PROCA.13"}));
        d.click(CROSSBAR_IDC_CONFIGS);
        d.click(CROSSBAR_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(CROSSBAR_CONFIGS_DIALOG, [this](kwbtest::Dialog& configs) {
        configs.click(CROSSBAR_IDC_CONFIG_ADD);
        EXPECT_EQ(configs.text(CROSSBAR_IDC_CONFIG_LIST), "Night");
        const CrossbarMatrixGeometry& g = crossbr1_matrixView().geometry;
        for (int32_t point = 0; point < 2; ++point)
            user.mouse(configs.item(CROSSBAR_IDC_PORTS), WM_LBUTTONUP, g.columnX(point), g.rowY(point));
        configs.ok();
    });
    user.answerDialog(CROSSBAR_CONFIG_NAME_DIALOG, [](kwbtest::Dialog& name) {
        name.setText(CROSSBAR_IDC_LABEL, "Night");
        name.ok();
    });
    user.answerDialog(CROSSBAR_EDIT_DIALOG, [](kwbtest::Dialog& edit) {
        EXPECT_EQ(edit.text(CROSSBAR_IDC_PORT_COUNT), "4");
        EXPECT_EQ(edit.text(CROSSBAR_IDC_LINK_COUNT), "4");
        edit.cancel();
    });
    user.whenIdle([] {
        tagSWITCH* xbar = crossbarNamed("XBAR01");
        ASSERT_EQ(switch_getConfigCount(xbar), 2);
        EXPECT_STREQ(swConfig_getName(xbar, 1), "Night");
        EXPECT_TRUE(swConfig_isConnectionDefined(xbar, 1, 0, 0));
        EXPECT_TRUE(swConfig_isConnectionDefined(xbar, 1, 1, 1));
        EXPECT_EQ(undoText(), "Undo changes to configurations for crossbar XBAR01\tAlt+Backspace");
    });
    command(IDM_EDIT_UNDO);
    user.whenIdle([] { EXPECT_EQ(switch_getConfigCount(crossbarNamed("XBAR01")), 1); });
    command(IDM_CREATE_CROSSBAR_SWITCH);
    user.answerDialog(CROSSBAR_NEW_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(CROSSBAR_IDC_LABEL, "XBAR02");
        d.setText(CROSSBAR_IDC_PORT_COUNT, "8");
        d.setText(CROSSBAR_IDC_LINK_COUNT, "8");
        d.ok();
    });
    user.whenIdle([] {
        tagSWITCH* made = crossbarNamed("XBAR02");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->lPortCount, 8);
        EXPECT_EQ(made->lLinkCount, 8);
        EXPECT_EQ(undoText(), "Undo creation of Crossbar XBAR02\tAlt+Backspace");
    });
    command(IDM_EDIT_UNDO);
    user.whenIdle([] { EXPECT_EQ(crossbarNamed("XBAR02"), nullptr); });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
