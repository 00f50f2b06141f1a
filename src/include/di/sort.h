// Sorting object lists in place into the orders the dialogs, lists, diagram
// and reports show, and grouping host devices into ranges of consecutive
// numbers with equal attributes. Texts compare in the platform's collation
// unless an order says EBCDIC. Sorts that name a type treat a null entry or
// an entry of another type as an internal failure.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Strings: the machines that reach them (sort_hosSetByMA first writes each
// string's machine mask: the machine at place k of the machine order sets
// 0x8000 >> (k % 32)), larger mask first, then by their first host
// device's number, strings without one last.
void sort_hosSetByMA(OCL list);
// Strings by their lowest device number word; strings without devices last.
void sort_hosSet(OCL list);
// Strings by their first host device's type text, then their lowest device
// number word; strings without a first host device last.
void sort_hosSetByUnitNumber(OCL list);
// Channel paths by physical channel number (signed).
void sort_pathsByPhysicalNumber(OCL list);
// Channel paths by number: a path without a physical number by its host
// CHPID's number (a missing CHPID is an internal failure).
void sort_pathSetByID(OCL list);
// Controllers by name; crossbar switches by name; connectors by label.
void sort_pcuSetByLabel(OCL list);
void sort_controllersByDeviceType(OCL list);
void sort_switchesByLabel(OCL list);
void sort_connectorSetByLabel(OCL list);
// Connectors, controllers, directors, machines, crossbar switches, units and
// cabinets by serial number: shorter first, equal lengths by text.
void sort_objSetBySerial(OCL list);
// Partitions by label and by partition number; host partitions by name.
void sort_lparSetByLabel(OCL list);
void sort_lparSetByPartNumber(OCL list);
void sort_HPartSetByID(OCL list);
// Ascending control-unit number.
void sort_HCuSetById(OCL list);
// Ascending host-device number word (unsigned); null entries last.
void sort_HDevSetById(OCL list);
// Host processors and channel subsystems, and operating-system
// configurations, by their ids in EBCDIC order (digits after letters).
void sort_HCPSetByIdEBCDIC(OCL list);
void sort_HOpsysSetByIdEBCDIC(OCL list);
// The same, and each entry's place in that order, equal ids sharing one.
std::vector<uint32_t> sort_HOpsysSetRankedByIdEBCDIC(OCL list);
// Most recently used first.
void sort_namedViewsMRU(OCL list);
void sort_matrixSetsMRU(OCL list);
// Directors by their host switch's number; director sockets by director,
// then port number with the sockets without one last.
void sort_dirsByNumber(OCL list);
void sort_dirSocsByNumber(OCL list);
// Cabinets by name, machines by id.
void sort_cabinetSetById(OCL list);
void sort_machineSetById(OCL list);
// Cables by label, by comment, and newest disconnection first.
void sort_cableSetByLabel(OCL list);
void sort_cableSetByComment(OCL list);
void sort_cableLIFOSet(OCL list);
// Cable ends by the label, or the comment, of their cable (empty without).
void sort_cmIntSet(OCL list);
void sort_cmIntSetByComment(OCL list);

// In a list sorted by sort_HDevSetById, the index of a device with the same
// number word; -1 when none.
int32_t _HDevOcl_find(OCL list, const tagHDEV* hdev);

// A criterion: non-zero when the candidate must not join the range of the
// first device.
typedef int32_t (*HDEVCRITERION)(const tagHDEV* first, const tagHDEV* candidate);
// Appends to *range the range that starts at index start of the sorted list
// (null entries are skipped): the devices of consecutive numbers of the same
// string, type, model and control units that the criterion (may be null)
// lets in. Returns the size of *range; 0 when start is at or past the end
// or at a cleared entry.
int32_t HDevSet_collectRange(OCL sorted, int32_t start, HDEVCRITERION criterion, OCL* range);
// Splits the set into ranges: their first devices and their sizes are
// appended to *firsts and *counts. Returns the number of ranges.
int32_t HDevSet_rangeSet(OCL set, HDEVCRITERION criterion, OCL* firsts, OCL* counts);
// The same splitting; the number of times the string changes from one range
// to the next (every device must be on a string).
int32_t HDevSet_getNrOfStrings(OCL set, HDEVCRITERION criterion, OCL* firsts, OCL* counts);
// 0 when the two devices agree for operating-system device lists (type,
// model and the same operating systems, at least one); 1 otherwise.
int32_t compareHDevsForHOpsys(const tagHDEV* a, const tagHDEV* b);
int32_t isCompareHDevsForHOpsys(HDEVCRITERION criterion);
