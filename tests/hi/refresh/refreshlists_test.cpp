// A refresh's object-name lists turned into triples: a processor's
// partitions named without images, and the coupling-facility devices a
// CHPID names before their own records are read.
#include <gtest/gtest.h>

#include <cstring>

#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/rhhrb.h"
#include "hi_fixture.h"

// Named, as the refresh tests are compiled together.
namespace refreshlists {

// Feeds hand-built name lists to the hiLinks_from functions and checks the triples they append to
// triples_. Each list carries a type, an object code, a key where one is needed and counted
// entries, and the functions resolve the entries to objects of the model. With the last flag false
// in the CXI and CII calls, links are collected as triples instead of being made at once. The host
// state is set to refresh before each test, and a refused list must leave neither triples nor
// links behind.
class RefreshLists : public hitest::HiTest {
protected:
    void SetUp() override
    {
        HiTest::SetUp();
        hi_setHostState(HISTATE_REFRESH);
    }
    void TearDown() override
    {
        // Frees the triples together with the list, so pointers taken from triple() must not
        // outlive the test body.
        ocl_deepDelete(triples_);
        HiTest::TearDown();
    }
    const HObjLinkTriple& triple(int32_t i) const
    {
        return *reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples_, i));
    }
    OCL triples_ = ocl_new(4);
};

TEST_F(RefreshLists, APartitionListOfAProcessorWithOneChannelSubsystemNamesPartitionsWithoutImages)
{
    tagHPROC* p = proc("P1");
    // Both partitions are made with the same numbers, so only their names tell them apart.
    tagHPART* lp1 = part(p, "LP1", 0, 0);
    tagHPART* lp2 = part(p, "LP2", 0, 0);
    tagHCHPID* c = chpid(p, 0x10, 0);
    // Zeroed first, because the copies below write only the letters and no terminator.
    LHCXI list{};
    std::memcpy(list.szType, "CXI", 3);
    list.lObjCode = HRB_PART;
    std::memcpy(list.szKey, "P1", 2);
    list.ulCount = 2;
    // The entries run against the order in which the partitions were made, which shows that the
    // triples follow the list: LP2 with 2 comes first, then LP1 with 1.
    std::memcpy(list.aEntries[0].szName, "LP2", 3);
    list.aEntries[0].ulNr = 2;
    std::memcpy(list.aEntries[1].szName, "LP1", 3);
    list.aEntries[1].ulNr = 1;
    ASSERT_EQ(hiLinks_fromCXI(reinterpret_cast<tagHOBJ*>(c), &list, &triples_, false), 0);
    ASSERT_EQ(ocl_size(triples_), 2);
    EXPECT_EQ(triple(0).second, lp2);
    EXPECT_EQ(triple(0).qualifier, 2u) << "a CHPID's partition carries the entry's link value";
    EXPECT_EQ(triple(1).second, lp1);
    EXPECT_EQ(triple(1).qualifier, 1u);
}

TEST_F(RefreshLists, APartitionListThatCannotBeTheChpidsIsTheHostsBadData)
{
    // On a processor of two channel subsystems: a CHPID of CSS 1 whose list
    // names a partition of CSS 0, and a list without its CSS ("CXI").
    tagHPROC* p = proc("P1", true);
    cs(p, 0);
    cs(p, 1);
    tagHPART* lp1 = part(p, "LP1", 0, 1);
    tagHCHPID* c = chpid(p, 0x10, 1);
    LHCX2 other{};
    std::memcpy(other.szType, "CX2", 3);
    other.lObjCode = HRB_PART;
    std::memcpy(other.szKey, "P1", 2);
    // Channel subsystem 0, whereas the owning CHPID lies in 1; this mismatch is what gets the list
    // refused.
    other.ulKeyNr = 0;
    other.ulCount = 1;
    std::memcpy(other.aEntries[0].szName, "LP1", 3);
    other.aEntries[0].ulNr = 1;
    LHCXI unqualified{};
    std::memcpy(unqualified.szType, "CXI", 3);
    unqualified.lObjCode = HRB_PART;
    std::memcpy(unqualified.szKey, "P1", 2);
    unqualified.ulCount = 1;
    // The entry itself is the same in both lists, so here the refusal comes from the missing
    // channel subsystem.
    unqualified.aEntries[0] = other.aEntries[0];
    OCL partitions = ocl_new(1);
    partitions = ocl_add(partitions, reinterpret_cast<intptr_t>(lp1));
    auto* owner = reinterpret_cast<tagHOBJ*>(c);
    // Both modes must refuse alike. When linking at once there is no triple list to fill, so null
    // is passed and the CHPID's own partition list is checked instead.
    for (bool linkNow : {false, true}) {
        OCL* triples = linkNow ? nullptr : &triples_;
        EXPECT_EQ(hiLinks_fromCX2(owner, &other, triples, linkNow, partitions), HI_RC_UNEXPECTED_OBJECT_ID) << linkNow;
        EXPECT_EQ(hiLinks_fromCXI(owner, &unqualified, triples, linkNow), HI_RC_UNEXPECTED_OBJECT_ID) << linkNow;
        EXPECT_EQ(ocl_size(triples_), 0);
        EXPECT_EQ(vla_size(c->vlaHChpidParts), 0);
    }
    ocl_del(partitions);
}

TEST_F(RefreshLists, ADeviceNamedByACouplingChpidIsMadeWhenAbsentAndWaitsForItsOwnRecord)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* c = chpid(p, 0x10, 0);
    tagHDEV* known = dev(0x0100 << 16);
    LHCII list{};
    std::memcpy(list.szType, "CII", 3);
    list.lObjCode = HRB_DEV;
    list.ulCount = 2;
    // A device number sits in the upper 16 bits: 0x0100 becomes 0x01000000, the key of the known
    // device, and 0x0101 becomes 0x01010000, which no device has yet.
    list.aEntries[0].ulNr = 0x0100 << 16;
    list.aEntries[1].ulNr = 0x0101 << 16;
    ASSERT_EQ(hiLinks_fromCII(reinterpret_cast<tagHOBJ*>(c), &list, &triples_, false), 0);
    ASSERT_EQ(ocl_size(triples_), 2);
    EXPECT_EQ(triple(0).second, known);
    EXPECT_NE(known->wStatus & HOBJS_CF_PLACEHOLDER, 0) << "an existing device waits too";
    auto* made = static_cast<tagHDEV*>(triple(1).second);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ulDevId, 0x0101u << 16);
    EXPECT_EQ(made->eCFFlag, static_cast<uint32_t>('Y'));
    // The exact status matters: the new device counts as added, awaits its acknowledgement and
    // also waits for its own record.
    EXPECT_EQ(made->wStatus, HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK | HOBJS_CF_PLACEHOLDER);
    // Left waiting when the read ends, it is the host's bad data.
    GstaHiUpdates = sta_new(0, HI_UPDATES_GROWTH, 0);
    EXPECT_EQ(static_cast<uint32_t>(hiRefresh_collectChanges()), HI_RC_UNEXPECTED_OUTPUT);
}

} // namespace refreshlists
