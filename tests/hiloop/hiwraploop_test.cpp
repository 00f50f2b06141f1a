// The data interface's host wrappers over loopback: the session's UPKO
// opened, its time stamp compared with the file's and a refresh started and
// ended through them; and a request the host refuses with rc 8 or rc 12, or
// whose reply the connection loses: false, the host error shown once, owner
// the main window's last active pop-up, the cursor back.
#include "diloop_fixture.h"

#include <string>

#include "di/hiwrap.h"
#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "objs/records_host.h"
#include "support/scripted_user.h"

namespace kwbtest {
namespace hiwraploop {

class HiWrappersOverLoopback : public DiLoopback {
protected:
    ScriptedUser user;
};

TEST_F(HiWrappersOverLoopback, TheUPKOOpensComparesItsStampAndARefreshRunsThroughTheWrappers)
{
    objs_getHUPKOPtrWithCreate();
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    UPKOINFO info{};
    ASSERT_TRUE(di_hiUPKOOpenSession(UPKO, &info)) << host().log();
    EXPECT_NE(info.multiUser, 'Y');
    // A stamp of the file's own, which the host's open-time one differs from.
    objs_getHUPKOPtr()->abUpkoToken[HI_TIMESTAMP_SIZE - 1] = 0x01;
    int32_t comparison = 0;
    EXPECT_TRUE(di_hiUPKOCompareTimestamps(&comparison));
    EXPECT_NE(comparison, HI_TS_IDENTICAL);
    EXPECT_TRUE(di_hiRefreshStart());
    EXPECT_TRUE(di_hiRefreshEnd());
    EXPECT_TRUE(di_hiUPKOCompareTimestamps(&comparison));
    EXPECT_EQ(comparison, HI_TS_IDENTICAL) << "the refresh gave the file the open-time stamp";
    EXPECT_TRUE(di_hiUPKOCloseSession(&info));
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

TEST_F(HiWrappersOverLoopback, ARefusedOrDroppedRequestGivesFalseAndIsShownOnceWithTheOwner)
{
    skipEndCheck();
    struct Case {
        const char* name;
        std::string settings;
    };
    const Case cases[] = {
        {"rc 8", "canFunction=" + std::to_string(HRB_IDELETE) + "\ncanReturnCode=8\n"},
        {"rc 12", "canFunction=" + std::to_string(HRB_IDELETE) + "\ncanReturnCode=12\n"},
        // The connection drops in the delete's reply, the request after the
        // logon's three.
        {"dropped", "dropAfter=0\nfaultFrom=4\nfaultCount=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(logon(c.settings), 0u) << host().log();
        diClearHIErrorLog();
        user.answerBox(IDOK);
        const HCURSOR before = GetCursor();
        EXPECT_FALSE(di_hiUPKODel("USER1.UPKO09.WORK"));
        EXPECT_EQ(GetCursor(), before);
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
        EXPECT_EQ(user.pending(), 0u);
        logoff();
    }
}

} // namespace hiwraploop
} // namespace kwbtest
