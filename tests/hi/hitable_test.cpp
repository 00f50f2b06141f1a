/*
 * Checks the tables that keep host objects sorted by key, one table per type. The tables are
 * switched on and off together, and adding or finding while they are off is an internal failure. A
 * fill enters what the object pools hold, while an add puts a single object at its sorted place,
 * so the tests compare whole tables as well as single lookups. The tables hold pointers to the
 * objects the fixture made, and results are compared by address.
 */
#include "hi/hitable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hi_world.h"
#include "objs/status.h"

namespace {

using namespace hitest;

class KeyTables : public HiWorldTest {
protected:
    // Copies the control-unit table out in its own order. The tables must be on, since
    // hitable_tableOf gives null otherwise.
    std::vector<tagHCU*> tableOfCus() const
    {
        std::vector<tagHCU*> cus;
        const STA* t = hitable_tableOf(TYPE_HCU);
        for (uint32_t i = 0; i < sta_size(t); ++i)
            cus.push_back(static_cast<tagHCU*>(sta_at(t, i)));
        return cus;
    }
};

TEST_F(KeyTables, CreateSwitchesOnAndASecondCreateIsAnInternalFailure)
{
    EXPECT_FALSE(hitable_isOn());
    EXPECT_EQ(hitable_tableOf(TYPE_HPROC), nullptr);
    hitable_create();
    EXPECT_TRUE(hitable_isOn());
    const STA* procs = hitable_tableOf(TYPE_HPROC);
    ASSERT_NE(procs, nullptr);
    EXPECT_EQ(procs->capacity, 8u);
    EXPECT_FLOAT_EQ(procs->growth, 2.0f);
    EXPECT_EQ(hitable_tableOf(TYPE_HCHPIDPART)->capacity, 640u);
    EXPECT_EQ(hitable_tableOf(TYPE_HOPSYS)->capacity, 8u); // 5 is raised to the minimum
    // Devices get no table even while the tables are on.
    EXPECT_EQ(hitable_tableOf(TYPE_HDEV), nullptr);
    EXPECT_INTERNAL_FAILURE(hitable_create());
    hitable_destroy();
    EXPECT_FALSE(hitable_isOn());
    EXPECT_EQ(hitable_tableOf(TYPE_HPROC), nullptr);
    // Off: nothing to do.
    hitable_destroy();
    EXPECT_FALSE(hitable_isOn());
}

TEST_F(KeyTables, FillEntersEveryKeyedObjectUnderItsStatusTextAndPassesDevicesOver)
{
    World w = build();
    // A message that was there before the fill: finding it on top again afterwards shows that the
    // fill took its own status text down.
    msgstack_pushMessage("Ready");
    hitable_create();
    hitable_fill("Loading host objects");
    EXPECT_STREQ(msgstack_top(), "Ready");
    msgstack_popMessage();
    const uint32_t keyed[] = {TYPE_HPROC,   TYPE_HCS,           TYPE_HPART, TYPE_HCHPIDPART, TYPE_HCHPID,
                              TYPE_HSWITCH, TYPE_HSWITCHCONFIG, TYPE_HPORT, TYPE_HCUCHPID,   TYPE_HCUPROC,
                              TYPE_HCU,     TYPE_HOPSYS,        TYPE_HEDT,  TYPE_HESOTERIC};
    for (uint32_t type : keyed) {
        // An assertion that stops the test, because the next line reads entry 0.
        ASSERT_EQ(sta_size(hitable_tableOf(type)), 1u) << HObj_typeName(type);
        EXPECT_EQ(sta_at(hitable_tableOf(type), 0), w.of(type));
    }
    // A template and its parameter lie in host pools but have no table.
    HObj_saveNew(TYPE_HDEVOSTEMP);
    HObj_saveNew(TYPE_HDEVOSPARM);
    // The tables are made anew before the second fill. Filling the old ones would enter the same
    // keys twice, and an equal key is an internal failure.
    hitable_destroy();
    hitable_create();
    hitable_fill("Loading host objects");
    EXPECT_EQ(sta_size(hitable_tableOf(TYPE_HPROC)), 1u);
}

TEST_F(KeyTables, AddsInAscendingOrderAppendAndASmallerKeyGoesInFront)
{
    hitable_create();
    tagHCU* c2 = cu(0x0200);
    tagHCU* c3 = cu(0x0300);
    tagHCU* c1 = cu(0x0100);
    tagHCU* c25 = cu(0x0250);
    hitable_add(c2, nullptr);
    hitable_add(c3, nullptr);
    EXPECT_EQ(tableOfCus(), (std::vector<tagHCU*>{c2, c3}));
    hitable_add(c1, nullptr);
    EXPECT_EQ(tableOfCus(), (std::vector<tagHCU*>{c1, c2, c3}));
    hitable_add(c25, nullptr);
    EXPECT_EQ(tableOfCus(), (std::vector<tagHCU*>{c1, c2, c25, c3}));
    EXPECT_EQ(hiHCu_find(0x0250), c25);
    // Three kinds of miss: between two entries, below the first and above the last.
    EXPECT_EQ(hiHCu_find(0x0251), nullptr);
    EXPECT_EQ(hiHCu_find(0x0001), nullptr);
    EXPECT_EQ(hiHCu_find(0x0400), nullptr);
}

TEST_F(KeyTables, TheKeysOrderIsBytewiseSoBigEndianNumbersSortNumerically)
{
    hitable_create();
    std::vector<tagHCU*> cus;
    // 0x00FF and 0x0100 tell the byte orders apart. Big-endian they are 00 FF and 01 00 and sort
    // as numbers do; little-endian they would be FF 00 and 00 01 and change places.
    for (uint32_t n : {0x0001u, 0x0100u, 0x00FFu, 0xFF00u, 0x0010u})
        cus.push_back(cu(n));
    for (tagHCU* c : cus)
        hitable_add(c, nullptr);
    std::vector<uint32_t> numbers;
    for (tagHCU* c : tableOfCus())
        numbers.push_back(c->ulCuNumber);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{0x0001, 0x0010, 0x00FF, 0x0100, 0xFF00}));
    for (tagHCU* c : cus)
        EXPECT_EQ(hiHCu_find(c->ulCuNumber), c);
}

