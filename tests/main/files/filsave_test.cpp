// Saving the configuration file: the Save command's round trip, every step
// of the swap failed in turn and what stays on disk, the extension the
// compression setting asks for, the kept previous version, the questions,
// copies under another name and Copy Configuration Files.
#include "filedlg_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <plat/fault.h>
#include <plat/msgbox.h>

#include "di/msgsave.h"
#include "graf/rptdriver.h"
#include "graf/rptlab.h"
#include "hi/hicache.h"
#include "hi/hihostcalls.h"
#include "hi/hiprod.h"
#include "hi/hiupko.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhdaicount.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/dlgaccess.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/filopen.h"
#include "main/filsave.h"
#include "main/macproc2.h"
#include "objs/file.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "standin_scope.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/file_records.h"
#include "upkolist_script.h"

// POSIX leaves this declaration to the program. The last test walks the list to build the
// environment of the process it spawns.
extern char** environ;

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Text and caption are left open and just the style is fixed, for tests that need a warning to
// appear but do not check its wording.
const kwbtest::BoxMatch kWarningBox{std::nullopt, std::nullopt, MB_OK | MB_ICONEXCLAMATION};

// Fixture for the save tests. What a save reads is global: the open file, its name, the changed
// flag, the object store and the armed file-call failures. SetUp therefore builds a known
// configuration and session, and TearDown puts the flags back so that one test's state does not
// reach the next.
class SaveTest : public maintest::FileTest {
protected:
    void SetUp() override
    {
        // A save online asks the host for the UPKO's time stamp.
        standIn_.emplace();
        FileTest::SetUp();
        statusLine_.emplace();
        // Every list the writer reads belongs to this test's configuration.
        main_initConfig();
        standIn_->openSession(kUpko);
        // Entries logged by the set-up itself are dropped, so that a test sees its own calls. The
        // save header may exist already, and a second one is not made in that case.
        calllog_clear();
        if (savehdr_get() == nullptr)
            savehdr_initNew();
    }
    void TearDown() override
    {
        // Position 0 arms no failure. A test that stops at an ASSERT skips its own disarming call,
        // and a failure left armed would then strike a file call of a later test.
        plat_failFileCall(PlatFileCall::Create, 0, 0);
        statusLine_.reset();
        setDAIMismatch(0);
        setCloseMustPromptBeforeSave(0);
        setCannotContinue(0);
        // The name for saving is global too. An empty string is its resting state, which the copy
        // test also expects after a copy.
        fMgmt_setCFGNameForSave("");
        standIn_.reset();
        FileTest::TearDown();
        // The folder set by useFolder goes after the base teardown, because folder() must still
        // name it while anything above runs. The save header is released last, and just when one
        // is left.
        TearDownFolder();
        if (savehdr_get() != nullptr)
            savehdr_term();
    }

    // Paths in the tests are built from this call, so useFolder has to come before the first file
    // is written. Otherwise the earlier files would lie in the default folder and be missing from
    // folderNames().
    std::string folder() const { return folder_.empty() ? root() + "/cfg" : folder_; }

    static constexpr char kUpko[] = "USER1.UPKO01.WORK";

    kwbtest::StandInHost& host() { return standIn_->host(); }
    std::vector<uint32_t> requests() const { return standIn_->requestFunctions(); }

    // A copy saved as its command saves it, inside a unit of work.
    static bool saveCopyAs(LPCSTR name, BOOL production)
    {
        // The result is held until the unit has ended, because the unit must be closed after a
        // failed copy as well. An open unit would otherwise swallow the next one.
        uow_startNull(__FILE_NAME__, __LINE__);
        const bool saved = filmain_saveCopyAs(name, production);
        uow_end("");
        return saved;
    }

    // "plan.kwb" holding `bytes`, open for update as after an open, and a
    // change made in a unit that is the menu unit.
    std::string openChangedPlan(const std::string& bytes = "old plan")
    {
        // The bytes need not be a configuration: opening takes the file and its handle without
        // reading records. The short text "old plan" then tells the previous version from a
        // written configuration by a plain comparison.
        const std::string path = folder() + "/plan.kwb";
        writeFile(path, bytes);
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        // Write access comes before the change, so that the new cable finds the file already open
        // for update. The log is cleared last, which leaves it empty for the save under test.
        EXPECT_EQ(filmain_reopenCFGFileForUpdate(), 1);
        newCable("C1");
        EXPECT_EQ(getChanged(), 1);
        calllog_clear();
        return path;
    }

