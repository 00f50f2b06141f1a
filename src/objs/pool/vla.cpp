/*
 * Gives arrays a fixed record whose lpPsc leads to the block with the elements. Callers keep the
 * record's address while the block behind it may be replaced, so the functions that add or remove
 * elements pass the address of lpPsc as the handle. Values travel as intptr_t and are converted to
 * the block's element width on the way in and out. The functions that change an existing array
 * first call logged.
 */
#include "objs/vla.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/undo.h"

namespace {

const tagVLA* checked(const tagVLA* array)
{
    LOCALASSERT(array != nullptr);
    LOCALASSERT(array->hdr.type == TYPE_VLA);
    psc_check(array->lpPsc);
    return array;
}

bool holdsLongs(const tagPSC* block)
{
    return block->elemKind == &pscElemKinds[PSC_KIND_LONG];
}

template <typename E> intptr_t read(const uint8_t* payload, int32_t index)
{
    E value;
    std::memcpy(&value, payload + size_t{static_cast<uint32_t>(index)} * sizeof value, sizeof value);
    // Widening keeps the sign, so a stored 32-bit -1 comes back as -1 and compares equal to the
    // value put in.
    return value;
}

intptr_t elementAt(const tagPSC* block, int32_t index)
{
    return holdsLongs(block) ? read<int32_t>(psc_payload(block), index) : read<intptr_t>(psc_payload(block), index);
}

int32_t countOf(const tagPSC* block)
{
    return static_cast<int32_t>(block->count);
}

// Calls store with the address of the value in the block's element width.
template <typename Store> void withElement(const tagPSC* block, intptr_t value, Store store)
{
    if (holdsLongs(block)) {
        auto narrow = static_cast<int32_t>(value);
        // A value that does not fit in 32 bits is refused: 0x80000000 would turn into a negative
        // number and differ from the original.
        LOCALASSERT(narrow == value);
        // The address is that of a local variable, so store must copy the value before it returns.
        store(&narrow);
    } else {
        store(&value);
    }
}

// The array and its block logged before a change; the block's handle.
tagPSC** logged(tagVLA* array)
{
    checked(array);
    // The array's own record is logged as well because a block that moves changes lpPsc.
    undo_save(&array->hdr);
    undo_save(&array->lpPsc->hdr);
    return &array->lpPsc;
}

tagVLA* newArray(int32_t capacity, int kind)
{
    LOCALASSERT(capacity >= 0);
    auto* array = reinterpret_cast<tagVLA*>(undo_saveNew(TYPE_VLA));
    array->lpPsc = psc_new(&pscElemKinds[kind], static_cast<uint32_t>(capacity));
    return array;
}

} // namespace

tagVLA* vla_saveNew(int32_t capacity)
{
    return newArray(capacity, PSC_KIND_POINTER);
}

tagVLA* vla_saveNewLONG(int32_t capacity)
{
    return newArray(capacity, PSC_KIND_LONG);
}

int32_t vla_size(const tagVLA* array)
{
    return countOf(checked(array)->lpPsc);
}

bool vla_holdsLongs(const tagVLA* array)
{
    return holdsLongs(checked(array)->lpPsc);
}

intptr_t vla_get(const tagVLA* array, int32_t index)
{
    const tagPSC* block = checked(array)->lpPsc;
    LOCALASSERT(index >= 0 && index < countOf(block));
    return elementAt(block, index);
}

intptr_t vla_getLast(const tagVLA* array)
{
    const tagPSC* block = checked(array)->lpPsc;
    // An empty array gives 0, just as a stored 0 does; vla_objIsLast tells the two apart.
    return block->count ? elementAt(block, countOf(block) - 1) : 0;
}

int32_t vla_objIsLast(const tagVLA* array, intptr_t value)
{
    const tagPSC* block = checked(array)->lpPsc;
    return block->count != 0 && elementAt(block, countOf(block) - 1) == value;
}

int32_t vla_findObjIndex(const tagVLA* array, intptr_t value)
{
    const tagPSC* block = checked(array)->lpPsc;
    int32_t n = countOf(block);
    // Duplicates give the lowest index. In an array of longs, a value beyond 32 bits is simply not
    // found.
    for (int32_t i = 0; i < n; ++i) {
        if (elementAt(block, i) == value)
            return i;
    }
    return -1;
}

