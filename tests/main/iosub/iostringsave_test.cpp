// A string of the model written into the configuration: its physical
// string with a run of host devices for each device range, what a string
// read from the configuration hands on, an Edit's new string in place of
// the old one, and the two ways a string interface is cabled.
#include "iosubsave_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/sort.h"
#include "objs/pstring.h"
#include "objs/undo.h"

namespace {

// Each test lets the model write itself inside a unit of work and then checks two things: the
// physical records, and through log() the requests that reached the host since the last ready().
class IOStringSaveTest : public iosubtest::IOSubSaveTest {
protected:
    // The string written in a unit of its own that ends.
    tagHOS* written(IOString& string)
    {
        // The unit is ended and committed, then ready() empties the request log, so log() in a
        // test holds what the test itself sends and not the adds made here.
        openUnit();
        tagHOS* hos = string.create(window());
        EXPECT_TRUE(string.wasCreatedCompletely());
        EXPECT_TRUE(uow_end("setup"));
        uow_commitMenuUOW();
        ready();
        return hos;
    }
    // The physical string read back into the model.
    static IOString readBack(tagHOS* hos)
    {
        // deviceNumbers is ascending, so front() is the string's lowest number. The string must
        // have at least one device, since front() of an empty vector is undefined.
        IOStringSource source;
        source.physicalString = hos;
        source.typeDevice = hos_firstHDev(hos);
        source.startingNumber = deviceNumbers(hos).front();
        return ioString_read(source);
    }
    // The functions and objects of the requests, in order, without the
    // session's own.
    std::vector<std::pair<uint32_t, uint32_t>> log()
    {
        std::vector<std::pair<uint32_t, uint32_t>> entries;
        // Equal requests stay separate entries and a refused one counts too, so the size of the
        // result is the number of attempts.
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_ADD || r.function == HRB_DELETE || r.function == HRB_UPDATE)
                entries.emplace_back(r.function, r.object);
        return entries;
    }
    static std::vector<uint32_t> numbers(uint32_t first, uint32_t count)
    {
        std::vector<uint32_t> run;
        for (uint32_t i = 0; i < count; ++i)
            run.push_back(first + i);
        return run;
    }
    // Appends without sorting. deviceNumbers gives ascending numbers, so the lower run has to be
    // passed first for the two to compare equal.
    static std::vector<uint32_t> joined(std::vector<uint32_t> a, const std::vector<uint32_t>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(IOStringSaveTest, EachDeviceRangeIsARunOfHostDevicesInRangeOrderAndANewStringCopiesNothing)
{
    IOString string = newString("NEW", 0x200, 2, 0);
    IODeviceRange second("3380", "K", 3, "0300");
    second.setDescription("other");
    string.addDeviceRange(second, 1);
    openUnit();
    tagHOS* hos = string.create(window());
    ASSERT_NE(hos, nullptr);
    EXPECT_TRUE(string.wasCreatedCompletely());
    // Five devices but two requests: the host gets one add for each range, not one for each
    // device.
    EXPECT_EQ(log(), (std::vector<std::pair<uint32_t, uint32_t>>{{HRB_ADD, HRB_DEV}, {HRB_ADD, HRB_DEV}}));
    EXPECT_EQ(ioField(hos->szName), "NEW");
    EXPECT_EQ(deviceNumbers(hos), joined(numbers(0x200, 2), numbers(0x300, 3)));
    OclTemplate<tagHDEV> devices(8);
    hos_HDevSet(hos, devices.getOclRef());
    for (const tagHDEV* d : devices.toVector()) {
        // The device number sits in the upper 16 bits of ulDevId: 0x03000000 >> 16 is 0x300, the
        // first number of the second range.
        const bool first = (d->ulDevId >> 16) < 0x300;
        EXPECT_EQ(ioField(d->szDevUnit), first ? "3390" : "3380");
        EXPECT_EQ(ioField(d->szLocation), first ? "" : "other");
    }
    // This string was not read from the configuration, so there are no earlier units or user
    // fields to take over and these stay blank.
    for (const tagUNIT* unit : ioChildren<tagUNIT>(hos->vlaUnits))
        EXPECT_EQ(ioField(unit->szName), "") << "no unit names handed on";
    for (const tagHEADER* field : hos->lpUserFields)
        EXPECT_EQ(field, nullptr);
}

TEST_F(IOStringSaveTest, AFailedRangeIsNotHiddenByALaterOne)
{
    IOString string = newString("NEW", 0x200, 2, 0);
    string.addDeviceRange(IODeviceRange("3390", "3", 2, "0300"), 1);
    // The refusal and the answer to its message are set up first, because both are used up while
    // create runs.
    failNext(HRB_ADD);
    answerHostMessage();
    openUnit();
    string.create(window());
    // The add of the second range would not be refused, so going on to it could end in success and
    // cover the failure of the first.
    EXPECT_FALSE(string.wasCreatedCompletely());
    EXPECT_EQ(log().size(), 1u) << "the second range is not tried";
}

TEST_F(IOStringSaveTest, AReadStringHandsOnItsUnitsDevicesAndUserFields)
{
    IOString original = newString("OLD", 0x400, 3, 0);
    tagHOS* old = written(original);
    // The old string's records are filled in directly, in a null unit, to have something to hand
    // on. The unit and the string use different user field slots, 2 and 5, so a value copied to
    // the wrong slot or owner shows.
    uow_startNull(__FILE_NAME__, __LINE__);
    std::vector<tagUNIT*> units = ioChildren<tagUNIT>(old->vlaUnits);
    ASSERT_EQ(units.size(), 2u);
    std::strcpy(units[0]->szName, "U0");
    std::strcpy(units[0]->szSerial, "S0");
    units[0]->wFlags = 1;
    char text[] = "unit note";
    units[0]->lpUserFields[2] = &string_saveAndAdd(text)->hdr;
    char note[] = "string note";
    old->lpUserFields[5] = &string_saveAndAdd(note)->hdr;
    OclTemplate<tagHDEV> devices(4);
    hos_HDevSet(old, devices.getOclRef());
    std::strcpy(devices.at(1)->szVOLSER, "VOL401");
    uow_end("");
    ready();

    IOString copy = readBack(old);
    copy.setLabel("COPY");
    // The copy gets 0x500 to 0x502, clear of the numbers 0x400 to 0x402 that the old string was
    // written with.
    copy.deviceRangeAt(0).setFirstNumber("0500");
    openUnit();
    tagHOS* hos = copy.create(window());
    EXPECT_TRUE(copy.wasCreatedCompletely());
    EXPECT_EQ(deviceNumbers(hos), numbers(0x500, 3));
    const std::vector<tagUNIT*> made = ioChildren<tagUNIT>(hos->vlaUnits);
    EXPECT_EQ(ioField(made[0]->szName), "U0");
    EXPECT_EQ(ioField(made[0]->szSerial), "S0");
    EXPECT_EQ(made[0]->wFlags, 1);
    // A missing field ends the test here, before string_text would be given a null pointer.
    ASSERT_NE(made[0]->lpUserFields[2], nullptr);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(made[0]->lpUserFields[2])), "unit note");
    ASSERT_NE(hos->lpUserFields[5], nullptr);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(hos->lpUserFields[5])), "string note");
    OclTemplate<tagHDEV> copied(4);
    hos_HDevSet(hos, copied.getOclRef());
    sort_HDevSetById(copied.getOcl());
    EXPECT_EQ(ioField(copied.at(1)->szVOLSER), "VOL401");
}