TEST_F(KeyTables, AnEqualKeyIsAnInternalFailureAtTheEndAndInTheMiddle)
{
    hitable_create();
    hitable_add(cu(1), nullptr);
    hitable_add(cu(3), nullptr);
    // A second object with the same number, so it is the key that is refused and not the pointer.
    // Number 3 meets the last entry, number 1 below an earlier one.
    EXPECT_INTERNAL_FAILURE(hitable_add(cu(3), nullptr));
    EXPECT_INTERNAL_FAILURE(hitable_add(cu(1), nullptr));
}

TEST_F(KeyTables, AddAndFindRefuseWhatHasNoTableAndWorkOnlyWhileOn)
{
    tagHCU* c = cu(1);
    RHKey key;
    RHKey_cu(key, 1);
    EXPECT_INTERNAL_FAILURE(hitable_add(c, nullptr));
    EXPECT_INTERNAL_FAILURE(hitable_find(key));
    hitable_create();
    EXPECT_INTERNAL_FAILURE(hitable_add(dev(0x00010000), nullptr));
    const uint32_t untabled[] = {TYPE_HDEV, TYPE_HDEVOS, TYPE_HDEVPROC};
    for (uint32_t type : untabled) {
        RHKey k{};
        // The first byte of a key is its object type, and it selects the table.
        k.ab[0] = static_cast<uint8_t>(type);
        EXPECT_INTERNAL_FAILURE(hitable_find(k)) << type;
    }
    // With the table there but no entry in it, a miss is a plain null and no failure.
    EXPECT_EQ(hitable_find(key), nullptr);
}

TEST_F(KeyTables, AddTakesTheCreatorsKeyWhenGiven)
{
    hitable_create();
    // A new CHPID is not linked to its processor yet; its creator has the key.
    auto* c = make<tagHCHPID>(TYPE_HCHPID);
    c->ulChpid = 5;
    RHKey key;
    RHKey_chpid(key, "P1", 5, 0);
    hitable_add(c, &key);
    EXPECT_EQ(sta_size(hitable_tableOf(TYPE_HCHPID)), 1u);
}

TEST_F(KeyTables, ComparingAPartitionKeyWithNumberZeroIgnoresOnlyTheNumber)
{
    tagHPROC* p = proc("P1", true);
    tagHPART* lp = part(p, "LP1", 1, 9);
    RHKey key;
    // The last argument is the partition number. Zero in the key matches the object's 9, whereas 8
    // further down does not.
    RHKey_part(key, "P1", "LP1", 1, 0);
    EXPECT_EQ(hitable_compare(key, lp), 0);
    // The result gives the key's place relative to the object: CSS 0 sorts before CSS 1, hence -1,
    // and "LP2" after "LP1", hence 1.
    RHKey_part(key, "P1", "LP1", 0, 0);
    EXPECT_EQ(hitable_compare(key, lp), -1);
    RHKey_part(key, "P1", "LP1", 1, 8);
    EXPECT_NE(hitable_compare(key, lp), 0);
    RHKey_part(key, "P1", "LP2", 1, 0);
    EXPECT_EQ(hitable_compare(key, lp), 1);
    // Key and object must be of the same type.
    RHKey_cu(key, 1);
    EXPECT_INTERNAL_FAILURE(hitable_compare(key, lp));
}

} // namespace
