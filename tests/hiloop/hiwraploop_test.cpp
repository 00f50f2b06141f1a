// The data interface's host wrappers over loopback: the session's UPKO
// opened, the file's older time stamp compared with the host's and a
// refresh started and ended through them; and a request the host refuses
// with rc 8 (with and without its messages) or rc 12, or whose reply the
// connection loses: false, the host error shown once, owner the main
// window's last active pop-up, the cursor back.
#include "diloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "di/hiwrap.h"
#include "di/msglist.h"
#include "di/upkosession.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "objs/records_host.h"
#include "support/scripted_user.h"

namespace kwbtest {
namespace hiwraploop {

class HiWrappersOverLoopback : public DiLoopback {
protected:
    // The host calls as hi_Init installs them: the host's messages of a
    // failed request come through them.
    void SetUp() override
    {
        DiLoopback::SetUp();
        previous_ = rh_installHostCalls(&hi_hostCalls());
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        DiLoopback::TearDown();
    }

    ScriptedUser user;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(HiWrappersOverLoopback, TheUPKOOpensComparesItsStampAndARefreshRunsThroughTheWrappers)
{
    objs_getHUPKOPtrWithCreate();
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    UPKOINFO info{};
    ASSERT_TRUE(di_hiUPKOOpenSession(UPKO, &info)) << host().log();
    EXPECT_NE(info.multiUser, 'Y');
    // The file's stamp, 2025 day 1 at 08:00, is older than the host's.
    const uint8_t older[HI_TIMESTAMP_SIZE] = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x25, 0x00, 0x1F, 0x08, 0x00, 0x00, 0x00};
    std::memcpy(objs_getHUPKOPtr()->abUpkoToken, older, sizeof older);
    int32_t comparison = 0;
    EXPECT_TRUE(di_hiUPKOCompareTimestamps(&comparison));
    EXPECT_EQ(comparison, HI_TS_LATER) << "the host changed the UPKO after the file last saw it";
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
        // The host messages the message list shows; none: a box tells.
        std::vector<std::string> messages;
    };
    const std::string deleteRefused = "canFunction=" + std::to_string(HRB_IDELETE) + "\n";
    const Case cases[] = {
        {"rc 8", deleteRefused + "canReturnCode=8\n", {}},
        {"rc 8 with two messages",
         deleteRefused + "canReturnCode=8\ncanMessages=UPKO in use|Try later\n",
         {"UPKO in use", "Try later"}},
        {"rc 12", deleteRefused + "canReturnCode=12\n", {}},
        // The connection drops in the delete's reply, the request after the
        // logon's three.
        {"dropped", "dropAfter=0\nfaultFrom=4\nfaultCount=1\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(logon(c.settings), 0u) << host().log();
        diClearHIErrorLog();
        LRESULT rows = 0;
        if (c.messages.empty()) {
            user.answerBox(IDOK);
        } else {
            user.answerDialog("MESSAGE_LIST", [&](Dialog& d) {
                rows = SendMessage(d.item(IDC_MSG_LIST), LB_GETCOUNT, 0, 0);
                d.ok();
            });
        }
        const HCURSOR before = GetCursor();
        EXPECT_FALSE(di_hiUPKODel("USER1.UPKO09.WORK"));
        EXPECT_EQ(GetCursor(), before);
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, di_boxOwner());
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(rows, static_cast<LRESULT>(c.messages.size()));
        for (size_t i = 0; i < c.messages.size(); ++i) {
            const char* shown = diGetHIErrorMessage(static_cast<int32_t>(i));
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(std::string(shown).find(c.messages[i]), std::string::npos) << shown;
        }
        logoff();
    }
}

} // namespace hiwraploop
} // namespace kwbtest
