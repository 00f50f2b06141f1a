// The switch configuration list of director 1A: the two locations with
// their columns and the switch read each time the list turns to it, the
// cells and buttons, the editor opened from the list, and the create, edit
// and delete dialogs of both locations.
#include "main/dir/dcfglist.h"

#include <gtest/gtest.h>

#include <plat/driver.h>
#include <plat/msgbox.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/dircfgr.h"
#include "di/osystem.h"
#include "graf/select.h"
#include "hi/lhrec.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/listview.h"
#include "objs/util.h"
#include "pmxdlg_fixture.h"
#include "support/assert_hook.h"
#include "support/pools_fixture.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The exact log line one whole-switch read of 1A leaves in the fake host. refreshes() compares
// whole strings, so a read with other arguments is not counted.
constexpr char kRefresh[] = "HSwitch_refreshSwitchConfigsRemote(0x1A,0xE000000)";
// A non-zero time stamp, so that the row of REM1 shows a formatted time; a stamp of 0 gives an
// empty cell instead.
constexpr uint32_t kUpdated = 1800000000u;

// The helpers fall into two groups: addUpko, visualise and holdOnSwitch prepare the model or the
// fake host before list() runs the dialog, while rows, selectedRow, expectButtons and hintText
// read the open dialog from within the body.
class SwitchConfigListTest : public PortMatrixDialogTest {
protected:
    using Body = std::function<void(DirectorConfigListDialog&, kwbtest::Dialog&)>;

    void TearDown() override
    {
        // Some tests turn the screen reader on and do not turn it off themselves. Doing it here
        // also covers a test that a failed ASSERT ended early.
        plat_userSetScreenReader(false);
        PortMatrixDialogTest::TearDown();
    }
    // Runs the list of switch 1A; the body acts in it, and the list is
    // closed unless the body closed it.
    bool list(const Body& body)
    {
        DirectorConfigListDialog dialog(hswitch);
        // The answer is registered before run(), because run() returns only after the dialog has
        // ended. The body therefore executes inside run(), while the dialog object above is still
        // alive.
        user.answerDialog(DCFG_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            body(dialog, d);
            // A dialog that ended is hidden until its loop returns.
            if (IsWindow(d.hwnd()) && IsWindowVisible(d.hwnd()))
                d.cancel();
        });
        // The tests read this result as "something was saved": it is expected to be true after a
        // saved port matrix and after a creation.
        return dialog.run(window());
    }
    // Each row's cells as the list asks the dialog for them.
    static Strings rows(DirectorConfigListDialog& dialog)
    {
        // Builds one string per row with a bar between the cells. An empty cell keeps its bar, so
        // a configuration without a description reads "CFG0||None" and a missing cell cannot pass
        // for an empty one.
        ListView* view = dialog.getList();
        Strings out;
        for (int row = 0; row < view->getItemCount(); ++row) {
            std::string text;
            for (int column = 0; column < view->getColumnCount(); ++column) {
                // fetchCellText leaves the text where getNotifyText finds it, so the two calls go
                // in pairs and the text is copied into a string before the next cell is fetched.
                view->fetchCellText(row, column);
                text += (column == 0 ? "" : "|") + std::string(view->getNotifyText());
            }
            out.push_back(text);
        }
        return out;
    }
    // Gives -1 for no selection and also for several, so expecting a row number proves that
    // exactly this one row is selected.
    static int selectedRow(DirectorConfigListDialog& dialog)
    {
        const std::vector<int> rows = dialog.getList()->getSelectedIndexVector();
        return rows.size() == 1 ? rows[0] : -1;
    }
    // Edit and Delete share one expectation because they are enabled and disabled together. Port
    // Matrix is separate: on the row *Active* it stays enabled while the other two are not.
    static void expectButtons(kwbtest::Dialog& d, bool portMatrix, bool editAndDelete)
    {
        EXPECT_EQ(d.enabled(DCFG_IDC_PORT_MATRIX), portMatrix);
        EXPECT_EQ(d.enabled(DCFG_IDC_EDIT), editAndDelete);
        EXPECT_EQ(d.enabled(DCFG_IDC_DELETE), editAndDelete);
    }
    // Counts over the whole log, so the numbers add up within a test: the first turn to the switch
    // gives 1 and the next one 2.
    size_t refreshes() const { return static_cast<size_t>(std::count(fake.log().begin(), fake.log().end(), kRefresh)); }
    // UPKO configurations beside CFG1, as a refresh brings them.
    tagHSWITCHCONFIG* addUpko(const char* id, uint32_t defaultState)
    {
        tagHSWITCHCONFIG* config = nullptr;
        changeModel([&] {
            config = model.host.switchConfig(hswitch, id, 'I');
            // The partners get -1 rather than 0, since 0 is itself a port number and would name
            // port 0 as a partner.
            std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
            portConfigSet_setDefConnectionState(&config->portConfigSet, defaultState);
        });
        // The host knows it too.
        LHSCI record{};
        // The bounded print cuts an id that is too long for the record and still ends it with a
        // zero byte.
        std::snprintf(record.szId, sizeof record.szId, "%s", id);
        record.ulSwitchNum = static_cast<int32_t>(hswitch->ulSwitchNum);
        record.ulDefaultState = static_cast<int32_t>(defaultState);
        fake.switchConfigs.push_back(record);
        return config;
    }
    // Both pointers change in one step, so the director never shows a configuration together with
    // the port set of another. Null clears both.
    void visualise(tagHSWITCHCONFIG* config)
    {
        changeModel([&] {
            model.dir1A->lpVisConfig = config;
            model.dir1A->lpVisPortConfigSet = config != nullptr ? &config->portConfigSet : nullptr;
        });
    }
    // Puts the configuration into the fake host alone; the model learns of it only when the switch
    // is read. The port set stays empty, and the default time stamp of 0 stands for one that was
    // never written.
    void holdOnSwitch(const char* name, const char* description, uint32_t timeStamp = 0)
    {
        fake.remoteConfigs.push_back({0x1A, name, description, {}, timeStamp});
    }
    // GW_CHILD gives the child at the top of the Z order, so this works as long as the hint is the
    // first child of the dialog.
    static std::string hintText(kwbtest::Dialog& d)
    {
        return kwbtest::ScriptedUser::text(GetWindow(d.hwnd(), GW_CHILD));
    }
    static std::string profile(const char* key) { return util_getPrivateProfileString(key, "<none>"); }
};

