// Record numbering and record references: how the configuration file names
// pooled records, and the checks on both sides of the file.
//
// Saving numbers every slot (a record's number is then its slot position)
// and encodes each record with relabs_encodeRecord, whose references name
// their targets by pool index and number; the store stays in absolute form
// meanwhile. Reading places each record in the slot its number names,
// decoded (recimage_decode with relabs_refMap) with its references still
// relative, reads the machine and orphan lists in relative form too, and
// once everything is in place turns the whole store absolute with
// relabs_makeAbsolute: a file whose references name anything but a record
// in use of a type the field allows is refused, never trusted. When the
// read left free slots, rdwrt_compactPools closes the holes: in the pools
// that have them it numbers the records in use, points every reference to
// them at the slot its target's number names and moves the records there.
//
// A breach found while saving or making relative is a fault of the program:
// an internal failure reported as "relabs1" (numbering, the store walk, list
// entries) or "relabs2" (a field of a record), after a line naming the field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objs/divisor.h"
#include "objs/objhdr.h"
#include "objs/op.h"
#include "objs/recimage.h"

// Record reference: bit 31 set, pool index in bits 24 to 30, record number in
// bits 0 to 23. The null reference is 0.
constexpr uint32_t RELABS_REF_BIT = 0x80000000u;
constexpr uint32_t RELABS_MAX_RECNO = 0x00FFFFFFu;

constexpr uint32_t relabs_makeRef(uint32_t poolIndex, uint32_t recno)
{
    return RELABS_REF_BIT | (poolIndex & 0x7F) << 24 | (recno & RELABS_MAX_RECNO);
}
constexpr uint32_t relabs_refPool(uint32_t ref)
{
    return ref >> 24 & 0x7F;
}
constexpr uint32_t relabs_refNumber(uint32_t ref)
{
    return ref & RELABS_MAX_RECNO;
}

// Numbers the records in use of every pool, each pool from 0 in walk order,
// into their headers: with allSlots every slot counts, free ones included,
// so that a number is the slot position; otherwise only records in use
// count (for compaction, where records then move to exactly those places).
void relabs_assignRecNumbers(bool allSlots);

// The pools' blocks by address, for one pass over a store that does not
// change meanwhile: which pool's slot an address is, found through the span
// it lies in (a small hash of the 2 MiB chunks that hold blocks, each with a
// table of its 16 KiB spans holding the first two blocks that reach into
// it), without reading the record there.
class RelabsBlockIndex {
public:
    // A slot an address names.
    struct Slot {
        uint32_t pool;     // index
        uint32_t position; // in its pool
        bool whole;        // its block is one that the maker called whole
    };

    // whole(ctx, pool index, b), when given, is asked once for every block,
    // b its place in the pool's block table.
    explicit RelabsBlockIndex(bool (*whole)(const void* ctx, uint32_t pool, uint32_t block) = nullptr,
                              const void* ctx = nullptr);

    // Inline, as it runs once for every reference a save writes: one load
    // of a span's entry for nearly every address. False for an address that
    // is no slot of a block.
    bool find(const void* address, Slot* slot) const
    {
        auto at = reinterpret_cast<uintptr_t>(address);
        const Block* block = blockOf(at);
        return block != nullptr && slotIn(*block, at, slot);
    }

    // The block of the last address found by one caller: an address in it
    // is found without the span's entry (which a large store's index holds
    // beyond the nearest cache).
    class Hint;

    // find, trying the hint's block first and keeping the block found in it.
    bool find(const void* address, Slot* slot, Hint& hint) const
    {
        auto at = reinterpret_cast<uintptr_t>(address);
        if (at - hint.block_.start >= hint.block_.length) {
            const Block* block = blockOf(at);
            if (block == nullptr)
                return false;
            hint.block_ = *block;
        }
        return slotIn(hint.block_, at, slot);
    }

    // The block holding the address is no longer one the maker called whole.
    void unmarkWhole(const void* address);

