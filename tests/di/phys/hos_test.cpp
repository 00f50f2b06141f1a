#include "di/hos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "di/bind.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hiterat.h"
#include "di/hosdev.h"
#include "di/join2.h"
#include "di/stringtp.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "standin_host.h"
#include "support/test_window.h"
#include "support/upko_builder.h"

namespace {

// The orphan list and the connect-change flag are global, so they are put back here and do not
// reach the next test.
class Strings : public kwbtest::ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        di_setGbUOWContainsConnectChange(0);
    }
    void TearDown() override
    {
        // The list refers to strings of this test's model, so it is dropped before the base class
        // takes its own state down.
        setOCLHosOrphans(nullptr);
        di_setGbUOWContainsConnectChange(0);
        ChainTest::TearDown();
    }

    // A string type of the interface labels, defaults and units.
    static tagSTRINGTYPE* stringType(std::initializer_list<const char*> labels, int32_t defaults, int32_t units = 1)
    {
        tagSTRINGTYPE* type = stringtp_saveNew();
        // Counts on a new type starting with lIntCount 0; each label goes to the next free place
        // and raises the count.
        for (const char* label : labels)
            std::strcpy(type->aInts[type->lIntCount++].szLabel, label);
        // This is how many interfaces a new string gets, which may be fewer than the labels: {"P",
        // "Q", "R"} with 1 gives a string with just P.
        type->lDefaultInts = defaults;
        type->lUnitCount = units;
        type->lDefaultUnits = units;
        return type;
    }
    // A string of the type on the orphan list, with its interfaces and one
    // unit per entry holding devices bound to host devices of those numbers.
    static tagHOS* string(tagSTRINGTYPE* type, std::vector<std::vector<uint32_t>> units = {})
    {
        tagHOS* hos = hos_saveNew(type);
        for (int32_t i = 0; i < stringtp_getDefHosInts(type); ++i)
            hosInt_addToHos(hos, stringtp_getHosIntLabel(type, i));
        for (const auto& numbers : units) {
            tagUNIT* unit = unit_addToHos(hos, "U");
            for (uint32_t number : numbers) {
                tagHDEV* hdev = hostDevice("");
                // Device numbers are kept in the upper 16 bits of the id: 0x0101 is stored as
                // 0x01010000.
                hdev->ulDevId = number << 16;
                HDev_bindToDevice(hdev, device_createInUnit(unit));
            }
        }
        // Put on the list by hand, as none of the interfaces is attached yet; the tests on
        // attaching start from this state.
        addOCLHosOrphans(hdr(hos));
        return hos;
    }
    static tagHOSINT* hosIntOf(const tagHOS* hos, int index)
    {
        return reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, index));
    }
    static bool orphan(const tagHOS* hos) { return set_in(getOCLHosOrphans(), reinterpret_cast<intptr_t>(hos)) != 0; }
    static std::vector<std::string> labels(const tagHOS* hos)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i)
            result.emplace_back(hosIntOf(hos, i)->szName);
        return result;
    }
};

TEST_F(Strings, AddressTextsSpanTheDeviceNumbers)
{
    tagSTRINGTYPE* type = stringType({"A"}, 1);
    // The range runs over all units: the lowest number is in the second, the highest in the first.
    // A single device gives one number without a dash.
    EXPECT_STREQ(hos_szAddressRange(string(type, {{0x0101, 0x01FF}, {0x0100}})), "0100-01FF");
    EXPECT_STREQ(hos_szAddressRange(string(type, {{0x0100}})), "0100");
    // One unit without devices, which is not the same as no units at all. The unit's first address
    // then reads NA, its range No Devices.
    tagHOS* empty = string(type, {{}});
    EXPECT_STREQ(hos_szAddressRange(empty), "No Devices");
    tagUNIT* emptyUnit = reinterpret_cast<tagUNIT*>(vla_get(empty->vlaUnits, 0));
    EXPECT_STREQ(unit_szFirstAddress(emptyUnit), "NA");
    EXPECT_STREQ(unit_szAddressRange(emptyUnit), "No Devices");
    // First means first in the unit, not lowest: 0123 is given although 0100 is there too.
    EXPECT_STREQ(hos_szFirstAddress(string(type, {{0x0123, 0x0100}})), "0123");
}

