/*
 * Looks host objects up by key in two ways, by walking the pools and through the key tables, and
 * pins down where the answers agree and where they differ. A key is built either from an object or
 * from identifiers, and HFind or one of the typed finders then returns the object or null. The
 * tables are global state: a lookup depends on whether a test has created and filled them before
 * it. Devices are looked up through an index of their own.
 */
#include "hi/rhkey.h"

#include <gtest/gtest.h>

#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hitable.h"
#include "hi_world.h"
#include "support/fake_host.h"

namespace {

using namespace hitest;

class HFindTest : public HiWorldTest {};

TEST_F(HFindTest, EveryKeyedObjectIsFoundByItsOwnKeyWithTheTablesOffAndOn)
{
    World w = build();
    const uint32_t types[] = {TYPE_HPROC,   TYPE_HCS,      TYPE_HPART,         TYPE_HCHPID, TYPE_HCHPIDPART,
                              TYPE_HSWITCH, TYPE_HPORT,    TYPE_HSWITCHCONFIG, TYPE_HCU,    TYPE_HCUCHPID,
                              TYPE_HCUPROC, TYPE_HDEV,     TYPE_HDEVPROC,      TYPE_HDEVOS, TYPE_HOPSYS,
                              TYPE_HEDT,    TYPE_HESOTERIC};
    // The walk has to be tried first, because the tables stay on once they are created.
    for (bool tables : {false, true}) {
        if (tables) {
            hitable_create();
            hitable_fill("Loading");
        }
        for (uint32_t type : types) {
            RHKey key;
            HObj_RHKeyOf(w.of(type), key);
            EXPECT_EQ(HFind(key), w.of(type)) << HObj_typeName(type) << (tables ? " tables on" : " tables off");
        }
    }
}

TEST_F(HFindTest, ThePoolWalkComparesAllBytesAndAnswersTheFirstInPoolOrder)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* first = chpid(p, 0x10, 0);
    chpid(p, 0x11, 0);
    // This one has the same key as the first but comes later in the pool, so the walk must not
    // return it.
    tagHCHPID* twin = chpid(p, 0x10, 0);
    RHKey key;
    RHKey_chpid(key, "P1", 0x10, 0);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(first));
    // Each of the next two keys differs in one part only: the CSS id, then a processor id that is
    // merely a prefix of "P1".
    RHKey_chpid(key, "P1", 0x10, 1);
    EXPECT_EQ(HFind(key), nullptr);
    RHKey_chpid(key, "P", 0x10, 0);
    EXPECT_EQ(HFind(key), nullptr);
    (void)twin;
}

TEST_F(HFindTest, APartitionKeyWithNumberZeroMatchesAnyCssWhileTheTablesAreOffAndOnlyItsOwnWhileOn)
{
    tagHPROC* p = proc("P1", true);
    cs(p, 0);
    cs(p, 1);
    tagHPART* inCss1 = part(p, "LP1", 1, 7);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP1", 7), inCss1);
    EXPECT_EQ(hiHPart_find("P1", 0, "LP1", 7), nullptr);
    // Number 0 drops the CSS from the comparison: the partition lives in CSS 1 and is found under
    // CSS 0. With the tables on, the same call gives null.
    EXPECT_EQ(hiHPart_find("P1", 0, "LP1", 0), inCss1);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP1", 0), inCss1);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP2", 0), nullptr);
    hitable_create();
    hitable_fill("Loading");
    EXPECT_EQ(hiHPart_find("P1", 0, "LP1", 0), nullptr);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP1", 0), inCss1);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP1", 7), inCss1);
}

// Tables for a run of changes in place end at the first host object made
// or destroyed, which they would not know: the lookups walk the pools again
// and find the new object. The tables of a refresh stay on.
TEST_F(HFindTest, TablesUntilAChangeEndAtTheFirstObjectMadeOrDestroyed)
{
    tagHPROC* p = proc("P1");
    tagHCHPID* kept = chpid(p, 0x10, 0);
    tagHCHPID* gone = chpid(p, 0x11, 0);
    hitable_createUntilChange();
    ASSERT_TRUE(hitable_isOn());
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x10), kept);
    tagHCHPID* made = chpid(p, 0x12, 0);
    EXPECT_FALSE(hitable_isOn()) << "a new object ends them";
    // With the tables gone, the walk sees the new CHPID, which they never held.
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x12), made);

    hitable_createUntilChange();
    // The CHPID is still linked to its processor and is taken out of those links before it is
    // destroyed.
    HObj_unlinkAll(gone);
    ASSERT_EQ(HChpid_destroy(gone), 0);
    EXPECT_FALSE(hitable_isOn()) << "a destroyed one too";
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x11), nullptr);

    // Tables made this way outlast new objects, so the caller has to keep them up to date or end
    // them.
    hitable_create();
    hitable_fill(nullptr);
    chpid(p, 0x13, 0);
    EXPECT_TRUE(hitable_isOn());
}

