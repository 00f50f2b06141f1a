// The flat table keyed by record address: every address is new once and only
// once, keeps its first value, through the table's growth and after a clear of
// either kind, whatever the spacing of the addresses (records sit at
// multiples of their size).
#include <gtest/gtest.h>

#include <cstdint>

#include "objs/addresstable.h"

namespace {

const void* address(uintptr_t n)
{
    return reinterpret_cast<const void*>(n);
}

struct Mark {
    int32_t file;
    int32_t line;
};

TEST(AddressTable, EachAddressIsNewOnceAndKeepsItsFirstValueThroughGrowthAndClears)
{
    struct Case {
        uintptr_t spacing;
        uintptr_t count;
    } cases[] = {{1, 5000}, {40, 70000}, {4096, 3000}, {uintptr_t{1} << 32, 2000}, {8, 3}};
    for (auto clearing : {AddressTable<Mark>::Clearing::KeepSize, AddressTable<Mark>::Clearing::ShrinkWhenSparse}) {
        AddressTable<Mark> table(clearing);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " count " << c.count << " clearing "
                                            << static_cast<int>(clearing));
            for (int pass = 0; pass < 2; ++pass) {
                for (uintptr_t i = 0; i < c.count; ++i)
                    ASSERT_TRUE(table.insert(address(0x10000 + i * c.spacing), {pass, int32_t(i)})) << i;
                for (uintptr_t i = 0; i < c.count; ++i)
                    ASSERT_FALSE(table.insert(address(0x10000 + i * c.spacing), {9, 9})) << i;
                for (uintptr_t i = 0; i < c.count; ++i) {
                    const Mark* mark = table.find(address(0x10000 + i * c.spacing));
                    ASSERT_NE(mark, nullptr) << i;
                    ASSERT_EQ(mark->file, pass);
                    ASSERT_EQ(mark->line, int32_t(i));
                }
                EXPECT_EQ(table.find(address(0x10000 + c.count * c.spacing)), nullptr);
                EXPECT_EQ(table.find(nullptr), nullptr);
                EXPECT_TRUE(table.insert(nullptr, {7, 8}));
                EXPECT_FALSE(table.insert(nullptr, {1, 1}));
                ASSERT_NE(table.find(nullptr), nullptr);
                EXPECT_EQ(table.find(nullptr)->line, 8);
                table.clear();
                EXPECT_EQ(table.find(address(0x10000)), nullptr);
                EXPECT_EQ(table.find(nullptr), nullptr);
            }
        }
    }
}

// A pass filling values in place: the first ask enters a zero value, later
// asks (across growth) reach the same value, and at and insert see each
// other's entries.
TEST(AddressTable, AtEntersAZeroValueOnceAndReachesItThroughGrowth)
{
    AddressTable<Mark> table;
    constexpr uintptr_t COUNT = 5000;
    for (uintptr_t i = 0; i < COUNT; ++i) {
        Mark& mark = table.at(address(0x10000 + i * 712));
        ASSERT_EQ(mark.file, 0) << i;
        ASSERT_EQ(mark.line, 0) << i;
        mark.line = int32_t(i);
    }
    for (uintptr_t i = 0; i < COUNT; ++i) {
        table.at(address(0x10000 + i * 712)).file += 2;
        ASSERT_FALSE(table.insert(address(0x10000 + i * 712), {9, 9})) << i;
    }
    for (uintptr_t i = 0; i < COUNT; ++i) {
        const Mark* mark = table.find(address(0x10000 + i * 712));
        ASSERT_NE(mark, nullptr) << i;
        EXPECT_EQ(mark->file, 2);
        EXPECT_EQ(mark->line, int32_t(i));
    }
    ASSERT_TRUE(table.insert(address(8), {3, 4}));
    EXPECT_EQ(table.at(address(8)).line, 4);
    table.at(nullptr).line = 6;
    ASSERT_NE(table.find(nullptr), nullptr);
    EXPECT_EQ(table.find(nullptr)->line, 6);
    EXPECT_FALSE(table.insert(nullptr, {1, 1}));
    table.clear();
    EXPECT_EQ(table.at(address(0x10000)).line, 0);
}

} // namespace
