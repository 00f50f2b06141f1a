// Host devices placed in strings: ranges, units by serial and position,
// tails in strings of their own, two-headed growth, serial CTC devices, the
// placing into a given string, and the cabling of strings to segments.
#include "di/hdevstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "di/bind.h"
#include "di/ctrlchange.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pdfparse.h"
#include "di/resync.h"
#include "hi/hirefresh.h"
#include "hi/sta.h"
#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "sent_updates.h"
#include "support/second_process.h"
#include "support/status_line.h"

namespace {

// Three string types for 3390 and 3380 devices and two controller types:
// a one-segment box whose first device adapter may grow to two device
// interfaces and which may have a second adapter, and a box of two
// segments of two device interfaces each.
constexpr const char* kStringTypes = R"(
STRING = "Roomy" UNITTYPE = "3390"
  DEFAULT 1 UNITS
  UNIT = U0 DEVICES = 8
  UNIT = U1 DEVICES = 8
  UNIT = U2 DEVICES = 8
  UNIT = U3 DEVICES = 8
  ALLOW (1, 2, 3, 4) DEFAULT 1 HOSINTS = (A, B, C, D)
STRING = "Half" UNITTYPE = "3380"
  UNIT = U0 DEVICES = 8
  UNIT = U1 DEVICES = 8
  HOSINTS = (A, B)
STRING = "Twin" UNITTYPE = "3380" TWOHEADED = YES
  DEFAULT 4 UNITS
  UNIT = H0 DEVICES = 8
  UNIT = H1 DEVICES = 8
  UNIT = H2 DEVICES = 8
  UNIT = H3 DEVICES = 8
  DEFAULT 2 HOSINTS = (W, X, Y, Z)
)";
// Box starts with the single device interface P. Its ALLOW lists let the first adapter grow to P
// and Q and then admit a second adapter with R, the order the cabling test walks through. Twin Box
// has two segments from the start, which the two-headed string needs.
constexpr const char* kControllerTypes = R"(
SUBSYSTEM = "Box" UNITTYPE = "3990" CLASS = "DASD"
  CONTROLLER SEGMENT CUINTS = (A, B)
    ALLOW (1, 2) DAS
      DA = DA0 ALLOW (1, 2) DEVINTS = (P, Q)
      DA = DA1 DEVINTS = (R)
SUBSYSTEM = "Twin Box" UNITTYPE = "3880" CLASS = "DASD"
  CONTROLLER DEFAULT 2 SEGMENTS
    SEGMENT CUINTS = (A) DEFAULT 2 DEVINTS = (P, Q)
    SEGMENT CUINTS = (B) DEFAULT 2 DEVINTS = (R, S)
)";

// The array hands out untyped values and nothing checks the cast, so the caller must name the
// record type that the array really holds.
template <class T> T* at(const tagVLA* array, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(array, i));
}

