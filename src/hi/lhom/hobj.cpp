#include "hi/hobj.h"

#include <cstddef>
#include <iterator>

#include "hi/hifind.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "objs/fatal.h"
#include "objs/fieldtab.h"
#include "objs/op.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

struct TypeName {
    uint32_t type;
    const char* name;
};

constexpr TypeName kHostTypes[] = {
    {TYPE_HCHPID, "TYPE_HCHPID"},     {TYPE_HCHPIDPART, "TYPE_HCHPIDPART"}, {TYPE_HCU, "TYPE_HCU"},
    {TYPE_HCUCHPID, "TYPE_HCUCHPID"}, {TYPE_HCUPROC, "TYPE_HCUPROC"},       {TYPE_HDEV, "TYPE_HDEV"},
    {TYPE_HDEVOS, "TYPE_HDEVOS"},     {TYPE_HDEVOSPARM, "TYPE_HDEVOSPARM"}, {TYPE_HDEVOSTEMP, "TYPE_HDEVOSTEMP"},
    {TYPE_HEDT, "TYPE_HEDT"},         {TYPE_HESOTERIC, "TYPE_HESOTERIC"},   {TYPE_HOPSYS, "TYPE_HOPSYS"},
    {TYPE_HDEVPROC, "TYPE_HDEVPROC"}, {TYPE_HPART, "TYPE_HPART"},           {TYPE_HPORT, "TYPE_HPORT"},
    {TYPE_HPROC, "TYPE_HPROC"},       {TYPE_HSWITCH, "TYPE_HSWITCH"},       {TYPE_HSWITCHCONFIG, "TYPE_HSWITCHCONFIG"},
    {TYPE_HCS, "TYPE_HCS"},
};

struct FlagName {
    uint16_t bit;
    const char* name;
};

constexpr FlagName kFlagNames[] = {
    {HOBJS_INIT, "HOBJS_INIT"},
    {HOBJS_DELETED, "HOBJS_DELETED"},
    {HOBJS_DELETE_PENDING_DI_ACK, "HOBJS_DELETE_PENDING_DI_ACK"},
    {HOBJS_ADDED, "HOBJS_ADDED"},
    {HOBJS_ADD_PENDING_DI_ACK, "HOBJS_ADD_PENDING_DI_ACK"},
    {HOBJS_ACCESSED_FOR_UPDATE, "HOBJS_ACCESSED_FOR_UPDATE"},
    {HOBJS_STATUS_UNKNOWN, "HOBJS_STATUS_UNKNOWN"},
};

// A reference field of the record in memory.
tagHEADER*& refAt(tagHOBJ* object, const RecField& field)
{
    return *reinterpret_cast<tagHEADER**>(reinterpret_cast<char*>(object) + field.memOff);
}

bool isLinkArray(const RecField& field)
{
    return field.kind == RFK_REF && field.targets.has(TYPE_VLA);
}

// A base device's exposure numbers are no links: they go with the device.
bool isExposures(uint32_t type, const RecField& field)
{
    return type == TYPE_HDEV && field.memOff == offsetof(tagHDEV, vlaExposures);
}

const RecTable& tableOf(uint32_t type)
{
    const RecTable* table = fieldtab_get(type);
    LOCALASSERT(table != nullptr);
    return *table;
}

} // namespace

bool HObj_isHObjType(uint32_t type)
{
    for (const TypeName& t : kHostTypes) {
        if (t.type == type)
            return true;
    }
    return false;
}

tagHOBJ* HObj_check(const void* object, uint32_t type)
{
    LOCALASSERT(object != nullptr);
    uint32_t actual = static_cast<const tagHEADER*>(object)->type;
    LOCALASSERT(HObj_isHObjType(actual));
    LOCALASSERT(type == 0 || actual == type);
    return static_cast<tagHOBJ*>(const_cast<void*>(object));
}

const char* HObj_typeName(uint32_t type)
{
    for (const TypeName& t : kHostTypes) {
        if (t.type == type)
            return t.name;
    }
    return "TYPE_?UNKNOWNHOBJ?";
}

