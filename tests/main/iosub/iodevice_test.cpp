// The small values of the model: device ranges, device and channel
// adapters with their interfaces, and units, from values and from the
// physical records.
#include "iosub_fixture.h"

#include <string>

#include "main/iosub/iochanneladapter.h"
#include "main/iosub/iodevice.h"

namespace {

using iosubtest::IOSubTest;

TEST(IODeviceRangeModel, TakesABareModelOrTheModelOfATypeModelText)
{
    const struct {
        const char* text;
        const char* model;
    } cases[] = {{"A", "A"}, {"6639-A", "A"}, {"ABCDE", ""}, {"3", "3"}, {"3390-3a", "3A"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(IODeviceRange("6639-A", c.text, 4, "0100").getModel(), c.model) << c.text;
    const IODeviceRange range("6639-a", "A", 4, "0a00");
    EXPECT_EQ(range.getType(), "6639");
    EXPECT_EQ(range.firstNumberValue(), 0xA00u);
    EXPECT_EQ(IODeviceRange("3390", "3", 1, "").firstNumberValue(), 0xFFFFFFFFu);
}

TEST_F(IOSubTest, ADeviceAdapterHoldsThePhysicalAdaptersInterfacesInItsOrder)
{
    tagSEGMENT* segment = segment_saveNew();
    tagDA* physical = DA_addToSegment(segment, "DA1");
    for (const char* label : {"D0", "D1", "D2"})
        devInt_addToDA(physical, label);

    IODeviceAdapter adapter(*physical);
    EXPECT_EQ(adapter.getName(), "DA1");
    ASSERT_EQ(adapter.getInterfaceCount(), 3);
    EXPECT_EQ(adapter.interfaceAt(0).getName(), "D0");
    EXPECT_EQ(adapter.interfaceAt(1).getName(), "D1");
    EXPECT_EQ(adapter.interfaceAt(2).getName(), "D2");
    EXPECT_INTERNAL_FAILURE(adapter.interfaceAt(3));

    adapter.insertInterface(IODeviceInterface("DX"), 1);
    EXPECT_EQ(adapter.getInterfaceCount(), 4);
    EXPECT_EQ(adapter.interfaceAt(1).getName(), "DX");
    EXPECT_EQ(IODeviceAdapter(*DA_addToSegment(segment, "DA2")).getInterfaceCount(), 0);
}

TEST_F(IOSubTest, AChannelAdapterHoldsThePhysicalAdaptersCuInterfaces)
{
    tagSEGMENT* segment = segment_saveNew();
    tagCA* physical = CA_addToSegment(segment, "CA0");
    cuInt_addToCA(physical, "A", -1, 2);
    cuInt_addToCA(physical, "B", -1, 2);
    const IOChannelAdapter adapter(*physical);
    EXPECT_EQ(adapter.getName(), "CA0");
    ASSERT_EQ(adapter.getInterfaceCount(), 2);
    EXPECT_EQ(adapter.interfaceAt(1).getName(), "B");

    const IOChannelAdapter empty(*CA_addToSegment(segment, "CA1"));
    EXPECT_EQ(empty.getInterfaceCount(), 0);
    EXPECT_INTERNAL_FAILURE(empty.interfaceAt(0));
}

TEST(IOChannelAdapterModel, FromALabelEveryInterfaceTakesTheAdaptersLabel)
{
    IOChannelAdapter adapter("A", 4);
    ASSERT_EQ(adapter.getInterfaceCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(adapter.interfaceAt(i).getName(), "A");

    IOChannelAdapter two("B", 2);
    two.insertInterface(IOChannelInterface("FIRST"), 0);
    EXPECT_EQ(two.getInterfaceCount(), 3);
    EXPECT_EQ(two.interfaceAt(0).getName(), "FIRST");
    EXPECT_EQ(two.interfaceAt(2).getName(), "B");
}

TEST_F(IOSubTest, AUnitTakesThePhysicalUnitsLabelSerialAndFlag)
{
    tagHOS* hos = hos_saveNew(stringType({"A"}));
    tagUNIT* unit = unit_addToHos(hos, "U7");
    std::strcpy(unit->szSerial, "SER7");
    unit->wFlags = 1;
    const IODeviceUnit flagged(*unit);
    EXPECT_EQ(flagged.getLabel(), "U7");
    EXPECT_EQ(flagged.getSerialNumber(), "SER7");
    EXPECT_TRUE(flagged.unitFlag());
    unit->wFlags = 3;
    EXPECT_FALSE(IODeviceUnit(*unit).unitFlag());
}

} // namespace
