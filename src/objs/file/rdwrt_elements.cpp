// The field of a record that names an array says what the array's elements
// are; the model's walks cast each element to that record type without
// looking, so a file whose arrays hold anything else is refused.
#include "rdwrt_elements.h"

#include <cstdio>
#include <cstring>

#include "objs/fieldtab.h"
#include "objs/op.h"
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
