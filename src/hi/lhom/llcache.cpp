/*
 * Keeps fixed-size records in a ring of slots ordered by last use, with the newest at the head and
 * the next one to hand out at the tail. Each cache has two parallel blocks, the raw slots and the
 * ROItem entries that describe them, and the entries link to each other by index. ll_newRecord
 * turns the ring back one step and takes the slot that becomes the head; when that slot is in use,
 * the cache doubles if enlargement is allowed, otherwise the old record is overwritten.
 * ll_createCache must run before the other ring operations, and the enlargement switches are
 * shared by all caches.
 */
#include "hi/llcache.h"

#include <cstdlib>
#include <cstring>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "hi/lhcache.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr char kInHouseCaption[] = "INHOUSE MESSAGE ONLY";

// While this is off, a full cache reuses its least recently used slot instead of growing.
bool gEnlargeAllowed = false;
// In-house mode is sampled at the first enlargement; Yes to the question
// silences the enlargement messages for the rest of the run.
bool gInHouseSampled = false;
bool gEnlargeMessages = false;

ROItem* itemAt(const LLCache* cache, int32_t index)
{
    return &cache->items[index];
}

// The index is widened before the multiplication, because a block may reach almost 4 GiB, more
// than an int32_t can count.
uint8_t* slotAt(const LLCache* cache, int32_t index)
{
    return cache->slots + static_cast<size_t>(index) * cache->slotSize;
}

// Checks just the place where the ring closes, so it is cheap enough for every call but says
// nothing about the links in between.
void assertRing(const LLCache* cache)
{
    LOCALASSERT(cache->lpHead != nullptr && cache->lpTail != nullptr);
    LOCALASSERT(ll_prev(cache->lpHead) == cache->lpTail && ll_next(cache->lpTail) == cache->lpHead);
}

// Wipes the record alone; the header bytes in front of it and the ring links stay as they are.
void clearItem(ROItem* item)
{
    item->eROItemStatus = ROI_Avail;
    item->lpHObj = nullptr;
    std::memset(item->lpLHObj, 0, item->lpCacheDesc->recordSize);
}

// Slots from `first` on are made free and linked in physical order; at
// creation the run closes on itself, on enlargement it goes between the
// tail and the head and its last slot becomes the tail.
void initSlotsFrom(LLCache* cache, int32_t first)
{
    const int32_t last = cache->slotCount - 1;
    for (int32_t k = first; k <= last; ++k) {
        std::memset(slotAt(cache, k), 0, cache->slotSize);
        ROItem* item = itemAt(cache, k);
        item->lpCacheDesc = cache;
        item->eROItemStatus = ROI_Avail;
        item->lpHObj = nullptr;
        item->lpLHObj = slotAt(cache, k) + LLCACHE_HEADER;
        // The first slot's lpPrev and the last slot's lpNext are provisional here and get their
        // real values when the run is joined below.
        item->lpPrev = k - 1;
        item->lpNext = k + 1;
    }
    if (first == 0) {
        itemAt(cache, 0)->lpPrev = last;
        itemAt(cache, last)->lpNext = 0;
        cache->lpHead = itemAt(cache, 0);
        cache->lpTail = itemAt(cache, last);
        return;
    }
    assertRing(cache);
    ROItem* head = cache->lpHead;
    ROItem* tail = cache->lpTail;
    // Growing from 4 to 8 slots with head 2 and tail 1 links 1 to 4 and 7 to 2, and slot 7 becomes
    // the tail. The free slots thus follow all the used ones.
    tail->lpNext = first;
    itemAt(cache, first)->lpPrev = ll_indexOf(tail);
    itemAt(cache, last)->lpNext = ll_indexOf(head);
    head->lpPrev = last;
    cache->lpTail = itemAt(cache, last);
    assertRing(cache);
}

// In house, SMALLCACHE in the environment makes every cache but the ports'
// as small as it can be.
int32_t slotsToMake(int32_t slots, const char* name)
{
    return getInHouse() && std::getenv("SMALLCACHE") != nullptr && std::strcmp(name, "POI") != 0 ? 2 : slots;
}

// Returns whether the caller should also report if the block moved. Answering Yes turns off that
// second message as well.
bool askEnlargeMessages(const LLCache* cache, int32_t newCount)
{
    if (!gInHouseSampled) {
        gInHouseSampled = true;
        gEnlargeMessages = getInHouse() != 0;
    }
    if (!gEnlargeMessages)
        return false;
    char text[512];
    wsprintf(text,
             "Enlarging cache for %s objects from %d items to %d.\nCurrent number of objects in use: %lu\n"
             "Current size of cache in bytes: %lu\n\nSuppress further cache enlargement messages?",
             cache->name, cache->slotCount, newCount, static_cast<uint32_t>(ll_countUsed(cache)),
             static_cast<uint32_t>(cache->slotCount) * cache->slotSize);
    if (MessageBox(nullptr, text, kInHouseCaption, MB_YESNO | MB_DEFBUTTON2) == IDYES)
        gEnlargeMessages = false;
    return gEnlargeMessages;
}

