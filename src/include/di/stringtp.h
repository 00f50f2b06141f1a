// String types: the pooled records that describe the make-up of a kind of
// device string (its units, their device positions and the string
// interfaces), their lookups and the accessors through which the model
// reads them. Positions count from 0 (u a unit, i a string interface); a
// negative position is an internal failure.
//
// Lists that the functions add to are passed by address: adding may move
// the list, and its new handle is stored back.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records_phys.h"

// The device positions a string type maps to units.
constexpr int32_t STRINGTP_DEVICE_POSITIONS = 256;

// A new zeroed record, logged.
tagSTRINGTYPE* stringtp_saveNew();
// The name of the built-in string type.
constexpr const char* STRINGTP_DEFAULT_NAME = "Default String Type";
// A new built-in type (rank 4, unit type "Default"): four units of eight
// devices at positions 0-31, interfaces "A" to "D", one of each by default.
tagSTRINGTYPE* stringtp_createDefault();

// Sorting: by rank, then not two-headed before two-headed, then by name
// (case-sensitive, in the system's collation). Elements are string-type
// records.
int32_t stringtp_compare(intptr_t a, intptr_t b);
// Adds every string type to *list, which must be empty (an internal failure
// otherwise), and sorts it; the count.
int32_t stringtp_allSet(OCL* list);
// Adds every type whose unit type equals unitType whatever the letter case,
// sorts the whole list and returns its size.
int32_t stringtp_unitTypeSet(OCL* list, const char* unitType);
// The first type in sorted order whose name is exactly name; null when none.
tagSTRINGTYPE* stringtp_find(const char* name);
// The first type in sorted order whose abbreviated id is exactly id (the
// empty id finds one without an id); null when none.
tagSTRINGTYPE* stringtp_findByAbbrevId(const char* id);

// Counts and defaults never exceed their table's capacity, and a default
// never its count, whatever a damaged record holds.

// Units per row ("COLUMNS"); at least 1, whatever a description file or a
// damaged record holds, since the diagram divides by it.
int32_t stringtp_getColumns(const tagSTRINGTYPE* type);

// Units.
int32_t stringtp_getMaxUnits(const tagSTRINGTYPE* type);
int32_t stringtp_getDefUnits(const tagSTRINGTYPE* type);
// Appends 1 to the unit count, or nothing when the count is exact; the
// number appended.
int32_t stringtp_getAllowedUnits(const tagSTRINGTYPE* type, OCL* list);
// The empty text when u is not below the unit count.
const char* stringtp_getUnitLabel(const tagSTRINGTYPE* type, int32_t u);
// The device count of unit u; beyond the units, that of the last unit
// (0 for a type without units).
int32_t stringtp_getMaxDevices(const tagSTRINGTYPE* type, int32_t u);
// The unit index of a device position; -1 for a position of no unit (also
// one naming a unit the type does not have) and for one at or above
// STRINGTP_DEVICE_POSITIONS.
int32_t stringtp_getDeviceUnitIndex(const tagSTRINGTYPE* type, int32_t position);

// String interfaces.
int32_t stringtp_getMaxHosInts(const tagSTRINGTYPE* type);
int32_t stringtp_getDefHosInts(const tagSTRINGTYPE* type);
// Appends i + 1 for every interface entry i whose allowed flag is set; the
// number appended.
int32_t stringtp_getAllowedHosInts(const tagSTRINGTYPE* type, OCL* list);
// The empty text when i is not below the interface count.
const char* stringtp_getHosIntLabel(const tagSTRINGTYPE* type, int32_t i);
