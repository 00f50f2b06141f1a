#include "objs/relabs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <plat/workers.h>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "rdwrt_format.h"

namespace {

// The last reference that resolving looked up, and what it found: the
// breach report names it. One per thread: pools resolve side by side.
struct LastLookup {
    uint32_t ref;
    RELABSREF found;
};
thread_local LastLookup g_last{};

PoolHdr* poolAt(uint32_t index)
{
    return op_getPoolHdr(op_typeOfPoolIndex(static_cast<int32_t>(index)));
}

// A record in use that holds the type of the pool it lies in.
bool inUseInPool(const tagHEADER* record, const PoolHdr* pool)
{
    return record->type != TYPE_FREE && record->type == op_getPoolHdrType(pool);
}

// Calls visit for every record in use of pool p in walk order while it returns true.
template <typename Visit> bool forPoolRecords(uint32_t p, Visit& visit)
{
    return op_forAllObjects(
               op_typeOfPoolIndex(static_cast<int32_t>(p)),
               [](tagHEADER* record, void* data) { return (*static_cast<Visit*>(data))(record) ? 1 : 0; }, &visit) != 0;
}

// Calls visit(slot, n) for every slot of the block, n its slot position,
// without a call per slot.
template <typename Visit> void forBlockSlots(const PoolBlock* block, Visit visit)
{
    uint32_t n = block->index * block->pool->recordsPerBlock;
    for (auto* slot = reinterpret_cast<uint8_t*>(const_cast<PoolBlock*>(block) + 1);
         slot <= reinterpret_cast<uint8_t*>(block->lastSlot); slot += block->recordSize, ++n)
        visit(reinterpret_cast<tagHEADER*>(slot), n);
}

// The slot that the record's number names in the pool of its type must be
// the record itself: checked from the pool's block table, without loading
// the record's block header (a cache miss per reference on a large store).
uint32_t refOf(void*, const tagHEADER* target)
{
    if (target->block == nullptr || target->recno > RELABS_MAX_RECNO || target->type < OBJTYPE_FIRST ||
        target->type > OBJTYPE_LAST)
        return 0;
    const PoolHdr* pool = op_getPoolHdr(target->type);
    if (op_slotAt(pool, target->recno) != target)
        return 0;
    return relabs_makeRef(pool->index, target->recno);
}

// The slots of every pool for one pass over a store that does not change
// meanwhile: a bit per slot that holds a record in use of the pool's type,
// taken in one walk, so that checking a reference's target need not load it
// (on a large store a cache miss per reference); and the slot a record
// number names, from the pool's block table without a call or a divide per
// reference.
class PoolSlots {
public:
    // visit(record, n) sees every slot that holds a record on the way. With
    // fullUnread the slots of a block that counts no free slot are not
    // read, but in a pool without records in use (which a save passes by):
    // the block is taken for whole, its bits stay clear.
    template <typename Visit> explicit PoolSlots(Visit visit, bool fullUnread = false)
    {
        for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
            PoolHdr* pool = poolAt(p);
            Pool& slots = take(p, pool);
            slots.whole.assign(slots.blockCount, 1);
            const bool trustsCounts = fullUnread && !op_poolIsEmpty(pool);
            for (int32_t b = 0; b < pool->blockCount; ++b) {
                if (trustsCounts && pool->blocks[b]->freeSlots == 0)
                    ++unread_;
                else
                    readBlock(p, static_cast<uint32_t>(b), visit);
            }
        }
    }

