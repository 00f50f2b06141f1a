// The lookups of the key index: keys brought into the form the index holds
// them in, devices by number and OS configuration, strings by label or by
// one of their devices, and the objects found below their parent through
// the child keys kept per parent.
#include "di/iehash.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory_resource>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "di/hos.h"
#include "di/iegen.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/util.h"
#include "objs/vla.h"
#include "textbuf.h"

#include "iehashslots.h"

namespace {

// Whether util_setHexWidth would leave the text as it is: a key looked up
// is nearly always in its form already, and needs no copy then.
bool ieHashInHexForm(std::string_view text, size_t width)
{
    if (text.empty())
        return true;
    if (text.size() < width || (text.size() > width && text.front() == '0'))
        return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\0' || (c >= 'a' && c <= 'z'); });
}

// util_setHexWidth's result appended; a key of a few characters stays in
// the string's own buffer.
void ieHashAppendHexWidth(std::string& out, std::string_view text, int32_t width)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    const size_t from = out.size();
    out.append(std::max(text.size(), static_cast<size_t>(width)) + 1, '\0');
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(from));
    util_setHexWidth(out.data() + from, width);
    out.resize(from + std::strlen(out.c_str() + from));
}

// The key in the form the index files it under: the key itself where it is
// in that form, else its form made in `room`.
std::string_view ieHashHexWidth(std::string_view key, int32_t width, std::string& room)
{
    if (ieHashInHexForm(key, static_cast<size_t>(width)))
        return key;
    room.clear();
    ieHashAppendHexWidth(room, key, width);
    return room;
}

// Two parts around the joint that parts them, each brought to its width;
// a head of width 0 stands as it is.
std::string_view ieHashHexParts(std::string_view key, size_t joint, int32_t headWidth, int32_t tailWidth,
                                std::string& room)
{
    const std::string_view head = key.substr(0, joint);
    const std::string_view tail = key.substr(joint + 1);
    if ((headWidth == 0 || ieHashInHexForm(head, static_cast<size_t>(headWidth))) &&
        ieHashInHexForm(tail, static_cast<size_t>(tailWidth)))
        return key;
    room.clear();
    if (headWidth > 0)
        ieHashAppendHexWidth(room, head, headWidth);
    else
        room.append(head);
    room.push_back(key[joint]);
    ieHashAppendHexWidth(room, tail, tailWidth);
    return room;
}

std::string_view ieHashNormalised(int32_t tableId, std::string_view key, std::string& room)
{
    switch (tableId) {
    case IETABLE_CHPID: {
        // The processor's key stands as it is; the number after the last joint
        // takes two digits.
        const size_t last = key.rfind(ieGetConcatenator());
        return last == std::string_view::npos ? ieHashHexWidth(key, 2, room) : ieHashHexParts(key, last, 0, 2, room);
    }
    case IETABLE_CU:
        return ieHashHexWidth(key, 4, room);
    case IETABLE_DEVICE:
        return ieHashHexWidth(key, 9, room);
    case IETABLE_SWITCH:
        return ieHashHexWidth(key, 2, room);
    case IETABLE_PORT: {
        const size_t first = key.find(ieGetConcatenator());
        return first == std::string_view::npos ? ieHashHexWidth(key, 2, room) : ieHashHexParts(key, first, 2, 2, room);
    }
    case IETABLE_STRING: {
        // A label filed once is taken as it stands (ieHashPlain asks first).
        const size_t digits =
            std::find_if(key.begin(), key.end(), [](char c) { return !std::isxdigit(static_cast<unsigned char>(c)); }) -
            key.begin();
        if (digits > 0 && (digits == key.size() || key[digits] == '('))
            return ieHashHexWidth(key, 9, room);
        return key;
    }
    default:
        LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
        return key;
    }
}

// The tables of relations and the title name no objects: asking them is
// an internal failure.
void ieHashCheckLookup(int32_t tableId)
{
    switch (tableId) {
    case IETABLE_TWILLINK:
    case IETABLE_CONNECT:
    case IETABLE_CUCHPID:
    case IETABLE_DEVCU:
    case IETABLE_DEVIMAGE:
    case IETABLE_LOGLINK:
    case IETABLE_UFINM:
    case IETABLE_XBARCFG:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    default:
        LOCALASSERT(tableId >= 0 && tableId < IETABLE_TITLE);
    }
}

int32_t ieHashAnswer(const std::vector<void*>& found, void** first)
{
    if (first != nullptr)
        *first = found.empty() ? nullptr : found.front();
    return static_cast<int32_t>(found.size());
}

