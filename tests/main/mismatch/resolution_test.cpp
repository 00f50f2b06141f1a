// The physical mismatch resolution's driver over a local configuration and
// its master file against the HOM server stand-in: the summary and debug
// texts, the pool walk of the remote-copy links, and each way the list
// ends (Cancel, Disable MCF, Accept, also in the compare's test mode), with
// a file step failed in turn.
#include "main/mismatch/resolution.h"

#include <gtest/gtest.h>

#include <plat/fault.h>
#include <plat/kernel.h>
#include <plat/wm.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../compare/mismatch_records.h"
#include "files/dispatched_commands.h"
#include "files/mcf_fixture.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/mismatchtext.h"
#include "main/logon.h"
#include "main/mismatch/mcflist.h"
#include "main/physmismatch.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"

namespace maintest {
namespace {

namespace fs = std::filesystem;

// The length is taken plus one so that the terminating zero is copied too: "made" takes five
// characters. The array comes from new[] and passes to the caller; the tests store it in a
// record's message and do not delete it themselves.
char* copied(const char* text)
{
    char* out = new char[std::char_traits<char>::length(text) + 1];
    std::char_traits<char>::copy(out, text, std::char_traits<char>::length(text) + 1);
    return out;
}

// One record is added for each status, mixing objects and attributes, and the whole text is
// compared, so headings, padding and blank lines all count. The records' order does not set the
// order of the sections: the implicit comment is added before the not-implemented CAB01, and the
// three short-form sections come first whatever else is in the list.
TEST(McfSummaryTest, TheSectionsListTheirStatusesWithReasonsWhereTheyBelong)
{
    comparetest::MismatchRecords records;
    s_mismatch* cable = records.add(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", "C0999");
    cable->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    cable->message = copied("made");
    // The last argument makes the cable the attribute's parent. The attribute still gets a line of
    // its own, with its column and new value, and has no reason line because no message is set on
    // it.
    s_mismatch* type = records.add(MISMATCH_ATTRIBUTE, MISMATCH_ADD, "CABLE", "C0999", cable);
    type->newColumn = "Type";
    type->newValue = "SM";
    type->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    s_mismatch* connection = records.add(MISMATCH_OBJECT, MISMATCH_DELETE, "CONNECT", "CHPID:P1.10");
    connection->resolution = MISMATCH_RESOLUTION_FAILED;
    connection->message = copied("no target");
    s_mismatch* cabinet = records.add(MISMATCH_OBJECT, MISMATCH_MODIFY, "CABINET", "CAB01");
    cabinet->resolution = MISMATCH_RESOLUTION_NOT_ATTEMPTED;
    // A message is set here so that its absence from the expected text means something: reasons
    // are printed for the successful and the failed records, not for those that were not
    // attempted.
    cabinet->message = copied("not shown");
    s_mismatch* comment = records.add(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "CABINET", "CAB01", cabinet);
    comment->oldColumn = comment->newColumn = "Comment";
    comment->oldValue = "old";
    comment->newValue = "new";
    comment->resolution = MISMATCH_RESOLUTION_IMPLICIT;
    // CAB00 keeps the initial status and CAB09 gets 9, which has no name among the statuses. Both
    // are expected in the unknown section of the full text, so a record that was never handled is
    // still reported there.
    for (const auto& [name, status] :
         std::vector<std::pair<const char*, uint8_t>>{{"CAB01", MISMATCH_RESOLUTION_NOT_IMPLEMENTED},
                                                      {"CAB06", MISMATCH_RESOLUTION_MCF_SELECTED},
                                                      {"CAB00", MISMATCH_RESOLUTION_INITIAL},
                                                      {"CAB09", 9}})
        records.add(MISMATCH_OBJECT, MISMATCH_MODIFY, "CABINET", name)->resolution = status;

    const std::string shown =
        "Resolution of the following mismatches was successful:\n"
        "object         inserted into master configuration: CABLE     : \"C0999\"                \n"
        "               reason: made\n"
        "attribute      inserted into master configuration: CABLE     : \"C0999\"                 Type              "
        "        : \"SM\"\n"
        "\n"
        "Resolution of the following mismatches failed:\n"
        "object         removed  from master configuration: CONNECT   : \"CHPID:P1.10\"          \n"
        "               reason: no target\n"
        "\n"
        "The following mismatches are not resolvable by MCF physical mismatch resolution:\n"
        "object         modified in   master configuration: CABINET   : \"CAB01\"                \n";
    // The implicit comment is in no section.
    EXPECT_EQ(mcf_summaryText(records.list(), false), shown);
    // With the flag set, the first three sections stay exactly as they were and four more follow,
    // which is why the short text can be reused as the prefix.
    EXPECT_EQ(mcf_summaryText(records.list(), true),
              shown +
                  "\n"
                  "Resolution of the following mismatches was implicit:\n"
                  "attribute      modified in   master configuration: CABINET   : \"CAB01\"                 Comment "
                  "/ Comment: \"old\" --> \"new\"\n"
                  "\n"
                  "Resolution of the following mismatches is not yet implemented:\n"
                  "object         modified in   master configuration: CABINET   : \"CAB01\"                \n"
                  "\n"
                  "The MCF variant was selected for the following mismatches (therefore not attempted):\n"
                  "object         modified in   master configuration: CABINET   : \"CAB06\"                \n"
                  "\n"
                  "Resolution of the following mismatches is in an unknown status:\n"
                  "object         modified in   master configuration: CABINET   : \"CAB00\"                \n"
                  "object         modified in   master configuration: CABINET   : \"CAB09\"                \n");

    // An empty list still gives the three headings, each with "(none)" below it. A caller
    // therefore cannot use an empty text as the sign that there were no mismatches.
    comparetest::MismatchRecords none;
    EXPECT_EQ(mcf_summaryText(none.list(), false),
              "Resolution of the following mismatches was successful:\n(none)\n\n"
              "Resolution of the following mismatches failed:\n(none)\n\n"
              "The following mismatches are not resolvable by MCF physical mismatch resolution:\n(none)\n");

    // The window text is the same text with each line feed turned into a carriage return and line
    // feed. The buffer belongs to the caller, and the pointer from obuGbFirst is read before
    // obuGbDelete releases it.
    OBUGB* window = mcf_windowText("a\nb\n");
    EXPECT_STREQ(obuGbFirst(window), "a\r\nb\r\n");
    obuGbDelete(window);
}

// The statuses are given as plain numbers, so renumbering the constants breaks this test. The
// labels of 0 to 6 are padded to 18 characters, which keeps the rest of the debug lines aligned; 7
// has no name and gets the longer unknown label.
TEST(McfSummaryTest, TheDebugLineNamesEachResolutionStatus)
{
    const std::pair<uint8_t, const char*> statuses[] = {
        {0, "r:initial         "}, {1, "r:not-implemented "},           {2, "r:not-attempted   "},
        {3, "r:succeeded       "}, {4, "r:implicit        "},           {5, "r:failed          "},
        {6, "r:mcf-selected    "}, {7, "r:unknown resolution status "},
    };
    for (const auto& [status, start] : statuses) {
        // The braces zero the whole record on each pass, so fields not set below are null or zero
        // and nothing carries over from the previous status.
        s_mismatch m{};
        m.kind = MISMATCH_OBJECT;
        m.verb = MISMATCH_ADD;
        m.table = "CABLE";
        m.name = "C0999";
        m.resolution = status;
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test; the rest of the line is left open.
        EXPECT_EQ(KComp_MismatchDebugLine(&m).rfind(start, 0), 0u) << KComp_MismatchDebugLine(&m);
    }
}

// A test first calls files() to lay out the two configurations, then resolve() with a script for
// the list dialog, and then checks the folder, the boxes and the host's request log. Answers for
// whatever follows the list are queued inside that script.
class ResolutionTest : public McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        // The base set-up has to come first, since the command dispatcher is built on its window.
        // The mode is noted afterwards, so that resolve() compares with the mode the finished
        // fixture runs in.
        commands_.emplace(window());
        modeBefore_ = getKWBMode();
    }
    void TearDown() override
    {
        // A count of zero takes a planned failure back. This comes before the closing and the base
        // clean-up, which could otherwise meet a failure left by a test that ended early.
        for (PlatFileCall call : {PlatFileCall::Rename, PlatFileCall::Delete})
            plat_failFileCall(call, 0, 0);
        setInKwbCompare(0);
        file_setCompression(FALSE);
        // Writing a null value removes the key from the profile, so the next test sees it as not
        // set rather than as empty.
        for (const char* key : {"McfResDebugMismatches", "McfResSummaryShowAll"})
            WritePrivateProfileString(PROFILE_TRACE_SECTION, key, nullptr, getProfileName());
        // The changed mark is cleared before the close, so that the close does not find a
        // configuration with unsaved changes. The dispatcher is then released while the base
        // fixture's window still exists.
        setChanged(0);
        CloseFiles(0);
        commands_.reset();
        McfTest::TearDown();
    }