    // The slots in use as given, none of them read; no block is known whole.
    explicit PoolSlots(RelabsSlotsInUse& inUse)
    {
        for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
            Pool& slots = take(p, poolAt(p));
            slots.bits = std::move(inUse[p]);
            slots.whole.assign(slots.blockCount, 0);
            slots.words = slots.bits.size();
        }
    }

    // Blocks that the constructor did not read.
    uint32_t unread() const { return unread_; }

    // The blocks of every pool.
    size_t blocks() const
    {
        size_t n = 0;
        for (const Pool& pool : pools_)
            n += pool.blockCount;
        return n;
    }

    // Reads the slots of block b (its place in the pool's block table) of
    // pool p: visit(record, n) sees every slot that holds a record.
    template <typename Visit> void readBlock(uint32_t p, uint32_t b, Visit& visit)
    {
        Pool& slots = pools_[p];
        forBlockSlots(slots.blocks[b], [&](tagHEADER* record, uint32_t n) {
            if (record->type != TYPE_FREE)
                visit(record, n);
            if (record->type == slots.type)
                slots.add(n);
            else
                slots.whole[b] = 0;
        });
        slots.words = slots.bits.size();
    }

    OBJTYPEID typeOf(uint32_t p) const { return pools_[p].type; }

    // The record in use in slot n of pool p, of the pool's type.
    bool has(uint32_t p, uint32_t n) const
    {
        const Pool& pool = pools_[p];
        return n / 64 < pool.words && (pool.bits[n / 64] >> (n % 64) & 1) != 0;
    }

    // Every slot of block b (its place in the pool's block table) of pool p
    // holds a record in use of the pool's type, as far as known.
    bool whole(uint32_t p, uint32_t b) const { return pools_[p].whole[b] != 0; }

    // Slot n of pool p, as op_slotAt finds it; null beyond the pool's blocks.
    tagHEADER* slotAt(uint32_t p, uint32_t n) const
    {
        const Pool& pool = pools_[p];
        uint32_t b = pool.perBlock.quotient(n);
        if (b >= pool.blockCount)
            return nullptr;
        auto* first = reinterpret_cast<uint8_t*>(pool.blocks[b] + 1);
        return reinterpret_cast<tagHEADER*>(first + size_t{n - b * pool.perBlock.value()} * pool.recordSize);
    }

    // The record in use that a record reference names, and its type; null
    // for anything else.
    tagHEADER* recordOf(uint32_t ref, OBJTYPEID* type) const
    {
        const uint32_t p = relabs_refPool(ref);
        if ((ref & RELABS_REF_BIT) == 0 || p >= OBJ_POOL_COUNT)
            return nullptr;
        const uint32_t n = relabs_refNumber(ref);
        // A slot in use lies in a block: the rarer test second.
        if (!has(p, n))
            return nullptr;
        tagHEADER* slot = slotAt(p, n);
        if (slot == nullptr)
            return nullptr;
        *type = pools_[p].type;
        return slot;
    }

private:
    struct Pool;

    Pool& take(uint32_t p, PoolHdr* pool)
    {
        Pool& slots = pools_[p];
        slots.type = op_getPoolHdrType(pool);
        slots.blocks = pool->blocks;
        slots.blockCount = static_cast<uint32_t>(pool->blockCount);
        slots.perBlock = Divisor(std::max<uint32_t>(pool->recordsPerBlock, 1));
        slots.recordSize = pool->recordSize;
        return slots;
    }

    struct Pool {
        OBJTYPEID type = TYPE_FREE;
        PoolBlock* const* blocks = nullptr;
        uint32_t blockCount = 0;
        Divisor perBlock;
        uint32_t recordSize = 0;
        std::vector<uint64_t> bits;
        size_t words = 0; // bits.size(), once taken, at hand for every reference
        // A byte per block, written at each slot that breaks it: cheaper
        // than a bit's read-modify-write.
        std::vector<uint8_t> whole;

        void add(uint32_t n)
        {
            if (n / 64 >= bits.size())
                bits.resize(n / 64 + 1);
            bits[n / 64] |= uint64_t{1} << (n % 64);
        }
    };

    Pool pools_[OBJ_POOL_COUNT];
    uint32_t unread_ = 0;
};

// The slots in use, taken once at the start of a save with the block index:
// encoding a reference then finds its target's number and type without
// reading the target, which on a large store waited on memory at nearly
// every reference.
class SaveIndex {
public:
    // Numbers every slot by its position on the way, as
    // relabs_assignRecNumbers(true) does, but those of the blocks that count
    // no free slot: numberFull numbers them as the writer reaches them.
    SaveIndex()
        : slots_(number, true), blocks_([](const void* slots, uint32_t p,
                                           uint32_t b) { return static_cast<const PoolSlots*>(slots)->whole(p, b); },
                                        &slots_)
    {
    }

    ~SaveIndex()
    {
        if (numbered_ < slots_.unread())
            relabs_assignRecNumbers(true);
    }

    void numberFull(PoolBlock* block)
    {
        const uint32_t p = block->pool->index;
        const OBJTYPEID type = slots_.typeOf(p);
        bool whole = true;
        forBlockSlots(block, [&](tagHEADER* record, uint32_t n) {
            if (record->type != TYPE_FREE)
                number(record, n);
            whole = whole && record->type == type;
        });
        ++numbered_;
        if (whole)
            return;
        // What the index said of the block's slots so far was wrong.
        slots_.readBlock(p, block->index, number);
        blocks_.unmarkWhole(block + 1);
        hints_.fill({});
        recheckStore();
    }

    // The references of targets, 0 for null and for an address that is no
    // slot in use of a block. The targets of a run of records mostly lie in
    // few blocks: the block last found near an address is tried first,
    // which spares the index's span table (larger than the nearest cache on
    // a large store) most loads.
    void refsOf(const tagHEADER* const* targets, uint32_t n, uint32_t* refs, OBJTYPEID* types)
    {
        for (uint32_t i = 0; i < n; ++i) {
            OBJTYPEID type = TYPE_FREE;
            refs[i] = targets[i] != nullptr ? refOf(targets[i], hintOf(targets[i]), &type) : 0;
            types[i] = type;
        }
    }

private:
    // A hint for each 32 KiB of the address space, 256 of them in turn: a
    // block holds 16 KiB of images.
    static constexpr size_t HINTS = 256;
    static constexpr unsigned HINT_BITS = 15;

