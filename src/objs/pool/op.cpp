#include "objs/op.h"

#include <algorithm>
#include <cstring>

#include "objs/fatal.h"
#include "objs/objlayout.h"
#include "opcascade.h"
#include "opclear.h"
#include "opcompact.h"
#include "opmem.h"

namespace {

// Block sizing works on the file's record sizes, so that slots per block,
// block counts and record numbers (slot positions) are those of the file.
constexpr uint32_t BLOCK_BYTES = 16384;
constexpr uint32_t BLOCK_SPARE = 27;
constexpr uint32_t BLOCK_ROOM = 16355;

PoolHdr g_pools[OBJ_POOL_COUNT];
uint64_t g_poolsGeneration = 0;
// Kept outside the pool headers, which undo writes back.
uint64_t g_slotChanges[OBJ_POOL_COUNT] = {};
uint64_t g_storeRewrites = 0;
int32_t g_blockLimit = OP_MAX_BLOCKS;

tagHEADER* firstSlot(PoolBlock* block)
{
    return reinterpret_cast<tagHEADER*>(block + 1);
}

tagHEADER* slotAfter(tagHEADER* slot, uint32_t recordSize)
{
    return reinterpret_cast<tagHEADER*>(reinterpret_cast<uint8_t*>(slot) + recordSize);
}

uint32_t slotCount(PoolBlock* block)
{
    auto span = reinterpret_cast<uint8_t*>(block->lastSlot) - reinterpret_cast<uint8_t*>(firstSlot(block));
    return static_cast<uint32_t>(span) / block->recordSize + 1;
}

uint32_t slotsPerBlock(uint32_t declared, uint32_t imageSize)
{
    if (imageSize > BLOCK_BYTES)
        return 1;
    if (uint64_t{declared} * imageSize + BLOCK_SPARE > BLOCK_BYTES)
        return BLOCK_ROOM / imageSize;
    return declared;
}

void checkPool(const PoolHdr* pool)
{
    LOCALASSERT(pool >= g_pools && pool < g_pools + OBJ_POOL_COUNT);
}

PoolBlock* makeBlock(PoolHdr* pool)
{
    LOCALASSERT(pool->blockCount < g_blockLimit);
    uint32_t n = slotsPerBlock(pool->recordsPerBlock, pool->imageSize);
    pool->recordsPerBlock = n;
    auto* block = static_cast<PoolBlock*>(opmem_getBlockMem(sizeof(PoolBlock) + size_t{n} * pool->recordSize));
    block->pool = pool;
    block->index = static_cast<uint32_t>(pool->blockCount);
    block->freeSlots = n;
    block->recordSize = pool->recordSize;
    block->firstFree = firstSlot(block);
    block->lastSlot =
        reinterpret_cast<tagHEADER*>(reinterpret_cast<uint8_t*>(firstSlot(block)) + size_t{n - 1} * pool->recordSize);
    pool->blocks[pool->blockCount++] = block;
    return block;
}

// The first free slot from the block's first-free hint; null when none is
// left up to the last slot.
tagHEADER* freeSlotOf(PoolBlock* block)
{
    for (tagHEADER* slot = block->firstFree; slot <= block->lastSlot; slot = slotAfter(slot, block->recordSize)) {
        if (slot->type == TYPE_FREE)
            return slot;
    }
    return nullptr;
}

// The lowest block that may have a free slot: the first listed one that
// still has one, else the first from firstRoomyBlock on (the block count
// when none has).
int32_t firstRoomy(PoolHdr* pool)
{
    while (pool->roomyListed > 0) {
        const int32_t b = pool->roomyBlocks[0];
        if (b < pool->blockCount && pool->blocks[b]->freeSlots != 0)
            return b;
        --pool->roomyListed;
        std::memmove(pool->roomyBlocks, pool->roomyBlocks + 1, pool->roomyListed * sizeof pool->roomyBlocks[0]);
    }
    int32_t b = pool->firstRoomyBlock;
    while (b < pool->blockCount && pool->blocks[b]->freeSlots == 0)
        ++b;
    pool->firstRoomyBlock = b;
    return b;
}

// A slot of block b was freed: the block joins the list when it lies before
// firstRoomyBlock. When the list is full its last entry leaves it, and the
// search from firstRoomyBlock starts there instead.
void noteRoom(PoolHdr* pool, int32_t b)
{
    if (b >= pool->firstRoomyBlock)
        return;
    uint16_t* listed = pool->roomyBlocks;
    uint16_t* end = listed + pool->roomyListed;
    uint16_t* at = std::lower_bound(listed, end, static_cast<uint16_t>(b));
    if (at != end && *at == b)
        return;
    if (pool->roomyListed == OP_LISTED_ROOMY_BLOCKS) {
        // Every block before the last entry that has room is listed.
        pool->firstRoomyBlock = std::max<int32_t>(b, *(end - 1));
        if (b > *(end - 1))
            return;
        --end;
        --pool->roomyListed;
    }
    std::memmove(at + 1, at, static_cast<size_t>(end - at) * sizeof *at);
    *at = static_cast<uint16_t>(b);
    ++pool->roomyListed;
}

// Counts the block's free slots again and finds its first free one.
void recountFreeSlots(PoolBlock* block)
{
    block->freeSlots = 0;
    block->firstFree = nullptr;
    for (tagHEADER* slot = firstSlot(block); slot <= block->lastSlot; slot = slotAfter(slot, block->recordSize)) {
        if (slot->type != TYPE_FREE)
            continue;
        ++block->freeSlots;
        if (block->firstFree == nullptr)
            block->firstFree = slot;
    }
    if (block->firstFree == nullptr)
        block->firstFree = slotAfter(block->lastSlot, block->recordSize);
}

// Counted from the slots, not the free counts: a record made without
// logging outlives the undo of its block's header, which then promises a
// free slot too many.
int32_t liveRecords(const PoolHdr* pool)
{
    int32_t live = 0;
    op_forEachLive(pool, [&](tagHEADER*) {
        ++live;
        return true;
    });
    return live;
}

} // namespace

