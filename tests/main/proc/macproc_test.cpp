// The processor dialogs against the HOM server stand-in in-process: a
// processor created on a new machine and as a shadow processor of a
// machine, its attributes edited, the support level chosen from one or
// several, a type change of a processor with CHPIDs handed to the
// renumbering, the refusals with their messages, and host errors that put
// the focus on the field the host names; the menu and context-menu
// commands that open them.
#include "main/macproc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/genctl.h"
#include "di/hprocupd.h"
#include "di/machine.h"
#include "di/view.h"
#include "graf/select.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/himsg.h"
#include "hi/hiprompt.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hostdlg_fixture.h"
#include "main/chpidmap.h"
#include "main/chpidsdlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filmain.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/procdlg.h"
#include "main/procdlgs.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "rh_builder_fixture.h"
#include "standin_answers.h"

namespace maintest {
namespace {

// Scripts come before the call under test: typeModels, snaNames and user.answer... queue what the
// host and the user will say, then a macproc call runs its dialogs modally and each queued
// function plays the user inside its dialog. Scripts for one dialog ID are used in the order they
// were queued, so their order must follow the order in which the dialogs open.
class ProcDialogTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // Drops any type-model list kept from an earlier test, so that the dialog shows the texts
        // this test gives to typeModels.
        hiProcTypeModel_discard();
    }
    void TearDown() override
    {
        // Nothing of the model outlives its pools.
        sel_clearSelections();
        // Creating a processor leaves the goto object pointing at the header of its machine, so it
        // is cleared while that machine still exists, before the base class tears down.
        setGotoObject(nullptr);
        hiProcTypeModel_discard();
        HostDialogTest::TearDown();
    }

    // The host's processor type-models, for the next prompt.
    void typeModels(const std::vector<std::string>& texts) { answerPrompt(texts); }
    // "PRS2" values: network and CPC name, eight characters each.
    void snaNames(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        std::vector<std::string> texts;
        for (const auto& [network, cpc] : pairs) {
            std::string t = network + std::string(8 - network.size(), ' ') + cpc + std::string(8 - cpc.size(), ' ');
            // The X after the two fields keeps the padding of the CPC name from being trailing
            // blanks.
            texts.push_back(t + "X");
        }
        answerPrompt(texts);
    }
    // A support level of a type-model on the host.
    void level(const char* type, const char* model, const char* name, bool fixedHSA = false, uint8_t cssLimit = 0)
    {
        HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
        kwbtest::builderText(r, 8, type);
        kwbtest::builderText(r, 16, model);
        kwbtest::builderText(r, 24, name, 64);
        kwbtest::builderText(r, 96, "HELPKEY");
        // The limit is stored as a raw byte, whereas the flag below is a character.
        r[166] = cssLimit;
        r[168] = fixedHSA ? 'Y' : 'N';
        host().server().openUpko()->families["PRQ "][std::string(type) + model + name] = r;
    }
    // P1 (type 6497-E10, one channel subsystem, level L1) on machine M1,
    // made through the host.
    tagHPROC* machineWithProcessor(const char* type = "6497", const char* model = "E10", uint32_t css = 0)
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHPROC* p1 =
            HProc_addToMachine(nullptr, "P1", "M1", "first", "SER1", type, model, "L1", 2, css, "", "", "", window());
        // The ASSERT macros return without a value and can't be used in a function that returns a
        // pointer. A failed add is therefore recorded here and the caller gets null.
        EXPECT_NE(p1, nullptr) << "the processor is made";
        EXPECT_TRUE(uow_end("setup"));
        uow_commitMenuUOW();
        // Both logs are emptied last, so that the counts from sent() and the call log cover only
        // what the test itself causes.
        host().server().clearLog();
        calllog_clear();
        return p1;
    }
    // Sends the notification a combo box gives its parent when the list opens: control ID in the
    // low word, code in the high word, control handle in lParam. SendMessage returns only after
    // the dialog has handled it, so the items can be read on the next line.
    static void dropDown(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(d.item(id)));
    }
};