int32_t ieHashPlain(int32_t tableId, std::string_view key, void** first)
{
    ieHashEntry* entry = nullptr;
    int32_t count = 0;
    if (tableId == IETABLE_STRING) {
        // Asked once as it stands: mostly the key is its own form, and a
        // string key is asked for every record below a string.
        count = ieHashTbl_countEntries(tableId, key, &entry);
        if (count != 1) {
            std::string room;
            const std::string_view normalised = ieHashNormalised(tableId, key, room);
            if (normalised != key)
                count = ieHashTbl_countEntries(tableId, normalised, &entry);
        }
    } else {
        std::string room;
        count = ieHashTbl_countEntries(tableId, ieHashNormalised(tableId, key, room), &entry);
    }
    if (first != nullptr)
        *first = entry != nullptr ? entry->object : nullptr;
    return count;
}

bool ieHashDefinedTo(const tagHDEV* device, std::string_view opsysId)
{
    const tagVLA* links = device->vlaDevOpsysLinks;
    for (int32_t i = 0; links != nullptr && i < vla_size(links); ++i) {
        const auto* link = reinterpret_cast<const tagHDEVOS*>(vla_get(links, i));
        if (link->lpHOpsys != nullptr && fieldText(link->lpHOpsys->szId) == opsysId)
            return true;
    }
    return false;
}

// The entries a DEVICE key "number" or "number(OS)" finds by its number,
// the first and how many, with the OS configuration it names.
struct ieHashDeviceKey {
    ieHashEntry* entry = nullptr;
    int32_t entries = 0;
    bool withOpsys = false;
    std::string_view opsys;
};
ieHashDeviceKey ieHashDeviceEntries(std::string_view key)
{
    ieHashDeviceKey named;
    std::string_view number = key;
    const size_t open = key.find('(');
    if (open != std::string_view::npos && !key.empty() && key.back() == ')') {
        number = key.substr(0, open);
        named.opsys = key.substr(open + 1, key.size() - open - 2);
        named.withOpsys = true;
    }
    std::string room;
    named.entries =
        ieHashTbl_countEntries(IETABLE_DEVICE, ieHashNormalised(IETABLE_DEVICE, number, room), &named.entry);
    return named;
}

// Visits the host devices a DEVICE key names, in chain order: with the OS,
// those defined to it; without, the only one or those defined to no OS.
// The number of them.
template <class Visit> int32_t ieHashEachDevice(std::string_view key, Visit visit)
{
    const ieHashDeviceKey named = ieHashDeviceEntries(key);
    int32_t found = 0;
    for (ieHashEntry* entry = named.entry; entry != nullptr; entry = entry->sameKey) {
        auto* device = static_cast<tagHDEV*>(entry->object);
        const bool matches = named.withOpsys ? ieHashDefinedTo(device, named.opsys)
                                             : named.entries == 1 || device->vlaDevOpsysLinks == nullptr ||
                                                   vla_size(device->vlaDevOpsysLinks) == 0;
        if (matches) {
            ++found;
            visit(device);
        }
    }
    return found;
}

int32_t ieHashDevices(std::string_view key, void** first)
{
    if (first != nullptr)
        *first = nullptr;
    return ieHashEachDevice(key, [first](tagHDEV* device) {
        if (first != nullptr && *first == nullptr)
            *first = device;
    });
}

// The string the device's place (its DEVICE and UNIT) holds it in; null
// when it has none.
void* ieHashStringOf(const tagHDEV* object)
{
    const tagDEVICE* device = object->lpDevice;
    return device == nullptr || device->lpUnit == nullptr ? nullptr : device->lpUnit->lpHos;
}

// The strings of the devices a key names, each once.
int32_t ieHashStringsOfDevices(std::string_view key, void** first)
{
    std::vector<void*> strings;
    ieHashEachDevice(key, [&strings](tagHDEV* device) {
        void* hos = ieHashStringOf(device);
        if (hos != nullptr && std::find(strings.begin(), strings.end(), hos) == strings.end())
            strings.push_back(hos);
    });
    return ieHashAnswer(strings, first);
}

// The one parent the key names; null unless exactly one.
void* ieHashParent(int32_t parentTable, const std::string& parentKey)
{
    void* parent = nullptr;
    return ieHash_findObject(parentTable, parentKey, &parent) == 1 ? parent : nullptr;
}

int32_t ieHashSize(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

intptr_t ieHashFirst(const tagVLA* array)
{
    return ieHashSize(array) > 0 ? vla_get(array, 0) : 0;
}

intptr_t ieHashLast(const tagVLA* array)
{
    return ieHashSize(array) > 0 ? vla_getLast(array) : 0;
}

template <class Visit> void ieHashEachOf(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<void*>(vla_get(array, i)));
}