namespace {

// Every pool as a new configuration starts it, its blocks not yet made.
void setUpPools()
{
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        PoolHdr& pool = g_pools[i];
        const PoolDesc& desc = op_poolDescs[i];
        pool.index = static_cast<uint16_t>(i);
        pool.recordSize = desc.recordSize;
        pool.imageSize = desc.imageSize;
        pool.recordsPerBlock = desc.declaredPerBlock;
    }
}

// Every block given back.
void emptyPools()
{
    for (PoolHdr& pool : g_pools) {
        for (int32_t b = 0; b < pool.blockCount; ++b) {
            opmem_giveBackBlockMem(pool.blocks[b]);
            pool.blocks[b] = nullptr;
        }
        pool.blockCount = 0;
        pool.firstRoomyBlock = 0;
        pool.roomyListed = 0;
    }
}

} // namespace

void op_allocPools()
{
    ++g_poolsGeneration;
    opmem_takeLastResortMem();
    setUpPools();
}

uint64_t op_poolsGeneration()
{
    return g_poolsGeneration;
}

uint64_t op_slotChanges(OBJTYPEID type)
{
    return g_slotChanges[op_getPoolHdr(type)->index] + g_storeRewrites;
}

void op_noteStoreRewritten()
{
    ++g_storeRewrites;
}

void op_freePools()
{
    ++g_poolsGeneration;
    op_freeLastResortMem();
    emptyPools();
}

void op_clearPools()
{
    ++g_poolsGeneration;
    emptyPools();
    opmem_takeLastResortMem();
    setUpPools();
}

PoolHdr* op_getPoolHdr(OBJTYPEID type)
{
    return &g_pools[op_poolIndexOfType(type)];
}

OBJTYPEID op_getPoolHdrType(const PoolHdr* pool)
{
    checkPool(pool);
    return op_poolDescs[pool - g_pools].type;
}