// Dashes in front are skipped, then the first remaining dash divides: "2964-N30-X" gives "2964"
// and "N30-X", so later dashes stay in the model. Blanks around either part are dropped, and a
// text without a dash is all type.
TEST(MacprocSplit, TheTypeModelSplitsAtItsFirstDashAndTheClassIsTheMachineType)
{
    const struct {
        const char* text;
        const char* type;
        const char* model;
    } cases[] = {
        {"2964-N30", "2964", "N30"},
        {"2964", "2964", ""},
        {"--2964-N30", "2964", "N30"},
        {"2964-N30-X", "2964", "N30-X"},
        {" 2964 - N30 ", "2964", "N30"},
        {"", "", ""},
        {"-", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both buffers start as "x", so the cases that expect an empty type or model pass only if
        // the function really writes the empty string.
        char type[MACPROC_TYPE_SIZE] = "x";
        char model[MACPROC_MODEL_SIZE] = "x";
        macproc_splitTypeModel(c.text, type, model);
        EXPECT_STREQ(type, c.type);
        EXPECT_STREQ(model, c.model);
    }
    // The class depends on the type, with or without a model behind it. Sharing the first two
    // digits is not enough, as 6436 shows, and neither is a cut-off type such as 649.
    EXPECT_TRUE(macproc_isSMPType("6497-E10"));
    EXPECT_TRUE(macproc_isSMPType("6418"));
    EXPECT_FALSE(macproc_isSMPType("6436-A"));
    EXPECT_FALSE(macproc_isSMPType("649"));
}

// The null machine asks for a new one. Only 2964-N30 has a level on the host, and just one, so no
// level dialog is scripted.
TEST_F(ProcDialogTest, ANewMachineWithItsProcessorIsCreatedWithTheDefaultShortName)
{
    typeModels({"2964-N30", "6497-E10"});
    level("2964", "N30", "L1");
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Processor");
        EXPECT_TRUE(d.checked(MACPROC_IDC_LPAR));
        EXPECT_FALSE(d.checked(MACPROC_IDC_BASIC));
        EXPECT_EQ(d.text(MACPROC_IDC_CSS_COUNT), "1");
        EXPECT_FALSE(d.enabled(MACPROC_IDC_CSS_LIST));
        dropDown(d, MACPROC_IDC_TYPE_MODEL);
        EXPECT_EQ(d.items(MACPROC_IDC_TYPE_MODEL), (std::vector<std::string>{"2964-N30", "6497-E10"}));
        // The second opening must not append to the list, which would then hold four entries.
        dropDown(d, MACPROC_IDC_TYPE_MODEL);
        EXPECT_EQ(d.items(MACPROC_IDC_TYPE_MODEL).size(), 2u) << "filled once";
        d.setText(MACPROC_IDC_ID, "PROC1");
        d.setText(MACPROC_IDC_DESCRIPTION, "the first");
        d.setText(MACPROC_IDC_SERIAL, "S123");
        // Typed in lower case on purpose: the type-model still matches the host's "2964-N30" and
        // the model is stored as "N30". The network name below is likewise stored as "NET1".
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-n30");
        d.setText(MACPROC_IDC_NETWORK, "net1");
        d.ok();
    });
    EXPECT_EQ(macproc_newProcessor(window(), nullptr), 1);
    tagHPROC* made = hiHProc_find("PROC1");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szProcUnit, "2964");
    EXPECT_STREQ(made->szProcModel, "N30");
    EXPECT_STREQ(made->szSupportLevel, "L1") << "the one level taken without asking";
    EXPECT_STREQ(made->szLocation, "the first");
    EXPECT_STREQ(made->szNetwork, "NET1");
    tagMACHINE* machine = HProc_machine(made);
    ASSERT_NE(machine, nullptr);
    // No short name was entered, so it is derived: "PROC1" gives "C1".
    EXPECT_STREQ(machine->szAbbrev, "C1") << "the ID's last two characters";
    EXPECT_EQ(getGotoObject(), &machine->hdr);
    EXPECT_EQ(sent(HRB_ADD, HRB_PROC), 1u);
}