std::string HObj_flagsText(uint16_t flags)
{
    std::string text;
    for (const FlagName& f : kFlagNames) {
        if ((flags & f.bit) != 0) {
            text += '|';
            text += f.name;
        }
    }
    return text;
}

void HObj_initFlags(void* object)
{
    HObj_check(object)->wStatus = HOBJS_INIT;
}

bool HObj_isNew(const void* object)
{
    return (HObj_check(object)->wStatus & HOBJS_ADDED) != 0;
}

bool HObj_isDeleted(const void* object)
{
    return (HObj_check(object)->wStatus & HOBJS_DELETED) != 0;
}

void HObj_markAsNew(void* object)
{
    tagHOBJ* hobj = HObj_check(object);
    LOCALASSERT(GstaHiUpdates != nullptr);
    hobj->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
    GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
}

tagHOBJ* HObj_saveNew(OBJTYPEID type)
{
    LOCALASSERT(HObj_isHObjType(type));
    hitable_noteObjectChange();
    auto* object = reinterpret_cast<tagHOBJ*>(undo_saveNew(type));
    LOCALASSERT(object != nullptr);
    HObj_initFlags(object);
    const RecTable& table = tableOf(type);
    for (uint32_t i = 0; i < table.fieldCount; ++i) {
        const RecField& field = table.fields[i];
        // Arrays that may be null are made when first needed.
        if (isLinkArray(field) && (field.flags & RFF_NULLABLE) == 0)
            refAt(object, field) = reinterpret_cast<tagHEADER*>(vla_saveNew(0));
    }
    return object;
}

int32_t HObj_destroy(void* object)
{
    if (object == nullptr)
        return 0;
    tagHOBJ* hobj = HObj_check(object);
    uint32_t type = hobj->hdr.type;
    LOCALASSERT(type != TYPE_HDEVOSPARM && type != TYPE_HDEVOSTEMP);
    hitable_noteObjectChange();
    const RecTable& table = tableOf(type);
    for (uint32_t i = 0; i < table.fieldCount; ++i) {
        const RecField& field = table.fields[i];
        if (field.kind != RFK_REF)
            continue;
        tagHEADER* target = refAt(hobj, field);
        if (isLinkArray(field))
            LOCALASSERT(target == nullptr || isExposures(type, field) ||
                        vla_size(reinterpret_cast<tagVLA*>(target)) == 0);
        else
            LOCALASSERT(target == nullptr);
    }
    if (type == TYPE_HDEV)
        HDev_indexRemove(reinterpret_cast<tagHDEV*>(hobj));
    undo_save(&hobj->hdr);
    for (uint32_t i = 0; i < table.fieldCount; ++i) {
        const RecField& field = table.fields[i];
        if (isLinkArray(field) && refAt(hobj, field) != nullptr)
            vla_destroy(reinterpret_cast<tagVLA*>(refAt(hobj, field)));
    }
    op_delete(&hobj->hdr);
    return 0;
}

int32_t HObj_allSet(OBJTYPEID type, OCL* set)
{
    LOCALASSERT(HObj_isHObjType(type));
    LOCALASSERT(set != nullptr);
    // The size check proves that the list exists before the walk.
    ocl_size(*set);
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* list = static_cast<OCL*>(data);
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
            return 1;
        },
        set);
    return ocl_size(*set);
}

int32_t HObj_appendLinks(const tagVLA* links, OCL* list)
{
    LOCALASSERT(list != nullptr);
    ocl_size(*list); // proves that the list exists
    for (int32_t i = 0, n = vla_size(links); i < n; ++i)
        *list = ocl_add(*list, vla_get(links, i));
    return ocl_size(*list);
}

int32_t HObj_addLinksAsSet(const tagVLA* links, OCL* set)
{
    LOCALASSERT(set != nullptr);
    set_addVla(set, links);
    return ocl_size(*set);
}