    // The local configuration put aside as the open puts it, the master
    // downloaded under its name and, unless said, on the host as the UPKO's
    // MCF; the two differ in their title unless said.
    void files(const char* localTitle = "Plan B", bool onHost = true, const char* masterUpko = kMcfUpko)
    {
        // The folder is emptied on each call because some tests call this in a loop, and copies()
        // and otherFile() look at everything in it.
        fs::remove_all(root() + "/cfg");
        fs::create_directories(root() + "/cfg");
        // The local file carries token 3 and the master token 5. The master is put on the host
        // with 5 as well, so the host's copy agrees with the downloaded one and the local file is
        // the one that is behind.
        aside_ = writeConfig("plan1a2.kwb", token(3), 'N', true, localTitle);
        plan_ = writeConfig("plan.kwb", token(5), 'N', true, "Plan A", masterUpko);
        // The contents are kept before the resolution runs, because it renames, rewrites or
        // deletes these files; later checks follow a configuration by its bytes and not by its
        // name.
        localImage_ = readFile(aside_);
        masterImage_ = readFile(plan_);
        if (onHost)
            putMCF(plan_, token(5));
        // Storing the MCF above already sent requests to the server. Clearing both logs here makes
        // sent() and shown() cover just what the resolution does, and in a loop just the current
        // pass.
        host().server().clearLog();
        plat_clearUserLog();
    }
    // The resolution with the list answered by `act`; its result. The
    // mode it runs in is restored afterwards.
    int32_t resolve(std::function<void(kwbtest::Dialog&)> act)
    {
        // The answer must be queued before the call, since the resolution shows the list and
        // returns only after it has been dealt with.
        user.answerDialog(MCFLIST_DIALOG, std::move(act));
        const int32_t result = PhysMismatchResolution(aside_.c_str(), plan_.c_str(), plan_.c_str(), kMcfUpko);
        EXPECT_EQ(getKWBMode(), modeBefore_);
        return result;
    }
    // How many files of the folder hold these bytes.
    int copies(const std::string& image) const
    {
        // Whole contents are compared and names are ignored, so a file that was renamed still
        // counts, and one that was saved again with any change does not.
        int n = 0;
        for (const auto& e : fs::directory_iterator(root() + "/cfg"))
            n += readFile(e.path().string()) == image ? 1 : 0;
        return n;
    }
    // The message boxes shown, each as the log describes it.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const PlatLogEntry& e : user.log())
            if (e.kind == PlatLogKind::MessageBox)
                texts.push_back(e.text);
        return texts;
    }
    std::string shownText() const
    {
        std::string all;
        for (const std::string& text : shown())
            all += text + "\n";
        return all;
    }
    // The one file of the folder beside plan.kwb and the aside file.
    std::string otherFile() const
    {
        // The result is empty when there is no such file. With several, the last one the directory
        // walk meets would win, so callers rely on there being at most one.
        std::string other;
        for (const auto& e : fs::directory_iterator(root() + "/cfg"))
            if (e.path() != plan_ && e.path() != aside_)
                other = e.path().string();
        return other;
    }