// The profile starts with the switch as the last location, yet the list must open on the UPKO,
// read nothing from the switch into its rows and write "I" back.
TEST_F(SwitchConfigListTest, ItOpensOnTheUpkoWithItsColumnsAndTheVisualisedConfigurationChosen)
{
    util_setPrivateProfileString(DCFG_LOCATION_KEY, "S");
    // The hint about the columns is checked with a screen reader reported as running.
    plat_userSetScreenReader(true);
    // CFG2 is added before CFG0, while the rows are expected as CFG0, CFG1, CFG2, so the order of
    // adding cannot be what the list shows. The visualised CFG2 is then row 2, which differs from
    // the fallback row 0.
    tagHSWITCHCONFIG* cfg2 = addUpko("CFG2", 'P');
    addUpko("CFG0", 'N');
    visualise(cfg2);
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Configurations for Switch 1A");
        EXPECT_TRUE(d.checked(DCFG_IDC_LIST_UPKO));
        EXPECT_FALSE(d.checked(DCFG_IDC_LIST_SWITCH));
        ListView* view = dialog.getList();
        // An ASSERT, because the titles and widths below are read by column index and mean nothing
        // if a column is missing.
        ASSERT_EQ(view->getColumnCount(), 3);
        EXPECT_EQ(view->getColumnTitle(2), "Default connection state");
        EXPECT_EQ(view->getColumnWidth(0), 60);
        EXPECT_EQ(view->getColumnWidth(1), 90);
        EXPECT_EQ(view->getColumnWidth(2), 100);
        EXPECT_EQ(rows(dialog), (Strings{"CFG0||None", "CFG1|First|Allowed", "CFG2||Prohibited"}));
        EXPECT_EQ(selectedRow(dialog), 2) << "the configuration the director shows";
        EXPECT_EQ(hintText(d), "The list includes columns Name, Description, Default connection state.");
        expectButtons(d, true, true);
    });
    EXPECT_EQ(profile(DCFG_LOCATION_KEY), "I");
    // With nothing visualised the selection falls back to the first row.
    visualise(nullptr);
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog&) { EXPECT_EQ(selectedRow(dialog), 0); });
}

