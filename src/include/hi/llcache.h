// Typed local caches of LH records: per record type a fixed block of slots
// strung into a ring. A new record takes the least recently used slot, a
// record used again moves to the head, and a cache whose oldest slot is
// still needed doubles in place when enlargement is on.
//
// Each slot is LLCACHE_HEADER bytes followed by the record, and the slot size
// is the smallest power of two of at least record + LLCACHE_HEADER bytes. The
// slot headers live in a parallel array (ROItem) because their pointers do
// not fit the slot's header bytes on 64-bit; the ring links are slot indexes,
// so enlarging the block moves no link.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr uint32_t LLCACHE_HEADER = 24;

enum ROITEMSTATUS : int32_t {
    ROI_Avail = 0,
    ROI_InUse = 1,
};

struct LLCache;

struct ROItem {
    LLCache* lpCacheDesc;
    int32_t lpPrev; // slot index of the ring neighbours
    int32_t lpNext;
    ROITEMSTATUS eROItemStatus;
    tagHOBJ* lpHObj;
    void* lpLHObj; // the record: the slot's address + LLCACHE_HEADER
};

struct LLCache {
    int32_t initialised;
    char name[4];
    int32_t saved;
    uint16_t slotSize;
    uint32_t recordSize;
    int32_t slotCount;
    uint8_t* slots; // slotCount x slotSize bytes
    ROItem* items;  // slotCount headers
    ROItem* lpHead; // most recently used
    ROItem* lpTail; // least recently used, the head's predecessor
    // A record was handed out since the cache was made or last reset: only
    // then does a reset have anything to undo.
    bool handedOut;
};

// The smallest power of two, counting from 2, of at least recordSize + 24.
uint16_t ll_slotSize(uint32_t recordSize);
void ll_createCache(int32_t slots, LLCache* cache, uint32_t recordSize, const char* name, int32_t saved);
// The cache as ll_createCache would make it now with `slots`: when that
// gives its present size, in its own memory (every slot free and zero, the
// ring in slot order), and not touched at all when it handed out no record.
void ll_remakeCache(LLCache* cache, int32_t slots);
// A cleared slot, in use, at the head.
ROItem* ll_newRecord(LLCache* cache);
void ll_touchRecord(ROItem* item, LLCache* cache);
// The slot taken last (the head) back, free, behind the in-use run as the
// tail: a slot of a failed host read would otherwise hold a zero record
// that a lookup of device number 0 or an empty name matches.
void ll_giveBackHead(ROItem* item, LLCache* cache);
int32_t ll_countUsed(const LLCache* cache);
bool ll_canTakeRecord(const LLCache* cache);
void ll_clearCache(LLCache* cache);
void ll_freeCache(LLCache* cache);
// The slot's index and address in its block.
int32_t ll_indexOf(const ROItem* item);
const uint8_t* ll_slotAddress(const ROItem* item);
ROItem* ll_next(const ROItem* item);
ROItem* ll_prev(const ROItem* item);

// The switch that lets a full cache double instead of overwriting its
// oldest record; returns the previous setting.
bool lh_setEnlargeAllowed(bool on);
bool lh_enlargeAllowed();
// For tests: forgets the sampled in-house mode and a Yes to the enlargement
// question, as at program start.
void ll_resetEnlargeMessages();
