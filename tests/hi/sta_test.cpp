/*
 * Exercises the growable pointer array STA: creation, growth, insertion, lookup, set use and
 * release. Most tests store small numbers disguised as pointers, which works because a non-owning
 * array does not follow its entries. The fixture deletes array_ after each test, while arrays held
 * in local variables are deleted by the test or by hi_freeStringArrays. The last test covers the
 * host interface's register of lists, which holds the addresses of the callers' variables.
 */
#include "hi/sta.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "hi_fixture.h"
#include "objs/op.h"

namespace {

using hitest::HiTest;

// The result must never be dereferenced, so it may not go into an owning array or into a string
// search that reads its entries.
void* entry(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

class Sta : public HiTest {
protected:
    void TearDown() override
    {
        // The array goes before the base fixture is torn down.
        if (array_ != nullptr)
            sta_del(array_);
        HiTest::TearDown();
    }
    STA* array_ = nullptr;
};

TEST_F(Sta, ANewArrayHasAtLeastEightEntriesAndGrowsByAtLeastOneAndAHalf)
{
    array_ = sta_new(0, 0.0f, 0);
    EXPECT_EQ(array_->capacity, 8u);
    EXPECT_FLOAT_EQ(array_->growth, 1.5f);
    EXPECT_EQ(sta_size(array_), 0u);
    EXPECT_EQ(std::memcmp(&array_->check, "ATSx", 4), 0);
    // Capacity after each add: the block grows only when it is full, at the 9th add from 8 to 8 *
    // 1.5 = 12 and at the 13th from 12 to 18.
    uint32_t expectedAfter[] = {8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 18};
    for (uint32_t i = 0; i < std::size(expectedAfter); ++i) {
        // sta_add returns the same header, so pointers to the array stay valid when its block of
        // entries grows.
        EXPECT_EQ(sta_add(array_, entry(static_cast<intptr_t>(i + 1))), array_);
        EXPECT_EQ(array_->capacity, expectedAfter[i]) << "after add " << i + 1;
    }
    for (uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(sta_at(array_, i), entry(static_cast<intptr_t>(i + 1)));

    STA* big = sta_new(100, 2.0f, 0);
    EXPECT_EQ(big->capacity, 100u);
    EXPECT_FLOAT_EQ(big->growth, 2.0f);
    sta_del(big);
}

TEST_F(Sta, InsertPutsTheEntryBeforeTheIndexAndIntoAnEmptyArrayAppends)
{
    array_ = sta_new(0, 0.0f, 0);
    // The four inserts give 2, then 2 4, then 1 2 4, then 1 2 3 4. The second one uses an index
    // equal to the count and so appends.
    sta_insert(array_, entry(2), 0);
    sta_insert(array_, entry(4), 1);
    sta_insert(array_, entry(1), 0);
    sta_insert(array_, entry(3), 2);
    ASSERT_EQ(sta_size(array_), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(sta_at(array_, i), entry(static_cast<intptr_t>(i + 1)));
    // With four entries, index 5 would leave a gap.
    EXPECT_INTERNAL_FAILURE(sta_insert(array_, entry(9), 5));
    // Inserting through a full block grows it and keeps the order.
    for (intptr_t n = 5; n <= 8; ++n)
        sta_add(array_, entry(n));
    sta_insert(array_, entry(0), 0);
    EXPECT_EQ(array_->capacity, 12u);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(sta_at(array_, i), entry(static_cast<intptr_t>(i)));
}

TEST_F(Sta, AtAndPutAtTheCountAreInternalFailures)
{
    array_ = sta_new(0, 0.0f, 0);
    // The limit is the count, not the capacity: eight slots exist here, yet index 0 is refused
    // until something is added.
    EXPECT_INTERNAL_FAILURE(sta_at(array_, 0));
    sta_add(array_, entry(1));
    EXPECT_EQ(sta_put(array_, 0, entry(7)), entry(7));
    EXPECT_EQ(sta_at(array_, 0), entry(7));
    EXPECT_INTERNAL_FAILURE(sta_at(array_, 1));
    EXPECT_INTERNAL_FAILURE(sta_put(array_, 1, entry(8)));
}

TEST_F(Sta, ContainsStringComparesExactlyAndAnEmptyArrayReadsNoEntry)
{
    array_ = sta_new(0, 0.0f, 0);
    // An entry that would crash if read stays unread while the count is 0.
    array_->items[0] = entry(1);
    EXPECT_FALSE(staContainsString(array_, "3390"));
    EXPECT_FALSE(staContainsString(nullptr, "3390"));
    // A null search text fails even though the array is empty, so it is not treated as "not
    // found".
    EXPECT_INTERNAL_FAILURE(staContainsString(array_, nullptr));
    array_->items[0] = nullptr;
    // The array keeps the pointer and not a copy: changing the first character below also changes
    // what the search finds.
    char text[] = "3390";
    sta_add(array_, text);
    EXPECT_TRUE(staContainsString(array_, "3390"));
    EXPECT_FALSE(staContainsString(array_, "3390 "));
    text[0] = 'X';
    EXPECT_FALSE(staContainsString(array_, "3390"));
}

TEST_F(Sta, SetAddAddsNoDuplicateAndConvertAppendsAListInOrder)
{
    array_ = sta_new(0, 0.0f, 0);
    sta_setAdd(array_, entry(1));
    sta_setAdd(array_, entry(2));
    sta_setAdd(array_, entry(1));
    EXPECT_EQ(sta_size(array_), 2u);
    EXPECT_TRUE(sta_setIn(array_, entry(2)));
    EXPECT_FALSE(sta_setIn(array_, entry(3)));
    OCL list = newList();
    list = ocl_add(list, 5);
    list = ocl_add(list, 6);
    // Returns the size of the array afterwards, 2 + 2 = 4, not the number of entries added. The
    // list itself remains for the caller to delete.
    EXPECT_EQ(ocl_convertToSta(list, &array_), 4u);
    EXPECT_EQ(sta_at(array_, 2), entry(5));
    EXPECT_EQ(sta_at(array_, 3), entry(6));
    ocl_del(list);
}

TEST_F(Sta, AnOwningArrayFreesItsEntriesAndANullEntryIsAnInternalFailure)
{
    STA* owning = sta_new(0, 0.0f, 1);
    sta_add(owning, op_allocMem(16));
    sta_add(owning, op_allocMem(16));
    EXPECT_EQ(sta_del(owning), nullptr);

    // Kept in array_ so that TearDown releases what the failed deletion leaves. Ownership is
    // switched off at the end, or TearDown would meet the freed first entry and the null one
    // again.
    array_ = sta_new(0, 0.0f, 1);
    sta_add(array_, op_allocMem(16));
    sta_add(array_, nullptr);
    EXPECT_INTERNAL_FAILURE(sta_del(array_));
    // The first entry was freed before the failure; the rest is released here.
    array_->ownsItems = 0;
}

TEST_F(Sta, AHeaderWithoutItsCheckWordIsRefused)
{
    // All zero, so the check word is not the "ATSx" of a real header.
    STA forged{};
    EXPECT_INTERNAL_FAILURE(sta_size(&forged));
    EXPECT_INTERNAL_FAILURE(sta_add(&forged, entry(1)));
}

// The host interface's end frees the lists handed to it, once each, with
// the texts an owning list holds, and leaves a list already freed alone.
TEST_F(Sta, TheHostInterfacesEndFreesTheKeptListsAndSetsThemNull)
{
    STA* prompts = sta_new(0, 0.0f, 1);
    sta_add(prompts, op_allocMem(8));
    STA* types = sta_new(0, 0.0f, 0);
    STA* gone = sta_new(0, 0.0f, 0);
    // Registers the address of the variable, which is how the end can set it to null; registering
    // it twice must not free the list twice.
    hi_keepStringArray(&prompts);
    hi_keepStringArray(&prompts);
    hi_keepStringArray(&types);
    hi_keepStringArray(&gone);
    // sta_del returns null, so the registered variable no longer points at the freed list when the
    // end reads it.
    gone = sta_del(gone);
    hi_freeStringArrays();
    EXPECT_EQ(prompts, nullptr);
    EXPECT_EQ(types, nullptr);
    prompts = sta_new(0, 0.0f, 0);
    hi_freeStringArrays();
    EXPECT_NE(prompts, nullptr) << "a list is forgotten once freed";
    sta_del(prompts);
}

} // namespace