// Follows the list from the UPKO to the switch, back and to the switch again. Going to the switch
// costs one read each time, going back costs none, and the column widths are kept per location.
TEST_F(SwitchConfigListTest, TheSwitchIsReadEachTimeTheListTurnsToItAndNeverBack)
{
    plat_userSetScreenReader(true);
    holdOnSwitch("REM1", "Held", kUpdated);
    holdOnSwitch("REM2", "Never written");
    const std::string undoBefore = undoText();
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        // The setter takes pixels while the profile holds dialog units, hence the conversion. 120
        // differs from the 90 the column opens with, so finding it later proves that this change
        // was saved and loaded.
        dialog.getList()->setColumnPixelWidth(1, dialog.getList()->unitsToPixels(120));
        d.click(DCFG_IDC_LIST_SWITCH);
        EXPECT_EQ(refreshes(), 1u);
        EXPECT_EQ(dialog.getLocation(), static_cast<uint32_t>('S'));
        EXPECT_EQ(profile("(I) Matrix List field widths"), "60,120,100") << "saved on leaving";
        EXPECT_EQ(dialog.getList()->getColumnTitle(2), "Time of last update");
        EXPECT_EQ(dialog.getList()->getColumnWidth(2), 80);
        // The active configuration comes first and has neither description nor time. REM2 has a
        // time stamp of 0, so its last cell is empty too.
        EXPECT_EQ(rows(dialog),
                  (Strings{"*Active*||", "REM1|Held|" + util_getTimeStamp(kUpdated), "REM2|Never written|"}));
        EXPECT_EQ(hintText(d), "The list includes columns Name, Description, Time of last update.");
        EXPECT_EQ(profile(DCFG_LOCATION_KEY), "S");
        EXPECT_EQ(selectedRow(dialog), 0);
        // Row 0 is *Active*, whose matrix can be opened but which cannot be edited or deleted.
        // Choosing REM1 in row 1 enables those two buttons.
        expectButtons(d, true, false);
        d.select(DCFG_IDC_LIST, 1);
        expectButtons(d, true, true);
        d.click(DCFG_IDC_LIST_UPKO);
        EXPECT_EQ(refreshes(), 1u) << "the UPKO is not read";
        EXPECT_EQ(rows(dialog), (Strings{"CFG1|First|Allowed"}));
        EXPECT_EQ(dialog.getList()->getColumnWidth(1), 120) << "its widths loaded again";
        d.click(DCFG_IDC_LIST_SWITCH);
        EXPECT_EQ(refreshes(), 2u);
    });
    EXPECT_EQ(undoText(), undoBefore) << "the reads record nothing";
}

// Two refusals at different points must end alike, with the radio buttons, the location, the rows
// and the profile all back on the UPKO.
TEST_F(SwitchConfigListTest, ASwitchThatCannotBeReadLeavesTheListInTheUpko)
{
    holdOnSwitch("REM1", "Held");
    const struct {
        const char* fault;
        bool operationsData;
    } cases[] = {{"no I/O-operations data", false}, {"the switch read refused", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // The third flag is the one that varies. Without it the turn to the switch is refused with
        // no script for the host; with it the request gets through and the host has to refuse.
        OSystem::setStatusFlags(false, true, c.operationsData);
        if (c.operationsData)
            fake.script("HSwitch_refreshSwitchConfigsRemote", 0, kHostSaysNo);
        list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
            // The box comes up inside the click, so its answer has to be registered first. The
            // same holds for the boxes and dialogs in the other tests.
            user.answerBox(IDOK);
            d.click(DCFG_IDC_LIST_SWITCH);
            EXPECT_TRUE(d.checked(DCFG_IDC_LIST_UPKO));
            EXPECT_FALSE(d.checked(DCFG_IDC_LIST_SWITCH));
            EXPECT_EQ(dialog.getLocation(), static_cast<uint32_t>('I'));
            EXPECT_EQ(rows(dialog), (Strings{"CFG1|First|Allowed"}));
        });
        EXPECT_EQ(profile(DCFG_LOCATION_KEY), "I");
        // Sets the scripted result back to success, so that a refusal from one case cannot reach
        // the next.
        fake.script("HSwitch_refreshSwitchConfigsRemote", 0, 0);
    }
}