// Loads the type tables above through the real PDF loaders, then lets a test build controllers
// with bound CUs and link devices to them. After a placing, unitIndexOf and stringsOf read the
// result back from the device records, so the tests compare unit indexes and device numbers
// instead of pointers.
class DeviceStrings : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override
    {
        SentUpdatesTest::SetUp();
        // Tests here search the call log for status lines, so entries made earlier must not be in
        // it.
        calllog_clear();
        const std::string folder = root() + "/pdf/";
        writeFile(folder + "SPDFA/test.PDF", kStringTypes);
        writeFile(folder + "CPDFA/test.PDF", kControllerTypes);
        ASSERT_TRUE(pdfparse_loadStringPDFsFrom(mainWindow(), folder.c_str()));
        ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), folder.c_str()));
    }

    // A controller of the type (of the unit type's first) with a bound host
    // CU in each of its segments, numbered from cuNumber.
    std::vector<tagHCU*> controllerWithCus(const char* type, uint32_t cuNumber)
    {
        tagSUBSYSTEM* subsystem = subsystem_create(subsystp_find(type), "C", "", 2);
        auto* controller = at<tagCONTROLLER>(subsystem->vlaControllers, 0);
        std::vector<tagHCU*> cus;
        // Box has one segment and gives one CU. Twin Box has two, so a start at 0x10 gives CUs
        // 0x10 and 0x11, one in each segment.
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            tagHCU* hcu = model.cu(cuNumber + static_cast<uint32_t>(s), "3990");
            HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(at<tagSEGMENT>(controller->vlaSegments, s)));
            cus.push_back(hcu);
        }
        return cus;
    }
    // count devices of the type from first, each attached to the CUs.
    std::vector<tagHDEV*> devices(uint32_t first, uint32_t count, const std::vector<tagHCU*>& cus,
                                  const char* type = "3390")
    {
        std::vector<tagHDEV*> made;
        for (uint32_t n = first; n < first + count; ++n) {
            // The device number sits in the upper 16 bits of the id. The lower half stays 0 here;
            // tests that want a second record of the same number set it to 1 or 2.
            tagHDEV* hdev = model.dev(n << 16, type);
            for (tagHCU* hcu : cus)
                EXPECT_EQ(HObjs_link(hcu, hdev), 0);
            made.push_back(hdev);
        }
        return made;
    }
    static tagSEGMENT* segmentOf(const tagHCU* hcu) { return hcu->lpCtrlunit->lpCtrlunitSegment; }
    // The device must be bound, since its device record is followed without a check. The result is
    // the position in the string's unit array, or -1 when the unit is not there.
    static int32_t unitIndexOf(const tagHDEV* hdev)
    {
        const tagHOS* hos = HDev_getHos(hdev);
        for (int32_t u = 0; u < vla_size(hos->vlaUnits); ++u)
            if (at<tagUNIT>(hos->vlaUnits, u) == hdev->lpDevice->lpUnit)
                return u;
        return -1;
    }
    // For each string of the devices, in the order first met: the lowest
    // device number of them in it and how many of them it holds.
    static std::vector<std::pair<uint32_t, int32_t>> stringsOf(const std::vector<tagHDEV*>& hdevs)
    {
        std::vector<const tagHOS*> seen;
        std::vector<std::pair<uint32_t, int32_t>> found;
        for (const tagHDEV* hdev : hdevs) {
            // Unbound devices are skipped, so a device that was not placed shows up as a count
            // that is too small.
            const tagHOS* hos = HDev_findHos(hdev);
            if (hos == nullptr)
                continue;
            // A linear search in a vector keeps the strings in the order they were met. A map
            // keyed by pointer would order them by address, and the comparison with the expected
            // list could then fail from run to run.
            const auto i = static_cast<size_t>(std::find(seen.begin(), seen.end(), hos) - seen.begin());
            if (i == seen.size()) {
                seen.push_back(hos);
                found.emplace_back(hdev->ulDevId >> 16, 0);
            }
            found[i].first = std::min(found[i].first, hdev->ulDevId >> 16);
            ++found[i].second;
        }
        return found;
    }
    static OCL listOf(const std::vector<tagHDEV*>& hdevs)
    {
        // The capacity is one above the count, so an empty selection still asks for a list of size
        // 1. The caller deletes the list.
        OCL list = ocl_new(static_cast<int32_t>(hdevs.size()) + 1);
        for (tagHDEV* hdev : hdevs)
            list = ocl_add(list, reinterpret_cast<intptr_t>(hdev));
        return list;
    }
};

// The numbers in both lists are relative to a base that the test adds, so that one case cannot
// meet the devices of another.
struct RangeCase {
    const char* name;
    // Devices: first number, count, CU index.
    std::vector<std::tuple<uint32_t, uint32_t, int>> groups;
    std::vector<std::pair<uint32_t, int32_t>> strings;
};