    // The names in the folder.
    std::set<std::string> folderNames() const
    {
        // A folder that does not exist yet gives an empty set. Without the check
        // directory_iterator would throw.
        std::set<std::string> names;
        if (!fs::exists(folder()))
            return names;
        for (const auto& entry : fs::directory_iterator(folder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The temporary files in the folder, by content.
    std::vector<std::string> temporaries() const
    {
        // A temporary name is "KWB", four characters and ".TMP", 11 in total, as in "KWB0003.TMP",
        // where position 7 starts the extension. The length is tested before substr(7), which
        // would throw for a name shorter than seven characters.
        std::vector<std::string> found;
        for (const std::string& name : folderNames())
            if (name.rfind("KWB", 0) == 0 && name.size() == 11 && name.substr(7) == ".TMP")
                found.push_back(folder() + "/" + name);
        return found;
    }
    // The one holding the old file's bytes, or the configuration written.
    std::string temporaryHolding(const std::string& bytes) const
    {
        // An empty argument does not look for an empty file: it asks for the temporary that starts
        // like a configuration. With no match the returned phrase lands in the expected text, so a
        // failing comparison shows which file was absent.
        for (const std::string& path : temporaries())
            if (bytes.empty() ? isConfiguration(readFile(path)) : readFile(path) == bytes)
                return path;
        return "(none holds it)";
    }

    // The message boxes shown so far: their texts, and whether each was a
    // warning.
    struct Box {
        std::string text;
        bool warning;
    };
    std::vector<Box> boxes() const
    {
        // The texts are taken back out of the log, which grows through the whole test. Callers
        // that need the boxes of one step compare the size before and after it.
        std::vector<Box> shown;
        const std::string head = "message box \"";
        for (const std::string& line : user.log(PlatLogKind::MessageBox)) {
            // The search runs from the end because the text may itself hold quotation marks. A
            // line that lacks one of the three marks is passed over.
            const size_t end = line.rfind("\" (caption \"");
            // The mark is eight characters long, so the hexadecimal digits begin at style + 8. A
            // style of 0x30 masked with MB_ICONMASK gives MB_ICONEXCLAMATION and counts as a
            // warning, while 0x10, the stop icon, does not.
            const size_t style = line.rfind("style 0x");
            if (line.rfind(head, 0) == 0 && end != std::string::npos && style != std::string::npos)
                shown.push_back(
                    {line.substr(head.size(), end - head.size()),
                     (std::stoul(line.substr(style + 8), nullptr, 16) & MB_ICONMASK) == MB_ICONEXCLAMATION});
        }
        return shown;
    }

    // A configuration file's first record is its save header.
    static bool isConfiguration(const std::string& bytes)
    {
        // The record type starts at byte 8, after four bytes of length and four of sequence
        // number, and the size check keeps that index inside the string. Just the first record is
        // looked at, so a configuration cut short passes too; completeConfiguration is the check
        // for a whole file.
        return bytes.size() > RDWRT_RECHDR_SIZE && static_cast<uint8_t>(bytes[8]) == RDWRT_REC_HEADER;
    }

    // A fresh store, then the file read into it, as an open reads it.
    static void readInto(HFILE file, LPCSTR name)
    {
        // Replacing the pools ends the life of the objects in them, so a pointer taken before this
        // call must not be used after it. Reading starts at the handle's current position: a
        // caller passing a handle that has been in use rewinds it first.
        uow_startNull(__FILE_NAME__, __LINE__);
        savehdr_term();
        op_freePools();
        op_allocPools();
        rdwrt_init();
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_readFile(file, name, &bytes));
        uow_end("");
    }

    // A file's records after its save header, which holds the time of the
    // save.
    static std::string recordsAfterHeader(const std::string& bytes)
    {
        // The second record's offset is where the comparable part begins. Fewer than two records
        // give an empty string, so a test comparing two files also checks that one side is not
        // empty; two unreadable files would otherwise count as equal.
        const std::vector<kwbtest::FileRecord> records = kwbtest::recordsOfFile(bytes);
        return records.size() < 2 ? std::string() : bytes.substr(records[1].at);
    }

    // Another folder for the test's files, removed after it.
    void useFolder(const std::string& path) { folder_ = path; }
    void TearDownFolder()
    {
        // The default folder lies under root() and is not removed here. An empty folder_ must not
        // reach remove_all.
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

private:
    // These are optionals so that they can be built in SetUp and ended at a chosen point of
    // TearDown, before the base teardown, and not when the fixture object is destroyed.
    std::optional<maintest::StatusLineInCallLog> statusLine_;
    std::optional<maintest::StandInScope> standIn_;
    std::string folder_;
};

// Runs the command itself and not filmain_save, so the menu, the status line and the undo state
// are covered along with the file. Reading the result back needs no reopening, because the save
// leaves a usable handle.
TEST_F(SaveTest, SaveWritesTheChangedConfigurationInPlaceAndLeavesItOpenForUpdate)
{
    const std::string plan = openChangedPlan();
    main_command(IDM_FILE_SAVE);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_STREQ(fMgmt_getCFGName(), plan.c_str());
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(getSaved(), 1);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace") << "the menu unit was committed";
    EXPECT_TRUE(undoGreyed());
    const Lines& log = calllog_entries();
    // A line that is absent gives the log's length, so a missing "Writing" line fails the
    // comparison below. Since the first match counts, the message has to come before the first
    // clearing of the status line.
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("status Writing " + plan + "..."), at("status "));
    EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"});
    EXPECT_TRUE(isConfiguration(readFile(plan)));
    // The file holds the whole configuration: read back and saved again, it
    // gives the same records. (Two stores read apart are not compared in
    // memory: their records link to their blocks, which lie elsewhere.)
    HFILE file = fMgmt_getCFGFileHandle();
    // The handle's position after a save is not at the start, and readInto reads from wherever it
    // stands.
    ASSERT_EQ(file_setPosition(file, 0), 0);
    readInto(file, fMgmt_getCFGName());
    const std::string again = root() + "/again.kwb";
    ASSERT_TRUE(saveCopyAs(again.c_str(), FALSE));
    // Guards the next comparison, since recordsAfterHeader returns an empty string for a file it
    // finds too few records in.
    EXPECT_NE(recordsAfterHeader(readFile(plan)), "");
    EXPECT_EQ(recordsAfterHeader(readFile(again)), recordsAfterHeader(readFile(plan)));
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 1);
    EXPECT_NE(findSpecialView(getInitialViewName()), nullptr);
}

// The cases follow the order of the swap: create, write, flush and close the temporary file, link
// the old file to a second name, rename the new one onto the name, sync the folder, delete the
// second name. Up to the close a failure discards the temporary. From the link on it is kept and
// named in the message. Once the rename is done the save counts as successful, whatever follows.
TEST_F(SaveTest, EveryFailedStepLeavesACompleteFileUnderTheNameAndSaysWhereTheChangesAre)
{
    // What lies in the folder after a case. "New" before the rename means a temporary holding the
    // changes, and after it the plan itself; "Backup" is the temporary name under which the old
    // bytes were kept. In NewAndBackup, for example, the plan holds the configuration and one
    // temporary holds "old plan".
    enum class Left { OldOnly, OldAndNewTemporary, OldNewAndBackup, NewAndBackup, NewOnly };
    const std::string plan = folder() + "/plan.kwb";
    const std::string diskFull = "Error writing " + plan + ".\r\n\r\nThe disk is probably full.";
    const std::string writeFault = "Error writing " + plan + ".\r\n\r\n29: Write fault";
    const std::string notOnDisk = "The changes to " + plan +
                                  " have been saved, however they may not survive a power loss: the folder of the "
                                  "file could not be written to disk.\r\n\r\n29: Write fault";
    struct Case {
        const char* step;
        PlatFileCall call;
        DWORD error;
        // The expected return of filmain_save. It is 1 for the last two cases although their step
        // failed, because the changes already lie under the name, and the changed flag must be 0
        // exactly in those cases.
        int32_t result;
        Left left;
        std::string text; // where the case does not name the files it left
    } cases[] = {
        {"creating the temporary file", PlatFileCall::Create, ERROR_ACCESS_DENIED, 0, Left::OldOnly, ""},
        {"creating it on a full disk", PlatFileCall::Create, ERROR_DISK_FULL, 0, Left::OldOnly, diskFull},
        {"writing (disk full)", PlatFileCall::Write, ERROR_DISK_FULL, 0, Left::OldOnly, diskFull},
        {"writing (I/O error)", PlatFileCall::Write, ERROR_WRITE_FAULT, 0, Left::OldOnly, writeFault},
        {"flushing (disk full)", PlatFileCall::Flush, ERROR_DISK_FULL, 0, Left::OldOnly, diskFull},
        {"flushing (I/O error)", PlatFileCall::Flush, ERROR_WRITE_FAULT, 0, Left::OldOnly, writeFault},
        {"closing the temporary file", PlatFileCall::Close, ERROR_DISK_FULL, 0, Left::OldOnly, diskFull},
        {"keeping the old file", PlatFileCall::Link, ERROR_ACCESS_DENIED, 0, Left::OldAndNewTemporary, ""},
        {"renaming onto the name", PlatFileCall::Rename, ERROR_ACCESS_DENIED, 0, Left::OldNewAndBackup, ""},
        {"syncing the folder", PlatFileCall::SyncFolder, ERROR_WRITE_FAULT, 1, Left::NewOnly, notOnDisk},
        {"removing the backup", PlatFileCall::Delete, ERROR_ACCESS_DENIED, 1, Left::NewAndBackup, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The failed link, rename and delete leave temporaries on purpose. They go before the next
        // case, whose file counts and name lookups would otherwise include them.
        for (const std::string& path : temporaries())
            fs::remove(path);
        openChangedPlan();
        // The writer's own failure box is the base library's warning.
        user.answerBox(IDOK);
        // Boxes from earlier cases are still in the log, so one more than before means that this
        // step showed a single message.
        const size_t shown = boxes().size();
        // Armed after openChangedPlan, because counting starts here: position 1 is the first call
        // of that kind made by the save, not by the preparation.
        plat_failFileCall(c.call, 1, c.error);
        EXPECT_EQ(filmain_save(), c.result);
        plat_failFileCall(c.call, 0, 0);
        EXPECT_EQ(user.pending(), 0u);
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_TRUE(boxes().back().warning);
        const std::string text = boxes().back().text;
        EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate()) << "write access taken again";
        EXPECT_EQ(getChanged(), c.result ? 0 : 1);
        // The two temporaries are told apart by content, since their names are chosen by the save.
        // In cases without one of them the lookup gives its placeholder phrase, and the expected
        // text there does not use it.
        const std::string tmp1 = temporaryHolding("");
        const std::string tmp2 = temporaryHolding("old plan");
        switch (c.left) {
        case Left::OldOnly:
            EXPECT_EQ(readFile(plan), "old plan");
            EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"});
            if (c.text.empty()) {
                const std::string head = "QAV0207E Error opening temporary PWS config file " + folder() + "/KWB";
                EXPECT_EQ(text.substr(0, head.size()), head);
                // The four characters after "KWB" are skipped because the number of the temporary
                // file cannot be foreseen. The text on both sides of them is compared in full.
                EXPECT_EQ(text.substr(head.size() + 4), ".TMP.\r\n\r\nPerhaps the disk is write protected.");
            } else
                EXPECT_EQ(text, c.text);
            break;
        case Left::OldAndNewTemporary:
            EXPECT_EQ(readFile(plan), "old plan");
            EXPECT_EQ(temporaries().size(), 1u);
            EXPECT_EQ(text, "QAV0208E Error trying to backup PWS config file " + plan +
                                ".\r\n\r\nThe changes have been saved to temporary file " + tmp1 + ".");
            break;
        case Left::OldNewAndBackup:
            EXPECT_EQ(readFile(plan), "old plan");
            EXPECT_EQ(temporaries().size(), 2u);
            EXPECT_EQ(text, "QAV0209E Error trying to save PWS config file " + plan +
                                ".\r\n\r\nThe original file has been renamed to " + tmp2 +
                                " and the changes have been saved to temporary file " + tmp1 + ".");
            break;
        case Left::NewAndBackup:
            EXPECT_TRUE(isConfiguration(readFile(plan)));
            EXPECT_EQ(temporaries().size(), 1u);
            EXPECT_EQ(text, "QAV0210E The changes to PWS config file " + plan +
                                " have been saved, however the temporary file " + tmp2 + " could not be removed.\r\n");
            break;
        case Left::NewOnly:
            EXPECT_TRUE(isConfiguration(readFile(plan)));
            EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"}) << "the old version's second name is gone";
            EXPECT_EQ(text, c.text);
            break;
        }
        // A failed save leaves the file open and the change pending. Both are cleared here so that
        // the next case opens the plan anew.
        fMgmt_closeCFGFile();
        setChanged(0);
    }
}

// A production configuration's save appends the host-record cache section
// (the host interface's own writer here): a write failing at any point of
// the data or the section fails the save and leaves the previous file, with
// its section, as it was. A production file takes no changes: each save
// writes the same configuration again.
TEST_F(SaveTest, AWriteFailingAnywhereInAProductionSaveLeavesThePreviousFileReadable)
{
    // The previous call table is returned and put back at the end of the test. It is global, so
    // leaving this one installed would change which host calls later tests make.
    RHHostCalls* host = rh_installHostCalls(&hi_hostCalls());
    openChangedPlan();
    uow_start(__FILE_NAME__, __LINE__);
    tagHUPKO* upko = objs_getHUPKOPtr();
    // The record is handed to undo before it is altered, so that the unit knows its former
    // content. The rename also comes before setConfigIsProd, as a production configuration takes
    // no changes.
    undo_save(&upko->hdr);
    lstrcpy(upko->szUpkoName, "SYS1.IODF07");
    uow_end("upko");
    setConfigIsProd(1);
    // Enough records for the section to take more than one of its blocks.
    lh_setEnlargeAllowed(true);
    // The ids run from 0 to 11999, which makes 12000 distinct records. The same number is expected
    // in the cache at the end, after the file has been read back.
    for (uint32_t id = 0; id < 12000; ++id) {
        LHDAI dai{};
        dai.ulDevId = id;
        lh_addLHDAI(&dai);
    }
    lh_setEnlargeAllowed(false);
    // The first save moves the file to its production name, so it may make different calls from
    // those that follow. The second one, counted from zero after the reset, is the pattern that
    // the loop repeats.
    ASSERT_EQ(filmain_save(), 1);
    plat_failFileCall(PlatFileCall::Write, 0, 0);
    ASSERT_EQ(filmain_save(), 1);
    const uint32_t writes = plat_fileCallCount(PlatFileCall::Write);
    ASSERT_GT(writes, 2u) << "the data, then the section's blocks";
    // The production file takes its own extension.
    const std::string plan = fMgmt_getCFGName();
    EXPECT_EQ(plan, folder() + "/plan.kwr");
    const std::string saved = readFile(plan);
    const std::set<std::string> names = folderNames();
    // Each write of a save fails once, in order. If a save made five writes, the loop would run
    // with n from 1 to 5, covering the data and the section's blocks alike.
    for (uint32_t n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        user.answerBox(IDOK);
        plat_failFileCall(PlatFileCall::Write, n, ERROR_WRITE_FAULT);
        EXPECT_EQ(filmain_save(), 0);
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        EXPECT_EQ(user.pending(), 0u);
        // Compared inside EXPECT_TRUE so that a difference does not print two whole files.
        EXPECT_TRUE(readFile(plan) == saved) << "the previous file, byte for byte";
        EXPECT_EQ(folderNames(), names) << "no temporary file left";
        // After one bad round the file on disk may no longer equal the saved copy, and the
        // remaining rounds would just repeat that failure.
        if (HasFailure())
            break;
    }
    // It opens whole: the configuration, then its cache section.
    fMgmt_closeCFGFile();
    // The cache still holds the records added above. It is emptied before the read, so the count
    // checked below can come from nothing but the file's section.
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    uow_startNull(__FILE_NAME__, __LINE__);
    // The same fresh store as in readInto, but followed by filmain_readConfigFile, which also
    // takes in the cache section after the configuration.
    savehdr_term();
    op_freePools();
    op_allocPools();
    rdwrt_init();
    int32_t upgrade = 0;
    EXPECT_TRUE(filmain_readConfigFile(&upgrade));
    uow_end("");
    EXPECT_EQ(ll_countUsed(&lhDAICache), 12000);
    fMgmt_closeCFGFile();
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    setConfigIsProd(0);
    rh_installHostCalls(host);
}

// After the swap the changes are under the name: a reopen that another
// program refuses write access says so with the system's message, and the
// save stands, with the new file open for reading, never with no file open.
// The next change asks for write access again (the unit of work's end).
TEST_F(SaveTest, AReopenRefusedAfterTheSwapIsReportedAndLeavesTheSavedFileOpenForReading)
{
    const std::string plan = openChangedPlan();
    // The reopen's update open is the save's last file open.
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    // A trial save with nothing armed, which counts the file opens. The next save makes the same
    // calls, so that count is the position of the last open, the one for update.
    ASSERT_EQ(filmain_save(), 1);
    const uint32_t opens = plat_fileCallCount(PlatFileCall::Create);
    // At least two opens are expected: one for the temporary file, one for taking the saved file
    // again. With a single one the failure below would hit the temporary file instead.
    ASSERT_GT(opens, 1u);
    newCable("C2");
    ASSERT_EQ(getChanged(), 1);
    user.answerBox(IDOK, {"QAV0203E Error opening PWS config file " + plan +
                              " for update: Access denied.\n\nThe file may be in use by another user or be "
                              "write-protected.",
                          std::nullopt, MB_OK | MB_ICONSTOP});
    plat_failFileCall(PlatFileCall::Create, opens, ERROR_ACCESS_DENIED);
    EXPECT_EQ(filmain_save(), 1);
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"});
    EXPECT_TRUE(isConfiguration(readFile(plan)));
    // The handle left open reads the file saved.
    HFILE file = fMgmt_getCFGFileHandle();
    ASSERT_EQ(file_setPosition(file, 0), 0);
    readInto(file, fMgmt_getCFGName());
    // Both C1 and C2 come back, so the handle left open reads the file of the second save and not
    // the version it replaced.
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 2);
}