    std::string aside_, plan_, localImage_, masterImage_;
    int32_t modeBefore_ = 0;

private:
    // An optional, because the dispatcher can be built only once the base set-up has made the
    // window, and must go before the base tear-down.
    std::optional<DispatchedCommands> commands_;
};

TEST_F(ResolutionTest, CancelDeletesTheMasterPutsTheLocalFileBackAndOpensNothing)
{
    files();
    EXPECT_EQ(resolve([&](kwbtest::Dialog& d) {
                  user.answerBox(IDOK, boxText("Mismatch Resolution was cancelled.\nBoth, your local configuration "
                                               "and the master configuration are unchanged.\nNo configuration will be "
                                               "opened."));
                  d.click(MCFLIST_IDC_CANCEL);
              }),
              1);
    EXPECT_EQ(user.pending(), 0u);
    // The name plan.kwb now holds the local contents: the master was removed and the file put
    // aside was moved back under the original name.
    EXPECT_EQ(readFile(plan_), localImage_);
    EXPECT_FALSE(exists(aside_));
    EXPECT_EQ(copies(masterImage_), 0) << "the downloaded master is deleted";
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_TRUE(sent().empty());
}

// In the compare's test mode only the box: both files where they were and
// nothing asked of the host.
TEST_F(ResolutionTest, InTheComparesTestModeCancelAndDisableMoveNoFile)
{
    struct Case {
        int button;
        const char* box;
        int32_t result;
    };
    const Case cases[] = {
        {MCFLIST_IDC_CANCEL, "Button 'Cancel' in test mode (from KWB Compare dialog):\nYour files are left unchanged",
         1},
        {MCFLIST_IDC_DISABLE,
         "Button 'Disable MCF' in test mode (from KWB Compare dialog):\nYour files are left unchanged", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The files are laid out afresh for each button, so the second case does not depend on
        // what the first one left behind.
        files();
        setInKwbCompare(1);
        EXPECT_EQ(resolve([&](kwbtest::Dialog& d) {
                      user.answerBox(IDOK, boxText(c.box));
                      d.click(c.button);
                  }),
                  c.result);
        setInKwbCompare(0);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(readFile(aside_), localImage_);
        EXPECT_EQ(readFile(plan_), masterImage_);
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(ResolutionTest, DisableMCFReopensTheLocalFileWithSharingOffAndThenDeletesTheHostsMCF)
{
    files();
    rh_setMCFenabled(1);
    EXPECT_EQ(resolve([&](kwbtest::Dialog& d) {
                  user.answerBox(IDOK);
                  d.click(MCFLIST_IDC_DISABLE);
              }),
              0);
    EXPECT_EQ(user.pending(), 0u);
    const std::string renamed = otherFile();
    ASSERT_FALSE(renamed.empty());
    EXPECT_EQ(readFile(renamed), masterImage_) << "the master kept under the name the warning gives";
    EXPECT_NE(shownText().find("MCF sharing will be disabled for your configuration.\nThe MCF data set on the host "
                               "will be deleted and your local configuration will be opened.\nThe Master "
                               "Configuration will be renamed to " +
                               renamed + " (just in case, but you may delete it)."),
              std::string::npos)
        << shownText();
    EXPECT_FALSE(exists(aside_));
    // The local file, saved with sharing off and its token cleared, open.
    EXPECT_STREQ(fMgmt_getCFGName(), plan_.c_str());
    EXPECT_STREQ(getChartTitle(), "Plan B");
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(Token(rh_getPTOK(), rh_getPTOK() + MCFBLOCK_TOKEN_SIZE), token(-1));
    // The name holds the local configuration, but not its old bytes: it was saved again with
    // sharing off and the token cleared.
    EXPECT_NE(readFile(plan_), localImage_);
    // The host's MCF deleted once, and nothing asked of the host before.
    const auto requests = sent();
    ASSERT_FALSE(requests.empty());
    // The delete has to be the first request and to occur once. Other requests may follow it, as
    // the opening of the local file may ask the host too.
    EXPECT_EQ(requests.front(), std::make_pair(uint32_t{HRB_IDELETE}, uint32_t{HRB_MCF}));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), requests.front()), 1);
}