TEST_F(DeviceStrings, RangesBreakAtAnotherControlUnitAndATailGetsAStringOfItsOwn)
{
    // In the first case the numbers run on from 0x10F to 0x110 but the CU changes there, which
    // splits the range. In the third, the string type Roomy has four units of eight devices, 32
    // positions, so 40 devices leave a tail of 8 from 0x120. In the last, the missing 0x104 to
    // 0x107 end the first range.
    const std::vector<RangeCase> cases = {
        {"consecutive numbers on two CUs", {{0x100, 16, 0}, {0x110, 16, 1}}, {{0x100, 16}, {0x110, 16}}},
        {"one CU, one range", {{0x100, 32, 0}}, {{0x100, 32}}},
        {"longer than the position table", {{0x100, 40, 0}}, {{0x100, 32}, {0x120, 8}}},
        {"a gap starts a range", {{0x100, 4, 0}, {0x108, 4, 0}}, {{0x100, 4}, {0x108, 4}}},
    };
    // Each case on its own numbers and CUs of one segment.
    uint32_t base = 0;
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        base += 0x1000;
        std::vector<tagHCU*> cus = controllerWithCus("Box", base);
        // The second CU goes into the segment of the first, so a break between their devices comes
        // from the CU alone and not from another segment or controller.
        cus.push_back(model.cu(base + 1, "3990"));
        HCu_bindToCtrlUnit(cus[1], ctrlunit_createInSegment(segmentOf(cus[0])));
        std::vector<tagHDEV*> made;
        for (const auto& [first, count, cu] : c.groups) {
            const std::vector<tagHDEV*> group = devices(base + first, count, {cus[static_cast<size_t>(cu)]});
            made.insert(made.end(), group.begin(), group.end());
        }
        EXPECT_EQ(resync_assignAllHDevsToStrings(), 0);
        // The expected strings are shifted like the devices: in the third case base is 0x3000,
        // which turns 0x100 and 0x120 into 0x3100 and 0x3120.
        std::vector<std::pair<uint32_t, int32_t>> expected = c.strings;
        for (auto& string : expected)
            string.first += base;
        EXPECT_EQ(stringsOf(made), expected);
    }
}

TEST_F(DeviceStrings, DevicesTakeTheUnitsTheirPositionsName)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    // Twenty devices at eight to a unit: indexes 0 to 7 go to unit 0, 8 to 15 to unit 1 and 16 to
    // 19 to unit 2, which makes three units.
    const std::vector<tagHDEV*> range = devices(0x100, 20, cus);
    resync_assignAllHDevsToStrings();
    for (size_t i = 0; i < range.size(); ++i)
        EXPECT_EQ(unitIndexOf(range[i]), static_cast<int32_t>(i / 8)) << i;
    EXPECT_EQ(vla_size(HDev_getHos(range[0])->vlaUnits), 3) << "units added up to the last one used";
}

TEST_F(DeviceStrings, ADeviceGoesToTheUnitOfItsSerial)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    // Twenty-four devices fill three units of eight, so the unit that gets the serial below has no
    // free position left. The serial has to win over that.
    const std::vector<tagHDEV*> others = devices(0x100, 24, cus);
    resync_assignAllHDevsToStrings();
    tagUNIT* third = at<tagUNIT>(HDev_getHos(others[0])->vlaUnits, 2);
    lstrcpy(third->szSerial, "S");
    // A distant number on a different CU leaves the serial as the one thing that ties this device
    // to the unit. It is set before the second placing, which reads it.
    tagHDEV* serial = devices(0x300, 1, {model.cu(0x20, "3990")})[0];
    lstrcpy(serial->szSerial, "S");
    resync_assignAllHDevsToStrings();
    ASSERT_NE(serial->lpDevice, nullptr);
    EXPECT_EQ(serial->lpDevice->lpUnit, third);
}

