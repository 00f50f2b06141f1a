// The data interface's conduct around host calls: only the low half of the
// code decides, a failure is shown once with the wrapper's owner, the
// cursor and the status text come back on every path; and the wrappers
// that differ from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/ctrlname.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hiconduct.h"
#include "di/hiwrap.h"
#include "di/resync.h"
#include "di/upkosession.h"
#include "di_fixture.h"
#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace hiconduct_test {
namespace {

// Drives host calls through di_hiConduct and through the wrappers, and looks at cursor, status
// text, result and error log. The first test passes a lambda that returns a chosen code and notes
// what it sees while it runs; the later ones make requests fail locally, by standalone mode or by
// taking the fake host calls away. Box answers are queued just where a box is due, so a box too
// many or too few is noticed. Work mode and the two change flags are global, and TearDown resets
// them for the next test.
constexpr int32_t kImplied = 0x00800000;
// A local error of the host interface: shown in a box of its own.
constexpr int32_t kLocalFailure = RH_RC_STANDALONE;
// The number of the message that reads "Updating port names...", the text expected on the message
// stack while the call runs.
constexpr int32_t kPortNamesText = 7371;

class HiConductTest : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        // With a null instance LoadCursor gives the shared system cursor. Its handle can be
        // compared with GetCursor and must not be destroyed.
        wait_ = LoadCursor(nullptr, IDC_WAIT);
        mode_ = getKWBMode();
    }
    void TearDown() override
    {
        setKWBMode(mode_);
        setPositionDirty(0);
        setChanged(0);
        DiTest::TearDown();
    }

    kwbtest::ScriptedUser user;
    HCURSOR wait_ = nullptr;
    int32_t mode_ = 0;
};