// The leftovers are written after the plan is opened, so the save itself has to cope with them.
// The first save is stopped at its link and adds a temporary of its own; the second must still
// find free names and must not overwrite a foreign file.
TEST_F(SaveTest, ASaveNeverTripsOverTemporaryFilesLeftBehind)
{
    const std::string plan = openChangedPlan();
    // A backup name the save may form is taken already.
    for (int i = 0; i < 8; ++i)
        writeFile(folder() + "/KWB" + "000" + std::to_string(i) + ".TMP", "left behind");
    user.answerBox(IDOK, kWarningBox);
    plat_failFileCall(PlatFileCall::Link, 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(filmain_save(), 0);
    newCable("C2");
    EXPECT_EQ(filmain_save(), 1);
    EXPECT_TRUE(isConfiguration(readFile(plan)));
    EXPECT_EQ(readFile(folder() + "/KWB0003.TMP"), "left behind");
}

TEST_F(SaveTest, WithCompressionOnAPlainNameIsSavedUnderTheCompressedOne)
{
    kwbtest::checkLeaksBeforeTheMachine();
    // The setting is global and outlives the test's objects, so it is switched off again after the
    // file is closed. Left on, it would turn a later test's plain save into a compressed one.
    file_setCompression(TRUE);
    const std::string plan = openChangedPlan();
    EXPECT_EQ(filmain_save(), 1);
    const std::string packed = folder() + "/plan.kwbz";
    EXPECT_STREQ(fMgmt_getCFGName(), packed.c_str());
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwbz"});
    // The length is given explicitly. These four bytes are the signature that begins a zip
    // archive's first entry.
    EXPECT_EQ(readFile(packed).substr(0, 4), std::string("PK\x03\x04", 4)) << "a zip file";
    fMgmt_closeCFGFile();
    file_setCompression(FALSE);
}

TEST_F(SaveTest, AnotherFileUnderTheCompressedNameIsReplacedOnlyWhenTheUserSaysSo)
{
    kwbtest::checkLeaksBeforeTheMachine();
    file_setCompression(TRUE);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        // Both files are written anew for each answer. "No" must leave the two of them and the
        // pending change as they were, while "Yes" replaces the packed file and removes the plain
        // one.
        const std::string packed = cfgFile("plan.kwbz", "another file");
        const std::string plan = openChangedPlan();
        user.answerBox(answer, {"The configuration file has to be saved compressed but the current file name " + plan +
                                    " indicates an uncompressed file.\nA file with name " + packed +
                                    " already exists.\nDo you want to replace it?",
                                std::nullopt, MB_YESNO | MB_ICONEXCLAMATION});
        EXPECT_EQ(filmain_save(), answer == IDYES ? 1 : 0);
        EXPECT_EQ(user.pending(), 0u);
        if (answer == IDNO) {
            EXPECT_EQ(readFile(packed), "another file");
            EXPECT_EQ(readFile(plan), "old plan");
            EXPECT_EQ(getChanged(), 1);
        } else {
            EXPECT_EQ(readFile(packed).substr(0, 4), std::string("PK\x03\x04", 4)) << "a zip file";
            EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwbz"}) << "the old plan.kwb is gone";
        }
        fMgmt_closeCFGFile();
        setChanged(0);
    }
    file_setCompression(FALSE);
}