// Doubles the cache. Both blocks may move, so ROItem and record addresses taken before this call
// must not be used after it.
void enlarge(LLCache* cache)
{
    const int32_t oldCount = cache->slotCount;
    LOCALASSERT(oldCount <= INT32_MAX / 2);
    const int32_t newCount = 2 * oldCount;
    const bool say = askEnlargeMessages(cache, newCount);
    // Head and tail are kept as indexes across the reallocation, since their pointers lead into
    // the old items block.
    const int32_t head = ll_indexOf(cache->lpHead);
    const int32_t tail = ll_indexOf(cache->lpTail);
    const uint64_t bytes = static_cast<uint64_t>(newCount) * cache->slotSize;
    LOCALASSERT(bytes <= UINT32_MAX);
    uint8_t* oldBlock = cache->slots;
    cache->slots = static_cast<uint8_t*>(op_reallocMemNZ(cache->slots, static_cast<uint32_t>(bytes)));
    cache->items = static_cast<ROItem*>(
        op_reallocMemNZ(cache->items, static_cast<uint32_t>(sizeof(ROItem) * static_cast<size_t>(newCount))));
    if (say)
        MessageBox(nullptr, cache->slots == oldBlock ? "Cache didn't move" : "Cache moved", kInHouseCaption, MB_OK);
    // The old entries came over with record addresses in the old slots block; the new half gets
    // its own from initSlotsFrom.
    for (int32_t k = 0; k < oldCount; ++k)
        itemAt(cache, k)->lpLHObj = slotAt(cache, k) + LLCACHE_HEADER;
    cache->lpHead = itemAt(cache, head);
    cache->lpTail = itemAt(cache, tail);
    // Has to come before initSlotsFrom, which takes its last slot from slotCount.
    cache->slotCount = newCount;
    initSlotsFrom(cache, oldCount);
}

// Makes the tail the new head. Since the ring is closed, moving the two pointers is enough and no
// link changes.
void rotateBack(LLCache* cache)
{
    cache->lpHead = cache->lpTail;
    cache->lpTail = ll_prev(cache->lpTail);
}

} // namespace

// Rounds record plus header up to a power of two: 100 bytes in total take 128, and exactly 128
// stay 128. The largest size that fits the 16-bit result is 32768.
uint16_t ll_slotSize(uint32_t recordSize)
{
    uint32_t size = 2;
    while (size < recordSize + LLCACHE_HEADER)
        size *= 2;
    LOCALASSERT(size <= UINT16_MAX);
    return static_cast<uint16_t>(size);
}

void ll_createCache(int32_t slots, LLCache* cache, uint32_t recordSize, const char* name, int32_t saved)
{
    LOCALASSERT(lh_isInitialised());
    LOCALASSERT(cache != nullptr && !cache->initialised);
    LOCALASSERT(slots >= 2);
    LOCALASSERT(cache->slots == nullptr && cache->lpHead == nullptr && cache->lpTail == nullptr);
    LOCALASSERT(name != nullptr && std::strlen(name) == 3);
    slots = slotsToMake(slots, name);
    // Copies the three letters and their ending zero.
    std::memcpy(cache->name, name, 4);
    cache->saved = saved;
    cache->slotSize = ll_slotSize(recordSize);
    cache->recordSize = recordSize;
    const uint64_t bytes = static_cast<uint64_t>(slots) * cache->slotSize;
    LOCALASSERT(bytes <= UINT32_MAX);
    cache->slotCount = slots;
    cache->slots = static_cast<uint8_t*>(op_allocMemNZ(static_cast<uint32_t>(bytes)));
    cache->items =
        static_cast<ROItem*>(op_allocMemNZ(static_cast<uint32_t>(sizeof(ROItem) * static_cast<size_t>(slots))));
    initSlotsFrom(cache, 0);
    cache->handedOut = false;
    cache->initialised = 1;
}

// Returns the cache to its empty state, rebuilding it only when the slot count differs. With the
// same count, a cache that has handed out nothing since it was last set up is left untouched.
void ll_remakeCache(LLCache* cache, int32_t slots)
{
    LOCALASSERT(cache != nullptr && cache->initialised);
    if (slotsToMake(slots, cache->name) != cache->slotCount) {
        // The copy supplies the name and sizes for the new cache, so that ll_createCache does not
        // copy the name onto itself.
        const LLCache old = *cache;
        ll_freeCache(cache);
        ll_createCache(slots, cache, old.recordSize, old.name, old.saved);
        return;
    }
    if (!cache->handedOut)
        return;
    initSlotsFrom(cache, 0);
    cache->handedOut = false;
}