TEST_F(HFindTest, TwoPartitionsThatDifferOnlyInCssHaveDifferentKeys)
{
    tagHPROC* p = proc("P1", true);
    tagHPART* a = part(p, "LP1", 0, 1);
    tagHPART* b = part(p, "LP1", 1, 1);
    RHKey ka, kb;
    HObj_RHKeyOf(a, ka);
    HObj_RHKeyOf(b, kb);
    // Name and number are equal, so the difference can only come from the CSS id.
    EXPECT_NE(std::memcmp(ka.ab, kb.ab, RHKEY_SIZE), 0);
    EXPECT_EQ(hiHPart_find("P1", 1, "LP1", 1), b);
}

TEST_F(HFindTest, TheFindersByIdentifierBuildTheirKeysAndUnknownIdsGiveNull)
{
    World w = build();
    EXPECT_EQ(hiHProc_find(kProcId), w.proc);
    EXPECT_EQ(hiHProc_find("NOSUCH"), nullptr);
    EXPECT_EQ(hiHCS_find(kProcId, kCss), w.cs);
    EXPECT_EQ(hiHCS_find(kProcId, 3), nullptr);
    EXPECT_EQ(hiHPart_find(kProcId, kCss, kPartName, kPartNumber), w.part);
    EXPECT_EQ(hiHChpid_find(kProcId, kCss, kChpid), w.chpid);
    EXPECT_EQ(hiHSwitch_find(kSwitch), w.sw);
    EXPECT_EQ(hiHSwitch_find(kSwitch + 1), nullptr);
    EXPECT_EQ(hiHCu_find(kCu), w.cu);
    EXPECT_EQ(hiHCu_find(0), nullptr);
    EXPECT_EQ(hiHOpsys_find(kOpsysId), w.opsys);
    EXPECT_EQ(hiHOpsys_find("OS"), nullptr);
    EXPECT_EQ(hiHEDT_find(kOpsysId, kEdtId), w.edt);
    EXPECT_EQ(hiHEDT_find(kOpsysId, "E2"), nullptr);
}

TEST_F(HFindTest, AChpidIsNotFoundWithCssIdAndNumberSwapped)
{
    tagHPROC* p = proc("P1", true);
    cs(p, 1);
    cs(p, 2);
    // CHPID 2 in CSS 1: both numbers are small enough to pass for each other if the arguments were
    // mixed up.
    tagHCHPID* c = chpid(p, 2, 1);
    EXPECT_EQ(hiHChpid_find("P1", 1, 2), c);
    EXPECT_EQ(hiHChpid_find("P1", 2, 1), nullptr);
}

TEST_F(HFindTest, AnIdTooLongForItsSlotIsCutNotRunIntoTheNextField)
{
    tagHOPSYS* o = opsys("OSCONF01");
    auto* edt = make<tagHEDT>(TYPE_HEDT);
    std::strcpy(edt->szId, "E1");
    edt->lpHOpsys = o;
    // An id from an imported table, longer than its 8-character slot.
    EXPECT_EQ(hiHOpsys_find("OSCONF01XYZ"), o);
    // Both ids are cut here: eleven characters to "OSCONF01" and "E1Z" to "E1". Uncut, the
    // operating system id would spill into the EDT part of the key.
    EXPECT_EQ(hiHEDT_find("OSCONF01XYZ", "E1Z"), edt);
}

TEST_F(HFindTest, DeviceKeysGoThroughTheDeviceIndex)
{
    World w = build();
    RHKey key;
    RHKey_dev(key, kDevId);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(w.dev));
    RHKey_devOS(key, kDevId, kOpsysId);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(w.devOS));
    RHKey_devProc(key, kDevId, kProcId, kCss);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(w.devProc));
    RHKey_devProc(key, kDevId, kProcId, kCss + 1);
    EXPECT_EQ(HFind(key), nullptr);
    // The key tables do not serve devices.
    hitable_create();
    RHKey_dev(key, kDevId);
    EXPECT_EQ(HFind(key), reinterpret_cast<tagHOBJ*>(w.dev));
}

TEST_F(HFindTest, WhetherAHostObjectModelIsThereIsTheRequestLibrarysAnswer)
{
    EXPECT_EQ(hi_noRHOM(), 1) << "standalone there is none";
    kwbtest::FakeHost host;
    // The fake host answers only while this scope lives, so later tests are standalone again.
    kwbtest::FakeHostScope scope(host);
    EXPECT_EQ(hi_noRHOM(), 0);
    EXPECT_EQ(host.calls("rh_noRHOM"), 1);
}

TEST_F(HFindTest, AKeyOfANonHostTypeIsAnInternalFailure)
{
    RHKey key{};
    // The first byte of a key holds the object type, and HFind rejects the type before it looks at
    // the rest.
    key.ab[0] = TYPE_CABLE;
    EXPECT_INTERNAL_FAILURE(HFind(key));
}

} // namespace
