// A segment read from the configuration: its control units ascending by
// their new numbers, their SSIDs, the device interfaces numbered by
// adapter, and each connected string read once.
#include "iosub_fixture.h"

#include <string>
#include <vector>

#include "main/iosub/iosegment.h"

namespace {

class IOSegmentReadTest : public iosubtest::IOSubTest {
protected:
    static IOSegmentRead readOf(const tagSEGMENT* segment, uint32_t cuOffset = 0, uint32_t deviceOffset = 0)
    {
        IOSegmentRead read;
        read.segment = segment;
        read.stringTag = 3;
        read.cuNumberOffset = cuOffset;
        read.deviceNumberOffset = deviceOffset;
        read.serialNumber = "SER";
        return read;
    }
    static std::vector<std::string> numbersOf(IOSegment& segment)
    {
        std::vector<std::string> numbers;
        for (int32_t i = 0; i < segment.getControlUnitCount(); ++i)
            numbers.push_back(segment.controlUnitAt(i).getNumber());
        return numbers;
    }
};

TEST_F(IOSegmentReadTest, ControlUnitsAreReadAscendingAndTheirStringsNumberedInThatOrder)
{
    tagCONTROLLER* c = controller("C", {{3}});
    tagSEGMENT* segment = segmentOf(c, 0);
    for (auto [number, name] : {std::pair{0x200u, "S200"}, {0x100u, "S100"}, {0x180u, "S180"}}) {
        tagHOS* hos = string(name, controlUnit(segment, number), {run(number, 4)});
        cable(hos, {devIntOf(segment, 0, 0)});
    }
    IOSegment read(readOf(segment));
    EXPECT_TRUE(read.isUnchanged());
    EXPECT_EQ(numbersOf(read), (std::vector<std::string>{"0100", "0180", "0200"}));
    const struct {
        const char* string;
        int32_t controlUnitIndex;
    } expected[] = {{"S100", 0}, {"S180", 1}, {"S200", 2}};
    ASSERT_EQ(read.getStringCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const IOString& unitString = read.controlUnitAt(i).stringAt(0);
        const IOString& segmentString = read.stringAt(i);
        EXPECT_EQ(unitString.getLabel(), expected[i].string);
        EXPECT_EQ(unitString.getPosition(), i);
        EXPECT_EQ(segmentString.getLabel(), expected[i].string);
        EXPECT_EQ(segmentString.getControlUnitIndex(), expected[i].controlUnitIndex);
        EXPECT_EQ(segmentString.getSegmentIndex(), 3);
        EXPECT_EQ(segmentString.getPosition(), i);
    }
    EXPECT_EQ(read.controlUnitAt(0).getLoadedNumber(), "0100");
    EXPECT_EQ(read.controlUnitAt(0).getSerialNumber(), "SER");
    EXPECT_EQ(read.controlUnitAt(0).getType(), "3990");
}

TEST_F(IOSegmentReadTest, ANumberPastFFFEIsMarkedInUseAndPlacedByItsUncutValue)
{
    tagSEGMENT* segment = segmentOf(controller("C", {{1}}), 0);
    for (uint32_t number : {0xF100u, 0xF000u, 0x0100u})
        controlUnit(segment, number);
    IOSegment read(readOf(segment, 0x1000));
    EXPECT_EQ(numbersOf(read), (std::vector<std::string>{"1100", "FFFE", "FFFE"}));
    EXPECT_FALSE(read.controlUnitAt(0).isNumberInUse());
    EXPECT_TRUE(read.controlUnitAt(1).isNumberInUse());
    // 10000 before 10100, though the second was read first.
    EXPECT_EQ(read.controlUnitAt(1).getLoadedNumber(), "F000");
    EXPECT_EQ(read.controlUnitAt(2).getLoadedNumber(), "F100");
}

TEST_F(IOSegmentReadTest, TheSsidTextOrTheHostControlUnitsSsid)
{
    const struct {
        const char* text;
        int32_t hostSsid;
        const char* ssid;
    } cases[] = {{"", 0x1234, "1234"}, {"00FF", 0x1234, "00FF"}, {"", -1, ""}, {"", 65537, "10001"}};
    for (const auto& c : cases) {
        tagSEGMENT* segment = segmentOf(controller("C", {{1}}), 0);
        controlUnit(segment, 0x100)->lSSID = c.hostSsid;
        IOSegmentRead record = readOf(segment);
        record.ssid = c.text;
        IOSegment read(record);
        EXPECT_EQ(read.controlUnitAt(0).getSsid(), c.ssid) << c.text << " " << c.hostSsid;
    }
}

TEST_F(IOSegmentReadTest, TheInterfacesOfOneAdapterShareItsLabelAndNumber)
{
    tagSEGMENT* segment = segmentOf(controller("C", {{2, 1}}), 0);
    IOSegmentRead record = readOf(segment);
    record.deviceInterfaceBase = 7;
    const IOSegment read(record);
    EXPECT_EQ(read.getDeviceAdapterCount(), 2);
    EXPECT_EQ(read.getDeviceInterfaceCount(), 3);
    const std::pair<const char*, int32_t> expected[] = {{"DA0", 7}, {"DA0", 7}, {"DA1", 8}};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.deviceInterfaceAt(i).getName(), expected[i].first);
        EXPECT_EQ(read.deviceInterfaceAt(i).getNumber(), expected[i].second);
    }
    EXPECT_EQ(read.getName(), "0");
}

