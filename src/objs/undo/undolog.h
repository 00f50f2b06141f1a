// Storage of one undo log: per chain, entries placed back to back in heap
// chunks of that chain alone, linked from newest to oldest and from oldest to
// newest; and applying a log, which writes the copies back newest first.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/op.h"

// One chain per pool index; the last one holds raw data, lists and marks.
constexpr int UNDO_CHAINS = 100;
constexpr int UNDO_DATA_CHAIN = 99;

// What an entry's copy is.
enum : uint16_t {
    UNDO_KIND_DATA = 0,   // a record or raw data
    UNDO_KIND_BLOCK = 1,  // a block header
    UNDO_KIND_POOL = 2,   // a pool header with its block pointers below the block count
    UNDO_KIND_NOLIST = 3, // a list mark of a list that did not exist
    UNDO_KIND_TEXT = 4,   // raw data that is a text no record names
};

// Addresses that stand for a list or a mark (chain 99).
enum : intptr_t {
    UNDO_MARK_UPDATE = -1,
    UNDO_MARK_BUILD = -2,
    UNDO_MARK_HOSORPHANS = -3,
    UNDO_MARK_PCUORPHANS = -4,
    UNDO_MARK_SELECTION = -5,
    UNDO_MARK_SWITCHORPHANS = -6,
};

struct UndoEntry {
    UndoEntry* older;
    UndoEntry* newer;
    intptr_t address;    // where the copy goes back to, or a mark
    uint32_t length;     // bytes of the copy
    uint32_t chunkStart; // 1 for the first entry of its chunk, which owns the chunk
    uint16_t kind;
    uint16_t reserved[3];
    // the copy follows

    uint8_t* copy() { return reinterpret_cast<uint8_t*>(this + 1); }
    const uint8_t* copy() const { return reinterpret_cast<const uint8_t*>(this + 1); }
    bool isMark() const { return address < 0; }
};
static_assert(sizeof(UndoEntry) == 40, "undo entry must have no padding");

struct UndoLog {
    UndoEntry* newest[UNDO_CHAINS];
    UndoEntry* oldest[UNDO_CHAINS];
    int32_t count[UNDO_CHAINS];
    uint32_t chunkRoom[UNDO_CHAINS];
    uint8_t* chunkPosition[UNDO_CHAINS];
    int32_t chunkCount;
    int32_t isNull;
    uint32_t listsLogged; // the lists of undolog_pushListOnce, one bit each
};

// A new empty log, registered with its creator.
UndoLog* undolog_new(bool isNull, const char* creatorFile, int32_t creatorLine);
// Unregisters the log and frees it with its chunks, without applying it.
void undolog_free(UndoLog* log);
// Unregisters the log, writes every copy back (chains 0 to 99, newest entry
// first) and frees it; giveBackBlocks gives back the blocks that pools
// gained since their headers were logged. Returns UNDO_APPLIED... (undo.h).
int32_t undolog_apply(UndoLog* log, bool giveBackBlocks);

// Pushes an entry with a copy of length bytes from source.
void undolog_push(UndoLog* log, int chain, intptr_t address, const void* source, uint32_t length, uint16_t kind);
// Pushes the pool's block headers and then its header (its state at the first
// touch in a unit).
void undolog_pushPoolState(UndoLog* log, const PoolHdr* pool);
// Pushes the pool header as it is now.
void undolog_pushPoolHeader(UndoLog* log, const PoolHdr* pool);
// Pushes a list mark with the list's elements.
void undolog_pushList(UndoLog* log, intptr_t mark, OCL list);
// Pushes a list mark with the list's elements at the list's first change in
// the log only: backing out writes the oldest copy last, so later copies
// would change nothing, and copying a long list at every change would make a
// unit of n changes cost n times the list.
void undolog_pushListOnce(UndoLog* log, intptr_t mark);
// Pushes the current selection, the object to scroll to and the selection set.
void undolog_pushSelectionState(UndoLog* log);
// The process-wide list a list mark stands for, as it is now.
OCL undolog_listOfMark(intptr_t mark);

// The menu unit's log and the automatic check's redo log; null when none.
UndoLog* undounit_menu();
const UndoLog* undocheck_redoLog();

// Visits every entry, chain by chain from 0 to 99, each from its oldest to
// its newest.
template <typename Visit> void undolog_forEachEntry(const UndoLog* log, Visit visit)
{
    for (int chain = 0; chain < UNDO_CHAINS; ++chain) {
        for (const UndoEntry* e = log->oldest[chain]; e != nullptr; e = e->newer)
            visit(chain, *e);
    }
}