// With nothing put on the host, its delete request is refused. The result is -1 and a second box
// appears, yet the local file has been saved by then, which the reload below proves by its title
// and sharing flag.
TEST_F(ResolutionTest, AHostThatRefusesTheMCFsDeleteIsShownAfterTheLocalFileWasSavedWithSharingOff)
{
    files("Plan B", false);
    rh_setMCFenabled(1);
    EXPECT_EQ(resolve([&](kwbtest::Dialog& d) {
                  user.answerBox(IDOK).answerBox(IDOK);
                  d.click(MCFLIST_IDC_DISABLE);
              }),
              -1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(shown().size(), 2u) << shownText();
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_EQ(sent(), (std::vector<std::pair<uint32_t, uint32_t>>{{HRB_IDELETE, HRB_MCF}}));
    // Saved as it was opened last: sharing off.
    setKWBMode(KWBMODE_STANDALONE);
    // An assertion rather than an expectation, because the title and flag read next would say
    // nothing about the file if it had not loaded.
    ASSERT_NE(kwbcomp_cfgLoad(window(), plan_, nullptr), 0);
    EXPECT_STREQ(getChartTitle(), "Plan B");
    EXPECT_EQ(rh_getMCFenabled(), 0);
    CloseFiles(0);
    setKWBMode(modeBefore_);
}

TEST_F(ResolutionTest, AcceptOpensTheAppliedMasterAlsoUnderItsCompressedTwin)
{
    // The first pass expects plan.kwb to be opened, the second, with compression on, plan.kwbz.
    // Both use the same plain input files.
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        files();
        file_setCompression(compressed ? TRUE : FALSE);
        WritePrivateProfileString(PROFILE_TRACE_SECTION, "McfResDebugMismatches", "yes", getProfileName());
        std::string debug, summary;
        // The debug output appears before the list, so its answer is queued outside the list's
        // script; the summary and the final box come after the list and are queued inside it.
        user.answerDialog(KWBCOMP_OUTPUT_DIALOG, [&](kwbtest::Dialog& d) {
            debug = d.text(KWBCOMP_IDC_OUTPUT);
            d.cancel();
        });
        const std::string master = compressed ? root() + "/cfg/plan.kwbz" : plan_;
        EXPECT_EQ(resolve([&](kwbtest::Dialog& d) {
                      user.answerDialog(MCF_SUMMARY_DIALOG, [&](kwbtest::Dialog& s) {
                          summary = s.text(KWBCOMP_IDC_OUTPUT);
                          s.click(IDOK);
                      });
                      user.answerBox(IDOK, boxText("Mismatch resolution was accepted.\nThe modified Master "
                                                   "Configuration " +
                                                   master + " will be loaded."));
                      // The local variant is chosen before OK. That makes the title mismatch
                      // resolve to "Plan B", which is checked both in the summary's sections and
                      // in the opened configuration.
                      d.click(MCFLIST_IDC_LOCAL);
                      d.click(MCFLIST_IDC_OK);
                  }),
                  0);
        EXPECT_EQ(user.pending(), 0u) << shownText();
        EXPECT_EQ(debug.rfind("r:initial         ", 0), 0u) << debug;
        EXPECT_NE(debug.find("\"Title and Footnotes\""), std::string::npos) << debug;
        EXPECT_EQ(summary.rfind("Resolution of the following mismatches was successful:\r\n", 0), 0u) << summary;
        EXPECT_NE(summary.find("Resolution of the following mismatches failed:\r\n(none)\r\n"), std::string::npos);
        EXPECT_FALSE(exists(aside_)) << "the local file goes";
        EXPECT_STREQ(fMgmt_getCFGName(), master.c_str());
        EXPECT_STREQ(getChartTitle(), "Plan B") << "the local variant applied";
        setChanged(0);
        CloseFiles(0);
    }
}

