// Resynchronisation with the UPKO: the confirmation's explanation and its
// answers (a holder of the file keeping it open), the upgrade's
// confirmation standalone and with read access only, and a sequence whose
// refresh fails: aborted, its marks cleared, the caller's unit backed out.
#include "filedlg_fixture.h"

#include <plat/msgbox.h>

#include "hi/histate.h"
#include "main/filesync.h"
#include "main/filmain_files.h"
#include "main/filopen.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "support/assert_hook.h"
#include "support/host_session.h"

namespace filesynctest {

constexpr char kUPKO[] = "USER1.UPKO01.WORK";
// The opening for reason 3. Reason 2 says "older than" and 4 "different than" in the same place; 5
// is refused as an internal failure.
constexpr char kNewer[] = "The host UPKO data set USER1.UPKO01.WORK has a timestamp which is newer than the "
                          "workstation file.\n\nNOTE: Resynchronization may take considerable time.";
constexpr char kMultiUserNote[] = "\n\nNOTE: The UPKO is enabled for multi-user access (MUA).";
// The line breaks belong to the compared text. This note begins with one, the other notes and
// warnings with two.
constexpr char kReadOnlyNote[] = "\nNOTE: You have requested that the configuration be opened as Read-Only.";
// This warning and the next one replace each other: if the configuration has TWIL fields, the old
// host gets this one, otherwise the general one that follows.
constexpr char kTwilInConfig[] = "\n\nWARNING: The configuration contains devices with TWIL usage fields set.";
constexpr char kTwilUnsupported[] = "\n\nWARNING: The connected NLT does not support TWIL usage fields.";
constexpr char kExtendedIQD[] = "\n\nWARNING: The configuration contains IQD CHPIDs with extended IQD function.";

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class FileSyncTest : public maintest::FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        // Each test starts from a header without a feature marker, so a warning that depends on
        // one appears just where a test sets it.
        readHeaderWith(0);
    }
    void TearDown() override
    {
        // The host session and the marks of a resynchronisation are cleared before the base class
        // closes the file, so that a test that stops halfway does not leave them to the next one.
        kwbtest::HostSession::end();
        setResyncInProgress(0);
        objs_setVOLSERPropagationSuppressed(0);
        if (savehdr_get() != nullptr)
            savehdr_term();
        FileTest::TearDown();
    }

    // The save header as read from a file, with the feature marker (0: none).
    static void readHeaderWith(int32_t marker)
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        // The header is built new, given its marker, copied as bytes and then loaded through
        // savehdr_initFromFile, so the code under test meets it as it would after reading a file.
        const uint8_t* fresh = savehdr_initNew();
        if (marker != 0)
            savehdr_setPoison(marker);
        // The copy is taken after the marker is set, so that it contains it, and before
        // savehdr_term, after which the pointer is no longer relied on.
        const std::vector<uint8_t> image(fresh, fresh + SAVEHDR_SIZE);
        savehdr_term();
        savehdr_initFromFile(image.data());
    }

    // The answer of the confirmation after `act`, its explanation in *shown.
    int32_t confirm(std::function<void(kwbtest::Dialog&)> act, std::string* shown = nullptr)
    {
        // Queued before the call, since the dialog runs inside filesync_confirmResync. The text is
        // read before act, which usually closes the dialog.
        user.answerDialog(FILESYNC_CONFIRM_RESYNC, [&, act](kwbtest::Dialog& d) {
            if (shown != nullptr)
                *shown = d.text(FILESYNC_IDC_TEXT);
            act(d);
        });
        const int32_t answer = filesync_confirmResync(3, kUPKO, 'N');
        // Nothing left in the queue proves that the dialog was in fact shown.
        EXPECT_EQ(user.pending(), 0u);
        return answer;
    }

    kwbtest::HostSession session;
};

