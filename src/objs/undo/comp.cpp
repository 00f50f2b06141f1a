/*
 * Copies the record pools into a note and later compares the live pools with it, telling the user
 * what differs. The comparison goes from pool to block to slot, and the live record's type decides
 * how a slot is judged: by its rule in comprules, as a size-class block, as a string or byte for
 * byte. Results are joined with std::max, so the result codes must rise from COMP_OK over
 * COMP_NODRAWOK to COMP_FAIL. Comparing uses a note up: it alters the copies and frees them at the
 * end.
 */
#include "objs/comp.h"

#include <algorithm>
#include <cstring>

#include <plat/windows.h>

#include "comprules.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objtypes.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/pstring.h"
#include "objs/undocheck.h"
#include "objsbox.h"
#include "objsmsg.h"

namespace {

// A pool as noted: its header fields and a copy of each block below its
// block count (block header and slots).
struct NotedPool {
    uint16_t index;
    uint32_t recordSize;
    uint32_t recordsPerBlock;
    int32_t blockCount;
    uint8_t** blocks;
};

// Size of a block as it lies in memory, header first and slots right after it: 100 slots of 64
// bytes take 6400 bytes plus the header.
uint32_t blockBytes(uint32_t recordsPerBlock, uint32_t recordSize)
{
    return static_cast<uint32_t>(sizeof(PoolBlock)) + recordsPerBlock * recordSize;
}

} // namespace

struct StoreNote {
    NotedPool pools[OBJ_POOL_COUNT];
};

namespace {

StoreNote* g_manualNote = nullptr;

void say(LPCSTR text)
{
    objsbox_warn(nullptr, text);
}

int32_t compareSizeClassBlocks(const uint8_t* live, const uint8_t* noted)
{
    const auto* a = reinterpret_cast<const tagPSC*>(live);
    const auto* b = reinterpret_cast<const tagPSC*>(noted);
    // The sizes must agree before the bytes are compared, because the live size bounds the memcmp
    // over both copies.
    if (a->hdr.type != b->hdr.type || psc_size(a) != psc_size(b)) {
        say("PSC length compare failed.");
        return COMP_FAIL;
    }
    if (std::memcmp(live, noted, psc_size(a)) != 0) {
        say("PSC compare failed.");
        return COMP_FAIL;
    }
    return COMP_OK;
}

int32_t compareStrings(const uint8_t* live, const uint8_t* noted, uint32_t recordSize)
{
    const auto* a = reinterpret_cast<const tagPSTR*>(live);
    const auto* b = reinterpret_cast<const tagPSTR*>(noted);
    if (a->hdr.type != b->hdr.type) {
        say(objsmsg_text(2683));
        return COMP_FAIL;
    }
    // What the slot holds beyond the fixed part bounds the comparison. It also ends at a
    // terminator, so leftover bytes behind a shorter string do not count here.
    int room = static_cast<int>(recordSize - sizeof(tagPSTR));
    if (std::strncmp(string_text(a), string_text(b), static_cast<size_t>(room)) == 0)
        return COMP_OK;
    // Two separate ring buffers, since both texts go into one message.
    LPSTR was = RingString(0);
    LPSTR is = RingString(0);
    lstrcpyn(was, string_text(b), room);
    lstrcpyn(is, string_text(a), room);
    say(objsmsg_text(2684, was, is));
    return COMP_FAIL;
}

int32_t genericMessage(OBJTYPEID type)
{
    switch (type) {
    case TYPE_DEVICE:
        return 2678;
    case TYPE_DIRASSOC:
        return 2675;
    case TYPE_DOMAIN:
        return 2654;
    case TYPE_TAMBOLINK:
        return 2680;
    case TYPE_VIEW:
        return 2685;
    // 0 means no message of its own; compareGeneric then falls back to one that names the pool.
    default:
        return 0;
    }
}

int32_t compareGeneric(const PoolHdr& pool, const uint8_t* live, const uint8_t* noted)
{
    const auto* a = reinterpret_cast<const tagHEADER*>(live);
    const auto* b = reinterpret_cast<const tagHEADER*>(noted);
    // Two free slots are equal whatever bytes their last records left behind.
    if ((a->type == TYPE_FREE && b->type == TYPE_FREE) || std::memcmp(live, noted, pool.recordSize) == 0)
        return COMP_OK;
    // Taken from the pool because either slot may be free and so not tell the type.
    OBJTYPEID type = op_getPoolHdrType(&pool);
    if (int32_t id = genericMessage(type))
        say(objsmsg_text(id));
    else
        say(objsmsg_text(2682, static_cast<int>(pool.index), static_cast<UINT>(type), op_poolName(pool.index)));
    return COMP_FAIL;
}

// One slot; the noted copy takes the live record number, so that numbering
// alone never counts more than 1.
int32_t compareSlot(const PoolHdr& pool, const uint8_t* live, uint8_t* noted)
{
    const auto* a = reinterpret_cast<const tagHEADER*>(live);
    auto* b = reinterpret_cast<tagHEADER*>(noted);
    int32_t result = COMP_OK;
    // Any differing byte counts at least as COMP_NODRAWOK; the model comparison below can only
    // raise that. Records that differ in their number alone stop there, since the numbers are made
    // equal next.
    if ((a->type != TYPE_FREE || b->type != TYPE_FREE) && std::memcmp(live, noted, pool.recordSize) != 0)
        result = COMP_NODRAWOK;
    b->recno = a->recno;
    int32_t model;
    // The live type chooses the comparison. A noted slot of another type still fails, as each
    // branch also compares the types.
    if (const CompRule* rule = comprules_of(a->type)) {
        model = comprules_agree(*rule, live, noted) ? COMP_OK : COMP_FAIL;
        if (model == COMP_FAIL)
            say(objsmsg_text(comprules_message(*rule)));
    } else if (pscIsClassCode(a->type)) {
        model = compareSizeClassBlocks(live, noted);
    } else if (pstrIsClassCode(a->type)) {
        model = compareStrings(live, noted, pool.recordSize);
    } else {
        // Old-form panels are converted when read: none is ever in memory.
        LOCALASSERT(a->type != TYPE_OLDPANEL);
        model = compareGeneric(pool, live, noted);
    }
    return std::max(result, model);
}

// Slots are matched by position, so a record that moved to another slot counts as different. Pools
// of TYPE_DIRASSOC may have changed their slots per block or lost blocks; for other pools either
// is a failure.
int32_t comparePool(const PoolHdr& pool, NotedPool& noted)
{
    bool dirAssoc = op_getPoolHdrType(&pool) == TYPE_DIRASSOC;
    if (pool.index != noted.index || pool.recordSize != noted.recordSize ||
        (!dirAssoc && (pool.recordsPerBlock != noted.recordsPerBlock || noted.blockCount > pool.blockCount))) {
        say(objsmsg_text(2674, static_cast<int>(pool.index), static_cast<UINT>(op_getPoolHdrType(&pool)),
                         op_poolName(pool.index)));
        return COMP_FAIL;
    }
    int32_t result = COMP_OK;
    // With unequal block sizes only the slots present in both are compared.
    uint32_t slots = std::min(pool.recordsPerBlock, noted.recordsPerBlock);
    for (int32_t b = 0; b < pool.blockCount; ++b) {
        const PoolBlock* block = pool.blocks[b];
        // A block added since the note is accepted only while all its slots are free: with 2
        // blocks noted and 3 live, the third must be empty.
        if (b >= noted.blockCount) {
            if (block->freeSlots != pool.recordsPerBlock) {
                say("PoolHdr compare failed. PoolHdr had extra non-empty pool.");
                result = COMP_FAIL;
            }
            continue;
        }
        const auto* live = reinterpret_cast<const uint8_t*>(block + 1);
        // Both sides skip the block header, so its counters never cause a difference.
        uint8_t* copy = noted.blocks[b] + sizeof(PoolBlock);
        for (uint32_t s = 0; s < slots; ++s)
            result = std::max(result, compareSlot(pool, live + s * pool.recordSize, copy + s * pool.recordSize));
    }
    return result;
}

} // namespace

