// The Operations commands over the HOM server stand-in with a status table
// of three Skelda images on the sample's PROCA: the registry refresh and
// status-bar fields 2 and 3, the focus host chosen, set and moved on, the
// refreshes, sensing as one Undo step, the clearing of sensed data, the
// command window with its history and log, and the preferences.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/fault.h>
#include <plat/ini.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>

#include "di/diagstat.h"
#include "di/distart.h"
#include "di/osystem.h"
#include "di/sense.h"
#include "main/command.h"
#include "main/status/skelda.h"
#include "main/status/skeldalog.h"
#include "main/status/statusres.h"
#include "objs/globalflags.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "skelda_fixture.h"

namespace {

class SkeldaOps : public maintest::SkeldaHostTest {};

TEST_F(SkeldaOps, TheClowderRefreshNamesTheClowderAndADroppedFocusHostEmptiesField3)
{
    main_command(IDM_OPS_REFRESH_CLOWDER);
    EXPECT_EQ(field(2), "PLEX1");
    ASSERT_EQ(OSystem::getSkeldaSystems().size(), 3u);
    skelda_setFocusHost(OSystem::getSkeldaSystems()[1]);
    EXPECT_EQ(field(3), "SYS2");

    // Kept: field 3 stays as it was.
    status_setFieldText(3, "kept");
    skelda_refreshSystemImages(window(), true, true);
    EXPECT_EQ(focusName(), "SYS2");
    EXPECT_EQ(field(3), "kept");

    // Dropped: the refresh no longer finds SYS2.
    serve("image SYS1 PLEX2 APPL1 PROCA PRODA 2 Y R3 0x20\nprimary SYS1\n");
    const int32_t token = diagramStatus_getToken();
    skelda_refreshSystemImages(window(), true, true);
    EXPECT_EQ(OSystem::getFocusHost(), nullptr);
    EXPECT_EQ(field(3), "");
    EXPECT_EQ(field(2), "PLEX2");
    EXPECT_NE(diagramStatus_getToken(), token) << "the diagram status was cleared";
}

TEST_F(SkeldaOps, TheFocusDialogListsTheSystemsAndItsChoiceGoesIntoField3)
{
    refreshRegistry();
    skelda_setFocusHost(OSystem::getSkeldaSystems()[2]);
    std::vector<std::string> rows;
    std::string selected;
    user.answerDialog(FOCUSHOST_DIALOG, [&](kwbtest::Dialog& d) {
        rows = kwbtest::ScriptedUser::items(d.item(FOCUSHOST_IDC_LIST));
        const auto at = SendMessage(d.item(FOCUSHOST_IDC_LIST), LB_GETCURSEL, 0, 0);
        selected = at >= 0 ? rows[static_cast<size_t>(at)] : "";
        // OK without a selection: the warning, the dialog stays.
        SendMessage(d.item(FOCUSHOST_IDC_LIST), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        user.answerBox(IDOK, box("No Item is selected. Select an item from the list box first."));
        d.ok();
        d.doubleClick(FOCUSHOST_IDC_LIST, 0);
    });
    EXPECT_TRUE(skelda_chooseFocusHost(window()));
    EXPECT_EQ(rows, (std::vector<std::string>{"SYS1", "SYS2", "SYS3"}));
    EXPECT_EQ(selected, "SYS3") << "the current focus host";
    EXPECT_EQ(focusName(), "SYS1") << "a double click acts as OK";
    EXPECT_EQ(field(3), "SYS1");

    user.answerDialog(FOCUSHOST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(skelda_chooseFocusHost(window()));
    EXPECT_EQ(focusName(), "SYS1");
}

TEST_F(SkeldaOps, TheDisplayNameFollowsTheNamingSetting)
{
    refreshRegistry();
    const OSystem* sys2 = OSystem::getSkeldaSystems()[1];
    struct Case {
        const char* setting;
        const char* name;
    };
    for (const Case& c : {Case{"1", "APPL2"}, Case{"2", "PLEX1.SYS2"}, Case{"3", "SYS2"}, Case{"9", "SYS2"}}) {
        SCOPED_TRACE(c.setting);
        WritePrivateProfileString(getINISectionName(), "IDENTIFYSKELDAHOSTSBY", c.setting, getProfileName());
        skelda_clearFocusHost();
        skelda_setFocusHost(sys2);
        EXPECT_EQ(field(3), c.name);
    }
}

TEST_F(SkeldaOps, SettingTheFocusHostRefreshesOnlyWithAutomaticRefreshAndNotTwice)
{
    refreshRegistry();
    OSystem* sys1 = OSystem::getSkeldaSystems()[0];
    OSystem* sys2 = OSystem::getSkeldaSystems()[1];
    setAutoRefresh(true);
    skelda_setFocusHost(sys1);
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 0u) << "the forced refresh asked the focus host";

    // The present focus host again: no refresh, no status write.
    host().server().clearLog();
    status_setFieldText(3, "untouched");
    skelda_setFocusHost(sys1);
    EXPECT_EQ(sent(HRB_SCOPED_QUERY), 0u);
    EXPECT_EQ(field(3), "untouched");

    // Without automatic refresh the status is cleared, not asked for.
    setAutoRefresh(false);
    const int32_t token = diagramStatus_getToken();
    skelda_setFocusHost(sys2);
    EXPECT_EQ(sent(HRB_SCOPED_QUERY), 0u);
    EXPECT_NE(diagramStatus_getToken(), token);
    EXPECT_EQ(field(3), "SYS2");
}

TEST_F(SkeldaOps, NextFocusHostGoesInRegistryOrderAndWraps)
{
    refreshRegistry();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(skelda_nextFocusHost(window()));
        seen.push_back(focusName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SYS1", "SYS2", "SYS3", "SYS1"}));

    // No eligible system: false, nothing changes.
    serve("image SYS9 PLEX1 - PROCA PRODA 2 N R3 0x0\nprimary SYS9\n");
    skelda_refreshSystemImages(window(), true, true);
    status_setFieldText(3, "untouched");
    EXPECT_FALSE(skelda_nextFocusHost(window()));
    EXPECT_EQ(OSystem::getFocusHost(), nullptr);
    EXPECT_EQ(field(3), "untouched");
}

TEST_F(SkeldaOps, RefreshStatusAsksForAFocusHostFirstAndRefreshAllAlwaysAsksTheEntityHosts)
{
    refreshRegistry();
    // Refresh Status without a focus host: the dialog, cancelled: nothing.
    user.answerDialog(FOCUSHOST_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_OPS_REFRESH_STATUS);
    EXPECT_EQ(OSystem::getFocusHost(), nullptr);
    EXPECT_EQ(sent(HRB_SCOPED_QUERY), 0u);

    chooseInDialog(1);
    main_command(IDM_OPS_REFRESH_STATUS);
    EXPECT_EQ(focusName(), "SYS2");
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 0u) << "the forced refresh";

    // Refresh All with the entity hosts' data there asks them again.
    ASSERT_TRUE(OSystem::isQEHDataAvailable());
    host().server().clearLog();
    main_command(IDM_OPS_REFRESH_ALL);
    EXPECT_EQ(sent(HRB_ACT_STATUS), 1u);
    EXPECT_EQ(focusName(), "SYS2");
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 1u) << "the entity query and the status refresh";
}

TEST_F(SkeldaOps, SenseAllAnsweredNoSensesNothingAndLeavesUndoAsItWas)
{
    refreshRegistry();
    const std::string before = undoText();
    user.answerBox(IDNO, box("Retrieving sensed data for all objects in the configuration file may take "
                             "considerable time.\r\n\r\nPress Yes to continue with this operation, or \r\nPress No "
                             "to abort the operation."));
    EXPECT_EQ(skelda_senseAll(window()), 0);
    EXPECT_EQ(undoText(), before);
    EXPECT_EQ(sent(HRB_SCOPED_QUERY), 0u);
}

TEST_F(SkeldaOps, SensingIsOneUndoStepAndARefusedUnitSensesNothing)
{
    refreshRegistry();
    // Whatever the run ends with, its box is read.
    user.answerBox(IDOK, {});
    skelda_senseVisible(window());
    EXPECT_EQ(undoText(), "Undo Sensing\tAlt+Backspace");
    EXPECT_GT(sent(HRB_SCOPED_QUERY), 0u);
    EXPECT_EQ(getOKToPaint(), 1);

    host().server().clearLog();
    setTreatPWSAsReadOnly(1);
    user.answerBox(IDOK, {});
    EXPECT_EQ(skelda_senseSelected(window()), 0);
    EXPECT_EQ(sent(HRB_SCOPED_QUERY), 0u) << "the refused unit ends it";
}

TEST_F(SkeldaOps, ClearingSensedDataAsksUnlessConfirmationsAreOff)
{
    tagHPROC* proca = hiHProc_find("PROCA");
    ASSERT_NE(proca, nullptr);
    struct Case {
        const char* what;
        int confirm;
        int answer; // 0: no question
        bool cleared;
    };
    for (const Case& c : {Case{"No", 1, IDNO, false}, Case{"Yes", 1, IDYES, true}, Case{"off", 0, 0, true}}) {
        SCOPED_TRACE(c.what);
        std::memset(proca->abNodeDescriptor, 0x5A, sizeof proca->abNodeDescriptor);
        setGlobalFlag(28, c.confirm);
        if (c.answer != 0)
            user.answerBox(c.answer, box("Delete previous Skelda sensing data?"));
        EXPECT_TRUE(skelda_clearSensingData(window()));
        EXPECT_EQ(proca->abNodeDescriptor[0] == 0, c.cleared);
    }
    setGlobalFlag(28, 1);
}

TEST_F(SkeldaOps, TheCommandWindowLogsEachSendAndKeepsTheNewestTenCommands)
{
    host().server().settings().skelda["D M=CPU"] = {"IEE174I DISPLAY M", "PROCESSOR STATUS"};
    std::vector<std::string> history;
    std::string shown;
    user.answerDialog(SKELDACMD_DIALOG, [&](kwbtest::Dialog& d) {
        // Send without a command: the warning, nothing sent.
        user.answerBox(IDOK, box("Enter a command before using Send."));
        d.click(SKELDACMD_IDC_SEND);
        SetWindowText(d.item(SKELDACMD_IDC_COMMAND), "D M=CPU");
        d.click(SKELDACMD_IDC_SEND);
        shown = d.text(SKELDACMD_IDC_LOG);
        // A command the hosts refuse still enters history and log.
        for (int i = 1; i <= 10; ++i) {
            SetWindowText(d.item(SKELDACMD_IDC_COMMAND), ("D U," + std::to_string(i)).c_str());
            answerHostMessage();
            d.click(SKELDACMD_IDC_SEND);
        }
        history = kwbtest::ScriptedUser::items(d.item(SKELDACMD_IDC_COMMAND));
        d.close();
    });
    EXPECT_FALSE(skelda_runCommandDialog(window()));
    EXPECT_EQ(sent(HRB_EXECUTE), 11u);
    const std::vector<std::string>& lines = skeldaLog_lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "D M=CPU");
    EXPECT_EQ(lines[1].size(), 19u) << lines[1] << ": the time stamp";
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 2, lines.begin() + 5)),
              (std::vector<std::string>{"IEE174I DISPLAY M", "PROCESSOR STATUS", " "}));
    EXPECT_EQ(shown.substr(0, 9), "D M=CPU\r\n");
    EXPECT_EQ(shown.substr(shown.size() - 3), " \r\n");
    ASSERT_EQ(history.size(), 10u) << "the oldest of eleven dropped";
    EXPECT_EQ(history.front(), "D U,10") << "newest first";
    EXPECT_EQ(history.back(), "D U,1");
    EXPECT_EQ(lines.size(), 5u + 10 * 3) << "each refused command with its stamp and blank";
}

