// A host record's links against its object's: what goes, what comes and
// what is new to the configuration.
#include <gtest/gtest.h>

#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi_fixture.h"
#include "objs/profile.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"

namespace {

using hitest::v;

// Checks how the links a host record names are reconciled with those its object already has.
// read() turns an owner and the objects its record names into triples, a hiRefresh_reconcile call
// applies them, and pairsOf() unpacks the set of links that counted as new. A control unit's ports
// and a device's units are held against the links still standing, but coupling pairs and a port's
// CHPIDs against those that hiRefresh_saveAndBreakLinks kept earlier. A new-link set outlives the
// call that fills it, so calls within one test share it.
class Reconcile : public hitest::HiTest {
protected:
    void SetUp() override
    {
        // The reconsidering is a setting of the program's settings file.
        kwbtest::startObjs();
        HiTest::SetUp();
        hi_setHostState(HISTATE_REFRESH);
    }
    void TearDown() override
    {
        // read() allocates each triple singly, so the elements have to be freed along with the
        // list.
        for (OCL list : lists_)
            ocl_deepDelete(list);
        hiRefresh_freeSets();
        util_setPrivateProfileString("ResyncReconsiderAllPortChpids", "");
        hiRefresh_readSettings();
        HiTest::TearDown();
    }
    // The triples a reader makes of one record's lists.
    OCL read(void* owner, std::initializer_list<void*> seconds)
    {
        OCL list = ocl_new(8);
        for (void* second : seconds) {
            auto* t = static_cast<HObjLinkTriple*>(op_allocMem(sizeof(HObjLinkTriple)));
            *t = {owner, second, 0};
            list = ocl_add(list, v(t));
        }
        lists_.push_back(list);
        return list;
    }
    static std::vector<std::pair<void*, void*>> pairsOf(OCL set)
    {
        // A null set gives an empty vector, and the pairs keep the set's order, on which the check
        // of back() below relies.
        std::vector<std::pair<void*, void*>> out;
        for (int32_t i = 0; set != nullptr && i < ocl_size(set); ++i) {
            auto* t = reinterpret_cast<HObjLinkTriple*>(ocl_at(set, i));
            out.emplace_back(t->first, t->second);
        }
        return out;
    }
    static tagHPORT* port(tagHSWITCH* s, uint32_t number)
    {
        auto* p = make<tagHPORT>(TYPE_HPORT);
        p->ulPortNum = number;
        EXPECT_EQ(HObjs_link(p, s), 0);
        return p;
    }
    static tagHCUPROC* attach(tagHCU* unit, tagHPROC* p)
    {
        auto* a = make<tagHCUPROC>(TYPE_HCUPROC);
        EXPECT_EQ(HObjs_link(a, unit), 0);
        EXPECT_EQ(HObjs_link(a, p), 0);
        return a;
    }
    std::vector<OCL> lists_;
};

TEST_F(Reconcile, AControlUnitLosesThePortItsRecordNoLongerNamesAndListsANewOneOnce)
{
    tagHSWITCH* s = hswitch(0x10);
    tagHPORT* kept = port(s, 0xC0);
    tagHPORT* gone = port(s, 0xC1);
    tagHPORT* added = port(s, 0xC2);
    tagHCU* unit = cu(0x100);
    ASSERT_EQ(HObjs_link(unit, kept), 0);
    ASSERT_EQ(HObjs_link(unit, gone), 0);
    // The unit has {kept, gone} and the record names {kept, added}: gone is unlinked on both
    // sides, added is linked and listed, and kept stays without being listed. That leaves two
    // ports but only one new pair.
    ASSERT_EQ(hiRefresh_reconcileCuLinks(unit, read(unit, {kept, added})), 0);
    EXPECT_EQ(vla_findObjIndex(unit->vlaHPorts, v(gone)), -1);
    EXPECT_EQ(vla_findObjIndex(gone->vlaHCus, v(unit)), -1);
    EXPECT_GE(vla_findObjIndex(unit->vlaHPorts, v(added)), 0);
    EXPECT_EQ(vla_size(unit->vlaHPorts), 2);
    OCL set = nullptr;
    EXPECT_EQ(hiNewHCuHPortLinkSet(&set), 1);
    EXPECT_EQ(pairsOf(set), (std::vector<std::pair<void*, void*>>{{unit, added}}));
}

TEST_F(Reconcile, ADeviceMovedToAnotherUnitIsListedOnceAndAttachedToItsReturnedProcessors)
{
    tagHPROC* p1 = proc("P1");
    tagHPROC* p2 = proc("P2");
    tagHPROC* p3 = proc("P3");
    tagHCU* a = cu(0x100);
    tagHCU* b = cu(0x200);
    // Of b's three processors only P1 qualifies: P2's attachment is marked unknown, while P3's
    // attachment is not but P3 itself is.
    attach(b, p1);
    attach(b, p2)->wStatus |= HOBJS_STATUS_UNKNOWN;
    attach(b, p3);
    p3->wStatus |= HOBJS_STATUS_UNKNOWN;
    tagHDEV* device = dev(0x01000000);
    ASSERT_EQ(HObjs_link(device, a), 0);
    ASSERT_EQ(hiRefresh_reconcileDeviceLinks(device, read(device, {b})), 0);
    EXPECT_EQ(vla_size(device->vlaHCus), 1);
    EXPECT_EQ(vla_get(device->vlaHCus, 0), v(b));
    EXPECT_EQ(vla_size(a->vlaHDevs), 0);
    STA* moved = nullptr;
    ASSERT_EQ(hiNewHDevHCuLinkSet(&moved), 1);
    const auto* t = static_cast<HObjLinkTriple*>(sta_at(moved, 0));
    EXPECT_EQ(t->first, device);
    EXPECT_EQ(t->second, b);
    ASSERT_EQ(vla_size(device->vlaHDevProcs), 1) << "neither the unknown attachment nor the unknown processor";
    auto* made = reinterpret_cast<tagHDEVPROC*>(vla_get(device->vlaHDevProcs, 0));
    EXPECT_EQ(made->lpHProc, p1);
    // The same record again finds b linked and the attachment to P1 made. The count stays 1
    // because the set still holds the first call's entry.
    ASSERT_EQ(hiRefresh_reconcileDeviceLinks(device, read(device, {b})), 0);
    EXPECT_EQ(hiNewHDevHCuLinkSet(&moved), 1) << "a CU the device has is not new";
    EXPECT_EQ(vla_size(device->vlaHDevProcs), 1) << "the attachment is found again";
}

TEST_F(Reconcile, ACouplingPairCountsAsNewUnlessSavedInTheDirectionRead)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* c1 = chpid(p, 0x10, 0);
    tagHCHPID* c2 = chpid(p, 0x20, 0);
    tagHCHPID* c3 = chpid(p, 0x30, 0);
    c1->ulType = 8; // a sender (CFS)
    c2->ulType = 7; // its receiver (CFR)
    ASSERT_EQ(HObjs_link(c1, c2), 0);
    HiSavedLinks& saved = hiRefresh_savedLinks();
    // Saving from c1 records the ordered pair {c1, c2} and breaks both sides, so the later save
    // from c2 finds nothing left to record.
    ASSERT_EQ(hiRefresh_saveAndBreakLinks(c1), 0);
    ASSERT_NE(saved.cfHChpidHChpid, nullptr);
    EXPECT_EQ(c1->lpHChpidCF, nullptr);
    EXPECT_EQ(c2->lpHChpidCF, nullptr) << "unlinking clears both sides";
    ASSERT_EQ(hiRefresh_saveAndBreakLinks(c2), 0);
    EXPECT_EQ(ocl_size(saved.cfHChpidHChpid), 1) << "each pair is saved once";
    ASSERT_EQ(hiRefresh_reconcileChpidLinks(c1, read(c1, {c2})), 0);
    OCL set = nullptr;
    EXPECT_EQ(hiNewCFHChpidHChpidLinkSet(&set), 0) << "saved as read";
    // Breaks the link just made, so that c2's record meets an unlinked pair. The saved entry is
    // still {c1, c2}, which does not match {c2, c1}, so the pair counts as new.
    ASSERT_EQ(HObjs_unlink(c1, c2), 0);
    ASSERT_EQ(hiRefresh_reconcileChpidLinks(c2, read(c2, {c1})), 0);
    EXPECT_EQ(c1->lpHChpidCF, c2);
    ASSERT_EQ(hiNewCFHChpidHChpidLinkSet(&set), 1);
    EXPECT_EQ(pairsOf(set), (std::vector<std::pair<void*, void*>>{{c2, c1}})) << "the other direction is new";
    EXPECT_EQ(hiRefresh_reconcileChpidLinks(c3, read(c3, {cu(0x100)})), static_cast<int32_t>(0x8000271E))
        << "a CHPID links no control unit: the host's bad data";
}

