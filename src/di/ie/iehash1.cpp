#include "di/iehash.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/iegen.h"
#include "di/panel.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/spacebuf.h"
#include "objs/util.h"
#include "plat/kernel.h"
#include "textbuf.h"

#include "iehashgroups.h"

namespace {

// Numbers the changes of every index there was, so that a number kept
// from one index is never that of another.
uint64_t ieHashNextChange()
{
    static uint64_t changes = 0;
    return ++changes;
}

struct ieHashTable {
    ieHashTable() { std::generate(changed.begin(), changed.end(), ieHashNextChange); }

    ieHashGroups groups;
    // Per table its entries in the order filed, removed ones among them.
    std::array<std::vector<ieHashEntry*>, IETABLE_COUNT> filed;
    std::array<int32_t, IETABLE_COUNT> entries{};
    std::array<bool, IETABLE_COUNT> populated{};
    // Per table the entries right after its populate.
    std::array<int32_t, IETABLE_COUNT> filledWith{};
    // Per table the number of its last change (ieHashTbl_changeNumber).
    std::array<uint64_t, IETABLE_COUNT> changed{};
    spacebuf* store = nullptr;

    ~ieHashTable()
    {
        if (store != nullptr)
            spacebuf_delete(&store);
    }
};

std::unique_ptr<ieHashTable>& ieHashIndex()
{
    static std::unique_ptr<ieHashTable> index;
    return index;
}

ieHashTable& ieHashRequired()
{
    LOCALASSERT(ieHashIndex() != nullptr);
    return *ieHashIndex();
}

ieHashEntry* ieHashFirstOf(int32_t tableId, std::string_view key)
{
    const ieHashGroups::Group* group = ieHashRequired().groups.find(tableId, key);
    return group != nullptr ? group->first : nullptr;
}

// The entry of exactly this table id, key and object; null when none.
ieHashEntry* ieHashEntryOf(int32_t tableId, std::string_view key, const void* object)
{
    for (ieHashEntry* e = ieHashFirstOf(tableId, key); e != nullptr; e = e->sameKey)
        if (e->object == object)
            return e;
    return nullptr;
}

// The entry carved from the store, aligned for its pointers.
ieHashEntry* ieHashCarve(ieHashTable& index, std::string_view key)
{
    // A key is a record's key text or an object's key of labels: far below a block.
    LOCALASSERT(key.size() < static_cast<size_t>(SPACEBUF_DATA / 2));
    constexpr size_t align = alignof(ieHashEntry);
    const size_t bytes = sizeof(ieHashEntry) + key.size() + 1 + align - 1;
    auto raw = reinterpret_cast<uintptr_t>(spacebuf_allocBytes(&index.store, static_cast<int32_t>(bytes)));
    return reinterpret_cast<ieHashEntry*>((raw + align - 1) & ~(align - 1));
}

// What each filled table visits and how it keys an object; the others are
// never filled.
struct ieHashFill {
    int32_t tableId;
    OBJTYPEID type;
};
constexpr std::array<ieHashFill, 17> kFills = {{
    {IETABLE_CABINET, TYPE_CABINET},
    {IETABLE_CABLE, TYPE_CABLE},
    {IETABLE_CHPID, TYPE_HCHPID},
    {IETABLE_CONTROLLER, TYPE_CONTROLLER},
    {IETABLE_CONVERTER, TYPE_CONNECTOR},
    {IETABLE_CU, TYPE_HCU},
    {IETABLE_DEVICE, TYPE_HDEV},
    {IETABLE_SWITCH, TYPE_HSWITCH},
    {IETABLE_PANEL, TYPE_PANEL},
    {IETABLE_PARTITION, TYPE_HPART},
    {IETABLE_PATCHPORT, TYPE_CONNECTOR},
    {IETABLE_PORT, TYPE_HPORT},
    {IETABLE_PROCESSOR, TYPE_HPROC},
    {IETABLE_STRING, TYPE_HOS},
    {IETABLE_XBAR, TYPE_SWITCH},
    {IETABLE_XBARPORT, TYPE_PORT},
    {IETABLE_XCUI, TYPE_LINK},
}};

// Room for every slot of the pool: a count of its live records read each
// record once more before the walk that files them.
size_t ieHashPoolSlots(const PoolHdr* pool)
{
    return static_cast<size_t>(std::max(0, pool->blockCount)) * pool->recordsPerBlock;
}

IeKey ieHashFillKey(int32_t tableId, const tagHEADER* object)
{
    switch (tableId) {
    case IETABLE_DEVICE:
        return iegen_deviceKey(reinterpret_cast<const tagHDEV*>(object));
    case IETABLE_STRING:
        return fieldText(reinterpret_cast<const tagHOS*>(object)->szName);
    default:
        return iegen_objectKey(tableId, object);
    }
}

} // namespace