TEST_F(SkeldaOps, TheLogKeepsItsNewestLinesAndSaveAsWritesThemWhole)
{
    // 100 sends of 500 reply lines: 50,300 lines, of which the newest 16,000.
    std::vector<std::string> replies(500);
    for (int send = 0; send < 100; ++send) {
        for (size_t i = 0; i < replies.size(); ++i)
            replies[i] = "send " + std::to_string(send) + " line " + std::to_string(i);
        skeldaLog_addSend("D U", "2026-12-29 22:00:00", replies);
    }
    const std::vector<std::string>& lines = skeldaLog_lines();
    ASSERT_EQ(lines.size(), SKELDALOG_MAX_LINES);
    EXPECT_EQ(lines.back(), " ");
    EXPECT_EQ(lines[lines.size() - 2], "send 99 line 499");
    // 50,300 - 16,000 = 34,300 dropped: 68 whole sends of 503, then the
    // command, its stamp and 94 replies of the next.
    EXPECT_EQ(lines.front(), "send 68 line 94");
    const std::string text = skeldaLog_text();
    ASSERT_EQ(text.substr(0, 17), "send 68 line 94\r\n");

    const std::string path = root() + "/log.txt";
    std::ofstream(path) << "an older file";
    // The save dialog moves the process into the chosen folder, which goes
    // with the test.
    char kept[MAX_PATH] = "";
    GetCurrentDirectory(sizeof kept, kept);
    user.answerDialog(SKELDACMD_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        user.answerBox(IDYES); // replace the file that is there
        d.click(SKELDACMD_IDC_SAVE_AS);
        d.click(SKELDACMD_IDC_CLEAR);
        EXPECT_EQ(d.text(SKELDACMD_IDC_LOG), "");
        d.close();
    });
    skelda_runCommandDialog(window());
    SetCurrentDirectory(kept);
    EXPECT_EQ(readFile(path), text) << "every line followed by CR LF, once";
    EXPECT_TRUE(skeldaLog_lines().empty());
}