    // The pool whose block has a slot at the address, and the slot's
    // position; null for any other address.
    const PoolHdr* slotOf(const void* address, uint32_t* position) const
    {
        Slot slot;
        if (!find(address, &slot))
            return nullptr;
        *position = slot.position;
        return pools_[slot.pool];
    }

private:
    static constexpr unsigned SPAN_BITS = 14;
    static constexpr unsigned CHUNK_BITS = 21;
    static constexpr uint32_t SPANS = 1u << (CHUNK_BITS - SPAN_BITS);
    static constexpr uintptr_t NO_CHUNK = ~uintptr_t{0};
    static constexpr uint32_t NO_BLOCK = ~uint32_t{0};

    // 16 bytes, so that the index of a large store stays in the cache; a
    // pool's blocks share its record size.
    struct Block {
        uintptr_t start;      // the first slot
        uint32_t first : 31;  // the position of the first slot
        uint32_t whole : 1;   // as the maker's whole() said
        uint32_t length : 25; // of its slots, in bytes
        uint32_t pool : 7;    // index

        uintptr_t end() const { return start + length; }
    };
    static_assert(sizeof(Block) == 16);
    static constexpr uint32_t MAX_BLOCK_LENGTH = (1u << 25) - 1;

public:
    class Hint {
        friend class RelabsBlockIndex;
        Block block_{0, 0, 0, 0, 0};
    };

private:
    // The first block that reaches into the span and the block behind it;
    // in one half of a cache line.
    struct alignas(32) Span {
        Block first;
        Block second;
    };

    // The block an address of span k lies in or before, when it lies behind
    // the span's second block (a span that more blocks reach into); null
    // for a span no block reaches into.
    const Block* beyondSecond(uintptr_t at, uint32_t k) const;

    // The block the address lies in; null for an address in none.
    const Block* blockOf(uintptr_t at) const
    {
        uint32_t spans = spansOf(at >> CHUNK_BITS);
        if (spans == NO_BLOCK)
            return nullptr;
        uint32_t k = spans + ((at >> SPAN_BITS) & (SPANS - 1));
        const Span& span = spans_[k];
        const Block* block = at < span.first.end() ? &span.first : &span.second;
        if (at >= block->end() && (block = beyondSecond(at, k)) == nullptr)
            return nullptr;
        return at >= block->start ? block : nullptr;
    }

    // The slot of the block at the address, which lies in it.
    bool slotIn(const Block& block, uintptr_t at, Slot* slot) const
    {
        const Divisor& size = recordSizes_[block.pool];
        auto offset = static_cast<uint32_t>(at - block.start);
        if (!size.divides(offset))
            return false;
        *slot = {block.pool, block.first + size.quotient(offset), block.whole != 0};
        return true;
    }

    size_t hashOf(uintptr_t chunk) const { return static_cast<size_t>(chunk * 0x9E3779B97F4A7C15ull >> 7) & mask_; }
    // The first of the chunk's span entries, NO_BLOCK for a chunk without blocks.
    uint32_t spansOf(uintptr_t chunk) const
    {
        for (size_t h = hashOf(chunk);; h = (h + 1) & mask_) {
            if (chunks_[h].id == chunk)
                return chunks_[h].spans;
            if (chunks_[h].id == NO_CHUNK)
                return NO_BLOCK;
        }
    }

    const PoolHdr* pools_[OBJ_POOL_COUNT] = {};
    Divisor recordSizes_[OBJ_POOL_COUNT];
    std::vector<Block> blocks_; // by address
    size_t mask_ = 0;
    // A chunk's id and the first of its span entries side by side, so that
    // finding them is one load.
    struct Chunk {
        uintptr_t id = NO_CHUNK;
        uint32_t spans = 0;
    };
    std::vector<Chunk> chunks_; // hashed by id
    std::vector<Span> spans_;
    std::vector<uint32_t> spanFirst_; // the index in blocks_ of each span's first block
};

