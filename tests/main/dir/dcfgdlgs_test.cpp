// The port matrix editor's dialogs: Edit Switch Port on the working copy,
// and Save This Switch Configuration As into the UPKO or onto the switch.
#include "main/dir/dcfgdlgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dcfgdlg_fixture.h"
#include "main/dir/dcfgcollect.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Drives the port dialog and the save dialog through scripted answers, with the fake host and the
// model behind them. Each answer is queued first, then edit or saveAs runs the dialog, and the
// answer types, clicks and checks while it is open; message boxes are queued just before the click
// that raises them. Results are read afterwards from the working copy through the dircfg getters,
// from the model through configOf, or from the fake host's remote configurations. Both helpers
// return true when OK was accepted and false after Cancel.
constexpr char kNotHex[] = "Port address must be a valid hex number";
constexpr char kSelf[] = "Invalid port address -- port may not be dedicated to itself";
constexpr char kNoSuchPort[] = "Invalid dedicated port address -- no such port";

class EditPortConfigTest : public SwitchConfigDialogTest {
protected:
    // A new dialog object is made for each call, so a position remembered from one call to the
    // next cannot be kept in the object itself.
    bool edit(int32_t port, bool useRememberedPosition = false)
    {
        EditPortConfigDialog dialog;
        return dialog.run(window(), port, useRememberedPosition);
    }
};

TEST_F(EditPortConfigTest, ItShowsThePortItsNameAndEveryOtherInstalledPortWithItsPartnerChosen)
{
    dircfg_setPortName(0x05, "Tape one");
    dircfg_setPortDedicated(0x05, true, 0x07);
    dircfg_setPortBlocked(0x05, true);
    // Uninstalled here so that the list has a gap to prove: a port that is not installed must not
    // be offered as a partner.
    model.hostPort(model.dir1A, 0x30)->eInstalled = 'N';
    user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Switch Port 05");
        EXPECT_EQ(d.text(DCFG_IDC_CONNECTED_TO), "") << "port 05 leads nowhere";
        EXPECT_EQ(d.text(DCFG_IDC_PORT_NAME), "Tape one");
        EXPECT_TRUE(d.checked(DCFG_IDC_BLOCKED));
        const Strings items = d.items(DCFG_IDC_DEDICATED_TO);
        // The empty entry, then 04-3F but 05 itself, 30 uninstalled and the CUP.
        ASSERT_EQ(items.size(), 1u + 60u - 2u);
        EXPECT_EQ(items[0], "");
        EXPECT_EQ(items[1], "04 - (not connected)");
        EXPECT_EQ(items[2], "06 - (not connected)");
        EXPECT_EQ(items.back(), "3F - (not connected)");
        EXPECT_EQ(d.text(DCFG_IDC_DEDICATED_TO), "07 - (not connected)");
        // Entry 3 is port 07 because 05 is skipped: 0 is the empty entry, 1 is 04, 2 is 06, 3 is
        // 07. The item data carries the port number, so it need not be parsed from the text.
        EXPECT_EQ(d.itemData(DCFG_IDC_DEDICATED_TO, 3), 0x07);
        d.cancel();
    });
    EXPECT_FALSE(edit(0x05));
}