    RelabsBlockIndex::Hint& hintOf(const tagHEADER* target)
    {
        return hints_[(reinterpret_cast<uintptr_t>(target) >> HINT_BITS) % HINTS];
    }

    uint32_t refOf(const tagHEADER* target, RelabsBlockIndex::Hint& hint, OBJTYPEID* type) const
    {
        RelabsBlockIndex::Slot slot;
        if (!blocks_.find(target, &slot, hint) || slot.position > RELABS_MAX_RECNO ||
            (!slot.whole && !slots_.has(slot.pool, slot.position)))
            return 0;
        *type = slots_.typeOf(slot.pool);
        return relabs_makeRef(slot.pool, slot.position);
    }

    // A number already right is not written again, so that a repeated
    // save leaves the records' memory clean.
    static void number(tagHEADER* record, uint32_t n)
    {
        if (record->recno != n)
            record->recno = n;
    }

    // Every record in use encoded once more, with the index as it is now.
    static void recheckStore()
    {
        std::vector<uint8_t> image;
        for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
            const PoolHdr* pool = poolAt(p);
            const RelabsPoolEncoder encoder(pool);
            image.resize(fieldtab_imageSize(op_getPoolHdrType(pool)));
            op_forEachLive(pool, [&](const tagHEADER* record) {
                encoder.encode(record, image.data(), static_cast<uint32_t>(image.size()));
                return true;
            });
        }
    }

    PoolSlots slots_;
    RelabsBlockIndex blocks_;
    std::array<RelabsBlockIndex::Hint, HINTS> hints_{};
    uint32_t numbered_ = 0; // blocks that numberFull numbered
};

SaveIndex* g_saveIndex = nullptr;

void indexedRefsOf(void*, const tagHEADER* const* targets, uint32_t n, uint32_t* refs, OBJTYPEID* types)
{
    g_saveIndex->refsOf(targets, n, refs, types);
}

// The record a reference names, or why it names none: slots.slotAt(pool
// index, number) finds the slot, slots.inUse(pool index, slot, number) says
// whether it holds a record in use of its pool.
template <typename Slots> RELABSREF lookUp(uint32_t ref, tagHEADER** record, const Slots& slots)
{
    *record = nullptr;
    if (ref == 0)
        return RELABSREF_OK;
    if ((ref & RELABS_REF_BIT) == 0)
        return RELABSREF_FORM;
    uint32_t p = relabs_refPool(ref);
    if (p >= OBJ_POOL_COUNT)
        return RELABSREF_POOL;
    tagHEADER* slot = slots.slotAt(p, relabs_refNumber(ref));
    if (slot == nullptr)
        return RELABSREF_NUMBER;
    if (!slots.inUse(p, slot, relabs_refNumber(ref)))
        return RELABSREF_SLOT;
    *record = slot;
    return RELABSREF_OK;
}

// The pools as they stand, each slot read for its type.
struct StoreSlots {
    tagHEADER* slotAt(uint32_t p, uint32_t n) const { return op_slotAt(poolAt(p), n); }
    bool inUse(uint32_t p, const tagHEADER* slot, uint32_t) const { return inUseInPool(slot, poolAt(p)); }
};

// The slots of a resolve pass, taken once.
struct TakenSlots {
    const PoolSlots& slots;
    tagHEADER* slotAt(uint32_t p, uint32_t n) const { return slots.slotAt(p, n); }
    bool inUse(uint32_t p, const tagHEADER*, uint32_t n) const { return slots.has(p, n); }
};

// A record found is in use of the pool that the reference names.
tagHEADER* recordOf(void*, uint32_t ref, OBJTYPEID* type)
{
    tagHEADER* record = nullptr;
    g_last = {ref, lookUp(ref, &record, StoreSlots{})};
    if (record != nullptr)
        *type = op_typeOfPoolIndex(static_cast<int32_t>(relabs_refPool(ref)));
    return record;
}

// The same in a resolve pass, whose context is the PoolSlots it took.
tagHEADER* takenRecordOf(void* ctx, uint32_t ref, OBJTYPEID* type)
{
    tagHEADER* record = nullptr;
    const auto& slots = *static_cast<const PoolSlots*>(ctx);
    g_last = {ref, lookUp(ref, &record, TakenSlots{slots})};
    if (record != nullptr)
        *type = slots.typeOf(relabs_refPool(ref));
    return record;
}

