// The refresh's triple pool, its status line, and its end and abort.
#include <gtest/gtest.h>

#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi_fixture.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/assert_hook.h"

namespace {

// Drives the closing half of a refresh without a host: the helpers put the model and the refresh's
// own data into the state a read would leave, then the end, the abort or the collecting of changes
// runs on it. startRefresh() has to come before markDeleted() and markAdded(), because it replaces
// the update array they append to. expectFreed() then checks that the array, the link lists, the
// triple pool and the key tables are gone and the host state is idle. The pool, the status line
// and the triple lookup are also tested by themselves.
class Refresh : public hitest::HiTest {
protected:
    void TearDown() override
    {
        // Takes the refresh's entry off the message stack if a test left one there, as a refresh
        // stopped by an internal failure may.
        hiRefresh_setStatusMessage(nullptr);
        hiRefresh_freeSets();
        HiTest::TearDown();
    }
    // Marked as a refresh's read marks a kept object the host no longer has
    // or an object it made, its change acknowledged or not.
    static void markDeleted(void* object, bool acknowledged)
    {
        tagHOBJ* hobj = HObj_check(object);
        // The whole status word is replaced, so marks set earlier on the object are lost. The
        // pending bit stands for an acknowledgement still awaited, hence it is left out when
        // acknowledged is true.
        hobj->wStatus = HOBJS_INIT | HOBJS_DELETED | (acknowledged ? 0 : HOBJS_DELETE_PENDING_DI_ACK);
        GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
    }
    static void markAdded(void* object, bool acknowledged)
    {
        tagHOBJ* hobj = HObj_check(object);
        hobj->wStatus = HOBJS_INIT | HOBJS_ADDED | (acknowledged ? 0 : HOBJS_ADD_PENDING_DI_ACK);
        GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
    }
    // A refresh under way: its array, a new and a saved link list, a
    // missing-peer key and the key tables.
    static void startRefresh()
    {
        hi_setHostState(HISTATE_REFRESH);
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        // The triple comes from the pool, so a block exists and the later check for a block count
        // of 0 has something to prove.
        hiRefresh_newLinkSets().hcuHPort = ocl_add(ocl_new(8), reinterpret_cast<intptr_t>(hiRefresh_newTriple()));
        hiRefresh_savedLinks().hportHChpid = ocl_new(8);
        hiRefresh_savedLinks().missingPeers = ocl_add(ocl_new(8), reinterpret_cast<intptr_t>(op_allocMem(52)));
        hitable_create();
        // Pushes an entry on the message stack, above a line the caller pushed before, which the
        // end or the abort has to take off again.
        hiRefresh_setStatusMessage("UPKO read: processors...");
    }
    static void expectFreed()
    {
        const HiNewLinkSets& sets = hiRefresh_newLinkSets();
        const HiSavedLinks& saved = hiRefresh_savedLinks();
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(sets.hcuHPort, nullptr);
        EXPECT_EQ(saved.hportHChpid, nullptr);
        EXPECT_EQ(saved.missingPeers, nullptr);
        EXPECT_EQ(hiRefresh_tripleBlockCount(), 0u);
        EXPECT_FALSE(hitable_isOn());
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    }
};

TEST_F(Refresh, TriplesFillABlockOfTheirCountBeforeTheNextAndStartAFreshPoolAfterTheFree)
{
    HObjLinkTriple* first = hiRefresh_newTriple();
    EXPECT_EQ(hiRefresh_tripleBlockCount(), 1u);
    first->qualifier = 7;
    HObjLinkTriple* last = first;
    // Starts at 1 because first is already taken: 5460 more triples fill the block of 5461, and
    // the last lies 5460 places after the first, since a block is contiguous.
    for (uint32_t i = 1; i < HI_TRIPLES_PER_BLOCK; ++i)
        last = hiRefresh_newTriple();
    EXPECT_EQ(last, first + HI_TRIPLES_PER_BLOCK - 1);
    EXPECT_EQ(hiRefresh_tripleBlockCount(), 1u) << "the 5461st still fits the first block";
    HObjLinkTriple* next = hiRefresh_newTriple();
    EXPECT_EQ(hiRefresh_tripleBlockCount(), 2u) << "the 5462nd starts a second";
    EXPECT_EQ(next->first, nullptr);
    EXPECT_EQ(next->qualifier, 0u);
    EXPECT_EQ(first->qualifier, 7u) << "a new block leaves the old one's triples";
    hiRefresh_freeTriples();
    EXPECT_EQ(hiRefresh_tripleBlockCount(), 0u);
    hiRefresh_newTriple();
    EXPECT_EQ(hiRefresh_tripleBlockCount(), 1u);
}

TEST_F(Refresh, FindTripleGivesTheFirstOfTheOrderedPairOrNull)
{
    tagHCU* cu = hitest::bare<tagHCU>(TYPE_HCU);
    tagHPORT* a = hitest::bare<tagHPORT>(TYPE_HPORT);
    tagHPORT* b = hitest::bare<tagHPORT>(TYPE_HPORT);
    OCL list = ocl_new(8);
    auto add = [&](void* first, void* second) {
        HObjLinkTriple* t = hiRefresh_newTriple();
        *t = {first, second, 0};
        list = ocl_add(list, reinterpret_cast<intptr_t>(t));
        return t;
    };
    HObjLinkTriple* cuA = add(cu, a);
    // A second triple of the same pair; the lookup must return cuA, the earlier one.
    add(cu, a);
    HObjLinkTriple* ab = add(a, b);
    EXPECT_EQ(hiRefresh_findTriple(cu, a, list), cuA);
    EXPECT_EQ(hiRefresh_findTriple(a, b, list), ab);
    EXPECT_EQ(hiRefresh_findTriple(b, a, list), nullptr) << "the pair is ordered";
    EXPECT_EQ(hiRefresh_findTriple(cu, b, list), nullptr);
    // The list is passed where an object belongs. That ends in an internal failure, unlike a pair
    // that is merely absent, which gives null.
    EXPECT_INTERNAL_FAILURE(hiRefresh_findTriple(cu, list, list));
    // Only the list is deleted here, since its triples belong to the pool.
    ocl_del(list);
}

TEST_F(Refresh, TheStatusLineHoldsOneEntryOfTheRefreshAndLeavesTheRestAsItWas)
{
    msgstack_pushMessage("the caller's");
    hiRefresh_setStatusMessage("UPKO read: in progress...");
    hiRefresh_setStatusMessage("UPKO read: processors...");
    EXPECT_STREQ(msgstack_top(), "UPKO read: processors...");
    hiRefresh_setStatusMessage(nullptr);
    EXPECT_STREQ(msgstack_top(), "the caller's") << "one pop takes the refresh's only entry";
    hiRefresh_setStatusMessage(nullptr);
    EXPECT_STREQ(msgstack_top(), "the caller's") << "nothing pushed, nothing popped";
    msgstack_clearMessages();
    hiRefresh_setStatusMessage("UPKO read: in progress...");
    // Empties the stack while the refresh still counts an entry as its own. The next text must
    // then be pushed, as there is no entry left to replace.
    msgstack_clearMessages();
    hiRefresh_setStatusMessage("UPKO read: processors...");
    EXPECT_STREQ(msgstack_top(), "UPKO read: processors...") << "an emptied stack gets the text pushed";
}

TEST_F(Refresh, IdleTheEndAndTheAbortDoNothing)
{
    msgstack_pushMessage("the caller's");
    EXPECT_EQ(hiRefreshEnd(), 0);
    EXPECT_EQ(hiRefreshAbort(), 0);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_STREQ(msgstack_top(), "the caller's");
}

TEST_F(Refresh, TheEndDestroysTheDeletedSettlesTheAddedAndFreesTheRefresh)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* gone = chpid(p, 0x10, 0);
    tagHCU* unit = cu(0x100);
    tagHCUCHPID* link = make<tagHCUCHPID>(TYPE_HCUCHPID);
    ASSERT_EQ(HObjs_link(unit, link), 0);
    ASSERT_EQ(HObjs_link(gone, link), 0);
    tagHCU* added = cu(0x200);
    // Pushed before the refresh starts, so that its line lies below the refresh's and must be on
    // top again after the end.
    msgstack_pushMessage("the caller's");
    startRefresh();
    markDeleted(gone, true);
    markDeleted(link, true);
    markAdded(added, true);
    EXPECT_EQ(hiRefreshEnd(), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(vla_size(unit->vlaHCuChpids), 0) << "the deleted were unlinked first";
    // The processor and the first unit were never marked and keep their plain status; the added
    // unit loses its added mark and becomes an ordinary object.
    for (tagHEADER* record : {&p->hdr, &unit->hdr, &added->hdr})
        EXPECT_EQ(HObj_check(record)->wStatus, HOBJS_INIT);
    expectFreed();
    EXPECT_STREQ(msgstack_top(), "the caller's");
}

// Deleted coupling-facility devices leave the device lists of the CHPIDs
// that hold them, also when a holder goes in the same end, and a kept
// device stays in the list of a kept CHPID.
TEST_F(Refresh, TheEndTakesDeletedCouplingDevicesOutOfEveryHoldersList)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* kept = chpid(p, 0x10, 0);
    tagHCHPID* gone = chpid(p, 0x11, 0);
    // A CHPID that is neither marked nor linked to a device. It makes three CHPIDs in all, of
    // which two remain once gone is destroyed.
    chpid(p, 0x12, 0);
    tagHDEV* deleted = dev(0x0A000000, "CF");
    tagHDEV* stays = dev(0x0A010000, "CF");
    for (tagHDEV* device : {deleted, stays})
        device->eCFFlag = 'Y';
    // Linked as a refresh's read links them, unchecked.
    startRefresh();
    // Makes four links, each device in the list of each holder. With gone and deleted both marked,
    // only the link between kept and stays may survive.
    for (tagHDEV* device : {deleted, stays})
        for (tagHCHPID* holder : {kept, gone})
            ASSERT_EQ(HObjs_link(holder, device), 0);
    markDeleted(gone, true);
    markDeleted(deleted, true);
    ASSERT_EQ(hiRefreshEnd(), 0);
    ASSERT_EQ(vla_size(kept->vlaCFHDevs), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(vla_get(kept->vlaCFHDevs, 0)), stays);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 2);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 1);
}