TEST_F(EditPortConfigTest, OkWarnsOfAPartnerThatCannotBeAndWritesNothingUntilOneCan)
{
    struct Case {
        const char* typed;
        int32_t partnersPartner; // of the port typed, -1 none
        const char* warning;     // null: accepted
        int32_t dedicatedTo;     // after OK
    };
    const std::string conflict =
        "Port 07 has a dedicated connection to 09.  Break this conflicting connection, or choose another port.";
    // "1a x" is accepted as 1A, so text after the hex digits is ignored. "123" is valid hex but
    // gets the same warning as the uninstalled 30. "07" conflicts while 07 is dedicated to 09, yet
    // passes when its partner is 05, the port being edited. Spaces alone are accepted and mean no
    // partner.
    const Case cases[] = {
        {"1a x", -1, nullptr, 0x1A}, {"zz", -1, kNotHex, -1},      {"05", -1, kSelf, -1},
        {"30", -1, kNoSuchPort, -1}, {"123", -1, kNoSuchPort, -1}, {"07", 0x09, conflict.c_str(), -1},
        {"07", 0x05, nullptr, 0x07}, {"   ", -1, nullptr, -1},
    };
    model.hostPort(model.dir1A, 0x30)->eInstalled = 'N';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The working copy lasts through the whole loop, so both ports and the name are reset; the
        // first case alone leaves 05 dedicated to 1A. A partner of -1 makes the second call clear
        // port 07's dedication.
        dircfg_setPortDedicated(0x05, false, -1);
        dircfg_setPortDedicated(0x07, c.partnersPartner >= 0, c.partnersPartner);
        dircfg_setPortName(0x05, "");
        user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(DCFG_IDC_PORT_NAME, "Named");
            d.setText(DCFG_IDC_DEDICATED_TO, c.typed);
            if (c.warning != nullptr)
                expectWarning(c.warning);
            d.ok();
            // An accepted OK has closed the dialog, so its controls must not be touched any more.
            if (c.warning == nullptr)
                return;
            // After a warning the focus is back on the field to correct, and the dialog is still
            // open until the cancel below.
            EXPECT_EQ(GetFocus(), d.item(DCFG_IDC_DEDICATED_TO));
            EXPECT_STREQ(dircfg_getPortName(0x05), "") << "nothing written before every test passed";
            d.cancel();
        });
        EXPECT_EQ(edit(0x05), c.warning == nullptr);
        // Accepted does not imply dedicated: for the spaces case edit returns true while port 05
        // stays without a partner.
        EXPECT_EQ(dircfg_isPortDedicated(0x05), c.dedicatedTo >= 0);
        if (c.dedicatedTo >= 0) {
            EXPECT_EQ(dircfg_getPortDedicated(0x05), c.dedicatedTo);
        }
    }
}

TEST_F(EditPortConfigTest, TheNameIsCutTo24AndTrimmedAndSpacesOnlyBecomeEmpty)
{
    // The first text is 21 characters long with its spaces and so tests trimming alone; the second
    // has 26 letters and loses Y and Z.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  Disk controller 7  ", "Disk controller 7"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"     ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // With an old name in place, the spaces-only case shows that the name is overwritten with
        // an empty one and not left as it was.
        dircfg_setPortName(0x06, "old");
        user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(DCFG_IDC_PORT_NAME, c.typed);
            d.check(DCFG_IDC_BLOCKED, true);
            d.ok();
        });
        EXPECT_TRUE(edit(0x06));
        EXPECT_STREQ(dircfg_getPortName(0x06), c.stored);
        EXPECT_TRUE(dircfg_isPortBlocked(0x06));
    }
}

TEST_F(EditPortConfigTest, TheFirstOpensOnThePointerAndTheNextWhereTheLastClosedWithOk)
{
    SetCursorPos(400, 300);
    RECT first{};
    user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
        GetWindowRect(d.hwnd(), &first);
        // The centre of the window is compared with the pointer; halving an odd sum loses a
        // fraction, hence the tolerance of 1.
        EXPECT_NEAR((first.left + first.right) / 2, 400, 1);
        EXPECT_NEAR((first.top + first.bottom) / 2, 300, 1);
        // The user moves it before OK.
        SetWindowPos(d.hwnd(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        d.ok();
    });
    EXPECT_TRUE(edit(0x05));
    user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
        RECT second{};
        GetWindowRect(d.hwnd(), &second);
        EXPECT_EQ(second.left, 120);
        EXPECT_EQ(second.top, 90);
        d.cancel();
    });
    EXPECT_FALSE(edit(0x06, true));
    // The pointer is placed again so that the third dialog's expected centre is known, well away
    // from the remembered corner at 120, 90.
    SetCursorPos(400, 300);
    user.answerDialog(DCFG_EDIT_PORT_DIALOG, [&](kwbtest::Dialog& d) {
        RECT third{};
        GetWindowRect(d.hwnd(), &third);
        EXPECT_NEAR((third.left + third.right) / 2, 400, 1) << "not asked: on the pointer again";
        d.cancel();
    });
    EXPECT_FALSE(edit(0x07));
}

