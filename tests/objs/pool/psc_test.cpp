/*
 * Exercises the psc blocks, which store a counted run of elements in a pool slot whose size class
 * is part of the record's type code. Calls that change the count take the address of the caller's
 * pointer, because the elements may move to a slot of another class and the old pointer is then
 * dead. Reads and psc_put take the block itself. The tests follow one block through creation,
 * growth, shrinking and deletion, with the type code as evidence of the class in use, and then
 * break single header fields to see psc_check refuse them.
 */
#include "objs/psc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "objs/ocl.h"
#include "objs/op.h"
#include "support/pools_fixture.h"

namespace {

// A kind is the address of a cell in pscElemKinds, not the descriptor the cell points to, so
// identity depends on the table position.
const PSCELEMKIND kLongs = &pscElemKinds[PSC_KIND_LONG];
const PSCELEMKIND kPointers = &pscElemKinds[PSC_KIND_POINTER];

class SizeClasses : public kwbtest::PoolsTest {
protected:
    static std::vector<int32_t> longs(const tagPSC* block)
    {
        std::vector<int32_t> values(psc_count(block));
        for (uint32_t i = 0; i < values.size(); ++i)
            psc_get(block, i, &values[i]);
        return values;
    }

    // Both ends are included, and a range with from above to appends nothing. The handle may point
    // to another block afterwards.
    static void appendLongs(tagPSC** handle, int32_t from, int32_t to)
    {
        for (int32_t v = from; v <= to; ++v)
            psc_append(handle, &v);
    }
};

TEST_F(SizeClasses, NewBlockTakesTheSmallestClassThatHoldsTheCapacity)
{
    // A class is filled at four bytes an element: 4 elements are 16 bytes and fit the first class,
    // while 5 need 20 bytes and take the 32-byte one. Capacity 0 still gets a real block.
    struct Case {
        uint32_t elements;
        OBJTYPEID type;
    } cases[] = {
        {0, TYPE_PSC____16},     {4, TYPE_PSC____16},      {5, TYPE_PSC____32},    {16, TYPE_PSC____64},
        {17, TYPE_PSC___128},    {4096, TYPE_PSC_16384},   {4097, TYPE_PSC_32768}, {32720, TYPE_PSC_32768},
        {32721, TYPE_PSC_65536}, {261760, TYPE_PSC262144},
    };
    for (const Case& c : cases) {
        // Classes go by the elements' file width, so both kinds land alike.
        for (PSCELEMKIND kind : {kLongs, kPointers}) {
            tagPSC* block = psc_new(kind, c.elements);
            EXPECT_EQ(block->hdr.type, c.type) << c.elements;
            EXPECT_EQ(psc_count(block), 0u);
            EXPECT_EQ(block->elemKind, kind);
            psc_delete(&block);
            EXPECT_EQ(block, nullptr);
        }
    }
    // 261760 elements is the most the largest class takes, so one more has no class to go to.
    EXPECT_INTERNAL_FAILURE(psc_new(kLongs, 261761));
    EXPECT_INTERNAL_FAILURE(psc_new(nullptr, 1));
}

TEST_F(SizeClasses, GrowsAtTheClassEdgeAndShrinksOnlyHalfwayBelow)
{
    tagPSC* block = psc_new(kLongs, 0);
    appendLongs(&block, 1, 4);
    tagPSC* small = block;
    EXPECT_EQ(block->hdr.type, TYPE_PSC____16);

    appendLongs(&block, 5, 5);
    EXPECT_EQ(block->hdr.type, TYPE_PSC____32);
    EXPECT_NE(block, small);
    EXPECT_EQ(longs(block), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(op_countObjs(TYPE_PSC____16), 0);

    tagPSC* grown = block;
    // The indexes refer to the list as it stands: removing 4 and then 0 leaves 2, 3, 4. That is 12
    // bytes, which would fit 16, yet the block stays put, so a count that swings around the edge
    // does not move it each time. Removing index 1 leaves 8 bytes, and only then does it move
    // down.
    psc_remove(&block, 4);
    psc_remove(&block, 0);
    EXPECT_EQ(block, grown) << "3 elements stay in the 32-byte class";
    psc_remove(&block, 1);
    EXPECT_EQ(block->hdr.type, TYPE_PSC____16);
    EXPECT_EQ(longs(block), (std::vector<int32_t>{2, 4}));
    psc_delete(&block);
}

TEST_F(SizeClasses, TheFirstLargeClassHolds32720Elements)
{
    tagPSC* block = psc_new(kLongs, 32720);
    // Sets the count directly, without 32720 appends; the elements are not written, so this test
    // looks at classes and counts only.
    psc_setCount(&block, 32720);
    EXPECT_EQ(block->hdr.type, TYPE_PSC_32768);
    int32_t v = 9;
    psc_append(&block, &v);
    EXPECT_EQ(block->hdr.type, TYPE_PSC_65536);
    EXPECT_EQ(psc_count(block), 32721u);

    // Back down once the bytes reach the middle of the class below:
    // (130881 + 16385) / 2 = 73633 bytes, 18408 elements.
    psc_setCount(&block, 18409);
    EXPECT_EQ(block->hdr.type, TYPE_PSC_65536);
    psc_setCount(&block, 18408);
    EXPECT_EQ(block->hdr.type, TYPE_PSC_32768);
    psc_delete(&block);
}

TEST_F(SizeClasses, PointerElementsAreWholePointersUpToTheFullClass)
{
    // The class is chosen by the four-byte file width, but in memory a pointer takes
    // sizeof(void*). A slot sized by the file width alone would be too short for 32720 pointers.
    tagPSC* block = psc_new(kPointers, 32720);
    psc_setCount(&block, 32720);
    ASSERT_EQ(block->hdr.type, TYPE_PSC_32768);
    for (uint32_t i = 0; i < 32720; ++i) {
        // The values lie above 32 bits and differ by one, so a cut pointer or an overlapping
        // neighbour would show in the last element read back.
        void* p = reinterpret_cast<void*>(uintptr_t{0x7F0000000000} + i);
        psc_put(block, i, &p);
    }
    void* last = nullptr;
    psc_get(block, 32719, &last);
    EXPECT_EQ(last, reinterpret_cast<void*>(uintptr_t{0x7F0000000000} + 32719));
    EXPECT_EQ(psc_elementAddr(block, 1), static_cast<uint8_t*>(psc_elementAddr(block, 0)) + sizeof(void*));
    psc_delete(&block);
}

TEST_F(SizeClasses, InsertAndRemoveKeepTheOrder)
{
    tagPSC* block = psc_new(kLongs, 4);
    appendLongs(&block, 10, 12);
    int32_t v = 1;
    psc_insert(&block, 0, &v);
    v = 2;
    psc_insert(&block, 2, &v);
    v = 3;
    // Index 5 equals the count here, which insert accepts as an append. Remove, get, put and
    // psc_elementAddr need an index below the count.
    psc_insert(&block, 5, &v);
    EXPECT_EQ(longs(block), (std::vector<int32_t>{1, 10, 2, 11, 12, 3}));
    psc_remove(&block, 3);
    psc_remove(&block, 4);
    EXPECT_EQ(longs(block), (std::vector<int32_t>{1, 10, 2, 12}));

    // The list has four elements now, so insert fails from 5 on and the others from 4 on. The
    // comparison after them shows that a refused call changes nothing.
    EXPECT_INTERNAL_FAILURE(psc_insert(&block, 5, &v));
    EXPECT_INTERNAL_FAILURE(psc_remove(&block, 4));
    EXPECT_INTERNAL_FAILURE(psc_elementAddr(block, 4));
    EXPECT_INTERNAL_FAILURE(psc_get(block, 4, &v));
    EXPECT_INTERNAL_FAILURE(psc_put(block, 4, &v));
    EXPECT_EQ(longs(block), (std::vector<int32_t>{1, 10, 2, 12}));
    psc_delete(&block);
}

TEST_F(SizeClasses, AutomaticValidationGivesEveryCountChangeANewBlock)
{
    // With this switch on, a change of count moves the elements even where the class has room,
    // which exposes callers that keep an old block pointer. The fixture's TearDown turns it off
    // again.
    setAutoValidate(1);
    tagPSC* block = psc_new(kLongs, 8);
    // The steps build on each other: {1}, {1, 2}, {0, 1, 2}, and {0, 2} after index 1 is removed.
    std::vector<std::function<void()>> changes = {
        [&] { appendLongs(&block, 1, 1); },
        [&] { appendLongs(&block, 2, 2); },
        [&] {
            int32_t v = 0;
            psc_insert(&block, 0, &v);
        },
        [&] { psc_remove(&block, 1); },
    };
    for (auto& change : changes) {
        tagPSC* before = block;
        change();
        EXPECT_NE(block, before);
        // One block of the type remains, so the one moved from was given back.
        EXPECT_EQ(op_countObjs(static_cast<OBJTYPEID>(block->hdr.type)), 1);
    }
    EXPECT_EQ(longs(block), (std::vector<int32_t>{0, 2}));
    psc_delete(&block);
}

TEST_F(SizeClasses, CheckFailsOnEveryBrokenInvariant)
{
    // This cell points to a valid descriptor but lies outside pscElemKinds, so a check that only
    // followed the pointer would accept it.
    static const PscElemDesc* const strayCell = &pscLongElems;
    struct Case {
        const char* what;
        std::function<void(tagPSC*)> breakIt;
    } cases[] = {
        {"type code below the classes", [](tagPSC* b) { b->hdr.type = TYPE_PORT; }},
        {"type code above the classes", [](tagPSC* b) { b->hdr.type = TYPE_PSTR___16; }},
        {"no element kind", [](tagPSC* b) { b->elemKind = nullptr; }},
        {"element kind outside the table", [](tagPSC* b) { b->elemKind = &strayCell; }},
        {"count past the capacity", [](tagPSC* b) { b->count = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagPSC* block = psc_new(kLongs, 4);
        psc_check(block);
        // The header is put back after the failures so that psc_delete gets a valid block.
        tagPSC saved = *block;
        c.breakIt(block);
        EXPECT_INTERNAL_FAILURE(psc_check(block));
        EXPECT_INTERNAL_FAILURE(psc_count(block));
        *block = saved;
        psc_delete(&block);
    }
    EXPECT_INTERNAL_FAILURE(psc_check(nullptr));
    EXPECT_INTERNAL_FAILURE(psc_delete(nullptr));
}

} // namespace