// The references of one record type whose reference cells each hold one
// reference checked by its target's type alone (and a size-class block's
// elements), bound without the image code's field walk and its call per
// reference: the walk's work at each of the millions of references of a
// large file is most of a resolve. A record with any reference that does
// not resolve is left as it was, for the image code to resolve and to name
// the breach.
class CellResolver {
public:
    CellResolver(uint32_t type, const PoolSlots& slots) : slots_(slots)
    {
        applies_ = recimage_refLayout(type, &layout_) && layout_.cells.size() <= MAX_CELLS;
        for (const RecRefLayout::Cell& c : layout_.cells)
            cells_.push_back(
                {c.memOff, (c.field->flags & RFF_NULLABLE) != 0, allowedBy(c.field->flags, c.field->targets)});
    }

    bool applies() const { return applies_; }

    // True when every reference resolved and is bound.
    bool resolve(tagHEADER* record) const
    {
        auto* base = reinterpret_cast<uint8_t*>(record);
        tagHEADER* targets[MAX_CELLS];
        const size_t n = cells_.size();
        for (size_t i = 0; i < n; ++i) {
            const Cell& c = cells_[i];
            if (!bind(base + c.memOff, c.nullable, c.allowed, &targets[i]))
                return false;
        }
        if (layout_.elements && !bindElements(base))
            return false;
        for (size_t i = 0; i < n; ++i)
            std::memcpy(base + cells_[i].memOff, &targets[i], sizeof targets[i]);
        return true;
    }

private:
    static constexpr size_t MAX_CELLS = 32;

    // The types a field's reference may name: every record type for a
    // field that allows any record.
    static TypeSet allowedBy(uint16_t flags, const TypeSet& targets)
    {
        if ((flags & RFF_ANYRECORD) == 0)
            return targets;
        TypeSet any{};
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            any.bits[type / 64] |= uint64_t{1} << (type % 64);
        return any;
    }

    // The record that the cell's reference names, if the field allows it.
    bool bind(const uint8_t* cell, bool nullable, const TypeSet& allowed, tagHEADER** target) const
    {
        uintptr_t raw;
        std::memcpy(&raw, cell, sizeof raw);
        OBJTYPEID type = TYPE_FREE;
        *target = raw != 0 ? slots_.recordOf(static_cast<uint32_t>(raw), &type) : nullptr;
        if (*target == nullptr)
            return raw == 0 && nullable;
        return allowed.has(type);
    }

    // Bound in place; on a breach the elements bound so far get their
    // references back.
    bool bindElements(uint8_t* base) const
    {
        const void* kind;
        std::memcpy(&kind, base + layout_.kindAt, sizeof kind);
        if (kind != static_cast<const void*>(&pscElemKinds[PSC_KIND_POINTER]))
            return true;
        uint32_t count;
        std::memcpy(&count, base + layout_.countAt, sizeof count);
        if (count > layout_.capacity)
            return false;
        uint8_t* elements = base + layout_.elementsAt;
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t* cell = elements + size_t{i} * sizeof(uintptr_t);
            tagHEADER* target = nullptr;
            if (!bind(cell, true, anyRecord_, &target)) {
                for (uint32_t k = 0; k < i; ++k) {
                    const uintptr_t ref =
                        relabs_toRelative(*reinterpret_cast<tagHEADER**>(elements + size_t{k} * sizeof ref));
                    std::memcpy(elements + size_t{k} * sizeof ref, &ref, sizeof ref);
                }
                return false;
            }
            std::memcpy(cell, &target, sizeof target);
        }
        return true;
    }

    // A cell with its field's rule at hand, not behind the field's pointer.
    struct Cell {
        uint32_t memOff;
        bool nullable;
        TypeSet allowed;
    };

    const PoolSlots& slots_;
    RecRefLayout layout_;
    std::vector<Cell> cells_;
    const TypeSet anyRecord_ = allowedBy(RFF_ANYRECORD, TypeSet{});
    bool applies_ = false;
};

[[noreturn]] void breachFailure(const char* source, int line, const RelabsBreach& breach)
{
    char text[256];
    std::fprintf(stderr, "%s\n", relabs_describeBreach(breach, text, sizeof text));
    LocalAssertFail(source, line);
}

RelabsBreach breachOf(const tagHEADER* record, const RecImageResult& r, RELABSREF ref, uint32_t value)
{
    return {r.err, ref, record, r.field, r.imgOff, value};
}

// A record to encode whose type is not its pool's, or that has no block.
[[noreturn]] void typeBreach(const tagHEADER* record)
{
    breachFailure("relabs1", __LINE__, breachOf(record, {RECIMG_TYPE, 0, 0, nullptr}, RELABSREF_OK, 0));
}