TEST_F(IOStringSaveTest, ADeviceOfTheReadStringBoundToNothingIsPassedOver)
{
    IOString original = newString("OLD", 0x400, 3, 0);
    tagHOS* old = written(original);
    // The string is read before szVOLSER is set and the link is cut, yet the new device gets the
    // value. So create looks at the old string's records when it runs, and they must still exist
    // then.
    IOString copy = readBack(old);
    copy.deviceRangeAt(0).setFirstNumber("0500");
    OclTemplate<tagHDEV> devices(4);
    hos_HDevSet(old, devices.getOclRef());
    // After the sort index 0 is device 0x400, which loses its link, and index 2 is 0x402.
    sort_HDevSetById(devices.getOcl());
    uow_startNull(__FILE_NAME__, __LINE__);
    std::strcpy(devices.at(2)->szVOLSER, "VOL402");
    // As a configuration file may hold it.
    devices.at(0)->lpDevice->lpHDev = nullptr;
    uow_end("");
    openUnit();
    tagHOS* hos = copy.create(window());
    EXPECT_TRUE(copy.wasCreatedCompletely());
    OclTemplate<tagHDEV> copied(4);
    hos_HDevSet(hos, copied.getOclRef());
    sort_HDevSetById(copied.getOcl());
    // All three devices are made although 0x400 is unbound. Pairing by a count of the bound
    // devices alone would slip by one and give VOL402 to 0x501 instead of 0x502.
    ASSERT_EQ(copied.size(), 3);
    EXPECT_EQ(ioField(copied.at(2)->szVOLSER), "VOL402") << "each new device takes its own counterpart's";
}

