// The session's UPKO over loopback: opened and closed on the stand-in's own
// answers, and failing UPKO-level requests that leave it as it was.
#include "hiloop_fixture.h"

#include "hi/hiupko.h"
#include "objs/records_host.h"

namespace kwbtest {
namespace upkoloop {

class UpkoOverLoopback : public HiLoopback {};

TEST_F(UpkoOverLoopback, TheSessionUPKOOpensAndClosesAndFailingRequestsLeaveIt)
{
    auto* upko = reinterpret_cast<tagHUPKO*>(objs_getHUPKOPtrWithCreate());
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    ASSERT_EQ(hiUPKOOpenSession(UPKO, nullptr), 0) << host().log();
    EXPECT_STREQ(hiUPKO_sessionName(), UPKO);

    HIUPKOINFO info{};
    info.lBlocksUsed = 7;
    EXPECT_TRUE(rh_failed(hiUPKOGetInfo("USER1.NONE.WORK", &info)));
    EXPECT_EQ(info.lBlocksUsed, 0);
    int32_t exists = 1;
    EXPECT_TRUE(rh_failed(hiUPKOExists("USER1.NONE.WORK", &exists)));
    EXPECT_EQ(exists, 0);
    // The stand-in deletes no UPKO that is open.
    EXPECT_TRUE(rh_failed(hiUPKODel(UPKO)));
    EXPECT_STREQ(hiUPKO_sessionName(), UPKO);

    EXPECT_EQ(hiUPKOCloseSession(nullptr), 0);
    EXPECT_STREQ(upko->szUpkoName, UPKO);
    EXPECT_STREQ(hiUPKO_sessionName(), "");
}

} // namespace upkoloop
} // namespace kwbtest