// Converts every entry of the machine list and of the orphan lists in file
// order: convert(entry, list's type, list's name, index, out) gives the new
// value or false, which stops the walk. An orphan list is handed back to its
// owner afterwards, so that its index of places holds the new values.
template <typename Convert> bool convertListEntries(Convert convert)
{
    tagMACHINE** machines = getMachineEntries();
    for (int32_t i = 0; i < getNMachines(); ++i) {
        uintptr_t value = 0;
        if (!convert(reinterpret_cast<uintptr_t>(machines[i]), TYPE_MACHINE, "machine list", i, &value))
            return false;
        machines[i] = reinterpret_cast<tagMACHINE*>(value);
    }
    for (const RdwrtOrphanList& o : rdwrtOrphanLists) {
        OCL list = o.get();
        if (list == nullptr)
            continue;
        for (int32_t i = 0; i < ocl_size(list); ++i) {
            uintptr_t value = 0;
            if (!convert(static_cast<uintptr_t>(ocl_at(list, i)), o.type, "orphan list", i, &value))
                return false;
            ocl_put(list, i, static_cast<intptr_t>(value));
        }
        o.set(list);
    }
    return true;
}

const char* refReason(RELABSREF ref)
{
    switch (ref) {
    case RELABSREF_FORM:
        return "is not a record reference";
    case RELABSREF_POOL:
        return "names no pool";
    case RELABSREF_NUMBER:
        return "names a slot beyond its pool";
    case RELABSREF_SLOT:
        return "names a slot that holds no record of its pool";
    case RELABSREF_NULL:
        return "is null";
    case RELABSREF_TYPE:
        return "names a record of another type";
    case RELABSREF_OK:
        break;
    }
    return "resolves";
}

const char* imageReason(RECIMG err)
{
    switch (err) {
    case RECIMG_NOTABLE:
        return "record of no record type";
    case RECIMG_SPACE:
        return "image buffer too small";
    case RECIMG_LENGTH:
        return "image length does not match its fields";
    case RECIMG_TYPE:
        return "record whose type is not its pool's";
    case RECIMG_NULL:
        return "required reference is null";
    case RECIMG_TARGET:
        return "reference names a record the field does not allow";
    case RECIMG_SOCKET:
        return "director link names an internal socket";
    case RECIMG_UNNUMBERED:
        return "reference names a record without a current number";
    case RECIMG_BADREF:
        return "reference names no record";
    case RECIMG_COUNT:
        return "count beyond its array";
    case RECIMG_ELEMKIND:
        return "unknown element kind";
    case RECIMG_STATUS:
        return "host object not at rest";
    case RECIMG_TEXT:
        return "saved string without its NUL";
    case RECIMG_OK:
        break;
    }
    return "good";
}

// A store of these many blocks (16 KiB of records each) or more resolves
// on worker threads: below, a thread costs more than it saves.
constexpr size_t SHARED_RESOLVE_BLOCKS = 256;

// Binds every reference of pool p's records; false with the breach of the
// first record that does not resolve. The pool's type and table are taken once.
bool resolvePool(uint32_t p, const PoolSlots& slots, const RecRefMap& map, RelabsBreach* breach)
{
    const OBJTYPEID type = op_typeOfPoolIndex(static_cast<int32_t>(p));
    const RecResolver resolver(type, map);
    const CellResolver cells(type, slots);
    return op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
        if (record->type != type) {
            *breach = breachOf(record, {RECIMG_TYPE, 0, 0, nullptr}, RELABSREF_OK, 0);
            return false;
        }
        if (cells.applies() && cells.resolve(record))
            return true;
        RecImageResult r = resolver.resolve(record);
        if (r.err == RECIMG_OK)
            return true;
        // A refused or disallowed target is the last one looked up.
        bool lookedUp = r.err == RECIMG_BADREF || r.err == RECIMG_TARGET || r.err == RECIMG_SOCKET;
        *breach = breachOf(record, r, r.err == RECIMG_BADREF ? g_last.found : RELABSREF_OK, lookedUp ? g_last.ref : 0);
        return false;
    });
}

} // namespace

void relabs_assignRecNumbers(bool allSlots)
{
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        if (!allSlots) {
            relabs_numberInUse(p);
            continue;
        }
        auto number = [](tagHEADER* record) {
            record->recno = op_slotPosition(record);
            return true;
        };
        forPoolRecords(p, number);
    }
}

void relabs_numberInUse(uint32_t p)
{
    uint32_t next = 0;
    auto number = [&](tagHEADER* record) {
        record->recno = next++;
        return true;
    };
    forPoolRecords(p, number);
}

uint32_t relabs_toRelative(const tagHEADER* record)
{
    if (record == nullptr)
        return 0;
    uint32_t ref = record->type != TYPE_FREE ? refOf(nullptr, record) : 0;
    if (ref == 0) {
        std::fprintf(stderr, "record %p cannot be named in the file\n", static_cast<const void*>(record));
        LocalAssertFail("relabs1", __LINE__);
    }
    return ref;
}