// The main window's commands with the data set name each was sent with;
// the opens run but Open Special, which opens nothing here.
std::vector<std::pair<UINT, std::string>>& sentCommands()
{
    static std::vector<std::pair<UINT, std::string>> sent;
    return sent;
}

LRESULT CALLBACK recordAndDispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A WM_COMMAND with a zero lParam comes from a menu, an accelerator or a program's own send;
    // notifications from controls carry a window handle and go on to the default procedure.
    if (message == WM_COMMAND && lParam == 0) {
        // The name is read before the command is run, since the command may change it. A null name
        // is recorded as an empty string.
        const char* upko = main_getOpenUpkoName();
        sentCommands().emplace_back(LOWORD(wParam), upko != nullptr ? upko : "");
        if (LOWORD(wParam) != IDM_FILE_OPEN_SPECIAL)
            main_command(LOWORD(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A master that names another data set is opened at the end with the one the
// open gave, by Open Special.
TEST_F(ResolutionTest, AMasterOfAnotherDataSetIsOpenedWithTheOneGiven)
{
    files("Plan B", true, "USER1.OTHER.WORK");
    sentCommands().clear();
    // The recording procedure replaces the fixture's for this one call. It is put back straight
    // afterwards, before any check that could leave the test, so that later commands are
    // dispatched as usual.
    const LONG_PTR previous = SetWindowLongPtr(window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordAndDispatch));
    const int32_t result = resolve([&](kwbtest::Dialog& d) {
        user.answerDialog(MCF_SUMMARY_DIALOG, [](kwbtest::Dialog& s) { s.click(IDOK); });
        user.answerBox(IDOK, boxText("Mismatch resolution was accepted.\nThe modified Master Configuration " + plan_ +
                                     " will be loaded."));
        user.answerBox(IDOK, boxText("can't load configuration " + plan_));
        d.click(MCFLIST_IDC_LOCAL);
        d.click(MCFLIST_IDC_OK);
    });
    SetWindowLongPtr(window(), GWLP_WNDPROC, previous);
    main_setOpenUpkoName("");
    EXPECT_EQ(result, MCF_OUTCOME_OPEN_FAILED) << "Open Special opened nothing here";
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_FALSE(sentCommands().empty());
    EXPECT_EQ(sentCommands().back(), std::make_pair(UINT{IDM_FILE_OPEN_SPECIAL}, std::string(kMcfUpko)));
}

// Each file step of the handlings failed in turn: the box of that step, the
// mode restored, and afterwards the contents where the handling leaves
// them, none lost: the local configuration once (the master is deleted by
// Cancel only).
TEST_F(ResolutionTest, AFailedFileStepLeavesEachConfigurationOnceAndTellsIt)
{
    enum class Ending { Cancel, Disable, Accept, Same };
    struct Step {
        const char* what;
        Ending ending;
        PlatFileCall call;
        // Counted from the moment the failure is armed: for Disable, the first rename is the
        // master's and the second is the move back of the local file, so 1 and 2 fail different
        // steps of the same handling.
        uint32_t n;
        int32_t result;
        const char* box;
        int masters;
        int boxes; // shown after the list, each answered OK
    };
    const Step steps[] = {
        {"cancel: the master's delete", Ending::Cancel, PlatFileCall::Delete, 1, 1,
         "An attempt was made to delete the downloaded master configuration file", 0, 2},
        {"cancel: the move back", Ending::Cancel, PlatFileCall::Rename, 1, 1,
         "Please rename your configuration file manually and reload it.", 0, 1},
        {"disable: the master's rename", Ending::Disable, PlatFileCall::Rename, 1, -1,
         "An attempt was made to rename the Master Configuration File from", 1, 2},
        {"disable: the move back", Ending::Disable, PlatFileCall::Rename, 2, -1, "No configuration will be opened.", 1,
         2},
        {"accept: the local file's delete", Ending::Accept, PlatFileCall::Delete, 2, 0,
         "An attempt was made to delete the renamed local configuration file", 1, 2},
        {"no mismatches: the local file's rename", Ending::Same, PlatFileCall::Rename, 1, 0,
         "Execution will continue normally.", 1, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        files(s.ending == Ending::Same ? "Plan A" : "Plan B");
        // Called as late as possible, right before the button that starts the file steps, so that
        // earlier renames or deletes do not use up the count. For Accept that is inside the
        // summary dialog. The boxes are answered without a given text; the text is checked
        // afterwards in the log.
        const auto arm = [&] {
            plat_failFileCall(s.call, s.n, ERROR_ACCESS_DENIED);
            for (int i = 0; i < s.boxes; ++i)
                user.answerBox(IDOK, {});
        };
        int32_t result = 0;
        // Equal titles leave no mismatch, so the list is not shown and the resolution is called
        // directly; an answer queued for the list would stay pending.
        if (s.ending == Ending::Same) {
            arm();
            result = PhysMismatchResolution(aside_.c_str(), plan_.c_str(), plan_.c_str(), kMcfUpko);
        } else {
            result = resolve([&](kwbtest::Dialog& d) {
                if (s.ending == Ending::Accept) {
                    user.answerDialog(MCF_SUMMARY_DIALOG, [&](kwbtest::Dialog& summary) {
                        arm();
                        summary.click(IDOK);
                    });
                    d.click(MCFLIST_IDC_LOCAL);
                    d.click(MCFLIST_IDC_OK);
                    return;
                }
                arm();
                d.click(s.ending == Ending::Cancel ? MCFLIST_IDC_CANCEL : MCFLIST_IDC_DISABLE);
            });
        }
        plat_failFileCall(s.call, 0, 0);
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(getKWBMode(), modeBefore_);
        EXPECT_NE(shownText().find(s.box), std::string::npos) << shownText();
        setChanged(0);
        CloseFiles(0);
        EXPECT_EQ(copies(localImage_), 1) << "the local configuration";
        if (s.ending != Ending::Accept) {
            // After Accept the master has been changed by the resolution, so its old bytes cannot
            // be used to count it.
            EXPECT_EQ(copies(masterImage_), s.masters) << "the master configuration";
        }
        // This stops the whole loop, because an answer left over would be given to a box of the
        // next step and make its result misleading.
        ASSERT_EQ(user.pending(), 0u);
    }
}

TEST_F(ResolutionTest, TheRemoteCopyLinksOfTwoPoolBlocksAreCollectedLiveOnesOnly)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_CUINTCU);
    std::vector<tagHEADER*> made;
    // The loop goes on until there are two blocks and three records more than one block holds.
    // With 4 records a block at least 7 are made, so index 5, deleted below, exists and lies past
    // the first block's worth.
    while (pool->blockCount < 2 || made.size() < pool->recordsPerBlock + 3) {
        tagHEADER* slot = op_allocObject(pool);
        slot->type = TYPE_CUINTCU;
        made.push_back(slot);
    }
    // One freed in each block.
    op_delete(made[1]);
    op_delete(made[pool->recordsPerBlock + 1]);
    std::vector<void*> expected;
    for (tagHEADER* r : made)
        if (r->type == TYPE_CUINTCU)
            expected.push_back(r);
    // The vector starts with one entry to show that the collecting appends and that its result
    // counts the entry already there: with 7 records made and 2 deleted, 5 are added and 6 is
    // returned.
    std::vector<void*> collected{nullptr};
    EXPECT_EQ(mcf_collectPoolObjects(TYPE_CUINTCU, collected), static_cast<int32_t>(expected.size()) + 1);
    collected.erase(collected.begin());
    // The order counts as well: the live records must come in the order in which they were
    // allocated, across both blocks.
    EXPECT_EQ(collected, expected);
    for (void* r : expected)
        op_delete(static_cast<tagHEADER*>(r));
}

} // namespace
} // namespace maintest
