/*
 * Checks the searches in a collection of HDEVOS records, which must be sorted by device number
 * first. HDevOSOcl_find gives an index or -1, while HDevOSOcl_findPred can also ask for one
 * particular device and, if the number is absent, gives the position of its predecessor.
 */
#include "di/hdevosocl.h"

#include <gtest/gtest.h>

#include <vector>

#include "di_fixture.h"
#include "support/host_model.h"

namespace {

class HDevOSCollections : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        os = model.opsys("OS1");
        set = ocl_new(8);
    }
    void TearDown() override
    {
        ocl_del(set);
        DiTest::TearDown();
    }
    tagHDEVOS* add(tagHDEV* dev)
    {
        tagHDEVOS* link = model.devOS(dev, os, kwbtest::HostModel::attrs("3390", "", {}));
        // The collection holds integers, so the pointer is cast, and the handle that ocl_add
        // returns has to replace the old one.
        set = ocl_add(set, reinterpret_cast<intptr_t>(link));
        return link;
    }

    kwbtest::HostModel model;
    tagHOPSYS* os = nullptr;
    OCL set = nullptr;
};

TEST_F(HDevOSCollections, TheGivenDeviceOfTwoWithOneNumberIsFoundWhicheverIsProbedFirst)
{
    // The device number is the upper half of the value, so both devices have number 0x0100.
    tagHDEV* first = model.dev(0x01000000);
    tagHDEV* second = model.dev(0x01000001);
    // The probe of three records is the middle one: once the first of the
    // pair, once the second.
    for (bool pairFirst : {true, false}) {
        ocl_del(set);
        set = ocl_new(4);
        if (!pairFirst)
            add(model.dev(0x00100000));
        add(first);
        add(second);
        if (pairFirst)
            add(model.dev(0x02000000));
        HDevOSOcl_sort(set);
        for (tagHDEV* dev : {first, second}) {
            int32_t index = -9, found = -9;
            HDevOSOcl_findPred(set, 0x0100, dev, &index, &found);
            EXPECT_EQ(found, 1) << pairFirst;
            ASSERT_GE(index, 0);
            EXPECT_EQ(reinterpret_cast<tagHDEVOS*>(ocl_at(set, index))->lpHDev, dev) << pairFirst;
        }
    }
}

TEST_F(HDevOSCollections, AnAbsentNumberGivesThePredecessorPosition)
{
    for (uint32_t number : {0x0300, 0x0100, 0x0500})
        add(model.dev(number << 16));
    HDevOSOcl_sort(set);
    EXPECT_EQ(HDevOSOcl_find(set, 0x0300), 1);
    EXPECT_EQ(HDevOSOcl_find(set, 0x0200), -1);
    struct Case {
        uint32_t number;
        int32_t index;
    } cases[] = {{0x0050, -1}, {0x0200, 0}, {0x0400, 1}, {0x0900, 2}};
    // The sorted numbers are 0x0100, 0x0300 and 0x0500. 0x0400 would follow 0x0300 at index 1, and
    // 0x0050 has no predecessor, hence -1.
    for (const Case& c : cases) {
        int32_t index = -9, found = -9;
        HDevOSOcl_findPred(set, c.number, nullptr, &index, &found);
        EXPECT_EQ(found, 0) << c.number;
        EXPECT_EQ(index, c.index) << c.number;
    }
    // Has the number 0x0300 as well but was never added to the collection.
    tagHDEV* other = model.dev(0x0300FFFF);
    int32_t index = -9, found = -9;
    HDevOSOcl_findPred(set, 0x0300, other, &index, &found);
    EXPECT_EQ(found, 0) << "the number is there, the device is not";
}

} // namespace
