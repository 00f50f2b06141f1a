// A refresh of the host objects from the stand-in's UPKO: what it adds,
// what it marks deleted and what an unchanged UPKO leaves.
#include <cstring>

#include <gtest/gtest.h>

#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hirefresh.h"
#include "hi/hitable.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "objs/status.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"

namespace {

constexpr char UPKO[] = "USER1.UPKO01.WORK";
constexpr int32_t kChangesBit = 0x800000;

class RefreshStart : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        kwbtest::UpkoBuilder(server().store(), UPKO)
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .chpid("P1", 0, 0x20)
            .chpid("P1", 0, 0x21)
            .processor("P2")
            .chpid("P2", 0, 0x30);
    }
    void TearDown() override
    {
        hiRefreshAbort();
        lh_termCaches();
        StandInTest::TearDown();
    }
    // The data interface's acknowledgement of every change shown to it.
    static void acknowledge()
    {
        for (uint32_t i = 0; i < sta_size(GstaHiUpdates); ++i) {
            void* object = sta_at(GstaHiUpdates, i);
            if (HObj_isNew(object))
                hiHObj_clearAddPending(object);
            else
                hiHObj_clearDeletePending(object);
        }
    }
    static std::vector<uint16_t> statusOf(OBJTYPEID type)
    {
        std::vector<uint16_t> out;
        for (tagHEADER* record : op_recordsOf(type))
            out.push_back(HObj_check(record)->wStatus);
        return out;
    }
};

TEST_F(RefreshStart, AnEmptyConfigurationGetsEveryObjectAddedThenAnUnchangedUPKOChangesNothing)
{
    msgstack_pushMessage("the caller's");
    const int32_t first = hiRefreshStart();
    ASSERT_EQ(first & 0xFFFF, 0);
    EXPECT_STREQ(msgstack_top(), "the caller's") << "the refresh's status line is gone";
    EXPECT_FALSE(hitable_isOn());
    EXPECT_NE(first & kChangesBit, 0);
    const uint16_t added = HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    EXPECT_EQ(statusOf(TYPE_HPROC), (std::vector<uint16_t>{added, added}));
    EXPECT_EQ(statusOf(TYPE_HCHPID), (std::vector<uint16_t>(3, added)));
    EXPECT_EQ(statusOf(TYPE_HPART), (std::vector<uint16_t>{added}));
    EXPECT_EQ(sta_size(GstaHiUpdates), 6u);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);
    EXPECT_EQ(statusOf(TYPE_HCHPID), (std::vector<uint16_t>(3, HOBJS_INIT)));
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x21)->lpChpidProc, hiHProc_find("P1"));

    EXPECT_EQ(hiRefreshStart(), 0) << "nothing added or deleted, no new link";
    EXPECT_EQ(sta_size(GstaHiUpdates), 0u);
    for (OBJTYPEID type : {TYPE_HPROC, TYPE_HPART, TYPE_HCHPID})
        for (uint16_t status : statusOf(type))
            EXPECT_EQ(status, HOBJS_INIT) << type;
    ASSERT_EQ(hiRefreshEnd(), 0);
    EXPECT_STREQ(msgstack_top(), "the caller's");
}

TEST_F(RefreshStart, AnObjectTheHostNoLongerHasIsDeletedKeepingItsLinksUntilTheEnd)
{
    ASSERT_EQ(hiRefreshStart() & 0xFFFF, 0);
    acknowledge();
    ASSERT_EQ(hiRefreshEnd(), 0);
    LHCPI cpi{};
    cpi.ulChpid = 0x40;
    std::strcpy(cpi.szProcId, "P1");
    ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
    tagHCHPID* gone = hiHChpid_find("P1", 0, 0x40);
    ASSERT_NE(gone, nullptr);
    gone->wStatus = HOBJS_INIT;
    const int32_t rc = hiRefreshStart();
    ASSERT_EQ(rc & 0xFFFF, 0);
    EXPECT_NE(rc & kChangesBit, 0);
    EXPECT_EQ(gone->wStatus, HOBJS_INIT | HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    EXPECT_EQ(gone->lpChpidProc, hiHProc_find("P1"));
    ASSERT_EQ(sta_size(GstaHiUpdates), 1u);
    EXPECT_EQ(sta_at(GstaHiUpdates, 0), gone);
    EXPECT_INTERNAL_FAILURE(hiRefreshEnd()) << "unacknowledged";
    acknowledge();
    hi_setHostState(HISTATE_REFRESH);
    ASSERT_EQ(hiRefreshEnd(), 0);
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x40), nullptr);
}

} // namespace
