/*
 * Checks two steps in copying coupling CHPIDs, both driven by a table of ChpidMapEntry records.
 * One looks up an entry's target CHPID, where the kind of target object decides how the index is
 * read. The other collects the cables of coupling links into a hand-filled table whose fields are
 * then read back.
 */
#include <gtest/gtest.h>

#include "connect_fixture.h"
#include "di/cable.h"
#include "di/copypaths.h"
#include "di/find.h"

namespace {

class CopyPaths : public kwbtest::ConnectFixture {};

TEST_F(CopyPaths, AProcessorTargetTakesTheEntrysPositionAPartitionItsNumber)
{
    tagHPROC* target = host.proc("P9");
    tagHCHPID* first = host.chpid(target, 0x10, 0);
    tagHCHPID* second = host.chpid(target, 0x20, 0);
    tagHPART* part = host.part(target, "LP1", 0, 1);
    ChpidMapEntry table[2];
    table[0].targetNumber = 0x20;
    table[1].targetNumber = 0x10;
    // The target numbers are set crosswise to the creation order, so the two rules cannot agree by
    // chance: index 0 gives 0x10 by position on the processor, but 0x20 by number on the
    // partition.
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(target, table, 0), first);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(target, table, 1), second);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(part, table, 0), second);
    EXPECT_EQ(diGetHChpidFromCHPIDMapTable(part, table, 1), first);
}

TEST_F(CopyPaths, TheTableRecordsTheCablesOfCouplingLinksWhoseBothEndsAreCopied)
{
    tagPATH* a = chpidPath(0x10, kwbtest::CHPID_CFS);
    tagPATH* b = chpidPath(0x11, kwbtest::CHPID_CFS);
    tagPATH* lone = chpidPath(0x12, kwbtest::CHPID_CFS);
    tagHCHPID* ha = path_findHChpid(a);
    tagHCHPID* hb = path_findHChpid(b);
    tagHCHPID* hl = path_findHChpid(lone);
    ha->lpHChpidCF = hb;
    hb->lpHChpidCF = ha;
    hl->lpHChpidCF = ha;
    tagCUINT* cuA = cuIntOfType(INTTYPE_SERIAL);
    tagCUINT* cuB = cuIntOfType(INTTYPE_SERIAL);
    connect(ci(cuA), ci(a));
    connect(ci(cuB), ci(b));
    tagCABLE* cableA = cabled(cuA, "CA", CABLE_MM_JUMPER);
    // The second end gets an anonymous trunk instead of a cable, so its entry must report a null
    // cable with the anonymous flag set.
    cable_addAnonymousTrunk(cuB);
    setConnectionPermanent(ci(a), true);

    ChpidMapEntry table[3];
    table[0].source = ha;
    table[0].targetNumber = 0x20;
    table[1].source = hb;
    table[1].targetNumber = 0x21;
    table[2].source = hl;
    table[2].targetNumber = -1; // not copied: nothing recorded
    diCollectInternalLinkageInfoForCF(3, table);
    EXPECT_EQ(table[0].cable, cableA);
    EXPECT_FALSE(table[0].anonymous);
    EXPECT_TRUE(table[0].internalLinkage);
    EXPECT_EQ(table[1].cable, nullptr);
    EXPECT_TRUE(table[1].anonymous);
    EXPECT_TRUE(table[1].internalLinkage);
    EXPECT_FALSE(table[2].internalLinkage);
    EXPECT_EQ(table[2].cable, nullptr);
}

} // namespace