uint32_t relabs_encodeRecord(const tagHEADER* record, uint8_t* image, uint32_t capacity)
{
    if (record->block == nullptr)
        typeBreach(record);
    return RelabsPoolEncoder(record->block->pool).encode(record, image, capacity);
}

RelabsPoolEncoder::RelabsPoolEncoder(const PoolHdr* pool)
    : pool_(pool), type_(op_getPoolHdrType(pool)), map_(relabs_refMap()), encoder_(type_, map_)
{
}

bool RelabsPoolEncoder::holds(const tagHEADER* record) const
{
    return record->block != nullptr && record->block->pool == pool_ && record->type == type_;
}

uint32_t RelabsPoolEncoder::encode(const tagHEADER* record, uint8_t* image, uint32_t capacity) const
{
    if (!holds(record))
        typeBreach(record);
    RecImageResult r = encoder_.encode(record, image, capacity);
    if (r.err != RECIMG_OK)
        breachFailure("relabs2", __LINE__, breachOf(record, r, RELABSREF_OK, 0));
    return r.length;
}

bool RelabsPoolEncoder::encodeRun(const tagHEADER* const* records, uint32_t n, uint8_t* out, size_t stride) const
{
    for (uint32_t i = 0; i < n; ++i)
        if (!holds(records[i]))
            return false;
    return encoder_.encodeRun(records, n, out, stride);
}

uint32_t relabs_listRef(const tagHEADER* entry, OBJTYPEID type)
{
    if (entry == nullptr || entry->type != type) {
        std::fprintf(stderr, "list entry %p is not a %s record\n", static_cast<const void*>(entry),
                     op_poolDescs[op_poolIndexOfType(type)].enumName);
        LocalAssertFail("relabs1", __LINE__);
    }
    return relabs_toRelative(entry);
}

RelabsBlockIndex::RelabsBlockIndex(bool (*whole)(const void* ctx, uint32_t pool, uint32_t block), const void* ctx)
{
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = poolAt(p);
        pools_[p] = pool;
        recordSizes_[p] = Divisor(std::max<uint32_t>(pool->recordSize, 1));
        for (int32_t b = 0; b < pool->blockCount; ++b) {
            const PoolBlock* block = pool->blocks[b];
            LOCALASSERT(block->recordSize == pool->recordSize);
            uintptr_t start = reinterpret_cast<uintptr_t>(block + 1);
            uintptr_t length = reinterpret_cast<uintptr_t>(block->lastSlot) + block->recordSize - start;
            LOCALASSERT(length <= MAX_BLOCK_LENGTH);
            uint64_t first = uint64_t{block->index} * pool->recordsPerBlock;
            LOCALASSERT(first <= INT32_MAX);
            bool isWhole = whole != nullptr && whole(ctx, p, static_cast<uint32_t>(b));
            blocks_.push_back({start, static_cast<uint32_t>(first), isWhole, static_cast<uint32_t>(length), p});
        }
    }
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    std::vector<uintptr_t> chunks;
    for (const Block& b : blocks_)
        for (uintptr_t c = b.start >> CHUNK_BITS; c <= (b.end() - 1) >> CHUNK_BITS; ++c)
            chunks.push_back(c);
    std::sort(chunks.begin(), chunks.end());
    chunks.erase(std::unique(chunks.begin(), chunks.end()), chunks.end());
    size_t capacity = 16;
    while (capacity < 2 * chunks.size())
        capacity *= 2;
    mask_ = capacity - 1;
    chunks_.assign(capacity, Chunk{});
    spanFirst_.assign(chunks.size() * SPANS, NO_BLOCK);
    for (size_t k = 0; k < chunks.size(); ++k) {
        size_t h = hashOf(chunks[k]);
        while (chunks_[h].id != NO_CHUNK)
            h = (h + 1) & mask_;
        chunks_[h] = {chunks[k], static_cast<uint32_t>(k * SPANS)};
    }
    for (uint32_t i = 0; i < blocks_.size(); ++i)
        for (uintptr_t span = blocks_[i].start >> SPAN_BITS; span <= (blocks_[i].end() - 1) >> SPAN_BITS; ++span) {
            uint32_t& first = spanFirst_[spansOf(span >> (CHUNK_BITS - SPAN_BITS)) + (span & (SPANS - 1))];
            if (first == NO_BLOCK)
                first = i;
        }
    // Behind the last block, ending at the top of the address space, so that
    // the walk from a span's first block needs no bound: any address that a
    // span entry names lies below it.
    blocks_.push_back({UINTPTR_MAX - MAX_BLOCK_LENGTH, 0, false, MAX_BLOCK_LENGTH, 0});
    // A span no block reaches into holds blocks that end at 0, so that every
    // address goes on to beyondSecond.
    spans_.assign(spanFirst_.size(), Span{});
    for (size_t k = 0; k < spanFirst_.size(); ++k)
        if (uint32_t i = spanFirst_[k]; i != NO_BLOCK)
            spans_[k] = {blocks_[i], blocks_[i + 1]};
}

