// The configuration file at file level: names by command, opening for
// reading and for update (also against another process), the UPKO session,
// closing with the save at close, and the system error texts.
#include "filedlg_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include <plat/controls.h>
#include <plat/fault.h>
#include <plat/msgbox.h>

#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/subsystp.h"
#include "di/upkosession.h"
#include "hi/chpidtype.h"
#include "hi/hiupko.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/filmain_files.h"
#include "main/filmain_load.h"
#include "main/filsave.h"
#include "main/syserr.h"
#include "main/uow.h"
#include "main/upkoask.h"
#include "main/upkolist.h"
#include "objs/file.h"
#include "objs/objs.h"
#include "objs/savehdr.h"
#include "objs/vla.h"
#include "standin_scope.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "support/test_window.h"

namespace {

using maintest::FileTest;
using Lines = std::vector<std::string>;

// The call log up to the reset to the empty configuration, which ends a
// close; the reset's own steps are its tests' concern.
Lines stepsUpToTheReset()
{
    // The steps are a copy, so cutting them leaves the log itself whole for later checks. The
    // first reset entry stays as the last step, and without a reset the list comes back uncut, so
    // a test that expects no close still sees everything that was logged.
    Lines steps = calllog_entries();
    auto reset = std::find(steps.begin(), steps.end(), "main_initConfig");
    // The check guards the line after it: with no reset in the log, reset + 1 would lie past the
    // end of the list.
    if (reset != steps.end())
        steps.erase(reset + 1, steps.end());
    return steps;
}

constexpr UINT kReadShared = OF_READ;
// Read and write with sharing denied. Held by another process, it makes the program's own opens
// fail; a plain reader elsewhere is already enough to refuse the program such an open.
constexpr UINT kExclusive = OF_READWRITE | OF_SHARE_EXCLUSIVE;

// This text breaks its lines with CR LF and ends in a blank line, while the one for update uses a
// bare LF and ends without a break. The two can't be built from one pattern with the verb
// exchanged.
std::string readDenied(const std::string& name)
{
    return "QAV0201E Error opening PWS config file " + name +
           " for read: Access denied.\r\n\r\nThe file may be in use by another user.\r\n\r\n";
}

std::string updateDenied(const std::string& name)
{
    return "QAV0203E Error opening PWS config file " + name +
           " for update: Access denied.\n\nThe file may be in use by another user or be write-protected.";
}

// The saves, retry questions and the reset of a close, in order.
Lines closingSteps()
{
    // Status lines and other steps drop out here, so a test of the retry loop doesn't depend on
    // what is shown meanwhile. Saves are matched by their beginning because their log line carries
    // the path and an argument, the other two by the whole line.
    Lines steps;
    for (const std::string& line : stepsUpToTheReset())
        if (line.rfind("SaveCFGFile(", 0) == 0 || line == "filmain_askRetrySave" || line == "main_initConfig")
            steps.push_back(line);
    return steps;
}

class FileLevelTest : public FileTest {
protected:
    void SetUp() override
    {
        // Online a close asks the host to close the UPKO, a save for its
        // time stamp.
        standIn_.emplace();
        FileTest::SetUp();
        statusLine_.emplace();
        standIn_->openSession(kUpko);
        // Cleared last, because opening the session and the base set-up may log steps of their
        // own, and the tests compare the log as a whole.
        calllog_clear();
    }
    void TearDown() override
    {
        statusLine_.reset();
        standIn_.reset();
        // Both flags are program-wide and would outlast the test. With "cannot continue" left at
        // 1, the next test's main_saveAndCloseFiles would return without saving or closing.
        setCannotContinue(0);
        setHOMCommitSucceeded(0);
        FileTest::TearDown();
    }

    // An open configuration file, as the open sequence leaves it.
    std::string openPlan(const std::string& bytes = "plan")
    {
        // The four bytes are no valid configuration. That is enough here, since opening at file
        // level takes a handle and a name without reading the contents. A failed open is reported
        // but the path is still returned, as a function with a result can't use the ASSERT macros.
        const std::string path = cfgFile("plan.kwb", bytes);
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        return path;
    }
    static bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