TEST_F(IOStringSaveTest, AnEditsStringReplacesTheOldOneWhoseDevicesGoFirst)
{
    IOString original = newString("OLD", 0x400, 4, 0);
    tagHOS* old = written(original);
    IOString edited = readBack(old);
    edited.setLabel("RENAMED");
    openUnit();
    tagHOS* hos = edited.recreate(window());
    ASSERT_NE(hos, nullptr);
    EXPECT_TRUE(edited.wasCreatedCompletely());
    const auto entries = log();
    // The new devices take the same numbers 0x400 to 0x403, so the old ones have to leave the host
    // before the first add.
    const auto deleted = std::find(entries.begin(), entries.end(), std::pair{uint32_t{HRB_DELETE}, uint32_t{HRB_DEV}});
    const auto added = std::find(entries.begin(), entries.end(), std::pair{uint32_t{HRB_ADD}, uint32_t{HRB_DEV}});
    ASSERT_NE(deleted, entries.end());
    // Without this check a missing add would go unnoticed: end() lies behind any delete that was
    // found, so the comparison below would still hold.
    ASSERT_NE(added, entries.end());
    EXPECT_LT(deleted - entries.begin(), added - entries.begin());
    EXPECT_EQ(physicalString("OLD"), nullptr);
    EXPECT_EQ(ioField(hos->szName), "RENAMED");
    EXPECT_EQ(deviceNumbers(hos), numbers(0x400, 4));
}

TEST_F(IOStringSaveTest, AnEditKeepsTheGapsOfItsRangesUnlessItsNumbersChanged)
{
    IOString original = newString("GAPS", 0x400, 2, 0);
    original.addDeviceRange(IODeviceRange("3390", "3", 2, "0410"), 1);
    tagHOS* old = written(original);
    // Setting the start to the number the string already has keeps 0x400, 0x401, 0x410 and 0x411.
    // A new start closes the gap, and the four devices run from 0x600 to 0x603.
    const struct {
        const char* start;
        std::vector<uint32_t> expected;
    } cases[] = {{"0400", joined(numbers(0x400, 2), numbers(0x410, 2))}, {"0600", numbers(0x600, 4)}};
    for (const auto& c : cases) {
        IOString edited = readBack(old);
        ASSERT_EQ(edited.getDeviceRangeCount(), 2);
        edited.setStartingNumber(c.start);
        openUnit();
        tagHOS* hos = edited.recreate(window());
        EXPECT_TRUE(edited.wasCreatedCompletely()) << c.start;
        EXPECT_EQ(deviceNumbers(hos), c.expected) << c.start;
        // The backout undoes the replacement, so the old string is there again with its gap for
        // the next case.
        uow_backout();
        ready();
    }
}