TEST_F(DeviceStrings, ADeviceWithATwinJoinsItsUnitUnlessASerialDiffers)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    tagHDEV* first = devices(0x100, 1, cus)[0];
    resync_assignAllHDevsToStrings();
    // The same device number seen through another channel subsystem.
    tagHDEV* twin = model.dev((0x100 << 16) | 1, "3390");
    ASSERT_EQ(HObjs_link(cus[0], twin), 0);
    tagHDEV* stranger = model.dev((0x100 << 16) | 2, "3390");
    ASSERT_EQ(HObjs_link(cus[0], stranger), 0);
    lstrcpy(first->szSerial, "A");
    lstrcpy(stranger->szSerial, "B");
    OCL list = listOf({twin, stranger});
    resync_assignListedHDevsToStrings(list);
    ocl_del(list);
    EXPECT_EQ(twin->lpDevice->lpUnit, first->lpDevice->lpUnit);
    EXPECT_NE(HDev_getHos(stranger), HDev_getHos(first)) << "another serial: a string of its own";
}

TEST_F(DeviceStrings, TheSecondHeadsFirstDeviceMakesTheStringTwoHeaded)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Twin Box", 0x10);
    // The type Half holds two units of eight, so devices 0x200 to 0x20F fill it and 0x210 is the
    // first to need more. The string then changes to Twin with its four units and takes all 32,
    // keeping two host interfaces.
    const std::vector<tagHDEV*> range = devices(0x200, 32, cus, "3380");
    resync_assignAllHDevsToStrings();
    tagHOS* hos = HDev_getHos(range[0]);
    EXPECT_STREQ(hos->lpStringType->szName, "Twin");
    EXPECT_EQ(vla_size(hos->vlaUnits), 4);
    EXPECT_EQ(vla_size(hos->vlaHosInts), 2);
    EXPECT_STREQ(at<tagHOSINT>(hos->vlaHosInts, 0)->szName, "W") << "relabelled from the new type";
    for (size_t i = 0; i < range.size(); ++i) {
        EXPECT_EQ(HDev_getHos(range[i]), hos) << i;
        EXPECT_EQ(unitIndexOf(range[i]), static_cast<int32_t>(i / 8)) << i;
    }
}

TEST_F(DeviceStrings, OneSegmentControllersKeepTheStringOneHeaded)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    // The same 32 devices as in the two-headed test, but behind a controller with one segment. The
    // string stays at Half's 16 positions, and the devices from 0x210 get a second string.
    const std::vector<tagHDEV*> range = devices(0x200, 32, cus, "3380");
    resync_assignAllHDevsToStrings();
    EXPECT_STREQ(HDev_getHos(range[0])->lpStringType->szName, "Half");
    EXPECT_EQ(stringsOf(range), (std::vector<std::pair<uint32_t, int32_t>>{{0x200, 16}, {0x210, 16}}));
}

TEST_F(DeviceStrings, SerialCtcDevicesShareTheFirstSerialCtcUnit)
{
    // These devices have no CU at all and are still placed. The later one, 0x600, is neither
    // adjacent nor placed in the same run, yet it must find the unit made for the first three.
    const std::vector<tagHDEV*> ctc = devices(0x500, 3, {}, "SCTC");
    EXPECT_EQ(resync_assignAllHDevsToStrings(), 0);
    for (tagHDEV* hdev : ctc)
        EXPECT_EQ(hdev->lpDevice->lpUnit, ctc[0]->lpDevice->lpUnit);
    tagHDEV* later = devices(0x600, 1, {}, "SCTC")[0];
    resync_assignAllHDevsToStrings();
    EXPECT_EQ(later->lpDevice->lpUnit, ctc[0]->lpDevice->lpUnit);
}