// Each case names the parts that must appear and those that must not, so a note shown without
// reason fails as well as a missing one. Marker 22 stands for TWIL fields and 23 for extended IQD
// in these cases; with 23 the old host gets two warnings, as the general TWIL one still applies.
TEST_F(FileSyncTest, TheExplanationGathersTheNotesAndWarningsThatApply)
{
    struct Case {
        const char* name;
        bool online;   // a host of version 0: no feature level supported
        bool readOnly; // the user asked to open read-only
        char multiUser;
        int32_t marker; // a feature marker set in the save header, or 0
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"standalone", false, false, 'N', 0, {}, {kMultiUserNote, kReadOnlyNote, kTwilUnsupported, kTwilInConfig}},
        {"multi-user", false, false, 'Y', 0, {kMultiUserNote}, {kReadOnlyNote}},
        {"read-only", false, true, 'N', 0, {kReadOnlyNote}, {kMultiUserNote}},
        {"old host", true, false, 'N', 0, {kTwilUnsupported}, {kTwilInConfig, kExtendedIQD}},
        {"old host, TWIL fields", true, false, 'N', 22, {kTwilInConfig}, {kTwilUnsupported}},
        {"old host, extended IQD", true, false, 'N', 23, {kTwilUnsupported, kExtendedIQD}, {kTwilInConfig}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setKWBMode(c.online ? KWBMODE_NORMAL : KWBMODE_STANDALONE);
        setTreatPWSAsReadOnly(c.readOnly ? 1 : 0);
        readHeaderWith(c.marker);
        const std::string text = filesync_explanation(3, kUPKO, c.multiUser);
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // text begins with kNewer.
        EXPECT_EQ(text.rfind(kNewer, 0), 0u) << text;
        for (const char* part : c.present)
            EXPECT_TRUE(has(text, part)) << part;
        for (const char* part : c.absent)
            EXPECT_FALSE(has(text, part)) << part;
    }
    setTreatPWSAsReadOnly(0);
    setKWBMode(KWBMODE_STANDALONE);
    // The position found must equal the length of the sentence's head, so the reason stands
    // directly after "which is ".
    EXPECT_EQ(filesync_explanation(2, kUPKO, 'N').find("older than the workstation file.\n\nWARNING: This is unusual."),
              std::string("The host UPKO data set USER1.UPKO01.WORK has a timestamp which is ").size());
    EXPECT_TRUE(has(filesync_explanation(4, kUPKO, 'N'), "different than the workstation file.\n\nWARNING: The "
                                                         "timestamps indicate"));
    // The name is taken within its 44-character field.
    const std::string name(44, 'N');
    // 48 characters are passed and 44 expected. Searching for " has" right behind the 44th shows
    // that "TAIL" was cut off.
    const std::string longer = name + "TAIL";
    const std::string text = filesync_explanation(3, longer.c_str(), 'N');
    EXPECT_TRUE(has(text, ("set " + name + " has").c_str())) << text;
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(filesync_explanation(5, kUPKO, 'N'));
}

