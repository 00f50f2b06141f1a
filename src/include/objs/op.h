// Typed pools: the only allocator of model records. One pool per record type,
// each a list of blocks of fixed-size slots. Also the heap operations for
// working memory outside the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objs/objhdr.h"
#include "objs/objtypes.h"

constexpr int32_t OP_MAX_BLOCKS = 20000;
constexpr int32_t OP_LISTED_ROOMY_BLOCKS = 8;

struct PoolHdr {
    uint16_t index;           // position in the pool order
    uint16_t roomyListed;     // entries of roomyBlocks in use
    uint32_t recordSize;      // bytes per slot in memory, header included
    uint32_t imageSize;       // bytes of the record's image in the file
    uint32_t recordsPerBlock; // fixed by the first block
    int32_t blockCount;
    // No block before it has a free slot, but those listed in roomyBlocks
    // (ascending; a listed one may have filled up since): slots freed low
    // in the pool are found without walking every full block's header.
    int32_t firstRoomyBlock;
    uint16_t roomyBlocks[OP_LISTED_ROOMY_BLOCKS];
    PoolBlock* blocks[OP_MAX_BLOCKS];
};
static_assert(offsetof(PoolHdr, blocks) == 40, "pool header must have no padding");
static_assert(OP_MAX_BLOCKS <= UINT16_MAX, "a block number must fit roomyBlocks");

// A block header; its slots follow it back to back.
struct PoolBlock {
    PoolHdr* pool;
    uint32_t index;     // position in the pool's block list
    uint32_t freeSlots; // slots whose type code is 0
    uint32_t recordSize;
    uint32_t reserved;
    tagHEADER* firstFree; // no free slot lies before it
    tagHEADER* lastSlot;
};
static_assert(sizeof(PoolBlock) == 40, "block header must have no padding");

// Walk callbacks return non-zero to go on.
typedef int32_t (*OBJCALLBACK)(tagHEADER* record, void* data);
typedef int32_t (*POOLCALLBACK)(PoolHdr* pool, void* data);

// Empty pools for a new configuration; takes the last-resort reserve.
void op_allocPools();
// Gives back the reserve and every block; every block count becomes 0.
void op_freePools();
// Counts the fresh pools made: what holds record addresses across calls
// knows by it whether the records it remembers are still the store's.
uint64_t op_poolsGeneration();
// Moves on whenever a record of the pool may have been made, deleted or
// moved: a slot taken or given back, the pool compacted, or saved store
// bytes written back by undo (which may bring records back or drop them
// past every call here). What holds a pool's record addresses across calls
// compares it instead of counting the pool's records.
uint64_t op_slotChanges(OBJTYPEID type);
// Undo wrote saved bytes back into the store.
void op_noteStoreRewritten();

PoolHdr* op_getPoolHdr(OBJTYPEID type);
OBJTYPEID op_getPoolHdrType(const PoolHdr* pool);

// Takes the lowest free slot of the first block with room; the slot reads
// TYPE_NEWSLOT until its creator writes the real code. Not logged: model
// records are created through undo_saveNew.
tagHEADER* op_allocObject(PoolHdr* pool);
// Takes the free slot at a position of the pool, making the blocks up to it
// (for the file reader, which puts each record back at its number; the
// slots before it stay free). Null when the slot is taken or lies beyond the
// pool's block limit. The slot reads TYPE_NEWSLOT; its body is not cleared.
tagHEADER* op_allocAt(PoolHdr* pool, uint32_t position);
// A new record of the pool with source's type code and body; not logged.
tagHEADER* op_copy(PoolHdr* pool, const tagHEADER* source);
// Gives the record's slot back; not logged (undo_save first).
void op_delete(tagHEADER* record);

// Live records of the type in walk order (blocks in order, slots by
// address). A callback may delete the record it is given. Returns 0 as soon
// as a callback returns 0, else 1.
int32_t op_forAllObjects(OBJTYPEID type, OBJCALLBACK callback, void* data);
// The 79 pool headers in pool order; same result rule.
int32_t op_forAllPoolHdrs(POOLCALLBACK callback, void* data);

// The live records of the code, in walk order.
std::vector<tagHEADER*> op_recordsOf(OBJTYPEID type);
// The walk itself, inline over the pool's blocks, for the pools so large
// that a call per record shows (host devices and their attachments): the
// visitor returns false to stop. Each step reads the block afresh, so the
// visitor may delete the record it is given. Returns false when stopped.
// op_forEachLiveIn walks one block of the pool.
template <typename Visit> bool op_forEachLiveIn(PoolBlock* block, Visit&& visit)
{
    for (auto* slot = reinterpret_cast<tagHEADER*>(block + 1); slot <= block->lastSlot;
         slot = reinterpret_cast<tagHEADER*>(reinterpret_cast<uint8_t*>(slot) + block->recordSize)) {
        if (slot->type != TYPE_FREE && !visit(slot))
            return false;
    }
    return true;
}
template <typename Visit> bool op_forEachLive(const PoolHdr* pool, Visit visit)
{
    for (int32_t b = 0; b < pool->blockCount; ++b)
        if (!op_forEachLiveIn(pool->blocks[b], visit))
            return false;
    return true;
}
int32_t op_countObjs(OBJTYPEID type);
int32_t op_poolIsEmpty(const PoolHdr* pool);
// Live records the diagram shows (OBJ_VISIBLE_WORD_OFFSET non-zero).
int32_t op_numVisibleObjects(const PoolHdr* pool);
int32_t op_poolIndexOfObject(const tagHEADER* record);

// The slots each block of the pool holds, fixed by its record size before
// the first block exists.
uint32_t op_recordsPerBlock(const PoolHdr* pool);
// A slot's position in its pool: block index x slots per block + slot
// within the block. The record must have a block.
uint32_t op_slotPosition(const tagHEADER* record);
// The slot at a position of the pool (free or not); null beyond its blocks.
tagHEADER* op_slotAt(const PoolHdr* pool, uint32_t position);
// Closes the holes of a pool: moves every record in use, in walk order, to
// the lowest slots (whole slot bytes; the copy gets its new block link and
// the old slot is freed), recounts the free slots of every block and gives
// back the empty blocks at the end. Pointers to moved records are the
// caller's: it rebinds them first.
void op_compactPool(PoolHdr* pool);

// Number of reserve blocks set aside for low memory: none.
int32_t op_getnRS();
void op_freeLastResortMem();
int32_t op_holdsLastResortMem();
// Warns the user when memory runs low. Stand-in until the warning is built:
// records its call in the call log.
void op_memWarnIfNecessary();

// Heap memory outside the model. A request the system cannot meet ends in
// the out-of-memory stop: none of these returns null for a non-zero count.
void* op_allocMem(uint32_t bytes); // zero-filled; 0 bytes gives null
void* op_allocMemNZ(uint32_t bytes);
void* op_reallocMemNZ(void* block, uint32_t bytes);
void op_freeMem(void* block); // null is ignored
// Zero-filled memory in whole huge pages (the count rounded up to 2 MiB),
// which the system is asked to back with huge pages: for large buffers that
// are filled at once, where a fault per 4 KiB page costs more on a virtual
// machine than filling the page. Given back with the count it was asked for.
void* op_allocPages(size_t bytes);
void op_freePages(void* pages, size_t bytes); // null is ignored

// For tests: the most blocks a pool may take (at most OP_MAX_BLOCKS), and a
// system memory request that fails (the n-th from now; 0 for none). Each
// returns its previous setting.
int32_t op_setBlockLimit(int32_t blocks);
int32_t op_setAllocFailure(int32_t nth);
