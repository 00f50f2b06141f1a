#include "objs/relabs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

bool g_compacting = false;

// The last reference that resolving looked up, and what it found: the
// breach report names it.
struct LastLookup {
    uint32_t ref;
    RELABSREF found;
};
LastLookup g_last{};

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

// The same over all pools in pool order.
template <typename Visit> bool forAllRecords(Visit visit)
{
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p)
        if (!forPoolRecords(p, visit))
            return false;
    return true;
}

// Calls visit(record, n) for every slot of the pool that holds a record, n
// its slot position, block by block without a call per slot.
template <typename Visit> void forPoolSlots(PoolHdr* pool, Visit visit)
{
    for (int32_t b = 0; b < pool->blockCount; ++b) {
        PoolBlock* block = pool->blocks[b];
        uint32_t n = block->index * pool->recordsPerBlock;
        for (auto* slot = reinterpret_cast<uint8_t*>(block + 1); slot <= reinterpret_cast<uint8_t*>(block->lastSlot);
             slot += block->recordSize, ++n) {
            auto* record = reinterpret_cast<tagHEADER*>(slot);
            if (record->type != TYPE_FREE)
                visit(record, n);
        }
    }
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

// The slots of each pool that hold a record in use of the pool's type, a bit
// per slot, taken in one pass in walk order: resolving then checks a
// reference's target without loading it (on a large store a cache miss per
// reference).
class InUseSlots {
public:
    // The record in slot n of the pool, when it is of the pool's type.
    void addInUse(const PoolHdr* pool, const tagHEADER* record, uint32_t n)
    {
        if (inUseInPool(record, pool))
            add(pool, n);
    }

    void add(const PoolHdr* pool, uint32_t n)
    {
        std::vector<uint64_t>& bits = bits_[pool->index];
        if (n / 64 >= bits.size())
            bits.resize(n / 64 + 1);
        bits[n / 64] |= uint64_t{1} << (n % 64);
    }

    bool has(const PoolHdr* pool, uint32_t n) const
    {
        const std::vector<uint64_t>& bits = bits_[pool->index];
        return n / 64 < bits.size() && (bits[n / 64] >> (n % 64) & 1) != 0;
    }

private:
    std::vector<uint64_t> bits_[OBJ_POOL_COUNT];
};

// The slots in use, taken once at the start of a save with the block index:
// encoding a reference then finds its target's number and type without
// reading the target, which on a large store waited on memory at nearly
// every reference.
class SaveIndex {
public:
    // Numbers every slot by its position on the way, as
    // relabs_assignRecNumbers(true) does.
    SaveIndex()
    {
        for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
            PoolHdr* pool = poolAt(p);
            forPoolSlots(pool, [&](tagHEADER* record, uint32_t n) {
                record->recno = n;
                inUse_.addInUse(pool, record, n);
            });
        }
    }

    // 0 for an address that is no slot in use of a block.
    uint32_t refOf(const tagHEADER* target, OBJTYPEID* type) const
    {
        uint32_t n = 0;
        const PoolHdr* pool = blocks_.slotOf(target, &n);
        if (pool == nullptr || n > RELABS_MAX_RECNO || !inUse_.has(pool, n))
            return 0;
        *type = op_getPoolHdrType(pool);
        return relabs_makeRef(pool->index, n);
    }

private:
    RelabsBlockIndex blocks_;
    InUseSlots inUse_;
};

const SaveIndex* g_saveIndex = nullptr;

uint32_t indexedRefOf(void*, const tagHEADER* target, OBJTYPEID* type)
{
    return g_saveIndex->refOf(target, type);
}

// The record a reference names, or why it names none; inUse(pool, slot,
// number) says whether the slot holds a record in use of its pool.
template <typename InUse> RELABSREF lookUp(uint32_t ref, tagHEADER** record, InUse inUse)
{
    *record = nullptr;
    if (ref == 0)
        return RELABSREF_OK;
    if ((ref & RELABS_REF_BIT) == 0)
        return RELABSREF_FORM;
    if (relabs_refPool(ref) >= OBJ_POOL_COUNT)
        return RELABSREF_POOL;
    PoolHdr* pool = poolAt(relabs_refPool(ref));
    tagHEADER* slot = op_slotAt(pool, relabs_refNumber(ref));
    if (slot == nullptr)
        return RELABSREF_NUMBER;
    if (!inUse(pool, slot, relabs_refNumber(ref)))
        return RELABSREF_SLOT;
    *record = slot;
    return RELABSREF_OK;
}