// Every interface of the controller's adapters of one kind, segment by
// segment, in the controller's order.
template <class Adapter, class Visit>
void ieHashEachInterface(const tagCONTROLLER* controller, tagVLA* tagSEGMENT::*adapters, tagVLA* Adapter::*interfaces,
                         Visit visit)
{
    ieHashEachOf(controller->vlaSegments, [&](void* segment) {
        ieHashEachOf(static_cast<tagSEGMENT*>(segment)->*adapters,
                     [&](void* adapter) { ieHashEachOf(static_cast<Adapter*>(adapter)->*interfaces, visit); });
    });
}

// A parent's children come in blocks (an adapter's interfaces, a string's
// units or interfaces). A block's keys depend only on its children and on
// what its signature holds of its place, so a block is keyed again only when
// its signature changed: an import makes interfaces one by one, and keying
// every child of a growing parent anew for each lookup made many interfaces
// under one controller quadratic.
using ieHashSignature = std::array<intptr_t, 7>;
// Compared in place: a lookup compares every block's signature, and the
// library's comparison of the array is a call of memcmp.
bool ieHashSameSignature(const ieHashSignature& a, const ieHashSignature& b)
{
    intptr_t differs = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differs |= a[i] ^ b[i];
    return differs == 0;
}
// A child's place among the parent's children: its block's order, then the
// order in which the block offered its keys.
using ieHashOrder = std::pair<int64_t, int32_t>;
struct ieHashKeyed {
    ieHashOrder order;
    void* child;
};
// The cache's maps, lists and texts take their memory from the cache's
// arena (ieHashChildKeyCache), which its clear drops whole.
using ieHashArena = std::pmr::polymorphic_allocator<>;
// Rows of a text key found through a probed table (ieHashSlots), so that a
// lookup is a probe and its row, where a hashed map's bucket, node and list
// lay apart, each a miss once the index outgrows the cache. A Row has its
// `key` and is made of the key's text and the arena.
template <class Row> class ieHashKeyedRows {
public:
    using allocator_type = ieHashArena;
    explicit ieHashKeyedRows(const allocator_type& arena) : slots_(arena), rows_(arena) {}

    // The key's row number; -1 when no row holds it.
    int32_t find(std::string_view key) const
    {
        const size_t row = slots_.find(hashOf(key), SameKey{rows_, key});
        return row == slots_.NONE ? -1 : static_cast<int32_t>(row);
    }
    int32_t findOrAdd(std::string_view key)
    {
        if (!slots_.roomForOneMore(rows_.size()))
            slots_.growTo(std::max<size_t>(16, slots_.size() * 2), rows_.size(),
                          [this](size_t row) { return hashOf(rows_[row].key); });
        const uint64_t hash = hashOf(key);
        const size_t slot = slots_.slotOf(hash, SameKey{rows_, key});
        size_t row = slots_.rowAt(slot);
        if (row == slots_.NONE) {
            row = rows_.size();
            slots_.file(slot, hash, row);
            rows_.emplace_back(key);
        }
        return static_cast<int32_t>(row);
    }
    Row& row(int32_t at) { return rows_[static_cast<size_t>(at)]; }
    const Row& row(int32_t at) const { return rows_[static_cast<size_t>(at)]; }

private:
    static uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    struct SameKey {
        const std::pmr::vector<Row>& rows;
        std::string_view key;
        bool operator()(size_t row) const { return std::string_view(rows[row].key) == key; }
    };

    ieHashSlots<std::pmr::polymorphic_allocator<uint64_t>> slots_;
    std::pmr::vector<Row> rows_;
};
// Per key the children that carry it, in the parent's order. A key keeps
// its row when no child carries it any more: a block keyed again mostly
// offers the same keys.
struct ieHashCarrierRow {
    using allocator_type = ieHashArena;
    ieHashCarrierRow(std::string_view text, const allocator_type& arena) : key(text, arena), carriers(arena) {}
    ieHashCarrierRow(ieHashCarrierRow&& other, const allocator_type& arena)
        : key(std::move(other.key), arena), first(other.first), carriers(std::move(other.carriers), arena)
    {
    }
    std::pmr::string key;
    // The first carrier's child, beside the key: the answer's object.
    void* first = nullptr;
    std::pmr::vector<ieHashKeyed> carriers;
};
using ieHashCarriers = ieHashKeyedRows<ieHashCarrierRow>;
struct ieHashBlock {
    using allocator_type = ieHashArena;
    explicit ieHashBlock(const allocator_type& arena) : keys(arena) {}
    bool keyed = false;
    uint32_t pass = 0;
    int64_t order = 0;
    ieHashSignature signature{};
    // The rows (ieHashCarriers) of the keys it offered, with their children.
    std::pmr::vector<std::pair<int32_t, void*>> keys;
};
struct ieHashChildKeys {
    using allocator_type = ieHashArena;
    explicit ieHashChildKeys(const allocator_type& arena) : blocks(arena), visited(arena), byKey(arena) {}
    uint32_t pass = 0;
    // The reading (ieHash_startReading) whose pass checked the blocks.
    uint32_t checkedIn = 0;
    std::pmr::unordered_map<const void*, ieHashBlock> blocks;
    // The blocks in the order the last pass visited them, and how many this
    // pass has visited: a pass over an unchanged parent finds each block
    // where the last one did.
    std::pmr::vector<std::pair<const void*, ieHashBlock*>> visited;
    size_t visits = 0;
    ieHashCarriers byKey;