TEST_F(HiConductTest, OnlyTheLowHalfDecidesAndAFailureIsShownOnceWithItsOwner)
{
    struct Case {
        const char* name;
        HiConduct how;
        int32_t code;
        BOOL result;
        // Differs from a plain negation of result in one case: a failure whose owner is NotShown
        // gives FALSE without a box.
        bool shown;
    };
    // The variants below each set one field and leave the others at their defaults, so a case
    // departs from standard in a single respect.
    const HiConduct standard{};
    const HiConduct noOwner{.owner = HiErrorOwner::None};
    const HiConduct never{.owner = HiErrorOwner::NotShown};
    const HiConduct noCursor{.waitCursor = false};
    const HiConduct withText{.statusText = kPortNamesText};
    // The low half decides: 0x00800000 & 0xFFFF is 0, hence success. 0xFFFF0000 is negative as a
    // signed number, yet its low half is also 0, so a test of the sign would get this case wrong.
    const Case cases[] = {
        {"success", standard, 0, TRUE, false},
        {"implied changes", standard, kImplied, TRUE, false},
        {"high bits only", standard, static_cast<int32_t>(0xFFFF0000u), TRUE, false},
        {"failure", standard, kLocalFailure, FALSE, true},
        {"failure without owner", noOwner, kLocalFailure, FALSE, true},
        {"failure never shown", never, kLocalFailure, FALSE, false},
        {"failure without cursor", noCursor, kLocalFailure, FALSE, true},
        {"failure with a status text", withText, kLocalFailure, FALSE, true},
        {"status text, success", withText, kImplied, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        diClearHIErrorLog();
        if (c.shown)
            user.answerBox(IDOK);
        const HCURSOR before = GetCursor();
        const LPCSTR topBefore = msgstack_top();
        HCURSOR during = nullptr;
        std::string textDuring;
        // The start value has to be overwritten with the call's full code, on success too, high
        // bits included.
        int32_t code = -1;
        const BOOL result = di_hiConduct(
            [&] {
                during = GetCursor();
                // The top of the stack is null when no message is there, and a std::string must
                // not be built from null.
                textDuring = msgstack_top() != nullptr ? msgstack_top() : "";
                return c.code;
            },
            c.how, &code);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(during, c.how.waitCursor ? wait_ : before);
        EXPECT_EQ(textDuring, c.how.statusText != 0 ? "Updating port names..." : "");
        EXPECT_EQ(GetCursor(), before);
        // Compares pointers, not texts: the same entry as before must be on top, so the status
        // text was taken off again.
        EXPECT_EQ(msgstack_top(), topBefore);
        // Asserted, not just expected, because the next step reads entry 0.
        ASSERT_EQ(diDisplayHIErrorLog().size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(diDisplayHIErrorLog()[0].window,
                      c.how.owner == HiErrorOwner::LastPopup ? di_boxOwner() : nullptr);
        }
        // No answer left over means that the box queued for really appeared.
        EXPECT_EQ(user.pending(), 0u);
    }
}

// Without a host every request of a wrapper fails locally: the wrapper
// shows it once, owner the main window's last active pop-up, gives false
// and leaves the cursor as it was.
TEST_F(HiConductTest, EachWrapperShowsAFailedRequestOnceAndGivesFalse)
{
    setKWBMode(KWBMODE_STANDALONE);
    int32_t count = 0;
    uint32_t size = 0;
    LHSCI sci{};
    char volume[9] = "VOL001";
    uint8_t timestamp[16] = {};
    uint8_t record[RH_DSI_SIZE] = {};
    uint8_t* text = nullptr;
    // The wrappers differ in their parameters, so each is wrapped in a call without any. The
    // lambdas refer to the locals above, which therefore have to outlive the table.
    const std::vector<std::pair<const char*, std::function<BOOL()>>> wrappers = {
        {"di_hiMakeProdUPKO",
         [&] { return di_hiMakeProdUPKO("USER1.UPKO01.PROD", "USER1.UPKO01.WORK", volume, "A", "B", timestamp); }},
        {"di_hiUPKODefine", [&] { return di_hiUPKODefine(volume, "USER1.UPKO03.WORK", 60, 1, 0); }},
        {"di_hiUPKODel", [] { return di_hiUPKODel("USER1.UPKO02.WORK"); }},
        {"di_hiUPKOOpen", [] { return di_hiUPKOOpen("USER1.UPKO02.WORK"); }},
        {"di_hiUPKODescripCount", [&] { return di_hiUPKODescripCount("USER1", &count); }},
        {"di_hiAddActLog", [] { return di_hiAddActLog(1, "entry"); }},
        {"di_hiVolserCount", [&] { return di_hiVolserCount(&count); }},
        {"di_hiDataSetExists", [&] { return di_hiDataSetExists("USER1.DATA", &count, record); }},
        {"di_hiUPKOCurrentDescription", [] { return di_hiUPKOUpdateCurrentDescription("Plant"); }},
        {"di_hiGetLHSCI", [&] { return di_hiGetLHSCI(0x10, "A", &sci); }},
        {"di_hiDPI_QuerySize", [&] { return di_hiDPI_QuerySize("PKG1", &size); }},
        {"di_hiCreate_RUSK", [&] { return di_hiCreate_RUSK("PROC1", "USER1.RUSK", "Title", 0, 0, 0, &text); }},
        {"di_hiCreate_io_statements",
         [&] { return di_hiCreate_io_statements("PROC1", "USER1.IOCP", 0, 0, 0, 1, &text); }},
    };
    for (const auto& [name, call] : wrappers) {
        SCOPED_TRACE(name);
        diClearHIErrorLog();
        user.answerBox(IDOK);
        const HCURSOR before = GetCursor();
        // Starts as TRUE, so the FALSE expected below can only come from the wrapper.
        BOOL result = TRUE;
        ASSERT_EQ(kwbtest::fatalEndOf([&] { result = call(); }), 0) << objs_lastInternalFailure();
        EXPECT_FALSE(result);
        EXPECT_EQ(GetCursor(), before);
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
        // With its low half masked off, the logged code must no longer count as a failure:
        // whatever stands in the high half does not decide.
        EXPECT_FALSE(rh_failed(static_cast<int32_t>(diDisplayHIErrorLog()[0].code) & ~0xFFFF));
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(HiConductTest, TheWrappersThatNeverShowAFailure)
{
    setKWBMode(KWBMODE_STANDALONE);
    // 7 is neither of the usual answers, so the 1 found afterwards was written by the call.
    int32_t exists = 7;
    EXPECT_TRUE(di_hiUPKOExists("USER1.UPKO09.WORK", &exists));
    EXPECT_EQ(exists, 1) << "without a host every UPKO exists";
    // Gives no result to test; the empty log is what shows that its failure stayed unseen. No box
    // answer is queued in this test either.
    di_hiUpgrade_ClearVOLSERVALID();
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

TEST_F(HiConductTest, TheControllerNameCacheSpansARefreshWhateverTheHostAnswers)
{
    // Outside a refresh the host interface's end does nothing.
    pcu_startControllerNameCache();
    EXPECT_TRUE(di_hiRefreshEnd());
    EXPECT_INTERNAL_FAILURE(pcu_endControllerNameCache()) << "the end of the refresh ended the cache";
    msgstack_clearMessages();
    // A start with a cache present is an internal failure.
    pcu_startControllerNameCache();
    setKWBMode(KWBMODE_STANDALONE);
    // The host request of the refresh start fails and shows a box. The start of the name cache is
    // still reached after that, and there it meets the cache begun above.
    user.answerBox(IDOK);
    EXPECT_INTERNAL_FAILURE(di_hiRefreshStart());
    msgstack_clearMessages();
    // The cache begun above outlives the failed start and has to be ended here, or a later start
    // would find it present.
    pcu_endControllerNameCache();
}

TEST_F(HiConductTest, AMaxOutThatAddsNothingMarksNothing)
{
    setKWBMode(KWBMODE_STANDALONE);
    setPositionDirty(0);
    setChanged(0);
    user.answerBox(IDOK);
    // The maxout's result is the call path's, which the product's own host
    // calls read and release; the fake's would leave it held.
    RHHostCalls* fake = rh_installHostCalls(nullptr);
    const BOOL result = di_hiHProcMaxOut();
    // Put back before the checks, so that TearDown finds the fixture's host calls in place again.
    rh_installHostCalls(fake);
    EXPECT_EQ(getPositionDirty(), 0);
    EXPECT_EQ(getChanged(), 0);
    // The result follows the log: TRUE when nothing was shown, FALSE when the failure was.
    EXPECT_EQ(result, diDisplayHIErrorLog().empty() ? TRUE : FALSE);
}

} // namespace
} // namespace hiconduct_test
