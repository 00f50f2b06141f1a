// The set of records: every record address is new once and only once, and
// held from its insertion on, through the page table's growth and again
// after a clear (which keeps the table or gives a sparse one back), whether
// the records lie side by side in a page, one a page, far apart, or in two
// runs that take turns (a unit making records in one pool while it logs
// records of another).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "objs/recordset.h"

namespace {

const void* recordAt(uintptr_t n)
{
    return reinterpret_cast<const void*>(n);
}

// The addresses of a case: count records of the spacing from two bases,
// taken in turn when interleaved.
std::vector<uintptr_t> addressesOf(uintptr_t spacing, uintptr_t count, bool interleaved)
{
    std::vector<uintptr_t> addresses;
    for (uintptr_t i = 0; i < count; ++i) {
        addresses.push_back(0x10000 + i * spacing);
        if (interleaved)
            addresses.push_back(0x7f0000000000 + i * spacing);
    }
    return addresses;
}

TEST(RecordSet, EachRecordIsNewOnceAndHeldThroughGrowthAndAgainAfterAClear)
{
    struct Case {
        uintptr_t spacing;
        uintptr_t count;
        bool interleaved;
    } cases[] = {
        {16, 70000, false},  // every bit of a page, many pages
        {40, 30000, true},   // records of two pools in turn
        {4096, 3000, false}, // one record a page
        {4112, 3000, true},  // a page and a bit further each time
        {uintptr_t{1} << 32, 2000, false},
    };
    for (SlotClearing clearing : {SlotClearing::KeepSize, SlotClearing::ShrinkWhenSparse}) {
        RecordSet set(clearing);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "spacing " << c.spacing << " count " << c.count << " interleaved " << c.interleaved
                         << " shrinking " << (clearing == SlotClearing::ShrinkWhenSparse));
            const std::vector<uintptr_t> addresses = addressesOf(c.spacing, c.count, c.interleaved);
            for (int pass = 0; pass < 2; ++pass) {
                for (size_t i = 0; i < addresses.size(); ++i) {
                    ASSERT_FALSE(set.contains(recordAt(addresses[i]))) << i;
                    ASSERT_TRUE(set.insert(recordAt(addresses[i]))) << i;
                    ASSERT_TRUE(set.contains(recordAt(addresses[i]))) << i;
                    // Asked again at once, and the one before it.
                    ASSERT_FALSE(set.insert(recordAt(addresses[i]))) << i;
                    if (i > 0) {
                        ASSERT_FALSE(set.insert(recordAt(addresses[i - 1]))) << i;
                    }
                }
                for (size_t i = 0; i < addresses.size(); ++i) {
                    ASSERT_TRUE(set.contains(recordAt(addresses[i]))) << i;
                    ASSERT_FALSE(set.insert(recordAt(addresses[i]))) << i;
                }
                // A neighbour 16 bytes on is another record.
                if (c.spacing > 16) {
                    EXPECT_FALSE(set.contains(recordAt(addresses.front() + 16)));
                    EXPECT_TRUE(set.insert(recordAt(addresses.front() + 16)));
                }
                set.clear();
                EXPECT_FALSE(set.contains(recordAt(addresses.front())));
                EXPECT_FALSE(set.contains(recordAt(addresses.back())));
            }
        }
        // A few records after many, twice: the shrinking set gives its
        // table back at the first clear and starts a small one.
        for (int round = 0; round < 2; ++round) {
            for (uintptr_t i = 0; i < 3; ++i) {
                ASSERT_TRUE(set.insert(recordAt(0x10000 + 4096 * i))) << round;
                ASSERT_TRUE(set.contains(recordAt(0x10000 + 4096 * i))) << round;
            }
            set.clear();
            for (uintptr_t i = 0; i < 3; ++i)
                ASSERT_FALSE(set.contains(recordAt(0x10000 + 4096 * i))) << round;
        }
    }
}

TEST(RecordSet, TheFirstPageAndNullAreRecordsLikeAnyOther)
{
    RecordSet set;
    EXPECT_FALSE(set.contains(nullptr)) << "an empty set holds nothing";
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(set.insert(nullptr));
        EXPECT_FALSE(set.insert(nullptr));
        EXPECT_TRUE(set.insert(recordAt(16)));
        EXPECT_TRUE(set.insert(recordAt(4080)));
        EXPECT_FALSE(set.insert(recordAt(16)));
        EXPECT_FALSE(set.insert(nullptr));
        set.clear();
    }
}

} // namespace
