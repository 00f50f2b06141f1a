/*
 * Keeps a growable array of untyped pointers and a register of array variables to be freed
 * together. Access goes through checked(), which asserts a non-null pointer and the check word
 * written by sta_new. Additions end in sta_add, which may move the items but not the STA header,
 * so a held STA pointer survives growth. Whether sta_del also frees the entries depends on
 * ownsItems.
 */
#include "hi/sta.h"

#include <cmath>
#include <vector>

#include <plat/text.h>

#include "hialloc.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

const STA* checked(const STA* array)
{
    LOCALASSERT(array != nullptr);
    LOCALASSERT(array->check == STA_CHECK_WORD);
    return array;
}

STA* checked(STA* array)
{
    checked(static_cast<const STA*>(array));
    return array;
}

// Rounds up: capacity 5 with growth 1.5 gives 7.5, so 8 slots. The new capacity must really be
// larger, because sta_add writes to items[count] straight afterwards.
void growIfFull(STA* array)
{
    if (array->count < array->capacity)
        return;
    // The factor is applied in floating point and the result truncated.
    auto grown = static_cast<uint32_t>(std::ceil(static_cast<float>(array->capacity) * array->growth));
    LOCALASSERT(grown > array->capacity);
    array->items = static_cast<void**>(op_reallocMemNZ(array->items, grown * sizeof(void*)));
    array->capacity = grown;
}

} // namespace

STA* sta_new(uint32_t capacity, float growth, int32_t ownsItems)
{
    auto* array = static_cast<STA*>(op_allocMem(sizeof(STA)));
    array->capacity = capacity < STA_MIN_CAPACITY ? STA_MIN_CAPACITY : capacity;
    array->growth = growth < STA_MIN_GROWTH ? STA_MIN_GROWTH : growth;
    array->ownsItems = ownsItems;
    array->check = STA_CHECK_WORD;
    array->items = static_cast<void**>(op_allocMem(array->capacity * sizeof(void*)));
    return array;
}

STA* sta_add(STA* array, void* entry)
{
    growIfFull(checked(array));
    array->items[array->count++] = entry;
    return array;
}

// Appends a copy of the last entry, shifts up and overwrites the gap: x at 1 in [a, b, c] gives
// [a, b, c, c], then [a, b, b, c], then [a, x, b, c]. An index equal to count appends; an empty
// array ignores the index.
STA* sta_insert(STA* array, void* entry, uint32_t index)
{
    if (checked(array)->count == 0)
        return sta_add(array, entry);
    LOCALASSERT(index <= array->count);
    uint32_t last = array->count - 1;
    sta_add(array, array->items[last]);
    for (uint32_t i = last; i > index; --i)
        array->items[i] = array->items[i - 1];
    array->items[index] = entry;
    return array;
}

void* sta_at(const STA* array, uint32_t index)
{
    LOCALASSERT(index < checked(array)->count);
    return array->items[index];
}

void* sta_put(STA* array, uint32_t index, void* entry)
{
    LOCALASSERT(index < checked(array)->count);
    array->items[index] = entry;
    return entry;
}

uint32_t sta_size(const STA* array)
{
    return checked(array)->count;
}

// Returns null so that the caller can clear its pointer in the same statement. An owning array
// must hold no null entries.
STA* sta_del(STA* array)
{
    if (checked(array)->ownsItems) {
        for (uint32_t i = 0; i < array->count; ++i) {
            LOCALASSERT(array->items[i] != nullptr);
            op_freeMem(array->items[i]);
        }
    }
    op_freeMem(array->items);
    array->check = 0;
    op_freeMem(array);
    return nullptr;
}

bool staContainsString(const STA* array, const char* text)
{
    LOCALASSERT(text != nullptr);
    if (array == nullptr)
        return false;
    for (uint32_t i = 0; i < checked(array)->count; ++i) {
        if (lstrcmp(static_cast<const char*>(array->items[i]), text) == 0)
            return true;
    }
    return false;
}

// Compares addresses, not contents: equal strings at two addresses are two different entries.
bool sta_setIn(const STA* array, const void* entry)
{
    for (uint32_t i = checked(array)->count; i > 0; --i) {
        if (array->items[i - 1] == entry)
            return true;
    }
    return false;
}

STA* sta_setAdd(STA* array, void* entry)
{
    return sta_setIn(array, entry) ? array : sta_add(array, entry);
}

// Appends to what *array already holds and returns the total, so 2 entries plus a list of 3 give
// 5. *array must already exist.
uint32_t ocl_convertToSta(OCL list, STA** array)
{
    LOCALASSERT(array != nullptr);
    int32_t n = ocl_size(list);
    for (int32_t i = 0; i < n; ++i)
        *array = sta_add(*array, reinterpret_cast<void*>(ocl_at(list, i)));
    return sta_size(*array);
}

namespace {

std::vector<STA**, HiAllocator<STA**>>& keptArrays()
{
    static std::vector<STA**, HiAllocator<STA**>> lists;
    return lists;
}

} // namespace

// Remembers the address of the caller's variable, not the array, so the variable must outlive the
// call to hi_freeStringArrays but may be null or refilled until then.
void hi_keepStringArray(STA** list)
{
    LOCALASSERT(list != nullptr);
    auto& lists = keptArrays();
    for (STA** kept : lists) {
        if (kept == list)
            return;
    }
    lists.push_back(list);
}

// The register is emptied as well, so a variable filled again later must be registered again.
void hi_freeStringArrays()
{
    for (STA** list : keptArrays()) {
        if (*list != nullptr)
            *list = sta_del(*list);
    }
    keptArrays().clear();
}