// The numbering of one save, for as long as the save lasts: every slot is
// numbered by its position (as relabs_assignRecNumbers(true) numbers them),
// and encoding a reference takes its target's number and type from an index
// of the pools made at the start instead of reading the target. The store
// must not change meanwhile. The slots of a block that counts no free slot,
// in a pool with a record in use, are not read at the start (on a large
// store a pass over all its memory):
// the index takes every one of them for a record of the pool, and the
// writer's walk (relabs_forEachSaved) numbers them as it reaches the block.
// A save that ends before its walk reached every such block has every slot
// numbered at its end.
class RelabsSaveNumbering {
public:
    RelabsSaveNumbering();
    ~RelabsSaveNumbering();
    RelabsSaveNumbering(const RelabsSaveNumbering&) = delete;
    RelabsSaveNumbering& operator=(const RelabsSaveNumbering&) = delete;
};

// Within a save's numbering, the slots of a block that counts no free slot,
// numbered before the writer encodes any of its records. A slot there that
// holds no record of the pool (the block's count is wrong) makes
// the index read the block's slots and check every record of the store
// again: a reference that named that slot is an internal failure, as
// naming any slot without a record is.
void relabs_numberFullBlock(PoolBlock* block);

// The records in use of a pool in walk order, as op_forEachLive gives
// them, within a save's numbering: each is numbered when visited.
template <typename Visit> bool relabs_forEachSaved(const PoolHdr* pool, Visit visit)
{
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        PoolBlock* block = pool->blocks[b];
        if (block->freeSlots == 0)
            relabs_numberFullBlock(block);
        if (!op_forEachLiveIn(block, visit))
            return false;
    }
    return true;
}

// Why a record reference read from a file names no record.
enum RELABSREF : uint32_t {
    RELABSREF_OK = 0,
    RELABSREF_FORM,   // bit 31 is clear
    RELABSREF_POOL,   // pool index 79 or above
    RELABSREF_NUMBER, // number beyond the pool's slots
    RELABSREF_SLOT,   // the slot holds no record of its pool
    RELABSREF_NULL,   // a list entry that must be set is 0
    RELABSREF_TYPE,   // a list entry names a record of another type
};

// Writing (after relabs_assignRecNumbers(true), as a RelabsSaveNumbering does).

// The reference of a record in use, 0 for null. A record that cannot be
// named (no block, numbering not current, number beyond 24 bits) is an
// internal failure.
uint32_t relabs_toRelative(const tagHEADER* record);
// The file image of a record in use and its length (squeezed arrays, a saved
// string's text); capacity must hold fieldtab_imageSize of its type. A record
// whose type differs from its pool's, or a reference the field does not
// allow, is an internal failure naming the field.
uint32_t relabs_encodeRecord(const tagHEADER* record, uint8_t* image, uint32_t capacity);
// relabs_encodeRecord for the records of one pool, its field walk and the
// numbering taken once for them all.
class RelabsPoolEncoder {
public:
    explicit RelabsPoolEncoder(const PoolHdr* pool);
    RelabsPoolEncoder(const RelabsPoolEncoder&) = delete;
    RelabsPoolEncoder& operator=(const RelabsPoolEncoder&) = delete;
    // A record of another pool or type is an internal failure.
    uint32_t encode(const tagHEADER* record, uint8_t* image, uint32_t capacity) const;
    // Within a save's numbering, the most records that encodeRun takes at
    // once (RecEncoder::runLength); 0 where it takes none.
    uint32_t runLength() const { return encoder_.runLength(); }
    // The images of n records of the pool, each of fieldtab_imageSize of
    // its type, record i's at out + i * stride, their references looked up
    // at once. False where a record is at fault or of another pool or type:
    // encoding the records one by one then fails at the first of them.
    bool encodeRun(const tagHEADER* const* records, uint32_t n, uint8_t* out, size_t stride) const;

private:
    // A record in use of the pool and of its type.
    bool holds(const tagHEADER* record) const;

    const PoolHdr* pool_;
    OBJTYPEID type_;
    RecRefMap map_;
    RecEncoder encoder_;
};
// The reference of an entry of the machine list or an orphan list, which
// must be a record of the list's type (internal failure otherwise).
uint32_t relabs_listRef(const tagHEADER* entry, OBJTYPEID type);

// Reading.