TEST_F(Reconcile, APortsChpidIsNewUnlessSavedOrEveryOneIsReconsidered)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* c1 = chpid(p, 0x10, 0);
    tagHCHPID* c2 = chpid(p, 0x20, 0);
    tagHSWITCH* s = hswitch(0x10);
    tagHPORT* p1 = port(s, 0xC0);
    tagHPORT* p2 = port(s, 0xC1);
    ASSERT_EQ(HObjs_link(p1, c1), 0);
    ASSERT_EQ(HObjs_link(p1, p2), 0);
    // Both saves come before any reconcile, so the links to c1 and p2 are known as old ones, while
    // c2 was never linked to the port and has nothing saved.
    ASSERT_EQ(hiRefresh_saveAndBreakLinks(c1), 0);
    ASSERT_EQ(hiRefresh_saveAndBreakLinks(p1), 0);
    EXPECT_EQ(c1->lpHPort, nullptr);
    EXPECT_EQ(p1->lpHPortPartner, nullptr);
    struct Case {
        const char* value;
        size_t chpids;
    };
    // The count covers c1 and c2: with the setting off only the unsaved c2 is new, with it on c1
    // is listed as well.
    const Case cases[] = {{"", 1}, {"no", 1}, {"yes", 2}, {"TRUE", 2}, {"1", 2}};
    for (const Case& c : cases) {
        // Read when the refresh starts; a change while it runs is not seen.
        util_setPrivateProfileString("ResyncReconsiderAllPortChpids", c.value);
        hiRefresh_readSettings();
        // The file now says the opposite of what was read. In the "no" case it holds "yes" during
        // the reconcile, and the count of 1 shows that the earlier value still rules.
        util_setPrivateProfileString("ResyncReconsiderAllPortChpids", c.chpids == 1 ? "yes" : "no");
        HiNewLinkSets& sets = hiRefresh_newLinkSets();
        // Entries from the previous case would otherwise mix into this one's count.
        if (sets.hportHChpid != nullptr)
            sets.hportHChpid = ocl_del(sets.hportHChpid);
        ASSERT_EQ(hiRefresh_reconcilePortLinks(p1, read(p1, {c1, c2, p2})), 0) << c.value;
        OCL set = nullptr;
        EXPECT_EQ(static_cast<size_t>(hiNewHPortHChpidLinkSet(&set)), c.chpids) << c.value;
        EXPECT_EQ(pairsOf(set).back(), (std::pair<void*, void*>{p1, c2})) << c.value;
        // Reconsidering reaches only the port's CHPIDs; a saved partner port stays old under every
        // value.
        EXPECT_EQ(hiNewHPortHPortLinkSet(&set), 0) << "the port's partner was saved: " << c.value;
    }
    EXPECT_EQ(c1->lpHPort, p1);
    EXPECT_EQ(p1->lpHPortPartner, p2);
}

} // namespace
