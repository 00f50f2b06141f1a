/*
 * Checks the VOLSER labels of a unit, which are made from the host devices bound to its devices.
 * The tests cover the label texts with their count, the limit set by the unit's position in its
 * string, the count kept between units of work, the largest count over a string, and the order of
 * host devices. Records come from the helpers of the box fixture, and labelsOf turns the list
 * filled by the code under test into strings that can be compared.
 */
#include "graf/hosvlsr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "box_fixture.h"
#include "graf/diagram.h"
#include "objs/ocl.h"
#include "objs/undo.h"

namespace {

class VolserLabels : public kwbtest::BoxTest {
protected:
    // The unit's labels (the texts freed again) and the count returned.
    static std::vector<std::string> labelsOf(const tagUNIT* unit, int32_t& count)
    {
        // The list goes in by address, so the handle read and freed below is whatever the call
        // leaves in it.
        OCL list = ocl_new(8);
        count = hosvlsr_unitLabels(unit, &list);
        std::vector<std::string> texts;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            texts.emplace_back(reinterpret_cast<const char*>(ocl_at(list, i)));
        // The texts are copied into strings above because the deep delete frees the entries
        // together with the list.
        ocl_deepDelete(list);
        return texts;
    }
};

TEST_F(VolserLabels, OneLabelPerDeviceNumberWithItsDistinctVolsersInOrder)
{
    struct Case {
        const char* name;
        std::vector<Dev> devices;
        std::vector<std::string> labels;
    };
    // A label stands for one device number, so X, W and X on 0x100 become the single text "W,X"
    // with a count of 1. Labels follow the device numbers and not the alphabet: C, A, B is right
    // for 0x100, 0x101, 0x102.
    const Case cases[] = {
        {"two VOLSERs of one number", {{0x100, "VOL002"}, {0x100, "VOL001"}}, {"VOL001,VOL002"}},
        {"equal VOLSERs once", {{0x100, "VOL001"}, {0x100, "VOL001"}}, {"VOL001"}},
        {"by device number", {{0x102, "B"}, {0x100, "C"}, {0x101, "A"}}, {"C", "A", "B"}},
        {"three of one number, two equal", {{0x100, "X"}, {0x100, "W"}, {0x100, "X"}}, {"W,X"}},
        {"an empty VOLSER adds nothing", {{0x100, ""}, {0x100, "VOL1"}}, {"VOL1"}},
        {"without a host device left out", {{UNBOUND, "LOST"}, {0x100, "VOL1"}, {UNBOUND}}, {"VOL1"}},
        {"no devices", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagUNIT* unit = unitOf(stringOf(stringType(), 1), c.devices);
        int32_t count = -1;
        EXPECT_EQ(labelsOf(unit, count), c.labels);
        EXPECT_EQ(count, int32_t(c.labels.size()));
        // Without a list the call only counts, and both ways must give the same number.
        EXPECT_EQ(hosvlsr_unitLabels(unit, nullptr), count);
    }
}

TEST_F(VolserLabels, AUnitCountsOnlyUpToTheDevicesOfItsPosition)
{
    // Unit 0 of the type holds two devices, unit 1 three.
    tagSTRINGTYPE* type = stringType(1, 2, 2);
    // Raising the second entry by hand makes the two units differ in nothing but their position,
    // as both get the same four devices.
    type->aUnits[1].lDevices = 3;
    tagHOS* hos = stringOf(type, 1);
    // The devices are given out of order to show that the limit applies after sorting by number:
    // the first two as given would be D and B, yet unit 0 yields A and B.
    const std::vector<Dev> four = {{0x103, "D"}, {0x101, "B"}, {0x100, "A"}, {0x102, "C"}};
    tagUNIT* first = unitOf(hos, four);
    tagUNIT* second = unitOf(hos, four);
    int32_t count = 0;
    EXPECT_EQ(labelsOf(first, count), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(labelsOf(second, count), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(hosvlsr_unitLabels(first, nullptr), 2);
    EXPECT_EQ(hosvlsr_unitLabels(second, nullptr), 3);
}

// A build sizes each unit by a count kept while the model stands: a change
// of what the count reads counts again once its unit ends, and so does its
// undo; inside the unit the count is made afresh.
TEST_F(VolserLabels, TheKeptCountFollowsEveryChangeOfTheUnitsDevices)
{
    tagHOS* hos = stringOf(stringType(), 1);
    tagUNIT* unit = unitOf(hos, {{0x100, "A"}, {0x101, "B"}, {0x102, "C"}});
    // Looks up the binding at the moment of the call, since the cases below change and remove
    // bindings.
    auto hdev = [unit](int32_t i) { return reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, i))->lpHDev; };
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t count;
    };
    // The start is three numbers, 0x100 to 0x102. Moving the third to 0x100 merges two labels and
    // leaves 2, a new 0x103 makes 4, and unbinding one leaves 2. Every case ends undone, so the
    // next starts from 3 again.
    const Case cases[] = {
        {"a host device's number",
         [&] {
             // The record has to be saved before its field is written directly, or the undo below
             // would have no old number to bring back.
             undo_save(&hdev(2)->hdr);
             hdev(2)->ulDevId = 0x100u << 16;
         },
         2},
        {"a device of a new number",
         [&] {
             tagHDEV* more = hostDevice("S");
             more->ulDevId = 0x103u << 16;
             HDev_bindToDevice(more, device_createInUnit(unit));
         },
         4},
        {"a host device unbound", [&] { HDev_unbindFromDevice(hdev(0)); }, 2},
    };
    // This first call, outside the changes under test, puts the count in place that the cases must
    // see replaced.
    ASSERT_EQ(hosvlsr_keptUnitLabels(unit), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolsTest::dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        c.change();
        EXPECT_EQ(hosvlsr_keptUnitLabels(unit), c.count) << "inside the unit";
        undo_moveInProgressToMenu();
        snake_clearCmIntsAfterUnit();
        EXPECT_EQ(hosvlsr_keptUnitLabels(unit), c.count) << "after the unit";
        UndoChanges undone;
        // The changes are fetched before the undo runs and used after it, to clear the kept counts
        // of what the undo has put back.
        ASSERT_TRUE(undo_menuChanges(&undone));
        undo_redoMenuPrivate();
        snake_clearCmIntsOf(undone);
        EXPECT_EQ(hosvlsr_keptUnitLabels(unit), 3) << "undone";
    }
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(VolserLabels, TheStringsLargestCountOnlyForDasdWhileShown)
{
    tagHOS* dasd = stringOf(stringType(), 1);
    unitOf(dasd, {{0x100, "A"}});
    unitOf(dasd, {{0x101, "B"}, {0x102, "C"}, {0x103, "D"}});
    tagHOS* tape = stringOf(stringType(), 1);
    // Two bound devices with different numbers, so the 0 expected below comes from the kind of
    // unit and not from a lack of labels.
    unitOf(tape, {{0x200, "T1"}, {0x201, "T2"}}, 2);
    tagHOS* empty = stringOf(stringType(), 1);

    EXPECT_EQ(hosvlsr_maxUnitLabels(dasd), 0) << "preference off";
    setGlobalFlag(PREF_DASD_VOLSERS, 1);
    // The largest count of the string's units, 1 and 3, and not their sum.
    EXPECT_EQ(hosvlsr_maxUnitLabels(dasd), 3);
    EXPECT_EQ(hosvlsr_maxUnitLabels(tape), 0);
    EXPECT_EQ(hosvlsr_maxUnitLabels(empty), 0);
}

TEST_F(VolserLabels, HostDevicesOrderByNumberThenBytewiseByVolser)
{
    tagHOS* hos = stringOf(stringType(), 1);
    tagUNIT* unit = unitOf(hos, {{0x100, "vol1"}, {0x100, "VOL1"}, {0x0FF, "ZZZ"}, {0x100, "VOL1"}});
    auto hdev = [unit](int32_t i) {
        return intptr_t(reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, i))->lpHDev);
    };
    // 0x0FF comes before 0x100 although its VOLSER ZZZ is the last one: the text matters only
    // between equal numbers.
    EXPECT_LT(hosvlsr_compareHostDevices(hdev(2), hdev(1)), 0) << "lower number first";
    EXPECT_GT(hosvlsr_compareHostDevices(hdev(1), hdev(2)), 0);
    EXPECT_LT(hosvlsr_compareHostDevices(hdev(1), hdev(0)), 0) << "upper case bytes before lower case";
    // Two separate records with the same number and VOLSER compare equal, so the order rests on
    // values and not on addresses.
    EXPECT_EQ(hosvlsr_compareHostDevices(hdev(1), hdev(3)), 0);
}

} // namespace