// One dialog stays open through three refusals, each putting the focus on the field at fault. The
// ID is checked before the type, and the type-model must be in the host's list, which here holds
// one entry.
TEST_F(ProcDialogTest, OKRefusesAMissingIDOrTypeAndATypeModelTheHostDoesNotKnow)
{
    typeModels({"2964-N30"});
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-N30");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_ID);
        d.setText(MACPROC_IDC_ID, "P9");
        SetWindowText(d.item(MACPROC_IDC_TYPE_MODEL), "");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_TYPE_MODEL);
        d.setText(MACPROC_IDC_TYPE_MODEL, "9999-X");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_TYPE_MODEL);
        d.cancel();
    });
    // The boxes are matched in the order of the three OK clicks above.
    user.answerBox(IDOK, box("Enter processor ID"));
    user.answerBox(IDOK, box("Select processor type"));
    user.answerBox(IDOK, box("Processor type or model is invalid"));
    EXPECT_EQ(macproc_newProcessor(window(), nullptr), 0);
    EXPECT_EQ(hiHProc_find("P9"), nullptr);
    // Counts adds of every kind: the refusals happen before anything goes to the host.
    EXPECT_EQ(sent(HRB_ADD), 0u);
}

// The first OK leads to a level dialog that is cancelled, which returns to the creation dialog
// with its input kept. The second OK asks for the level again, and this time one is chosen.
TEST_F(ProcDialogTest, SeveralSupportLevelsAreChosenFromTheListWithTheCurrentOnePreselected)
{
    typeModels({"2964-N30"});
    level("2964", "N30", "L1");
    level("2964", "N30", "L2");
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_ID, "P2");
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-N30");
        d.ok();
        d.ok();
    });
    user.answerDialog(MACPROC_LEVEL_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Choose Support Level");
        EXPECT_EQ(d.items(MACPROC_IDC_LEVELS), (std::vector<std::string>{"L1", "L2"}));
        // A new processor has no level yet, so the first entry is preselected.
        EXPECT_EQ(d.selection(MACPROC_IDC_LEVELS), 0);
        d.cancel();
    });
    user.answerDialog(MACPROC_LEVEL_DIALOG, [&](kwbtest::Dialog& d) {
        // Index -1 removes the preselection. OK then has nothing to take, shows the box and leaves
        // the list open for another try.
        SendMessage(d.item(MACPROC_IDC_LEVELS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
        d.select(MACPROC_IDC_LEVELS, 1);
        d.ok();
    });
    user.answerBox(IDOK, box("Select Support Level"));
    EXPECT_EQ(macproc_newProcessor(window(), nullptr), 1);
    tagHPROC* made = hiHProc_find("P2");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szSupportLevel, "L2");

    // Editing it preselects its own level.
    uow_commitMenuUOW();
    // Only the description changes, yet OK asks for the level again, because the type-model still
    // has two of them.
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_SUPPORT_LEVEL), "L2");
        d.setText(MACPROC_IDC_DESCRIPTION, "changed");
        d.ok();
    });
    user.answerDialog(MACPROC_LEVEL_DIALOG, [&](kwbtest::Dialog& d) {
        // L2 is the second of the two entries, hence index 1. Confirming it keeps the level as it
        // is.
        EXPECT_EQ(d.selection(MACPROC_IDC_LEVELS), 1);
        d.ok();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), HProc_machine(made), made), 1);
    EXPECT_STREQ(made->szLocation, "changed");
}