class SaveDircfgAsTest : public SwitchConfigDialogTest {
protected:
    // The location presets the target: 'I' opens with the UPKO button checked, 'S' with the switch
    // button checked.
    bool saveAs(uint32_t location = 'I')
    {
        SaveDircfgAsDialog dialog;
        return dialog.run(window(), hswitch, location);
    }
    // The configuration combo's list dropped down, as a click on its arrow
    // drops it, and closed again.
    static void openList(kwbtest::Dialog& d)
    {
        SendMessage(d.item(DCFG_IDC_CONFIG_ID), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(d.item(DCFG_IDC_CONFIG_ID), CB_SHOWDROPDOWN, FALSE, 0);
    }
    // A configuration the switch holds, read into the model as the switch
    // list's refresh reads it.
    void holdOnSwitch(const char* name, const char* description)
    {
        // This adds to the fake host's list and not to the model; the model gets the configuration
        // when the dialog reads the switch.
        fake.remoteConfigs.push_back({0x1A, name, description, {}});
    }
};

TEST_F(SaveDircfgAsTest, ItListsEverySwitchWithTheEditedOneChosenAndTheLimits)
{
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Save This Switch Configuration As");
        EXPECT_EQ(d.items(DCFG_IDC_SWITCH), (Strings{"1A", "2B"}));
        EXPECT_EQ(d.text(DCFG_IDC_SWITCH), "1A");
        // The item data is the switch pointer itself, which ties the entry "2B" to its object
        // without a search by name.
        EXPECT_EQ(d.itemData(DCFG_IDC_SWITCH, 1), reinterpret_cast<LPARAM>(model.dir2B->lpHSwitch));
        EXPECT_TRUE(d.checked(DCFG_IDC_IN_UPKO));
        EXPECT_FALSE(d.checked(DCFG_IDC_ON_SWITCH));
        EXPECT_FALSE(d.checked(DCFG_IDC_COPY_NAMES));
        d.setText(DCFG_IDC_CONFIG_ID, "ABCDEFGHIJ");
        // Text set in one go is cut as well: 10 letters become 8 here, and 40 characters of
        // description become 32 below.
        EXPECT_EQ(d.text(DCFG_IDC_CONFIG_ID), "ABCDEFGH");
        d.setText(DCFG_IDC_DESCRIPTION, std::string(40, 'd'));
        EXPECT_EQ(d.text(DCFG_IDC_DESCRIPTION), std::string(32, 'd'));
        d.cancel();
    });
    EXPECT_FALSE(saveAs());
}

TEST_F(SaveDircfgAsTest, IntoTheUpkoItSavesInAUnitUpperCasedWithA30CharacterDescription)
{
    // 30 characters lie between the two limits: too long for the switch, which takes 24, but
    // allowed in the UPKO.
    const std::string description(30, 'x');
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DCFG_IDC_CONFIG_ID, "new1");
        d.setText(DCFG_IDC_DESCRIPTION, description);
        d.ok();
    });
    EXPECT_TRUE(saveAs());
    const tagHSWITCHCONFIG* made = configOf(hswitch, "NEW1", 'I');
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->szDescription), description);
    EXPECT_EQ(undoText(), "Undo save switch configuration as\tAlt+Backspace");
}

TEST_F(SaveDircfgAsTest, OntoTheSwitchADescriptionOver24IsRefusedAnd24IsWrittenAtOnce)
{
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(DCFG_IDC_ON_SWITCH));
        d.setText(DCFG_IDC_CONFIG_ID, "held");
        d.setText(DCFG_IDC_DESCRIPTION, std::string(30, 'x'));
        expectWarning("The description is too long.\r\n\r\nRe-enter the description using 24 or fewer characters.");
        d.ok();
        EXPECT_EQ(GetFocus(), d.item(DCFG_IDC_DESCRIPTION));
        // The refusal must come before the host is written to, so nothing named HELD may exist
        // there yet.
        EXPECT_EQ(fake.remoteConfig(0x1A, "HELD"), nullptr);
        d.setText(DCFG_IDC_DESCRIPTION, std::string(24, 'x'));
        d.ok();
    });
    // Taken before the save, so that the comparison at the end shows that no new unit reached the
    // Undo menu.
    const std::string undoBefore = undoText();
    EXPECT_TRUE(saveAs('S'));
    const kwbtest::FakeHost::RemoteConfig* written = fake.remoteConfig(0x1A, "HELD");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->description, std::string(24, 'x'));
    EXPECT_EQ(undoText(), undoBefore) << "the switch is written outside any unit";
}