TEST_F(SaveTest, AfterAnAttachmentMismatchThePreviousVersionIsKeptBesideTheFile)
{
    char before[MAX_PATH];
    GetCurrentDirectory(MAX_PATH, before);
    // An oldcfg.kwb that exists already is replaced, not preserved: afterwards it holds "old
    // plan", the version just before this save, and "older version" is gone.
    cfgFile("oldcfg.kwb", "older version");
    const std::string plan = openChangedPlan();
    setDAIMismatch(1);
    EXPECT_EQ(filmain_save(), 1);
    EXPECT_EQ(readFile(folder() + "/oldcfg.kwb"), "old plan");
    EXPECT_EQ(folderNames(), (std::set<std::string>{"oldcfg.kwb", "plan.kwb"}));
    char after[MAX_PATH];
    GetCurrentDirectory(MAX_PATH, after);
    EXPECT_STREQ(after, before) << "the current directory is left alone";
    // The kept version belongs in the folder of the configuration. This checks that it was not
    // also dropped into the process's current directory.
    EXPECT_NE(::access((std::string(after) + "/oldcfg.kwb").c_str(), F_OK), 0);
}

TEST_F(SaveTest, AtCloseAResynchronisationAloneMayBeLeftUnsaved)
{
    const std::string question = "The only action against the database was a resychronization due to timestamp "
                                 "conflicts. If desired, you may close the database without committing this "
                                 "change.\r\n\r\nSave the resychronization changes?";
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        const std::string plan = openChangedPlan();
        setCloseMustPromptBeforeSave(1);
        user.answerBox(answer, {question, std::nullopt, MB_YESNO | MB_ICONSTOP});
        // The second argument 1 marks a save made for a close. "No" also returns 1 and clears the
        // changed flag, since leaving the resynchronisation unsaved is a valid end and the close
        // may go on; the file's bytes show which way it went.
        EXPECT_EQ(SaveCFGFile(fMgmt_getCFGName(), 1), 1);
        EXPECT_EQ(getChanged(), 0);
        EXPECT_EQ(readFile(plan) == "old plan", answer == IDNO);
        // Saving outside a close does not ask.
        newCable("C2");
        EXPECT_EQ(SaveCFGFile(fMgmt_getCFGName(), 0), 1);
        EXPECT_EQ(user.pending(), 0u);
        fMgmt_closeCFGFile();
    }
}