// Passing an existing machine instead of null makes a shadow processor. The fields start with P1's
// data, so the ID must be overwritten, while the fields that belong to the machine are disabled.
TEST_F(ProcDialogTest, AShadowProcessorKeepsTheMachinesClassOfProcessor)
{
    tagHPROC* p1 = machineWithProcessor();
    tagMACHINE* machine = HProc_machine(p1);
    typeModels({"2964-N30", "6497-E10", "6497-E20"});
    // Only 6497-E20 gets a level: 2964-N30 is refused for its class before a level matters.
    level("6497", "E20", "L1");
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_ID), "P1");
        EXPECT_EQ(d.text(MACPROC_IDC_DESCRIPTION), "first");
        EXPECT_EQ(d.text(MACPROC_IDC_SHORT_NAME), "M1");
        EXPECT_EQ(d.text(MACPROC_IDC_TYPE_MODEL), "") << "the host names start empty";
        EXPECT_FALSE(d.enabled(MACPROC_IDC_SHORT_NAME));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_SHORT_NAME_LABEL));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_CSS_COUNT));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_LPAR)) << "an SMP machine keeps its mode choice";
        d.setText(MACPROC_IDC_ID, "P2");
        // 2964-N30 is in the host's list, so it passes the check for known types and is refused
        // only because M1 is an SMP machine. Changing the model within type 6497 is allowed.
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-N30");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_TYPE_MODEL);
        d.setText(MACPROC_IDC_TYPE_MODEL, "6497-E20");
        d.ok();
    });
    user.answerBox(IDOK, box("No mix of SMP and XMP processors is allowed for shadow processors. You are attempting "
                             "to define a new XMP shadow processor for an SMP machine."));
    EXPECT_EQ(macproc_newProcessor(window(), machine), 1);
    tagHPROC* p2 = hiHProc_find("P2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(HProc_machine(p2), machine) << "on the machine given";
    EXPECT_STREQ(p2->szProcModel, "E20");
    // The machine keeps its short name, and none is derived from "P2".
    EXPECT_STREQ(machine->szAbbrev, "M1");
}

// The result tells whether anything changed, not whether the host was asked: 0 for an OK without a
// change, and 1 both for the local short name and for the serial number that goes to the host.
TEST_F(ProcDialogTest, EditShowsTheProcessorAndSendsOnlyWhatChanged)
{
    tagHPROC* p1 = machineWithProcessor();
    tagMACHINE* machine = HProc_machine(p1);
    typeModels({"6497-E10"});
    level("6497", "E10", "L1");
    // Nothing changed: no unit, nothing sent.
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Processor");
        EXPECT_EQ(d.text(MACPROC_IDC_ID), "P1");
        EXPECT_EQ(d.text(MACPROC_IDC_SHORT_NAME), "M1");
        EXPECT_EQ(d.text(MACPROC_IDC_DESCRIPTION), "first");
        EXPECT_EQ(d.text(MACPROC_IDC_SERIAL), "SER1");
        EXPECT_EQ(d.text(MACPROC_IDC_TYPE_MODEL), "6497-E10");
        EXPECT_EQ(d.text(MACPROC_IDC_SUPPORT_LEVEL), "L1");
        EXPECT_TRUE(d.checked(MACPROC_IDC_LPAR));
        EXPECT_FALSE(d.visible(MACPROC_IDC_LOCAL_SYSTEM)) << "one channel subsystem";
        EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR)) << "one channel subsystem";
        d.ok();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), machine, p1), 0);
    EXPECT_EQ(sent(HRB_UPDATE), 0u);

    // The short name alone changes the machine and nothing on the host.
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_SHORT_NAME, "XY");
        d.ok();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), machine, p1), 1);
    EXPECT_STREQ(machine->szAbbrev, "XY");
    EXPECT_EQ(sent(HRB_UPDATE), 0u);
    // The undo entry proves that the short name alone makes a unit of work. It is committed below,
    // so that the next edit gets a unit of its own.
    EXPECT_EQ(undoText(), "Undo changes to Processor P1\tAlt+Backspace");
    uow_commitMenuUOW();

    // A changed serial number goes to the host.
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_SERIAL, "SER9");
        d.ok();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), machine, p1), 1);
    EXPECT_STREQ(p1->szSerial, "SER9");
    // The log is not cleared between the three edits, so this is the total: one update for all of
    // them.
    EXPECT_EQ(sent(HRB_UPDATE, HRB_PROC), 1u);
}

