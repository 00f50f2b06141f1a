// The priming sets: each object once, walked by type code and then pool
// position whatever the order of insertion, appended after what a vector
// holds; the three sets apart; a member deleted meanwhile an internal
// failure when the set is walked.
#include "di/prime.h"

#include <gtest/gtest.h>

#include <vector>

#include "di_fixture.h"
#include "hi/hobj.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace {

class PrimingSets : public kwbtest::DiTest {
protected:
    void TearDown() override
    {
        // The sets outlive a single test, so they are emptied before the base fixture goes; the
        // last test here leaves a destroyed device in primingSN.
        primingSN_clear();
        primingImplied_clear();
        primingVOLSER_clear();
        DiTest::TearDown();
    }
    static tagHOBJ* hobj(void* object) { return static_cast<tagHOBJ*>(object); }

    kwbtest::HostModel model;
};

TEST_F(PrimingSets, MembersAreWalkedByTypeThenPoolPositionAndAppended)
{
    tagHPROC* proc = model.proc("P1");
    tagHDEV* dev = model.dev(0x01000000);
    // The higher CU number is created first, so pool order puts 0x0200 before 0x0100 and sorting
    // by number would give a different list.
    tagHCU* second = model.cu(0x0200);
    tagHCU* first = model.cu(0x0100);
    tagHSWITCH* sw = model.hswitch(0x10);
    for (void* object : std::initializer_list<void*>{sw, first, dev, proc, second, first})
        primingSN_insert(object);
    // The null already held stays in front, and the return value is the size after appending: one
    // held plus five distinct objects gives 6, although first was inserted twice.
    std::vector<tagHOBJ*> filled{nullptr};
    EXPECT_EQ(primingSN_fill(filled), 6);
    EXPECT_EQ(filled, (std::vector<tagHOBJ*>{nullptr, hobj(second), hobj(first), hobj(dev), hobj(proc), hobj(sw)}))
        << "CUs (20) in pool order, then the device (23), the processor (36) and the switch (37)";
    filled.clear();
    EXPECT_EQ(primingSN_fill(filled), 5) << "the set is left as it was";
}

TEST_F(PrimingSets, InsertOfAMemberAndEraseOfANonMemberChangeNothing)
{
    tagHDEV* a = model.dev(0x01000000);
    tagHDEV* b = model.dev(0x01010000);
    primingVOLSER_insert(a);
    primingVOLSER_insert(a);
    // Two inserts of a count once, and erasing b, which was never put in, takes nothing away, so
    // one member is left.
    primingVOLSER_erase(b);
    std::vector<tagHOBJ*> filled;
    EXPECT_EQ(primingVOLSER_fill(filled), 1);
    EXPECT_TRUE(primingVOLSER_find(a));
    EXPECT_FALSE(primingVOLSER_find(b));
    primingVOLSER_erase(a);
    EXPECT_FALSE(primingVOLSER_find(a));
    filled.clear();
    EXPECT_EQ(primingVOLSER_fill(filled), 0) << "an empty set leaves the vector as it was";
}

TEST_F(PrimingSets, TheThreeSetsAreApart)
{
    tagHCU* cu = model.cu(0x0100);
    primingImplied_insert(cu);
    EXPECT_TRUE(primingImplied_find(cu));
    EXPECT_FALSE(primingSN_find(cu));
    EXPECT_FALSE(primingVOLSER_find(cu));
    // With cu in two sets at once, clearing one must not take it out of the other.
    primingSN_insert(cu);
    primingImplied_clear();
    EXPECT_FALSE(primingImplied_find(cu));
    EXPECT_TRUE(primingSN_find(cu));
}

TEST_F(PrimingSets, AMemberDeletedMeanwhileIsAnInternalFailureWhenWalked)
{
    tagHDEV* dev = model.dev(0x01000000);
    primingSN_insert(dev);
    // The set still holds the pointer after the destroy, so the failure has to come from the walk
    // in primingSN_fill.
    HObj_destroy(dev);
    std::vector<tagHOBJ*> filled;
    EXPECT_INTERNAL_FAILURE(primingSN_fill(filled));
}

} // namespace