// Opens the editor once by double click and once by button. Cancelling the first leaves the
// caption alone; saving in the second changes it, because closing the list no longer takes back
// what was saved.
TEST_F(SwitchConfigListTest, TheEditorOpensFromTheListAndASaveTurnsCancelIntoClose)
{
    const bool changed = list([&](DirectorConfigListDialog&, kwbtest::Dialog& d) {
        user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& editor) {
            EXPECT_EQ(editor.caption(), "Edit Port Matrix (I) CFG1 for Switch 1A");
            editor.cancel();
        });
        d.doubleClick(DCFG_IDC_LIST, 0);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing saved";
        user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& editor) {
            // Changes a pair of ports directly instead of through the matrix, so that OK has a
            // difference to save.
            dircfg_setPortConnectionState(0x05, 0x07, 'P');
            editor.ok();
        });
        d.click(DCFG_IDC_PORT_MATRIX);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(undoText(), "Undo edit switch configuration\tAlt+Backspace");
}

TEST_F(SwitchConfigListTest, CreateInTheUpkoChecksTheIdAndMakesTheConfigurationInOneUnit)
{
    holdOnSwitch("REM1", "Held");
    // Brings REM1 into the model as a configuration held on the switch before the list opens. The
    // creation below reuses its id, which shows that ids need to be unique only within one
    // location.
    changeModel([&] { dircfgr_refreshSwitchConfigs(hswitch, nullptr); });
    const bool changed = list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        user.answerDialog(DCFG_CREATE_I_DIALOG, [&](kwbtest::Dialog& create) {
            EXPECT_EQ(create.caption(), "Create Configuration for Switch 1A");
            EXPECT_TRUE(create.checked(DCFG_IDC_ALLOWED));
            // Ten characters are cut to the limit of eight. The description is cut from 40 to 32
            // in the same way.
            create.setText(DCFG_IDC_ID, "ABCDEFGHIJ");
            EXPECT_EQ(create.text(DCFG_IDC_ID), "ABCDEFGH");
            create.setText(DCFG_IDC_CONFIG_DESCRIPTION, std::string(40, 'd'));
            EXPECT_EQ(create.text(DCFG_IDC_CONFIG_DESCRIPTION), std::string(32, 'd'));
            // An empty id and one of blanks alone get the same box. "cfg1" clashes with CFG1, so
            // the comparison ignores case.
            const struct {
                const char* id;
                const char* box;
            } refusals[] = {
                {"", "Enter configuration name"}, {"   ", "Enter configuration name"}, {"cfg1", "ID is not unique"}};
            for (const auto& r : refusals) {
                SCOPED_TRACE(r.id);
                // Typing nothing over the text leaves it: the field is emptied.
                SetWindowText(create.item(DCFG_IDC_ID), "");
                create.type(DCFG_IDC_ID, r.id);
                user.answerBox(IDOK, {r.box, std::nullopt, std::nullopt});
                create.ok();
                // The refused dialog stays open with the focus on the id, which lets the loop try
                // the next value in the same dialog.
                EXPECT_EQ(GetFocus(), create.item(DCFG_IDC_ID));
            }
            // Generating and choosing a default exclude each other. Prohibited is chosen,
            // generating clears it, ending the generation brings it back, and a click on Allowed
            // while generating turns the generation off.
            create.click(DCFG_IDC_PROHIBITED);
            create.check(DCFG_IDC_GENERATE, true);
            EXPECT_FALSE(create.checked(DCFG_IDC_ALLOWED));
            EXPECT_FALSE(create.checked(DCFG_IDC_PROHIBITED)) << "the generated matrix has no chosen default";
            create.check(DCFG_IDC_GENERATE, false);
            EXPECT_TRUE(create.checked(DCFG_IDC_PROHIBITED)) << "the remembered button again";
            create.check(DCFG_IDC_GENERATE, true);
            create.click(DCFG_IDC_ALLOWED);
            EXPECT_FALSE(create.checked(DCFG_IDC_GENERATE));
            // Typed in lower case, the id arrives in the list as REM1.
            create.setText(DCFG_IDC_ID, "rem1");
            create.setText(DCFG_IDC_CONFIG_DESCRIPTION, "New one");
            create.click(DCFG_IDC_PROHIBITED);
            create.ok();
        });
        d.click(DCFG_IDC_CREATE);
        EXPECT_EQ(rows(dialog), (Strings{"CFG1|First|Allowed", "REM1|New one|Prohibited"}))
            << "only on the switch before";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(undoText(), "Undo Create switch configuration\tAlt+Backspace");
}