// A refused add must leave neither a processor in the model nor a closed dialog. The user can
// correct the field or, as here, cancel, which gives 0.
TEST_F(ProcDialogTest, AHostRefusalFocusesTheFieldItNamesAndKeepsTheDialogOpen)
{
    typeModels({"2964-N30"});
    level("2964", "N30", "L1");
    // The add is refused; the host's last message named the serial number
    // (the stand-in's messages name no field).
    host().can(HRB_ADD, {}, 12);
    // PRISER is the host's field name that the dialog translates to its serial number field. It is
    // set before the dialog runs, so that it is in place when the add fails.
    hiSetErrFieldStr("PRISER");
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_ID, "P5");
        d.setText(MACPROC_IDC_SERIAL, "???");
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-N30");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_SERIAL);
        EXPECT_EQ(d.text(MACPROC_IDC_SERIAL), "???") << "the input stays";
        d.cancel();
    });
    // The text of this box is not pinned, only that one appears.
    user.answerBox(IDOK);
    EXPECT_EQ(macproc_newProcessor(window(), nullptr), 0);
    EXPECT_EQ(hiHProc_find("P5"), nullptr) << "backed out";
}

// Changes made in a side dialog are done when it ends and can't be cancelled from the edit dialog.
// The button therefore reads "Close", and the call returns 1 although the user left through it.
TEST_F(ProcDialogTest, SideDialogsThatChangedSomethingTurnCancelIntoClose)
{
    tagHPROC* p1 = machineWithProcessor();
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(MACPROC_IDC_PORVANE));
        d.click(MACPROC_IDC_PORVANE);
        // Readable at once, because the click returns only after the side dialog, scripted below,
        // has ended.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // Nothing to export and no tool to start: OK has done what was asked.
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_PORVANE_PROC), "P1");
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_PROC)) << "the processor given";
        d.check(MACPROC_IDC_PORVANE_EXPORT, false);
        d.ok();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), HProc_machine(p1), p1), 1);
}

// The processor is made first, since the setup goes through the host, and only then is the mode
// switched.
TEST_F(ProcDialogTest, StandaloneNoSupportLevelIsAskedAndTheToolsAreRefused)
{
    tagHPROC* p1 = machineWithProcessor();
    setKWBMode(KWBMODE_STANDALONE);
    // Cleared again after the switch, so that the empty request log at the end speaks for the
    // dialog alone.
    host().server().clearLog();
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE));
        d.setText(MACPROC_IDC_TYPE_MODEL, "6497-E20");
        d.cancel();
    });
    EXPECT_EQ(macproc_editProcessorAttributes(window(), HProc_machine(p1), p1), 0);
    // Looks at every request, not just updates: opening the dialog and typing another type-model
    // must not even ask the host for a list.
    EXPECT_TRUE(host().server().requests().empty());
}

TEST_F(ProcDialogTest, TheCommandsOpenTheDialogs)
{
    tagHPROC* p1 = machineWithProcessor();
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), window());
        // M1 exists at this point, but the menu command doesn't make a shadow processor of it,
        // which would have started with "P1" in this field.
        EXPECT_EQ(d.text(MACPROC_IDC_ID), "") << "a new machine";
        d.cancel();
    });
    main_command(IDM_CREATE_PROCESSOR);
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_ID), "P1");
        d.cancel();
    });
    sel_clearSelections();
    // The selected object is the machine, not the processor. With P1 as its only processor, the
    // command opens P1. Selections are cleared first, so that nothing else is selected.
    sel_selectObj(&HProc_machine(p1)->hdr);
    main_command(IDM_POPUP_PROC_EDIT);
}