tagHEADER* op_allocObject(PoolHdr* pool)
{
    checkPool(pool);
    for (;;) {
        const int32_t b = firstRoomy(pool);
        PoolBlock* block = b < pool->blockCount ? pool->blocks[b] : makeBlock(pool);
        if (tagHEADER* slot = freeSlotOf(block)) {
            ++g_slotChanges[pool->index];
            --block->freeSlots;
            block->firstFree = slotAfter(slot, block->recordSize);
            slot->type = TYPE_NEWSLOT;
            slot->block = block;
            return slot;
        }
        // The free count promised a slot that is not there: a record made
        // without logging outlived the undo of its block's header.
        recountFreeSlots(block);
    }
}

tagHEADER* op_allocAt(PoolHdr* pool, uint32_t position)
{
    checkPool(pool);
    // The reader places every record of a file here: once a block is made,
    // the pool's count per block is final and needs no sizing again.
    uint32_t perBlock =
        pool->blockCount > 0 ? pool->recordsPerBlock : slotsPerBlock(pool->recordsPerBlock, pool->imageSize);
    uint32_t b = position / perBlock;
    if (b >= static_cast<uint32_t>(g_blockLimit))
        return nullptr;
    while (static_cast<uint32_t>(pool->blockCount) <= b)
        makeBlock(pool);
    PoolBlock* block = pool->blocks[b];
    tagHEADER* slot = slotAfter(firstSlot(block), (position - b * perBlock) * pool->recordSize);
    if (slot->type != TYPE_FREE)
        return nullptr;
    ++g_slotChanges[pool->index];
    --block->freeSlots;
    if (slot == block->firstFree)
        block->firstFree = slotAfter(slot, block->recordSize);
    slot->type = TYPE_NEWSLOT;
    slot->block = block;
    return slot;
}

tagHEADER* op_copy(PoolHdr* pool, const tagHEADER* source)
{
    LOCALASSERT(source != nullptr && source->block != nullptr && source->block->recordSize == pool->recordSize);
    tagHEADER* copy = op_allocObject(pool);
    std::memcpy(copy + 1, source + 1, pool->recordSize - sizeof(tagHEADER));
    copy->type = source->type;
    return copy;
}

void op_delete(tagHEADER* record)
{
    // A second delete of one slot would make the free count lie.
    LOCALASSERT(record != nullptr && record->type != TYPE_FREE && record->block != nullptr);
    opcascade_dropReferences(record);
    PoolBlock* block = record->block;
    ++g_slotChanges[block->pool->index];
    record->type = TYPE_FREE;
    ++block->freeSlots;
    if (record < block->firstFree)
        block->firstFree = record;
    noteRoom(block->pool, static_cast<int32_t>(block->index));
}

int32_t op_forAllObjects(OBJTYPEID type, OBJCALLBACK callback, void* data)
{
    return op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) { return callback(record, data) != 0; });
}

int32_t op_forAllPoolHdrs(POOLCALLBACK callback, void* data)
{
    for (PoolHdr& pool : g_pools) {
        if (!callback(&pool, data))
            return 0;
    }
    return 1;
}

int32_t op_countObjs(OBJTYPEID type)
{
    return liveRecords(op_getPoolHdr(type));
}

int32_t op_poolIsEmpty(const PoolHdr* pool)
{
    checkPool(pool);
    return op_forEachLive(pool, [](tagHEADER*) { return false; });
}

int32_t op_numVisibleObjects(const PoolHdr* pool)
{
    checkPool(pool);
    LOCALASSERT(pool->recordSize >= OBJ_VISIBLE_WORD_OFFSET + sizeof(uint32_t));
    int32_t shown = 0;
    op_forEachLive(pool, [&](tagHEADER* record) {
        uint32_t word;
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(record) + OBJ_VISIBLE_WORD_OFFSET, sizeof word);
        shown += word != 0;
        return true;
    });
    return shown;
}

int32_t op_poolIndexOfObject(const tagHEADER* record)
{
    LOCALASSERT(record != nullptr && record->block != nullptr);
    return record->block->pool->index;
}

uint32_t op_recordsPerBlock(const PoolHdr* pool)
{
    checkPool(pool);
    return slotsPerBlock(pool->recordsPerBlock, pool->imageSize);
}

uint32_t op_slotPosition(const tagHEADER* record)
{
    LOCALASSERT(record != nullptr && record->block != nullptr);
    const PoolBlock* block = record->block;
    auto offset = reinterpret_cast<const uint8_t*>(record) - reinterpret_cast<const uint8_t*>(block + 1);
    return block->index * block->pool->recordsPerBlock + static_cast<uint32_t>(offset) / block->recordSize;
}

