#include "hi/hiaccess.h"

#include <cstring>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/undo.h"

namespace {

tagHOBJ* objectAt(OCL objects, int32_t index)
{
    return HObj_check(reinterpret_cast<void*>(ocl_at(objects, index)));
}

// A reserved partition's record is the host's under its substitute name;
// the name stands in the object only for the fetch.
int32_t fetchReservedPart(tagHPART* part, void** record, LLCache* cache)
{
    char saved[sizeof part->szName];
    std::memcpy(saved, part->szName, sizeof saved);
    char substitute[HPART_SUBSTITUTE_SIZE];
    HPart_substituteName(part, substitute);
    std::memcpy(part->szName, substitute, sizeof substitute);
    const int32_t rc = HObj_getLHObj(part, record, cache);
    std::memcpy(part->szName, saved, sizeof saved);
    return rc;
}

// Logs and marks the object, then fetches its LH record.
int32_t markAndFetch(tagHOBJ* object, void** record, LLCache** cache)
{
    LOCALASSERT((object->wStatus & HOBJS_ACCESSED_FOR_UPDATE) == 0);
    const uint32_t type = object->hdr.type;
    LOCALASSERT(type != TYPE_HDEVOSPARM && type != TYPE_HDEVOSTEMP);
    undo_save(&object->hdr);
    object->wStatus |= HOBJS_ACCESSED_FOR_UPDATE;
    *cache = lh_cacheOfHObjType(type);
    auto* part = reinterpret_cast<tagHPART*>(object);
    if (type == TYPE_HPART && HPart_isReserved(part))
        return fetchReservedPart(part, record, *cache);
    return HObj_getLHObj(object, record, *cache);
}

// The handle's copy of the record, with the fields a caller renumbers set
// to the current numbers and a reserved partition's own name.
void fillCopy(HHObj* handle, tagHOBJ* object, const void* record)
{
    handle->lpHObj = object;
    std::memcpy(handle->lpLHObj, record, handle->ulLHSize);
    switch (object->hdr.type) {
    case TYPE_HCHPID:
        static_cast<LHCPI*>(handle->lpLHObj)->ulNewChpid =
            static_cast<int32_t>(reinterpret_cast<tagHCHPID*>(object)->ulChpid);
        break;
    case TYPE_HCU:
        static_cast<LHCUI*>(handle->lpLHObj)->ulNewCuNumber =
            static_cast<int32_t>(reinterpret_cast<tagHCU*>(object)->ulCuNumber);
        break;
    case TYPE_HPART: {
        auto* part = reinterpret_cast<tagHPART*>(object);
        if (HPart_isReserved(part)) {
            auto* copy = static_cast<LHPAI*>(handle->lpLHObj);
            std::memset(copy->szName, 0, sizeof copy->szName);
            std::strcpy(copy->szName, "*");
        }
        break;
    }
    default:
        break;
    }
}

// Marks and fetches the object, then appends its handle to the list: a new
// one, or a block chained to `first` when that is given.
int32_t accessOne(tagHOBJ* object, HHObj* first, OCL* handles, HHObj** made)
{
    void* record = nullptr;
    LLCache* cache = nullptr;
    const int32_t rc = markAndFetch(object, &record, &cache);
    if (rc != 0)
        return rc;
    const uint32_t type = object->hdr.type;
    HHObj* handle =
        first == nullptr ? HHObj_create(type, cache->recordSize) : HHObj_addChained(first, type, cache->recordSize);
    fillCopy(handle, object, record);
    *handles = ocl_add(*handles, reinterpret_cast<intptr_t>(handle));
    *made = handle;
    return 0;
}

void checkEmptyOutput(const OCL* handles)
{
    LOCALASSERT(handles != nullptr);
    LOCALASSERT(ocl_size(*handles) == 0);
}

} // namespace

int32_t hiAccessForUpdate(OCL objects, OCL* handles)
{
    checkEmptyOutput(handles);
    for (int32_t i = 0, n = ocl_size(objects); i < n; ++i) {
        HHObj* handle = nullptr;
        const int32_t rc = accessOne(objectAt(objects, i), nullptr, handles, &handle);
        if (rc != 0)
            return rc;
    }
    return 0;
}

int32_t hiAccessForUpdateGroup(OCL objects, OCL* handles)
{
    checkEmptyOutput(handles);
    const int32_t n = ocl_size(objects);
    for (int32_t i = 0; i < n; ++i)
        HObj_check(reinterpret_cast<void*>(ocl_at(objects, i)), TYPE_HPORT);
    HHObj* first = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        HHObj* block = nullptr;
        const int32_t rc = accessOne(objectAt(objects, i), first, handles, &block);
        if (rc != 0)
            return rc;
        if (first == nullptr)
            first = block;
    }
    return 0;
}