    void drop(ieHashBlock& block)
    {
        for (const auto& [at, child] : block.keys) {
            ieHashCarrierRow& row = byKey.row(at);
            std::erase_if(row.carriers, [&](const ieHashKeyed& keyed) {
                return keyed.child == child && keyed.order.first == block.order;
            });
            row.first = row.carriers.empty() ? nullptr : row.carriers.front().child;
        }
        block.keys.clear();
        block.keyed = false;
    }

    // `fill(add)` offers the block's children with their keys.
    template <class Fill> void visit(const void* id, int64_t order, const ieHashSignature& signature, Fill fill)
    {
        if (visits == visited.size() || visited[visits].first != id) {
            visited.resize(visits);
            visited.emplace_back(id, &blocks[id]);
        }
        ieHashBlock& block = *visited[visits++].second;
        block.pass = pass;
        if (block.keyed && block.order == order && ieHashSameSignature(block.signature, signature))
            return;
        drop(block);
        block.keyed = true;
        block.order = order;
        block.signature = signature;
        int32_t offered = 0;
        fill([&](void* child, const IeKey& key) {
            const ieHashOrder at{order, offered++};
            if (!key)
                return;
            const int32_t row = byKey.findOrAdd(*key);
            std::pmr::vector<ieHashKeyed>& carriers = byKey.row(row).carriers;
            const auto before =
                std::upper_bound(carriers.begin(), carriers.end(), at,
                                 [](const ieHashOrder& o, const ieHashKeyed& k) { return o < k.order; });
            carriers.insert(before, {at, child});
            byKey.row(row).first = carriers.front().child;
            block.keys.emplace_back(row, child);
        });
    }

    void startPass()
    {
        ++pass;
        visits = 0;
    }

    // Drops the blocks this pass did not visit.
    void endPass()
    {
        visited.resize(visits);
        if (visits == blocks.size())
            return;
        for (auto it = blocks.begin(); it != blocks.end();) {
            if (it->second.pass == pass) {
                ++it;
                continue;
            }
            drop(it->second);
            it = blocks.erase(it);
        }
    }
};
// The parent a table's child keys were asked under, with the parent's key
// text, which an interface's key repeats.
struct ieHashParentOf {
    ieHashParentOf(int32_t table, const void* of, std::string_view key, const ieHashArena& arena)
        : childTable(table), parent(of), parentKey(key, arena)
    {
    }
    int32_t childTable = 0;
    const void* parent = nullptr;
    std::pmr::string parentKey;
};
// A parent's child keys with what they were asked under.
struct ieHashParentKeys {
    using allocator_type = ieHashArena;
    ieHashParentKeys(int32_t table, const void* of, std::string_view key, const allocator_type& arena)
        : parent(table, of, key, arena), keys(arena)
    {
    }
    ieHashParentOf parent;
    ieHashChildKeys keys;
};
// Per child table, parent and parent text its keys, found through a probed
// table (ieHashSlots), where a hashed map's bucket and the node before the
// one asked were two misses more once the cache outgrew the processor's.
class ieHashByParent {
public:
    using allocator_type = ieHashArena;
    explicit ieHashByParent(const allocator_type& arena) : arena_(arena), slots_(arena), rows_(arena) {}

