// Strings of the model: made on the page and read from a physical string,
// their interfaces from the string type, and the reverts of an Edit run.
#include "iosub_fixture.h"

#include "main/iosub/iostring.h"
#include "main/iosub/subsystemwizardcontext.h"

namespace {

using iosubtest::IOSubTest;

TEST(IOStringModel, TypeAndModelComeFromTheTypeModelText)
{
    const IOString split("6639-a", "S1", 8, false, "0100", "", nullptr);
    EXPECT_EQ(split.getDeviceType(), "6639");
    EXPECT_EQ(split.getModel(), "A");
    const IOString bare("6639", "S2", 8, false, "0100", "", nullptr);
    EXPECT_EQ(bare.getDeviceType(), "6639");
    EXPECT_EQ(bare.getModel(), "");
    // One range of the string's devices, nothing loaded, placed nowhere.
    ASSERT_EQ(split.getDeviceRangeCount(), 1);
    EXPECT_EQ(split.deviceRangeAt(0).getDeviceCount(), 8);
    EXPECT_EQ(split.deviceRangeAt(0).getFirstNumber(), "0100");
    EXPECT_EQ(split.deviceRangeAt(0).getModel(), "A");
    EXPECT_EQ(split.getLoadedLabel(), "");
    EXPECT_EQ(split.getLoadedDeviceCount(), 0);
    EXPECT_EQ(split.getControlUnitIndex(), -1);
    EXPECT_EQ(split.getSegmentIndex(), -1);
    EXPECT_EQ(split.getPosition(), -1);
    EXPECT_EQ(split.getPhysicalString(), nullptr);
}

TEST(IOStringModel, NumbersThatFollowTheFirstControlUnitHaveNoStartingNumberUntilSet)
{
    IOString string("3390-3", "S", 16, true, "0400", "", nullptr);
    EXPECT_TRUE(string.followsFirstControlUnit());
    EXPECT_EQ(string.getStartingNumber(), "");
    EXPECT_EQ(string.startingNumberValue(), 0xFFFFFFFFu);
    string.setStartingNumber("0500");
    EXPECT_FALSE(string.followsFirstControlUnit());
    EXPECT_EQ(string.startingNumberValue(), 0x500u);
}

TEST_F(IOSubTest, AStringTypeGivesItsInterfacesInTheTablesOrder)
{
    const IOString string("3390-3", "S", 4, false, "0100", "", stringType({"A", "B", "C", "D"}));
    ASSERT_EQ(string.getInterfaceCount(), 4);
    const char* labels[] = {"A", "B", "C", "D"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(string.interfaceAt(i).getName(), labels[i]);
        EXPECT_EQ(string.interfaceAt(i).getControllerIndex(), -1);
        EXPECT_EQ(string.interfaceAt(i).deviceInterfaceCount(), 0);
    }
    EXPECT_INTERNAL_FAILURE(string.interfaceAt(4));

    // A count in a description file beyond the table reads no further.
    tagSTRINGTYPE* broken = stringType({"A"});
    broken->lIntCount = 1000;
    EXPECT_EQ(IOString("3390-3", "S", 4, false, "0100", "", broken).getInterfaceCount(), 32);
}

TEST_F(IOSubTest, ACopyReadKeepsTheLoadedNumberApartFromTheMovedOne)
{
    tagHOS* hos = string("STR1", nullptr, {run(0xA00, 4)});
    IOStringSource source;
    source.physicalString = hos;
    source.typeDevice = hos_firstHDev(hos);
    source.startingNumber = 0xA00 + 0x1000;
    source.deviceNumberOffset = 0x1000;
    IOString read = ioString_read(source);
    EXPECT_EQ(read.getStartingNumber(), "1a00");
    EXPECT_EQ(read.getLoadedStartingNumber(), "0a00");
    EXPECT_EQ(read.getLabel(), "STR1");
    EXPECT_EQ(read.getLoadedLabel(), "STR1");
    EXPECT_EQ(read.getLoadedDeviceType(), "3390");
    EXPECT_EQ(read.getLoadedModel(), "3");
    EXPECT_EQ(read.getPhysicalString(), hos);
    EXPECT_EQ(read.getUnitCount(), 1);

    read.setStartingNumber("2000");
    read.setFollowsFirstControlUnit(true);
    read.setLabel("OTHER");
    read.setModel("3390-9");
    read.setDeviceCount(9);
    read.revertStartingNumber();
    read.revertLabel();
    read.revertModel();
    read.revertDeviceCount();
    EXPECT_EQ(read.getStartingNumber(), "0a00");
    EXPECT_FALSE(read.followsFirstControlUnit());
    EXPECT_EQ(read.getLabel(), "STR1");
    EXPECT_EQ(read.getModel(), "3");
    EXPECT_EQ(read.getDeviceCount(), 4);

    IOString added("3390-3", "NEW", 4, false, "0300", "", nullptr);
    added.setState(ObjectState::New);
    added.setLoadedStartingNumber("0100");
    added.revertStartingNumber();
    added.revertLabel();
    EXPECT_EQ(added.getStartingNumber(), "0300");
    EXPECT_EQ(added.getLabel(), "NEW");
}

// The pages find a string by the configuration's string it stands for; a
// string made on the strings page stands for none and is found by its
// starting number, so it is never one read from the configuration, even
// where it starts at that string's number.
TEST_F(IOSubTest, AStringIsTheSameByItsConfigurationsStringAndANewOneByItsStart)
{
    tagHOS* hos = string("STR1", nullptr, {run(0x1000, 4)});
    tagHOS* other = string("STR2", nullptr, {run(0x2000, 4)});
    IOStringSource source;
    source.physicalString = hos;
    source.typeDevice = hos_firstHDev(hos);
    source.startingNumber = 0x1000;
    const IOString read = ioString_read(source);
    source.physicalString = other;
    source.typeDevice = hos_firstHDev(other);
    const IOString readOther = ioString_read(source);
    const IOString added("3390-3", "NEW", 4, false, "1000", "", nullptr);
    const IOString addedElsewhere("3390-3", "NEW", 4, false, "2000", "", nullptr);
    struct Case {
        const char* what;
        const IOString& a;
        const IOString& b;
        bool same;
    };
    const Case cases[] = {
        {"a read string and its copy", read, IOString(read), true},
        {"two read strings of one start", read, readOther, false},
        {"a new string and its copy", added, IOString(added), true},
        {"two new strings of two starts", added, addedElsewhere, false},
        {"a new string at a read string's start", added, read, false},
        {"a read string and a new one at its start", read, added, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subsystemWizard_sameString(c.a, c.b), c.same) << c.what;
}

TEST_F(IOSubTest, AReadStringIsPartitionedIntoItsRangesOnce)
{
    // Three runs: two of one type, one of another model between.
    tagHOS* hos =
        string("STR", nullptr, {run(0x100, 3), {{0x103, "3390", "9", "DESC"}, {0x104, "3390", "9"}}, run(0x110, 2)});
    IOStringSource source;
    source.physicalString = hos;
    source.typeDevice = hos_firstHDev(hos);
    source.startingNumber = 0x2100;
    source.deviceNumberOffset = 0x2000;
    const IOString read = ioString_read(source);
    EXPECT_EQ(read.getDeviceCount(), 7);
    EXPECT_EQ(read.getUnitCount(), 3);
    ASSERT_EQ(read.getDeviceRangeCount(), 3);
    const struct {
        const char* first;
        int32_t count;
        const char* model;
    } ranges[] = {{"2100", 3, "3"}, {"2103", 2, "9"}, {"2110", 2, "3"}};
    for (int32_t m = 0; m < 3; ++m) {
        EXPECT_EQ(read.deviceRangeAt(m).getFirstNumber(), ranges[m].first) << m;
        EXPECT_EQ(read.deviceRangeAt(m).getDeviceCount(), ranges[m].count) << m;
        EXPECT_EQ(read.deviceRangeAt(m).getModel(), ranges[m].model) << m;
    }
    EXPECT_EQ(read.deviceRangeAt(1).getDescription(), "DESC");
}

} // namespace
