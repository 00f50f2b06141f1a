// The Switch dialog's configuration combo for director 1A over the fake
// host: what its drop-down and a choice leave of the last change's Undo,
// and a configuration held by the switch whose matrix cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "dcfgdlg_fixture.h"
#include "main/dir/dirdlg.h"
#include "main/uow.h"
#include "objs/oglobals.h"

namespace maintest {
namespace {

using kwbtest::Dialog;

class SwitchDialogConfigTest : public SwitchConfigDialogTest {
protected:
    void SetUp() override
    {
        SwitchConfigDialogTest::SetUp();
        // The Switch dialog visualises, the editor's session would.
        dircfg_cancelEdit();
    }
    // The last change: a UPKO configuration of switch 1A made in its own
    // unit, which Undo offers.
    tagHSWITCHCONFIG* madeConfig(const char* id)
    {
        EXPECT_TRUE(uow_start(__FILE_NAME__, __LINE__));
        tagHSWITCHCONFIG* config = model.host.switchConfig(hswitch, id, 'I');
        EXPECT_TRUE(uow_end("creation of a configuration"));
        return config;
    }
    // Runs the Switch dialog of 1A; the body acts in it, and Cancel closes
    // it unless the body did.
    bool runSwitch(const std::function<void(Dialog&)>& body)
    {
        user.answerDialog(DIRDLG_DIALOG, [&](Dialog& d) {
            body(d);
            if (IsWindow(d.hwnd()) && IsWindowVisible(d.hwnd()))
                d.cancel();
        });
        return runDirectorDialog(window(), model.dir1A, nullptr);
    }
    // The combo's list dropped down from the keyboard and given up.
    static void dropDownAndAway(Dialog& d)
    {
        SetFocus(d.item(DIRDLG_IDC_CONFIG));
        d.key(VK_F4);
        d.key(VK_ESCAPE);
    }
    // The combo's item that names the configuration; -1 for none.
    static int itemNaming(Dialog& d, const std::string& id)
    {
        const std::vector<std::string> items = d.items(DIRDLG_IDC_CONFIG);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].find(id) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    static constexpr char kUndoMade[] = "Undo creation of a configuration\tAlt+Backspace";
    static constexpr char kCantUndo[] = "Can't Undo\tAlt+Backspace";
};

// Standalone nothing is read from the switch: the drop-down tells so and
// leaves Undo as it was. Choosing the configuration just made (from the
// keyboard, no drop-down) commits that change: undoing it would free the
// configuration the director now shows.
TEST_F(SwitchDialogConfigTest, StandaloneADropDownKeepsUndoAndAChoiceCommitsTheChangeBeforeIt)
{
    setKWBMode(KWBMODE_STANDALONE);
    tagHSWITCHCONFIG* made = madeConfig("NEW");
    std::string afterDropDown, afterChoice;
    const bool changed = runSwitch([&](Dialog& d) {
        user.answerBox(
            IDOK, box("Matrices cannot be sent to or retrieved from the switch without a connection to the host."));
        dropDownAndAway(d);
        afterDropDown = undoText();
        const int at = itemNaming(d, "NEW");
        ASSERT_GT(at, 0) << "after CFG1";
        SetFocus(d.item(DIRDLG_IDC_CONFIG));
        while (d.selection(DIRDLG_IDC_CONFIG) > at)
            d.key(VK_UP);
        afterChoice = undoText();
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(afterDropDown, kUndoMade);
    EXPECT_EQ(afterChoice, kCantUndo);
    ASSERT_EQ(model.dir1A->lpVisConfig, made);
    if (!undoGreyed())
        uow_backoutMenuUOW();
    EXPECT_EQ(made->hdr.type, TYPE_HSWITCHCONFIG) << "the configuration shown is still a record";
    EXPECT_EQ(model.dir1A->lpVisPortConfigSet, &made->portConfigSet);
}

// Online the drop-down reads the switch (its configurations then offered)
// in a null unit, which commits the change before it. A configuration the
// switch holds whose matrix then cannot be read is not shown, nor the
// matrix the failed read left; the combo is filled again without the
// switch's configurations and shows none.
TEST_F(SwitchDialogConfigTest, ASwitchHeldConfigurationThatCannotBeReadIsNotShown)
{
    fake.remoteConfigs.push_back({0x1A, "REM1", "Held", {}, 0});
    model.dir1A->lpVisConfig = cfg1;
    model.dir1A->lpVisPortConfigSet = &cfg1->portConfigSet;
    madeConfig("NEW");
    std::string afterDropDown, shown, cancel;
    std::vector<std::string> before, refilled;
    const bool changed = runSwitch([&](Dialog& d) {
        before = d.items(DIRDLG_IDC_CONFIG);
        dropDownAndAway(d);
        afterDropDown = undoText();
        const int at = itemNaming(d, "REM1");
        ASSERT_GE(at, 0) << "the switch's configuration offered after the read";
        fake.script("HSwitchConfig_refreshPortConfigsRemote", 0, kHostSaysNo);
        user.answerBox(IDOK);
        d.select(DIRDLG_IDC_CONFIG, at);
        refilled = d.items(DIRDLG_IDC_CONFIG);
        shown = d.text(DIRDLG_IDC_CONFIG);
        cancel = d.text(IDCANCEL);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(afterDropDown, kCantUndo);
    EXPECT_EQ(model.dir1A->lpVisConfig, nullptr);
    EXPECT_EQ(model.dir1A->lpVisPortConfigSet, nullptr) << "no matrix of the failed read shown";
    EXPECT_EQ(before, (std::vector<std::string>{"(I) CFG1", "(I) NEW", "<none>"}));
    EXPECT_EQ(refilled, (std::vector<std::string>{"(I) CFG1", "(I) NEW", "<none>"}));
    EXPECT_EQ(shown, "<none>");
    EXPECT_EQ(cancel, "Close");
}

} // namespace
} // namespace maintest
