// The model's side of a control unit's CHPID connections: a link taken out
// with or without the attachment it kept, at once or only marked while
// implied changes are applied, and coupling-facility devices joined to the
// control unit of their CHPID.
#include <gtest/gtest.h>

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hcuchpidconn.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhhrb.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"

namespace {

// Both marks together. Tests compare the masked status with this whole value to require both bits,
// and with 0 to require that neither is set.
constexpr uint16_t kPendingDelete = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;

// The smallest model in which two links share one attachment: control unit 0x100 is linked to
// CHPIDs 0x20 and 0x21 of processor P1 and attached to P1 once.
class CuChpidRemoval : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        LHPRI pri{};
        std::strcpy(pri.szProcId, "P1");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        for (int32_t chpid : {0x20, 0x21}) {
            LHCPI cpi{};
            cpi.ulChpid = chpid;
            std::strcpy(cpi.szProcId, "P1");
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        }
        // The control unit goes in before the links and the attachment, since their records name
        // it by number.
        LHCUI cui{};
        cui.ulCuNumber = 0x100;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CUI, &cui), 0);
        for (int32_t chpid : {0x20, 0x21}) {
            LHCOI coi{};
            coi.ulChpid = chpid;
            std::strcpy(coi.szProcId, "P1");
            coi.ulCuNumber = 0x100;
            ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &coi), 0);
        }
        LHCAI cai{};
        cai.ulCuNumber = 0x100;
        std::strcpy(cai.szProcId, "P1");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CAI, &cai), 0);
        cu_ = hiHCu_find(0x100);
        a_ = hiHChpid_find("P1", 0, 0x20);
        b_ = hiHChpid_find("P1", 0, 0x21);
        ASSERT_TRUE(cu_ && a_ && b_);
        ASSERT_EQ(vla_size(cu_->vlaHCuChpids), 2);
    }
    // Some tests leave the host state at HISTATE_IMPLIED, so it is put back to idle here before
    // the caches go.
    void TearDown() override
    {
        hi_setHostState(HISTATE_IDLE);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // Matches on the CHPID pointer alone and ignores the status, so a link that is only marked
    // deleted is still returned. Null means the link has left the control unit's list.
    tagHCUCHPID* linkTo(const tagHCHPID* chpid) const
    {
        for (int32_t i = 0; i < vla_size(cu_->vlaHCuChpids); ++i) {
            auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu_->vlaHCuChpids, i));
            if (link->lpHChpid == chpid)
                return link;
        }
        return nullptr;
    }
    // Looks the attachment up through the container of a_. This serves b_ as well, because both
    // CHPIDs belong to P1, and it keeps working after the link to a_ is gone.
    tagHCUPROC* attachment() const { return HCuProc_find(cu_, HChpid_getHCP(a_)); }

    tagHCU* cu_ = nullptr;
    tagHCHPID* a_ = nullptr;
    tagHCHPID* b_ = nullptr;
};

TEST_F(CuChpidRemoval, TheLastLinkToAContainerTakesTheAttachmentWithIt)
{
    // CHPID 0x21 still reaches P1 after this, so one link and the attachment must remain.
    ASSERT_EQ(HCu_removeHChpidLink(cu_, a_), 0);
    EXPECT_EQ(linkTo(a_), nullptr);
    EXPECT_EQ(vla_size(a_->vlaHCuChpids), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    ASSERT_NE(attachment(), nullptr);

    // No link to P1 is left now, so the attachment must disappear from the control unit's list,
    // the processor's list and the object count alike.
    ASSERT_EQ(HCu_removeHChpidLink(cu_, b_), 0);
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 0);
    EXPECT_EQ(vla_size(hiHProc_find("P1")->vlaHCuProcs), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
}

TEST_F(CuChpidRemoval, WhileImpliedChangesAreAppliedLinksAndAttachmentsAreOnlyMarked)
{
    hi_setHostState(HISTATE_IMPLIED);
    // Both pointers are taken before any removal, so the checks below can show that the same
    // objects stay in place.
    tagHCUCHPID* first = linkTo(a_);
    tagHCUCHPID* second = linkTo(b_);
    // Deleted but not waiting for the data interface: still a live link.
    second->wStatus |= HOBJS_DELETED;
    ASSERT_EQ(HCu_removeHChpidLink(cu_, a_), 0);
    EXPECT_EQ(linkTo(a_), first);
    EXPECT_EQ(first->wStatus & kPendingDelete, kPendingDelete);
    EXPECT_EQ(attachment()->wStatus & kPendingDelete, 0);

    ASSERT_EQ(HCu_removeHChpidLink(cu_, b_), 0);
    EXPECT_EQ(second->wStatus & kPendingDelete, kPendingDelete);
    EXPECT_EQ(attachment()->wStatus & kPendingDelete, kPendingDelete);
    // Marking frees nothing: both links and the attachment still exist as objects.
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 2);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
}

TEST_F(CuChpidRemoval, ALinkOrAttachmentMissingFromTheModelIsAnInternalFailure)
{
    ASSERT_EQ(HCu_removeHChpidLink(cu_, a_), 0);
    // The first removal already took this link away, so the second finds none.
    EXPECT_INTERNAL_FAILURE(HCu_removeHChpidLink(cu_, a_));
    auto* only = attachment();
    // Only the attachment's tie to the control unit is cut. The link to b_ is still there, so the
    // failure below comes from the missing attachment.
    HObjs_unlink(only, cu_);
    EXPECT_INTERNAL_FAILURE(HCu_removeHChpidLink(cu_, b_));
}

