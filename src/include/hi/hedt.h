// Host EDTs and their esoteric device groups: the records, their loading
// from LH records and the collections over them. Both are destroyed at
// refresh start and reloaded whole.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// Update handles with a zeroed LHEDI holding the EDT id, respectively a
// zeroed LHEGI holding the esoteric name; the caller fills in the rest.
// Nothing is created. Return 0.
int32_t HEDT_accessAsNew(const char* edtId, HHObj** out);
int32_t HEsoteric_accessAsNew(const char* name, HHObj** out);
// Their link arrays made and the id (cut to 2), respectively the name (cut
// to 8), set.
tagHEDT* HEDT_saveNew(const char* edtId);
tagHESOTERIC* HEsoteric_saveNew(const char* name);
// Load *object, or the object of the record's key, or a new one. During a
// refresh a new object is made at once: the key search runs only under
// automatic validation, and finding one then is an internal failure; a new
// object enters the key tables only under validation. The object must
// carry the record's id or name. An EDT takes its description, an esoteric
// nothing else. Return 0.
int32_t HEDT_updateFromLHEDI(tagHEDT** edt, const LHEDI* record);
int32_t HEsoteric_updateFromLHEGI(tagHESOTERIC** esoteric, const LHEGI* record);
// Null gives 0; the relation pointer must be unset and the arrays empty.
int32_t HEDT_destroy(tagHEDT* edt);
int32_t HEsoteric_destroy(tagHESOTERIC* esoteric);

// The collections append to the caller's list, which must exist, and
// return its size: every EDT, every esoteric, in pool order; the EDT's
// esoterics in link order.
int32_t HEDT_allSet(OCL* set);
int32_t HEsoteric_allSet(OCL* set);
int32_t hiHEDT_HEsotericSet(const tagHEDT* edt, OCL* list);
