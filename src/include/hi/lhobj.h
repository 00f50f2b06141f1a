// The LH record of a host object: found in its type's cache, or read from
// the host into a new slot in a work file; the routines that put fresh
// records into the caches and walk a cache.
#pragma once

#include <cstdint>

#include "hi/llcache.h"

// The slot holding the host object's record, or null; on a match the slot
// is bound to the object.
ROItem* lh_findCachedLHObj(const void* hobj, LLCache* cache);
// 0 with *lhObj the record's address (valid until its slot is re-used), or
// a host-interface code: RH_RC_PROD_FILE when a production file's cache
// lacks it, a failing request's code unchanged.
int32_t HObj_getLHObj(const void* hobj, void** lhObj, LLCache* cache);

// The LH record of a host object of one of the sixteen types that have one;
// any failure ends the program through hiDisplayHIRCAndDie.
void* HObjToLHObj(const void* hobj);

typedef int32_t (*LHRECORDCALLBACK)(void* record, void* a, void* b, void* c);
// The call-back for every slot in physical order (only those in use when
// asked); 0 as soon as a call-back gives 0, else 1.
int32_t lh_forAllCachedRecords(LLCache* cache, bool inUseOnly, LHRECORDCALLBACK callback, void* a, void* b, void* c);

// A new slot of the type's cache with a byte copy of the record; returns
// the copy. The slot is bound to no host object.
void* lh_addLHPRI(const void* record);
void* lh_addLHCSS(const void* record);
void* lh_addLHPAI(const void* record);
void* lh_addLHCHI(const void* record);
void* lh_addLHCPI(const void* record);
void* lh_addLHSWI(const void* record);
void* lh_addLHPOI(const void* record);
void* lh_addLHCUI(const void* record);
void* lh_addLHCAI(const void* record);
void* lh_addLHCOI(const void* record);
void* lh_addLHOSI(const void* record);
void* lh_addLHEDI(const void* record);
void* lh_addLHEGI(const void* record);
void* lh_addLHODI(const void* record);
void* lh_addLHDAI(const void* record);
void* lh_addLHDVI(const void* record);
void* lh_addLHSCI(const void* record);
void* lh_addLHPCI(const void* record);
void* lh_addLHGGI(const void* record);
// Caches a record of the LH types that describe host objects; others are
// passed over (null).
void* lh_addLHObj(const void* record, uint32_t lhType);
