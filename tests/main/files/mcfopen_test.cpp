// The open of a configuration that shares a master configuration file,
// against the HOM server stand-in: which token is newer, a file in step
// with the UPKO's MCF, a UPKO without MCF for Open and Open Special (also
// of a file opened read-only), and the MCF that is newer and offered for
// download.
#include "dispatched_commands.h"
#include "mcf_fixture.h"

#include <plat/kernel.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filedlg.h"
#include "main/filopen.h"
#include "main/filsave.h"
#include "main/logon.h"
#include "main/mcfresolve.h"
#include "main/upkolist.h"
#include "objs/fmgmt.h"
#include "objs/objsres.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "upkolist_script.h"

namespace {

using maintest::kMcfUpko;
using maintest::Token;
using Lines = std::vector<std::string>;

constexpr char kNoMCFFound[] =
    "No Master Configuration File was found on the host for your configuration.\nIt is therefore currently marked "
    "as disabled for MCF sharing.\nYou may want to re-enable MCF sharing after your configuration is loaded.";

// Adds to the fixture the open and close that these tests share, and a search through the boxes
// shown so far.
class McfOpenTest : public maintest::McfTest {
protected:
    void TearDown() override
    {
        MSG msg;
        // Takes leftover commands off the queue, the work being done by PM_REMOVE in the
        // condition. A download posts an Open, which a later test would otherwise find as its own.
        while (PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        }
        McfTest::TearDown();
    }
    // main_open of the pending file as the dispatcher runs Open.
    int32_t open(const std::string& path, UINT id = IDM_FILE_OPEN)
    {
        // The name is set first because main_open takes no path: it opens the file that is pending
        // under this name.
        main_setConfigFileName(path.c_str());
        runAs(id);
        command_setTestHandler(id, [](UINT, int32_t*, int32_t*) -> int32_t { return 1; });
        int32_t saveNow = 0;
        const int32_t opened = main_open(id == IDM_FILE_OPEN_SPECIAL ? 1 : 0, &saveNow);
        // Taken out again once main_open is back, so that the handler covers this one open.
        command_setTestHandler(0, nullptr);
        return opened;
    }
    void close()
    {
        // Some opens leave the flag set, for example when sharing is switched off for want of an
        // MCF; it is cleared so that the files close as unchanged.
        setChanged(0);
        CloseFiles(0);
    }
    bool shown(const std::string& text) const
    {
        // Looks for the text anywhere in any box logged since the user's log was last cleared, so
        // boxes of earlier steps of a test count too.
        for (const std::string& box : boxes())
            if (box.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// A token with this time stamp (bytes 8-15) and update count.
Token stamped(uint8_t minute, uint16_t count)
{
    Token t(18, 0);
    const uint8_t stamp[8] = {0x00, 0x26, 0x10, 0x0F, 0x12, minute, 0x00, 0x00};
    std::copy(stamp, stamp + 8, t.begin() + 8);
    t[0] = minute; // bytes 0-7 are not the time stamp
    // Low byte first: 0x100 is stored as 00 01 and 0xFF as FF 00.
    t[16] = static_cast<uint8_t>(count & 0xFF);
    t[17] = static_cast<uint8_t>(count >> 8);
    return t;
}

TEST_F(McfOpenTest, TheNewerTokenIsByTimeStampElseByUpdateCount)
{
    struct Case {
        const char* name;
        Token local, master;
        int32_t expected;
        const char* trace;
    };
    // The result is 1 when the local token is newer, 2 when the master's is and 0 when they match.
    // The first two rows set the counts against the stamps, 9 against 1, so that the stamp has to
    // win. In "low byte first", 256 is newer than 255, while comparing the bytes in the order they
    // are stored would put 00 below FF and choose the master.
    const Case cases[] = {
        {"master's stamp later", stamped(0x10, 9), stamped(0x11, 1), 2, "host PTOK is newer"},
        {"local stamp later", stamped(0x12, 1), stamped(0x11, 9), 1, "local PTOK is newer"},
        {"counts 3 and 5", stamped(0x10, 3), stamped(0x10, 5), 2, "host PTOK is newer"},
        {"counts 5 and 3", stamped(0x10, 5), stamped(0x10, 3), 1, "local PTOK is newer"},
        {"low byte first", stamped(0x10, 0x100), stamped(0x10, 0xFF), 1, "local PTOK is newer"},
        {"equal", stamped(0x10, 4), stamped(0x10, 4), 0, "PTOKs match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compare_MCF_CFG_PTOKs(c.local.data(), c.master.data()), c.expected);
        std::string verdict;
        // Passes over the lines that print the tokens and keeps the last one left, so a verdict of
        // an earlier row still in the trace does not count.
        for (const std::string& line : kwbtest::imtLines())
            if (line.find("Compare_MCF_CFG_PTOKs: PTOK-") == std::string::npos &&
                line.find("Compare_MCF_CFG_PTOKs: ") != std::string::npos)
                verdict = line;
        EXPECT_NE(verdict.find(c.trace), std::string::npos) << verdict;
    }
}

TEST_F(McfOpenTest, AFileInStepWithTheUPKOsMCFOpensWithoutAnyMCFMessage)
{
    const std::string plan = writeConfig("plan.kwb", token(3));
    // The MCF gets the same token as the file, so the comparison finds a match and no box is
    // scripted.
    putMCF(plan, token(3));
    EXPECT_EQ(open(plan), 1);
    // Calling front() is fine with no boxes, because the message is evaluated only when the check
    // fails, and then there is at least one.
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(rh_getMCFenabled(), 1);
    EXPECT_EQ(getChanged(), 0);
    close();
}

TEST_F(McfOpenTest, ASharingFileWhoseUPKOHasNoMCFIsSwitchedOffAndMarkedChanged)
{
    // Nothing is put on the host here: the UPKO exists from SetUp but has no MCF, while the file's
    // token says that it shares one.
    const std::string plan = writeConfig("plan.kwb", token(3));
    user.answerBox(IDOK, maintest::boxText(kNoMCFFound));
    EXPECT_EQ(open(plan), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(rh_getMCFenabled(), 0);
    // Switching off also clears the token to 18 zero bytes, and the changed flag lets a save carry
    // that into the file.
    EXPECT_EQ(Token(rh_getPTOK(), rh_getPTOK() + 18), token(-1));
    EXPECT_EQ(getChanged(), 1);
    close();
}

// Only the UPKO token part tells whether there is a master file: a null
// token with an update count left in its last two bytes shares nothing.
TEST_F(McfOpenTest, AFileWhoseTokenIsNullButForItsUpdateCountDoesNotShare)
{
    // Sixteen zero bytes followed by the count 7 + 256 = 263. Testing all 18 bytes for zero would
    // take this for a shared configuration and complain of the missing MCF.
    Token counted = token(-1);
    counted[16] = 7;
    counted[17] = 1;
    const std::string plan = writeConfig("plan.kwb", counted);
    EXPECT_EQ(open(plan), 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(getChanged(), 0);
    close();
}

// A UPKO whose session cannot be opened leaves the local file where it was.
TEST_F(McfOpenTest, ResolvingAgainstAUPKOThatCannotBeOpenedSaysSoAndPutsTheFileBack)
{
    // The host's refusal is owned by the main window, as the program starts
    // the data-interface library on it.
    di_Init(plat_moduleHandle(nullptr), window());
    const std::string plan = writeConfig("plan.kwb", token(3));
    user.answerBox(IDOK); // the host's refusal
    user.answerBox(IDOK, kwbtest::BoxMatch{"PhysMismatchResolve: error opening UPKO USER1.NOSUCH.WORK", std::nullopt,
                                           UINT{MB_OK | MB_ICONSTOP}});
    EXPECT_EQ(PhysMismatchResolve(plan.c_str(), "USER1.NOSUCH.WORK"), -1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(exists(plan));
    di_Init(plat_moduleHandle(nullptr), nullptr);
    di_Term();
}

TEST_F(McfOpenTest, ASharingFileOpenedReadOnlyWhoseUPKOHasNoMCFIsSwitchedOffWithoutLookingChanged)
{
    kwbtest::ThrowingFatalEnd throwing;
    const std::string plan = writeConfig("plan.kwb", token(3));
    // A feature of a newer release that allows only a read-only open.
    std::string bytes = readFile(plan);
    // The mark and the text belong together by the number 100: the text goes into slot 100 of the
    // table of texts. The 19 bytes are the 18 characters and their NUL.
    poison_mark(reinterpret_cast<uint8_t*>(bytes.data()), 100, 2);
    std::memcpy(bytes.data() + SAVEHDR_OFF_POISONTEXTS + POISON_TEXT_SIZE * 100, "Holographic panels", 19);
    writeFile(plan, bytes);
    user.answerDialog("CONFIRM_CONTINUE_READONLY", [](kwbtest::Dialog& d) { d.click(OBJSRES_CONTINUE_READONLY); });
    user.answerBox(IDOK, maintest::boxText(kNoMCFFound));
    int32_t opened = 0;
    // The open runs inside fatalEndOf, whose own result is the fatal code, so what main_open
    // returns is carried out through `opened`. A code of 0 means that switching sharing off in a
    // read-only configuration did not end the program.
    EXPECT_EQ(kwbtest::fatalEndOf([&] { opened = open(plan); }), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 1);
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(getChanged(), 0) << "a read-only file never looks changed";
    close();
    // Reset after the close, because the setting is global and would make the next test's
    // configuration read-only.
    setTreatPWSAsReadOnly(0);
}

TEST_F(McfOpenTest, OpenSpecialOfAUPKOWithoutMCFSetsSingleUserMode)
{
    const std::string plan = writeConfig("plan.kwb", token(3));
    maintest::scriptUPKOChoice(user, UPKOLIST_ALTERNATE_DIALOG, kMcfUpko);
    user.answerBox(IDOK, maintest::boxText(
                             "Your chosen UPKO has no Master Configuration File.\nYour configuration is therefore now "
                             "set to Single-user mode with local configuration.\nYou may want to change the access "
                             "mode to MCF sharing after your configuration is loaded."));
    EXPECT_EQ(open(plan, IDM_FILE_OPEN_SPECIAL), 1);
    EXPECT_EQ(user.pending(), 0u);
    // Open Special has a message of its own for this case; the plain Open's message must not
    // follow it.
    EXPECT_FALSE(shown(kNoMCFFound)) << "told once";
    EXPECT_EQ(rh_getMCFenabled(), 0);
    close();
}

TEST_F(McfOpenTest, ANewerMCFIsOfferedAndOKDownloadsItAndOpensItNext)
{
    const std::string master = writeConfig("master.kwb", token(5));
    // The image is kept to be compared with the download. The upload must bring these bytes back
    // unaltered, stored token included.
    const std::string image = readFile(master);
    putMCF(master, token(5));
    // Both tokens carry the UPKO's time stamp, so the counts decide: 5 on the host against 3 here
    // makes the MCF newer.
    const std::string plan = writeConfig("plan.kwb", token(3));
    user.answerBox(IDOK, maintest::boxText("Your configuration is enabled for MCF sharing and\nthe Master "
                                           "Configuration File is newer than your local configuration.\nThe Master "
                                           "Configuration File will be downloaded and\nwill overwrite your local "
                                           "configuration file."));
    // The result is 0 although the download succeeded: this open ends without a configuration, and
    // the downloaded file is left to the Open posted below.
    EXPECT_EQ(open(plan), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(readFile(plan), image) << "the download took the local file's place";
    EXPECT_STREQ(main_getConfigFileName(), plan.c_str()) << "pending for the next open";
    EXPECT_STREQ(getMCFSavedAs(), plan.c_str());
    EXPECT_FALSE(fMgmt_getFilesOpen());
    MSG posted = {};
    // Taking the command off the queue also keeps it from being run, so the test can make the next
    // open itself.
    ASSERT_TRUE(PeekMessage(&posted, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), IDM_FILE_OPEN);

    // The next open takes the download as Open Special of the MCF's UPKO
    // and finds it in step.
    EXPECT_EQ(open(plan), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(rh_getMCFenabled(), 1);
    close();
}

TEST_F(McfOpenTest, OpenSpecialWithTokensThatDifferResolvesTheFileAgainstTheDownloadedMCF)
{
    const std::string master = writeConfig("master.kwb", token(5));
    const std::string masterImage = readFile(master);
    putMCF(master, token(5));
    const std::string plan = writeConfig("plan.kwb", token(3));
    const std::string localImage = readFile(plan);
    maintest::scriptUPKOChoice(user, UPKOLIST_ALTERNATE_DIALOG, kMcfUpko);
    user.answerBox(IDOK, maintest::boxText("Your configuration and the chosen UPKO are both enabled for MCF "
                                           "sharing.\nThe MCF timestamps do not match.\nYou can resolve mismatches "
                                           "in the following dialog."));
    // The resolution compares the file put aside with the MCF downloaded in
    // its place: the same model, so the local file stays aside and the
    // master is opened.
    user.answerBox(IDOK);
    maintest::DispatchedCommands commands(window());
    // Here a single call both downloads the MCF and opens it, whereas the plain Open of an older
    // file returns 0 and leaves the opening to a posted command.
    EXPECT_EQ(open(plan, IDM_FILE_OPEN_SPECIAL), 1) << "the master was opened";
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(mcfresolve_resolving());
    EXPECT_NE(boxes().back().find("No mismatches were found"), std::string::npos) << boxes().back();
    // The local file aside under a name of its folder with its extension,
    // the MCF downloaded under its name.
    std::string aside;
    // The name of the file put aside is not known in advance, so it is searched for: it starts
    // with "plan" but is not plan.kwb. The prefix test also passes over master.kwb, which lies in
    // the same folder.
    for (const auto& e : std::filesystem::directory_iterator(root() + "/cfg"))
        if (e.path().filename().string().rfind("plan", 0) == 0 && e.path().filename() != "plan.kwb")
            aside = e.path().string();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(std::filesystem::path(aside).extension(), ".kwb");
    EXPECT_EQ(readFile(aside), localImage);
    EXPECT_EQ(readFile(plan), masterImage);
    close();
}

TEST_F(McfOpenTest, AProductionUPKOsMCFOpenedAsWorkFileOffersTheProductionFile)
{
    const std::string plan = writeConfig("plan.kwb", token(3));
    // Needed because writeConfig leaves the store empty, and the UPKO record is changed below.
    loadStore(token(3));
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    uow_startNull(__FILE_NAME__, __LINE__);
    objs_getHUPKOPtr()->chType = 'P';
    uow_end("");
    const std::string question = "You are loading a production UPKO which is enabled for MCF sharing.";
    const std::string production = root() + "/cfg/plan.kwr";
    // The production copy of a work file fills its cache from the host,
    // whose session has the UPKO open.
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    ASSERT_EQ(hiUPKOOpenSession(kMcfUpko, nullptr), 0);
    // The store was loaded without the file's save header, which a copy writes.
    savehdr_initNew();
    // The order matters: the pass without a fetched MCF must come first, since the second one
    // writes plan.kwr and logs the question, and both checks would then find them. The offer
    // depends on the name in setMCFSavedAs, which tells that the work file has just come from the
    // host.
    for (bool fetched : {false, true}) {
        SCOPED_TRACE(fetched);
        setMCFSavedAs(fetched ? plan.c_str() : nullptr);
        if (fetched) {
            user.answerBox(IDYES);
            user.answerFileDialog(kwbtest::FileAnswer::path(production),
                                  [](const PlatWait& wait) { EXPECT_EQ(wait.caption, "Save Production File"); });
        }
        host().server().clearLog();
        filmain_offerProductionConfig();
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(shown(question), fetched);
        EXPECT_EQ(exists(production), fetched) << "the production file is written";
        for (const auto& [function, object] : sent())
            EXPECT_NE(function, HRB_SETTEXT) << "nothing is uploaded outside Build Production";
    }
    EXPECT_EQ(hiUPKOCloseSession(nullptr), 0);
    rh_installHostCalls(previous);
    // Making the copy must leave the UPKO in the loaded store as it was.
    EXPECT_EQ(objs_getHUPKOPtr()->szUpkoName, std::string(kMcfUpko));
    setChanged(0);
    fMgmt_closeCFGFile();
}

TEST_F(McfOpenTest, OpenSpecialOfAnotherUPKOWarnsOfLocalChangesNotInThePreviousUPKOsMCF)
{
    // The flag 'Y' is what brings the warning: the token matches that of the MCF uploaded next, so
    // there is no mismatch to report.
    const std::string plan = writeConfig("plan.kwb", token(3), 'Y');
    putMCF(plan, token(3));
    constexpr char kOther[] = "USER1.UPKO02.WORK";
    host().server().store().define(kOther);
    maintest::scriptUPKOChoice(user, UPKOLIST_ALTERNATE_DIALOG, kOther);
    user.answerBox(IDCANCEL,
                   maintest::boxText(std::string("Your configuration is marked as containing local changes.\nThese "
                                                 "changes are not yet reflected in the Master Configuration\nof the "
                                                 "previously associated UPKO ") +
                                     kMcfUpko +
                                     ".\nPress OK to proceed with Open Special (without updating the\nMaster "
                                     "Configuration of the previously associated UPKO).\nOr press Cancel to abort "
                                     "the Open Special command."));
    // Cancel ends the open with 0. The empty session name below shows that the question comes
    // before the other UPKO's session is opened.
    EXPECT_EQ(open(plan, IDM_FILE_OPEN_SPECIAL), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(fMgmt_getFilesOpen()) << "the open was abandoned";
    EXPECT_STREQ(hiUPKO_sessionName(), "") << "no session was opened for the other UPKO";
}

TEST_F(McfOpenTest, AProductionFileIsInStepWithItsUPKOsMCFWhateverTheTokens)
{
    // A production file of the UPKO, its host-record cache filled from the
    // host; its token older than the MCF's.
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    const std::string work = writeConfig("plan.kwb", token(3));
    // The MCF gets count 5 while the file has 3. For a work file this would offer a download; the
    // production file opens without a box and stays shared.
    putMCF(work, token(5));
    const std::string production = writeProduction(work);
    EXPECT_EQ(open(production), 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_EQ(rh_getMCFenabled(), 1);

    // Switched on again, its close uploads a temporary work copy, deleted
    // afterwards.
    rh_setMCFenabled(2);
    uow_startNull(__FILE_NAME__, __LINE__);
    // Sets the UPKO's time stamp with count 0. As the MCF counts as not yet created in state 2,
    // the close sends this count without advancing it, which the token in the upload confirms.
    rh_setPTOK(stamp_.data(), 0);
    filmain_setLocalChangesFlag();
    uow_end("");
    user.answerBox(IDOK, maintest::boxText("KWB master configuration file successfully updated for UPKO " +
                                           std::string(kMcfUpko)));
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(user.pending(), 0u);
    const HomLoggedRequest* upload = nullptr;
    for (const HomLoggedRequest& r : host().server().requests())
        if (r.function == HRB_SETTEXT)
            upload = &r;
    ASSERT_NE(upload, nullptr);
    ASSERT_EQ(upload->records.size(), 2u);
    // The first record is the block's header, with the MCF token at 40 to 57. The second starts
    // with the 32 bytes that precede the file, so the file's own first byte is at 32 in it.
    EXPECT_EQ(Token(upload->records[0].begin() + 40, upload->records[0].begin() + 58), token(0));
    EXPECT_NE(readFile(production).substr(0, 64),
              std::string(upload->records[1].begin() + 32, upload->records[1].begin() + 96))
        << "a work file, not the production file";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(root() + "/cfg"))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plan.kwb", "plan.kwr"})) << "the temporary copy is gone";
    rh_installHostCalls(previous);
}

} // namespace
