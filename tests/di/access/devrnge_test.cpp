// Host devices split into ranges: which devices join, which are passed over
// for a later range, and the lookups of the ranges built.
#include "di/devrnge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/hilink.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

// Just the number has to be given. The defaults put a device of one type on string 0 and the first
// control unit, so a case spells out what makes its devices differ.
struct Dev {
    uint32_t number;
    const char* type = "3390";
    int string = 0; // which of two strings holds it; -1 none (host-only)
    bool otherCu = false;
};

// Fixture that builds real model devices from short descriptions and turns the resulting ranges
// back into plain device numbers, so that expected and actual ranges can be compared as nested
// lists.
class RangeList : public kwbtest::PhysModelTest {
protected:
    // The devices in the order given, on their strings, each with one
    // control unit and defined to one OS configuration.
    std::vector<tagHDEV*> make(const std::vector<Dev>& devs)
    {
        // Both control units are made even if one stays unused. The counter runs on between calls,
        // so a test that calls make() repeatedly gets new unit numbers and a new OS name each
        // time: the first call takes 0x100 and 0x101 and names the configuration OS258, from
        // 0x102.
        tagHCU* cus[2] = {host.cu(nextCu_++), host.cu(nextCu_++)};
        tagHOPSYS* opsys = host.opsys(("OS" + std::to_string(nextCu_)).c_str());
        std::vector<tagHDEV*> made;
        std::vector<tagHDEV*> onString[2];
        for (const Dev& d : devs) {
            // The model keeps the device number in the upper half of its identifier, so 0x100 is
            // stored as 0x01000000; numbersOf() shifts it back.
            tagHDEV* hdev = host.dev(d.number << 16, d.type);
            EXPECT_EQ(HObjs_link(cus[d.otherCu ? 1 : 0], hdev), 0);
            host.devOS(hdev, opsys, kwbtest::HostModel::attrs(d.type, "", {}));
            if (d.string >= 0)
                onString[d.string].push_back(hdev);
            made.push_back(hdev);
        }
        // Devices are first gathered by string and bound afterwards, because each bindToString()
        // call makes a new string. Binding them one by one would put each on a string of its own.
        for (const auto& devices : onString)
            if (!devices.empty())
                bindToString(devices);
        return made;
    }
    static void bindToString(const std::vector<tagHDEV*>& devices)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        tagUNIT* unit = unit_addToHos(hos, "U");
        for (tagHDEV* d : devices)
            HDev_bindToDevice(d, device_createInUnit(unit));
    }
    // The ranges as lists of device numbers.
    static std::vector<std::vector<uint32_t>> numbersOf(const DeviceRangeList& list)
    {
        // Read through the list's own counts and lookups, so an empty list gives an empty result
        // and the order inside a range is kept.
        std::vector<std::vector<uint32_t>> ranges;
        for (int32_t r = 0; r < list.rangeCount(); ++r) {
            ranges.emplace_back();
            for (int32_t p = 0; p < list.countHDevsInRange(r); ++p)
                ranges.back().push_back(list.getHDev(r, p)->ulDevId >> 16);
        }
        return ranges;
    }

private:
    uint32_t nextCu_ = 0x100;
};

using Ranges = std::vector<std::vector<uint32_t>>;

TEST_F(RangeList, DevicesJoinARangeByNumberTypeStringAndUnitsOrByTheOSComparison)
{
    struct Case {
        const char* what;
        std::vector<Dev> devices;
        Ranges plain;
        Ranges forOS;
    };
    // Without a comparison function the numbers must run on without a gap, so 0x103 after 0x101
    // opens a second range, while the OS comparison accepts it. With another type between, the OS
    // comparison passes over 0x101 and still takes 0x102 into the first range; a plain range
    // cannot, since 0x102 does not follow 0x100. A repeated number waits for a later range in both
    // modes and does not stop 0x101 from joining the first.
    const Case cases[] = {
        {"alike", {{0x100}, {0x101}, {0x102}}, {{0x100, 0x101, 0x102}}, {{0x100, 0x101, 0x102}}},
        {"a gap", {{0x100}, {0x101}, {0x103}}, {{0x100, 0x101}, {0x103}}, {{0x100, 0x101, 0x103}}},
        {"another type between",
         {{0x100, "3390"}, {0x101, "3380"}, {0x102, "3390"}},
         {{0x100}, {0x101}, {0x102}},
         {{0x100, 0x102}, {0x101}}},
        {"one number twice", {{0x100}, {0x100}, {0x101}}, {{0x100, 0x101}, {0x100}}, {{0x100, 0x101}, {0x100}}},
        {"another string", {{0x100}, {0x101, "3390", 1}}, {{0x100}, {0x101}}, {{0x100, 0x101}}},
        {"other units", {{0x100}, {0x101, "3390", 0, true}}, {{0x100}, {0x101}}, {{0x100, 0x101}}},
        {"host-only devices range among themselves",
         {{0x100, "3390", -1}, {0x101, "3390", -1}, {0x102}},
         {{0x100, 0x101}, {0x102}},
         {{0x100, 0x101, 0x102}}},
        {"none", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OclTemplate<tagHDEV> devices(8);
        for (tagHDEV* d : make(c.devices))
            devices.add(d);
        DeviceRangeList list;
        list.collectRanges(devices, nullptr);
        EXPECT_EQ(numbersOf(list), c.plain);
        // The same list is filled a second time on purpose: ranges left over from the first call
        // would appear in front of the new ones.
        list.collectRanges(devices, compareHDevsForHOpsys);
        EXPECT_EQ(numbersOf(list), c.forOS) << "the ranges replaced";
    }
}

TEST_F(RangeList, ARangeIsFoundByItsFirstDeviceOnly)
{
    OclTemplate<tagHDEV> devices(8);
    const std::vector<tagHDEV*> made = make({{0x100}, {0x101}, {0x200}});
    for (tagHDEV* d : made)
        devices.add(d);
    DeviceRangeList list;
    EXPECT_EQ(list.findRangeIndex(made[0]), -1) << "no ranges yet";
    list.collectRanges(devices, nullptr);
    EXPECT_EQ(list.findRangeIndex(made[0]), 0);
    // 0x101 belongs to range 0, yet the lookup compares against the first device of a range, so a
    // caller cannot use it to ask whether a device is in some range.
    EXPECT_EQ(list.findRangeIndex(made[1]), -1) << "a second member";
    EXPECT_EQ(list.findRangeIndex(made[2]), 1);
}

TEST_F(RangeList, AnIndexOutsideTheRangesIsAnInternalFailure)
{
    OclTemplate<tagHDEV> devices(8);
    for (tagHDEV* d : make({{0x100}, {0x101}}))
        devices.add(d);
    DeviceRangeList list;
    list.collectRanges(devices, nullptr);
    // There is one range of two devices, so range 1 and position 2 are the first values past the
    // end, and -1 is the first below the start.
    EXPECT_INTERNAL_FAILURE(list.countHDevsInRange(1));
    EXPECT_INTERNAL_FAILURE(list.countHDevsInRange(-1));
    EXPECT_INTERNAL_FAILURE(list.getHDev(0, 2));
    EXPECT_INTERNAL_FAILURE(list.getHDev(0, -1));
}

} // namespace