TEST_F(Strings, TheIdRangeOfAStringAndOfAUnit)
{
    tagHOS* hos = string(stringType({"A"}, 1), {{0x0101, 0x01FF}, {0x0100}});
    EXPECT_EQ(hos_lowestDevId(hos), 0x0100'0000u);
    EXPECT_EQ(hos_highestDevId(hos), 0x01FF'0000u);
    const auto* second = reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, 1));
    EXPECT_EQ(unit_lowestDevId(second), 0x0100'0000u);
    EXPECT_EQ(unit_highestDevId(second), 0x0100'0000u);
    // With no devices the lowest id is all ones and the highest 0, so the lowest lies above the
    // highest; a caller has to expect that.
    tagHOS* empty = string(stringType({"A"}, 1));
    EXPECT_EQ(hos_lowestDevId(empty), 0xFFFFFFFFu);
    EXPECT_EQ(hos_highestDevId(empty), 0u);
    OCL all = ocl_new(2);
    // Both strings made above are collected. The list now holds two entries, which is why the
    // second call with it is an internal failure.
    EXPECT_EQ(hos_allSet(&all), 2);
    EXPECT_INTERNAL_FAILURE(hos_allSet(&all)) << "the list must be empty";
    ocl_del(all);
}

TEST_F(Strings, TheTapeKind6649IsTheUnitTypeOfTheStringsType)
{
    // The whole text has to match: 66490 begins with the right digits and still does not count.
    for (const char* unitType : {"6649", "3390", "66490", ""}) {
        tagSTRINGTYPE* type = stringType({"A"}, 1);
        std::strcpy(type->szUnitType, unitType);
        EXPECT_EQ(hos_is6649(string(type)), std::string(unitType) == "6649") << unitType;
    }
}

TEST_F(Strings, TheColumnsOfAStringTypeAreAtLeastOne)
{
    tagSTRINGTYPE* type = stringType({"A"}, 1);
    for (int32_t columns : {3, 1, 0, -5}) {
        type->lColumns = columns;
        EXPECT_EQ(stringtp_getColumns(type), columns < 1 ? 1 : columns) << columns;
    }
}

TEST_F(Strings, AttachingBetweenTwoCutsTheCableOfTheOneAfter)
{
    tagDEVINT* devInt = devInt_saveNew();
    tagSTRINGTYPE* type = stringType({"A"}, 1);
    tagHOS* first = string(type);
    tagHOS* last = string(type);
    tagHOS* middle = string(type);
    hosInt_physConnect(hosIntOf(first, 0), devInt);
    hosInt_physConnect(hosIntOf(last, 0), devInt);
    cabled(hosIntOf(first, 0), "F", CABLE_GRAY_FULL);
    cabled(hosIntOf(last, 0), "L", CABLE_GRAY_FULL);
    // The attachments above have set the flag, so it is cleared to show what the next call does.
    di_setGbUOWContainsConnectChange(0);

    // The third argument is the interface to attach behind: the chain first, last becomes first,
    // middle, last.
    hosInt_physConnectAt(hosIntOf(middle, 0), devInt, hosIntOf(first, 0));
    EXPECT_EQ(hosInt_nextHosIntOnCable(hosIntOf(first, 0)), hosIntOf(middle, 0));
    EXPECT_EQ(hosInt_prevHosIntOnCable(hosIntOf(last, 0)), hosIntOf(middle, 0));
    EXPECT_NE(hosIntOf(first, 0)->cm.lpCable, nullptr);
    // This cable led to last from first, which is no longer its neighbour, so it is cut; the one
    // at first stays.
    EXPECT_EQ(hosIntOf(last, 0)->cm.lpCable, nullptr);
    EXPECT_FALSE(orphan(middle));
    EXPECT_EQ(di_getGbUOWContainsConnectChange(), 1);
}

TEST_F(Strings, TheStringIsAnOrphanOnceNoInterfaceIsAttached)
{
    tagDEVINT* devInt = devInt_saveNew();
    tagHOS* hos = string(stringType({"A", "B"}, 2));
    hosInt_physConnect(hosIntOf(hos, 0), devInt);
    // The second interface goes to another device interface, so devInt is empty once the first is
    // detached.
    hosInt_physConnect(hosIntOf(hos, 1), devInt_saveNew());
    EXPECT_FALSE(orphan(hos));
    di_setGbUOWContainsConnectChange(0);

    hosInt_detach(hosIntOf(hos, 0));
    EXPECT_FALSE(orphan(hos)) << "one still attached";
    EXPECT_EQ(di_getGbUOWContainsConnectChange(), 1);
    EXPECT_EQ(vla_size(devInt->vlaHosInts), 0);
    hosInt_detach(hosIntOf(hos, 1));
    EXPECT_TRUE(orphan(hos));
    // Detaching needs an attached interface; a second call for the same one is not quietly
    // ignored.
    EXPECT_INTERNAL_FAILURE(hosInt_detach(hosIntOf(hos, 1))) << "not attached";
}

// Names belong to positions and not to interfaces: c moves to the front and is called A from then
// on, a becomes B and b becomes C.
TEST_F(Strings, ReorderedInterfacesTakeTheLabelsOfTheirPositions)
{
    tagHOS* hos = string(stringType({"A", "B", "C"}, 3));
    tagHOSINT* a = hosIntOf(hos, 0);
    tagHOSINT* b = hosIntOf(hos, 1);
    tagHOSINT* c = hosIntOf(hos, 2);
    OCL order = ocl_new(3);
    for (tagHOSINT* hosInt : {c, a, b})
        order = ocl_add(order, reinterpret_cast<intptr_t>(hosInt));
    EXPECT_EQ(hos_reorderHosInts(hos, order), 1);
    EXPECT_EQ(hosIntOf(hos, 0), c);
    EXPECT_EQ(hosIntOf(hos, 1), a);
    EXPECT_EQ(labels(hos), (std::vector<std::string>{"A", "B", "C"}));
    // Four entries for three interfaces, with a in there twice. The list has to match the string's
    // interfaces in number.
    order = ocl_add(order, reinterpret_cast<intptr_t>(a));
    EXPECT_INTERNAL_FAILURE(hos_reorderHosInts(hos, order)) << "one too many";
    ocl_del(order);
}

// Going from three interfaces to two loses the third. That matters because it is attached; with
// force the change is allowed, and the list names what would be lost so that the caller can deal
// with it.
TEST_F(Strings, ATypeChangeThatLosesAnAttachedInterfaceIsRefusedUnlessForced)
{
    tagHOS* hos = string(stringType({"A", "B", "C"}, 3));
    hosInt_physConnect(hosIntOf(hos, 2), devInt_saveNew());
    tagSTRINGTYPE* smaller = stringType({"X", "Y"}, 2);
    char text[512];
    EXPECT_FALSE(hos_canChangeStringType(hos, smaller, false, nullptr, text, sizeof text));
    EXPECT_EQ(std::string(text), "Requested physical description change is denied.\n\nThe following connected string "
                                 "interface(s) would get deleted:\n  " +
                                     shortName(hosIntOf(hos, 2)) + " ");
    OCL lost = ocl_new(1);
    EXPECT_TRUE(hos_canChangeStringType(hos, smaller, true, &lost, text, sizeof text));
    ASSERT_EQ(ocl_size(lost), 1);
    EXPECT_EQ(ocl_at(lost, 0), reinterpret_cast<intptr_t>(hosIntOf(hos, 2)));
    ocl_del(lost);
    // The string's present type has room for all its interfaces, so nothing is lost and no force
    // is needed.
    EXPECT_TRUE(hos_canChangeStringType(hos, hos->lpStringType, false, nullptr, text, sizeof text));

    // A buffer too small for the list cuts it and still says no.
    char small[20];
    EXPECT_FALSE(hos_canChangeStringType(hos, smaller, false, nullptr, small, sizeof small));
    // 19 characters and the terminating zero fill the 20 bytes exactly.
    EXPECT_EQ(std::string(small), "Requested physical ");
}

TEST_F(Strings, AfterATypeChangeEachVolserStaysWithItsHostDevice)
{
    tagSTRINGTYPE* before = stringType({"A", "B"}, 2, 2);
    // Collected unit by unit, the devices come out of number order.
    tagHOS* hos = string(before, {{0x0200, 0x0300}, {0x0100}});
    // In the order the loop below visits the devices: unit 0 holds 0x0200 and 0x0300, unit 1 holds
    // 0x0100.
    const char* volsers[] = {"VOL200", "VOL300", "VOL100"};
    std::vector<tagHDEV*> hostDevices;
    int next = 0;
    for (int32_t u = 0; u < vla_size(hos->vlaUnits); ++u) {
        const auto* unit = reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, u));
        for (int32_t d = 0; d < vla_size(unit->vlaDevices); ++d) {
            auto* device = reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, d));
            std::strcpy(device->szVOLSER, volsers[next++]);
            // The host devices are what is remembered, since a type change may give them other
            // device records; the volser is later looked up from the host device's side.
            hostDevices.push_back(device->lpHDev);
        }
    }
    // The coupling flag would make an unbinding delete the string.
    hostDevices[0]->eCFFlag = 'Y';
    // Three labels but one default interface, so only P is left. Position 0 is assigned to unit 1,
    // the other positions stay in unit 0.
    tagSTRINGTYPE* after = stringType({"P", "Q", "R"}, 1, 2);
    after->alDevUnit[0] = 1;

    EXPECT_EQ(hos_changeStringType(hos, after, nullptr), 1);
    ASSERT_TRUE(isLive(hos));
    EXPECT_EQ(labels(hos), (std::vector<std::string>{"P"}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(hostDevices[static_cast<size_t>(i)]->lpDevice, nullptr);
        EXPECT_STREQ(hostDevices[static_cast<size_t>(i)]->lpDevice->szVOLSER, volsers[i]);
    }
    // Number order decides the positions: 0x0100 is position 0, in unit 1.
    EXPECT_EQ(hostDevices[2]->lpDevice->lpUnit, reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 1)));
    // 0x0200 is the second lowest number, hence position 1, which belongs to unit 0.
    EXPECT_EQ(hostDevices[0]->lpDevice->lpUnit, reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0)));
}