ROItem* ll_newRecord(LLCache* cache)
{
    cache->handedOut = true;
    for (;;) {
        LOCALASSERT(cache != nullptr && cache->initialised);
        assertRing(cache);
        rotateBack(cache);
        if (cache->lpHead->eROItemStatus != ROI_InUse)
            break;
        if (gEnlargeAllowed) {
            // Undo the step so that the enlarged ring hands out a new slot.
            cache->lpTail = cache->lpHead;
            cache->lpHead = ll_next(cache->lpHead);
            enlarge(cache);
            continue;
        }
        // Overwriting a record in use is accepted outside production, or during a resync or an
        // upgrade.
        LOCALASSERT(!getConfigIsProd() || getResyncInProgress() || objs_getUpgradeInProgress());
        break;
    }
    ROItem* item = cache->lpHead;
    clearItem(item);
    item->eROItemStatus = ROI_InUse;
    return item;
}

// Moves a record to the head so that it is reused last. In the order A B C D, touching C gives C A
// B D; touching the tail D needs just a rotation.
void ll_touchRecord(ROItem* item, LLCache* cache)
{
    LOCALASSERT(cache != nullptr && cache->initialised && item != nullptr && item->lpCacheDesc == cache);
    assertRing(cache);
    if (item == cache->lpHead)
        return;
    if (item == cache->lpTail) {
        rotateBack(cache);
        return;
    }
    ll_prev(item)->lpNext = item->lpNext;
    ll_next(item)->lpPrev = item->lpPrev;
    item->lpPrev = ll_indexOf(cache->lpTail);
    item->lpNext = ll_indexOf(cache->lpHead);
    cache->lpTail->lpNext = ll_indexOf(item);
    cache->lpHead->lpPrev = ll_indexOf(item);
    cache->lpHead = item;
    assertRing(cache);
}

// Takes back the newest slot by making it the tail, so the next ll_newRecord hands it out again.
// The record bytes stay until then.
void ll_giveBackHead(ROItem* item, LLCache* cache)
{
    LOCALASSERT(item == cache->lpHead);
    item->eROItemStatus = ROI_Avail;
    item->lpHObj = nullptr;
    cache->lpHead = ll_next(item);
    cache->lpTail = item;
}

// Stops at the first slot not in use, which relies on the used slots forming one run from the
// head.
int32_t ll_countUsed(const LLCache* cache)
{
    LOCALASSERT(cache != nullptr && cache->initialised);
    int32_t count = 0;
    const ROItem* item = cache->lpHead;
    do {
        if (item->eROItemStatus != ROI_InUse)
            break;
        LOCALASSERT(count < INT32_MAX);
        ++count;
        item = ll_next(item);
    } while (item != cache->lpHead);
    return count;
}

// Tells beforehand whether ll_newRecord would get past its checks. It looks at the tail, the slot
// that would be taken next, and changes nothing.
bool ll_canTakeRecord(const LLCache* cache)
{
    LOCALASSERT(cache != nullptr && cache->initialised);
    return cache->lpTail->eROItemStatus != ROI_InUse || gEnlargeAllowed || !getConfigIsProd() ||
           getResyncInProgress() || objs_getUpgradeInProgress();
}

// Empties every slot but keeps the ring order and handedOut, so a later ll_remakeCache still
// resets the cache.
void ll_clearCache(LLCache* cache)
{
    LOCALASSERT(cache != nullptr && cache->initialised);
    ROItem* item = cache->lpHead;
    do {
        clearItem(item);
        item = ll_next(item);
    } while (item != cache->lpHead);
}

void ll_freeCache(LLCache* cache)
{
    op_freeMem(cache->slots);
    op_freeMem(cache->items);
    cache->slotCount = 0;
    cache->slots = nullptr;
    cache->items = nullptr;
    cache->lpHead = nullptr;
    cache->lpTail = nullptr;
    cache->handedOut = false;
    cache->initialised = 0;
}

// Valid just for an entry inside its own cache's items block, as the index is a pointer
// difference.
int32_t ll_indexOf(const ROItem* item)
{
    return static_cast<int32_t>(item - item->lpCacheDesc->items);
}

const uint8_t* ll_slotAddress(const ROItem* item)
{
    return slotAt(item->lpCacheDesc, ll_indexOf(item));
}

ROItem* ll_next(const ROItem* item)
{
    return itemAt(item->lpCacheDesc, item->lpNext);
}

ROItem* ll_prev(const ROItem* item)
{
    return itemAt(item->lpCacheDesc, item->lpPrev);
}

// Returns the earlier setting so that a caller can put it back afterwards.
bool lh_setEnlargeAllowed(bool on)
{
    const bool previous = gEnlargeAllowed;
    gEnlargeAllowed = on;
    return previous;
}

bool lh_enlargeAllowed()
{
    return gEnlargeAllowed;
}

// The next enlargement samples the in-house mode again, which also undoes an earlier Yes.
void ll_resetEnlargeMessages()
{
    gInHouseSampled = false;
    gEnlargeMessages = false;
}