    ieHashParentKeys& of(int32_t childTable, const void* parent, std::string_view parentKey)
    {
        if (!slots_.roomForOneMore(rows_.size()))
            slots_.growTo(std::max<size_t>(64, slots_.size() * 2), rows_.size(), [this](size_t row) {
                const ieHashParentOf& held = rows_[row]->parent;
                return hashOf(held.childTable, held.parent, held.parentKey);
            });
        const uint64_t hash = hashOf(childTable, parent, parentKey);
        const size_t slot = slots_.slotOf(hash, [&](size_t row) {
            const ieHashParentOf& held = rows_[row]->parent;
            return held.parent == parent && held.childTable == childTable &&
                   std::string_view(held.parentKey) == parentKey;
        });
        size_t row = slots_.rowAt(slot);
        if (row == slots_.NONE) {
            row = rows_.size();
            slots_.file(slot, hash, row);
            rows_.push_back(arena_.new_object<ieHashParentKeys>(childTable, parent, parentKey));
        }
        return *rows_[row];
    }

private:
    static uint64_t hashOf(int32_t childTable, const void* parent, std::string_view parentKey)
    {
        return std::hash<std::string_view>{}(parentKey) ^ (std::hash<const void*>{}(parent)*31) ^
               static_cast<uint64_t>(childTable);
    }

    ieHashArena arena_;
    ieHashSlots<std::pmr::polymorphic_allocator<uint64_t>> slots_;
    // Made in the arena, one by one, so that each stays where it is.
    std::pmr::vector<ieHashParentKeys*> rows_;
};
// What the index answered for a STRING key under the change numbers of
// STRING and DEVICE that it answered in: a string is mostly named through
// one of its devices, and finding that device in the index was two misses
// more on every lookup of an SI's or a unit's parent once the index
// outgrew the cache. The string filed under the key; or the one device the
// key's number names, or none, while the string is read from the device's
// place each time; or neither, for a key naming several devices or an OS
// configuration, which hang on the devices' definitions.
struct ieHashStringName {
    using allocator_type = ieHashArena;
    enum class By : uint8_t { Label, Device, Neither };
    ieHashStringName(std::string_view text, const allocator_type& arena) : key(text, arena) {}
    ieHashStringName(ieHashStringName&& other, const allocator_type& arena)
        : key(std::move(other.key), arena), strings(other.strings), devices(other.devices), by(other.by),
          object(other.object)
    {
    }
    std::pmr::string key;
    // 0 until answered: no index has that number.
    uint64_t strings = 0;
    uint64_t devices = 0;
    By by = By::Neither;
    void* object = nullptr;
};
using ieHashStringNames = ieHashKeyedRows<ieHashStringName>;
// Hashed, not ordered: every lookup under a parent asks it, and an ordered
// tree of some ten thousand parents is a chain of misses per lookup.
// Everything it holds lies in its arena, and a clear releases the arena
// without taking the keys apart: freeing their nodes one by one, cold by the
// end of an import, was most of the import's end.
struct ieHashChildKeyCache {
    std::pmr::unsynchronized_pool_resource arena;
    ieHashByParent* byParent = newMap();
    ieHashStringNames* stringNames = newNames();
    // Per child table the parent asked last and its keys: a table's records
    // mostly come parent by parent.
    std::array<ieHashParentKeys*, IETABLE_COUNT> last{};
    // While the configuration is only read, the number of the reading (0
    // otherwise), and the parent the last key's first part named in it.
    uint32_t reading = 0;
    uint32_t readings = 0;
    struct Named {
        uint32_t reading = 0;
        int32_t parentTable = 0;
        std::string parentKey;
        void* parent = nullptr;
    } named;

    ieHashChildKeys& of(int32_t childTable, const void* parent, const std::string& parentKey)
    {
        ieHashParentKeys*& held = last[static_cast<size_t>(childTable)];
        if (held == nullptr || held->parent.parent != parent || std::string_view(held->parent.parentKey) != parentKey)
            held = &byParent->of(childTable, parent, parentKey);
        return held->keys;
    }

    void* parentNamed(int32_t parentTable, const std::string& parentKey)
    {
        if (reading == 0)
            return ieHashParent(parentTable, parentKey);
        if (named.reading != reading || named.parentTable != parentTable || named.parentKey != parentKey)
            named = {reading, parentTable, parentKey, ieHashParent(parentTable, parentKey)};
        return named.parent;
    }

    // Made in the arena and never taken apart: the arena's release frees them.
    ieHashByParent* newMap() { return ieHashArena(&arena).new_object<ieHashByParent>(); }
    ieHashStringNames* newNames() { return ieHashArena(&arena).new_object<ieHashStringNames>(); }

    void clear()
    {
        last = {};
        arena.release();
        byParent = newMap();
        stringNames = newNames();
    }
};
ieHashChildKeyCache& ieHashChildKeyCacheOf()
{
    static ieHashChildKeyCache cache;
    return cache;
}