// Runs the fillers inside an open creation dialog, because they need its combo boxes. The network
// combo box serves as the target for the support levels merely because the filler takes any
// control ID.
TEST_F(ProcDialogTest, TheFillersListTheHostsLevelsAndNamesOfTheTypeModel)
{
    level("2964", "N30", "L1");
    level("2964", "N30", "L2");
    level("2964", "N30", "L3");
    level("6497", "E10", "ONLY");
    user.answerDialog(MACPROC_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        // The current level last and selected; one level alone.
        macproc_fillSupportLevelCombo("2964", "N30", d.hwnd(), MACPROC_IDC_NETWORK, "L2");
        // L2 is taken out of its place and put last, at index 2, where it is selected.
        EXPECT_EQ(d.items(MACPROC_IDC_NETWORK), (std::vector<std::string>{"L1", "L3", "L2"}));
        EXPECT_EQ(d.selection(MACPROC_IDC_NETWORK), 2);
        gen_comboClearListbox(d.hwnd(), MACPROC_IDC_NETWORK);
        // "OTHER" is not a level of 6497-E10. It is not added, and the one level there is gets
        // selected.
        macproc_fillSupportLevelCombo("6497", "E10", d.hwnd(), MACPROC_IDC_NETWORK, "OTHER");
        EXPECT_EQ(d.items(MACPROC_IDC_NETWORK), (std::vector<std::string>{"ONLY"}));
        EXPECT_EQ(d.selection(MACPROC_IDC_NETWORK), 0);
        // The network names once each; the CPC names of the network typed.
        d.setText(MACPROC_IDC_TYPE_MODEL, "2964-N30");
        // The same three records are queued before each opening, since each one prompts the host
        // anew. NETA occurs twice among them and is listed once.
        snaNames({{"NETA", "CPC1"}, {"NETB", "CPC2"}, {"NETA", "CPC3"}});
        dropDown(d, MACPROC_IDC_NETWORK);
        EXPECT_EQ(d.items(MACPROC_IDC_NETWORK), (std::vector<std::string>{"NETA", "NETB"}));
        // Lower case still matches NETA, so its CPC1 and CPC3 are listed and CPC2 of NETB is left
        // out.
        d.setText(MACPROC_IDC_NETWORK, "neta");
        snaNames({{"NETA", "CPC1"}, {"NETB", "CPC2"}, {"NETA", "CPC3"}});
        dropDown(d, MACPROC_IDC_CPC);
        EXPECT_EQ(d.items(MACPROC_IDC_CPC), (std::vector<std::string>{"CPC1", "CPC3"}));
        // A failing prompt list is shown by the dialog.
        host().can(HRB_PROMPT, {}, 12);
        dropDown(d, MACPROC_IDC_CPC);
        EXPECT_TRUE(d.items(MACPROC_IDC_CPC).empty());
        d.cancel();
    });
    user.answerBox(IDOK);
    EXPECT_EQ(macproc_newProcessor(window(), nullptr), 0);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the failed list shown once";
}

// The processor properties: PROC for a processor of one channel subsystem,
// the processor dialog for an XMP processor, PROCMDF for the processors of
// a machine in MDF style.
class ProcPropsTest : public ProcDialogTest {
protected:
    // P1 and its shadow P2 on M1, the machine in MDF style.
    tagMACHINE* mdfMachine()
    {
        tagHPROC* p1 = machineWithProcessor();
        tagMACHINE* machine = HProc_machine(p1);
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_NE(
            HProc_addToMachine(machine, "P2", "M1", "second", "SER2", "6497", "E10", "L1", 1, 0, "", "", "", window()),
            nullptr);
        machine_changeStyle(machine);
        EXPECT_TRUE(uow_end("setup"));
        uow_commitMenuUOW();
        // Adding P2 sent requests of its own after machineWithProcessor had emptied the logs, so
        // both are emptied again.
        host().server().clearLog();
        calllog_clear();
        return machine;
    }
    // Reaches the dialog's handler even when the button is disabled: disabling stops a user's
    // clicks, not a message that is sent. Tests use it to see what the handler itself refuses.
    static void command(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.item(id)));
    }
};