TEST_F(DeviceStrings, DeletedAndBoundDevicesStayAsTheyAre)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    const std::vector<tagHDEV*> range = devices(0x100, 2, cus);
    // The mark is set before the first placing, so the device must be passed over there and again
    // in the second run. The bound device must keep the very same device record, which shows that
    // a repeated run does not bind it anew.
    range[1]->wStatus |= HOBJS_DELETED;
    resync_assignAllHDevsToStrings();
    tagDEVICE* placed = range[0]->lpDevice;
    EXPECT_NE(placed, nullptr);
    EXPECT_EQ(range[1]->lpDevice, nullptr);
    resync_assignAllHDevsToStrings();
    EXPECT_EQ(range[0]->lpDevice, placed);
}

TEST_F(DeviceStrings, ADeviceNoStringTypeTakesIsLeftUnboundAndCounted)
{
    // A damaged built-in type without units, and no type of the device's own.
    tagSTRINGTYPE* builtIn = stringtp_find(STRINGTP_DEFAULT_NAME);
    ASSERT_NE(builtIn, nullptr);
    // The loaded types serve 3390 and 3380, so a 9999 device falls back on the built-in type, and
    // with a unit count of 0 that has no room for it. The 3390 device must be placed all the same:
    // the result counts the failures and does not end the run.
    builtIn->lUnitCount = 0;
    const std::vector<tagHDEV*> odd = devices(0x700, 2, {}, "9999");
    const std::vector<tagHDEV*> good = devices(0x100, 1, {});
    EXPECT_EQ(resync_assignAllHDevsToStrings(), 2);
    EXPECT_EQ(odd[0]->lpDevice, nullptr);
    EXPECT_EQ(odd[1]->lpDevice, nullptr);
    EXPECT_NE(good[0]->lpDevice, nullptr);
    EXPECT_EQ(resync_createStringForHDev(odd[0]), nullptr);
}

TEST_F(DeviceStrings, TheStatusLineShowsCollectingThenEveryTenthRange)
{
    kwbtest::StatusLineInCallLog status;
    // Numbers two apart never adjoin, so the 12 devices make 12 ranges. The status line shows
    // ranges 1 and 10; 11 and 12 pass without one.
    for (uint32_t r = 0; r < 12; ++r)
        devices(0x100 + 2 * r, 1, {});
    resync_assignAllHDevsToStrings();
    std::vector<std::string> shown;
    // The log also holds entries of other kinds, so just the two status texts under test are
    // picked, in the order they were logged.
    for (const std::string& entry : calllog_entries())
        if (entry.find("UPKO resynchronization: Collecting") != std::string::npos ||
            entry.find("UPKO resynchronization: Device range") != std::string::npos)
            shown.push_back(entry);
    EXPECT_EQ(shown, (std::vector<std::string>{"status UPKO resynchronization: Collecting device ranges...",
                                               "status UPKO resynchronization: Device range 1",
                                               "status UPKO resynchronization: Device range 10"}));
}

TEST_F(DeviceStrings, EveryPlacingIsBackedOut)
{
    // One run meets the type change to two heads, a range of 40 with a tail, and serial CTC
    // devices, so the undo has to cover new strings as well as a string that was altered on the
    // way.
    const std::vector<tagHCU*> twins = controllerWithCus("Twin Box", 0x10);
    devices(0x200, 32, twins, "3380");
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x20);
    devices(0x100, 40, cus);
    devices(0x500, 2, {}, "SCTC");
    backedOut([] { resync_assignAllHDevsToStrings(); });
}