// The strings a STRING key names: filed under it, else those that hold the
// devices it names.
int32_t ieHashStrings(std::string_view key, void** first)
{
    ieHashStringNames& names = *ieHashChildKeyCacheOf().stringNames;
    ieHashStringName& name = names.row(names.findOrAdd(key));
    const uint64_t strings = ieHashTbl_changeNumber(IETABLE_STRING);
    const uint64_t devices = ieHashTbl_changeNumber(IETABLE_DEVICE);
    if (name.strings != strings || name.devices != devices) {
        name.strings = strings;
        name.devices = devices;
        if (ieHashPlain(IETABLE_STRING, key, &name.object) == 1) {
            name.by = ieHashStringName::By::Label;
        } else {
            const ieHashDeviceKey named = ieHashDeviceEntries(key);
            const bool one = !named.withOpsys && named.entries <= 1;
            name.by = one ? ieHashStringName::By::Device : ieHashStringName::By::Neither;
            name.object = one && named.entry != nullptr ? named.entry->object : nullptr;
        }
    }
    switch (name.by) {
    case ieHashStringName::By::Label:
        if (first != nullptr)
            *first = name.object;
        return 1;
    case ieHashStringName::By::Device: {
        void* hos = name.object != nullptr ? ieHashStringOf(static_cast<const tagHDEV*>(name.object)) : nullptr;
        if (first != nullptr)
            *first = hos;
        return hos != nullptr ? 1 : 0;
    }
    default:
        return ieHashStringsOfDevices(key, first);
    }
}

// The children of the key's one parent whose key is the whole key; the
// parent looked up unless the caller found it (`known`), and told in
// *below (when given), null when there is none.
// `blocks(parent, parent text, visit)` calls `visit(id, order, signature,
// fill)` for each block of the parent's children.
template <class Parent, class Blocks>
int32_t ieHashBelow(int32_t childTable, int32_t parentTable, std::string_view key, void* known, void** first,
                    void** below, Blocks blocks)
{
    ieHashChildKeyCache& cache = ieHashChildKeyCacheOf();
    const std::string parentKey = ie_extractParentKey(std::string(key));
    auto* parent = static_cast<Parent*>(known != nullptr ? known : cache.parentNamed(parentTable, parentKey));
    if (below != nullptr)
        *below = parent;
    if (parent == nullptr)
        return ieHashAnswer({}, first);
    ieHashChildKeys& keys = cache.of(childTable, parent, parentKey);
    // While the configuration is only read, one pass per parent holds.
    if (cache.reading == 0 || keys.checkedIn != cache.reading) {
        keys.startPass();
        blocks(parent, parentKey, [&keys](const void* id, int64_t order, const ieHashSignature& signature, auto fill) {
            keys.visit(id, order, signature, fill);
        });
        keys.endPass();
        keys.checkedIn = cache.reading;
    }
    const int32_t at = keys.byKey.find(key);
    if (at < 0 || keys.byKey.row(at).carriers.empty())
        return ieHashAnswer({}, first);
    const ieHashCarrierRow& row = keys.byKey.row(at);
    if (first != nullptr)
        *first = row.first;
    return static_cast<int32_t>(row.carriers.size());
}

// Each adapter of one kind of the controller is a block: its interfaces'
// keys depend on whether the controller has several segments, whether the
// segment has one adapter, the adapter's place and its number of
// interfaces (the short device-interface key on the last two); its first and
// last interfaces tell an interface taken from an end, or an adapter made
// anew in a freed one's place.
template <class Adapter, class Visit, class Key>
void ieHashAdapterBlocks(const tagCONTROLLER* controller, tagVLA* tagSEGMENT::*adapters, tagVLA* Adapter::*interfaces,
                         Visit visit, Key key)
{
    // Each array checked once: every lookup below a controller walks all its adapters.
    const std::span<const intptr_t> segments = vla_records(controller->vlaSegments);
    for (size_t s = 0; s < segments.size(); ++s) {
        const std::span<const intptr_t> list = vla_records(reinterpret_cast<const tagSEGMENT*>(segments[s])->*adapters);
        for (size_t a = 0; a < list.size(); ++a) {
            const auto* adapter = reinterpret_cast<const Adapter*>(list[a]);
            const std::span<const intptr_t> own = vla_records(adapter->*interfaces);
            const ieHashSignature signature{segments.size() > 1,
                                            list.size() == 1,
                                            static_cast<intptr_t>(s),
                                            static_cast<intptr_t>(a),
                                            static_cast<intptr_t>(own.size()),
                                            own.empty() ? 0 : own.front(),
                                            own.empty() ? 0 : own.back()};
            visit(adapter, (static_cast<int64_t>(s) << 32) | static_cast<int64_t>(a), signature,
                  [&](auto add) { ieHashEachOf(adapter->*interfaces, [&](void* interface) { key(interface, add); }); });
        }
    }
}

} // namespace