// The scripts for the inner dialogs are queued from inside the outer one, each right before the
// click that opens it. What an inner dialog returns decides whether the outer one counts as
// changed.
TEST_F(ProcPropsTest, PROCShowsTheProcessorAndOpensItsDialogsOnItsHolder)
{
    tagHPROC* p1 = machineWithProcessor();
    tagMACHINE* machine = HProc_machine(p1);
    user.answerDialog(MACPROC_PROPS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Processor");
        const std::pair<int, const char*> shown[] = {
            {MACPROC_PROPS_IDC_ID, "P1"},
            {MACPROC_PROPS_IDC_SHORT_NAME, "M1"},
            {MACPROC_PROPS_IDC_DESCRIPTION, "first"},
            {MACPROC_PROPS_IDC_SERIAL, "SER1"},
            {MACPROC_PROPS_IDC_TYPE, "6497"},
            {MACPROC_PROPS_IDC_MODEL, "E10"},
            {MACPROC_PROPS_IDC_MODE, "LPAR"},
            {MACPROC_PROPS_IDC_LEVEL, "L1"},
        };
        for (const auto& [id, text] : shown)
            EXPECT_EQ(d.text(id), text) << id;
        EXPECT_FALSE(d.enabled(MACPROC_PROPS_IDC_STATUS)) << "an LPAR processor";
        EXPECT_FALSE(d.enabled(MACPROC_PROPS_IDC_PERFORMANCE)) << "no performance data";
        // Null means that the dialog has no such control, as opposed to one that is hidden or
        // disabled.
        EXPECT_EQ(GetDlgItem(d.hwnd(), MACPROC_PROPS_IDC_MAPPING), nullptr) << "PROCMDF's alone";
        user.answerDialog(MACPART_LIST_DIALOG, [&](kwbtest::Dialog& l) {
            EXPECT_EQ(l.text(MACPART_IDC_TITLE), "Partitions on P1");
            l.cancel();
        });
        d.click(MACPROC_PROPS_IDC_PARTITIONS);
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& l) {
            EXPECT_EQ(l.text(CHPIDS_IDC_TITLE), "CHPIDs on P1");
            l.cancel();
        });
        d.click(MACPROC_PROPS_IDC_CHPIDS);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        // As the CHPIDs dialog ends after a change made from it.
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& l) { EndDialog(l.hwnd(), 1); });
        d.click(MACPROC_PROPS_IDC_CHPIDS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_TRUE(macproc_editProcessor(window(), machine, HProc_view(p1)));
}

// The two Edit clicks use the two edit scripts below in turn. After each, the properties dialog
// reads the processor again: first for the new serial number, then for its channel subsystem mode,
// which decides what stays enabled.
TEST_F(ProcPropsTest, EditShowsTheChangeAndASwitchToXMPLeavesOnlyOKCancelAndHelp)
{
    tagHPROC* p1 = machineWithProcessor();
    tagMACHINE* machine = HProc_machine(p1);
    typeModels({"6497-E10"});
    level("6497", "E10", "L1");
    user.answerDialog(MACPROC_PROPS_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MACPROC_PROPS_IDC_EDIT);
        EXPECT_EQ(d.text(MACPROC_PROPS_IDC_SERIAL), "SER9") << "shown again";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_TRUE(d.enabled(MACPROC_PROPS_IDC_EDIT)) << "still one channel subsystem";
        d.click(MACPROC_PROPS_IDC_EDIT);
        for (int id : {MACPROC_PROPS_IDC_PARTITIONS, MACPROC_PROPS_IDC_CHPIDS, MACPROC_PROPS_IDC_EDIT,
                       MACPROC_PROPS_IDC_STATUS, MACPROC_PROPS_IDC_PERFORMANCE})
            EXPECT_FALSE(d.enabled(id)) << id;
        for (int id : {IDOK, IDCANCEL, MACPROC_PROPS_IDC_HELP})
            EXPECT_TRUE(d.enabled(id)) << id;
        d.ok();
    });
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_SERIAL, "SER9");
        d.ok();
    });
    user.answerDialog(MACPROC_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_DESCRIPTION, "now XMP");
        d.ok();
        // As the host reports a processor that a type change made XMP.
        p1->eMultiCSS = 'Y';
    });
    EXPECT_TRUE(macproc_editProcessor(window(), machine, HProc_view(p1)));
    EXPECT_STREQ(p1->szSerial, "SER9");

    // Opened again, the XMP processor goes to its own dialog.
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PROCDLG_IDC_ID), "P1");
        d.cancel();
    });
    EXPECT_FALSE(macproc_editProcessor(window(), machine, HProc_view(p1)));
    // Put back to what the processor was made with, so that teardown finds it as the setup left
    // it.
    p1->eMultiCSS = 'N';
}

