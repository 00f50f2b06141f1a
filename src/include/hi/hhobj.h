// Update handles: every change of a host object goes through one. A handle
// is one zeroed block, a head followed directly by the object's LH record;
// the caller edits that private copy and hands the handle to the sending
// operation, which frees it. Live handles are on the library's chain, so
// that a backout can free them all. Group access adds further blocks to a
// first handle (its chain); those are not on the library's chain.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj {
    HHObj* lpNext;      // next live handle on the library's chain
    uint16_t wType;     // host type code of the object
    uint8_t abPad2[2];  // alignment only
    uint32_t ulRange;   // objects the handle stands for; 1 at creation
    OCL oclHObjSet;     // the objects of a ranged device update, or null
    HHObj* lpChain;     // next further LH block of this handle
    tagHOBJ* lpHObj;    // the host object, null for one still to be added
    uint32_t ulLHSize;  // bytes of the LH record
    uint8_t abPad36[4]; // alignment only
    void* lpLHObj;      // the LH record, right behind the head
};
static_assert(sizeof(HHObj) % alignof(void*) == 0, "the LH record follows the head aligned");

// A handle with a zeroed record of `lhSize` bytes, at the head of the chain.
HHObj* HHObj_create(uint32_t type, uint32_t lhSize);
// A further block directly after the first handle in its chain; the first
// handle's range grows by 1.
HHObj* HHObj_addChained(HHObj* first, uint32_t type, uint32_t lhSize);
// Takes the handle off the chain (it must be on it) and frees it with its
// further blocks. Returns 0.
int32_t HHObj_destroy(HHObj* handle);
// Frees every live handle with its further blocks. Returns 0.
int32_t hiAbortUpdates();
// Live handles on the chain, newest first (tests and checks).
HHObj* HHObj_first();

int32_t HHObj_clearLHObj(HHObj* handle);
// The set must be a live object collection list.
int32_t HHObj_setHObjSet(HHObj* handle, OCL set);
int32_t HHObj_setRange(HHObj* handle, uint32_t range);