int32_t ieHash_findObject(int32_t tableId, std::string_view key, void** first)
{
    return ieHash_findObjectAndParent(tableId, key, first, nullptr);
}

bool ieHash_answersFollowEntries(int32_t tableId)
{
    ieHashCheckLookup(tableId);
    switch (tableId) {
    case IETABLE_CUINT:
    case IETABLE_CDI:
    case IETABLE_SI:
    case IETABLE_STRING:
    case IETABLE_UNIT:
        return false;
    default:
        return true;
    }
}

namespace {

int32_t ieHashCuInts(std::string_view key, void* parent, void** first, void** below = nullptr)
{
    return ieHashBelow<tagCONTROLLER>(
        IETABLE_CUINT, IETABLE_CONTROLLER, key, parent, first, below, [](auto* controller, auto&, auto visit) {
            ieHashAdapterBlocks(controller, &tagSEGMENT::vlaCAs, &tagCA::vlaCuInts, visit,
                                [](void* cuInt, auto add) { add(cuInt, iegen_cciKey(cuInt)); });
        });
}

int32_t ieHashDevInts(std::string_view key, void* parent, void** first, void** below = nullptr)
{
    return ieHashBelow<tagCONTROLLER>(
        IETABLE_CDI, IETABLE_CONTROLLER, key, parent, first, below, [](auto* controller, auto&, auto visit) {
            ieHashAdapterBlocks(controller, &tagSEGMENT::vlaDAs, &tagDA::vlaDevInts, visit, [](void* devInt, auto add) {
                add(devInt, iegen_cdiKey(devInt));
                add(devInt, iegen_shortCdiKey(static_cast<tagDEVINT*>(devInt)));
            });
        });
}

// A string's units or interfaces are one block, keyed again when their
// number, their first or their last changed.
int32_t ieHashHosInts(std::string_view key, void* parent, void** first, void** below = nullptr)
{
    return ieHashBelow<tagHOS>(
        IETABLE_SI, IETABLE_STRING, key, parent, first, below, [](auto* hos, auto& tag, auto visit) {
            visit(hos, 0, {ieHashSize(hos->vlaHosInts), ieHashFirst(hos->vlaHosInts), ieHashLast(hos->vlaHosInts)},
                  [&](auto add) {
                      ieHashEachOf(hos->vlaHosInts, [&](void* hosInt) {
                          add(hosInt, iegen_siKey(static_cast<tagHOSINT*>(hosInt), tag));
                      });
                  });
        });
}

int32_t ieHashUnits(std::string_view key, void* parent, void** first, void** below = nullptr)
{
    return ieHashBelow<tagHOS>(
        IETABLE_UNIT, IETABLE_STRING, key, parent, first, below, [](auto* hos, auto& tag, auto visit) {
            visit(hos, 0, {ieHashSize(hos->vlaUnits), ieHashFirst(hos->vlaUnits), ieHashLast(hos->vlaUnits)},
                  [&](auto add) {
                      ieHashEachOf(hos->vlaUnits,
                                   [&](void* unit) { add(unit, iegen_unitKey(static_cast<tagUNIT*>(unit), tag)); });
                  });
        });
}

} // namespace

int32_t ieHash_findObjectAndParent(int32_t tableId, std::string_view key, void** first, void** parent)
{
    ieHashCheckLookup(tableId);
    if (parent != nullptr)
        *parent = nullptr;
    switch (tableId) {
    case IETABLE_CUINT:
        return ieHashCuInts(key, nullptr, first, parent);
    case IETABLE_CDI:
        return ieHashDevInts(key, nullptr, first, parent);
    case IETABLE_DEVICE:
        return ieHashDevices(key, first);
    case IETABLE_SI:
        return ieHashHosInts(key, nullptr, first, parent);
    case IETABLE_STRING:
        return ieHashStrings(key, first);
    case IETABLE_UNIT:
        return ieHashUnits(key, nullptr, first, parent);
    default:
        return ieHashPlain(tableId, key, first);
    }
}

int32_t findCuInt(std::string_view key, void** first)
{
    return ieHashCuInts(key, nullptr, first);
}

int32_t findDevInt(std::string_view key, void** first)
{
    return ieHashDevInts(key, nullptr, first);
}