TEST_F(SkeldaOps, PreferencesRewriteField3OnlyForTheNamingAndMarkPositionsOnlyForTheDiagramName)
{
    refreshRegistry();
    skelda_setFocusHost(OSystem::getSkeldaSystems()[0]);
    struct Case {
        const char* what;
        int radio;
        bool diagramName;
        bool autoRefresh;
        const char* field3;
        bool positionsDirty;
    };
    for (const Case& c :
         {Case{"naming only", OPSPREFS_IDC_BY_SARNET_NAME, true, false, "APPL1", false},
          Case{"diagram name only", OPSPREFS_IDC_BY_SARNET_NAME, false, false, "untouched", true},
          Case{"automatic refresh only", OPSPREFS_IDC_BY_SARNET_NAME, false, true, "untouched", false}}) {
        SCOPED_TRACE(c.what);
        setPositionDirty(0);
        if (std::string(c.what) != "naming only")
            status_setFieldText(3, "untouched");
        user.answerDialog(OPSPREFS_DIALOG, [&](kwbtest::Dialog& d) {
            d.check(c.radio);
            d.check(OPSPREFS_IDC_SKELDA_NAME_IN_DIAGRAM, c.diagramName);
            d.check(OPSPREFS_IDC_AUTO_REFRESH, c.autoRefresh);
            d.ok();
        });
        // Not through the dispatcher, whose rebuild takes the mark.
        EXPECT_EQ(DialogBoxParam(main_getModule(), OPSPREFS_DIALOG, window(), skelda_preferencesDlgProc, 0), IDOK);
        EXPECT_EQ(field(3), c.field3);
        EXPECT_EQ(getPositionDirty() != 0, c.positionsDirty);
        char value[8] = "";
        GetPrivateProfileString(getINISectionName(), "AUTOOPSREFRESH", "", value, sizeof value, getProfileName());
        EXPECT_EQ(value[0] == 'Y', c.autoRefresh);
    }
    EXPECT_EQ(getAssocSystemName(), 1);
    EXPECT_EQ(getGlobalFlagWithDefault(32, 1), 0);
    // The dialog shows what was written.
    user.answerDialog(OPSPREFS_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(IsDlgButtonChecked(d.hwnd(), OPSPREFS_IDC_BY_SARNET_NAME), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d.hwnd(), OPSPREFS_IDC_AUTO_REFRESH), BST_CHECKED);
        d.cancel();
    });
    main_command(IDM_OPS_PREFERENCES);
    setGlobalFlag(32, 1);
    setAssocSystemName(3);
}

} // namespace

