// The field of a record that names an array says what the array's elements
// are; the model's walks cast each element to that record type without
// looking, so a file whose arrays hold anything else is refused.
#include "rdwrt_elements.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cstddef>

#include "objs/fatal.h"
#include "objs/fieldtab.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/records_store.h"
#include "objs/relabs.h"
#include "objs/vla.h"

namespace {

struct ElementCheck {
    char* why;
    size_t size;
    const RelabsBlockIndex& blocks;
    const RecTable* table = nullptr;

    // Resolving left every element a record in use of the pool that holds
    // its slot, so the pool says its type without the element being read.
    OBJTYPEID typeOf(const tagHEADER* target) const
    {
        uint32_t n = 0;
        const PoolHdr* pool = blocks.slotOf(target, &n);
        return pool != nullptr ? op_getPoolHdrType(pool) : target->type;
    }

    // What is wrong with the array the field names; null when nothing is.
    const char* fault(const RecField& field, const tagVLA* array, int32_t* element, char* text, size_t room) const
    {
        const int32_t count = vla_size(array);
        if (count == 0)
            return nullptr;
        const bool values = (field.flags & RFF_VALUES) != 0;
        if (vla_holdsLongs(array) != values) {
            *element = 0;
            return values ? "is a record reference where plain values belong" : "is a plain value, not a record";
        }
        for (int32_t i = 0; !values && i < count; ++i) {
            const auto* target = reinterpret_cast<const tagHEADER*>(vla_get(array, i));
            *element = i;
            if (target == nullptr)
                return "is null";
            if (const OBJTYPEID type = typeOf(target); !field.elements.has(type)) {
                std::snprintf(text, room, "names a %s record", op_poolDescs[op_poolIndexOfType(type)].enumName);
                return text;
            }
        }
        return nullptr;
    }

    bool record(const tagHEADER* rec) const
    {
        for (uint32_t k = 0; k < table->fieldCount; ++k) {
            const RecField& field = table->fields[k];
            if (!fieldtab_isArray(field))
                continue;
            const tagVLA* array;
            std::memcpy(&array, reinterpret_cast<const uint8_t*>(rec) + field.memOff, sizeof array);
            if (array == nullptr)
                continue;
            int32_t element = 0;
            char text[64];
            const char* wrong = fault(field, array, &element, text, sizeof text);
            if (wrong == nullptr)
                continue;
            char name[128];
            fieldtab_fieldName(rec->type, field.imgOff, name, sizeof name);
            std::snprintf(why, size, "%s of record %u: element %d %s", name, rec->recno, element, wrong);
            return false;
        }
        return true;
    }
};

bool hasArrays(const RecTable& table)
{
    for (uint32_t k = 0; k < table.fieldCount; ++k)
        if (fieldtab_isArray(table.fields[k]))
            return true;
    return false;
}

} // namespace

bool rdwrt_checkArrayElements(char* why, size_t size)
{
    const RelabsBlockIndex blocks;
    ElementCheck check{why, size, blocks};
    for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type) {
        check.table = fieldtab_get(type);
        if (check.table == nullptr || !hasArrays(*check.table))
            continue;
        auto visit = [](tagHEADER* rec, void* data) {
            return static_cast<const ElementCheck*>(data)->record(rec) ? 1 : 0;
        };
        if (op_forAllObjects(static_cast<OBJTYPEID>(type), visit, &check) == 0)
            return false;
    }
    return true;
}