void RelabsBlockIndex::unmarkWhole(const void* address)
{
    const Block* block = blockOf(reinterpret_cast<uintptr_t>(address));
    if (block == nullptr)
        return;
    // Every copy of the block, in the table and in the spans; seldom needed.
    const uintptr_t start = block->start;
    auto unmark = [start](Block& b) {
        if (b.start == start)
            b.whole = 0;
    };
    for (Block& b : blocks_)
        unmark(b);
    for (Span& span : spans_) {
        unmark(span.first);
        unmark(span.second);
    }
}

const RelabsBlockIndex::Block* RelabsBlockIndex::beyondSecond(uintptr_t at, uint32_t k) const
{
    if (spanFirst_[k] == NO_BLOCK)
        return nullptr;
    const Block* block = &blocks_[spanFirst_[k] + 2];
    while (at >= block->end())
        ++block;
    return block;
}

RecRefMap relabs_refMap()
{
    RecRefMap map{&refOf, &recordOf, nullptr};
    if (g_saveIndex != nullptr)
        map.toRefsIndexed = &indexedRefsOf;
    return map;
}

RelabsSaveNumbering::RelabsSaveNumbering()
{
    LOCALASSERT(g_saveIndex == nullptr);
    g_saveIndex = new SaveIndex;
}

void relabs_numberFullBlock(PoolBlock* block)
{
    LOCALASSERT(g_saveIndex != nullptr && block->freeSlots == 0);
    g_saveIndex->numberFull(block);
}

RelabsSaveNumbering::~RelabsSaveNumbering()
{
    delete g_saveIndex;
    g_saveIndex = nullptr;
}

RELABSREF relabs_toAbsolute(uint32_t ref, tagHEADER** record)
{
    return lookUp(ref, record, StoreSlots{});
}

RELABSREF relabs_listEntry(uint32_t ref, OBJTYPEID type, tagHEADER** entry)
{
    if (ref == 0) {
        *entry = nullptr;
        return RELABSREF_NULL;
    }
    RELABSREF found = relabs_toAbsolute(ref, entry);
    if (found == RELABSREF_OK && (*entry)->type != type) {
        *entry = nullptr;
        return RELABSREF_TYPE;
    }
    return found;
}

bool relabs_resolveStore(RelabsBreach* breach, RelabsSlotsInUse* inUse)
{
    std::optional<PoolSlots> taken;
    PoolSlots& slots = inUse != nullptr ? taken.emplace(*inUse) : taken.emplace([](const tagHEADER*, uint32_t) {});
    RecRefMap map = relabs_refMap();
    map.fromRef = &takenRecordOf;
    map.ctx = &slots;
    // A pool's records are its resolve's alone, and what it reads of the
    // others (the slots taken, a target's type and socket flags) no resolve
    // writes: pools resolve side by side on a large store, and the breach
    // named is the first pool's in order, as one by one.
    std::vector<uint8_t> failed(OBJ_POOL_COUNT, 0);
    std::vector<RelabsBreach> breaches(OBJ_POOL_COUNT);
    plat_shareOut(slots.blocks() >= SHARED_RESOLVE_BLOCKS ? plat_workerCount(4) : 1, OBJ_POOL_COUNT, [&](size_t p) {
        failed[p] = resolvePool(static_cast<uint32_t>(p), slots, map, &breaches[p]) ? 0 : 1;
    });
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        if (failed[p] != 0) {
            *breach = breaches[p];
            return false;
        }
    return true;
}

char* relabs_describeBreach(const RelabsBreach& breach, char* out, size_t size)
{
    if (breach.list != nullptr) {
        std::snprintf(out, size, "entry %u of the %s (reference 0x%08X) names no %s record", breach.imgOff, breach.list,
                      breach.value, op_poolDescs[op_poolIndexOfType(breach.listType)].enumName);
        return out;
    }
    char field[128];
    if (breach.field != nullptr)
        fieldtab_fieldName(breach.record->type, breach.imgOff, field, sizeof field);
    else
        std::snprintf(field, sizeof field, "type %u", static_cast<uint32_t>(breach.record->type));
    const char* why = breach.err == RECIMG_BADREF ? refReason(breach.ref) : imageReason(breach.err);
    int n = std::snprintf(out, size, "%s of record %u: %s", field, breach.record->recno, why);
    if (breach.value != 0 && n >= 0 && static_cast<size_t>(n) < size)
        std::snprintf(out + n, size - n, " (reference 0x%08X)", breach.value);
    return out;
}