// The refusal comes from a different switch than the one being configured: the dialog is for 1A,
// but 2B shows a configuration held on the switch.
TEST_F(SwitchConfigListTest, GeneratingWhileAnotherSwitchShowsASwitchHeldConfigurationIsRefused)
{
    holdOnSwitch("REM1", "");
    tagHSWITCHCONFIG* held = nullptr;
    changeModel([&] {
        held = model.host.switchConfig(model.dir2B->lpHSwitch, "HELD", 'S');
        model.dir2B->lpVisConfig = held;
        model.dir2B->lpVisPortConfigSet = &held->portConfigSet;
    });
    const std::string undoBefore = undoText();
    list([&](DirectorConfigListDialog&, kwbtest::Dialog& d) {
        user.answerDialog(DCFG_CREATE_I_DIALOG, [&](kwbtest::Dialog& create) {
            create.setText(DCFG_IDC_ID, "GEN1");
            create.check(DCFG_IDC_GENERATE, true);
            // The comparison spans OK alone, so the store must be the same right after the
            // refusal, before the dialog is cancelled.
            kwbtest::expectStoreUnchanged([&] {
                user.answerBox(IDOK, {"Switch 2B visualizes a configuration that resides on the switch. The 'Generate "
                                      "default matrix' option works only when all the visualized configurations "
                                      "reside in the UPKO.",
                                      std::nullopt, std::nullopt});
                create.ok();
            });
            EXPECT_TRUE(IsWindowVisible(create.hwnd()));
            create.cancel();
        });
        d.click(DCFG_IDC_CREATE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
    });
    EXPECT_EQ(undoText(), undoBefore);
    // Both pointers are cleared together, so 2B no longer refers to the held configuration when
    // the fixture is torn down.
    changeModel([&] {
        model.dir2B->lpVisConfig = nullptr;
        model.dir2B->lpVisPortConfigSet = nullptr;
    });
}

// Creates one configuration per default state. The first stays on the fake switch, so the second
// pass finds it there as well.
TEST_F(SwitchConfigListTest, CreateOnTheSwitchSendsEveryOrderedPairAndEmptyNamesWithoutAUnit)
{
    holdOnSwitch("REM1", "Held");
    const std::string undoBefore = undoText();
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        const std::string id = allowed ? "NEWA" : "NEWP";
        list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
            d.click(DCFG_IDC_LIST_SWITCH);
            user.answerDialog(DCFG_CREATE_S_DIALOG, [&](kwbtest::Dialog& create) {
                EXPECT_EQ(create.caption(), "Create Configuration for Switch 1A");
                EXPECT_TRUE(create.checked(DCFG_IDC_ALLOWED));
                create.setText(DCFG_IDC_CONFIG_DESCRIPTION, std::string(30, 'd'));
                // A description on the switch holds 24 characters, against 32 in the UPKO.
                EXPECT_EQ(create.text(DCFG_IDC_CONFIG_DESCRIPTION), std::string(24, 'd'));
                create.setText(DCFG_IDC_ID, "rem1");
                user.answerBox(IDOK, {"ID is not unique", std::nullopt, std::nullopt});
                create.ok();
                // The blanks around the id are dropped: the configuration is looked up below by
                // the bare id.
                create.setText(DCFG_IDC_ID, " " + id + " ");
                if (!allowed)
                    create.click(DCFG_IDC_PROHIBITED);
                create.ok();
            });
            d.click(DCFG_IDC_CREATE);
            // The first pass shows *Active*, REM1 and NEWA, which makes three rows; the second
            // adds NEWP as the fourth.
            EXPECT_EQ(rows(dialog).size(), allowed ? 3u : 4u) << "read again";
        });
        const kwbtest::FakeHost::RemoteConfig* made = fake.remoteConfig(0x1A, id);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->description, std::string(24, 'd'));
        tagPORTCONFIGSET sent{};
        // The size has to match before the bytes are copied into the structure, otherwise the copy
        // would run past the data or leave part of the set at zero.
        ASSERT_EQ(made->set.size(), sizeof sent);
        std::memcpy(&sent, made->set.data(), sizeof sent);
        // The default is sent as none, because each pair carries the chosen state explicitly.
        EXPECT_EQ(portConfigSet_getDefConnectionState(&sent), 'N');
        int wrong = 0;
        // Visits each pair in both directions, and a port with itself. Mismatches are counted, so
        // an error shows as one number instead of a failure per pair.
        for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
            for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
                wrong += portConfigSet_getPortConnectionState(&sent, a, b) != (allowed ? 'A' : 'P');
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(fake.remoteNames[0x1A], Strings(256)) << "256 empty names";
    }
    EXPECT_EQ(undoText(), undoBefore);
}