TEST_F(Strings, BackingOutRestoresTheStringsTheirInterfacesAndDevices)
{
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas capture nothing and get the string and the
        // device interface handed in.
        void (*change)(tagHOS* hos, tagDEVINT* devInt);
    } cases[] = {
        {"attach", [](tagHOS* hos, tagDEVINT* devInt) { hosInt_physConnectAt(hosIntOf(hos, 0), devInt, nullptr); }},
        {"detach", [](tagHOS* hos, tagDEVINT*) { hosInt_detach(hosIntOf(hos, 1)); }},
        {"reorder",
         [](tagHOS* hos, tagDEVINT*) {
             OCL order = ocl_new(2);
             order = ocl_add(order, vla_get(hos->vlaHosInts, 1));
             order = ocl_add(order, vla_get(hos->vlaHosInts, 0));
             hos_reorderHosInts(hos, order);
             ocl_del(order);
         }},
        {"type",
         [](tagHOS* hos, tagDEVINT*) {
             tagSTRINGTYPE* other = stringType({"X", "Y", "Z"}, 3, 2);
             other->alDevUnit[0] = 1;
             hos_changeStringType(hos, other, nullptr);
         }},
    };
    for (const Case& c : cases) {
        // A new string for each case, with B attached and cabled and A free: the attach case uses
        // A, the detach case B.
        tagHOS* hos = string(stringType({"A", "B"}, 2, 2), {{0x0200}, {0x0100}});
        tagDEVINT* devInt = devInt_saveNew();
        hosInt_physConnect(hosIntOf(hos, 1), devInt);
        cabled(hosIntOf(hos, 1), "S", CABLE_GRAY_FULL);
        dropUnits();
        // Taken after the set-up and before the unit of work begins, so it holds the state the
        // backing out has to return to.
        StoreNote* note = comp_noteStore();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        c.change(hos, devInt);
        undo_redoInProgressPrivate();
        // The model comes back; what the comparison counts as diagram
        // state may not.
        EXPECT_NE(comp_compareWithNote(note), COMP_FAIL) << c.what;
        // The detach case puts the string on the orphan list on the way, so that list has to be
        // restored as well as the records.
        EXPECT_FALSE(orphan(hos)) << c.what;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
}

