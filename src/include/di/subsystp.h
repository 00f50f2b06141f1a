// Controller types (subsystem types): the pooled records that describe the
// make-up of a kind of I/O subsystem, their lookups and the accessors
// through which the model reads them.
//
// A type keeps its hierarchy in flat tables: controllers, their segments,
// the segments' channel adapters (CAs) and device adapters (DAs), and the
// adapters' CU interfaces and device interfaces. Positions count from 0
// within their parent: c is the controller, s the segment in it, a the
// adapter in the segment, k the interface in the adapter; a negative
// position is an internal failure.
//
// Labels and SAIDs exist only at positions within the type: beyond it a
// label is the empty text and a SAID -1. Counts, defaults and implicit
// flags read beyond the type come from the nearest entry, level by level
// (the last controller, then its last segment, then that segment's last
// adapter); 0 when a level has no entry at all.
//
// Lists that the functions add to are passed by address: adding may move
// the list, and its new handle is stored back.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records_phys.h"

// A new record, logged, with every SAID -1 and everything else zero.
tagSUBSYSTYPE* subsystp_saveNew();
// The name of the built-in controller type.
constexpr const char* SUBSYSTP_DEFAULT_NAME = "Default Controller Type";
// A new built-in type (rank 4, unit type "Default", class "other"): one
// controller of one segment with eight implicit channel adapters and eight
// implicit device adapters, interfaces "A" to "H", no SAIDs; every count 1
// to its maximum is allowed and 1 is the default.
tagSUBSYSTYPE* subsystp_createDefault();

// Sorting: by rank, then by name (case-sensitive, in the system's
// collation). Elements are controller-type records.
int32_t subsystp_compare(intptr_t a, intptr_t b);
// Adds every controller type to *list, which must be empty (an internal
// failure otherwise), and sorts it; the count.
int32_t subsystp_allSet(OCL* list);
// Adds every type whose unit type equals unitType whatever the letter case,
// sorts the whole list and returns its size.
int32_t subsystp_unitTypeSet(OCL* list, const char* unitType);
// The first type in sorted order whose name is exactly name; null when none.
tagSUBSYSTYPE* subsystp_find(const char* name);
// The first type in sorted order whose abbreviated id is exactly id (the
// empty id finds one without an id); null when none.
tagSUBSYSTYPE* subsystp_findByAbbrevId(const char* id);

// Each allowed-count function appends the counts the user may choose, in
// ascending order, and returns how many it appended. For segments, adapters
// and interfaces: nothing when the parent (with the nearest-entry rule) has
// no children, only 1 when the parent's position lies beyond the type.

// Counts and defaults never exceed their table's capacity, and a default
// never its count, whatever a damaged record holds.

// Controllers.
int32_t subsystp_getAllowedControllers(const tagSUBSYSTYPE* type, OCL* list);
const char* subsystp_getControllerLabel(const tagSUBSYSTYPE* type, int32_t c);

// Segments of controller c.
int32_t subsystp_getMaxSegments(const tagSUBSYSTYPE* type, int32_t c);
int32_t subsystp_getDefSegments(const tagSUBSYSTYPE* type, int32_t c);
int32_t subsystp_getAllowedSegments(const tagSUBSYSTYPE* type, int32_t c, OCL* list);
const char* subsystp_getSegmentLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s);

// Adapters of segment (c, s). Implicit adapters have one interface each.
bool subsystp_CAsAreImplicit(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getMaxCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getDefCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getAllowedCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s, OCL* list);
const char* subsystp_getCALabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
bool subsystp_DAsAreImplicit(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getMaxDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getDefDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s);
int32_t subsystp_getAllowedDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s, OCL* list);
const char* subsystp_getDALabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);

// Interfaces of adapter (c, s, a).
int32_t subsystp_getMaxCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_getDefCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_getAllowedCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, OCL* list);
const char* subsystp_getCuIntLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k);
int32_t subsystp_getCuIntSAID(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k);
int32_t subsystp_getMaxDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_getDefDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a);
int32_t subsystp_getAllowedDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, OCL* list);
const char* subsystp_getDevIntLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k);
