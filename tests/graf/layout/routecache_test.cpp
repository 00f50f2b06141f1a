#include "graf/routecache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The table never reads what a key names: plain numbers stand for records.
const void* address(uintptr_t n)
{
    return reinterpret_cast<const void*>(n);
}

// Attachment-like keys (one address), pair keys of a managed CHPID and
// control unit, and keys whose two addresses mix to the same word (a * 31 +
// b alike), so that they share a home slot and a check word.
std::vector<RouteCache::Key> keysOfEveryKind(int32_t count)
{
    std::vector<RouteCache::Key> keys;
    for (int32_t i = 0; i < count; ++i) {
        const uintptr_t base = 0x10000 + uintptr_t(i) * 0x2c8;
        keys.emplace_back(address(base), nullptr);
        keys.emplace_back(address(base), address(0x900000 + uintptr_t(i) * 0x40));
        keys.emplace_back(address(base + 1), address(0x900000 + uintptr_t(i) * 0x40 - 31));
    }
    return keys;
}

struct Held {
    RouteCache::Key key;
    IRouteList* routes;
    const void* start;
};

std::vector<Held> fill(RouteCache& cache, const std::vector<RouteCache::Key>& keys)
{
    std::vector<Held> held;
    for (size_t i = 0; i < keys.size(); ++i) {
        const void* start = i % 4 == 0 ? nullptr : address(1 + i % 3);
        IRouteList* routes = cache.add(keys[i], std::make_unique<RouteList>(), start);
        held.push_back({keys[i], routes, start});
    }
    return held;
}

// Sizes below, at and far past the first index, so that the index is made
// again while entries are added.
TEST(RouteCacheTest, EveryKeyFindsItsOwnRoutesAcrossGrowth)
{
    for (int32_t count : {1, 170, 171, 3000}) {
        SCOPED_TRACE(count);
        RouteCache cache;
        const std::vector<Held> held = fill(cache, keysOfEveryKind(count));
        ASSERT_EQ(cache.size(), held.size());
        for (const Held& h : held)
            EXPECT_EQ(cache.find(h.key), h.routes);
        EXPECT_EQ(cache.find({address(0x10000), address(1)}), nullptr);
        EXPECT_EQ(cache.find({address(8), nullptr}), nullptr);
    }
}

TEST(RouteCacheTest, DropKeepsWhatTheTestSparesFindable)
{
    RouteCache cache;
    const std::vector<Held> held = fill(cache, keysOfEveryKind(500));
    cache.dropIf([](const void* start) { return start == nullptr || start == address(2); });
    size_t kept = 0;
    for (const Held& h : held) {
        const bool dropped = h.start == nullptr || h.start == address(2);
        EXPECT_EQ(cache.find(h.key), dropped ? nullptr : h.routes);
        kept += dropped ? 0 : 1;
    }
    EXPECT_EQ(cache.size(), kept);
    // Keys dropped can be searched again.
    IRouteList* again = cache.add(held[0].key, std::make_unique<RouteList>(), nullptr);
    EXPECT_EQ(cache.find(held[0].key), again);
}

TEST(RouteCacheTest, ClearForgetsEveryKey)
{
    RouteCache cache;
    const std::vector<Held> held = fill(cache, keysOfEveryKind(400));
    cache.clear();
    EXPECT_TRUE(cache.empty());
    for (const Held& h : held)
        EXPECT_EQ(cache.find(h.key), nullptr);
    const std::vector<Held> again = fill(cache, keysOfEveryKind(10));
    for (const Held& h : again)
        EXPECT_EQ(cache.find(h.key), h.routes);
}

} // namespace