// The numbering side of the image code (recimage.h) for the current pools.
RecRefMap relabs_refMap();
// The record a reference read from a file names: 0 gives null. Anything but
// a record in use of the pool the reference names is refused.
RELABSREF relabs_toAbsolute(uint32_t ref, tagHEADER** record);
// An entry of the machine list or an orphan list read from a file: it must
// name a record of the list's type.
RELABSREF relabs_listEntry(uint32_t ref, OBJTYPEID type, tagHEADER** entry);

// The first reference of the store that does not resolve.
struct RelabsBreach {
    RECIMG err;                 // the image code's finding; RECIMG_BADREF: see ref
    RELABSREF ref;              // for RECIMG_BADREF, why the reference names no record
    const tagHEADER* record;    // null for an entry of a list
    const RecField* field;      // null for a record whose type is not its pool's
    uint32_t imgOff;            // the field's offset in the full image; a list's entry
    uint32_t value;             // the reference read, 0 when there is none
    const char* list = nullptr; // the list's name, for an entry of a list
    OBJTYPEID listType = TYPE_FREE;
};

// The slots in use of every pool by pool index, a bit per slot (bit n % 64
// of word n / 64), as a reader that placed every record knows them.
using RelabsSlotsInUse = std::array<std::vector<uint64_t>, OBJ_POOL_COUNT>;

// Resolves the references of every record in use, pool by pool in walk
// order, after every record of a file has been decoded into its slot. False
// at the first breach, which *breach describes; the store is then unusable
// and must be reset. With inUse given (and taken), the slots are not read
// to learn which hold records: on a large store a cache miss per slot.
bool relabs_resolveStore(RelabsBreach* breach, RelabsSlotsInUse* inUse = nullptr);
// Turns the machine list's entries and the orphan lists' elements, as read,
// into addresses, each checked to name a record of its list's type. False at
// the first breach, which *breach describes.
bool relabs_resolveLists(RelabsBreach* breach);

// Turns every reference of every record in use, the machine list's entries
// and the orphan lists' elements into record references in place, after
// relabs_assignRecNumbers: each checked as saving checks it (an internal
// failure otherwise). Nothing else may read the store until
// relabs_makeAbsolute.
void relabs_makeRelative();
// Turns them all back into addresses, checked as a file's references are
// (relabs_resolveStore, then the lists), and recomputes the derived
// pointers. False at the first breach, which *breach describes (the store
// is then unusable and must be reset); without a breach to fill, a breach
// is an internal failure, as after relabs_makeRelative it is one.
bool relabs_makeAbsolute(RelabsBreach* breach = nullptr, RelabsSlotsInUse* inUse = nullptr);

// Pools marked by their index.
using RelabsPoolSet = std::array<bool, OBJ_POOL_COUNT>;

// Numbers the records in use of pool p from 0 in walk order, as
// relabs_assignRecNumbers(false) numbers every pool.
void relabs_numberInUse(uint32_t p);

// What a read saw of the size-class blocks of a pool that keeps its
// numbers: eachMayName calls visit(visitCtx, n) for each slot n of pool p
// whose block may hold an element that names a record of one of the types,
// and for each slot it saw nothing of. Without it every block is read.
struct RelabsElementsSeen {
    using Visit = void (*)(void* visitCtx, uint32_t slot);
    void (*eachMayName)(const void* ctx, uint32_t p, const TypeSet& types, Visit visit, void* visitCtx) = nullptr;
    const void* ctx = nullptr;
};

// Points every reference of every record in use, the machine list's entries
// and the orphan lists' elements whose target lies in a moving pool at the
// slot that the target's number names in its pool, after those pools'
// records are numbered (relabs_numberInUse) on a store in absolute form
// whose references have passed relabs_makeAbsolute: the moving pools
// compacted (op_compactPool) then hold every target there. The records of
// other pools stay, and are not read as targets; the blocks that `seen`
// says name no moving record are not read at all.
void relabs_pointAtCompactSlots(const RelabsPoolSet& moving, const RelabsElementsSeen& seen = {});

// One line naming the record, the field and what is wrong. Returns out.
char* relabs_describeBreach(const RelabsBreach& breach, char* out, size_t size);
