#include "undolog.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/undocheck.h"
#include "opmem.h"
#include "undoreg.h"

namespace {

constexpr uint32_t CHUNK_BYTES = 8192;
constexpr uint32_t POOLHDR_HEAD = offsetof(PoolHdr, blocks);

// Copies are placed at pointer alignment, so that every entry is aligned.
uint32_t placedSize(uint32_t length)
{
    constexpr uint32_t align = alignof(UndoEntry);
    return static_cast<uint32_t>(sizeof(UndoEntry)) + (length + align - 1) / align * align;
}

// An entry of the chain with room for its copy, linked as the newest.
UndoEntry* place(UndoLog* log, int chain, intptr_t address, uint32_t length, uint16_t kind)
{
    LOCALASSERT(chain >= 0 && chain < UNDO_CHAINS);
    if (getAutoUndoCheck())
        undoreg_checkSequence(log);
    uint32_t needed = placedSize(length);
    bool chunkStart = log->chunkRoom[chain] < needed;
    if (chunkStart) {
        // The rest of the old chunk stays unused: entries never span chunks.
        // Not zeroed: place writes every field of an entry, and its copy is
        // written whole.
        uint32_t bytes = std::max(CHUNK_BYTES, needed);
        log->chunkPosition[chain] = static_cast<uint8_t*>(op_allocMemNZ(bytes));
        log->chunkRoom[chain] = bytes;
        ++log->chunkCount;
    }
    auto* entry = reinterpret_cast<UndoEntry*>(log->chunkPosition[chain]);
    log->chunkPosition[chain] += needed;
    log->chunkRoom[chain] -= needed;
    entry->address = address;
    entry->length = length;
    entry->kind = kind;
    entry->chunkStart = chunkStart ? 1 : 0;
    std::fill(std::begin(entry->reserved), std::end(entry->reserved), uint16_t{0});
    entry->newer = nullptr;
    entry->older = log->newest[chain];
    if (entry->older != nullptr)
        entry->older->newer = entry;
    else
        log->oldest[chain] = entry;
    log->newest[chain] = entry;
    ++log->count[chain];
    return entry;
}

struct ListOfMark {
    intptr_t mark;
    OCL (*get)();
    OCL (*set)(OCL);
};

constexpr ListOfMark kLists[] = {
    {UNDO_MARK_HOSORPHANS, &getOCLHosOrphans, &setOCLHosOrphans},
    {UNDO_MARK_PCUORPHANS, &getOCLPCuOrphans, &setOCLPCuOrphans},
    {UNDO_MARK_SELECTION, &getOCLSelected, &setOCLSelected},
    {UNDO_MARK_SWITCHORPHANS, &getOCLSwitchOrphans, &setOCLSwitchOrphans},
};

const ListOfMark& listOf(intptr_t mark)
{
    for (const ListOfMark& l : kLists) {
        if (l.mark == mark)
            return l;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// Replaces the process-wide list by a new one with the copied elements (the
// selection as a set), or by none when none existed.
void rebuildList(const UndoEntry& entry)
{
    const ListOfMark& l = listOf(entry.address);
    OCL rebuilt = nullptr;
    if (entry.kind != UNDO_KIND_NOLIST) {
        auto count = static_cast<int32_t>(entry.length / sizeof(intptr_t));
        const auto* elements = reinterpret_cast<const intptr_t*>(entry.copy());
        rebuilt = entry.address == UNDO_MARK_SELECTION ? set_new(count) : ocl_new(count);
        if (entry.address == UNDO_MARK_SELECTION) {
            SetCollector selection(&rebuilt);
            for (int32_t i = 0; i < count; ++i)
                selection.add(elements[i]);
        } else {
            for (int32_t i = 0; i < count; ++i)
                rebuilt = ocl_add(rebuilt, elements[i]);
        }
    }
    if (OCL current = l.get())
        ocl_del(current);
    l.set(rebuilt);
}

// Writes a pool header back; the blocks the pool gained since are given
// back first when asked (otherwise they stay allocated and listed beyond the
// block count, for a redo that takes them up again).
void restorePool(const UndoEntry& entry, bool giveBackBlocks)
{
    auto* pool = reinterpret_cast<PoolHdr*>(entry.address);
    int32_t noted;
    std::memcpy(&noted, entry.copy() + offsetof(PoolHdr, blockCount), sizeof noted);
    LOCALASSERT(entry.length == POOLHDR_HEAD + static_cast<uint32_t>(noted) * sizeof(PoolBlock*));
    if (giveBackBlocks) {
        for (int32_t b = noted; b < pool->blockCount; ++b) {
            opmem_giveBackBlockMem(pool->blocks[b]);
            pool->blocks[b] = nullptr;
        }
    }
    std::memcpy(pool, entry.copy(), entry.length);
}

struct ApplyState {
    bool giveBackBlocks;
    bool update = false;
    bool build = false;
};

void applyEntry(const UndoEntry& entry, ApplyState& state)
{
    if (entry.address == UNDO_MARK_UPDATE)
        state.update = true;
    else if (entry.address == UNDO_MARK_BUILD)
        state.build = true;
    else if (entry.isMark())
        rebuildList(entry);
    else if (entry.kind == UNDO_KIND_POOL)
        restorePool(entry, state.giveBackBlocks);
    else
        std::memcpy(reinterpret_cast<void*>(entry.address), entry.copy(), entry.length);
}

// Takes the entries of every chain from the newest to the oldest, hands each
// to visit and frees the chunks as their first entries go; then frees the log.
template <typename Visit> void release(UndoLog* log, Visit visit)
{
    for (int chain = 0; chain < UNDO_CHAINS; ++chain) {
        UndoEntry* entry = log->newest[chain];
        while (entry != nullptr) {
            UndoEntry* older = entry->older;
            visit(*entry);
            if (entry->chunkStart)
                op_freeMem(entry);
            entry = older;
        }
    }
    op_freeMem(log);
}

} // namespace

UndoLog* undolog_new(bool isNull, const char* creatorFile, int32_t creatorLine)
{
    auto* log = static_cast<UndoLog*>(op_allocMem(sizeof(UndoLog)));
    log->isNull = isNull ? 1 : 0;
    undoreg_register(log, creatorFile, creatorLine);
    return log;
}

void undolog_free(UndoLog* log)
{
    undoreg_unregister(log);
    release(log, [](const UndoEntry&) {});
}

int32_t undolog_apply(UndoLog* log, bool giveBackBlocks)
{
    undoreg_unregister(log);
    op_noteStoreRewritten();
    ApplyState state{giveBackBlocks};
    release(log, [&](const UndoEntry& entry) { applyEntry(entry, state); });
    return state.build ? UNDO_APPLIED_BUILD : state.update ? UNDO_APPLIED_UPDATE : UNDO_APPLIED;
}

void undolog_push(UndoLog* log, int chain, intptr_t address, const void* source, uint32_t length, uint16_t kind)
{
    UndoEntry* entry = place(log, chain, address, length, kind);
    if (length > 0)
        std::memcpy(entry->copy(), source, length);
}

void undolog_pushPoolHeader(UndoLog* log, const PoolHdr* pool)
{
    // Only the block pointers in use: a pool header has room for 20000.
    uint32_t length = POOLHDR_HEAD + static_cast<uint32_t>(pool->blockCount) * sizeof(PoolBlock*);
    undolog_push(log, pool->index, reinterpret_cast<intptr_t>(pool), pool, length, UNDO_KIND_POOL);
}

void undolog_pushPoolState(UndoLog* log, const PoolHdr* pool)
{
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        const PoolBlock* block = pool->blocks[b];
        undolog_push(log, pool->index, reinterpret_cast<intptr_t>(block), block, sizeof(PoolBlock), UNDO_KIND_BLOCK);
    }
    undolog_pushPoolHeader(log, pool);
}

void undolog_pushList(UndoLog* log, intptr_t mark, OCL list)
{
    listOf(mark); // an unknown mark fails here, not when the log is applied
    if (list == nullptr) {
        place(log, UNDO_DATA_CHAIN, mark, 0, UNDO_KIND_NOLIST);
        return;
    }
    int32_t count = ocl_size(list);
    UndoEntry* entry =
        place(log, UNDO_DATA_CHAIN, mark, static_cast<uint32_t>(count) * sizeof(intptr_t), UNDO_KIND_DATA);
    auto* elements = reinterpret_cast<intptr_t*>(entry->copy());
    for (int32_t i = 0; i < count; ++i)
        elements[i] = ocl_at(list, i);
}

void undolog_pushListOnce(UndoLog* log, intptr_t mark)
{
    const uint32_t bit = 1u << (&listOf(mark) - kLists);
    if (log->listsLogged & bit)
        return;
    log->listsLogged |= bit;
    undolog_pushList(log, mark, listOf(mark).get());
}

void undolog_pushSelectionState(UndoLog* log)
{
    for (tagHEADER** word : {oglobals_curSelectionAddr(), oglobals_gotoObjectAddr()})
        undolog_push(log, UNDO_DATA_CHAIN, reinterpret_cast<intptr_t>(word), word, sizeof *word, UNDO_KIND_DATA);
    undolog_pushList(log, UNDO_MARK_SELECTION, getOCLSelected());
}

OCL undolog_listOfMark(intptr_t mark)
{
    return listOf(mark).get();
}