    static constexpr char kUpko[] = "USER1.UPKO01.WORK";
    kwbtest::StandInHost& host() { return standIn_->host(); }
    std::vector<uint32_t> requests() const { return standIn_->requestFunctions(); }

private:
    // Both are optional so that SetUp and TearDown, not the fixture's construction, decide when
    // they begin and end.
    std::optional<maintest::StatusLineInCallLog> statusLine_;
    std::optional<maintest::StandInScope> standIn_;
};

TEST_F(FileLevelTest, ChooseNamesGoesTheWayOfTheCommandBeingRun)
{
    // Filled beforehand so that the empty string found after the call proves that the call wrote
    // it.
    char upko[FMGMT_UPKO_MAX + 1] = "old";
    char name[FILEDLG_NAME_SIZE] = "";
    runAs(IDM_FILE_OPEN);
    main_setConfigFileName("C:\\plans\\plan.kwb");
    EXPECT_EQ(filmain_chooseNames(upko, name), 1);
    EXPECT_STREQ(name, "C:\\plans\\plan.kwb");
    EXPECT_STREQ(upko, "");
    // The call that takes the pending name uses it up. That is why the same command, run again
    // just below, has to ask through the file dialog, and a cancel there gives 0.
    EXPECT_FALSE(main_hasConfigFileName());

    user.answerFileDialog(kwbtest::FileAnswer::cancel(), [](const PlatWait& w) { EXPECT_EQ(w.caption, "File Open"); });
    EXPECT_EQ(filmain_chooseNames(upko, name), 0);

    // The UPKO list of the command, cancelled at its qualifier question.
    auto listOpened = [this](const char* dialog) {
        // A line must hold both the dialog's name and "opened". The loops clear the user log
        // before each call, so an opening from an earlier command can't satisfy the search.
        for (const std::string& line : user.log(PlatLogKind::Dialog))
            if (line.find(dialog) != std::string::npos && line.find("opened") != std::string::npos)
                return true;
        return false;
    };
    for (const auto& [command, dialog] :
         {std::pair{IDM_FILE_COPY_FILES, UPKOLIST_COPY_DIALOG}, std::pair{IDM_FILE_UPKOS, UPKOLIST_NEW_DIALOG}}) {
        runAs(command);
        plat_clearUserLog();
        // The answer is queued before the call, since the call returns when the dialogs are
        // already over. Cancelling the qualifier gives 0, so the proof that the right list came up
        // has to be taken from the log.
        user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
        EXPECT_EQ(filmain_chooseNames(upko, name), 0);
        EXPECT_TRUE(listOpened(dialog)) << command;
    }

    // Open Special with a pending file but no UPKO name asks for the UPKO.
    runAs(IDM_FILE_OPEN_SPECIAL);
    main_setConfigFileName("C:\\plans\\plan.kwb");
    plat_clearUserLog();
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(filmain_chooseNames(upko, name), 0);
    EXPECT_TRUE(listOpened(UPKOLIST_ALTERNATE_DIALOG));
    main_setConfigFileName("C:\\plans\\plan.kwb");
    // With both names waiting, Open Special has nothing left to ask: it returns 1, fills in the
    // UPKO name and leaves the call log empty. The file name alone, as in the step before, isn't
    // enough.
    main_setOpenUpkoName("USER1.UPKO01.WORK");
    calllog_clear();
    EXPECT_EQ(filmain_chooseNames(upko, name), 1);
    EXPECT_STREQ(upko, "USER1.UPKO01.WORK");
    EXPECT_TRUE(calllog_entries().empty());

    // Printing chooses no file, so asking for names under this command is a programming error
    // rather than a cancel.
    runAs(IDM_FILE_PRINT_DIAGRAM);
    EXPECT_INTERNAL_FAILURE(filmain_chooseNames(upko, name));
}

TEST_F(FileLevelTest, AMissingFileIsCreatedEmptyAndDeletedAgainByACloseWithoutChange)
{
    const std::string path = root() + "/cfg/new.kwb";
    writeFile(root() + "/cfg/other", "");
    ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
    EXPECT_TRUE(exists(path));
    // This flag tells a file made by the open from one that was already there. The close goes by
    // that difference: new.kwb disappears, while plan.kwb, for which the flag is 0, keeps its
    // bytes.
    EXPECT_TRUE(fMgmt_getCreatedCFGFile());
    EXPECT_STREQ(fMgmt_getCFGName(), path.c_str());
    // Even a file the program has just created is open for reading at first; write access is a
    // separate step, filmain_reopenCFGFileForUpdate.
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    CloseFiles(0);
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    EXPECT_EQ(stepsUpToTheReset(), Lines{"main_initConfig"});

    // A file that was there is kept.
    const std::string plan = openPlan();
    EXPECT_FALSE(fMgmt_getCreatedCFGFile());
    CloseFiles(0);
    EXPECT_EQ(readFile(plan), "plan");
}

TEST_F(FileLevelTest, OpeningAChangedConfigurationOrAnEmptyNameIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(filmain_openCFGFile(""));
    const std::string plan = openPlan();
    // Unsaved changes must be saved or given up before another file, a plain close or a new
    // session may replace the configuration. All three calls therefore fail on the flag, although
    // the names passed to them are good.
    setChanged(1);
    EXPECT_INTERNAL_FAILURE(filmain_openCFGFile(plan.c_str()));
    EXPECT_INTERNAL_FAILURE(CloseFiles(0));
    EXPECT_INTERNAL_FAILURE(filmain_openUPKOSession("USER1.UPKO01.WORK", nullptr));
    // The flag goes back first, so that the failure after it can come from the empty UPKO name
    // alone.
    setChanged(0);
    EXPECT_INTERNAL_FAILURE(filmain_openUPKOSession("", nullptr));
}

TEST_F(FileLevelTest, AFileHeldForUpdateByAnotherProcessIsNotOpenedForReading)
{
    // A compressed file is held through its plain handle: the same refusal.
    for (const std::string& bytes : {std::string("plan"), std::string("PK\x03\x04 compressed", 15)}) {
        // The size tells the two cases apart in a failure message: 4 for the plain file, 15 for
        // the one that starts with the PK signature of a zip archive.
        SCOPED_TRACE(bytes.size());
        const std::string path = cfgFile("held.kwb", bytes);
        maintest::OtherProcess other(path, kExclusive);
        // Without this check a holder that failed to get the file would make the test fail later,
        // at the unanswered refusal, with a misleading message.
        ASSERT_TRUE(other.held());
        user.answerBox(IDOK, {readDenied(path), std::string(main_getCaption()), MB_OK | MB_ICONSTOP});
        EXPECT_FALSE(filmain_openCFGFile(path.c_str()));
        // A refused open leaves nothing half set: no handle, no name and no mark that files are
        // open. The program is then in the same state as before the attempt.
        EXPECT_FALSE(fMgmt_CFGFileIsOpen());
        EXPECT_STREQ(fMgmt_getCFGName(), "");
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(readFile(path), bytes);
    }
}

TEST_F(FileLevelTest, AnotherOpenErrorNamesTheSystemsText)
{
    const std::string path = cfgFile("plan.kwb");
    // The first open tries the file as a compressed one.
    plat_failFileCall(PlatFileCall::Create, 2, ERROR_TOO_MANY_OPEN_FILES);
    // Access denied has a message of its own. Other errors get this one, with the system's number
    // and its text from the table: ERROR_TOO_MANY_OPEN_FILES is 4, hence "4: Too many open files".
    user.answerBox(
        IDOK, {"QAV0202E Operating system error opening PWS config file " + path + " for read.\n4: Too many open files",
               std::nullopt, MB_OK | MB_ICONSTOP});
    EXPECT_FALSE(filmain_openCFGFile(path.c_str()));
    // Takes the prepared failure out again, so that it can't strike a file call made after this
    // test.
    plat_failFileCall(PlatFileCall::Create, 0, 0);
}

TEST_F(FileLevelTest, UpdateAccessIsExclusiveAndARefusalLeavesTheFileOpenReadOnly)
{
    const std::string path = openPlan();
    EXPECT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    {
        maintest::OtherProcess reader(path, kReadShared);
        EXPECT_FALSE(reader.held()) << "no other program reads a file held for update";
    }
    // Gives up the exclusive handle so that the other process can get in. The name remains, as the
    // next reopen takes no argument and still names this path in its refusal.
    fMgmt_closeCFGFile();

    maintest::OtherProcess reader(path, kReadShared);
    ASSERT_TRUE(reader.held());
    // The other process merely reads, yet that is enough for a refusal, because update access
    // allows no other holder at all.
    user.answerBox(IDOK, {updateDenied(path), std::nullopt, MB_OK | MB_ICONSTOP});
    EXPECT_EQ(filmain_reopenCFGFileForUpdate(), 0);
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    // An ASSERT, since the read that follows needs a real handle. Reading all 4 bytes of "plan"
    // also shows that the handle stands at the start of the file.
    ASSERT_TRUE(fMgmt_CFGFileIsOpen());
    char head[4] = {};
    EXPECT_EQ(file_lread(fMgmt_getCFGFileHandle(), head, 4), 4u) << "still open for reading";
}

TEST_F(FileLevelTest, AnotherUpdateErrorNamesTheSystemsText)
{
    const std::string path = openPlan();
    // The first Create call is the one for update, so it fails and the later one that restores
    // read access succeeds. The test ends with the file open for that reason.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_DISK_FULL);
    // ERROR_DISK_FULL is 112, for which the table has no text, so the message shows the number
    // with the placeholder.
    user.answerBox(IDOK, {"QAV0204E Operating system error opening PWS config file " + path +
                              " for update.\n112: (no translation available for system error code)",
                          std::nullopt, MB_OK | MB_ICONSTOP});
    EXPECT_EQ(filmain_reopenCFGFileForUpdate(), 0);
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
}

using FileLevelDeathTest = FileLevelTest;

// The death test runs its statement in a child process, so the ending of the program there leaves
// the test run itself going.
TEST_F(FileLevelDeathTest, WhenNotEvenReadAccessComesBackTheProgramEnds)
{
    auto lose = [this] {
        const std::string path = cfgFile("plan.kwb");
        // The path is set without a handle, so the reopen has a name to work with but no open file
        // to fall back on.
        fMgmt_setCFGFileData(path.c_str(), HFILE_ERROR, FALSE);
        OFSTRUCT info;
        // The handle is held until the process ends. As it shares nothing, it blocks both the open
        // for update and the attempt to get read access back, which leads to the second box.
        ASSERT_NE(OpenFile(path.c_str(), &info, kExclusive), HFILE_ERROR) << "another holder, exclusively";
        user.answerBox(IDOK, {updateDenied(path), std::nullopt, std::nullopt});
        user.answerBox(IDOK, {"QAV0205T Re-open of PWS config file " + path +
                                  " for read failed: Access denied.\r\n\r\nThe file may be in use by another "
                                  "user.\r\n\r\nKWB will terminate.",
                              std::nullopt, MB_OK | MB_ICONSTOP});
        // The program ends inside the reopen, so no check placed after it could run. The exit
        // handler writes the flag to stderr instead, where EXPECT_EXIT compares it.
        std::atexit([] { std::fprintf(stderr, "cannot continue %d\n", getCannotContinue()); });
        filmain_reopenCFGFileForUpdate();
        // Reached if the reopen returns after all. The exit code would then be 1 instead of the
        // expected 0, and the test fails.
        std::exit(1);
    };
    EXPECT_EXIT(lose(), ::testing::ExitedWithCode(0), "cannot continue 1");
}

TEST_F(FileLevelTest, SystemErrorTextsComeFromTheTableOnly)
{
    // Codes from inside the table stand beside ones it lacks: 88 has a text and 89 has none, 14 is
    // missing between known ones, and 0 counts as unknown rather than as success.
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {5, "5: Access denied"},
        {32, "32: Sharing violation"},
        {1, "1: Invalid function"},
        {88, "88: Net write fault"},
        {14, "14: (no translation available for system error code)"},
        {89, "89: (no translation available for system error code)"},
        {0, "0: (no translation available for system error code)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(filmain_systemErrorText(c.code), c.text);
}

TEST_F(FileLevelTest, TheUPKOSessionOpensUnderAStatusTextAndNamesTheConfigurationsUPKO)
{
    // Drops the session opened by SetUp, so that the call under test has to send an open request
    // of its own.
    hiUPKO_reset();
    UPKOINFO info = {};
    host().server().clearLog();
    calllog_clear();
    EXPECT_TRUE(filmain_openUPKOSession(kUpko, &info));
    // The second, empty status entry is the text being taken away again once the open is over.
    EXPECT_EQ(calllog_entries(), (Lines{"status Opening UPKO USER1.UPKO01.WORK...", "status "}));
    EXPECT_EQ(requests(), std::vector<uint32_t>{HRB_OPEN});
    EXPECT_STREQ(fMgmt_getUPKOName(), kUpko);
    EXPECT_NE(info.multiUser, 'Y');
}

TEST_F(FileLevelTest, ClosingOnlineClosesTheUPKOSessionFirst)
{
    for (int32_t standalone : {1, 0}) {
        SCOPED_TRACE(standalone);
        // The close empties the configuration, its UPKO name too.
        openPlan();
        fMgmt_setUPKOName(kUpko);
        // The first round can use the session from SetUp, but its close ends it. The second round
        // must therefore open one again, in normal mode, because the mode left by the first round
        // is standalone.
        if (hiUPKO_sessionName()[0] == '\0') {
            setKWBMode(KWBMODE_NORMAL);
            ASSERT_EQ(hiUPKOOpenSession(kUpko, nullptr), 0);
        }
        // The mode is set after the session exists, so both rounds close the same kind of state
        // and differ in the mode alone.
        setKWBMode(standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        host().server().clearLog();
        calllog_clear();
        setUPKOLoad(1);
        CloseFiles(0);
        setUPKOLoad(0);
        EXPECT_EQ(stepsUpToTheReset(),
                  standalone ? Lines{"main_initConfig"}
                             : (Lines{"status Closing UPKO USER1.UPKO01.WORK...", "status ", "main_initConfig"}));
        EXPECT_EQ(requests(), standalone ? std::vector<uint32_t>{} : std::vector<uint32_t>{HRB_CLOSE});
        // Standalone the session's name goes alone, without a request.
        EXPECT_STREQ(hiUPKO_sessionName(), "");
    }
    // Open again for the fixture's end.
    ASSERT_EQ(hiUPKOOpenSession(kUpko, nullptr), 0);
}

TEST_F(FileLevelTest, SaveAndCloseWithNothingOpenReturnsAtOnce)
{
    // The marks are invalid afterwards although no file was open: dropping them comes before the
    // early return.
    putMarksOn();
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(calllog_entries(), Lines{});
    EXPECT_FALSE(select_marksAreValid());
    // After a fatal host state nothing is saved or closed.
    openPlan();
    setChanged(1);
    setCannotContinue(1);
    calllog_clear();
    // The result 1 lets the caller go on; it doesn't mean that anything was closed. The changed
    // file is still open and no step was logged.
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_TRUE(calllog_entries().empty());
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
}

TEST_F(FileLevelTest, AFailedSaveAtCloseKeepsTheFileOpenUnlessItMustClose)
{
    // The file's folder is moved away while the file is open: no temporary
    // file can be made beside it, so every save fails.
    const std::string plan = cfgFile("away/plan.kwb");
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    std::filesystem::rename(root() + "/cfg/away", root() + "/cfg/moved");
    // The file was opened but never read, so no save header came with it. One is made here for the
    // save to use.
    savehdr_initNew();
    setChanged(1);
    // Both matches leave text and caption open and go by buttons and icon. That is enough to tell
    // the report of a failed save (OK) from the question whether to try again (Retry and Cancel).
    const kwbtest::BoxMatch saveFailed{std::nullopt, std::nullopt, MB_OK | MB_ICONEXCLAMATION};
    user.answerBox(IDOK, saveFailed);
    // Here a failed save stops the close after one attempt: the result is 0, no reset follows, and
    // the changes stay in memory with the file open.
    EXPECT_EQ(filmain_close(), 0);
    const std::string save = "SaveCFGFile(" + plan + ", 1)";
    EXPECT_EQ(closingSteps(), Lines{save});
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_EQ(getChanged(), 1);

    // Retried until the user gives the changes up, which closes the file.
    const kwbtest::BoxMatch retry{std::nullopt, std::nullopt, MB_RETRYCANCEL | MB_ICONSTOP};
    // Each failed save shows two boxes, the report and then the question, so three rounds need six
    // answers. Retry, Retry, Cancel gives three saves and three questions before the reset.
    for (int answer : {IDRETRY, IDRETRY, IDCANCEL})
        user.answerBox(IDOK, saveFailed).answerBox(answer, retry);
    calllog_clear();
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(closingSteps(), (Lines{save, "filmain_askRetrySave", save, "filmain_askRetrySave", save,
                                     "filmain_askRetrySave", "main_initConfig"}));
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    EXPECT_EQ(getChanged(), 0);
    // The failed saves never touched the original, which is found unchanged under the folder's new
    // name.
    EXPECT_EQ(readFile(root() + "/cfg/moved/plan.kwb"), "plan");
}

TEST_F(FileLevelTest, ASavedChangeIsClosed)
{
    const std::string plan = openPlan();
    savehdr_initNew();
    setChanged(1);
    // The argument 0 doesn't insist on closing, but as the save succeeds the file is closed just
    // the same.
    EXPECT_EQ(main_saveAndCloseFiles(0), 1);
    EXPECT_EQ(closingSteps(), (Lines{"SaveCFGFile(" + plan + ", 1)", "main_initConfig"}));
    EXPECT_FALSE(fMgmt_CFGFileIsOpen());
    EXPECT_NE(readFile(plan), "plan") << "the configuration was written";
}

TEST_F(FileLevelTest, AFileNamedButNotYetReadIsClosedWithoutTouchingIt)
{
    // As the logon leaves a file named on the command line.
    const std::string plan = cfgFile("plan.kwb");
    // HFILE_ERROR stands for "no handle": the configuration has a name, yet no file is open behind
    // it.
    fMgmt_setCFGFileData(plan.c_str(), HFILE_ERROR, FALSE);
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(stepsUpToTheReset(), (Lines{"main_initConfig"}));
    EXPECT_EQ(readFile(plan), "plan");
}

TEST_F(FileLevelTest, AFailedDeleteOfAnEmptyFileIsShownAndExecutionGoesOn)
{
    const std::string gone = root() + "/cfg/gone.kwb";
    user.answerBox(IDOK, {"An attempt was made to delete the zero length file " + gone +
                              ". The following operating system level error occurred:\n\nNo such file or "
                              "directory\n\nExecution will continue normally.",
                          std::string(main_getCaption()), MB_OK | MB_ICONINFORMATION});
    // A failure to delete is no reason to stop. The user sees an information box, the result is
    // false, and the next call deletes an existing empty file without any box.
    EXPECT_FALSE(filmain_deleteEmptyCFGFile(gone.c_str()));
    const std::string plan = cfgFile("plan.kwb", "");
    EXPECT_TRUE(filmain_deleteEmptyCFGFile(plan.c_str()));
    EXPECT_FALSE(exists(plan));
}

TEST_F(FileLevelTest, DescriptionsLoadControllersThenStringsEachUnderItsStatusText)
{
    // The bundled description files lie beside the data-interface library;
    // the types they define are records, made inside a unit of work.
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_TRUE(filmain_loadPhysicalDescriptions());
    EXPECT_EQ(calllog_entries(), (Lines{"status Loading controller physical descriptions...", "status ",
                                        "status Loading string physical descriptions...", "status "}));
    uow_end("");
}

TEST_F(FileLevelTest, TheOpenTimeWarningsShowNothingStandaloneOrWithoutTheirContent)
{
    for (int32_t mode : {KWBMODE_STANDALONE, KWBMODE_NORMAL}) {
        SCOPED_TRACE(mode);
        setKWBMode(mode);
        // Off during the calls and on again at the end of each round, so later tests find the
        // setting as 1. No box is queued, since neither mode should show one.
        setNLTHandlesIQDx(0);
        filmain_warnMultipleDirCUs();
        EXPECT_EQ(filmain_warnExtendedIQD(0, 1), 0);
        EXPECT_EQ(filmain_warnExtendedIQD(0, 0), 0);
        setNLTHandlesIQDx(1);
    }
}

// A work file online, on a host session of version 2.7 with the feature
// bits given.
class OpenTimeWarningTest : public FileLevelTest {
protected:
    void TearDown() override
    {
        // The host session ends before the base fixture takes its own state down, and the two file
        // flags are cleared because the cases below set them program-wide.
        kwbtest::HostSession::end();
        setConfigIsProd(0);
        setTreatPWSAsReadOnly(0);
        FileLevelTest::TearDown();
    }
    void hostWith(uint32_t features)
    {
        // Starting again replaces the feature bits, so a test can call this once for each kind of
        // host it wants to try.
        session_.start(2, 7, features);
        setKWBMode(KWBMODE_NORMAL);
    }
    // A director whose internal segment holds one control unit, made as the
    // program makes one; the segment, to add more.
    static tagSEGMENT* directorWithOneControlUnit()
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, "9032");
        std::strcpy(type->szDevType, "9032");
        type->wClass = 1;
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
        tagSEGMENT* segment = segment_createInController(controller, "SEG");
        tagCUINT* cuInt = cuInt_addToCA(CA_addToSegment(segment, "CA"), "A", 0, 2);
        tagDIRSOC* socket = dirSoc_create(0xFE, dir_saveNew());
        socket->wFlags |= DIRSOC_CUP;
        // The socket comes with a plug already attached. It is destroyed and its pointer cleared
        // before a link is made in its place, as the pointer would otherwise refer to a destroyed
        // record.
        dirPlug_destroy(socket->lpDirPL);
        socket->lpDirPL = nullptr;
        tagDIRLINK* link = dirLink_createInDirSoc(socket);
        // A link may come without a list of its units, so one is made before the first entry is
        // appended.
        if (!link->vlaSubs)
            link->vlaSubs = vla_saveNew(1);
        vla_append(link->vlaSubs, reinterpret_cast<intptr_t>(cuInt));
        // The control unit is entered on both sides, in the director's link and in the segment.
        // The lists hold plain integers, hence the casts of the pointer.
        vla_append(segment->vlaCtrlunits, reinterpret_cast<intptr_t>(cuInt));
        return segment;
    }

private:
    kwbtest::HostSession session_;
};

// The bits every host in these tests has. Adding kFeature3 gives 0x805, the one case whose host
// supports several control units.
constexpr uint32_t kMultiUserAware = 0x801;
constexpr uint32_t kFeature3 = 0x4;
const char kMultipleDirCUsWarning[] =
    "QAV0609W The version of NLT on the host does not fully support switches with multiple internal control units "
    "(present in this UPKO).  Some switch related operations may be refused by NLT.";

TEST_F(OpenTimeWarningTest, SeveralDirectorControlUnitsAreWarnedOfOnlyOnAWritableFileOnAHostLackingTheirSupport)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagSEGMENT* segment = directorWithOneControlUnit();
    uow_end("");
    hostWith(kMultiUserAware);
    filmain_warnMultipleDirCUs();
    EXPECT_TRUE(user.log(PlatLogKind::Beep).empty()) << "one control unit";
    uow_startNull(__FILE_NAME__, __LINE__);
    // The same unit is entered a second time. Two entries are enough for the warning, which shows
    // that it goes by their number and not by whether they differ.
    vla_append(segment->vlaCtrlunits, vla_get(segment->vlaCtrlunits, 0));
    uow_end("");
    // Each case after the first changes one condition, and each change alone silences the warning:
    // support on the host, a production file, or a read-only file.
    struct Case {
        const char* name;
        uint32_t features;
        int32_t production, readOnly;
        bool shown;
    } cases[] = {
        {"host lacks feature 3", kMultiUserAware, 0, 0, true},
        {"host supports feature 3", kMultiUserAware | kFeature3, 0, 0, false},
        {"production file", kMultiUserAware, 1, 0, false},
        {"read-only file", kMultiUserAware, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostWith(c.features);
        setConfigIsProd(c.production);
        setTreatPWSAsReadOnly(c.readOnly);
        // The log keeps growing over the cases, so each one compares with the count taken just
        // before its call.
        const size_t beeps = user.log(PlatLogKind::Beep).size();
        if (c.shown)
            user.answerBox(IDOK, {kMultipleDirCUsWarning, std::nullopt, MB_OK | MB_ICONEXCLAMATION});
        filmain_warnMultipleDirCUs();
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(user.log(PlatLogKind::Beep).size(), beeps + (c.shown ? 1 : 0));
    }
}

TEST_F(OpenTimeWarningTest, AChpidWithoutAMaximumFrameSizeOnA6452ProcessorIsNoExtendedIQDCandidate)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel host;
    tagHPROC* proc = host.proc("P1");
    // The unit type is written straight into the record, and the channel path is then made without
    // a frame size being set, which is the gap this test is about.
    std::strcpy(proc->szProcUnit, "6452");
    host.chpid(proc, 0x10, 0, chpidtype_atoul("OSD"));
    uow_end("");
    hostWith(kMultiUserAware);
    setNLTHandlesIQDx(0);
    EXPECT_EQ(filmain_warnExtendedIQD(0, 1), 0);
    setNLTHandlesIQDx(1);
}

} // namespace