class StringsOnTheHost : public Strings {
protected:
    void SetUp() override
    {
        Strings::SetUp();
        window_ = kwbtest::makeTestWindow("Owner");
        diClearHIErrorLog();
        host_ = std::make_unique<kwbtest::StandInHost>();
        host_->openForUpdate(kUpko);
    }
    void TearDown() override
    {
        // The host goes first, while the window and the model are still there.
        host_.reset();
        DestroyWindow(window_);
        Strings::TearDown();
    }
    static constexpr char kUpko[] = "USER1.UPKO01.WORK";
    kwbtest::UpkoBuilder onHost() { return kwbtest::UpkoBuilder(host_->server().store(), kUpko); }
    // The device disconnections from control units the host was asked for.
    size_t deviceDisconnects() const
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : host_->server().requests())
            n += r.function == HRB_DISCONNECT && r.object == HRB_DEV ? 1 : 0;
        return n;
    }

    // A device interface whose segment's control unit is bound to a host
    // CU that has the string's host devices.
    tagDEVINT* devIntWithHostCu(tagHOS* hos, uint32_t cuNumber)
    {
        tagSEGMENT* segment =
            segment_createInController(controller_createInSubsystem(subsystem_saveNew(subsystemType()), "C", "S"), "S");
        tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment, "D"), "J");
        tagHCU* cu = hostCu("3990", {0});
        cu->ulCuNumber = cuNumber;
        // No CHPIDs: a device it loses keeps no processor through it.
        cu->vlaHCuChpids = vla_saveNew(1);
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
        // The unit and its devices are entered on the host as well, under the same numbers as in
        // the model, so that a disconnect request finds them there.
        onHost().controlUnit(cuNumber);
        OCL devices = ocl_new(4);
        hos_HDevSet(hos, &devices);
        for (int32_t i = 0; i < ocl_size(devices); ++i) {
            auto* device = withAttachments(reinterpret_cast<tagHDEV*>(ocl_at(devices, i)));
            // The link in the model and the connection on the host, on the next line, have to say
            // the same. The device number is taken back out of the id: 0x01000000 >> 16 = 0x0100.
            HObjs_link(cu, device);
            onHost().devices(device->ulDevId >> 16, 1).deviceOnCu(device->ulDevId >> 16, cuNumber);
        }
        ocl_del(devices);
        hostCus_.push_back(cu);
        return devInt;
    }

    // A device with its (empty) processor attachments, as the host makes one.
    static tagHDEV* withAttachments(tagHDEV* device)
    {
        // Made only where missing, because a string reached through two control units brings its
        // devices here twice.
        if (device->vlaHDevProcs == nullptr)
            device->vlaHDevProcs = vla_saveNew(1);
        return device;
    }

    HWND window_ = nullptr;
    std::unique_ptr<kwbtest::StandInHost> host_;
    // In the order of the devIntWithHostCu calls, so index 0 is the first control unit made.
    std::vector<tagHCU*> hostCus_;
};

