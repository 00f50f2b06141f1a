// Coupling partners named before they are read: a partner on a processor
// read later resolves when its own list names the first; one never read is
// the host's bad data.
#include <gtest/gtest.h>

#include <cstring>

#include "hi/hiframe.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/rhhrb.h"
#include "hi_fixture.h"

namespace {

class MissingPeer : public hitest::HiTest {
protected:
    void SetUp() override
    {
        HiTest::SetUp();
        hi_setHostState(HISTATE_REFRESH);
        hiRefresh_savedLinks().missingPeers = ocl_new(0);
        p1_ = proc("P1");
        p2_ = proc("P2");
        first_ = chpid(p1_, 0x10, 0);
    }
    void TearDown() override
    {
        if (triples_ != nullptr)
            ocl_deepDelete(triples_);
        hiRefresh_freeSets();
        HiTest::TearDown();
    }
    // A CXI list naming one CHPID of the processor.
    static LHCXI chpidList(const char* procId, uint32_t chpidNumber)
    {
        LHCXI list{};
        std::memcpy(list.szType, "CXI", 3);
        list.lObjCode = HRB_CHPID;
        std::memcpy(list.szKey, procId, std::strlen(procId));
        list.ulCount = 1;
        list.aEntries[0].ulNr = chpidNumber;
        return list;
    }
    static int32_t waiting()
    {
        const OCL missing = hiRefresh_savedLinks().missingPeers;
        int32_t count = 0;
        for (int32_t i = 0; i < ocl_size(missing); ++i)
            count += ocl_at(missing, i) != 0 ? 1 : 0;
        return count;
    }
    int32_t read(tagHCHPID* owner, const char* procId, uint32_t partner)
    {
        const LHCXI list = chpidList(procId, partner);
        return hiLinks_fromCXI(reinterpret_cast<tagHOBJ*>(owner), &list, &triples_, false);
    }
    tagHPROC* p1_ = nullptr;
    tagHPROC* p2_ = nullptr;
    tagHCHPID* first_ = nullptr;
    OCL triples_ = ocl_new(4);
};

TEST_F(MissingPeer, APartnerOnAProcessorReadLaterResolvesAndThePairIsLinkedOnce)
{
    ASSERT_EQ(read(first_, "P2", 0x20), 0);
    EXPECT_EQ(ocl_size(triples_), 0);
    EXPECT_EQ(waiting(), 1);

    tagHCHPID* second = chpid(p2_, 0x20, 0);
    ASSERT_EQ(read(second, "P1", 0x10), 0);
    ASSERT_EQ(ocl_size(triples_), 1);
    const auto* triple = reinterpret_cast<const HObjLinkTriple*>(ocl_at(triples_, 0));
    EXPECT_EQ(triple->first, second);
    EXPECT_EQ(triple->second, first_);
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(hiRefresh_unresolvedPeers(), 0);
}

TEST_F(MissingPeer, APartnerNeverReadIsLeftUnresolved)
{
    ASSERT_EQ(read(first_, "P2", 0x20), 0);
    // Another CHPID of the later processor names someone else: nothing resolves.
    tagHCHPID* other = chpid(p2_, 0x21, 0);
    ASSERT_EQ(read(other, "P1", 0x10), 0);
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(hiRefresh_unresolvedPeers(), 1);
}

TEST_F(MissingPeer, OutsideARefreshAnAbsentPartnerIsTheHostsBadData)
{
    hiRefresh_freeSets();
    EXPECT_EQ(static_cast<uint32_t>(read(first_, "P2", 0x20)), HI_RC_UNEXPECTED_OBJECT_ID);
    EXPECT_EQ(ocl_size(triples_), 0);
}

} // namespace
