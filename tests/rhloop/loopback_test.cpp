// The session start and the failures that end a session, over loopback.
#include "hi/rhver.h"
#include "loopback_fixture.h"
#include "objs/lebytes.h"

namespace kwbtest {
namespace {

TEST_F(LoopbackSession, TheSetupKeepsTheHostsRecordAndTheEndTerminates)
{
    ASSERT_EQ(start(), 0u) << host_->log();
    EXPECT_EQ(rhValidHOMSession(), 1);
    EXPECT_EQ(objs_getCurrentHOMVersion(), 2 << 16 | 7);
    EXPECT_EQ(rh_HostIsHollo(), 1);
    EXPECT_EQ(rhTermHOM(), 0);
    EXPECT_EQ(rhValidHOMSession(), 0);
    const std::string log = host_->homLog();
    EXPECT_NE(log.find("function 1 object 1 application \"HRB_SETUP\" records 1: remote rc 0, rc 0"), std::string::npos)
        << log;
    EXPECT_NE(log.find("function 2 object 1 application \"HRB_TERMINATE [rhTerminateHOM()]\""), std::string::npos)
        << log;
}

TEST_F(LoopbackSession, ASecondSetupIsRejectedWithItsTextAndEndsTheSession)
{
    ASSERT_EQ(start(), 0u) << host_->log();
    int32_t messages = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(rhSetupHOM(0, &messages), RH_SESSION_FAILED);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("RFHOM_E_REJECTED"), std::string::npos);
    EXPECT_EQ(rhValidHOMSession(), 0);
    // The agent serves a new session.
    ASSERT_EQ(start(), 0u) << host_->log();
    EXPECT_EQ(getProcessors(), 0xA0000008u);
}

} // namespace
} // namespace kwbtest