TEST_F(SaveDircfgAsTest, TheSwitchListIsReadAgainAndOffersItsConfigurationsButTheActiveOne)
{
    holdOnSwitch("REM1", "On the switch");
    holdOnSwitch("REM2", "");
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        openList(d);
        EXPECT_EQ(d.items(DCFG_IDC_CONFIG_ID), (Strings{"REM1", "REM2"})) << "*Active* left out";
        d.select(DCFG_IDC_CONFIG_ID, 0);
        // A combo box reports a new choice before its edit field shows it, so the waiting messages
        // have to run before the name and description are read.
        user.pump();
        EXPECT_EQ(d.text(DCFG_IDC_CONFIG_ID), "REM1");
        EXPECT_EQ(d.text(DCFG_IDC_DESCRIPTION), "On the switch") << "filled once the choice reached the field";
        d.click(DCFG_IDC_IN_UPKO);
        // The list is dropped down again after the change of target, and it then holds the UPKO's
        // configurations in place of the switch's.
        openList(d);
        EXPECT_EQ(d.items(DCFG_IDC_CONFIG_ID), (Strings{"CFG1"}));
        d.cancel();
    });
    EXPECT_FALSE(saveAs('S'));
    // What was read from the switch stays in the model under location 'S', even though the dialog
    // was cancelled.
    EXPECT_NE(configOf(hswitch, "REM1", 'S'), nullptr);
}

TEST_F(SaveDircfgAsTest, AFailingReadOfTheSwitchLeavesTheListEmpty)
{
    // The switch does hold a configuration, so an empty list can only come from the failed read.
    holdOnSwitch("REM1", "");
    fake.script("HSwitch_refreshSwitchConfigsRemote", 0, kHostSaysNo);
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        openList(d);
        EXPECT_TRUE(d.items(DCFG_IDC_CONFIG_ID).empty());
        d.cancel();
    });
    EXPECT_FALSE(saveAs('S'));
}

TEST_F(SaveDircfgAsTest, AnExistingNameIsOverwrittenOnlyAfterYes)
{
    holdOnSwitch("REM1", "");
    // The names are typed in lower case but must still match CFG1 and REM1.
    const struct {
        uint32_t location;
        const char* id;
        const char* question;
    } cases[] = {
        {'I', "cfg1", "A configuration with this name already exists in the UPKO. Do you want to overwrite it?"},
        {'S', "rem1", "A configuration with this name already exists on the switch. Do you want to overwrite it?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(DCFG_IDC_CONFIG_ID, c.id);
            user.answerBox(IDNO, {c.question, std::string(oglobals_getAppName()), MB_YESNO | MB_ICONQUESTION});
            // Cleared right before OK, so that the count below covers this one click: one host
            // call for the switch, none for the UPKO.
            fake.clearLog();
            d.ok();
            EXPECT_EQ(fake.log().size(), c.location == 'S' ? 1u : 0u) << "only the switch read again";
            // No kept the dialog open, so a second OK asks the same question again, and Yes lets
            // the save go through.
            user.answerBox(IDYES, {c.question, std::nullopt, std::nullopt});
            d.ok();
        });
        EXPECT_TRUE(saveAs(c.location));
    }
}

TEST_F(SaveDircfgAsTest, AHostRefusalOfTheCopyIsShownBacksTheUnitOutAndStays)
{
    fake.script("HSwitchConfig_updatePortConfigs", 0, kHostSaysNo);
    user.answerDialog(DCFG_SAVE_AS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(DCFG_IDC_CONFIG_ID, "NEW2");
        // The wrapper compares the store before and after the click, so whatever the unit had made
        // before the host refused must be gone again.
        kwbtest::expectStoreUnchanged([&] {
            user.answerBox(IDOK);
            d.ok();
        });
        EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays";
        d.cancel();
    });
    EXPECT_FALSE(saveAs());
    EXPECT_EQ(configOf(hswitch, "NEW2", 'I'), nullptr);
}

TEST_F(SaveDircfgAsTest, CollectionsKeepPoolAndArrayOrder)
{
    std::vector<tagHSWITCH*> switches;
    EXPECT_EQ(collectObjectsOfType(TYPE_HSWITCH, switches), 2);
    EXPECT_EQ(switches, (std::vector<tagHSWITCH*>{hswitch, model.dir2B->lpHSwitch}));
    std::vector<tagHSWITCHCONFIG*> configs;
    copyVlaToVector(model.dir2B->lpHSwitch->vlaHSwitchConfigs, configs);
    EXPECT_TRUE(configs.empty()) << "a switch without configurations";
    // The same vector is filled again; it was just shown to be empty, so the result holds cfg1
    // alone.
    copyVlaToVector(hswitch->vlaHSwitchConfigs, configs);
    EXPECT_EQ(configs, (std::vector<tagHSWITCHCONFIG*>{cfg1}));
}

} // namespace
} // namespace maintest