// With a context, the context's InUseSlots stand for the slots' types.
tagHEADER* recordOf(void* ctx, uint32_t ref, OBJTYPEID* type)
{
    tagHEADER* record = nullptr;
    const auto* inUse = static_cast<const InUseSlots*>(ctx);
    RELABSREF found = inUse == nullptr
                          ? relabs_toAbsolute(ref, &record)
                          : lookUp(ref, &record, [inUse](const PoolHdr* pool, const tagHEADER*, uint32_t n) {
                                return inUse->has(pool, n);
                            });
    g_last = {ref, found};
    // A record found is in use of the pool that the reference names.
    if (record != nullptr)
        *type = op_typeOfPoolIndex(static_cast<int32_t>(relabs_refPool(ref)));
    return record;
}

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

// Where a record goes in compaction: the slot its number names.
tagHEADER* movedTo(void*, const tagHEADER* target)
{
    return target->block != nullptr ? op_slotAt(target->block->pool, target->recno) : nullptr;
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

} // namespace

void relabs_assignRecNumbers(bool allSlots)
{
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        uint32_t next = 0;
        auto number = [&](tagHEADER* record) {
            record->recno = allSlots ? op_slotPosition(record) : next++;
            return true;
        };
        forPoolRecords(p, number);
    }
}

void relabs_setCompacting(bool on)
{
    g_compacting = on;
}

bool relabs_isCompacting()
{
    return g_compacting;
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
    if (record->block == nullptr || !inUseInPool(record, record->block->pool)) {
        RecImageResult r{RECIMG_TYPE, 0, 0, nullptr};
        breachFailure("relabs1", __LINE__, breachOf(record, r, RELABSREF_OK, 0));
    }
    RecImageResult r = recimage_encode(record, relabs_refMap(), image, capacity);
    if (r.err != RECIMG_OK)
        breachFailure("relabs2", __LINE__, breachOf(record, r, RELABSREF_OK, 0));
    return r.length;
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

RelabsBlockIndex::RelabsBlockIndex()
{
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = poolAt(p);
        for (int32_t b = 0; b < pool->blockCount; ++b) {
            const PoolBlock* block = pool->blocks[b];
            blocks_.push_back({reinterpret_cast<uintptr_t>(block + 1),
                               reinterpret_cast<uintptr_t>(block->lastSlot) + block->recordSize, pool,
                               block->index * pool->recordsPerBlock, block->recordSize});
        }
    }
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    std::vector<uintptr_t> chunks;
    for (const Block& b : blocks_)
        for (uintptr_t c = b.start >> CHUNK_BITS; c <= (b.end - 1) >> CHUNK_BITS; ++c)
            chunks.push_back(c);
    std::sort(chunks.begin(), chunks.end());
    chunks.erase(std::unique(chunks.begin(), chunks.end()), chunks.end());
    size_t capacity = 16;
    while (capacity < 2 * chunks.size())
        capacity *= 2;
    mask_ = capacity - 1;
    chunkIds_.assign(capacity, NO_CHUNK);
    chunkPages_.assign(capacity, 0);
    pages_.assign(chunks.size() * PAGES, NO_BLOCK);
    for (size_t k = 0; k < chunks.size(); ++k) {
        size_t h = hashOf(chunks[k]);
        while (chunkIds_[h] != NO_CHUNK)
            h = (h + 1) & mask_;
        chunkIds_[h] = chunks[k];
        chunkPages_[h] = static_cast<uint32_t>(k * PAGES);
    }
    for (uint32_t i = 0; i < blocks_.size(); ++i)
        for (uintptr_t page = blocks_[i].start >> PAGE_BITS; page <= (blocks_[i].end - 1) >> PAGE_BITS; ++page) {
            uint32_t& first = pages_[pagesOf(page >> (CHUNK_BITS - PAGE_BITS)) + (page & (PAGES - 1))];
            if (first == NO_BLOCK)
                first = i;
        }
}

