/*
 * Feeds LHCPI records to HChpid_updateFromLHCPI and checks the CHPID object it hands back, once
 * for a key the model already holds and once for a new one. chpidRecord builds the input of both
 * tests, and the fixture puts the known processor and CHPID in place first.
 */
#include "hi/hchpid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hi_fixture.h"
#include "objs/op.h"

namespace {

using hitest::HiTest;

LHCPI chpidRecord(const char* proc, uint32_t css, uint32_t id)
{
    // Value-initialised, so the description and the I/O cluster are empty strings unless a test
    // fills them.
    LHCPI r{};
    std::strcpy(r.szProcId, proc);
    r.ulCssId = static_cast<int32_t>(css);
    r.ulChpid = static_cast<int32_t>(id);
    r.ulType = 14;
    r.ulAccessMode = 4;
    r.eDynamicSwIdPresent = 'Y';
    r.ulDynamicSwId = 0x21;
    r.ulMFS = 7;
    r.ePCHIDPresent = 'Y';
    r.ulPCHID = 0x1C0;
    r.ulSpannedCount = 2;
    r.bCssMask = 0xA0;
    r.eOccupied = 'N';
    r.ulIQDFunction = 4;
    return r;
}

class ChpidLoading : public HiTest {};

TEST_F(ChpidLoading, TheRecordsChpidIsLoadedWithEveryAttribute)
{
    tagHPROC* p = proc("P1", true);
    tagHCHPID* known = chpid(p, 0x40, 2, 4, 0xA0);
    LHCPI record = chpidRecord("P1", 2, 0x40);
    // A description that fills its field has no zero of its own.
    std::memset(record.szDescription, 'D', sizeof record.szDescription);
    std::strcpy(record.szIOCluster, "CLUSTER1");
    tagHCHPID* loaded = nullptr;
    EXPECT_EQ(HChpid_updateFromLHCPI(&loaded, &record), 0);
    EXPECT_EQ(loaded, known) << "found by the record's key";
    EXPECT_EQ(loaded->ulType, 14u);
    EXPECT_EQ(loaded->ulDynamicSwId, 0x21u);
    EXPECT_EQ(loaded->eDynamicSwIdPresent, static_cast<uint32_t>('Y'));
    EXPECT_EQ(loaded->ulPCHID, 0x1C0u);
    EXPECT_EQ(loaded->bCssMask, 0xA0);
    EXPECT_EQ(loaded->ulIQDFunction, 4u);
    // The source text has no terminator, so the loaded one must stop one byte short of its field.
    EXPECT_EQ(std::strlen(loaded->szLocation), sizeof loaded->szLocation - 1);
    EXPECT_STREQ(loaded->szIOCluster, "CLUSTER1");
    // Still one CHPID object: the known one was updated and no second one made.
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 1);
}

TEST_F(ChpidLoading, AnUnknownKeyCreatesTheChpidWithItsKeyFields)
{
    // No CHPID was made beforehand, so the lookup by processor, CSS and id misses.
    const LHCPI record = chpidRecord("P1", 3, 0x41);
    tagHCHPID* loaded = nullptr;
    EXPECT_EQ(HChpid_updateFromLHCPI(&loaded, &record), 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ulChpid, 0x41u);
    EXPECT_EQ(loaded->ulCssId, 3u);
    EXPECT_EQ(loaded->lpChpidProc, nullptr) << "the processor comes by linking";
}

} // namespace