TEST_F(SaveTest, OnlyTheRecordsOwnNameAsksTheHostForTheTimeStampAndAFatalStateBacksOutLocally)
{
    kwbtest::FakeHost fake;
    kwbtest::FakeHostScope scope(fake);
    const std::string plan = openChangedPlan();
    host().server().clearLog();
    // The temporary string has the same characters as the record's name but another address. No
    // request follows, so the time stamp is asked for by which pointer is passed, not by what it
    // spells. Code that copies the name before calling changes the behaviour.
    EXPECT_EQ(SaveCFGFile(std::string(plan).c_str(), 0), 1);
    EXPECT_TRUE(requests().empty()) << "a copy of the name";
    newCable("C2");
    EXPECT_EQ(SaveCFGFile(fMgmt_getCFGName(), 0), 1);
    EXPECT_EQ(requests(), std::vector<uint32_t>{HRB_IVIEW}) << "the UPKO's record read again for its time stamp";
    EXPECT_TRUE(fake.log().empty());

    // In a fatal state the menu unit is backed out, without the host.
    tagCABLE* cable = newCable("C3");
    const std::string name = cable->szName;
    // This unit is deliberately not ended. The save in the fatal state thus meets both a unit in
    // progress, the rename, and a finished menu unit, the creation of C3.
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C4");
    setCannotContinue(1);
    host().server().clearLog();
    calllog_clear();
    EXPECT_EQ(SaveCFGFile(fMgmt_getCFGName(), 0), 1);
    EXPECT_TRUE(requests().empty());
    const Lines& log = calllog_entries();
    // hiUOWEnd is the one unit-of-work call to the host interface that may appear. Any other entry
    // starting with "hiUOW" would mean that the host was asked to undo something.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.rfind("hiUOW", 0) == 0 && line != "hiUOWEnd"; }),
              0)
        << "nothing backed out on the host";
    // C1 and C2 were committed by the saves above, so they stay. C3 goes together with its
    // unfinished rename, which leaves two cables.
    EXPECT_EQ(op_countObjs(TYPE_CABLE), 2) << "the third cable's unit is backed out";
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_TRUE(undo_inProgressIsEmpty());
    fMgmt_closeCFGFile();
}

TEST_F(SaveTest, TheRetryQuestionGivesUpByClosingTheFileUnsaved)
{
    const std::string text = "QAV0200E The PWS config file has not been saved\r\n\r\nYou may retry after rectifying "
                             "the problem\r\n(for example by switching to Windows Explorer and\r\nfreeing some disk "
                             "space).\r\nIf you Cancel the file will not be saved.";
    for (int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(answer);
        openChangedPlan();
        user.answerBox(answer, {text, std::nullopt, MB_RETRYCANCEL | MB_ICONSTOP});
        // The return says whether the user gave up, so it runs the other way from a save's result:
        // 1 for Cancel, 0 for Retry. On Cancel the file is closed and the change dropped; on Retry
        // both stay for another attempt.
        EXPECT_EQ(filmain_askRetrySave(), answer == IDCANCEL ? 1 : 0);
        EXPECT_EQ(fMgmt_CFGFileIsOpen(), answer == IDRETRY);
        EXPECT_EQ(getChanged(), answer == IDRETRY ? 1 : 0);
        fMgmt_closeCFGFile();
        setChanged(0);
    }
}

TEST_F(SaveTest, ACopyIsWrittenWithoutTouchingTheOpenFile)
{
    const std::string plan = openChangedPlan();
    // Compared after the copy, to show that the open file was not closed and opened again on the
    // way.
    const HFILE handle = fMgmt_getCFGFileHandle();
    const std::string copy = folder() + "/copy.kwb";
    EXPECT_TRUE(saveCopyAs(copy.c_str(), FALSE));
    EXPECT_TRUE(isConfiguration(readFile(copy)));
    EXPECT_STREQ(fMgmt_getCFGName(), plan.c_str());
    EXPECT_EQ(fMgmt_getCFGFileHandle(), handle);
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getChanged(), 1);
    EXPECT_STREQ(fMgmt_getCFGNameForSave(), "");
    EXPECT_EQ(readFile(plan), "old plan");

    // A copy that cannot be written is not left behind.
    const std::string other = folder() + "/other.kwb";
    user.answerBox(
        IDOK, {"QAV0211E Error creating PWS config file " + other + ".\r\n\r\nPerhaps the disk is write protected.",
               std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    // Two failures at different depths. At the create there is no file yet; at the write the new
    // file exists in part and has to be removed again. Afterwards the folder must list just the
    // first copy and the plan.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(saveCopyAs(other.c_str(), FALSE));
    user.answerBox(IDOK);
    plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL);
    EXPECT_FALSE(saveCopyAs(other.c_str(), FALSE));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(folderNames(), (std::set<std::string>{"copy.kwb", "plan.kwb"}));
}