// One box is scripted for two performance commands, so the second must pass without a warning. P1
// is an LPAR processor without performance data and both buttons are disabled, hence command()
// instead of a click.
TEST_F(ProcPropsTest, PerformanceDataOutsideTheActiveClowderIsRefusedUnlessTheProfileAllowsIt)
{
    tagHPROC* p1 = machineWithProcessor();
    user.answerDialog(MACPROC_PROPS_DIALOG, [&](kwbtest::Dialog& d) {
        command(d, MACPROC_PROPS_IDC_PERFORMANCE);
        // Allowed, no warning; without the hosts' system status nothing opens.
        util_setPrivateProfileString("TPX_ALL_IS_ACTIVE_CLOWDER", "true");
        command(d, MACPROC_PROPS_IDC_PERFORMANCE);
        // Blanked again within the script, so that the permission doesn't stay on after this
        // test's step.
        util_setPrivateProfileString("TPX_ALL_IS_ACTIVE_CLOWDER", "");
        command(d, MACPROC_PROPS_IDC_STATUS);
        d.ok();
    });
    user.answerBox(IDOK, box("'P1' does not belong to the active clowder.\nPerformance data is only available for "
                             "the active clowder."));
    // OK was pressed, but neither command changed anything, so the result is false.
    EXPECT_FALSE(macproc_editProcessor(window(), HProc_machine(p1), HProc_view(p1)));
}

// One dialog serves all processors of the machine, and its buttons act on the one selected in the
// list, not on the one it was opened with: opened on P2, it maps P1 after the selection moves.
TEST_F(ProcPropsTest, PROCMDFFollowsTheListAndIgnoresEditWithoutASelection)
{
    tagMACHINE* machine = mdfMachine();
    tagHPROC* p2 = hiHProc_find("P2");
    ASSERT_NE(p2, nullptr);
    user.answerDialog(MACPROC_PROPS_MDF_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Processor");
        EXPECT_EQ(d.items(MACPROC_PROPS_IDC_ID), (std::vector<std::string>{"P1", "P2"}));
        EXPECT_EQ(d.selection(MACPROC_PROPS_IDC_ID), 1) << "the processor opened";
        EXPECT_EQ(d.text(MACPROC_PROPS_IDC_DESCRIPTION), "second");
        EXPECT_EQ(focused(d), MACPROC_PROPS_IDC_ID);
        EXPECT_EQ(GetDlgItem(d.hwnd(), MACPROC_PROPS_IDC_PARTITIONS), nullptr);
        d.select(MACPROC_PROPS_IDC_ID, 0);
        EXPECT_EQ(d.text(MACPROC_PROPS_IDC_DESCRIPTION), "first");
        d.click(MACPROC_PROPS_IDC_MAPPING);
        // CB_SETCURSEL sends no selection notification, so the dialog isn't told and Edit has to
        // find out for itself that nothing is selected. No edit dialog is scripted.
        SendDlgItemMessage(d.hwnd(), MACPROC_PROPS_IDC_ID, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.click(MACPROC_PROPS_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(CHPIDMAP_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CHPIDMAP_IDC_PROCESSOR), "P1") << "the processor the list shows";
        d.cancel();
    });
    EXPECT_FALSE(macproc_editProcessor(window(), machine, HProc_view(p2)));
    EXPECT_TRUE(calllog_entries().empty()) << "Edit without a selection";
}

// Style 0 stands for neither PROC nor PROCMDF. No dialog is scripted, and the call must return
// false without opening one. The real style is saved and put back before teardown.
TEST_F(ProcPropsTest, AMachineInNeitherStyleShowsNothing)
{
    tagHPROC* p1 = machineWithProcessor();
    tagMACHINE* machine = HProc_machine(p1);
    const uint16_t style = machine->wStyle;
    machine->wStyle = 0;
    EXPECT_FALSE(macproc_editProcessor(window(), machine, HProc_view(p1)));
    machine->wStyle = style;
    EXPECT_TRUE(calllog_entries().empty());
}

} // namespace
} // namespace maintest