TEST_F(SwitchConfigListTest, EditSendsOnlyAChangeAndKeepsADefaultOfNone)
{
    tagHSWITCHCONFIG* none = addUpko("CFG0", 'N');
    // Each call opens a list of its own, so the row numbers refer to a fresh list: CFG0 is row 0
    // and CFG1 is row 1.
    const auto editRow = [&](int row, const std::function<void(kwbtest::Dialog&)>& act) {
        list([&](DirectorConfigListDialog&, kwbtest::Dialog& d) {
            d.select(DCFG_IDC_LIST, row);
            user.answerDialog(DCFG_EDIT_I_DIALOG, act);
            d.click(DCFG_IDC_EDIT);
        });
    };
    // Emptied after the setup, so that anything found in the log afterwards was sent by opening
    // the list or by the edit.
    fake.clearLog();
    editRow(1, [&](kwbtest::Dialog& edit) {
        EXPECT_EQ(edit.caption(), "Edit Configuration for Switch 1A");
        EXPECT_EQ(edit.text(DCFG_IDC_ID), "CFG1");
        EXPECT_TRUE(edit.checked(DCFG_IDC_ALLOWED));
        edit.ok();
    });
    EXPECT_TRUE(fake.log().empty()) << "nothing changed, nothing sent";
    editRow(1, [&](kwbtest::Dialog& edit) {
        edit.click(DCFG_IDC_PROHIBITED);
        edit.ok();
    });
    EXPECT_EQ(cfg1->portConfigSet.ulDefaultState, static_cast<uint32_t>('P'));
    EXPECT_EQ(undoText(), "Undo edit switch configuration\tAlt+Backspace");
    // With a default of none neither button is checked. Saving another field must not turn that
    // into Allowed or Prohibited.
    editRow(0, [&](kwbtest::Dialog& edit) {
        EXPECT_FALSE(edit.checked(DCFG_IDC_ALLOWED));
        EXPECT_FALSE(edit.checked(DCFG_IDC_PROHIBITED));
        edit.setText(DCFG_IDC_CONFIG_DESCRIPTION, "Saved from the switch");
        edit.ok();
    });
    EXPECT_STREQ(none->szDescription, "Saved from the switch");
    EXPECT_EQ(none->portConfigSet.ulDefaultState, static_cast<uint32_t>('N')) << "kept";
}

TEST_F(SwitchConfigListTest, EditOfASwitchHeldConfigurationWritesOnlyItsDescription)
{
    holdOnSwitch("REM1", "Held");
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        d.click(DCFG_IDC_LIST_SWITCH);
        d.select(DCFG_IDC_LIST, 1);
        user.answerDialog(DCFG_EDIT_S_DIALOG, [&](kwbtest::Dialog& edit) {
            EXPECT_EQ(edit.text(DCFG_IDC_ID), "REM1");
            edit.setText(DCFG_IDC_CONFIG_DESCRIPTION, std::string(30, 'e'));
            EXPECT_EQ(edit.text(DCFG_IDC_CONFIG_DESCRIPTION), std::string(24, 'e'));
            edit.ok();
        });
        d.click(DCFG_IDC_EDIT);
        EXPECT_EQ(rows(dialog)[1], "REM1|" + std::string(24, 'e') + "|");
    });
    // The logged call names only the switch and the id. A port set or port names sent along would
    // give a different entry.
    EXPECT_NE(
        std::find(fake.log().begin(), fake.log().end(), "HSwitch_createOrUpdateConfigRemote(0x1A,0xE000000,\"REM1\")"),
        fake.log().end())
        << "without a set or names";
    // Turns the fatal end of an internal failure into an exception, which lets the test go on
    // after the check.
    kwbtest::ThrowingFatalEnd throwing;
    tagHSWITCHCONFIG* odd = addUpko("ODD", 'A');
    // 'X' is neither of the two locations 'I' and 'S', so the dialog has no form to show and must
    // report an internal failure. The real location is put back afterwards.
    odd->ulLocation = 'X';
    EXPECT_INTERNAL_FAILURE(EditDircfgDialog(odd).run(window()));
    odd->ulLocation = 'I';
}