const PoolHdr* RelabsBlockIndex::slotOf(const void* address, uint32_t* position) const
{
    auto at = reinterpret_cast<uintptr_t>(address);
    uint32_t pages = pagesOf(at >> CHUNK_BITS);
    if (pages == NO_BLOCK)
        return nullptr;
    uint32_t i = pages_[pages + ((at >> PAGE_BITS) & (PAGES - 1))];
    if (i == NO_BLOCK)
        return nullptr;
    while (i < blocks_.size() && at >= blocks_[i].end)
        ++i;
    if (i == blocks_.size() || at < blocks_[i].start)
        return nullptr;
    const Block& b = blocks_[i];
    auto offset = static_cast<uint32_t>(at - b.start);
    if (offset % b.recordSize != 0)
        return nullptr;
    *position = b.first + offset / b.recordSize;
    return b.pool;
}

size_t RelabsBlockIndex::hashOf(uintptr_t chunk) const
{
    return static_cast<size_t>(chunk * 0x9E3779B97F4A7C15ull >> 7) & mask_;
}

uint32_t RelabsBlockIndex::pagesOf(uintptr_t chunk) const
{
    for (size_t h = hashOf(chunk);; h = (h + 1) & mask_) {
        if (chunkIds_[h] == chunk)
            return chunkPages_[h];
        if (chunkIds_[h] == NO_CHUNK)
            return NO_BLOCK;
    }
}

RecRefMap relabs_refMap()
{
    RecRefMap map{&refOf, &recordOf, nullptr, g_compacting};
    if (g_saveIndex != nullptr)
        map.toRefIndexed = &indexedRefOf;
    return map;
}

RelabsSaveNumbering::RelabsSaveNumbering()
{
    LOCALASSERT(g_saveIndex == nullptr);
    g_saveIndex = new SaveIndex;
}

RelabsSaveNumbering::~RelabsSaveNumbering()
{
    delete g_saveIndex;
    g_saveIndex = nullptr;
}

RELABSREF relabs_toAbsolute(uint32_t ref, tagHEADER** record)
{
    return lookUp(ref, record,
                  [](const PoolHdr* pool, const tagHEADER* slot, uint32_t) { return inUseInPool(slot, pool); });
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

bool relabs_resolveStore(RelabsBreach* breach)
{
    InUseSlots inUse;
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        PoolHdr* pool = poolAt(p);
        forPoolSlots(pool, [&](const tagHEADER* record, uint32_t n) { inUse.addInUse(pool, record, n); });
    }
    RecRefMap map = relabs_refMap();
    map.ctx = &inUse;
    return forAllRecords([&](tagHEADER* record) {
        if (!inUseInPool(record, record->block->pool)) {
            *breach = breachOf(record, {RECIMG_TYPE, 0, 0, nullptr}, RELABSREF_OK, 0);
            return false;
        }
        RecImageResult r = recimage_resolve(record, map);
        if (r.err == RECIMG_OK)
            return true;
        // A refused or disallowed target is the last one looked up.
        bool lookedUp = r.err == RECIMG_BADREF || r.err == RECIMG_TARGET || r.err == RECIMG_SOCKET;
        *breach = breachOf(record, r, r.err == RECIMG_BADREF ? g_last.found : RELABSREF_OK, lookedUp ? g_last.ref : 0);
        return false;
    });
}

char* relabs_describeBreach(const RelabsBreach& breach, char* out, size_t size)
{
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

void relabs_rebindToNumbers(const RelabsList* lists, uint32_t listCount)
{
    RecRebindMap map{&movedTo, nullptr, true};
    forAllRecords([&](tagHEADER* record) {
        RecImageResult r = recimage_rebind(record, map);
        if (r.err != RECIMG_OK)
            breachFailure("relabs2", __LINE__, breachOf(record, r, RELABSREF_OK, 0));
        return true;
    });
    for (uint32_t l = 0; l < listCount; ++l) {
        const RelabsList& list = lists[l];
        for (uint32_t i = 0; i < list.count; ++i) {
            tagHEADER*& entry = list.entries[i];
            if (entry == nullptr || entry->type != list.type || movedTo(nullptr, entry) == nullptr) {
                std::fprintf(stderr, "entry %u of a list of %s records is not one\n", i,
                             op_poolDescs[op_poolIndexOfType(list.type)].enumName);
                LocalAssertFail("relabs1", __LINE__);
            }
            entry = movedTo(nullptr, entry);
        }
    }
}
