// The UPKO wrappers of the host interface: the information from the host
// under the wait cursor with its failure shown once, the warning that names
// the UPKO, the configuration's own copy of the details and their upgrade,
// the session's open, the preparation, and the host's function level.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/upkosession.h"
#include "di_fixture.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "standin_host.h"
#include "support/host_session.h"
#include "support/scripted_user.h"

namespace {

// The failure cases depend on this exact name: a host message that contains it makes the separate
// warning unnecessary.
constexpr char UPKO[] = "SYS1.UPKO01.WORK";

// Each test queues the host's next answer and scripts the user's reaction before it makes the
// call. A closing check that user.pending() is 0 then proves that every scripted box or dialog
// really appeared.
class UpkoInfoWrapper : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        DiTest::SetUp();
        // The requests go through the real call layer to the stand-in.
        rh_installHostCalls(&hi_hostCalls());
        // The mode is global to the program, so it is saved here and put back in TearDown. The
        // tests that switch to standalone may therefore leave it changed.
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
    }
    void TearDown() override
    {
        setKWBMode(mode_);
        // The stand-in's session ends while the base library still runs.
        standIn_.reset();
        kwbtest::HostSession::end();
        rh_installHostCalls(&host);
        DiTest::TearDown();
    }
    // The host's answer to the next information view: the UPKO's record of
    // this type letter, or the failure with these messages.
    void answer(char type)
    {
        constexpr uint32_t nameAt = 88, typeAt = 8;
        HomRecord r = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
        // The name field is 44 characters wide, padded with blanks and not terminated. The 16
        // characters of the name are followed by 28 blanks, which the caller must not see: the
        // first test expects szName to equal the bare name.
        std::memset(r.data() + nameAt, ' ', 44);
        std::memcpy(r.data() + nameAt, UPKO, std::strlen(UPKO));
        r[typeAt] = static_cast<uint8_t>(type);
        standIn_->can(HRB_IVIEW, {r});
    }
    void fail(std::vector<std::string> messages) { standIn_->can(HRB_IVIEW, {}, HOM_FAILED, std::move(messages)); }

    kwbtest::ScriptedUser user;
    int32_t mode_ = 0;
    std::unique_ptr<kwbtest::StandInHost> standIn_;
};

TEST_F(UpkoInfoWrapper, TheHostsInformationShowsNoErrorAndTheCursorComesBack)
{
    answer('W');
    // Pushing and popping at once reads the current cursor without changing it. The same pair
    // after the call shows whether the wait cursor was taken off again.
    pushCurrentCursor();
    const HCURSOR before = popCursor();
    HIUPKOINFO info{};
    EXPECT_TRUE(di_hiUPKOGetInfo(UPKO, &info, TRUE));
    EXPECT_EQ(info.chType, 'W');
    EXPECT_STREQ(info.szName, UPKO);
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    pushCurrentCursor();
    EXPECT_EQ(popCursor(), before);
}

TEST_F(UpkoInfoWrapper, AFailureShowsTheHostErrorWithoutOwnerAndWarnsOnlyWhenTheHostDidNotNameTheUpko)
{
    struct Case {
        const char* name;
        std::vector<std::string> messages;
        BOOL warn;
        bool warned;
    };
    // The warning needs three things together: the caller asks for it, the host gave a text, and
    // that text does not name the UPKO. Each of the last three cases lacks exactly one of them.
    const Case cases[] = {
        {"a message of another object, warned", {"CBDA001I Volume VOL001 is offline"}, TRUE, true},
        {"the UPKO named by the host", {"CBDA002I Data set SYS1.UPKO01.WORK not found"}, TRUE, false},
        {"not asked to warn", {"CBDA001I Volume VOL001 is offline"}, FALSE, false},
        {"no text of the host", {}, TRUE, false},
    };
    for (const Case& c : cases) {
        fail(c.messages);
        // The host's one message, or the display's own text without one.
        if (c.messages.empty())
            user.answerBox(IDOK);
        else
            user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
        // Scripted after the host's own message because the two are shown in that order, first the
        // host error and then the warning.
        if (c.warned)
            user.answerBox(IDOK, {.text = "Error getting information for UPKO SYS1.UPKO01.WORK",
                                  .caption = kAppName,
                                  .style = MB_OK | MB_ICONWARNING});
        // Without this the log would grow from case to case, and the check for exactly one entry
        // would fail in the second round.
        diClearHIErrorLog();
        HIUPKOINFO info{};
        EXPECT_FALSE(di_hiUPKOGetInfo(UPKO, &info, c.warn)) << c.name;
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u) << c.name;
        // The information call shows its error with no owner window, unlike the session's open
        // further down, which uses di_boxOwner().
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, nullptr) << c.name;
        EXPECT_EQ(user.pending(), 0u) << c.name;
    }
}

