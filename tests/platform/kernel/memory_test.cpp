/*
 * Checks IsBadReadPtr against real page protection: the fixture maps two adjacent pages and takes
 * all access from the second, so the answer for each range is known beforehand.
 */
#include "plat/memory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Two pages: the first readable, the second not.
class Pages : public ::testing::Test {
protected:
    void SetUp() override
    {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* at = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(at, MAP_FAILED);
        base_ = static_cast<char*>(at);
        ASSERT_EQ(mprotect(base_ + page_, page_, PROT_NONE), 0);
    }
    void TearDown() override { munmap(base_, 2 * page_); }

    size_t page_ = 0;
    char* base_ = nullptr;
};

TEST_F(Pages, OnlyRangesWithinReadableMemoryAreGood)
{
    EXPECT_FALSE(IsBadReadPtr(base_, page_));
    // The last readable byte: a range that ends exactly on the boundary is still good.
    EXPECT_FALSE(IsBadReadPtr(base_ + page_ - 1, 1));
    EXPECT_TRUE(IsBadReadPtr(base_ + page_ - 4, 8)); // runs into the second page
    EXPECT_TRUE(IsBadReadPtr(base_ + page_, 1));
    EXPECT_TRUE(IsBadReadPtr(nullptr, 1));
    // An empty range touches no memory, so even null passes.
    EXPECT_FALSE(IsBadReadPtr(nullptr, 0));
    // The start plus 8 wraps to 5, so an end found by plain addition would lie below the start.
    EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<void*>(UINTPTR_MAX - 2), 8)); // wraps around
}

} // namespace