TEST_F(Refresh, AChangeTheDataInterfaceDidNotAcknowledgeIsAnInternalFailure)
{
    struct Case {
        const char* name;
        // A plain function pointer can hold both helpers because they are static members.
        void (*mark)(void*, bool);
    };
    const Case cases[] = {{"deleted", markDeleted}, {"added", markAdded}};
    for (const Case& c : cases) {
        tagHCU* unit = cu(0x100);
        startRefresh();
        c.mark(unit, false);
        EXPECT_INTERNAL_FAILURE(hiRefreshEnd()) << c.name;
        // The next round builds its sets, key tables and control unit 0x100 anew, so this round's
        // are removed by hand after the end has stopped short.
        hiRefresh_freeSets();
        hitable_destroy();
        HObj_destroy(unit);
    }
}

TEST_F(Refresh, TheAbortSettlesNothingFreesTheRefreshAndASecondIsHarmless)
{
    tagHCU* gone = cu(0x100);
    tagHCU* kept = cu(0x200);
    startRefresh();
    // Left unacknowledged on purpose: the end would fail on this mark, whereas the abort leaves it
    // in place and still returns 0.
    markDeleted(gone, false);
    kept->wStatus |= HOBJS_STATUS_UNKNOWN;
    EXPECT_EQ(hiRefreshAbort(), 0);
    EXPECT_EQ(gone->wStatus, HOBJS_INIT | HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    EXPECT_EQ(kept->wStatus, HOBJS_INIT | HOBJS_STATUS_UNKNOWN) << "the marks go with the caller's backout";
    expectFreed();
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_EQ(hiRefreshAbort(), 0);
}

} // namespace

