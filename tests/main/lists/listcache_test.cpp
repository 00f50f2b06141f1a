/*
 * Loads rows and devices into a ListCache, sorts them through a FilterContext and compares the
 * resulting order with a written-out one. Row tests pass their rows through objects(), whose list
 * the fixture owns, and read the cache back with shown(). loadFiltered() both fills and sorts the
 * cache; after a later change to the context, sortBy() has to be called before the new order
 * shows. Device tests take their columns and filter from the profile and mostly pass no list, so
 * the cache collects from the pools.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "listrows_fixture.h"
#include "main/filtercontext.h"
#include "main/listcache.h"

namespace liststest {
namespace {

class ListCacheTest : public ListRowTest {
protected:
    void SetUp() override
    {
        ListRowTest::SetUp();
        context.init(type(), kListSection, kListProfile, "Rows");
    }

    // Columns kind, name, count; sorted by kind ascending, name descending,
    // count ascending.
    void kindThenNameDescendingThenCount()
    {
        const int32_t chosen[] = {F_KIND, F_NAME, F_COUNT};
        context.setColumns(3, chosen);
        // Name is already the primary here, so choosing it turns it descending. Choosing kind
        // afterwards puts kind in front, ascending, with name behind it; the other way round, name
        // would lead.
        context.sortByField(F_NAME);
        context.sortByField(F_KIND);
    }

    // The returned list belongs to the fixture and lasts until the next call or TearDown, so a
    // test must not delete it or keep an older one.
    OCL objects(const std::vector<const ListRow*>& rows)
    {
        if (list_ != nullptr)
            list_ = ocl_del(list_);
        list_ = ocl_new(0);
        for (const ListRow* r : rows)
            list_ = ocl_add(list_, reinterpret_cast<intptr_t>(r));
        return list_;
    }

    static std::vector<const void*> shown(const ListCache& cache)
    {
        std::vector<const void*> out;
        for (int32_t i = 0; i < cache.getCount(); ++i)
            out.push_back(cache.getObject(i));
        return out;
    }

    void TearDown() override
    {
        if (list_ != nullptr)
            list_ = ocl_del(list_);
        ListRowTest::TearDown();
    }

    FilterContext context;
    ListCache cache;

private:
    OCL list_ = nullptr;
};

// Sorting counts as done even with no entries, and a second sort changes nothing. Index 0 of an
// empty cache is an internal failure, not a null entry.
TEST_F(ListCacheTest, AnEmptyCacheSortsAndIsMarkedSorted)
{
    auto* pooled = new ListCache;
    EXPECT_FALSE(pooled->isSortedOnce());
    pooled->load(nullptr);
    pooled->sortBy(context);
    EXPECT_TRUE(pooled->isSortedOnce());
    EXPECT_EQ(pooled->getCount(), 0);
    pooled->sortBy(context);
    EXPECT_TRUE(pooled->isSortedOnce());
    EXPECT_INTERNAL_FAILURE(pooled->getEntry(0));
    delete pooled;
}

TEST_F(ListCacheTest, TheFirstSortOrdersByEveryKeyAndLaterSortsKeepTies)
{
    kindThenNameDescendingThenCount();
    ListRow* b1 = row("b", "x", 1);
    ListRow* a2 = row("a", "x", 2);
    ListRow* a1 = row("a", "x", 1);
    ListRow* c5 = row("c", "w", 5);
    ListRow* a1again = row("a", "x", 1);
    ListRow* d1 = row("d", "v", 1);
    // Kinds come out v, w, x. Within x, name descending puts b before the three a rows, and count
    // ascending then gives 1, 1, 2.
    cache.loadFiltered(context, objects({b1, a2, a1, c5, a1again, d1}));
    // Rows equal in every key keep their load order.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{d1, c5, b1, a1, a1again, a2}));
    EXPECT_TRUE(cache.isSortedOnce());

    // The primary reversed: equal kinds stay as they were.
    context.sortByField(F_KIND);
    cache.sortBy(context);
    EXPECT_EQ(shown(cache), (std::vector<const void*>{b1, a1, a1again, a2, c5, d1}));

    // A new primary, ascending: its ties keep the previous order.
    context.sortByField(F_COUNT);
    cache.sortBy(context);
    // The counts of 1 follow in their previous order b1, a1, a1again, d1, then a2 with 2 and c5
    // with 5.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{b1, a1, a1again, d1, a2, c5}));
    context.sortByField(F_COUNT);
    cache.sortBy(context);
    // Reversing is not a mirror image of the list: c5 and a2 move to the front, but the four rows
    // with count 1 keep their order.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{c5, a2, b1, a1, a1again, d1}));
}

TEST_F(ListCacheTest, KeysAreComputedOncePerLoadOrPrimary)
{
    ListRow* first = row("a");
    ListRow* second = row("b");
    cache.loadFiltered(context, objects({second, first}));
    EXPECT_EQ(shown(cache), (std::vector<const void*>{first, second}));
    // Changed values are not seen while the primary stays.
    std::strcpy(first->name, "z");
    context.sortByField(F_NAME);
    cache.sortBy(context);
    // With the new name "z", first would lead a descending sort. It comes last because its key is
    // still "a".
    EXPECT_EQ(shown(cache), (std::vector<const void*>{second, first}));
    context.sortByField(F_NAME);
    cache.sortBy(context);
    EXPECT_EQ(shown(cache), (std::vector<const void*>{first, second}));
    // Another primary and back computes them again.
    context.sortByField(F_KIND);
    cache.sortBy(context);
    context.sortByField(F_NAME);
    cache.sortBy(context);
    // Now "z" is seen: ascending, "b" comes before it.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{second, first}));
    // So does a reload.
    std::strcpy(first->name, "a");
    cache.loadFiltered(context, objects({second, first}));
    EXPECT_EQ(shown(cache), (std::vector<const void*>{first, second}));
}

TEST_F(ListCacheTest, IntegersCompareAsSinglesAndTextsWithRegardToCase)
{
    const int32_t byCountThenName[] = {F_COUNT, F_NAME};
    context.setColumns(2, byCountThenName);
    context.sortByField(F_COUNT);
    ListRow* above = row("a", "", 16777217);
    ListRow* below = row("b", "", 16777216);
    ListRow* marker = row("c", "", 999999);
    cache.loadFiltered(context, objects({below, above, marker}));
    // A single cannot hold 16777217, which rounds to 16777216. The two counts therefore tie and
    // the names decide, a before b; compared as integers, below would come before above.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{marker, above, below}));

    // "abc" sorts before "ABC": not equal, so the count does not decide.
    const int32_t byNameThenCount[] = {F_NAME, F_COUNT};
    context.setColumns(2, byNameThenCount);
    context.sortByField(F_NAME);
    ListRow* upper = row("ABC", "", 1);
    ListRow* lower = row("abc", "", 2);
    cache.loadFiltered(context, objects({upper, lower}));
    EXPECT_EQ(shown(cache), (std::vector<const void*>{lower, upper}));
}

TEST_F(ListCacheTest, SecondaryIntegersCompareAsSinglesToo)
{
    // Kind (all equal), then other, then size.
    const int32_t chosen[] = {F_KIND, F_OTHER, F_SIZE};
    context.setColumns(3, chosen);
    context.moveSortFieldToEnd(F_SIZE);
    ListRow* first = row("1");
    first->other = 16777217;
    first->size = 1.5f;
    ListRow* second = row("2");
    second->other = 16777216;
    second->size = 2.0f;
    cache.loadFiltered(context, objects({second, first}));
    // The two values of other tie as singles, so size decides, 1.5 before 2.0. An integer
    // comparison would put second first, and so would a full tie, since second is loaded first.
    EXPECT_EQ(shown(cache), (std::vector<const void*>{first, second}));
}

// Devices in the pools, listed by their description and serial number.
class DeviceListTest : public ListCacheTest {
protected:
    void SetUp() override
    {
        ListCacheTest::SetUp();
        // Both keys are written before init(), so they are there whenever the context reads them.
        // The filter keeps devices whose field 3 matches keep*, and the test below shows that case
        // does not matter to it.
        WritePrivateProfileString(kListSection, "Device columns", "(3,0,a),(5,1,a)", kListProfile);
        WritePrivateProfileString(kListSection, "Device filter 0", R"((3,=,"keep*"))", kListProfile);
        devices.init(RecordType::find("Device"), kListSection, kListProfile, nullptr);
    }
    tagHDEV* device(const char* description)
    {
        auto* d = make<tagHDEV>(TYPE_HDEV);
        std::strcpy(d->szLocation, description);
        return d;
    }

    FilterContext devices;
};

// A null list makes the cache collect the devices itself, and the filter then applies if it is in
// use. A list that is passed in is shown whole, so drop stays although the filter is on. That list
// remains the caller's to delete.
TEST_F(DeviceListTest, TheFilterAppliesToCollectedObjectsOnly)
{
    tagHDEV* keep2 = device("keep 2");
    tagHDEV* drop = device("drop");
    tagHDEV* keep1 = device("Keep 1");
    EXPECT_FALSE(devices.getUseFilter());
    cache.loadFiltered(devices, nullptr);
    EXPECT_EQ(shown(cache), (std::vector<const void*>{drop, keep1, keep2}));

    devices.setUseFilter(true);
    cache.loadFiltered(devices, nullptr);
    EXPECT_EQ(shown(cache), (std::vector<const void*>{keep1, keep2}));

    OCL given = ocl_new(0);
    given = ocl_add(given, reinterpret_cast<intptr_t>(drop));
    given = ocl_add(given, reinterpret_cast<intptr_t>(keep2));
    cache.loadFiltered(devices, given);
    EXPECT_EQ(shown(cache), (std::vector<const void*>{drop, keep2}));
    ocl_del(given);
}

} // namespace
} // namespace liststest