TEST_F(SaveTest, AProductionCopyOfAWorkFileFillsTheCacheFromTheHostFirst)
{
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    openChangedPlan();
    const std::string production = folder() + "/plan.kwr";
    host().server().clearLog();
    // The name is given without an extension, and the production flag makes it "plan.kwr". The
    // open work file keeps its own name beside it.
    EXPECT_TRUE(saveCopyAs((folder() + "/plan").c_str(), TRUE));
    EXPECT_TRUE(isConfiguration(readFile(production)));
    ASSERT_FALSE(requests().empty()) << "the cache is filled from the host";
    rh_installHostCalls(previous);
}

TEST_F(SaveTest, CopyConfigurationFilesNamesTheTargetUPKOOnlyInTheCopy)
{
    const std::string plan = openChangedPlan();
    // The save puts this UPKO name into the plan on disk, which the loop at the end reads back. It
    // has to happen before the copy, which writes another name into its own file.
    fMgmt_setUPKOName("USER1.UPKO01.WORK");
    ASSERT_EQ(filmain_save(), 1);
    const std::string copy = folder() + "/upko02.kwb";
    // The targets stand on the host, as the list offers them.
    host().server().store().define("USER1.UPKO02.WORK");
    host().server().store().define("USER1.UPKO03.WORK");
    maintest::scriptUPKOChoice(user, UPKOLIST_COPY_DIALOG, "USER1.UPKO02.WORK", copy);
    // The command's DAI check reads the host's DAIs when no count is known yet.
    rhSetDAICountDefined(0);
    host().server().clearLog();
    main_command(IDM_FILE_COPY_FILES);
    // The list, then the target is looked at and copied onto; then the DAIs
    // are counted and the menu reads the UPKO's access.
    EXPECT_EQ(requests(), (std::vector<uint32_t>{HRB_IGET, HRB_IVIEW, HRB_COPY, HRB_GET, HRB_IVIEW}));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(count("status Copying UPKO USER1.UPKO01.WORK to USER1.UPKO02.WORK...") == 1);
    // The target's name is written into the copy but must not stay in the store, or the next save
    // would put the plan under the wrong UPKO.
    EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, "USER1.UPKO01.WORK");
    EXPECT_EQ(getChanged(), 0);

    // The host copy counts, whatever the file write gives.
    runAs(IDM_FILE_COPY_FILES);
    maintest::scriptUPKOChoice(user, UPKOLIST_COPY_DIALOG, "USER1.UPKO03.WORK", copy);
    user.answerBox(IDYES, kwbtest::BoxMatch{std::nullopt, "Copy File To", std::nullopt});
    user.answerBox(IDOK, kWarningBox);
    // Just the file write fails here. The host copy onto USER1.UPKO03.WORK is done by then, so the
    // command still reports success, after a question about replacing the file and a warning.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(filmain_copyConfigFiles());

    // Read back, each file names its own UPKO.
    for (const auto& [path, upko] : {std::pair{plan, "USER1.UPKO01.WORK"}, std::pair{copy, "USER1.UPKO02.WORK"}}) {
        SCOPED_TRACE(path);
        // Closing alone is not enough between the files: fMgmt_reset also drops what is remembered
        // of the last one, so each open starts from nothing.
        fMgmt_closeCFGFile();
        fMgmt_reset();
        ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
        readInto(fMgmt_getCFGFileHandle(), path.c_str());
        // The copy still names USER1.UPKO02.WORK. The second command chose UPKO03 for the same
        // path, but its write failed, and the file from the first command was left in place.
        EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, upko);
    }
}

TEST_F(SaveTest, CloseShowsTheEmptyDiagramFittedWhetherAFileWasOpenOrNot)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        if (open)
            openChangedPlan();
        // Previous view and current dialog are set to values that differ from their cleared state,
        // so that the checks after the close show a real reset.
        setPreviousView(1);
        dlg_setCurrentDialog(window());
        calllog_clear();
        main_command(IDM_FILE_CLOSE);
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(dlg_getCurrentDialog(), nullptr) << "the access state is reset";
        EXPECT_EQ(getPreviousView(), 0);
        EXPECT_EQ(getOKToPaint(), 1);
        // Just the four kinds of entry that mark the order of a close are kept. Other log lines
        // may come and go without breaking the test.
        Lines steps;
        for (const std::string& line : calllog_entries())
            if (line.rfind("SaveCFGFile", 0) == 0 || line == "main_initConfig" || line == "diagram_build" ||
                line == "paint_ZoomFitWind")
                steps.push_back(line);
        Lines expected;
        if (open)
            expected.insert(expected.end(), {"SaveCFGFile(" + folder() + "/plan.kwb, 1)", "main_initConfig"});
        expected.insert(expected.end(), {"diagram_build", "paint_ZoomFitWind"});
        // Steps beyond the expected ones are cut off, so the comparison covers the beginning of
        // the sequence. A sequence that is too short is not lengthened and still fails.
        steps.resize(std::min(steps.size(), expected.size()));
        EXPECT_EQ(steps, expected);
    }
}

// A file whose records are framed to the end: each record's length within
// the file, the sequence counting up from 0, the end record last.
bool completeConfiguration(const std::string& bytes)
{
    // A record begins with four bytes of length, four of sequence number and two of type, low byte
    // first: the length bytes 10 01 00 00 in hexadecimal give 272. The loop condition keeps the
    // header inside the string, so empty input falls through to false.
    uint32_t sequence = 0;
    for (size_t at = 0; at + RDWRT_RECHDR_SIZE <= bytes.size(); ++sequence) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
        // The top byte is widened to unsigned before the shift. As a plain int, a value of 0x80 or
        // more would be shifted into the sign bit.
        const uint32_t length = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        const uint32_t number = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
        // A length below the header size would stop the walk from advancing, with 0 repeating the
        // same record. Subtracting from the size, and not adding to the offset, keeps the
        // comparison from overflowing.
        if (length < RDWRT_RECHDR_SIZE || length > bytes.size() - at || number != sequence)
            return false;
        // The end record has to close exactly at the last byte, so trailing bytes make the file
        // incomplete. Running out of records without meeting it gives false below.
        if ((p[8] | p[9] << 8) == RDWRT_REC_END)
            return at + length == bytes.size();
        at += length;
    }
    return false;
}

