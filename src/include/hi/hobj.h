// What every host object has in common: its type code among the nineteen
// host types, the status word and the operations over any host object
// (flags, creation and destruction driven by the record's field table,
// collecting a family's pool into a list).
#pragma once

#include <cstdint>
#include <string>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/records.h"

// A device that a coupling CHPID's device list names and whose own record
// the refresh has not read yet.
constexpr uint16_t HOBJS_CF_PLACEHOLDER = 0x20;

// True exactly for the nineteen host-object type codes.
bool HObj_isHObjType(uint32_t type);
// Internal failure unless the record is a host object (of `type`, when that
// is not 0); returns it as a host object. Only the type code is read: key
// builders call it for every object of a pool walk, so it probes no memory.
tagHOBJ* HObj_check(const void* object, uint32_t type = 0);

// "TYPE_HCHPID" and its siblings; "TYPE_?UNKNOWNHOBJ?" for any other code.
const char* HObj_typeName(uint32_t type);
// The names of the set bits, each behind "|", in the order INIT, DELETED,
// DELETE_PENDING_DI_ACK, ADDED, ADD_PENDING_DI_ACK, ACCESSED_FOR_UPDATE,
// STATUS_UNKNOWN: 0x800C gives "|HOBJS_INIT|HOBJS_ADDED|HOBJS_ADD_PENDING_DI_ACK".
std::string HObj_flagsText(uint16_t flags);

void HObj_initFlags(void* object);
bool HObj_isNew(const void* object);
bool HObj_isDeleted(const void* object);
// Sets HOBJS_ADDED and HOBJS_ADD_PENDING_DI_ACK and records the object in
// GstaHiUpdates, which must exist.
void HObj_markAsNew(void* object);

// A new record of the host type, logged for undo, flags HOBJS_INIT, and one
// new empty link array for every link array its field table names (the
// arrays a record always has; those that may be null are made on demand).
tagHOBJ* HObj_saveNew(OBJTYPEID type);
// Destroys an object that has no relation and no link left: every relation
// pointer must be null and every link array empty (internal failures; a
// base device's exposure numbers are no links and go with it). The
// object is logged, its arrays destroyed and its slot given back. A device
// leaves the device index. Null gives 0; the template types 25 and 26 go
// with their owners and are an internal failure here.
int32_t HObj_destroy(void* object);

// Appends every live record of the host type to the caller's list in pool
// order (deleted ones included); the list must exist. Returns its size.
int32_t HObj_allSet(OBJTYPEID type, OCL* set);

// Appends the entries of a link array in array order to the caller's list,
// which must exist; returns its size.
int32_t HObj_appendLinks(const tagVLA* links, OCL* list);
// The same as a set: an entry already in the list is not added again.
int32_t HObj_addLinksAsSet(const tagVLA* links, OCL* set);

// The same over the pools so large that a call per record shows (devices
// and their attachments): the pool's blocks walked inline, the records the
// test admits appended; the size is counted as a long.
template <typename Admit> int32_t HObj_collectLive(OBJTYPEID type, OCL* set, Admit admit)
{
    LOCALASSERT(HObj_isHObjType(type) && set != nullptr);
    int64_t size = ocl_size(*set); // proves that the list exists before the walk
    const PoolHdr* pool = op_getPoolHdr(type);
    LOCALASSERT(op_getPoolHdrType(pool) == type);
    op_forEachLive(pool, [&](tagHEADER* record) {
        if (admit(record)) {
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(record));
            ++size;
        }
        return true;
    });
    return static_cast<int32_t>(size);
}