TEST_F(UpkoInfoWrapper, TheLocalCopyGivesEverythingButTheStampTheMultiUserByteAndTheStatus)
{
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    std::strcpy(upko->szUpkoName, UPKO);
    std::strcpy(upko->szDescription, "Plant of building 2");
    std::strcpy(upko->szVolume, "VOL001");
    std::strcpy(upko->szBackup, "SYS1.UPKO01.BACKUP");
    upko->lBlocksUsed = 12;
    upko->lBlocksAllocated = 64;
    std::strcpy(upko->szDate76, "2026-04-30");
    std::strcpy(upko->szDate45, "2026-01-02");
    std::strcpy(upko->szTime, "09:15:00");
    upko->chType = 'W';
    upko->chMode = 'U';
    upko->chCode184 = 'Y';
    upko->lActLogging = 1;
    HIUPKOINFO info{};
    // The filler makes untouched fields visible. Every field that is copied loses the 0x5A, while
    // the time stamp, chMUA and the status bytes must still hold it at the end.
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(di_hiUPKOGetInfoFromLocalUPKO(&info), &info);
    EXPECT_STREQ(info.szName, UPKO);
    EXPECT_STREQ(info.szDescription, "Plant of building 2");
    EXPECT_STREQ(info.szVolume, "VOL001");
    EXPECT_STREQ(info.szBackup, "SYS1.UPKO01.BACKUP");
    EXPECT_EQ(info.lBlocksUsed, 12);
    EXPECT_EQ(info.lBlocksAllocated, 64);
    EXPECT_STREQ(info.szDate76, "2026-04-30");
    EXPECT_STREQ(info.szDate45, "2026-01-02");
    EXPECT_STREQ(info.szTime, "09:15:00");
    EXPECT_EQ(info.chType, 'W');
    EXPECT_EQ(info.chMode, 'U');
    EXPECT_EQ(info.chCode184, 'Y');
    EXPECT_EQ(info.lActLogging, 1);
    EXPECT_EQ(info.abTimestamp[0], 0x5A);
    EXPECT_EQ(info.chMUA, 0x5A);
    EXPECT_EQ(info.abStatus[17], 0x5A);
    // A file's description without its terminator ends with its field.
    std::memset(upko->szDescription, 'D', sizeof upko->szDescription);
    // With the whole source field filled with D, a plain string copy would run on into the next
    // field. The result must hold one character less than the field, which leaves room for the
    // terminator.
    di_hiUPKOGetInfoFromLocalUPKO(&info);
    EXPECT_EQ(std::strlen(info.szDescription), sizeof upko->szDescription - 1);
}