namespace {

// A reference cell as a decode left it: the record reference read.
uint32_t rawRef(const tagHEADER* record, size_t memOff)
{
    uintptr_t cell;
    std::memcpy(&cell, reinterpret_cast<const uint8_t*>(record) + memOff, sizeof cell);
    return static_cast<uint32_t>(cell);
}

const PoolHdr* poolHdrAt(uint32_t pool)
{
    return op_getPoolHdr(op_typeOfPoolIndex(static_cast<int32_t>(pool)));
}

// The slots of a pool, for tables indexed by record number.
size_t slotsOf(uint32_t pool)
{
    const PoolHdr* hdr = poolHdrAt(pool);
    return static_cast<size_t>(hdr->blockCount) * op_recordsPerBlock(hdr);
}

// What a block holds, in two bytes (a large store has a block for nearly
// every array): the type of the records its elements name, when they are
// all of one type, and what else there is to know.
constexpr uint16_t HELD_TYPE = 0xFF;
constexpr uint16_t HELD_SEEN = 0x100;
constexpr uint16_t HELD_EMPTY = 0x200;
constexpr uint16_t HELD_VALUES = 0x400;
constexpr uint16_t HELD_NULL = 0x800;
constexpr uint16_t HELD_MIXED = 0x1000; // records of several types

static_assert(OBJTYPE_LAST <= HELD_TYPE);

uint16_t heldBy(const tagPSC* block)
{
    if (block->count == 0)
        return HELD_SEEN | HELD_EMPTY;
    if (block->elemKind == &pscElemKinds[PSC_KIND_LONG])
        return HELD_SEEN | HELD_VALUES;
    uint16_t held = HELD_SEEN;
    for (uint32_t i = 0; i < block->count; ++i) {
        const uint32_t ref = rawRef(&block->hdr, sizeof(tagPSC) + size_t{i} * sizeof(uintptr_t));
        // A reference to no pool fails to resolve right after.
        if (ref == 0 || relabs_refPool(ref) >= OBJ_POOL_COUNT) {
            held |= HELD_NULL;
            continue;
        }
        const auto type = static_cast<uint16_t>(op_poolDescs[relabs_refPool(ref)].type);
        if ((held & HELD_TYPE) == 0)
            held |= type;
        else if ((held & HELD_TYPE) != type)
            held |= HELD_MIXED;
    }
    return held;
}

// Every element of a resolved array of several types is one of the field's.
bool namesOnly(const tagVLA* array, const TypeSet& types)
{
    const tagPSC* block = array->lpPsc;
    for (uint32_t i = 0; i < block->count; ++i) {
        const tagHEADER* target;
        std::memcpy(&target, psc_payload(block) + size_t{i} * sizeof target, sizeof target);
        if (!types.has(target->type))
            return false;
    }
    return true;
}

} // namespace

template <class T> RdwrtArrayNotes::SlotTable<T>::~SlotTable()
{
    std::free(data_);
}

template <class T> void RdwrtArrayNotes::SlotTable<T>::grow(size_t need)
{
    // Zeroed a page's worth at a time, not at every slot.
    constexpr size_t step = 4096 / sizeof(T);
    if (need > room_) {
        const size_t room = std::max({need, 2 * room_, step});
        auto* data = static_cast<T*>(std::realloc(data_, room * sizeof(T)));
        if (data == nullptr)
            fatalErrOutOfMemory();
        data_ = data;
        room_ = room;
    }
    const size_t upTo = std::min(room_, (need + step - 1) / step * step);
    std::memset(static_cast<void*>(data_ + size_), 0, (upTo - size_) * sizeof(T));
    size_ = upTo;
}

const RdwrtArrayNotes::Fields& RdwrtArrayNotes::arrayFields()
{
    static const Fields fields = [] {
        Fields f;
        f.ofType.resize(OBJTYPE_LAST + 1);
        f.all.push_back(nullptr);
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            if (const RecTable* table = fieldtab_get(type))
                for (uint32_t k = 0; k < table->fieldCount; ++k)
                    if (fieldtab_isArray(table->fields[k])) {
                        f.ofType[type].push_back({table->fields[k].memOff, static_cast<uint16_t>(f.all.size())});
                        f.all.push_back(&table->fields[k]);
                    }
        LOCALASSERT(f.all.size() <= UINT16_MAX);
        return f;
    }();
    return fields;
}

RdwrtArrayNotes::RdwrtArrayNotes()
    : fields_(arrayFields()), arrayPool_(static_cast<uint32_t>(op_poolIndexOfType(TYPE_VLA)))
{
}

bool RdwrtArrayNotes::wants(uint32_t pool) const
{
    const OBJTYPEID type = op_typeOfPoolIndex(static_cast<int32_t>(pool));
    return pool == arrayPool_ || pscIsClassCode(type) || !fields_.ofType[type].empty();
}

