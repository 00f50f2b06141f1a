/*
 * Finds the layout of a record type and resolves an offset in its image to a field. An index built
 * once from the five family tables leads from type code to table; findField then walks the fields
 * and descends into nested blocks, adding up image and memory offsets and, for fieldtab_fieldName,
 * the name path. The results point into static tables, so callers must not free them.
 */
#include "objs/fieldtab.h"

#include <cstdio>
#include <cstring>

#include "fieldtab_def.h"
#include "objs/records_dir.h"

namespace {

// A type that no table lists stays null. add does not check the type code, so no table may use one
// above OBJTYPE_LAST.
struct TypeIndex {
    const RecTable* byType[OBJTYPE_LAST + 1] = {};

    void add(const RecTable* tabs, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            byType[tabs[i].type] = &tabs[i];
    }
};

const TypeIndex& typeIndex()
{
    static const TypeIndex index = [] {
        TypeIndex x;
        x.add(fieldtab_phys, fieldtab_physCount);
        x.add(fieldtab_dir, fieldtab_dirCount);
        x.add(fieldtab_namedview, fieldtab_namedviewCount);
        x.add(fieldtab_host, fieldtab_hostCount);
        x.add(fieldtab_store, fieldtab_storeCount);
        return x;
    }();
    return index;
}

// The field of t that holds image offset off (relative to t), descending into
// blocks; path collects the member names on the way when given.
const RecField* findField(const RecTable& t, uint32_t off, uint32_t* imgOff, uint32_t* memOff, char* path, size_t size)
{
    for (uint32_t i = 0; i < t.fieldCount; ++i) {
        const RecField& f = t.fields[i];
        // The first test keeps the subtraction from wrapping below zero. Padding has image width 0
        // and so never matches.
        if (off < f.imgOff || off - f.imgOff >= f.imgWidth)
            continue;
        if (path != nullptr) {
            size_t used = strlen(path);
            snprintf(path + used, size - used, ".%s", f.name);
        }
        if (f.kind != RFK_BLOCK) {
            *imgOff += f.imgOff;
            *memOff += f.memOff;
            return &f;
        }
        // A block field may hold several elements: with an image size of 32, offset 70 inside the
        // field is element 2, and the search goes on at offset 6 in it.
        uint32_t entry = (off - f.imgOff) / f.block->imageSize;
        if (f.imgWidth > f.block->imageSize && path != nullptr) {
            size_t used = strlen(path);
            snprintf(path + used, size - used, "[%u]", entry);
        }
        *imgOff += f.imgOff + entry * f.block->imageSize;
        *memOff += f.memOff + entry * f.block->memSize;
        return findField(*f.block, off - f.imgOff - entry * f.block->imageSize, imgOff, memOff, path, size);
    }
    return nullptr;
}

} // namespace

const RecTable* fieldtab_get(uint32_t type)
{
    return type <= OBJTYPE_LAST ? typeIndex().byType[type] : nullptr;
}

uint32_t fieldtab_imageSize(uint32_t type)
{
    const RecTable* t = fieldtab_get(type);
    return t != nullptr ? t->imageSize : 0;
}

const RecField* fieldtab_fieldAt(uint32_t type, uint32_t imgOff, uint32_t* fieldImgOff, uint32_t* fieldMemOff)
{
    // findField adds to both offsets, so they have to start at zero.
    const RecTable* t = fieldtab_get(type);
    *fieldImgOff = 0;
    *fieldMemOff = 0;
    return t != nullptr ? findField(*t, imgOff, fieldImgOff, fieldMemOff, nullptr, 0) : nullptr;
}

// Image offset 32 of TYPE_DIR gives "TYPE_DIR.place.lTextX": place starts at 12 and lTextX lies 20
// into it. Long names are cut to size, and with size 0 the buffer is left untouched.
char* fieldtab_fieldName(uint32_t type, uint32_t imgOff, char* out, size_t size)
{
    if (size == 0)
        return out;
    const RecTable* t = fieldtab_get(type);
    if (t == nullptr) {
        snprintf(out, size, "%u = unknown", type);
        return out;
    }
    snprintf(out, size, "%s", t->name);
    uint32_t fieldImg = 0;
    uint32_t fieldMem = 0;
    if (findField(*t, imgOff, &fieldImg, &fieldMem, out, size) == nullptr) {
        size_t used = strlen(out);
        snprintf(out + used, size - used, "+%u", imgOff);
    }
    return out;
}

RECCHECK fieldtab_checkRef(const RecField& field, const tagHEADER* target)
{
    // A null target is checked as TYPE_FREE, so it is never dereferenced.
    return fieldtab_checkRefOfType(field, target, target != nullptr ? target->type : TYPE_FREE);
}

// The cast is unchecked: the caller must pass a non-null DIRSOC record.
bool fieldtab_socketIsInternal(const tagHEADER* socket)
{
    return (reinterpret_cast<const tagDIRSOC*>(socket)->wFlags & DIRSOC_INTERNAL) != 0;
}