// A device leaves a control unit when no other attached interface of its string reaches that unit.
// The second half repeats this with a refusal, where the model's attachment and the device links
// part ways.
TEST_F(StringsOnTheHost, DisconnectingTakesTheDevicesOffTheControlUnitsNoLongerReached)
{
    tagHOS* hos = string(stringType({"A", "B"}, 2), {{0x0100, 0x0101}});
    // Each interface leads to its own control unit, 0x10 and 0x20, and both units hold the same
    // two devices.
    hosInt_physConnect(hosIntOf(hos, 0), devIntWithHostCu(hos, 0x10));
    hosInt_physConnect(hosIntOf(hos, 1), devIntWithHostCu(hos, 0x20));
    tagHCU* keptCu = hostCus_[1];
    // A third device of the first CU stays on it.
    tagHDEV* other = withAttachments(hostDevice(""));
    other->ulDevId = 0x0900'0000;
    HObjs_link(hostCus_[0], other);
    onHost().devices(0x0900, 1).deviceOnCu(0x0900, 0x10);
    // Leaves out anything logged during the set-up, so the count below is that of the disconnect
    // alone.
    host_->server().clearLog();

    EXPECT_EQ(hosInt_disconnect(hosIntOf(hos, 0), window_), 1);
    EXPECT_EQ(deviceDisconnects(), 1u) << "the string's two devices in one request, only from the first unit";
    ASSERT_EQ(vla_size(hostCus_[0]->vlaHDevs), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(vla_get(hostCus_[0]->vlaHDevs, 0)), other);
    EXPECT_EQ(vla_size(keptCu->vlaHDevs), 2) << "still reached through the other interface";

    host_->server().clearLog();
    // The return code 12 appears in the shown error as 0xC000000C, with 12 = 0xC in its low
    // digits.
    host_->can(HRB_DISCONNECT, {}, 12);
    // A refusal returns 0 but does not undo the detaching: the interface is free, while the
    // control unit keeps both devices.
    EXPECT_EQ(hosInt_disconnect(hosIntOf(hos, 1), window_), 0);
    EXPECT_EQ(hosIntOf(hos, 1)->lpDevInt, nullptr) << "detached all the same";
    EXPECT_EQ(vla_size(keptCu->vlaHDevs), 2) << "the host refused";
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0xC000000Cu);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, window_);
    // Both interfaces are detached by now, so the string is an orphan although the host refused
    // the second request.
    EXPECT_TRUE(orphan(hos));
}

} // namespace