namespace {

TEST_F(Refresh, TheChangesAreWhatTheReadMadeAndWhatItDidNotReturnWhichKeepsItsLinks)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* gone = chpid(p, 0x10, 0);
    tagHCU* added = cu(0x200);
    tagHCU* returned = cu(0x300);
    // The collecting appends to this array, which is made here directly because startRefresh() is
    // not used.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    gone->wStatus |= HOBJS_STATUS_UNKNOWN;
    added->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    ASSERT_EQ(hiRefresh_collectChanges(), 0);
    // The unknown mark is exchanged for the deleted and pending marks, while the link to the
    // processor stays, since unlinking is left to the end.
    EXPECT_EQ(gone->wStatus, HOBJS_INIT | HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    EXPECT_EQ(gone->lpChpidProc, p);
    EXPECT_EQ(returned->wStatus, HOBJS_INIT);
    ASSERT_EQ(sta_size(GstaHiUpdates), 2u);
    EXPECT_EQ(sta_at(GstaHiUpdates, 0), gone) << "in ascending type code";
    EXPECT_EQ(sta_at(GstaHiUpdates, 1), added);
}

TEST_F(Refresh, ACouplingDeviceWhoseOwnRecordNeverCameIsTheHostsBadData)
{
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    // The mark alone decides the outcome. hiLinks_fromCII sets it on a device that a CHPID names,
    // and one device still carrying it fails the collecting.
    dev(0x01000000)->wStatus |= HOBJS_CF_PLACEHOLDER;
    EXPECT_EQ(hiRefresh_collectChanges(), static_cast<int32_t>(0x8000271E));
}

} // namespace
