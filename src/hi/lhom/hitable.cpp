/*
 * Keeps one table per object type, sorted by host key, so that a model object can be found by
 * binary search. The tables must be created before use and are filled from the model's pools by
 * hitable_fill or one object at a time by hitable_add. hitable_find and hitable_add both rely on
 * the order that hitable_compare defines. Tables made by hitable_createUntilChange are dropped at
 * the first hitable_noteObjectChange.
 */
#include "hi/hitable.h"

#include <cstring>
#include <iterator>

#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/status.h"

namespace {

// 0x40000000 read as a float.
constexpr float TABLE_GROWTH = 2.0f;

struct KeyTable {
    // The object type whose keys this table sorts; tableFor searches by it.
    uint32_t type;
    // The size passed to sta_new. The table can grow beyond it.
    uint32_t capacity;
    // Null while the tables are off. It holds pointers to model objects, in rising key order.
    STA* objects;
};

KeyTable g_tables[] = {
    {TYPE_HPROC, 8, nullptr},          {TYPE_HCS, 32, nullptr},        {TYPE_HPART, 32, nullptr},
    {TYPE_HCHPIDPART, 640, nullptr},   {TYPE_HCHPID, 160, nullptr},    {TYPE_HSWITCH, 8, nullptr},
    {TYPE_HSWITCHCONFIG, 40, nullptr}, {TYPE_HPORT, 640, nullptr},     {TYPE_HCUCHPID, 100, nullptr},
    {TYPE_HCUPROC, 100, nullptr},      {TYPE_HCU, 100, nullptr},       {TYPE_HOPSYS, 5, nullptr},
    {TYPE_HEDT, 40, nullptr},          {TYPE_HESOTERIC, 640, nullptr},
};

bool g_on = false;
// The tables end at the first host object made or destroyed.
bool g_untilChange = false;

KeyTable* tableFor(uint32_t type)
{
    for (KeyTable& t : g_tables) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

// For callers that cannot go on without a table: it is fatal if the tables are off or the type has
// none.
STA* onTableFor(uint32_t type)
{
    LOCALASSERT(g_on);
    KeyTable* table = tableFor(type);
    LOCALASSERT(table != nullptr && table->objects != nullptr);
    return table->objects;
}

int32_t sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The position for the key in [lo, hi]; found tells whether it holds an
// equal key.
uint32_t bisect(const STA* objects, const RHKey& key, uint32_t lo, uint32_t hi, bool& found)
{
    LOCALASSERT(!found);
    for (;;) {
        LOCALASSERT(lo <= hi && hi < sta_size(objects));
        // With one candidate left, the key belongs at it or just after it. In 10, 20, 30, 40 a
        // search for 25 looks at 20, then 30, and ends at position 2, where 25 would be inserted.
        // A key above the last entry gives hi + 1.
        if (lo == hi) {
            int32_t c = hitable_compare(key, sta_at(objects, lo));
            found = c == 0;
            return c <= 0 ? lo : lo + 1;
        }
        // Adding half the distance to lo avoids the overflow that lo + hi could cause.
        uint32_t mid = lo + (hi - lo) / 2;
        int32_t c = hitable_compare(key, sta_at(objects, mid));
        if (c == 0) {
            found = true;
            return mid;
        }
        // The guard keeps the unsigned hi from falling below lo, and below 0 when mid is 0.
        if (c < 0)
            hi = mid > lo ? mid - 1 : lo;
        else
            lo = mid < hi ? mid + 1 : hi;
    }
}

} // namespace

bool hitable_isOn()
{
    return g_on;
}

void hitable_create()
{
    LOCALASSERT(!g_on);
    for (KeyTable& t : g_tables) {
        LOCALASSERT(t.objects == nullptr);
        t.objects = sta_new(t.capacity, TABLE_GROWTH, 0);
    }
    g_on = true;
}

void hitable_destroy()
{
    // Calling this with the tables off does nothing, so it can be called without asking
    // hitable_isOn first.
    if (!g_on)
        return;
    g_on = false;
    g_untilChange = false;
    for (KeyTable& t : g_tables)
        t.objects = sta_del(t.objects);
}

void hitable_createUntilChange()
{
    hitable_create();
    hitable_fill(nullptr);
    // Set only after the filling, so the tables are complete before a change can end them.
    g_untilChange = true;
}

// Tables made by a plain hitable_create are left standing; whoever created those must keep them up
// to date.
void hitable_noteObjectChange()
{
    if (g_untilChange)
        hitable_destroy();
}

// A status text is pushed before the walk and popped after it; null leaves the message stack
// alone. Pools of types without a table are skipped.
void hitable_fill(const char* statusText)
{
    LOCALASSERT(g_on);
    if (statusText != nullptr)
        msgstack_pushMessage(statusText);
    int32_t walked = op_forAllPoolHdrs(
        [](PoolHdr* pool, void*) -> int32_t {
            OBJTYPEID type = op_getPoolHdrType(pool);
            if (tableFor(type) == nullptr)
                return 1;
            return op_forAllObjects(
                type,
                [](tagHEADER* record, void*) -> int32_t {
                    hitable_add(record, nullptr);
                    return 1;
                },
                nullptr);
        },
        nullptr);
    LOCALASSERT(walked != 0);
    if (statusText != nullptr)
        msgstack_popMessage();
}

bool hitable_hasTableFor(uint32_t type)
{
    return tableFor(type) != nullptr;
}

// The caller may pass the object's key if it has it already; with null it is derived here. Two
// objects with equal keys are not allowed, and the second is fatal.
void hitable_add(void* object, const RHKey* key)
{
    tagHOBJ* hobj = HObj_check(object);
    STA* objects = onTableFor(hobj->hdr.type);
    RHKey own;
    if (key == nullptr) {
        HObj_RHKeyOf(hobj, own);
        key = &own;
    }
    // An empty table is tested for first, because n - 1 would wrap around for n = 0.
    uint32_t n = sta_size(objects);
    // The host returns records in key order, so appending is the common case.
    if (n == 0 || hitable_compare(*key, sta_at(objects, n - 1)) > 0) {
        sta_add(objects, hobj);
        return;
    }
    bool found = false;
    uint32_t at = bisect(objects, *key, 0, n - 1, found);
    LOCALASSERT(!found);
    sta_insert(objects, hobj, at);
}

// Returns null when no object has the key. The three device types have no table and must not be
// looked up here.
tagHOBJ* hitable_find(const RHKey& key)
{
    uint32_t type = RHKey_type(key);
    LOCALASSERT(type != TYPE_HDEV && type != TYPE_HDEVOS && type != TYPE_HDEVPROC);
    STA* objects = onTableFor(type);
    uint32_t n = sta_size(objects);
    if (n == 0)
        return nullptr;
    bool found = false;
    uint32_t at = bisect(objects, key, 0, n - 1, found);
    return found ? static_cast<tagHOBJ*>(sta_at(objects, at)) : nullptr;
}

// Compares the key with the one derived from the object and gives -1, 0 or 1. Both must be of the
// same type.
int32_t hitable_compare(const RHKey& key, const void* object)
{
    const tagHOBJ* hobj = HObj_check(object);
    LOCALASSERT(RHKey_type(key) == hobj->hdr.type);
    RHKey own;
    HObj_RHKeyOf(hobj, own);
    int32_t c = sign(std::memcmp(key.ab, own.ab, RHKEY_SIZE));
    // The second comparison is only for a partition key whose number is 0, when the full keys
    // differ.
    if (c == 0 || hobj->hdr.type != TYPE_HPART || le_get32(key.ab + RHKEY_PART_NUMBER) != 0)
        return c;
    // A partition wanted without its number: type, processor, name and CSS.
    RHKey reduced;
    std::memset(reduced.ab, 0, RHKEY_SIZE);
    // The copy stops where the number begins, so the number and what follows it stay zero. A
    // partition with number 5 then equals a key that has the same leading bytes and zeros after
    // them.
    std::memcpy(reduced.ab, own.ab, RHKEY_PART_NUMBER);
    return sign(std::memcmp(key.ab, reduced.ab, RHKEY_SIZE));
}

// Null for a type without a table and also while the tables are off, unlike onTableFor, which
// treats both as fatal.
const STA* hitable_tableOf(uint32_t type)
{
    KeyTable* table = tableFor(type);
    return table == nullptr ? nullptr : table->objects;
}