// Goes through No, a refusal by the host and a success in the UPKO, then deletes on the switch.
// Row 1 is CFG2 in the first part and REM1 in the second, where *Active* takes row 0.
TEST_F(SwitchConfigListTest, DeleteAsksAndRemovesInAUnitForTheUpkoAndAtOnceOnTheSwitch)
{
    holdOnSwitch("REM1", "Held");
    addUpko("CFG2", 'A');
    const std::string question = "Delete switch configuration?";
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        d.select(DCFG_IDC_LIST, 1);
        user.answerBox(IDNO, {question, std::nullopt, std::nullopt});
        d.click(DCFG_IDC_DELETE);
        EXPECT_EQ(rows(dialog).size(), 2u);
        fake.script("hiDel", 1, kHostSaysNo);
        kwbtest::expectStoreUnchanged([&] {
            // Two boxes follow one click, and the answers are registered in that order: the
            // question first, then the message about the refusal.
            user.answerBox(IDYES, {question, std::nullopt, std::nullopt});
            user.answerBox(IDOK);
            d.click(DCFG_IDC_DELETE);
        });
        EXPECT_EQ(rows(dialog).size(), 2u) << "the refusal leaves the list";
        user.answerBox(IDYES, {question, std::nullopt, std::nullopt});
        d.click(DCFG_IDC_DELETE);
        EXPECT_EQ(rows(dialog), (Strings{"CFG1|First|Allowed"}));
        EXPECT_EQ(undoText(), "Undo delete switch configuration\tAlt+Backspace");
        d.click(DCFG_IDC_LIST_SWITCH);
        d.select(DCFG_IDC_LIST, 1);
        user.answerBox(IDYES, {question, std::nullopt, std::nullopt});
        d.click(DCFG_IDC_DELETE);
        EXPECT_EQ(rows(dialog), (Strings{"*Active*||"})) << "read again without it";
        EXPECT_EQ(fake.remoteConfig(0x1A, "REM1"), nullptr);
        // No unit of its own: the reads' null unit leaves nothing to undo.
        EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    });
}

TEST_F(SwitchConfigListTest, AConfigurationTheSwitchCannotReadLeavesTheListAsItWas)
{
    holdOnSwitch("REM1", "Held");
    list([&](DirectorConfigListDialog& dialog, kwbtest::Dialog& d) {
        d.click(DCFG_IDC_LIST_SWITCH);
        d.select(DCFG_IDC_LIST, 1);
        // Only the read of this one configuration fails. Nothing was saved, so the button must
        // still say Cancel.
        fake.script("HSwitchConfig_refreshPortConfigsRemote", 0, kHostSaysNo);
        user.answerBox(IDOK);
        d.click(DCFG_IDC_PORT_MATRIX);
        EXPECT_EQ(rows(dialog).size(), 2u);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        // A whole-switch read that fails after a change keeps what was read.
        fake.script("HSwitch_refreshSwitchConfigsRemote", 0, kHostSaysNo);
        user.answerDialog(DCFG_EDIT_S_DIALOG, [&](kwbtest::Dialog& edit) {
            edit.setText(DCFG_IDC_CONFIG_DESCRIPTION, "Changed");
            edit.ok();
        });
        // The edit itself succeeds and the read after it fails, so the box comes after the dialog.
        // The list stays on the switch with its two rows, and the button says Close because the
        // change was made.
        user.answerBox(IDOK);
        d.click(DCFG_IDC_EDIT);
        EXPECT_EQ(rows(dialog).size(), 2u);
        EXPECT_EQ(dialog.getLocation(), static_cast<uint32_t>('S'));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
    });
}

TEST_F(SwitchConfigListTest, TheSwitchsConfigsCommandOpensItsList)
{
    // The command works on the selection, so the director has to be the only object in it.
    sel_clearSelections();
    sel_selectObj(&model.dir1A->hdr);
    user.answerDialog(DCFG_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Configurations for Switch 1A");
        d.cancel();
    });
    main_command(IDM_POPUP_DIR_CONFIGS);
    sel_clearSelections();
}

} // namespace
} // namespace maintest
