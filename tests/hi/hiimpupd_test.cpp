#include "hi/hiimpupd.h"

#include <gtest/gtest.h>

#include "hi/hilink.h"
#include "hi_fixture.h"
#include "objs/op.h"
#include "support/assert_hook.h"

namespace {

class ImpliedChange : public hitest::HiTest {
protected:
    void SetUp() override
    {
        HiTest::SetUp();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
    }
    // Marked as the host interface marks what a change deletes.
    static void markDeleted(void* object, bool acknowledged)
    {
        tagHOBJ* hobj = HObj_check(object);
        hobj->wStatus |= HOBJS_DELETED | (acknowledged ? 0 : HOBJS_DELETE_PENDING_DI_ACK);
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, hobj);
    }
    static std::vector<void*> entries(STA* set) { return std::vector<void*>(set->items, set->items + sta_size(set)); }
    // A CU on a CHPID through a CU-CHPID link.
    struct Pair {
        tagHCHPID* chpid;
        tagHCU* cu;
        tagHCUCHPID* link;
    };
    static Pair pair()
    {
        Pair p{chpid(proc("P1"), 0x10, 0), cu(0x100), make<tagHCUCHPID>(TYPE_HCUCHPID)};
        EXPECT_EQ(HObjs_link(p.cu, p.link), 0);
        EXPECT_EQ(HObjs_link(p.chpid, p.link), 0);
        return p;
    }
};

TEST_F(ImpliedChange, TheSetsAppendTheLiveMarkedObjectsToWhatTheArrayHolds)
{
    tagHCU* gone = cu(0x100);
    tagHCU* kept = cu(0x200);
    tagHCU* added = cu(0x300);
    markDeleted(gone, false);
    markDeleted(kept, false);
    HObj_markAsNew(added);
    HObj_destroy(kept);
    tagHDEV* before = dev(0x01000000);
    STA* set = sta_new(8, HI_UPDATES_GROWTH, 0);
    set = sta_add(set, before);
    EXPECT_EQ(hiDeletedHObjSet(&set), 2u) << "a destroyed object is no longer live";
    EXPECT_EQ(entries(set), (std::vector<void*>{before, gone}));
    EXPECT_EQ(hiAddedHObjSet(&set), 3u);
    EXPECT_EQ(sta_at(set, 2), added);
    GstaHiUpdates = sta_del(GstaHiUpdates);
    EXPECT_EQ(hiDeletedHObjSet(&set), 3u) << "no open change holds nothing";
    sta_del(set);
}

TEST_F(ImpliedChange, CleanupDestroysTheDeletedSettlesTheNewAndClosesTheChange)
{
    Pair p = pair();
    markDeleted(p.link, false);
    markDeleted(p.cu, true);
    markDeleted(p.chpid, true);
    tagHCU* added = cu(0x200);
    HObj_markAsNew(added);
    ASSERT_EQ(hiHObj_clearAddPending(added), 0);
    EXPECT_EQ(added->wStatus, HOBJS_INIT | HOBJS_ADDED) << "only the pending mark goes";
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 1);
    EXPECT_EQ(added->wStatus, HOBJS_INIT);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

// The data interface must acknowledge every deleted or new object it is
// shown; links and attachments it never sees.
TEST_F(ImpliedChange, AnUnacknowledgedObjectIsAnInternalFailure)
{
    Pair p = pair();
    markDeleted(p.cu, false);
    EXPECT_INTERNAL_FAILURE(hiImpUpdate_cleanup());
    GstaHiUpdates = sta_del(GstaHiUpdates);
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    HObj_markAsNew(p.link);
    HObj_markAsNew(cu(0x200));
    EXPECT_INTERNAL_FAILURE(hiImpUpdate_cleanup());
    sta_put(GstaHiUpdates, 1, nullptr);
    EXPECT_EQ(hiImpUpdate_cleanup(), 0) << "a new link needs no acknowledgement";
    EXPECT_EQ(p.link->wStatus, HOBJS_INIT);
}

TEST_F(ImpliedChange, ADroppedChangeLeavesItsMarksForTheBackout)
{
    tagHCU* gone = cu(0x100);
    markDeleted(gone, false);
    hiImpUpdate_drop();
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_TRUE(HObj_isDeleted(gone));
    hiImpUpdate_drop();
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << "nothing open drops nothing";
}

} // namespace