TEST_F(CuChpidRemoval, CouplingFacilityDevicesJoinTheControlUnitOfTheFirstLink)
{
    tagHCHPID* unlinked = hiHChpid_find("P1", 0, 0x20);
    ASSERT_EQ(HCu_removeHChpidLink(cu_, a_), 0);
    // With its link removed, the CHPID has no control unit to offer. That gives a count of 0 and
    // is not a failure.
    EXPECT_EQ(HCu_linkCFHDevs(unlinked), 0);

    tagHDEV* devs[2] = {HDev_saveNew(0x0A010000), HDev_saveNew(0x0A010001)};
    for (tagHDEV* d : devs) {
        d->eCFFlag = 'Y';
        // The extra 0x0020 bit is set so that the check for exactly HOBJS_ADDED below proves that
        // joining clears it and keeps the added mark.
        d->wStatus = 0x0020 | HOBJS_ADDED;
        vla_append(b_->vlaCFHDevs, reinterpret_cast<intptr_t>(d));
    }
    // The result is the number of devices joined, here both entries of vlaCFHDevs.
    EXPECT_EQ(HCu_linkCFHDevs(b_), 2);
    for (tagHDEV* d : devs) {
        ASSERT_EQ(vla_size(d->vlaHCus), 1);
        EXPECT_EQ(vla_get(d->vlaHCus, 0), reinterpret_cast<intptr_t>(cu_));
        EXPECT_EQ(d->wStatus, HOBJS_ADDED);
    }
    // One listed device whose flag is not 'Y' is enough to make the call fail.
    devs[1]->eCFFlag = 'N';
    EXPECT_INTERNAL_FAILURE(HCu_linkCFHDevs(b_));
}

TEST_F(CuChpidRemoval, EachLiveDeviceGetsItsImpliedAttachmentToTheContainer)
{
    tagHDEV* live = HDev_saveNew(0x0A010000);
    tagHDEV* gone = HDev_saveNew(0x0A010001);
    // The deleted device stays linked to the control unit, so it is its mark that must keep it
    // from getting an attachment; hence a count of one below.
    gone->wStatus |= HOBJS_DELETED;
    for (tagHDEV* d : {live, gone})
        ASSERT_EQ(HObjs_link(d, cu_), 0);
    tagHCP* container = HChpid_getHCP(a_);
    ASSERT_EQ(HCu_createImpliedHDevProcs(cu_, container), 0);
    ASSERT_EQ(op_countObjs(TYPE_HDEVPROC), 1);
    tagHDEVPROC* made = hiHDevProc_find("P1", 0x0A010000, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lpHDev, live);
    EXPECT_EQ(made->lpHProc, hiHProc_find("P1"));
    EXPECT_EQ(made->ulLiteData, 0u);
    EXPECT_EQ(made->wStatus & kPendingDelete, 0);

    // Found again, not made twice; its deleted marks go. Without a
    // container the control unit's own attachments name it.
    made->wStatus |= kPendingDelete;
    // Set to a nonzero value so that the reset to 0 on finding the attachment again can be seen.
    made->ulLiteData = 1;
    ASSERT_EQ(HCu_createImpliedHDevProcs(cu_, nullptr), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 1);
    EXPECT_EQ(made->wStatus & kPendingDelete, 0);
    EXPECT_EQ(made->ulLiteData, 0u);
}

TEST_F(CuChpidRemoval, WhileImpliedChangesAreAppliedANewAttachmentIsListedAsUpdated)
{
    ASSERT_EQ(HObjs_link(HDev_saveNew(0x0A010000), cu_), 0);
    hi_setHostState(HISTATE_IMPLIED);
    // The update list is global, so the current one is kept aside and put back at the end. With no
    // list at all, a new attachment cannot be recorded and the call must fail.
    STA* kept = GstaHiUpdates;
    GstaHiUpdates = nullptr;
    EXPECT_INTERNAL_FAILURE(HCu_createImpliedHDevProcs(cu_, nullptr));
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    ASSERT_EQ(HCu_createImpliedHDevProcs(cu_, nullptr), 0);
    // One entry also shows that the failed call left no attachment behind, because one found again
    // would not be listed.
    ASSERT_EQ(sta_size(GstaHiUpdates), 1u);
    ASSERT_EQ(HCu_createImpliedHDevProcs(cu_, nullptr), 0);
    EXPECT_EQ(sta_size(GstaHiUpdates), 1u) << "an attachment found again is not new";
    sta_del(GstaHiUpdates);
    GstaHiUpdates = kept;
}

TEST_F(CuChpidRemoval, AChannelToChannelControlUnitReadsItsDevicesAgainInstead)
{
    ASSERT_EQ(HObjs_link(HDev_saveNew(0x0A010000), cu_), 0);
    std::strcpy(cu_->szCuUnit, "SCTC");
    // Emptied so that the single request counted below can only come from the call under test.
    server().clearLog();
    answer(HRB_GET, HRB_DEV, {});
    ASSERT_EQ(HCu_createImpliedHDevProcs(cu_, HChpid_getHCP(a_)), 0);
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].application, "get DVI (with attachm)");
    // The unit type SCTC leads to a read request in place of creation, so the linked device gets
    // no attachment here.
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 0);
}

} // namespace