namespace {

// A save whose temporary file cannot be made or cannot replace the chosen
// one keeps the file that was there and leaves no temporary file beside it.
TEST_F(SkeldaOps, AFailedSaveKeepsTheOlderFileWhole)
{
    skeldaLog_addSend("D M=CPU", "2026-12-29 22:00:00", {"IEE174I DISPLAY M"});
    const std::string folder = root() + "/saves";
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/log.txt";
    char kept[MAX_PATH] = "";
    GetCurrentDirectory(sizeof kept, kept);
    for (PlatFileCall kind : {PlatFileCall::Create, PlatFileCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::ofstream(path) << "an older file";
        user.answerDialog(SKELDACMD_DIALOG, [&](kwbtest::Dialog& d) {
            user.answerFileDialog(kwbtest::FileAnswer::path(path));
            user.answerBox(IDYES);    // replace the file that is there
            user.answerBox(IDOK, {}); // the file could not be written
            plat_failFileCall(kind, 1, ERROR_DISK_FULL);
            d.click(SKELDACMD_IDC_SAVE_AS);
            plat_failFileCall(kind, 0, 0);
            d.close();
        });
        skelda_runCommandDialog(window());
        SetCurrentDirectory(kept);
        EXPECT_EQ(readFile(path), "an older file");
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++files;
        EXPECT_EQ(files, 1u) << "no temporary file left";
    }
    // Whole, the copy replaces the file, and it alone stays.
    user.answerDialog(SKELDACMD_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerFileDialog(kwbtest::FileAnswer::path(path));
        user.answerBox(IDYES);
        d.click(SKELDACMD_IDC_SAVE_AS);
        d.close();
    });
    skelda_runCommandDialog(window());
    SetCurrentDirectory(kept);
    EXPECT_EQ(readFile(path), skeldaLog_text());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

} // namespace