int32_t vla_isEquivalentTo(const tagVLA* a, const tagVLA* b)
{
    int32_t n = vla_size(a);
    if (n != vla_size(b))
        return 0;
    // Order does not count, and neither does how often a value occurs: {1, 1, 2} is equivalent to
    // {1, 2, 2}.
    for (int32_t i = 0; i < n; ++i) {
        if (vla_findObjIndex(b, elementAt(a->lpPsc, i)) < 0)
            return 0;
    }
    return 1;
}

void* vla_addrOfArray(tagVLA* array)
{
    checked(array);
    // The address holds only until the block is replaced, which a change of the element count can
    // cause.
    return psc_payload(array->lpPsc);
}

std::span<const intptr_t> vla_records(const tagVLA* array)
{
    // A null array counts as empty here, whereas the other functions assert on it.
    if (array == nullptr)
        return {};
    const tagPSC* block = checked(array)->lpPsc;
    // Elements of 32 bits cannot be viewed as intptr_t, so an array of longs is refused.
    LOCALASSERT(!holdsLongs(block));
    return {reinterpret_cast<const intptr_t*>(psc_payload(block)), static_cast<size_t>(countOf(block))};
}

int32_t vla_put(tagVLA* array, int32_t index, intptr_t value)
{
    tagPSC** block = logged(array);
    LOCALASSERT(index >= 0);
    // psc_put demands an index below the count, so this replaces an element and never lengthens
    // the array.
    withElement(*block, value, [&](const void* v) { psc_put(*block, static_cast<uint32_t>(index), v); });
    return countOf(*block);
}

int32_t vla_append(tagVLA* array, intptr_t value)
{
    tagPSC** block = logged(array);
    // The handle is passed, not the block, because growth may replace the block; the count is then
    // read from the current one.
    withElement(*block, value, [&](const void* v) { psc_append(block, v); });
    return countOf(*block);
}

int32_t vla_appendUnique(tagVLA* array, intptr_t value)
{
    if (vla_findObjIndex(array, value) >= 0)
        return vla_size(array);
    return vla_append(array, value);
}

int32_t vla_insert(tagVLA* array, int32_t index, intptr_t value)
{
    tagPSC** block = logged(array);
    // The sign is tested before the cast, which would turn -1 into 4294967295. An index equal to
    // the size appends.
    LOCALASSERT(index >= 0);
    withElement(*block, value, [&](const void* v) { psc_insert(block, static_cast<uint32_t>(index), v); });
    return countOf(*block);
}

int32_t vla_remove(tagVLA* array, int32_t index)
{
    tagPSC** block = logged(array);
    LOCALASSERT(index >= 0);
    psc_remove(block, static_cast<uint32_t>(index));
    return countOf(*block);
}

int32_t vla_removeObj(tagVLA* array, intptr_t value)
{
    tagPSC** block = logged(array);
    // Only the first occurrence is removed. A value that is absent leaves the count unchanged.
    int32_t index = vla_findObjIndex(array, value);
    if (index >= 0)
        psc_remove(block, static_cast<uint32_t>(index));
    return countOf(*block);
}

int32_t vla_removeAll(tagVLA* array)
{
    tagPSC** block = logged(array);
    // The array keeps an empty block, so it can be filled again; a block above the smallest class
    // is exchanged for one of that class.
    psc_setCount(block, 0);
    return 0;
}

void vla_destroy(tagVLA* array)
{
    tagPSC** block = logged(array);
    // The block goes first because its handle lies inside the array's record.
    psc_delete(block);
    op_delete(&array->hdr);
}

int32_t vla_copyToOcl(const tagVLA* array, OCL* list)
{
    LOCALASSERT(list != nullptr);
    int32_t n = vla_size(array);
    // Values are added behind those already in the list, duplicates included, and the result is
    // the list's whole size.
    for (int32_t i = 0; i < n; ++i)
        *list = ocl_add(*list, elementAt(array->lpPsc, i));
    return ocl_size(*list);
}