// The limit counts bytes. In the last case the two-byte character starts at the last byte allowed;
// cutting at the limit would keep half of it, so the whole character goes and the text ends one
// byte short of the limit.
TEST_F(FileSyncTest, AnOverlongTextIsCutAtTheLimitOnACharacterBoundary)
{
    struct Case {
        const char* name;
        std::string text;
        size_t kept;
    };
    const std::string eAcute = "\xC3\xA9";
    const Case cases[] = {
        {"at the limit", std::string(FILESYNC_TEXT_MAX, 'a'), FILESYNC_TEXT_MAX},
        {"over it", std::string(FILESYNC_TEXT_MAX + 100, 'a'), FILESYNC_TEXT_MAX},
        {"a character across it", std::string(FILESYNC_TEXT_MAX - 1, 'a') + eAcute + "bc", FILESYNC_TEXT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        filesync_cutToLimit(text);
        EXPECT_EQ(text.size(), c.kept);
    }
}

// Continue and Open as Read Only both answer 1 and Cancel answers 0, so a caller learns which of
// the two it was from the read-only flag and from whether the file is open for update.
TEST_F(FileSyncTest, TheConfirmationsButtonsAnswerAsTheUserChose)
{
    setKWBMode(KWBMODE_STANDALONE);
    const std::string path = cfgFile("plan.kwb");
    ASSERT_TRUE(filmain_openCFGFile(path.c_str()));

    std::string shown;
    EXPECT_EQ(confirm([](kwbtest::Dialog& d) { d.cancel(); }, &shown), 0);
    EXPECT_EQ(shown.rfind(kNewer, 0), 0u);
    // The file was opened for reading at first. It is Continue that opens it for update, so a
    // cancel must leave it as it was.
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());

    EXPECT_EQ(confirm([](kwbtest::Dialog& d) {
                  EXPECT_TRUE(d.enabled(FILESYNC_IDC_CONTINUE));
                  d.click(FILESYNC_IDC_CONTINUE);
              }),
              1);
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0);

    // Asked to open read-only: Continue is not offered.
    setTreatPWSAsReadOnly(1);
    EXPECT_EQ(confirm(
                  [](kwbtest::Dialog& d) {
                      EXPECT_FALSE(d.enabled(FILESYNC_IDC_CONTINUE));
                      EXPECT_EQ(d.text(FILESYNC_IDC_INSTRUCTION), "Press Open as Read Only to resynchronize with no "
                                                                  "save, or Cancel to abort the Open operation.");
                      d.click(FILESYNC_IDC_READ_ONLY);
                  },
                  &shown),
              1);
    EXPECT_TRUE(has(shown, kReadOnlyNote));
    EXPECT_EQ(getTreatPWSAsReadOnly(), 1);
}

// Continue needs the file for update, which the other process prevents even though it just reads.
// The error box appears while the confirmation is open, and the user can still choose to go on
// read-only.
TEST_F(FileSyncTest, ContinueWhileAnotherProcessHoldsTheFileKeepsTheConfirmationOpen)
{
    setKWBMode(KWBMODE_STANDALONE);
    const std::string path = cfgFile("held.kwb");
    ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
    maintest::OtherProcess other(path, OF_READ);
    // Without this check a failed hold would let Continue succeed, and the test would fail further
    // on for a misleading reason.
    ASSERT_TRUE(other.held());
    bool stillOpen = false;
    user.answerDialog(FILESYNC_CONFIRM_RESYNC, [&](kwbtest::Dialog& d) {
        d.click(FILESYNC_IDC_CONTINUE);
        // Must be asked between the two clicks, since the second one closes the dialog.
        stillOpen = IsWindow(d.hwnd()) != FALSE;
        d.click(FILESYNC_IDC_READ_ONLY);
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"QAV0203E Error opening PWS config file " + path +
                                               " for update: Access denied.\n\nThe file may be in use by another "
                                               "user or be write-protected.",
                                           std::nullopt, std::nullopt});
    EXPECT_EQ(filesync_confirmResync(3, kUPKO, 'N'), 1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 1);
    // The failed attempt to open for update must neither count as success nor cost the read access
    // held before.
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_TRUE(fMgmt_CFGFileIsOpen()) << "readable as before";
}

