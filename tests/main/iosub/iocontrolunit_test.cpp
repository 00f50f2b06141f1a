// Control units of the model: made on the page, reset, keeping their
// strings in order, and read from a host control unit with one string per
// physical string of its devices, on small models and on the bundled
// sample.
#include "iosub_fixture.h"

#include <string>
#include <vector>

#include "di/pcuquery.h"
#include "main/iosub/iocontrolunit.h"
#include "objs/oclcpp.h"
#include "support/sample_file.h"

namespace {

using iosubtest::IOSubTest;

TEST(IOControlUnitModel, TypeAndModelComeFromTheTypeModelText)
{
    // The text is split at the dash. Without a dash all of it is the type and the model is empty;
    // a model in small letters is raised, "e6" to "E6".
    const struct {
        const char* text;
        const char* type;
        const char* model;
    } cases[] = {{"6617-1", "6617", "1"}, {"6617", "6617", ""}, {"", "", ""}, {"3990-e6", "3990", "E6"}};
    for (const auto& c : cases) {
        const IOControlUnit unit("", false, "", c.text, "0100", "", "");
        EXPECT_EQ(unit.getType(), c.type) << c.text;
        EXPECT_EQ(unit.getModel(), c.model) << c.text;
    }
}

TEST(IOControlUnitModel, OneMadeOnThePageIsNewAndHoldsNothingLoaded)
{
    IOControlUnit unit("SER", true, "DASD", "3990-3", "0a00", "00FF", "the description");
    EXPECT_TRUE(unit.isNew());
    EXPECT_EQ(unit.getLoadedNumber(), "");
    // All bits set stands for no loaded number, which keeps it apart from a real number 0.
    EXPECT_EQ(unit.loadedNumberValue(), 0xFFFFFFFFu);
    EXPECT_EQ(unit.getHostControlUnit(), nullptr);
    EXPECT_EQ(unit.getStringCount(), 0);
    EXPECT_TRUE(unit.isNumberInUse());
    // Numbers and SSIDs are hexadecimal texts in either case: "0a00" is 0xA00 and "00FF" is 255.
    EXPECT_EQ(unit.numberValue(), 0xA00u);
    EXPECT_EQ(unit.ssidValue(), 0xFFu);

    unit.reset();
    // The SSID goes back to four zeros and not to an empty text like the other fields; a
    // default-made unit starts with the same value.
    EXPECT_EQ(unit.getSsid(), "0000");
    EXPECT_EQ(unit.ssidValue(), 0u);
    for (const std::string& text : {unit.getNumber(), unit.getType(), unit.getModel(), unit.getDescription(),
                                    unit.getFilter(), unit.getSerialNumber()})
        EXPECT_EQ(text, "");
    // The state and the number-in-use mark stay.
    EXPECT_TRUE(unit.isNew());
    EXPECT_TRUE(unit.isNumberInUse());
    EXPECT_EQ(IOControlUnit().getSsid(), "0000");
}

// The labels in the order in which the unit keeps its strings, which is what the next test
// compares.
std::vector<std::string> unitLabels(const IOControlUnit& unit)
{
    std::vector<std::string> labels;
    for (int32_t i = 0; i < unit.getStringCount(); ++i)
        labels.push_back(unit.stringAt(i).getLabel());
    return labels;
}

TEST(IOControlUnitModel, ALoadedUnitKeepsItsStringsAscendingANewOneAsAdded)
{
    kwbtest::ThrowingFatalEnd throwing;
    // A unit made without arguments is not new and so is treated as a loaded one.
    IOControlUnit loaded;
    const std::pair<const char*, const char*> added[] = {{"0200", "A"}, {"0100", "B"}, {"", "EMPTY"}, {"0100", "C"}};
    for (auto [number, label] : added)
        loaded.addString(IOString("3390-3", label, 4, false, number, "", nullptr));
    // A goes in first, B with 0100 before it, EMPTY without a number to the end, and C, also 0100,
    // before B. Of two equal numbers the later one therefore comes first.
    EXPECT_EQ(unitLabels(loaded), (std::vector<std::string>{"C", "B", "A", "EMPTY"}));
    // Four strings have the places 0 to 3, so 4 is the first place out of range.
    EXPECT_INTERNAL_FAILURE(loaded.stringAt(4));

    IOControlUnit created("", false, "", "3990", "0100", "", "");
    for (auto [number, label] : added)
        created.addString(IOString("3390-3", label, 4, false, number, "", nullptr));
    EXPECT_EQ(unitLabels(created), (std::vector<std::string>{"A", "B", "EMPTY", "C"}));
    EXPECT_EQ(created.updateStringCount(), 4);
}

class IOControlUnitReadTest : public IOSubTest {
protected:
    // Tag, sequence and index are three different values, so a string that got the wrong one of
    // them is noticed. The number is fixed too, while the loaded number comes from the host
    // control unit itself.
    IOControlUnitRead readOf(tagHCU* cu, uint32_t offset = 0)
    {
        IOControlUnitRead read;
        read.typeModel = "3990-3";
        read.number = "0100";
        read.deviceNumberOffset = offset;
        read.hostControlUnit = cu;
        read.stringTag = 1;
        read.firstSequence = 5;
        read.controlUnitIndex = 2;
        return read;
    }
};

// The control unit's devices lie in three strings, spread unevenly over
// its numbers: S1 one range, S2 two and S3 three, S2's second range after
// S3's first two. Another control unit's devices lie between.
TEST_F(IOControlUnitReadTest, OneStringPerPhysicalStringEachPartitionedOnce)
{
    // The strings are made as S3, S1, S2 on purpose: the unit has to put them in order by starting
    // number, not by when they were made.
    tagHCU* cu = host.cu(0x100);
    tagHCU* other = host.cu(0x200);
    tagHOS* s3 = string("S3", cu, {{{0x300}, {0x302}}, {{0x500}}});
    tagHOS* s1 = string("S1", cu, {run(0x100, 4)});
    tagHOS* s2 = string("S2", cu, {run(0x200, 2), run(0x400, 2)});
    string("S4", other, {run(0x301, 1)});

    // The offset is added to each number the strings show: 0x100 becomes "1100".
    const IOControlUnit unit(readOf(cu, 0x1000));
    EXPECT_EQ(unit.getLoadedNumber(), "0100");
    EXPECT_EQ(unit.getHostControlUnit(), cu);
    ASSERT_EQ(unit.getStringCount(), 3);
    const struct {
        tagHOS* hos;
        const char* start;
        int32_t devices;
        std::vector<std::pair<std::string, int32_t>> ranges;
    } expected[] = {
        {s1, "1100", 4, {{"1100", 4}}},
        {s2, "1200", 4, {{"1200", 2}, {"1400", 2}}},
        {s3, "1300", 3, {{"1300", 1}, {"1302", 1}, {"1500", 1}}},
    };
    // S3 has three ranges for three devices because 0x301 is not its own: 0x300 and 0x302 do not
    // join up, and 0x500 lies apart. The device 0x301 of S4 must not fill the gap, as it belongs
    // to the other control unit.
    for (int32_t i = 0; i < 3; ++i) {
        const IOString& s = unit.stringAt(i);
        const auto& e = expected[i];
        EXPECT_EQ(s.getPhysicalString(), e.hos) << i;
        EXPECT_EQ(s.getStartingNumber(), e.start) << i;
        EXPECT_EQ(s.getDeviceCount(), e.devices) << i;
        EXPECT_EQ(s.getControlUnitIndex(), 2) << i;
        EXPECT_EQ(s.getSegmentIndex(), 1) << i;
        // Positions go on from the first sequence: 5, 6 and 7.
        EXPECT_EQ(s.getPosition(), 5 + i) << i;
        std::vector<std::pair<std::string, int32_t>> ranges;
        for (int32_t m = 0; m < s.getDeviceRangeCount(); ++m)
            ranges.emplace_back(s.deviceRangeAt(m).getFirstNumber(), s.deviceRangeAt(m).getDeviceCount());
        EXPECT_EQ(ranges, e.ranges) << i;
    }
    // The loaded number is kept without the offset, so 0x300 stays "0300" beside the shown "1300".
    EXPECT_EQ(unit.stringAt(2).getLoadedStartingNumber(), "0300");
    // Units follow the groups the string was made with, not the ranges: 0x300 and 0x302 are in one
    // group, 0x500 in another.
    EXPECT_EQ(unit.stringAt(2).getUnitCount(), 2);
}

TEST_F(IOControlUnitReadTest, TheStartingNumberIsNotCutAtFFFF)
{
    tagHCU* cu = host.cu(0x100);
    string("S", cu, {run(0xFF00, 2)});
    const IOControlUnit unit(readOf(cu, 0x1000));
    ASSERT_EQ(unit.getStringCount(), 1);
    // 0xFF00 and 0x1000 make 0x10F00, which is kept with five digits; cut to four it would read as
    // 0f00, a different and valid device number.
    EXPECT_EQ(unit.stringAt(0).getStartingNumber(), "10f00");
}

TEST_F(IOControlUnitReadTest, DevicesOnNoStringArePassedOver)
{
    tagHCU* cu = host.cu(0x0F1);
    // Device 0x50 is linked to the control unit but put on no string. It is the lowest number, so
    // counting it would move the start to 0050.
    HObjs_link(cu, host.dev(0x50 << 16));
    string("S", cu, {run(0x60, 2)});
    const IOControlUnit unit(readOf(cu));
    // Taken from the host control unit and filled up to four digits, though the read asks for
    // 0100.
    EXPECT_EQ(unit.getLoadedNumber(), "00F1");
    ASSERT_EQ(unit.getStringCount(), 1);
    EXPECT_EQ(unit.stringAt(0).getStartingNumber(), "0060");
    // A control unit without devices is valid and simply has no strings.
    EXPECT_EQ(IOControlUnit(readOf(host.cu(0x300))).getStringCount(), 0);
}

TEST_F(IOControlUnitReadTest, AMissingHostControlUnitIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(IOControlUnit(readOf(nullptr)));
    // A device passed as a control unit: the pointer is not null, so the object's type has to be
    // checked as well.
    tagHCU* notACu = reinterpret_cast<tagHCU*>(host.dev(0x10 << 16));
    EXPECT_INTERNAL_FAILURE(IOControlUnit(readOf(notACu)));
    // The failure must come from the control unit's own check and not from a lower layer that
    // stumbled over the wrong object.
    EXPECT_NE(std::string(objs_lastInternalFailure()).find("iocontrolunit.cpp"), std::string::npos);
}

// Every control unit of the sample's DASD controllers reads; each of
// DASD07's gives the one string of its segment, named after it.
TEST_F(IOControlUnitReadTest, TheBundledSamplesDasdControlUnitsRead)
{
    ASSERT_TRUE(kwbtest::readSampleFile());
    OclTemplate<tagCONTROLLER> controllers(16);
    controller_allSet(controllers.getOclRef());
    int32_t dasd = 0;
    for (const tagCONTROLLER* controller : controllers.toVector()) {
        const std::string name = ioField(controller->szName);
        if (name.rfind("DASD0", 0) != 0)
            continue;
        ++dasd;
        // Counts the segments of one controller, from 0; it is the number at the end of the
        // string's label.
        int32_t tag = 0;
        for (const tagSEGMENT* segment : ioChildren<tagSEGMENT>(controller->vlaSegments)) {
            for (const tagCTRLUNIT* ctrlunit : ioChildren<tagCTRLUNIT>(segment->vlaCtrlunits)) {
                // Each control unit is read for itself, so those of one segment all have to find
                // the same string.
                const IOControlUnit unit(readOf(ctrlunit->lpHCu));
                ASSERT_GE(unit.getStringCount(), 1) << name;
                if (name != "DASD07")
                    continue;
                ASSERT_EQ(unit.getStringCount(), 1);
                const IOString& string = unit.stringAt(0);
                EXPECT_EQ(string.getLabel(), "DASD07-" + std::to_string(tag));
                EXPECT_EQ(string.getDeviceRangeCount(), 1);
                EXPECT_EQ(string.getDeviceCount(), string.deviceRangeAt(0).getDeviceCount());
                // The first segment's string starts at 2000 and that of a later segment at 2100.
                EXPECT_EQ(string.getStartingNumber(), tag == 0 ? "2000" : "2100");
            }
            // Goes up after a segment's last control unit, not after each one, since the units of
            // a segment share the label.
            ++tag;
        }
    }
    // Without this count the test would also pass if no controller's name matched and the loops
    // checked nothing.
    EXPECT_EQ(dasd, 7);
}

} // namespace