// Cabling: a controller "BOX #1" of four device interfaces whose segment
// has control units 300, 100 and 200, and a string to cable; each case in a
// unit of its own that is backed out.
class IOStringConnectTest : public IOStringSaveTest {
protected:
    void SetUp() override
    {
        IOStringSaveTest::SetUp();
        IOSubsystem model;
        build(model, "One 6639");
        // The numbers are added out of order, so that a choice by number order differs from a
        // choice by place in the segment.
        for (uint32_t number : {0x300u, 0x100u, 0x200u})
            addUnits(model.controllerAt(0).segmentAt(0), number, 1);
        openUnit();
        controller = HCu_findController(model.controllerAt(0).saveNew());
        ASSERT_NE(controller, nullptr);
        uow_end("setup");
        string = newString("S", 0x500, 2, 0);
        // newString cables both interfaces in the model, but the tests below still find "-" on the
        // written string: create leaves the cabling to the connect calls.
        hos = written(string);
    }
    tagCONTROLLER* controller = nullptr;
    IOString string;
    tagHOS* hos = nullptr;
};

TEST_F(IOStringConnectTest, ByPositionTheDeviceInterfaceAtItsPlaceOrTheLastAndTheUnitInNumberOrder)
{
    const IOStringInterface& interface = string.interfaceAt(1);
    // The place is capped at the last device interface, so 9 gives 3. The index picks from the
    // units sorted as 0x100, 0x200, 0x300, so 1 gives 0x200. Index -1 cables nothing, and index 7
    // cables but attaches no devices; both still count as success.
    const struct {
        int32_t devInt;
        int32_t index;
        const char* cabled;
        uint32_t devicesTo;
    } cases[] = {{0, -1, "-", 0}, {9, 0, "BOX #1/3", 0x100}, {2, 1, "BOX #1/2", 0x200}, {0, 7, "BOX #1/0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cabled);
        openUnit();
        EXPECT_TRUE(interface.connectByPosition(hos, controller, 1, c.devInt, c.index, window()));
        EXPECT_EQ(cablingOf(hos, 1), c.cabled);
        EXPECT_EQ(cablingOf(hos, 0), "-");
        EXPECT_EQ(unitOf(hos), c.devicesTo);
        uow_backout();
        ready();
    }
}

TEST_F(IOStringConnectTest, ByAdapterTheDeviceInterfaceAtItsPlaceModuloTheirNumber)
{
    const IOStringInterface& interface = string.interfaceAt(0);
    openUnit();
    // There are four device interfaces, so 5 modulo 4 gives place 1, while the 2 of the second
    // call stays 2.
    EXPECT_TRUE(interface.connectByAdapter(hos, controller, 0, 2, 0, 5, window()));
    EXPECT_EQ(cablingOf(hos, 0), "BOX #1/1");
    EXPECT_EQ(unitOf(hos), 0x300u);
    // Cabled again elsewhere: taken off the first device interface.
    EXPECT_TRUE(interface.connectByAdapter(hos, controller, 0, 2, 0, 2, window()));
    EXPECT_EQ(cablingOf(hos, 0), "BOX #1/2");
    EXPECT_EQ(ioChildren<tagHOSINT>(devIntsOf(controller)[1]->vlaHosInts).size(), 0u);
}

TEST_F(IOStringConnectTest, AControllerWithoutDeviceInterfacesConnectsNothing)
{
    openUnit();
    // With no device interfaces there is no number to divide by and no last place to fall back on,
    // so both ways have to return false and leave the string and the host untouched.
    auto* bare = reinterpret_cast<tagCONTROLLER*>(undo_saveNew(TYPE_CONTROLLER));
    const IOStringInterface& interface = string.interfaceAt(0);
    EXPECT_FALSE(interface.connectByAdapter(hos, bare, 0, 0, 0, 5, window()));
    EXPECT_FALSE(interface.connectByPosition(hos, bare, 0, 0, 0, window()));
    EXPECT_EQ(cablingOf(hos, 0), "-");
    EXPECT_EQ(host().server().requests().size(), 0u);
}

} // namespace