TEST_F(IOSegmentReadTest, EachConnectedStringIsReadOnceAndOneWithoutDevicesIsPassedOver)
{
    tagSEGMENT* segment = segmentOf(controller("C", {{2, 1}}), 0);
    tagHCU* cu = controlUnit(segment, 0x100);
    tagHOS* empty = string("A", nullptr, {{}});
    tagHOS* twice = string("B", cu, {run(0x100, 2)});
    tagHOS* last = string("C", cu, {run(0x110, 2)});
    tagHOS* earlier = string("D", cu, {run(0x120, 2)});
    cable(empty, {devIntOf(segment, 0, 0)});
    cable(twice, {devIntOf(segment, 0, 0), devIntOf(segment, 0, 1)});
    cable(last, {devIntOf(segment, 0, 1)});
    cable(earlier, {devIntOf(segment, 1, 0)});
    IOSegmentRead record = readOf(segment, 0, 0x1000);
    record.controllerLoadedStrings = {earlier};
    IOSegment read(record);

    ASSERT_EQ(read.getStringCount(), 2);
    EXPECT_EQ(read.stringAt(0).getLabel(), "B");
    EXPECT_EQ(read.stringAt(0).getStartingNumber(), "1100");
    EXPECT_EQ(read.stringAt(1).getLabel(), "C");
    EXPECT_EQ(read.loadedStringCount(), 3);
    // Each string interface is connected to the device interface it was
    // met on, in this controller and segment.
    const IOStringInterface& interface = read.stringAt(1).interfaceAt(0);
    ASSERT_EQ(interface.deviceInterfaceCount(), 1);
    EXPECT_EQ(interface.deviceInterfaceAt(0).getName(), "DA0");
    EXPECT_EQ(interface.getControllerIndex(), 0);
    EXPECT_EQ(interface.getSegmentIndex(), 3);
    // The control unit holds all three of its strings on the segment.
    EXPECT_EQ(read.controlUnitAt(0).getStringCount(), 3);
}

TEST_F(IOSegmentReadTest, AStartingNumberPastFFFFIsCut)
{
    tagSEGMENT* segment = segmentOf(controller("C", {{1}}), 0);
    tagHOS* hos = string("S", controlUnit(segment, 0x100), {run(0xFF00, 1), run(0xFF10, 1), run(0xFF20, 1)});
    cable(hos, {devIntOf(segment, 0, 0)});
    const IOSegment read(readOf(segment, 0, 0x1000));
    ASSERT_EQ(read.getStringCount(), 1);
    const IOString& s = read.stringAt(0);
    EXPECT_EQ(s.getStartingNumber(), "ffff");
    ASSERT_EQ(s.getDeviceRangeCount(), 3);
    EXPECT_EQ(s.deviceRangeAt(0).getDeviceCount(), 1);
    EXPECT_EQ(s.deviceRangeAt(1).getFirstNumber(), "10f10");
    EXPECT_EQ(s.deviceRangeAt(2).getFirstNumber(), "10f20");
}

} // namespace
