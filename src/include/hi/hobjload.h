// Loading a host object from an LH record, the one algorithm every family's
// *_updateFrom<LH type> follows: find the object by the record's key (or take
// the one the caller names), create it when it is new, mark it new during a
// refresh or an implied change, enter it in its key table while the tables
// are on (devices and their attachments have their own finders, no table),
// then copy the record's fields.
#pragma once

#include <cstdint>

#include "objs/fatal.h"
#include "objs/records.h"

// What a family gives the loader.
struct HObjLoader {
    OBJTYPEID type;
    int32_t lhType;
    // Creates the record with its key fields set (the family's *_saveNew).
    tagHOBJ* (*saveNew)(const void* record);
    // Copies every field that the LH record carries, key fields included.
    void (*copy)(tagHOBJ* object, const void* record);
    // The family is destroyed at refresh start and reloaded whole: during a
    // refresh a record makes a new object at once, searched by key only
    // under automatic validation (and then finding one means the host sent
    // it twice: refused), and only validation enters it in the key tables.
    bool reloadedWhole = false;
    // The object found or made must carry the record's own name, or the
    // key tables lie (a record naming another is refused); null for
    // families without one.
    bool (*namesMatch)(const tagHOBJ* object, const void* record) = nullptr;
};

// *object may hold the object to load (its type is asserted) or null; the
// object loaded is stored there. Relations are not touched. Returns 0, or
// HI_RC_UNEXPECTED_OUTPUT (traced, nothing loaded) for a record refused.
int32_t HObj_updateFromLH(tagHOBJ** object, const HObjLoader& loader, const void* record);

// A new object of the record for a caller that knows the model has none of
// its key: made, marked and entered as the loader makes a new one, without
// the search of the family's pool.
tagHOBJ* HObj_createFromLH(const HObjLoader& loader, const void* record);

// The same through a family's own record type.
template <typename T> int32_t HObj_updateFromLHAs(T** object, const HObjLoader& loader, const void* record)
{
    LOCALASSERT(object != nullptr);
    auto* loaded = reinterpret_cast<tagHOBJ*>(*object);
    const int32_t rc = HObj_updateFromLH(&loaded, loader, record);
    *object = reinterpret_cast<T*>(loaded);
    return rc;
}