// Every block of a pool holds recordsPerBlock slots of recordSize bytes, so
// the slot comes from the pool's block table alone: resolving a large store
// would otherwise miss the cache on a block header at every reference.
tagHEADER* op_slotAt(const PoolHdr* pool, uint32_t position)
{
    checkPool(pool);
    if (pool->blockCount == 0)
        return nullptr;
    uint32_t b = position / pool->recordsPerBlock;
    if (b >= static_cast<uint32_t>(pool->blockCount))
        return nullptr;
    return slotAfter(firstSlot(pool->blocks[b]), (position - b * pool->recordsPerBlock) * pool->recordSize);
}

void op_compactPool(PoolHdr* pool)
{
    checkPool(pool);
    if (pool->blockCount == 0)
        return;
    ++g_slotChanges[pool->index];
    PoolBlock* into = pool->blocks[0];
    tagHEADER* target = firstSlot(into);
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        // The target never lies behind the record being moved, so this
        // block holds nothing placed yet when it is recounted.
        PoolBlock* block = pool->blocks[b];
        block->freeSlots = slotCount(block);
        block->firstFree = firstSlot(block);
        for (tagHEADER* slot = firstSlot(block); slot <= block->lastSlot; slot = slotAfter(slot, block->recordSize)) {
            if (slot->type == TYPE_FREE)
                continue;
            if (slot != target) {
                std::memcpy(target, slot, pool->recordSize);
                target->block = into;
                slot->type = TYPE_FREE;
            }
            --into->freeSlots;
            into->firstFree = slotAfter(target, into->recordSize);
            if (target < into->lastSlot) {
                target = into->firstFree;
            } else if (static_cast<int32_t>(into->index) + 1 < pool->blockCount) {
                into = pool->blocks[into->index + 1];
                target = firstSlot(into);
            }
        }
    }
    pool->firstRoomyBlock = static_cast<int32_t>(into->index) + (into->freeSlots == 0 ? 1 : 0);
    pool->roomyListed = 0;
    while (pool->blockCount > 0) {
        PoolBlock* last = pool->blocks[pool->blockCount - 1];
        if (last->freeSlots != slotCount(last))
            break;
        pool->blocks[--pool->blockCount] = nullptr;
        opmem_giveBackBlockMem(last);
    }
    if (pool->firstRoomyBlock > pool->blockCount)
        pool->firstRoomyBlock = pool->blockCount;
}

bool op_needsCompacting(PoolHdr* pool)
{
    checkPool(pool);
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        PoolBlock* block = pool->blocks[b];
        tagHEADER* free = block->freeSlots > 0 ? freeSlotOf(block) : nullptr;
        // A count may promise a free slot too many (see op_allocObject).
        if (free == nullptr)
            continue;
        const int32_t last = pool->blockCount - 1;
        if (free == firstSlot(pool->blocks[last]))
            return true;
        for (int32_t c = b; c <= last; ++c) {
            PoolBlock* later = pool->blocks[c];
            tagHEADER* slot = c == b ? slotAfter(free, later->recordSize) : firstSlot(later);
            for (; slot <= later->lastSlot; slot = slotAfter(slot, later->recordSize))
                if (slot->type != TYPE_FREE)
                    return true;
        }
        // Nothing in use behind the free slot: a last block after its block is empty.
        return b < last;
    }
    return false;
}

int32_t op_setBlockLimit(int32_t blocks)
{
    LOCALASSERT(blocks > 0 && blocks <= OP_MAX_BLOCKS);
    int32_t previous = g_blockLimit;
    g_blockLimit = blocks;
    return previous;
}

std::vector<tagHEADER*> op_recordsOf(OBJTYPEID type)
{
    std::vector<tagHEADER*> seen;
    op_forAllObjects(
        type,
        [](tagHEADER* r, void* data) {
            static_cast<std::vector<tagHEADER*>*>(data)->push_back(r);
            return 1;
        },
        &seen);
    return seen;
}