TEST_F(DeviceStrings, AGivenStringTakesRangesByPositionAndTheRestInOneUnit)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    tagHOS* hos = hos_create(stringtp_find("Roomy"), "");
    // Devices 0x100 to 0x109 are a range from the string's first position and reach into unit 1.
    // Devices 0x140 and 0x141 lie beyond the 32 positions counted from 0x100, so they are left
    // over.
    std::vector<tagHDEV*> given = devices(0x100, 10, cus);
    const std::vector<tagHDEV*> apart = devices(0x140, 2, cus);
    given.insert(given.end(), apart.begin(), apart.end());
    OCL list = listOf(given);
    resync_assignHDevsToString(list, hos);
    ocl_del(list);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(unitIndexOf(given[static_cast<size_t>(i)]), i / 8) << i;
    EXPECT_EQ(unitIndexOf(apart[0]), 2) << "left over: a new unit";
    EXPECT_EQ(unitIndexOf(apart[1]), 2);

    // More devices for the string: a twin joins its twin's unit, the rest
    // go on by position.
    tagHDEV* twin = model.dev((0x100 << 16) | 1, "3390");
    ASSERT_EQ(HObjs_link(cus[0], twin), 0);
    // Numbers 0x10A and 0x10B continue the first range at positions 10 and 11, and 10 / 8 and 11 /
    // 8 both give unit 1.
    const std::vector<tagHDEV*> more = devices(0x10A, 2, cus);
    list = listOf({twin, more[0], more[1]});
    resync_assignHDevsToString(list, hos);
    ocl_del(list);
    EXPECT_EQ(twin->lpDevice->lpUnit, given[0]->lpDevice->lpUnit);
    EXPECT_EQ(unitIndexOf(more[0]), 1);
    EXPECT_EQ(unitIndexOf(more[1]), 1);
}

TEST_F(DeviceStrings, AStringChangingTypeTakesItsDevicesInTheNewLayout)
{
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    const std::vector<tagHDEV*> range = devices(0x100, 12, cus);
    resync_assignAllHDevsToStrings();
    tagHOS* hos = HDev_getHos(range[0]);
    // The devices were bound in the old layout and must all be bound again after the change:
    // indexes 0 to 7 in unit 0 and 8 to 11 in unit 1. One left unbound would break unitIndexOf,
    // which follows its device record.
    ASSERT_EQ(hos_changeStringType(hos, stringtp_find(STRINGTP_DEFAULT_NAME), nullptr), 1);
    for (size_t i = 0; i < range.size(); ++i)
        EXPECT_EQ(unitIndexOf(range[i]), static_cast<int32_t>(i / 8)) << i;
}

// One placing in this process and in a second one gives the same strings:
// nothing the placing walks is in the order of record addresses.
TEST_F(DeviceStrings, TwoProcessesPlaceAlike)
{
    devices(0x200, 32, controllerWithCus("Twin Box", 0x10), "3380");
    const std::vector<tagHCU*> cus = controllerWithCus("Box", 0x20);
    devices(0x100, 40, cus);
    resync_assignAllHDevsToStrings();
    // Twins of a second channel subsystem, and serial CTC devices.
    for (uint32_t n = 0x104; n < 0x10C; ++n)
        ASSERT_EQ(HObjs_link(cus[0], model.dev(n << 16 | 1, "3390")), 0);
    devices(0x500, 2, {}, "SCTC");
    ASSERT_EQ(resync_assignAllHDevsToStrings(), 0);
    // The dump holds type names, unit brackets and device ids, and no addresses, so the texts of
    // two processes can be compared directly.
    std::string here;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS)) {
        const auto* hos = reinterpret_cast<const tagHOS*>(record);
        here += std::string(hos->lpStringType->szName) + ":";
        for (int32_t u = 0; u < vla_size(hos->vlaUnits); ++u) {
            here += " [";
            std::vector<tagHDEV*> held;
            unit_HDevList(at<tagUNIT>(hos->vlaUnits, u), held);
            for (const tagHDEV* hdev : held)
                here += " " + std::to_string(hdev->ulDevId);
            here += " ]";
        }
        here += "\n";
    }
    std::string there;
    // The second argument names this very test and must follow it when it is renamed. A true
    // result ends the test here, and the comparison is left to the process that has the other
    // one's dump in there.
    if (kwbtest::dumpOrRunAgain("KWB_STRING_DUMP", "DeviceStrings.TwoProcessesPlaceAlike", here, &there))
        return;
    EXPECT_EQ(there, here);
    // Two empty dumps would be equal as well, so this makes sure that strings were made and that
    // the two-headed growth took place.
    EXPECT_NE(here.find("Twin:"), std::string::npos);
}