// Without a host there is nothing to choose: the box has just an OK button, and the answer is 0,
// so the upgrade does not go on.
TEST_F(FileSyncTest, AnUpgradeStandaloneTellsThatTheHostIsNeeded)
{
    setKWBMode(KWBMODE_STANDALONE);
    const std::string shown =
        std::string("The PWS file was last saved with an earlier version of ") + main_getProgName() +
        ". Therefore, database upgrading is required.\n\nThe upgrade requires resynchronization "
        "with the host UPKO (USER1.UPKO01.WORK).\n\nHost access is currently not possible as you "
        "are working in KWB standalone mode. To perform the upgrade, connect first to the host, and "
        "perform the action again.";
    user.answerBox(IDOK, kwbtest::BoxMatch{shown, std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(filmain_confirmUpgradeResync(window(), kUPKO), 0);
    EXPECT_EQ(user.pending(), 0u);
}

// Three boxes come in this order: the upgrade's confirmation, the error from opening the file for
// update, and the question about read-only. Its default button is No. Yes returns 1 and sets the
// read-only flag; No returns 0 and leaves it clear.
TEST_F(FileSyncTest, AnUpgradeWithReadAccessOnlyAsksWhetherToGoOnReadOnly)
{
    setKWBMode(KWBMODE_NORMAL);
    const std::string path = cfgFile("held.kwb");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
        setTreatPWSAsReadOnly(0);
        maintest::OtherProcess other(path, OF_READ);
        ASSERT_TRUE(other.held());
        user.answerBox(IDOK, kwbtest::BoxMatch{std::nullopt, std::nullopt, MB_OKCANCEL | MB_ICONEXCLAMATION})
            .answerBox(IDOK)
            .answerBox(answer, kwbtest::BoxMatch{"You do not have write access to the PWS file.  Do you wish to "
                                                 "proceed with the upgrade/resynchronization in read-only mode (in "
                                                 "which case the upgraded configuration will not be saved)?",
                                                 std::nullopt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
        EXPECT_EQ(filmain_confirmUpgradeResync(window(), kUPKO), answer == IDYES ? 1 : 0);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(getTreatPWSAsReadOnly(), answer == IDYES ? 1 : 0);
        // TearDown does this once for the whole test, but the next round opens the file again and
        // needs a clean record.
        fMgmt_closeCFGFile();
        fMgmt_reset();
    }
}

// The test takes the dispatcher's part: it starts the unit, and after filesync_resync has failed
// it backs the unit out itself. The resynchronisation just ends its own sequence and clears its
// marks.
TEST_F(FileSyncTest, AFailingRefreshEndsTheSequenceAbortedAndTheDispatcherBacksItsUnitOut)
{
    // Online without a conversation: the refresh's first request fails.
    setKWBMode(KWBMODE_NORMAL);
    objs_setVOLSERSafe(0);
    session.start(99, 9999, 0xFFFFFFFFu);
    user.answerBox(IDOK);
    // The log is emptied after the set-up, so that the count at the end covers the sequence alone.
    calllog_clear();
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_FALSE(filesync_resync());
    uow_backout();
    EXPECT_EQ(user.pending(), 0u);
    // Checked here because TearDown clears the same mark and would hide one left behind.
    EXPECT_EQ(getResyncInProgress(), 0);
    EXPECT_EQ(objs_getVOLSERPropagationSuppressed(), 0) << "copying is allowed again";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(count("hiUOWEnd"), 0u) << "the sequence ended at its start";
}

// Unlike in the test before, nothing here calls uow_backout: the open's own step starts the unit
// and must back it out, once, when the refresh fails. It then returns 0, which stops the open.
TEST_F(FileSyncTest, TheOpensResynchronisationThatFailsIsBackedOutAndStopsTheOpen)
{
    setKWBMode(KWBMODE_NORMAL);
    const std::string path = cfgFile("plan.kwb");
    ASSERT_TRUE(filmain_openCFGFile(path.c_str()));
    user.answerDialog(FILESYNC_CONFIRM_RESYNC, [](kwbtest::Dialog& d) { d.click(FILESYNC_IDC_CONTINUE); });
    // Without a conversation the refresh's first request fails, shown once.
    user.answerBox(IDOK);
    calllog_clear();
    int32_t upgradeNeedsResync = 0;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t resyncDone = -1;
    EXPECT_EQ(filmain_resyncIfNeeded(window(), kUPKO, 'N', &upgradeNeedsResync, 1, 3, &resyncDone), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(resyncDone, 0);
    EXPECT_EQ(count("hiUOWBackout"), 1u);
    EXPECT_EQ(count("hiUOWEnd"), 0u);
    EXPECT_EQ(getResyncInProgress(), 0);
}

} // namespace filesynctest