TEST_F(SaveTest, ASaveKilledAnywhereLeavesTheOldOrTheNewFileUnderTheNameAndOnlyTemporaryFilesBeside)
{
    // A kill leaves what the page cache holds, on any file system: in memory
    // where there is one the syncs of the saves cost little.
    char shm[] = "/dev/shm/kwbkill-XXXXXX";
    // mkdtemp fills in the X characters, so shm is the real path when useFolder gets it. Without
    // such a folder the test runs in the default one and is just slower.
    if (fs::is_directory("/dev/shm") && ::mkdtemp(shm) != nullptr)
        useFolder(shm);
    const std::string plan = openChangedPlan();
    // A configuration of some megabytes, so that its temporary file is
    // written in several pieces.
    uow_start(__FILE_NAME__, __LINE__);
    // The cables are made directly in one unit, which undo_saveNew needs to be open. Names run
    // from "K0" to "K11999", and lstrcpyn bounds them to the field.
    for (int i = 0; i < 12000; ++i) {
        auto* cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
        lstrcpyn(cable->szName, ("K" + std::to_string(i)).c_str(), sizeof cable->szName);
    }
    uow_end("many cables");
    ASSERT_EQ(filmain_save(), 1);
    const std::string previous = readFile(plan);
    ASSERT_TRUE(completeConfiguration(previous));

    // The file calls of one whole save, by kind.
    const PlatFileCall kinds[] = {PlatFileCall::Create,     PlatFileCall::Write, PlatFileCall::Flush,
                                  PlatFileCall::Close,      PlatFileCall::Link,  PlatFileCall::Rename,
                                  PlatFileCall::SyncFolder, PlatFileCall::Delete};
    // The trial save calls SaveCFGFile directly, as the children do, so that their file calls
    // match the ones counted here. The reset beforehand starts the counts at zero.
    setChanged(1);
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    ASSERT_EQ(SaveCFGFile(fMgmt_getCFGName(), 0), 1);
    std::vector<std::pair<PlatFileCall, uint32_t>> points;
    // One point per call: three writes and one rename would give (Write, 1), (Write, 2), (Write,
    // 3) and (Rename, 1). A kind that the save does not use adds none.
    for (PlatFileCall kind : kinds)
        for (uint32_t n = 1; n <= plat_fileCallCount(kind); ++n)
            points.emplace_back(kind, n);
    ASSERT_GE(plat_fileCallCount(PlatFileCall::Write), 2u) << "the file is written in pieces";
    const std::string saved = readFile(plan);
    ASSERT_TRUE(completeConfiguration(saved));
    // Closed before the forks, so that a child opens the file itself and does not share an
    // inherited handle with the test.
    fMgmt_closeCFGFile();

    // A child opens the file as the program does and saves it; it is killed
    // at the chosen call, before that call changes anything.
    for (const auto& [kind, n] : points) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " #" + std::to_string(n));
        // The child starts with a copy of the parent's store, so it can save without reading the
        // file. It leaves through _exit, which skips the test framework's and the parent's
        // clean-up code in the copied process.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool opened = filmain_openCFGFile(plan.c_str()) && filmain_reopenCFGFileForUpdate() == 1;
            setChanged(1);
            // Armed after the open, since the points were counted over the save alone. If the save
            // ends without reaching the call, the child exits normally and the WIFSIGNALED check
            // fails.
            plat_killAtFileCall(kind, n);
            ::_exit(opened && SaveCFGFile(fMgmt_getCFGName(), 0) == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed in the save";
        const std::string bytes = readFile(plan);
        ASSERT_TRUE(completeConfiguration(bytes)) << "never a truncated file under the name";
        // Sizes are compared and not bytes, because the save header holds the time of the save and
        // differs from one run to the next.
        EXPECT_TRUE(bytes.size() == previous.size() || bytes.size() == saved.size());
        for (const std::string& name : folderNames())
            EXPECT_TRUE(name == "plan.kwb" ||
                        (name.rfind("KWB", 0) == 0 && name.size() == 11 && name.substr(7) == ".TMP"))
                << name;
    }
    // What a kill in the middle of writing left is taken away by the next
    // save, which leaves no temporary file of its own.
    const pid_t child = ::fork();
    if (child == 0) {
        plat_killAtFileCall(PlatFileCall::Write, 2);
        ::_exit(filmain_openCFGFile(plan.c_str()) && filmain_reopenCFGFileForUpdate() == 1 &&
                        SaveCFGFile(fMgmt_getCFGName(), 0) == 1
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The children above were killed at many points, yet a single temporary remains: leftovers do
    // not pile up from one run to the next.
    ASSERT_EQ(temporaries().size(), 1u);
    // isConfiguration looks at the first record alone, which is why an image that ends in the
    // middle still passes.
    EXPECT_TRUE(isConfiguration(readFile(temporaries().front()))) << "a configuration image cut short";
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    setChanged(1);
    EXPECT_EQ(filmain_save(), 1);
    EXPECT_TRUE(completeConfiguration(readFile(plan)));
    EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"});
}

} // namespace