void relabs_makeRelative()
{
    const RecRefMap map = relabs_refMap();
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const OBJTYPEID type = op_typeOfPoolIndex(static_cast<int32_t>(p));
        const RecRelativizer relativizer(type, map);
        op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
            if (record->type != type)
                typeBreach(record);
            RecImageResult r = relativizer.makeRelative(record);
            if (r.err != RECIMG_OK)
                breachFailure("relabs2", __LINE__, breachOf(record, r, RELABSREF_OK, 0));
            return true;
        });
    }
    convertListEntries([](uintptr_t entry, OBJTYPEID type, const char*, int32_t, uintptr_t* ref) {
        *ref = relabs_listRef(reinterpret_cast<const tagHEADER*>(entry), type);
        return true;
    });
}

void relabs_pointAtCompactSlots(const RelabsPoolSet& moving, const RelabsElementsSeen& seen)
{
    // The blocks stay where they are: the slot a number names is found
    // before the records move.
    RecMoves moves{{}, UINTPTR_MAX, 0, nullptr, &moving};
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = poolAt(p);
        if (moving[p]) {
            const auto type = static_cast<uint32_t>(op_getPoolHdrType(pool));
            moves.types.bits[type / 64] |= uint64_t{1} << (type % 64);
        }
        for (int32_t b = 0; moving[p] && b < pool->blockCount; ++b) {
            const PoolBlock* block = pool->blocks[b];
            moves.first = std::min(moves.first, reinterpret_cast<uintptr_t>(block + 1));
            moves.end = std::max(moves.end, reinterpret_cast<uintptr_t>(block->lastSlot) + block->recordSize);
        }
    }
    if (moves.first >= moves.end)
        return;
    // Another pool's block may lie between two of a moving pool's.
    moves.moved = [](const void* ctx, const tagHEADER* target) {
        PoolHdr* pool = op_getPoolHdr(target->type);
        return (*static_cast<const RelabsPoolSet*>(ctx))[pool->index] ? op_slotAt(pool, target->recno)
                                                                      : const_cast<tagHEADER*>(target);
    };
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const OBJTYPEID type = op_typeOfPoolIndex(static_cast<int32_t>(p));
        const RecRelocator relocator(type, moves);
        if (!relocator.reachesMoves())
            continue;
        // Most of a large store's references are elements of blocks, and
        // most blocks name records of pools that keep their slots: only the
        // blocks that may name a moving record are read.
        if (seen.eachMayName != nullptr && pscIsClassCode(type) && !moving[p]) {
            struct Blocks {
                const PoolHdr* pool;
                OBJTYPEID type;
                const RecRelocator& relocator;
            } blocks{op_getPoolHdr(type), type, relocator};
            seen.eachMayName(
                seen.ctx, p, moves.types,
                [](void* ctx, uint32_t slot) {
                    const auto& b = *static_cast<const Blocks*>(ctx);
                    if (tagHEADER* record = op_slotAt(b.pool, slot); record != nullptr && record->type == b.type)
                        b.relocator.relocate(record);
                },
                &blocks);
            continue;
        }
        op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
            relocator.relocate(record);
            return true;
        });
    }
    convertListEntries([&](uintptr_t entry, OBJTYPEID, const char*, int32_t, uintptr_t* out) {
        *out = entry - moves.first < moves.end - moves.first
                   ? reinterpret_cast<uintptr_t>(moves.moved(&moving, reinterpret_cast<const tagHEADER*>(entry)))
                   : entry;
        return true;
    });
}

bool relabs_resolveLists(RelabsBreach* breach)
{
    return convertListEntries([breach](uintptr_t ref, OBJTYPEID type, const char* list, int32_t i, uintptr_t* entry) {
        tagHEADER* record = nullptr;
        const auto value = static_cast<uint32_t>(ref);
        RELABSREF why = relabs_listEntry(value, type, &record);
        if (why != RELABSREF_OK) {
            *breach = {RECIMG_BADREF, why, nullptr, nullptr, static_cast<uint32_t>(i), value, list, type};
            return false;
        }
        *entry = reinterpret_cast<uintptr_t>(record);
        return true;
    });
}

bool relabs_makeAbsolute(RelabsBreach* breach, RelabsSlotsInUse* inUse)
{
    RelabsBreach found{};
    RelabsBreach* out = breach != nullptr ? breach : &found;
    const bool resolved = relabs_resolveStore(out, inUse) && relabs_resolveLists(out);
    if (!resolved && breach == nullptr)
        breachFailure(out->record != nullptr ? "relabs2" : "relabs1", __LINE__, *out);
    return resolved;
}
