// Segments built from a subsystem type of a description file: their
// adapters from the type's tables and their share of its device
// interfaces.
#include "iosub_fixture.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "di/subsystp.h"
#include "main/iosub/iosegment.h"

namespace {

using iosubtest::IOSubTest;

// A type with `used` used device-interface entries, labelled by number.
tagSUBSYSTYPE* typeWithDeviceInterfaces(int32_t used)
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    for (int32_t i = 0; i < used; ++i) {
        std::snprintf(type->aDevInts[i].szLabel, sizeof type->aDevInts[i].szLabel, "I%d", i);
        type->aDevInts[i].lAllowed = 1;
    }
    return type;
}

TEST_F(IOSubTest, ASegmentTakesItsEntrysAdaptersFromTheTypesTables)
{
    tagSUBSYSTYPE* type = typeWithDeviceInterfaces(0);
    std::strcpy(type->aSegs[1].szLabel, "SEG1");
    type->aSegs[1].lCACount = 2;
    type->aSegs[1].lDACount = 1;
    std::strcpy(type->aCAs[0].szLabel, "CA0");
    type->aCAs[0].lCount = 2;
    std::strcpy(type->aCAs[1].szLabel, "CA1");
    type->aCAs[1].lCount = 3;
    std::strcpy(type->aDAs[0].szLabel, "DA0");

    const IOSegment segment(*type, 1, 2, 1);
    EXPECT_EQ(segment.getName(), "SEG1");
    EXPECT_EQ(segment.channelAdapterAt(0).getName(), "CA0");
    EXPECT_EQ(segment.channelAdapterAt(0).getInterfaceCount(), 2);
    EXPECT_EQ(segment.channelAdapterAt(1).getInterfaceCount(), 3);
    EXPECT_EQ(segment.channelAdapterAt(1).interfaceAt(2).getName(), "CA1");
    EXPECT_EQ(segment.getChannelInterfaceCount(), 5);
    EXPECT_EQ(segment.getChannelAdapterCount(), 0);
    EXPECT_EQ(segment.deviceAdapterAt(0).getName(), "DA0");
    EXPECT_EQ(segment.getDeviceAdapterCount(), 1);
    EXPECT_EQ(segment.getControlUnitCount(), 0);
    EXPECT_EQ(segment.getStringCount(), 0);

    // Counts of a damaged description read no further than the tables.
    type->aSegs[1].lCACount = 1000;
    type->aCAs[0].lCount = 1000;
    const IOSegment damaged(*type, 1, 2, 1);
    EXPECT_EQ(damaged.channelAdapterAt(0).getInterfaceCount(), 128);
}

TEST_F(IOSubTest, EachSegmentTakesItsOwnShareOfTheUsedDeviceInterfaces)
{
    tagSUBSYSTYPE* type = typeWithDeviceInterfaces(8);
    for (int32_t d = 0; d < 2; ++d) {
        const IOSegment segment(*type, 1, 2, d);
        ASSERT_EQ(segment.getDeviceInterfaceCount(), 4) << d;
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(segment.deviceInterfaceAt(k).getNumber(), d * 4 + k);
            EXPECT_EQ(segment.deviceInterfaceAt(k).getName(), "I" + std::to_string(d * 4 + k));
        }
    }
    // An unused entry ends the used ones.
    type->aDevInts[3].lAllowed = 0;
    EXPECT_EQ(IOSegment(*type, 1, 2, 0).getDeviceInterfaceCount(), 1);
}

// Sixteen segments of one controller share all 64 entries: each entry is
// read exactly once, none past the table.
TEST_F(IOSubTest, SixteenSegmentsReadEveryOneOfSixtyFourEntriesOnce)
{
    tagSUBSYSTYPE* type = typeWithDeviceInterfaces(64);
    std::multiset<int32_t> read;
    for (int32_t d = 0; d < 16; ++d) {
        const IOSegment segment(*type, 1, 16, d);
        ASSERT_EQ(segment.getDeviceInterfaceCount(), 4);
        for (int32_t k = 0; k < 4; ++k)
            read.insert(segment.deviceInterfaceAt(k).getNumber());
    }
    ASSERT_EQ(read.size(), 64u);
    for (int32_t entry = 0; entry < 64; ++entry)
        EXPECT_EQ(read.count(entry), 1u) << entry;
    // Two controllers of two segments over the 64: 16 each, still apart.
    std::set<int32_t> apart;
    for (int32_t d = 0; d < 4; ++d) {
        const IOSegment segment(*type, 2, 2, d);
        for (int32_t k = 0; k < segment.getDeviceInterfaceCount(); ++k)
            apart.insert(segment.deviceInterfaceAt(k).getNumber());
    }
    EXPECT_EQ(apart.size(), 64u);
}

} // namespace
