/*
 * Tests arrays whose record stays in place while the elements sit in a separate psc block reached
 * through lpPsc. Callers keep the tagVLA pointer across changes, but the block and the address
 * from vla_addrOfArray may be replaced by them. Elements are either pointer-wide or 32 bits,
 * chosen at creation, and pass in and out as intptr_t in both cases.
 */
#include "objs/vla.h"

#include <gtest/gtest.h>

#include <vector>

#include "collections_fixture.h"
#include "objs/psc.h"
#include "objs/undo.h"

namespace {

using Values = std::vector<intptr_t>;

class Arrays : public kwbtest::CollectionsTest {
protected:
    static Values contents(const tagVLA* array)
    {
        Values values;
        for (int32_t i = 0; i < vla_size(array); ++i)
            values.push_back(vla_get(array, i));
        return values;
    }

    // Starting from capacity 0 makes longer arrays grow on the way. With longs set, the values
    // must fit 32 bits.
    static tagVLA* arrayOf(Values values, bool longs = false)
    {
        tagVLA* array = longs ? vla_saveNewLONG(0) : vla_saveNew(0);
        for (intptr_t v : values)
            vla_append(array, v);
        return array;
    }
};

TEST_F(Arrays, ChangesKeepTheOrder)
{
    // Changing calls return the resulting count. The list goes from {1, 2, 3} to {10, 1, 20, 2, 3,
    // 30}; vla_remove takes an index and drops the 1, whereas vla_removeObj takes a value and
    // drops the 3.
    for (bool longs : {false, true}) {
        tagVLA* array = arrayOf({1, 2, 3}, longs);
        EXPECT_EQ(vla_insert(array, 0, 10), 4);
        EXPECT_EQ(vla_insert(array, 2, 20), 5);
        EXPECT_EQ(vla_insert(array, 5, 30), 6);
        EXPECT_EQ(contents(array), (Values{10, 1, 20, 2, 3, 30}));
        EXPECT_EQ(vla_remove(array, 1), 5);
        EXPECT_EQ(vla_put(array, 0, -5), 5);
        EXPECT_EQ(vla_removeObj(array, 3), 4);
        EXPECT_EQ(contents(array), (Values{-5, 20, 2, 30}));
        EXPECT_EQ(vla_findObjIndex(array, 2), 2);
        EXPECT_EQ(vla_findObjIndex(array, 7), -1);
        EXPECT_INTERNAL_FAILURE(vla_get(array, 4));
        EXPECT_INTERNAL_FAILURE(vla_insert(array, 5, 1));
        EXPECT_INTERNAL_FAILURE(vla_remove(array, 4));
        EXPECT_INTERNAL_FAILURE(vla_put(array, -1, 1));
    }
}

TEST_F(Arrays, AbsentAndDuplicateValuesLeaveTheCount)
{
    tagVLA* array = arrayOf({4, 5});
    tagPSC* block = array->lpPsc;
    EXPECT_EQ(vla_appendUnique(array, 5), 2);
    // A refused duplicate does not touch the block, so addresses into it still hold.
    EXPECT_EQ(array->lpPsc, block);
    EXPECT_EQ(vla_appendUnique(array, 6), 3);
    EXPECT_EQ(vla_removeObj(array, 9), 3);
    EXPECT_EQ(contents(array), (Values{4, 5, 6}));
}

TEST_F(Arrays, EmptyArraysHaveNoLast)
{
    tagVLA* array = vla_saveNew(4);
    EXPECT_EQ(vla_getLast(array), 0);
    // vla_getLast gives 0 for an empty array, which could also be a stored value; vla_objIsLast
    // tells the two apart by saying no.
    EXPECT_EQ(vla_objIsLast(array, 0), 0);
    vla_append(array, 8);
    EXPECT_EQ(vla_getLast(array), 8);
    EXPECT_EQ(vla_objIsLast(array, 8), 1);
    EXPECT_EQ(vla_objIsLast(array, 7), 0);
}

TEST_F(Arrays, TheFifthElementMovesTheBlock)
{
    tagVLA* array = vla_saveNewLONG(4);
    EXPECT_EQ(array->lpPsc->hdr.type, TYPE_PSC____16);
    for (intptr_t v = 1; v <= 4; ++v)
        vla_append(array, v);
    // Four 32-bit elements fill the 16-byte class, so the next append moves them and this address
    // must not be used for access any more.
    void* before = vla_addrOfArray(array);
    vla_append(array, 5);
    EXPECT_EQ(array->lpPsc->hdr.type, TYPE_PSC____32);
    EXPECT_NE(vla_addrOfArray(array), before);
    EXPECT_EQ(static_cast<int32_t*>(vla_addrOfArray(array))[4], 5);
    EXPECT_EQ(contents(array), (Values{1, 2, 3, 4, 5}));
}

TEST_F(Arrays, ElementKindsHoldTheirWidth)
{
    // Two to the 40th needs more than 32 bits, so it passes only through the pointer-wide kind.
    constexpr intptr_t far = intptr_t{1} << 40;
    tagVLA* pointers = arrayOf({far, -far});
    EXPECT_EQ(contents(pointers), (Values{far, -far}));
    tagVLA* longs = arrayOf({INT32_MIN, INT32_MAX}, true);
    EXPECT_EQ(contents(longs), (Values{INT32_MIN, INT32_MAX}));
    // A 32-bit array cannot hold a value it would cut.
    EXPECT_INTERNAL_FAILURE(vla_append(longs, far));
    // The refused append left the count alone.
    EXPECT_EQ(vla_size(longs), 2);
}

TEST_F(Arrays, NullOrForeignRecordsAreInternalFailures)
{
    EXPECT_INTERNAL_FAILURE(vla_size(nullptr));
    auto* notAnArray = reinterpret_cast<tagVLA*>(undo_saveNew(TYPE_DOMAIN));
    EXPECT_INTERNAL_FAILURE(vla_size(notAnArray));
    tagVLA* array = vla_saveNew(0);
    tagPSC* block = array->lpPsc;
    // The block is held aside and put back, so that the array is whole again when the test ends.
    array->lpPsc = nullptr;
    EXPECT_INTERNAL_FAILURE(vla_append(array, 1));
    array->lpPsc = block;
}

TEST_F(Arrays, EquivalenceIgnoresOrder)
{
    EXPECT_EQ(vla_isEquivalentTo(arrayOf({1, 2, 3}), arrayOf({3, 1, 2})), 1);
    // Repeats count: the same distinct values in different numbers are not equivalent.
    EXPECT_EQ(vla_isEquivalentTo(arrayOf({1, 2}), arrayOf({1, 2, 2})), 0);
    EXPECT_EQ(vla_isEquivalentTo(arrayOf({1, 2}), arrayOf({1, 3})), 0);
    EXPECT_EQ(vla_isEquivalentTo(arrayOf({}), arrayOf({})), 1);
}

TEST_F(Arrays, DestroyGivesBackTheRecordAndItsBlock)
{
    tagVLA* array = arrayOf({1, 2, 3, 4, 5});
    vla_destroy(array);
    EXPECT_EQ(op_countObjs(TYPE_VLA), 0);
    // Five elements had moved to the 32-byte class, so that is where a block left behind would
    // show.
    EXPECT_EQ(op_countObjs(TYPE_PSC____32), 0);
}

TEST_F(Arrays, CopiesToAndFromLists)
{
    tagVLA* array = arrayOf({7, 8, 9, 10, 11});
    OCL list = listOf({6});
    OCL before = list;
    // The array's elements go after the 6 already listed, and the result is the new length of the
    // list. The list moves, so its handle is passed by address.
    EXPECT_EQ(vla_copyToOcl(array, &list), 6);
    EXPECT_NE(list, before);
    EXPECT_EQ(elements(list), (Values{6, 7, 8, 9, 10, 11}));

    // Emptying keeps the array record usable, unlike vla_destroy.
    EXPECT_EQ(vla_removeAll(array), 0);
    EXPECT_EQ(vla_size(array), 0);
}

} // namespace