// Adds the cabling to the placed strings: a host interface of a string points to a device
// interface of an adapter in a segment. The helpers read that link and the labels of a segment's
// interfaces, so a test can see both where a string went and how the segment grew for it.
class StringCabling : public DeviceStrings {
protected:
    // A string of its own for devices of the CU.
    tagHOS* stringOn(tagHCU* hcu, uint32_t first)
    {
        tagHDEV* hdev = devices(first, 1, {hcu})[0];
        resync_assignAllHDevsToStrings();
        return HDev_getHos(hdev);
    }
    // The result is null while that host interface is not cabled. The index must lie within the
    // string's host interfaces.
    static const tagDEVINT* devIntOf(const tagHOS* hos, int32_t i = 0)
    {
        return at<tagHOSINT>(hos->vlaHosInts, i)->lpDevInt;
    }
    static std::vector<std::string> devIntLabels(const tagSEGMENT* segment)
    {
        std::vector<std::string> labels;
        // Labels come adapter by adapter and interface by interface, so growth shows as P, then P
        // and Q, then P, Q and R.
        for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a) {
            const auto* da = at<tagDA>(segment->vlaDAs, a);
            for (int32_t k = 0; k < vla_size(da->vlaDevInts); ++k)
                labels.push_back(at<tagDEVINT>(da->vlaDevInts, k)->szName);
        }
        return labels;
    }
};