namespace {

// The process's current folder, put back when the test ends.
class CurrentFolder {
public:
    // The destructor restores the folder even when an ASSERT leaves the test early. Copying is
    // ruled out, as a second object would set the folder again at its own end.
    CurrentFolder() { GetCurrentDirectory(MAX_PATH, kept_); }
    ~CurrentFolder() { SetCurrentDirectory(kept_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char kept_[MAX_PATH] = "";
};

TEST_F(SaveTest, AFileDialogThatMovesTheCurrentFolderLeavesEverySaveOnTheOpenedFile)
{
    kwbtest::checkLeaksBeforeTheMachine();
    const CurrentFolder kept;
    const std::string reports = root() + "/reports";
    // Both folders must exist before the loop, which lists them to empty them; directory_iterator
    // throws for a missing folder.
    fs::create_directories(reports);
    fs::create_directories(folder());
    // A case names the file chosen in the dialog and the function that opens the dialog. The
    // functions discard the result, because what matters is the current folder afterwards, and the
    // save that follows it.
    struct Case {
        const char* dialog;
        std::string answer;
        std::function<void()> run;
        bool compressed;
    } cases[] = {
        {"the label file's save", reports + "/labels.csv",
         [] {
             char name[MAX_PATH] = "";
             rpt_lab_chooseLabelFile(nullptr, name, sizeof name);
         },
         false},
        {"the label file's save, then a compressed save", reports + "/labels.csv",
         [] {
             char name[MAX_PATH] = "";
             rpt_lab_chooseLabelFile(nullptr, name, sizeof name);
         },
         true},
        {"the message list's save", reports + "/messages.txt",
         [] { SavedMessageListString().saveMessages(nullptr, "QAV0001I a message\n"); }, false},
        {"the report options' load", reports + "/options.rpt",
         [] {
             std::string chosen;
             rpt_chooseOptionFile(nullptr, chosen, false);
         },
         false},
        {"the report options' save", reports + "/saved.rpt",
         [] {
             std::string chosen;
             rpt_chooseOptionFile(nullptr, chosen, true);
         },
         false},
        {"the open", reports + "/data.txt",
         [] {
             char name[FILEDLG_NAME_SIZE] = "";
             filedlg_chooseFile(name, IDM_FILE_OPEN, 0);
         },
         false},
        {"the listing's save", reports + "/listing.txt",
         [] {
             char name[FILEDLG_NAME_SIZE] = "";
             filedlg_chooseFile(name, MACPROC_IDC_LISTING_SAVE_AS, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        for (const std::string& emptied : {folder(), reports})
            for (const auto& entry : fs::directory_iterator(emptied))
                fs::remove_all(entry.path());
        // The files the opening dialogs choose.
        writeFile(reports + "/options.rpt", "");
        writeFile(reports + "/data.txt", "");
        file_setCompression(c.compressed ? TRUE : FALSE);
        // Opened by a name relative to the folder the program started in.
        writeFile(folder() + "/plan.kwb", "old plan");
        // The plan is opened by a bare name, so its full path depends on the current folder at
        // this moment. It has to be fixed at the open: after c.run() the same bare name may point
        // into the reports folder.
        ASSERT_TRUE(SetCurrentDirectory(folder().c_str()));
        ASSERT_TRUE(filmain_openCFGFile("plan.kwb"));
        ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
        newCable("C1");
        user.answerFileDialog(kwbtest::FileAnswer::path(c.answer));
        c.run();
        char current[MAX_PATH] = "";
        // Read just for the failure message, to show where the dialog left the process.
        GetCurrentDirectory(MAX_PATH, current);
        EXPECT_EQ(filmain_save(), 1) << "current folder " << current;
        const std::string saved = folder() + (c.compressed ? "/plan.kwbz" : "/plan.kwb");
        // Two names are kept. The full path is the one saves use, and the shown name stays as
        // short as it was typed; a compressed save changes the extension of both.
        EXPECT_STREQ(fMgmt_getCFGName(), saved.c_str());
        EXPECT_STREQ(fMgmt_getCFGShownName(), c.compressed ? "plan.kwbz" : "plan.kwb");
        EXPECT_EQ(folderNames(), std::set<std::string>{fs::path(saved).filename().string()});
        // Matching the beginning of the extension catches ".kwb" and ".kwbz" alike, so neither
        // kind of save may have landed in the reports folder.
        for (const auto& entry : fs::directory_iterator(reports))
            EXPECT_EQ(entry.path().extension().string().rfind(".kwb", 0), std::string::npos) << entry.path();
        fMgmt_closeCFGFile();
        fMgmt_reset();
        setChanged(0);
        SetCurrentDirectory(folder().c_str());
    }
    file_setCompression(FALSE);
}

} // namespace

namespace {

// The environment variable that carries the plan's path from the test to the process it starts.
constexpr char kKilledPlan[] = "KWB_KILLED_SAVE_PLAN";

// The child of the test below, in a process of its own (the Java machine
// cannot be forked): the plan opened and saved compressed, killed at the
// rename that puts the archive under its name.
TEST_F(SaveTest, DISABLED_ACompressedSaveKilledAtItsRename)
{
    // The variable is set by the parent test. Run by hand without it, the test stops here before
    // touching a file.
    const char* plan = std::getenv(kKilledPlan);
    ASSERT_NE(plan, nullptr);
    file_setCompression(TRUE);
    ASSERT_TRUE(filmain_openCFGFile(plan));
    ASSERT_EQ(filmain_reopenCFGFileForUpdate(), 1);
    setChanged(1);
    // Armed after the open, so the first rename counted is one made by the save. Reaching the line
    // after the save means that the kill did not happen.
    plat_killAtFileCall(PlatFileCall::Rename, 1);
    SaveCFGFile(fMgmt_getCFGName(), 0);
    ADD_FAILURE() << "the save ran past its rename";
}

// The parent saves the plan uncompressed, lets another process die in a compressed save, and then
// just opens the plan. Unlike the forked test above, the clean-up is expected from the open, with
// no save in between.
TEST_F(SaveTest, ACompressedSaveKilledBeforeItsArchiveIsInPlaceLeavesNothingAfterTheNextOpen)
{
    const std::string plan = openChangedPlan();
    ASSERT_EQ(filmain_save(), 1);
    const std::string saved = readFile(plan);
    // The parent lets go of the file before the child opens it for update. Clearing the changed
    // flag leaves no pending change for the later open.
    fMgmt_closeCFGFile();
    setChanged(0);

    // This string and the scratch one must outlive the spawn, because env holds pointers into them
    // and not copies. The same goes for args and argv.
    const std::string assignment = std::string(kKilledPlan) + "=" + plan;
    // The child's scratch folder, which its kill leaves, goes in this
    // test's root.
    fs::create_directories(root() + "/child");
    const std::string scratch = "TMPDIR=" + root() + "/child";
    // The running test program starts itself again. The filter picks the one child test, and the
    // extra flag is needed because its DISABLED_ prefix keeps it out of ordinary runs.
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                     "--gtest_filter=SaveTest.DISABLED_ACompressedSaveKilledAtItsRename"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    // An inherited TMPDIR is left out, so that the one added below is the sole entry of that name.
    // With two, which one the child sees would be uncertain.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "TMPDIR=", 7) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char*>(assignment.c_str()));
    env.push_back(const_cast<char*>(scratch.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's report would otherwise mix with this test's output. Its outcome is read from the
    // wait status instead.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder().c_str());
    pid_t child = 0;
    // posix_spawn returns the error number itself, so 0 means that the process was started.
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed in the save, status " << status;
    // Counts temporaries that begin with the zip signature. Exactly one shows that the child got
    // as far as a written archive, so the check after the open has something to remove.
    size_t archives = 0;
    for (const std::string& path : temporaries())
        archives += readFile(path).rfind(std::string("PK\x03\x04", 4), 0) == 0 ? 1 : 0;
    ASSERT_EQ(archives, 1u) << "the compressed save's archive is left";
    EXPECT_TRUE(readFile(plan) == saved) << "the file under the name is the one saved before";

    // The open must take the abandoned archive away and still leave the plan, which the killed
    // save had not replaced.
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    EXPECT_EQ(folderNames(), std::set<std::string>{"plan.kwb"});
}

} // namespace