// An array named by a field: an array named by two fields is for the full
// check to judge.
void RdwrtArrayNotes::name(uint32_t array, uint16_t field)
{
    // Far beyond the slots seen, it waits for the end, so that a reference
    // read does not size the table: names grow it at most in step with
    // their number (bounded by its own size, each name could double it).
    const bool far = array >= arrays_.size() && array >= 2 * names_ + 4096;
    ++names_;
    if (far)
        far_.push_back({array, field});
    else
        take(array, field);
}

void RdwrtArrayNotes::take(uint32_t array, uint16_t field)
{
    uint16_t& namedBy = arrays_.at(array).namedBy;
    if (namedBy != 0 && namedBy != field)
        unsure_ = true;
    namedBy = field;
}

void RdwrtArrayNotes::see(uint32_t pool, const tagHEADER* record)
{
    const uint32_t n = record->recno;
    if (pscIsClassCode(record->type)) {
        held_[pool].at(n) = heldBy(reinterpret_cast<const tagPSC*>(record));
        return;
    }
    // The blocks' pools come before the arrays' and are seen by now.
    if (pool == arrayPool_) {
        const uint32_t ref = rawRef(record, offsetof(tagVLA, lpPsc));
        const uint32_t p = relabs_refPool(ref);
        const uint16_t* held = ref != 0 && p < OBJ_POOL_COUNT ? held_[p].find(relabs_refNumber(ref)) : nullptr;
        arrays_.at(n).held = held != nullptr ? *held : 0;
        return;
    }
    for (const ArrayField& a : fields_.ofType[record->type]) {
        const uint32_t ref = rawRef(record, a.memOff);
        if (ref == 0)
            continue;
        // Anything but a slot of the arrays' pool does not resolve, or is
        // for the full check to judge. The arrays' pool may be read after
        // the record: what a slot beyond it names is for the end.
        if (relabs_refPool(ref) != arrayPool_) {
            unsure_ = true;
            continue;
        }
        name(relabs_refNumber(ref), a.field);
    }
}

bool RdwrtArrayNotes::allHold()
{
    // An array beyond the pool does not resolve.
    const size_t slots = slotsOf(arrayPool_);
    for (const Named& named : far_) {
        if (named.array >= slots)
            return false;
        take(named.array, named.field);
    }
    far_.clear();
    if (unsure_)
        return false;
    const PoolHdr* arrays = poolHdrAt(arrayPool_);
    for (size_t array = 0; array < arrays_.size(); ++array) {
        const ArrayNote& note = *arrays_.find(array);
        if (note.namedBy == 0)
            continue;
        if (array >= slots)
            return false;
        const RecField& field = *fields_.all[note.namedBy];
        const uint16_t held = note.held;
        if ((held & HELD_SEEN) == 0)
            return false;
        if ((held & HELD_EMPTY) != 0)
            continue;
        const bool values = (field.flags & RFF_VALUES) != 0;
        if (((held & HELD_VALUES) != 0) != values)
            return false;
        if (values)
            continue;
        if ((held & HELD_NULL) != 0)
            return false;
        if ((held & HELD_MIXED) != 0
                ? !namesOnly(reinterpret_cast<const tagVLA*>(op_slotAt(arrays, static_cast<uint32_t>(array))),
                             field.elements)
                : !field.elements.has(held & HELD_TYPE))
            return false;
    }
    return true;
}

void RdwrtArrayNotes::eachMayName(uint32_t p, const TypeSet& types, RelabsElementsSeen::Visit visit, void* ctx) const
{
    const SlotTable<uint16_t>& held = held_[p];
    const size_t slots = slotsOf(p);
    for (size_t n = 0; n < slots; ++n) {
        const uint16_t* note = held.find(n);
        const bool mayName = note == nullptr || (*note & HELD_SEEN) == 0 || (*note & (HELD_NULL | HELD_MIXED)) != 0 ||
                             ((*note & (HELD_EMPTY | HELD_VALUES)) == 0 && types.has(*note & HELD_TYPE));
        if (mayName)
            visit(ctx, static_cast<uint32_t>(n));
    }
}

template class RdwrtArrayNotes::SlotTable<RdwrtArrayNotes::ArrayNote>;
template class RdwrtArrayNotes::SlotTable<uint16_t>;
