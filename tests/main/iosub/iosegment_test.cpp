// The segment's count rules, its control units with the removed ones, and
// the order of its strings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/iosub/iosegment.h"
#include "support/assert_hook.h"

namespace {

struct Counts {
    int32_t adapters;
    int32_t interfaces;
};
bool operator==(const Counts& a, const Counts& b)
{
    return a.adapters == b.adapters && a.interfaces == b.interfaces;
}

Counts channelSide(const IOSegment& s)
{
    return {s.getChannelAdapterCount(), s.getChannelInterfaceCount()};
}
Counts deviceSide(const IOSegment& s)
{
    return {s.getDeviceAdapterCount(), s.getDeviceInterfaceCount()};
}

TEST(IOSegmentCounts, TheLastPositiveSetterDecidesWhichCountStands)
{
    using Step = std::function<void(IOSegment&)>;
    const struct {
        const char* name;
        std::vector<Step> steps;
        Counts (*side)(const IOSegment&);
        Counts expected;
    } cases[] = {
        {"device interfaces 4, adapters 2",
         {[](IOSegment& s) { s.setDeviceInterfaceCount(4); }, [](IOSegment& s) { s.setDeviceAdapterCount(2); }},
         deviceSide,
         {2, 0}},
        {"... then device interfaces 3",
         {[](IOSegment& s) { s.setDeviceInterfaceCount(4); }, [](IOSegment& s) { s.setDeviceAdapterCount(2); },
          [](IOSegment& s) { s.setDeviceInterfaceCount(3); }},
         deviceSide,
         {0, 3}},
        {"channel interfaces 4, adapters 2",
         {[](IOSegment& s) { s.setChannelInterfaceCount(4); }, [](IOSegment& s) { s.setChannelAdapterCount(2); }},
         channelSide,
         {2, 4}},
        {"... then channel interfaces 3",
         {[](IOSegment& s) { s.setChannelInterfaceCount(4); }, [](IOSegment& s) { s.setChannelAdapterCount(2); },
          [](IOSegment& s) { s.setChannelInterfaceCount(3); }},
         channelSide,
         {0, 3}},
        {"device adapters 2, interfaces 0",
         {[](IOSegment& s) { s.setDeviceAdapterCount(2); }, [](IOSegment& s) { s.setDeviceInterfaceCount(0); }},
         deviceSide,
         {2, 0}},
        {"device interfaces 2, adapters 0",
         {[](IOSegment& s) { s.setDeviceInterfaceCount(2); }, [](IOSegment& s) { s.setDeviceAdapterCount(0); }},
         deviceSide,
         {0, 2}},
        {"channel adapters 2, interfaces 0",
         {[](IOSegment& s) { s.setChannelAdapterCount(2); }, [](IOSegment& s) { s.setChannelInterfaceCount(0); }},
         channelSide,
         {2, 0}},
        {"channel interfaces 2, adapters 0",
         {[](IOSegment& s) { s.setChannelInterfaceCount(2); }, [](IOSegment& s) { s.setChannelAdapterCount(0); }},
         channelSide,
         {0, 2}},
        {"device interfaces 5, an adapter inserted",
         {[](IOSegment& s) { s.setDeviceAdapterCount(1); }, [](IOSegment& s) { s.setDeviceInterfaceCount(5); },
          [](IOSegment& s) { s.insertDeviceAdapter(IODeviceAdapter("DA"), 0); }},
         deviceSide,
         {1, 0}},
    };
    for (const auto& c : cases) {
        IOSegment segment;
        for (const Step& step : c.steps)
            step(segment);
        EXPECT_TRUE(c.side(segment) == c.expected) << c.name;
    }
}

TEST(IOSegmentCounts, InterfacesAreCountedOverTheAdapterCountNotTheAdaptersHeld)
{
    IOSegment segment;
    segment.insertChannelAdapter(IOChannelAdapter("A", 2), 0);
    segment.insertChannelAdapter(IOChannelAdapter("B", 3), 1);
    segment.countChannelInterfaces();
    EXPECT_EQ(segment.getChannelInterfaceCount(), 5);
    segment.setChannelAdapterCount(1);
    segment.countChannelInterfaces();
    EXPECT_EQ(segment.getChannelInterfaceCount(), 2);
    segment.setChannelAdapterCount(0);
    segment.countChannelInterfaces();
    EXPECT_EQ(segment.getChannelInterfaceCount(), 0);
    // A count beyond the adapters held reads no further than they go.
    segment.setChannelAdapterCount(7);
    segment.countChannelInterfaces();
    EXPECT_EQ(segment.getChannelInterfaceCount(), 5);

    IODeviceAdapter adapter("DA");
    for (int32_t i = 0; i < 4; ++i)
        adapter.insertInterface(IODeviceInterface("DA"), i);
    segment.insertDeviceAdapter(adapter, 0);
    segment.countDeviceInterfaces();
    EXPECT_EQ(segment.getDeviceInterfaceCount(), 4);
    EXPECT_EQ(segment.deviceAdapterAt(0).getInterfaceCount(), 4);
}

TEST(IOSegmentCounts, ResetClearsTheNameAndTheCountsItNames)
{
    IOSegment segment;
    segment.setName("SEG0");
    segment.setChannelAdapterCount(2);
    segment.setDeviceInterfaceCount(6);
    segment.setStringCount(3);
    segment.insertControlUnit(IOControlUnit(), 0);
    segment.reset();
    EXPECT_EQ(segment.getName(), "");
    EXPECT_EQ(segment.getChannelAdapterCount(), 0);
    EXPECT_EQ(segment.getControlUnitCount(), 0);
    // The device interface and string counts stay.
    EXPECT_EQ(segment.getDeviceInterfaceCount(), 6);
    EXPECT_EQ(segment.getStringCount(), 3);
}

IOControlUnit unit(const char* number, ObjectState state = ObjectState::Unchanged)
{
    IOControlUnit u("", false, "", "3990-3", number, "", "");
    u.setState(state);
    return u;
}

TEST(IOSegmentControlUnits, ARemovedControlUnitIsKeptAmongTheRemoved)
{
    kwbtest::ThrowingFatalEnd throwing;
    IOSegment segment;
    segment.insertControlUnit(unit("0A00"), 0);
    segment.insertControlUnit(unit("0B00"), 1);
    segment.removeControlUnit(0);
    EXPECT_EQ(segment.getControlUnitCount(), 1);
    EXPECT_EQ(segment.controlUnitAt(0).getNumber(), "0B00");
    ASSERT_EQ(segment.removedControlUnitCount(), 1);
    EXPECT_EQ(segment.removedControlUnitAt(0).getNumber(), "0A00");
    EXPECT_INTERNAL_FAILURE(segment.removeControlUnit(1));

    segment.clearControlUnits();
    EXPECT_EQ(segment.getControlUnitCount(), 0);
    EXPECT_EQ(segment.removedControlUnitCount(), 1);
    EXPECT_INTERNAL_FAILURE(segment.controlUnitAt(0));
}

TEST(IOSegmentControlUnits, ControlUnitAtCorrectsACountThatDisagrees)
{
    IOSegment segment;
    segment.insertControlUnit(unit("0A00"), 0);
    segment.insertControlUnit(unit("0C00", ObjectState::Deleted), 1);
    segment.insertControlUnit(unit("0B00"), 1);
    EXPECT_EQ(segment.controlUnitAt(1).getNumber(), "0B00");
    segment.setControlUnitCount(9);
    segment.controlUnitAt(2);
    EXPECT_EQ(segment.getControlUnitCount(), 3);
    EXPECT_EQ(segment.countLiveControlUnits(), 2);
}

IOString stringNumbered(const char* number, const char* label = "S", ObjectState state = ObjectState::Unchanged)
{
    IOString s("3390-3", label, 4, false, number, "", nullptr);
    s.setState(state);
    return s;
}

std::vector<std::string> segmentLabels(const IOSegment& segment)
{
    std::vector<std::string> labels;
    for (int32_t i = 0; i < segment.getStringCount(); ++i)
        labels.push_back(segment.stringAt(i).getLabel());
    return labels;
}

TEST(IOSegmentStrings, DeletedStringsAreCollectedOnce)
{
    IOSegment segment;
    segment.addString(stringNumbered("0100", "U", ObjectState::Unchanged));
    segment.addString(stringNumbered("0200", "D", ObjectState::Deleted));
    segment.addString(stringNumbered("0300", "N", ObjectState::New));
    EXPECT_EQ(segment.collectDeletedStrings(), 2);
    ASSERT_EQ(segment.deletedStringCount(), 1);
    EXPECT_EQ(segment.deletedStringAt(0).getLabel(), "D");
    EXPECT_EQ(segment.collectDeletedStrings(), 2);
    EXPECT_EQ(segment.deletedStringCount(), 1);
}

TEST(IOSegmentStrings, ALoadedSegmentKeepsItsStringsAscendingANewOneAsAdded)
{
    IOSegment loaded;
    for (auto [number, label] : {std::pair{"0200", "A"}, {"", "EMPTY"}, {"0100", "B"}, {"0100", "C"}, {"00FF", "D"}})
        loaded.addString(stringNumbered(number, label));
    EXPECT_EQ(segmentLabels(loaded), (std::vector<std::string>{"D", "C", "B", "A", "EMPTY"}));

    IOSegment created;
    created.setState(ObjectState::New);
    for (auto [number, label] : {std::pair{"0200", "A"}, {"", "EMPTY"}, {"0100", "B"}})
        created.addString(stringNumbered(number, label));
    EXPECT_EQ(segmentLabels(created), (std::vector<std::string>{"A", "EMPTY", "B"}));

    created.insertString(stringNumbered("0050", "FIRST"), 0);
    created.removeString(2);
    EXPECT_EQ(segmentLabels(created), (std::vector<std::string>{"FIRST", "A", "B"}));
    EXPECT_EQ(created.deletedStringCount(), 0);
}

} // namespace
