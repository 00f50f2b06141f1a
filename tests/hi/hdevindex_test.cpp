/*
 * Exercises the lookup of devices by full id and by device number, and of processor and operating
 * system attachments by their keys. The high half of an id is the device number: one device per
 * number sits in a slot, and others of that number go to a map. The first find builds the index
 * from the pool, so tests of later adding and removing do a find beforehand. Most tests create
 * objects through the fixture, query them, then change the index and query again.
 */
#include "hi/hifind.h"

#include <gtest/gtest.h>

#include <vector>

#include "hi_fixture.h"

namespace {

using hitest::HiTest;

using hitest::membersOf;
using hitest::v;

class DeviceIndex : public HiTest {};

TEST_F(DeviceIndex, TwoDevicesOfOneNumberAreFoundThroughSlotAndMap)
{
    tagHDEV* first = dev(0x01230000);
    tagHDEV* second = dev(0x01230002);
    tagHDEV* other = dev(0x01240000);
    EXPECT_EQ(hiHDev_find(0x01230000), first);
    EXPECT_EQ(hiHDev_find(0x01230002), second);
    EXPECT_EQ(hiHDev_find(0x01240000), other);
    // 0x0123 has two devices, yet neither has low half 0x0001, so a match on the number alone is
    // not enough.
    EXPECT_EQ(hiHDev_find(0x01230001), nullptr);
    EXPECT_EQ(hiHDev_find(0x01250000), nullptr);
}

TEST_F(DeviceIndex, FindByNumberListsTheSlotsDeviceFirstThenByRisingLowHalf)
{
    // Indexed in pool order: 0x0005 takes the slot, the others go to the map.
    tagHDEV* slot = dev(0x00420005);
    // Made before the lower 0x0001, so creation order and the expected rising order differ.
    tagHDEV* high = dev(0x00420009);
    tagHDEV* low = dev(0x00420001);
    dev(0x00430000);
    OCL list = newList();
    list = ocl_add(list, 7);
    // The find appends to the list, and 4 is the list's size afterwards: the 7 already there plus
    // three devices.
    EXPECT_EQ(hiHDev_findByDeviceNumber(0x00420000, &list), 4);
    EXPECT_EQ(membersOf(list), (std::vector<intptr_t>{7, v(slot), v(low), v(high)}));
    // A device number must come with a zero low half.
    EXPECT_INTERNAL_FAILURE(hiHDev_findByDeviceNumber(0x00420001, &list));
    ocl_del(list);
}

TEST_F(DeviceIndex, RemovingTheSlotsDeviceKeepsTheOtherAndAThirdTakesTheSlot)
{
    tagHDEV* first = dev(0x00100000);
    tagHDEV* second = dev(0x00100001);
    // This find builds the index; without it the removal below would do nothing.
    ASSERT_EQ(hiHDev_find(0x00100000), first);
    HDev_indexRemove(first);
    EXPECT_EQ(hiHDev_find(0x00100000), nullptr);
    EXPECT_EQ(hiHDev_find(0x00100001), second);
    tagHDEV* third = dev(0x00100002);
    OCL list = newList();
    EXPECT_EQ(hiHDev_findByDeviceNumber(0x00100000, &list), 2);
    // The third device took the freed slot, so it comes first although its low half 2 is above the
    // second's 1.
    EXPECT_EQ(membersOf(list), (std::vector<intptr_t>{v(third), v(second)}));
    ocl_del(list);
    // The map's device leaves the map.
    HDev_indexRemove(second);
    EXPECT_EQ(hiHDev_find(0x00100001), nullptr);
    EXPECT_INTERNAL_FAILURE(HDev_indexRemove(second));
}

TEST_F(DeviceIndex, AddingADeviceTwiceIsAnInternalFailure)
{
    tagHDEV* slot = dev(0x00200000);
    tagHDEV* mapped = dev(0x00200001);
    // Builds the index from the pool, which puts both devices in it before they are added again.
    hiHDev_find(0x00200000);
    EXPECT_INTERNAL_FAILURE(HDev_indexAdd(slot));
    EXPECT_INTERNAL_FAILURE(HDev_indexAdd(mapped));
}

TEST_F(DeviceIndex, UpkeepWaitsUntilTheIndexIsBuiltAndAResetEmptiesIt)
{
    tagHDEV* d = dev(0x00300000);
    // Not built yet: upkeep does nothing, the first find builds from the pool.
    HDev_indexRemove(d);
    EXPECT_EQ(hiHDev_find(0x00300000), d);
    hifind_resetLookupTables();
    // The id may change here because the next find rebuilds the index from the pool.
    d->ulDevId = 0x00310000;
    EXPECT_EQ(hiHDev_find(0x00300000), nullptr);
    EXPECT_EQ(hiHDev_find(0x00310000), d);
}

TEST_F(DeviceIndex, AttachmentsAreFoundByExactProcessorIdCssAndOpsysId)
{
    tagHPROC* p1 = proc("P1", true);
    tagHPROC* p10 = proc("P10");
    tagHDEV* d = dev(0x05000000);
    tagHDEVPROC* p1css0 = devProc(d, p1, 0);
    tagHDEVPROC* p1css1 = devProc(d, p1, 1);
    tagHDEVPROC* p10css0 = devProc(d, p10, 0);
    tagHOPSYS* os1 = opsys("OS1");
    tagHOPSYS* os12 = opsys("OS12");
    // OS12 is linked before OS1, so a prefix match on "OS1" would meet the wrong link first.
    tagHDEVOS* link12 = devOS(d, os12);
    tagHDEVOS* link1 = devOS(d, os1);
    EXPECT_EQ(hiHDevProc_find("P1", 0x05000000, 0), p1css0);
    EXPECT_EQ(hiHDevProc_find("P1", 0x05000000, 1), p1css1);
    EXPECT_EQ(hiHDevProc_find("P10", 0x05000000, 0), p10css0);
    EXPECT_EQ(hiHDevProc_find("p1", 0x05000000, 0), nullptr);
    EXPECT_EQ(hiHDevProc_find("P1", 0x05000000, 2), nullptr);
    EXPECT_EQ(hiHDevProc_find("P1", 0x06000000, 0), nullptr);
    EXPECT_EQ(hiHDevOS_find("OS1", 0x05000000), link1);
    EXPECT_EQ(hiHDevOS_find("OS12", 0x05000000), link12);
    EXPECT_EQ(hiHDevOS_find("OS", 0x05000000), nullptr);
    EXPECT_EQ(hiHDevOS_find("OS1", 0x06000000), nullptr);
}

} // namespace
