// The dialog access hooks: the access mode of the open configuration, and
// the multi-user answer read once from the UPKO's information on the HOM
// server stand-in, never cached from a failed read nor from any letter but
// Y; the current-dialog mark and what closing a dialog does with it; and
// Close clearing both.
#include "main/dlgaccess.h"

#include <gtest/gtest.h>

#include <memory>

#include "hi/rhmcf.h"
#include "main_fixture.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "standin_scope.h"

namespace maintest {
namespace {

constexpr char kUpko[] = "USER1.UPKO01.WORK";

class DlgAccessTest : public MainLibTest {
protected:
    void SetUp() override
    {
        standIn_ = std::make_unique<StandInScope>();
        MainLibTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        fMgmt_reset();
        dlg_resetAccessState();
        host().server().clearLog();
    }
    void TearDown() override
    {
        dlg_resetAccessState();
        fMgmt_reset();
        rh_setMCFenabled(0);
        standIn_.reset();
        MainLibTest::TearDown();
    }
    kwbtest::StandInHost& host() { return standIn_->host(); }
    void answer(char attribute, const char* upko = kUpko) { standIn_->answerMultiUser(upko, attribute); }
    // The information views the stand-in was asked for.
    size_t views()
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : host().server().requests())
            n += r.function == HRB_IVIEW;
        return n;
    }

private:
    std::unique_ptr<StandInScope> standIn_;
};

TEST_F(DlgAccessTest, TheAccessModeFollowsTheRunAndTheOpenFile)
{
    EXPECT_EQ(dlg_getAccessMode(), 0) << "no file open";
    fMgmt_setCFGFileData("work.kwb", HFILE_ERROR, FALSE);
    EXPECT_EQ(dlg_getAccessMode(), DLG_ACCESS_SINGLE_USER);
    rh_setMCFenabled(1);
    EXPECT_EQ(dlg_getAccessMode(), DLG_ACCESS_MCF);
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_EQ(dlg_getAccessMode(), DLG_ACCESS_STANDALONE);
}

TEST_F(DlgAccessTest, TheMultiUserAnswerIsReadOnceAndOnlyYCounts)
{
    struct Case {
        char attribute;
        bool multiUser;
    };
    for (const Case c : {Case{'Y', true}, Case{'N', false}, Case{'y', false}, Case{'\0', false}}) {
        SCOPED_TRACE(std::string("attribute ") + std::to_string(static_cast<int>(c.attribute)));
        dlg_resetAccessState();
        host().server().clearLog();
        fMgmt_setUPKOName(kUpko);
        answer(c.attribute);
        EXPECT_EQ(dlg_isMultiUserAccess(), c.multiUser);
        EXPECT_EQ(dlg_isMultiUserAccess(), c.multiUser);
        EXPECT_EQ(views(), 1u) << "the answer is kept";
    }
}

// An Open or a UPKO load replaces the configuration without a Close: the
// answer kept is of the UPKO it was asked for.
TEST_F(DlgAccessTest, AnotherUpkoIsAskedAgain)
{
    constexpr char kOther[] = "USER1.UPKO02.WORK";
    fMgmt_setUPKOName(kUpko);
    answer('Y');
    EXPECT_TRUE(dlg_isMultiUserAccess());
    answer('N', kOther);
    fMgmt_setUPKOName(kOther);
    EXPECT_FALSE(dlg_isMultiUserAccess());
    EXPECT_EQ(views(), 2u);
    EXPECT_FALSE(dlg_isMultiUserAccess());
    EXPECT_EQ(views(), 2u) << "the new answer is kept";
}

TEST_F(DlgAccessTest, WithoutAUpkoNameOrAfterAFailedReadNothingIsKept)
{
    EXPECT_FALSE(dlg_isMultiUserAccess());
    EXPECT_EQ(views(), 0u) << "no UPKO name, nothing asked";

    fMgmt_setUPKOName(kUpko);
    host().can(HRB_IVIEW, {}, HOM_FAILED, {"UPKO not available"});
    EXPECT_FALSE(dlg_isMultiUserAccess());
    EXPECT_EQ(views(), 1u);
    answer('Y');
    EXPECT_TRUE(dlg_isMultiUserAccess()) << "asked again after the failure";
    EXPECT_EQ(views(), 2u);

    dlg_resetAccessState();
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_FALSE(dlg_isMultiUserAccess()) << "standalone the read fails";
    setKWBMode(KWBMODE_NORMAL);
    answer('Y');
    EXPECT_TRUE(dlg_isMultiUserAccess());
}

TEST_F(DlgAccessTest, ClosingAnotherDialogUnderMultiUserAccessKeepsTheMark)
{
    const HWND current = window();
    const HWND other = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
    dlg_setCurrentDialog(current);
    EXPECT_TRUE(dlg_closed(other)) << "single-user: any close clears the mark";
    EXPECT_EQ(dlg_getCurrentDialog(), nullptr);

    fMgmt_setUPKOName(kUpko);
    answer('Y');
    dlg_setCurrentDialog(current);
    EXPECT_FALSE(dlg_closed(other));
    EXPECT_EQ(dlg_getCurrentDialog(), current);
    EXPECT_TRUE(dlg_closed(current));
    EXPECT_EQ(dlg_getCurrentDialog(), nullptr);
}

TEST_F(DlgAccessTest, ResetForgetsTheAnswerAndTheMark)
{
    fMgmt_setUPKOName(kUpko);
    answer('Y');
    ASSERT_TRUE(dlg_isMultiUserAccess());
    dlg_setCurrentDialog(window());
    dlg_resetAccessState();
    EXPECT_EQ(dlg_getCurrentDialog(), nullptr);
    answer('N');
    EXPECT_FALSE(dlg_isMultiUserAccess());
    EXPECT_EQ(views(), 2u);
}

} // namespace
} // namespace maintest
