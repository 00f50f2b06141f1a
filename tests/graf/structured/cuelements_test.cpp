// The control-unit, device-range and device-group elements: control units
// and devices of their own, attached to the sample's processors.
#include <cstring>

#include "di/join2.h"
#include "di/objname.h"
#include "elements_fixture.h"
#include "hi/hcuproc.h"
#include "hi/hilink.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace kwbtest {
namespace {

// Checks the elements that the generator writes for control units, device ranges and device groups
// by comparing their dumped text. Each test makes its own control units and devices through
// model_, links them and, where processors matter, attaches the units to those of the sample. The
// helpers then let the generator write into a node supplied by built and return the dump. SetUp
// opens a unit of work for these changes, and the grouping tests close it before they call the
// generator.
class CuElementTest : public ReportElementsTest {
protected:
    void SetUp() override
    {
        ReportElementsTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

    // A device of the number on the control units, of the model.
    tagHDEV* device(uint32_t number, std::initializer_list<tagHCU*> cus, const char* model = "")
    {
        // The id carries the device number in its upper half, so 0x0100 is stored as 0x01000000.
        tagHDEV* d = model_.dev(number << 16, "3390");
        std::strcpy(d->szDevModel, model);
        for (tagHCU* cu : cus)
            HObjs_link(cu, d);
        return d;
    }
    std::string cuDetails(const tagHCU* cu, bool omitDevices)
    {
        return built([&](ReportNode& e) { generator().addControlUnitDetails(cu, &e, omitDevices); });
    }
    std::string ranges(std::initializer_list<tagHDEV*> devices)
    {
        OclTemplate<tagHDEV> list(8);
        for (tagHDEV* d : devices)
            list.add(d);
        return built([&](ReportNode& e) { generator().addDeviceRanges(list.getOcl(), &e); });
    }
    tagHPROC* procA() const { return chpid(0, 0x10)->lpChpidProc; }

    HostModel model_;
};

TEST_F(CuElementTest, TheUnitAddressesAreTheRunsOfTheDeviceNumbers)
{
    tagHCU* cu = model_.cu(0x0A00);
    // 0100 to 0102 follow each other and become one range of 3. 0200 stands alone and is written
    // without a range element.
    for (uint32_t number : {0x0100u, 0x0101u, 0x0102u, 0x0200u})
        device(number, {cu});
    const std::string own = "id \"0A00\"\ntype \"3990\"\n";
    EXPECT_EQ(cuDetails(cu, false), own + "unit-addresses\n"
                                          "  device-range\n"
                                          "    number \"0100\"\n"
                                          "    range \"3\"\n"
                                          "  device-range\n"
                                          "    number \"0200\"\n");
    // With omitDevices set, the whole unit-addresses element disappears, not just its content.
    EXPECT_EQ(cuDetails(cu, true), own);
    std::strcpy(cu->szCuModel, "E2");
    std::strcpy(cu->szCuSerial, "SN1");
    std::strcpy(cu->szLocation, "Hall 2");
    // A unit without devices has no unit-addresses element even when devices are wanted, and its
    // empty texts yield no elements. The texts just set on 0A00 show up only in the next check.
    EXPECT_EQ(cuDetails(model_.cu(0x0B00), false), "id \"0B00\"\ntype \"3990\"\n");
    EXPECT_EQ(cuDetails(cu, true), own + "model \"E2\"\nserial-number \"SN1\"\ndescription \"Hall 2\"\n");
}

TEST_F(CuElementTest, ASegmentsControlUnitsWithTheProcessorsTheyReachAndTheirChpids)
{
    tagSEGMENT* segment = segment_createInController(plant_.controllers[6], "1");
    tagHCU* cu = model_.cu(0x0A00);
    HCu_joinToSegment(cu, segment);
    device(0x0A00, {cu});
    tagHCUPROC* attachment = model_.cuProc(cu, procA(), 0);
    // Managed CHPIDs have no number to show: the count of 2 yields two "*" entries after the fixed
    // CHPIDs 10 and 11.
    attachment->ulMngdChpidCount = 2;
    // 0xFF means that there is no logical address, which KWBMODE_NORMAL shows below as a blank.
    attachment->ulCuAddr = 0xFF;
    model_.cuChpid(cu, chpid(0, 0x10));
    model_.cuChpid(cu, chpid(0, 0x11));
    // Builds the element afresh on every call, so the same attachment can be compared under
    // different modes and addresses.
    auto units = [&] { return built([&](ReportNode& e) { generator().addSegmentControlUnits(segment, &e); }); };
    const std::string upToProcessor = "control-unit\n"
                                      "  id \"0A00\"\n"
                                      "  type \"3990\"\n"
                                      "  unit-addresses\n"
                                      "    device-range\n"
                                      "      number \"0A00\"\n"
                                      "  reached-processors\n"
                                      "    processor\n"
                                      "      id \"PROCA.0\"\n";
    const std::string chpids = "      chpid \"10\"\n"
                               "      chpid \"11\"\n"
                               "      chpid \"*\"\n"
                               "      chpid \"*\"\n";
    EXPECT_EQ(units(), upToProcessor + chpids);
    setKWBMode(KWBMODE_NORMAL);
    // The logical address is written in this mode but not in the one before. Once a real address
    // is set, it appears as four hex digits, 0x0C as "000C".
    EXPECT_EQ(units(), upToProcessor + "      logical-address \" \"\n" + chpids);
    attachment->ulCuAddr = 0x0C;
    EXPECT_EQ(units(), upToProcessor + "      logical-address \"000C\"\n" + chpids);
}

TEST_F(CuElementTest, DeviceRangesBreakAtANumberGapAndAtAnotherModel)
{
    tagHCU* cu = model_.cu(0x0A00);
    tagHDEV* first = device(0x0100, {cu}, "A");
    // The numbers 0100 and 0101 are adjacent, so only the differing model can split them.
    EXPECT_EQ(ranges({first, device(0x0101, {cu}, "B")}), "device-range\n"
                                                          "  number \"0100\"\n"
                                                          "  type \"3390\"\n"
                                                          "  model \"A\"\n"
                                                          "device-range\n"
                                                          "  number \"0101\"\n"
                                                          "  type \"3390\"\n"
                                                          "  model \"B\"\n");
    tagHDEV* gap = device(0x0102, {cu}, "A");
    // Here the models agree and the missing 0101 makes the break.
    EXPECT_EQ(ranges({first, gap}), "device-range\n"
                                    "  number \"0100\"\n"
                                    "  type \"3390\"\n"
                                    "  model \"A\"\n"
                                    "device-range\n"
                                    "  number \"0102\"\n"
                                    "  type \"3390\"\n"
                                    "  model \"A\"\n");
    std::strcpy(first->szSerial, "S1");
    std::strcpy(first->szLocation, "Row 4");
    // Another device of number 0101, this time with model A. The earlier one with model B does not
    // interfere, as only the devices passed in are looked at.
    tagHDEV* second = device(0x0101, {cu}, "A");
    std::strcpy(second->szLocation, "Row 4");
    // second has no serial number, yet it joins the run: a differing serial does not break a
    // range, and the one written is that of the first device.
    EXPECT_EQ(ranges({first, second}), "device-range\n"
                                       "  number \"0100\"\n"
                                       "  range \"2\"\n"
                                       "  type \"3390\"\n"
                                       "  model \"A\"\n"
                                       "  serial-number \"S1\"\n"
                                       "  description \"Row 4\"\n");
    // An empty list is an internal failure, so a caller must have at least one device.
    EXPECT_INTERNAL_FAILURE(ranges({}));
}

TEST_F(CuElementTest, DeviceGroupsByControlUnitsTheProcessorsGroupsFirstThenTheUnreached)
{
    tagHPROC* procB = chpid(1, 0x30)->lpChpidProc;
    tagHCU* a = model_.cu(0x0A00);
    tagHCU* b = model_.cu(0x0B00);
    tagHCU* c = model_.cu(0x0C00);
    // Unit A reaches PROCA and unit B PROCB, while C has no attachment, so its group names no
    // processor and comes last.
    tagHCUPROC* ofA = model_.cuProc(a, procA(), 0);
    tagHCUPROC* ofB = model_.cuProc(b, procB, 0);
    PlacedModel::closeUnit();
    OclTemplate<tagHDEV> devices(8);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // Added in descending order and with the units of 0100 and 0101 linked in opposite order. Both
    // must still meet in the group of 0A00 and 0B00 as one range of 2, so neither the order of the
    // list nor that of the links may count.
    for (tagHDEV* d : {device(0x0300, {c}), device(0x0102, {a}), device(0x0101, {a, b}), device(0x0100, {b, a})})
        devices.add(d);
    PlacedModel::closeUnit();
    const std::string nameA = nameObjectBarTextPtr(HCuProc_getHCP(ofA));
    const std::string nameB = nameObjectBarTextPtr(HCuProc_getHCP(ofB));
    const std::string groups = built([&](ReportNode& e) { generator().addDeviceGroups(devices.getOcl(), &e); });
    EXPECT_EQ(groups, "device-group\n"
                      "  reached-proc \"" +
                          nameA + "\"\n  reached-proc \"" + nameB +
                          "\"\n"
                          "  reached-cu \"0A00\"\n"
                          "  reached-cu \"0B00\"\n"
                          "  device-range\n"
                          "    number \"0100\"\n"
                          "    range \"2\"\n"
                          "    type \"3390\"\n"
                          "device-group\n"
                          "  reached-proc \"" +
                          nameA +
                          "\"\n"
                          "  reached-cu \"0A00\"\n"
                          "  device-range\n"
                          "    number \"0102\"\n"
                          "    type \"3390\"\n"
                          "device-group\n"
                          "  reached-cu \"0C00\"\n"
                          "  device-range\n"
                          "    number \"0300\"\n"
                          "    type \"3390\"\n");
    // The list is consumed.
    for (int32_t i = 0; i < devices.size(); ++i)
        EXPECT_EQ(devices.at(i), nullptr);
}

TEST_F(CuElementTest, ADeviceWhoseListNamesItsControlUnitTwiceStillEndsInAGroup)
{
    tagHCU* a = model_.cu(0x0A00);
    tagHDEV* twice = device(0x0400, {a});
    // Appends to the device's own list directly instead of linking again, so the control unit is
    // named twice there, while its own list of devices is left alone.
    vla_append(twice->vlaHCus, reinterpret_cast<intptr_t>(a));
    tagHDEV* once = device(0x0401, {a});
    PlacedModel::closeUnit();
    OclTemplate<tagHDEV> devices(4);
    devices.add(twice);
    devices.add(once);
    // The repeated entry must not set 0400 apart: it shares a group with 0401, the control unit is
    // named once, and the two numbers form a range of 2. No processor is named because 0A00 is
    // attached to none.
    EXPECT_EQ(built([&](ReportNode& e) { generator().addDeviceGroups(devices.getOcl(), &e); }),
              "device-group\n"
              "  reached-cu \"0A00\"\n"
              "  device-range\n"
              "    number \"0400\"\n"
              "    range \"2\"\n"
              "    type \"3390\"\n");
}

} // namespace
} // namespace kwbtest