int32_t findHosInt(std::string_view key, void** first)
{
    return ieHashHosInts(key, nullptr, first);
}

int32_t findUnit(std::string_view key, void** first)
{
    return ieHashUnits(key, nullptr, first);
}

int32_t ieHash_findObjectBelow(int32_t tableId, std::string_view key, void* parent, void** first)
{
    LOCALASSERT(parent != nullptr);
    switch (tableId) {
    case IETABLE_CUINT:
        return ieHashCuInts(key, parent, first);
    case IETABLE_CDI:
        return ieHashDevInts(key, parent, first);
    case IETABLE_SI:
        return ieHashHosInts(key, parent, first);
    case IETABLE_UNIT:
        return ieHashUnits(key, parent, first);
    default:
        return ieHash_findObject(tableId, key, first);
    }
}

namespace {

// A string without a label of its own is named through a host device it
// holds, and is filed under no key of its own.
bool ieHashNamedThroughDevice(const tagHOS* hos)
{
    for (const intptr_t unit : vla_records(hos->vlaUnits))
        for (const intptr_t device : vla_records(reinterpret_cast<const tagUNIT*>(unit)->vlaDevices))
            if (reinterpret_cast<const tagDEVICE*>(device)->lpHDev != nullptr)
                return true;
    return false;
}

// Every string a STRING key names whose records the tables hold: those
// filed, then in pool order those that hold a host device (a labelled one
// among them a second time). The CF and SCTC containers are the program's
// own, and a switch's internal string has no interfaces of its own in the
// tables (`interfaces`).
void ieHashEachString(bool interfaces, const std::function<void(void*)>& visit)
{
    const auto each = [&](void* object) {
        const auto* hos = static_cast<const tagHOS*>(object);
        if (!hos_isCFContainer(hos) && !hos_isSCTCContainer(hos) && !(interfaces && hos_isInternalDirectorDevice(hos)))
            visit(object);
    };
    ieHashTbl_populate(IETABLE_STRING);
    ieHashTbl_forEachObject(IETABLE_STRING, each);
    op_forEachLive(op_getPoolHdr(TYPE_HOS), [&each](tagHEADER* object) {
        if (ieHashNamedThroughDevice(reinterpret_cast<const tagHOS*>(object)))
            each(object);
        return true;
    });
}

} // namespace

void ieHash_forEachNamed(int32_t tableId, const std::function<void(void*)>& visit)
{
    const auto below = [](int32_t parentTable, const std::function<void(void*)>& each) {
        ieHashTbl_populate(parentTable);
        ieHashTbl_forEachObject(parentTable, each);
    };
    // Every interface has a key, its label or its place: none is built.
    switch (tableId) {
    case IETABLE_CUINT:
        below(IETABLE_CONTROLLER, [&](void* controller) {
            ieHashEachInterface(static_cast<tagCONTROLLER*>(controller), &tagSEGMENT::vlaCAs, &tagCA::vlaCuInts, visit);
        });
        return;
    case IETABLE_CDI:
        below(IETABLE_CONTROLLER, [&](void* controller) {
            ieHashEachInterface(static_cast<tagCONTROLLER*>(controller), &tagSEGMENT::vlaDAs, &tagDA::vlaDevInts,
                                visit);
        });
        return;
    case IETABLE_SI:
        ieHashEachString(true, [&](void* hos) { ieHashEachOf(static_cast<tagHOS*>(hos)->vlaHosInts, visit); });
        return;
    case IETABLE_UNIT:
        ieHashEachString(false, [&](void* hos) { ieHashEachOf(static_cast<tagHOS*>(hos)->vlaUnits, visit); });
        return;
    case IETABLE_STRING:
        ieHashEachString(false, visit);
        return;
    default:
        ieHashTbl_populate(tableId);
        ieHashTbl_forEachObject(tableId, visit);
    }
}

void ieHash_forgetChildKeys()
{
    LOCALASSERT(ieHashChildKeyCacheOf().reading == 0);
    ieHashChildKeyCacheOf().clear();
}

void ieHash_startReading()
{
    ieHashChildKeyCache& cache = ieHashChildKeyCacheOf();
    LOCALASSERT(cache.reading == 0);
    // A number used again would take keys checked in an old reading.
    if (++cache.readings == 0) {
        cache.clear();
        cache.readings = 1;
    }
    cache.reading = cache.readings;
}

void ieHash_endReading()
{
    LOCALASSERT(ieHashChildKeyCacheOf().reading != 0);
    ieHashChildKeyCacheOf().reading = 0;
}

uint32_t ieHash_readingNumber()
{
    return ieHashChildKeyCacheOf().reading;
}
