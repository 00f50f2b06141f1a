// The targets the copy wizards offer for replacement: channel subsystems
// holding only reserved partitions, never the source itself, and the
// reserved partitions of a processor.
#include "di/hproccopy.h"

#include <gtest/gtest.h>

#include "phys_model.h"

namespace {

// One processor with three channel subsystems: 0 has no partitions, 1 has one reserved partition,
// named "*", and 2 has a reserved one beside the named LP1.
class Replacement : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        proc = host.proc("P1", true);
        empty = host.cs(proc, 0);
        reservedOnly = host.cs(proc, 1);
        used = host.cs(proc, 2);
        reserved = host.part(proc, "*", 1, 3);
        host.part(proc, "*", 2, 4);
        named = host.part(proc, "LP1", 2, 5);
    }
    tagHPROC* proc = nullptr;
    tagHCS* empty = nullptr;
    tagHCS* reservedOnly = nullptr;
    tagHCS* used = nullptr;
    tagHPART* reserved = nullptr;
    tagHPART* named = nullptr;
};

TEST_F(Replacement, AChannelSubsystemOfReservedPartitionsOnlyMayBeReplacedButNeverByItself)
{
    EXPECT_FALSE(HCS_isAllowedForReplacement(empty, empty)) << "itself, even without partitions";
    EXPECT_TRUE(HCS_isAllowedForReplacement(empty, used));
    EXPECT_TRUE(HCS_isAllowedForReplacement(reservedOnly, used));
    EXPECT_FALSE(HCS_isAllowedForReplacement(used, empty)) << "a named partition stands in the way";
    // With subsystem 2 as the source, 0 and 1 qualify. With 0 as the source only 1 is left, as 0
    // is the source and 2 holds LP1.
    EXPECT_EQ(HProc_getNumHCSsForReplacement(proc, used), 2);
    EXPECT_EQ(HProc_getNumHCSsForReplacement(proc, empty), 1);
}

TEST_F(Replacement, ReservedPartitionsOtherThanTheSourceAreOffered)
{
    EXPECT_TRUE(HCS_hasHPartForReplacement(reservedOnly, named));
    EXPECT_FALSE(HCS_hasHPartForReplacement(reservedOnly, reserved)) << "the source itself";
    EXPECT_FALSE(HCS_hasHPartForReplacement(empty, named));
    // Here one reserved partition is enough; the named one beside it does not matter, unlike when
    // the whole subsystem is replaced.
    EXPECT_TRUE(HCS_hasHPartForReplacement(used, named));
    // The reserved partitions of subsystems 1 and 2 make two; taking the first as the source
    // leaves one.
    EXPECT_EQ(HProc_getNumHPartsForReplacement(proc, named), 2);
    EXPECT_EQ(HProc_getNumHPartsForReplacement(proc, reserved), 1);
}

} // namespace