TEST_F(UpkoInfoWrapper, TheSessionsOpenHandsOnTheMultiUserFlagAndItsTokenOnlyOnSuccess)
{
    standIn_->server().store().define(UPKO);
    // Offsets of the name, the multi-user flag and the token within the host's record. The test
    // sets just these, so the values found in the block afterwards can only come from this answer.
    constexpr uint32_t nameAt = 88, multiUserAt = 448, tokenAt = 430;
    HomRecord r = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
    std::memset(r.data() + nameAt, ' ', 44);
    std::memcpy(r.data() + nameAt, UPKO, std::strlen(UPKO));
    r[multiUserAt] = 'Y';
    r[tokenAt] = 0x42;
    standIn_->can(HRB_OPEN, {r});
    UPKOINFO info{};
    EXPECT_TRUE(di_hiUPKOOpenSession(UPKO, &info));
    EXPECT_EQ(info.multiUser, 'Y');
    EXPECT_EQ(info.mcfToken[0], 0x42);
    EXPECT_STREQ(hiUPKO_sessionName(), UPKO);
    // Drops the session that the successful open left behind, so that the refused open starts with
    // none.
    hiUPKO_reset();
    // A refused open leaves the block as it was.
    UPKOINFO untouched{};
    standIn_->can(HRB_OPEN, {}, HOM_FAILED, {"CBDA003I UPKO in use"});
    user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_FALSE(di_hiUPKOOpenSession(UPKO, &untouched));
    // The block was zeroed before the call, so a 0 here shows that the failure wrote nothing into
    // the flag.
    EXPECT_EQ(untouched.multiUser, 0);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoInfoWrapper, APreparationThatFailsIsShownButTheOpenAndCloseDecide)
{
    standIn_->server().store().define(UPKO);
    // Only the set request is told to fail. The open and the close get no scripted failure, and
    // since they decide the result, the call still returns TRUE after showing one error.
    standIn_->can(HRB_SET, {}, HOM_FAILED, {"CBDA004I Not prepared"});
    user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_TRUE(di_hiUPKOPrepare(UPKO));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_STREQ(hiUPKO_sessionName(), "") << "closed again";
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoInfoWrapper, TheUpgradeTakesTheHostsDetailsIntoTheRecordAndStandaloneLeavesThem)
{
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    std::strcpy(upko->szUpkoName, UPKO);
    std::strcpy(upko->szDescription, "kept");
    objs_setUPKODetailsNeedRefreshing(1);
    // No host answer is queued for this part. Standalone must succeed without asking, leaving both
    // the description and the need to refresh as they were.
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_TRUE(diUpgradeUPKODetails());
    EXPECT_STREQ(upko->szDescription, "kept");
    EXPECT_EQ(objs_getUPKODetailsNeedRefreshing(), 1);
    setKWBMode(KWBMODE_NORMAL);
    // Online the same call fetches the record, takes over its type letter and clears the refresh
    // flag. The flag is cleared only after success, so a failed attempt can be repeated later.
    answer('W');
    EXPECT_TRUE(diUpgradeUPKODetails());
    EXPECT_EQ(upko->chType, 'W');
    EXPECT_STREQ(upko->szUpkoName, UPKO);
    EXPECT_EQ(objs_getUPKODetailsNeedRefreshing(), 0);
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    // A host that cannot say: false, the record's word left.
    objs_setUPKODetailsNeedRefreshing(1);
    // The message names the UPKO, so one dialog is all the script has to answer.
    fail({"CBDA002I Data set SYS1.UPKO01.WORK not found"});
    user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_FALSE(diUpgradeUPKODetails());
    EXPECT_EQ(objs_getUPKODetailsNeedRefreshing(), 1);
    // The flag is global as well and the failed upgrade left it set, so it is cleared for the
    // tests that follow.
    objs_setUPKODetailsNeedRefreshing(0);
}

TEST_F(UpkoInfoWrapper, TheFunctionLevelStandaloneAlwaysAndOnlineByTheHost)
{
    EXPECT_TRUE(di_hi_rhomSupports(9));
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_TRUE(di_hi_rhomSupports(9));
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    // A host below the level: the answer is shown as its error.
    setKWBMode(KWBMODE_NORMAL);
    // Puts 1 in the upper half and 7 in the lower half of the word, 0x10007. This lies below the
    // level 9 asked for, so the answer is FALSE and the user sees a box.
    objs_setCurrentHOMVersion(1 << 16 | 7);
    user.answerBox(IDOK);
    EXPECT_FALSE(di_hi_rhomSupports(9));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
}

} // namespace