TEST_F(StringCabling, StringsTakeTheLeastUsedInterfaceAndABusySegmentGrows)
{
    std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    tagSEGMENT* segment = segmentOf(cus[0]);
    // Four CUs in the one segment give four strings with different CUs. Strings of the same CU
    // would share an interface by daisy chaining, and the segment would not need to grow.
    for (uint32_t n = 1; n < 4; ++n) {
        cus.push_back(model.cu(0x10 + n, "3990"));
        HCu_bindToCtrlUnit(cus.back(), ctrlunit_createInSegment(segment));
    }
    struct Step {
        const char* name;
        const char* devInt;
        std::vector<std::string> devInts;
    };
    // The steps build on each other and must stay in this order, since the strings cabled before
    // are what makes the segment busy. After three steps P, Q and R carry one string each, so the
    // fourth goes back to P.
    const std::vector<Step> steps = {
        {"the only interface is free", "P", {"P"}},
        {"the adapter grows to its next count", "Q", {"P", "Q"}},
        {"a second adapter", "R", {"P", "Q", "R"}},
        {"nothing can grow: the earliest of the least used", "P", {"P", "Q", "R"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        tagHOS* hos = stringOn(cus[i], 0x100 + 0x10 * static_cast<uint32_t>(i));
        hos_connectToSegment(hos, segment, cus[i]);
        ASSERT_NE(devIntOf(hos), nullptr);
        EXPECT_STREQ(devIntOf(hos)->szName, steps[i].devInt);
        EXPECT_EQ(devIntLabels(segment), steps[i].devInts);
    }
}

TEST_F(StringCabling, AStringOfTheSameControlUnitsDaisyChainsOntoTheOther)
{
    std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    tagSEGMENT* segment = segmentOf(cus[0]);
    tagHOS* first = stringOn(cus[0], 0x100);
    hos_connectToSegment(first, segment, cus[0]);
    // A second adapter's interface stands free, yet the CU's second string
    // joins the first one's.
    segment_changeAdapterNumbers(segment, vla_size(segment->vlaCAs), 2, nullptr);
    tagHOS* second = stringOn(cus[0], 0x200);
    // No host CU is named here, so the match with the first string has to come from the control
    // units that the strings' devices are attached to.
    hos_connectToSegment(second, segment, nullptr);
    EXPECT_EQ(devIntOf(second), devIntOf(first));
    // Two host interfaces on one device interface are the daisy chain itself.
    EXPECT_EQ(vla_size(devIntOf(first)->vlaHosInts), 2);

    // A host CU that already reaches the string changes nothing.
    hos_connectToSegment(second, segment, cus[0]);
    EXPECT_EQ(hos_hosIntsInUse(second), 1);
    // Without a host CU, the next free interface; with every one in use,
    // another.
    const int32_t made = vla_size(second->vlaHosInts);
    hos_connectToSegment(second, segment, nullptr);
    EXPECT_EQ(hos_hosIntsInUse(second), 2);
    EXPECT_STREQ(at<tagHOSINT>(second->vlaHosInts, 1)->szName, "B");
    // Two interfaces are in use before the loop, and it runs made - 1 times, which brings the
    // count to made + 1. The last connection therefore has to add an interface that the string did
    // not have. With made at 1 the call above has already added it and the loop does nothing.
    for (int32_t i = 2; i <= made; ++i)
        hos_connectToSegment(second, segment, nullptr);
    EXPECT_EQ(vla_size(second->vlaHosInts), made + 1);
    EXPECT_EQ(hos_hosIntsInUse(second), made + 1);
}

TEST_F(StringCabling, NewLinksAreCabledUnderTheirProgressAndBackedOut)
{
    std::vector<tagHCU*> cus = controllerWithCus("Box", 0x10);
    tagHCU* unplaced = model.cu(0x30, "3990");
    const std::vector<tagHDEV*> range = devices(0x100, 2, {cus[0], unplaced});
    tagHDEV* ctc = devices(0x500, 1, {cus[0]}, "SCTC")[0];
    resync_assignAllHDevsToStrings();
    STA* links = sta_new(4, 2.0f, 0);
    // The four links cover four outcomes: the first cables the string, the second finds the same
    // string and CU already connected, the third has a CU that sits in no segment, and the fourth
    // is a serial CTC device.
    for (auto [device, cu] : std::vector<std::pair<tagHDEV*, tagHCU*>>{
             {range[0], cus[0]}, {range[1], cus[0]}, {range[0], unplaced}, {ctc, cus[0]}}) {
        HObjLinkTriple* triple = hiRefresh_newTriple();
        triple->first = device;
        triple->second = cu;
        links = sta_add(links, triple);
    }
    // The connecting step takes no arguments and finds its links in this shared set, so the set
    // must be filled before the call.
    hiRefresh_newLinkSets().hdevHCu = links;
    kwbtest::StatusLineInCallLog status;
    // The first run is undone, so the second one starts from uncabled strings again and leaves the
    // cabling that the checks below read.
    backedOut([] { resync_connectNewHDevHCuLinks(); });
    resync_connectNewHDevHCuLinks();
    // The result of the delete goes back into the shared set, so that it does not keep a pointer
    // to the deleted links. The triples are freed separately and after it.
    hiRefresh_newLinkSets().hdevHCu = sta_del(links);
    hiRefresh_freeTriples();

    tagHOS* hos = HDev_getHos(range[0]);
    EXPECT_EQ(hos_hosIntsInUse(hos), 1) << "the second link of the string found it cabled";
    // Follows the cable from the device interface through its adapter to the segment, which must
    // be the one the first CU is bound in.
    EXPECT_EQ(devIntOf(hos)->lpDevIntDA->lpDASegment, segmentOf(cus[0]));
    EXPECT_EQ(hos_hosIntsInUse(HDev_getHos(ctc)), 0) << "serial CTC devices are not cabled";
    // The total of 4 counts all the links, including the two that lead to no cabling.
    EXPECT_NE(std::find(calllog_entries().begin(), calllog_entries().end(),
                        "status UPKO resynchronization: Device to CU connection 1 of 4"),
              calllog_entries().end());
}

} // namespace