uint32_t ieHash_bucket(int32_t tableId, std::string_view key)
{
    uint32_t h = static_cast<uint32_t>(tableId) | (static_cast<uint32_t>(key.size()) << 8);
    for (size_t i = 0; i < key.size(); ++i)
        h ^= static_cast<uint32_t>(static_cast<unsigned char>(key[i])) << (8 * (i % 4));
    return h % IEHASH_BUCKETS;
}

void ieHashTbl_init()
{
    LOCALASSERT(ieHashIndex() == nullptr);
    ieHash_forgetChildKeys();
    auto index = std::make_unique<ieHashTable>();
    spacebuf_new(&index->store);
    ieHashIndex() = std::move(index);
}

void ieHashTbl_terminate()
{
    LOCALASSERT(ieHashIndex() != nullptr);
    ieHashIndex().reset();
    ieHash_forgetChildKeys();
    ieUpdated_reset();
}

bool ieHashTbl_exists()
{
    return ieHashIndex() != nullptr;
}

namespace {

// The entry filed at the end of its key's entries, which the caller knows
// not to hold it; with the key's hash where the caller has it.
ieHashEntry* ieHashFile(ieHashTable& index, int32_t tableId, std::string_view key, void* object,
                        std::optional<uint64_t> hash = std::nullopt)
{
    ieHashEntry* entry = ieHashCarve(index, key);
    entry->sameKey = nullptr;
    entry->object = object;
    entry->tableId = static_cast<int16_t>(tableId);
    entry->length = static_cast<int32_t>(key.size());
    entry->filed = true;
    char* text = reinterpret_cast<char*>(entry + 1);
    std::memcpy(text, key.data(), key.size());
    text[key.size()] = '\0';
    if (hash)
        index.groups.add(entry, *hash);
    else
        index.groups.add(entry);
    index.filed[static_cast<size_t>(tableId)].push_back(entry);
    ++index.entries[static_cast<size_t>(tableId)];
    index.changed[static_cast<size_t>(tableId)] = ieHashNextChange();
    return entry;
}

} // namespace

ieHashEntry* ieHashTbl_addEntry(int32_t tableId, std::string_view key, void* object)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    LOCALASSERT(ieHashEntryOf(tableId, key, object) == nullptr);
    return ieHashFile(ieHashRequired(), tableId, key, object);
}

int32_t ieHashTbl_removeEntry(int32_t tableId, std::string_view key, const void* object)
{
    ieHashEntry* entry = ieHashEntryOf(tableId, key, object);
    if (entry == nullptr)
        return 0;
    ieHashTable& index = ieHashRequired();
    index.groups.remove(entry);
    entry->filed = false;
    --index.entries[static_cast<size_t>(tableId)];
    index.changed[static_cast<size_t>(tableId)] = ieHashNextChange();
    return 1;
}

uint64_t ieHashTbl_changeNumber(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return ieHashRequired().changed[static_cast<size_t>(tableId)];
}

int32_t ieHashTbl_entryCount(int32_t tableId)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    return ieHashRequired().entries[static_cast<size_t>(tableId)];
}

int32_t ieHashTbl_countEntries(int32_t tableId, std::string_view key, ieHashEntry** first)
{
    const ieHashTable& index = ieHashRequired();
    // A table with nothing filed is not probed: the strings are mostly
    // named by their devices, and filed under no label, and their keys are
    // asked from the records of five tables.
    const bool empty = tableId >= 0 && tableId < IETABLE_COUNT && index.entries[static_cast<size_t>(tableId)] == 0;
    const ieHashGroups::Group* group = empty ? nullptr : index.groups.find(tableId, key);
    if (first != nullptr)
        *first = group != nullptr ? group->first : nullptr;
    return group != nullptr ? group->count : 0;
}

ieHashEntry* ieHashTbl_findEntry(int32_t tableId, std::string_view key, int32_t n)
{
    ieHashEntry* e = ieHashFirstOf(tableId, key);
    for (; e != nullptr && n > 0; --n)
        e = e->sameKey;
    return e;
}

