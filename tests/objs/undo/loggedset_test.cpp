// The set of records a unit has logged: every address is new once and only
// once, through the table's growth and after a clear, whatever the spacing
// of the addresses (records sit at multiples of their size).
#include <gtest/gtest.h>

#include <cstdint>

#include "loggedset.h"

namespace {

const void* address(uintptr_t n)
{
    return reinterpret_cast<const void*>(n);
}

TEST(LoggedSet, EachAddressIsNewOnceThroughGrowthAndAgainAfterAClear)
{
    struct Case {
        uintptr_t spacing;
        uintptr_t count;
    } cases[] = {{1, 5000}, {40, 70000}, {4096, 3000}, {uintptr_t{1} << 32, 2000}};
    LoggedSet set;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        for (int pass = 0; pass < 2; ++pass) {
            for (uintptr_t i = 0; i < c.count; ++i)
                ASSERT_TRUE(set.insert(address(0x10000 + i * c.spacing))) << i;
            for (uintptr_t i = 0; i < c.count; ++i)
                ASSERT_FALSE(set.insert(address(0x10000 + i * c.spacing))) << i;
            EXPECT_TRUE(set.insert(nullptr));
            EXPECT_FALSE(set.insert(nullptr));
            set.clear();
        }
    }
}

} // namespace
