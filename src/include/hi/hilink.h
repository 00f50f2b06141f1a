// The link and unlink engine: host objects are joined to each other only
// here. The types of the two objects decide which fields of which object
// change, after one table of linkable pairs; callers never touch link
// fields themselves.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// The code of a pair of types that has no link (local error 19999).
constexpr int32_t HI_RC_NO_LINK = static_cast<int32_t>(0x80004E1Fu);
// Entries an array with a continuation takes before the continuation does.
constexpr uint32_t HI_LINK_ARRAY_LIMIT = 0x3FE80;
// For tests: the limit in force; returns the previous one.
uint32_t hiLinks_setArrayLimit(uint32_t limit);

// Joins two host objects of a linkable pair, in either order; 0, or
// HI_RC_NO_LINK with both unchanged, or HI_RC_UNEXPECTED_OBJECT_ID (traced,
// both unchanged) for a member of a multi-CSS processor naming a CSS it
// lacks, a member another owner holds, an object as its own partner, a
// partner paired with a third, or (outside a refresh) two CHPIDs of no
// coupling sender and receiver. A null object is an internal failure.
int32_t HObjs_link(void* a, void* b);
// Whether two CHPIDs' types make a coupling pair: a sender's partner is a
// receiver and the other way round.
bool HObjs_isCouplingPair(const tagHCHPID* first, const tagHCHPID* second);
// Separates them; 0, also when either is null. A pair of types without a
// link is an internal failure.
int32_t HObjs_unlink(void* a, void* b);
// Breaks every link that the object's record holds. Templates and their
// parameters go with their device-OS links (internal failure here).
void HObj_unlinkAll(void* object);
// Breaks every link of the object, then destroys it; the destroyer's result.
int32_t hiHObj_isolateLogicallyAndDestroy(void* object);
// Removes the objects marked deleted from the set; the size left.
int32_t hiRemoveDeletedHObjsFromSet(OCL* set);

// Reads the n further device records of a ranged device update that loaded
// its first device: an exposure's number goes into its base device's
// exposures, any other record is loaded into its device, which is then no
// longer accessed for update. 0, or the first failing code with the records
// released; an exposure whose base the model lacks, or whose base keeps no
// exposures, is bad host data (RH_RC_BAD_HOST_DATA).
int32_t hiHDevs_applyRangeRecords(uint32_t n);