// The caller owns the note and must give it to comp_compareWithNote or comp_deleteNote, which free
// it.
StoreNote* comp_noteStore()
{
    auto* note = static_cast<StoreNote*>(op_allocMem(sizeof(StoreNote)));
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(i));
        NotedPool& n = note->pools[i];
        n = {pool->index, pool->recordSize, pool->recordsPerBlock, pool->blockCount, nullptr};
        // A pool without blocks keeps a null block list and a count of 0, so comp_deleteNote frees
        // no copies for it.
        if (n.blockCount == 0)
            continue;
        n.blocks = static_cast<uint8_t**>(op_allocMem(static_cast<uint32_t>(n.blockCount) * sizeof(uint8_t*)));
        uint32_t bytes = blockBytes(n.recordsPerBlock, n.recordSize);
        for (int32_t b = 0; b < n.blockCount; ++b) {
            n.blocks[b] = static_cast<uint8_t*>(op_allocMemNZ(bytes));
            std::memcpy(n.blocks[b], pool->blocks[b], bytes);
        }
    }
    return note;
}

int32_t comp_compareWithNote(StoreNote* note)
{
    LOCALASSERT(note != nullptr);
    int32_t result = COMP_OK;
    // Goes on after a failure, so every differing pool is reported in one run.
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i)
        result = std::max(result, comparePool(*op_getPoolHdr(op_typeOfPoolIndex(i)), note->pools[i]));
    comp_deleteNote(note);
    return result;
}

void comp_deleteNote(StoreNote* note)
{
    if (note == nullptr)
        return;
    for (NotedPool& n : note->pools) {
        for (int32_t b = 0; b < n.blockCount; ++b)
            op_freeMem(n.blocks[b]);
        op_freeMem(n.blocks);
    }
    op_freeMem(note);
}

void comp_takeNote()
{
    // A note still in the slot is given up: nothing else refers to it.
    comp_deleteNote(g_manualNote);
    g_manualNote = comp_noteStore();
    say(objsmsg_text(2650));
}

// Returns 1 when the model is unchanged, even if drawing state differs, and 0 on a failure or
// without a note. A failure needs no closing message, as the comparison has shown its own.
int32_t comp_checkNote()
{
    if (g_manualNote == nullptr) {
        MessageBeep(0xFFFFFFFF);
        objsbox_show(nullptr, "Cannot compare, no configuration noted.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    int32_t result = comp_compareWithNote(g_manualNote);
    // The comparison freed the note, so the pointer must be cleared or a later call would free it
    // again.
    g_manualNote = nullptr;
    if (result == COMP_OK)
        say(objsmsg_text(2651));
    else if (result == COMP_NODRAWOK)
        say(objsmsg_text(2652));
    return result != COMP_FAIL;
}

void comp_freeNote()
{
    comp_deleteNote(g_manualNote);
    g_manualNote = nullptr;
}

// Only passes the call on; the manual note is not touched here.
void comp_noteAgainQuietly()
{
    undo_takeFinalNotePrivate();
}