void ieHashTbl_populate(int32_t tableId)
{
    ieHashTable& index = ieHashRequired();
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    if (index.populated[static_cast<size_t>(tableId)])
        return;
    for (const ieHashFill& fill : kFills) {
        if (fill.tableId != tableId)
            continue;
        // Each object is offered once under one key: into a table that no
        // creator filed in yet, none can be filed twice.
        const bool fresh = index.entries[static_cast<size_t>(tableId)] == 0;
        const PoolHdr* pool = op_getPoolHdr(fill.type);
        const size_t objects = ieHashPoolSlots(pool);
        index.groups.reserve(objects);
        index.filed[static_cast<size_t>(tableId)].reserve(index.filed[static_cast<size_t>(tableId)].size() + objects);
        // Filed a few objects behind their keying, in the same order: the
        // slots of the keys ahead are fetched meanwhile. Eight: in an import
        // the probed table was made at its start and is cold by the fill of
        // the devices, and four behind still waited on most slots.
        struct Pending {
            std::string key;
            tagHEADER* object = nullptr;
            uint64_t hash = 0;
        };
        constexpr size_t AHEAD = 8;
        std::array<Pending, AHEAD> pending;
        size_t made = 0;
        size_t filed = 0;
        const auto fileOldest = [&] {
            const Pending& oldest = pending[filed++ % AHEAD];
            if (fresh)
                ieHashFile(index, tableId, oldest.key, oldest.object, oldest.hash);
            else
                ieHashTbl_addEntry(tableId, oldest.key, oldest.object);
        };
        op_forEachLive(pool, [&](tagHEADER* object) {
            IeKey key = ieHashFillKey(tableId, object);
            if (!key || key->empty())
                return true;
            if (made - filed == AHEAD)
                fileOldest();
            Pending& next = pending[made++ % AHEAD];
            next.hash = index.groups.prefetch(tableId, *key);
            next.key = std::move(*key);
            next.object = object;
            return true;
        });
        while (filed < made)
            fileOldest();
    }
    index.populated[static_cast<size_t>(tableId)] = true;
    index.filledWith[static_cast<size_t>(tableId)] = index.entries[static_cast<size_t>(tableId)];
}

bool ieHashTbl_deviceKeysNameTheirStrings()
{
    const ieHashTable& index = ieHashRequired();
    // The populate files every live host device once under its number, and
    // an import makes and renumbers none: with none taken out since and no
    // number filed twice, a device's key finds that device alone.
    if (!index.populated[IETABLE_DEVICE] || index.entries[IETABLE_DEVICE] != index.filledWith[IETABLE_DEVICE] ||
        index.groups.sharedKeys(IETABLE_DEVICE) != 0)
        return false;
    // A string filed under a device key ("SSSS-NNNN", perhaps with its OS
    // configuration after it) would be found before the device.
    for (const ieHashEntry* e : index.filed[IETABLE_STRING])
        if (e->filed && e->length >= 9 && e->key()[4] == '-')
            return false;
    return true;
}

void ieHashTbl_forEachObject(int32_t tableId, const std::function<void(void*)>& visit)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    // Objects a visit files are not visited.
    const std::vector<ieHashEntry*>& filed = ieHashRequired().filed[static_cast<size_t>(tableId)];
    const size_t count = filed.size();
    for (size_t i = 0; i < count; ++i)
        if (filed[i]->filed)
            visit(filed[i]->object);
}

void ieHashTbl_reserveForModel()
{
    ieHashTable& index = ieHashRequired();
    size_t slots = 0;
    for (const ieHashFill& fill : kFills)
        if (!index.populated[static_cast<size_t>(fill.tableId)])
            slots += ieHashPoolSlots(op_getPoolHdr(fill.type));
    index.groups.reserve(slots);
}

void ieHashTbl_populateAll()
{
    ieHashTbl_reserveForModel();
    for (int32_t t = 0; t < IETABLE_COUNT; ++t)
        ieHashTbl_populate(t);
}

void ieHashTbl_addPatchportLabels()
{
    ieHashRequired();
    op_forEachLive(op_getPoolHdr(TYPE_CONNECTOR), [](tagHEADER* object) {
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(object);
        if (!physObj_isPatchport(connector) || (connector->wFlags & PATCHPORT_LABEL_TYPED) == 0)
            return true;
        const std::string label = fieldText(connector->szName);
        // Asked again, a label already filed stays filed once.
        if (label != iegen_objectKey(IETABLE_PATCHPORT, connector).value_or("") &&
            ieHashEntryOf(IETABLE_PATCHPORT, label, object) == nullptr)
            ieHashTbl_addEntry(IETABLE_PATCHPORT, label, object);
        return true;
    });
}

void ieHashTbl_writeStatistics()
{
    const ieHashTable& index = ieHashRequired();
    char folder[MAX_PATH + 1] = "";
    getUserSpecificApplicationDirectory(folder, FALSE);
    const std::string path = util_addFileToDir(folder, "HASHTBL.TXT");
    // A debug aid: without its file the import goes on.
    FILE* file = folder[0] != '\0' ? plat_fopen(path.c_str(), "w") : nullptr;
    if (file == nullptr) {
        imt_printf("ieHashTbl_writeStatistics: can't open file %s", path.c_str());
        return;
    }
    std::vector<long> lengths(IEHASH_BUCKETS, 0);
    for (const std::vector<ieHashEntry*>& filed : index.filed)
        for (const ieHashEntry* e : filed)
            if (e->filed)
                ++lengths[ieHash_bucket(e->tableId, std::string_view(e->key(), static_cast<size_t>(e->length)))];
    for (uint32_t b = 0; b < IEHASH_BUCKETS; ++b)
        if (lengths[b] > 0)
            std::fprintf(file, "%6.6ld - %6.6ld\n", static_cast<long>(b), lengths[b]);
    if (std::fclose(file) != 0)
        imt_printf("ieHashTbl_writeStatistics: error writing file %s", path.c_str());
}
