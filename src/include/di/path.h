// Channel paths: their identifying texts and type tests, the partitions
// that use them, the converters they accept or need, interface type changes
// with the converters they imply, the linkage connections that join two
// paths, the link-address ports a host CHPID uses on its dynamic switch and
// the external CU interface a copied CHPID can be cabled to as well.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Partition access kinds of path_PATypeToLpar.
constexpr int16_t PATYPE_NONE = 0;
constexpr int16_t PATYPE_ACCESS = 1;
constexpr int16_t PATYPE_CANDIDATE = 2;

tagMACHINE* path_machine(const tagPATH* path);
// The type code of the path's CHPID in the current view; 0 without one.
uint32_t path_HChpidType(const tagPATH* path);
// The number of the path's CHPID of the partition's processor; -1 without.
int32_t path_RUSKCHPIDForLpar(const tagPATH* path, const tagLPAR* lpar);
// The same as a scratch string: two hexadecimal digits, or "NA".
const char* path_szRUSKCHPIDForLpar(const tagPATH* path, const tagLPAR* lpar);
// The partition is on the access list or a shared CHPID's candidate list.
bool path_lparIsConnectSetMember(const tagPATH* path, const tagLPAR* lpar);
// Whether the diagram shows the path: its machine is visible, and with
// only the CHPIDs of visible partitions shown, one of them can use it.
bool path_onVisiblePartition(const tagPATH* path);
// PATYPE_NONE, PATYPE_ACCESS or PATYPE_CANDIDATE.
int16_t path_PATypeToLpar(const tagPATH* path, const tagLPAR* lpar);
bool path_isType(const tagPATH* path, int32_t type);
bool path_isSerial(const tagPATH* path);
bool path_isParallel(const tagPATH* path);
// A floating path has no physical channel number.
bool path_isNAPath(const tagPATH* path);
int32_t path_physicalNumber(const tagPATH* path);
// A scratch string: the number as two hexadecimal digits, or "NA".
const char* path_szPhysicalNumber(const tagPATH* path);

// Converters: a parallel or serial path accepts them; a path needs them
// when it has CHPIDs in the current view and every one needs a converter.
bool path_acceptsConverters(const tagPATH* path);
bool path_requiresConverters(const tagPATH* path);
bool HChpid_acceptsConverters(const tagHCHPID* chpid);
bool HChpid_requiresConverter(const tagHCHPID* chpid);

// Whether the interface type may change; a refusal with a window given
// tells the user why (3365). A path without connections may always change.
bool path_canChangeToParallel(const tagPATH* path, HWND window);
bool path_canChangeToSerial(const tagPATH* path, HWND window);
bool path_canChangeToOther(const tagPATH* path, HWND window);
// Set the type (logged for undo) and put in or take out the converter the
// change implies; true when a converter or serial link changed. A change
// the test refuses is an internal failure.
bool path_changeTypeToSerial(tagPATH* path);
bool path_changeTypeToParallel(tagPATH* path);
// Sets a type of neither kind on a path without connections; 0.
int32_t path_changeTypeToOther(tagPATH* path, int32_t type);

// The ports of the CHPID's dynamic switch whose link addresses it uses to
// reach the targets (director ports and links) into *ports once each,
// through at most chainLimit directors and with the dynamic switch at most
// depthLimit deep; a Lurke CHPID reaches every target of its fabric. The
// size of *ports.
int32_t HChpid_getDLAHPortSet(const tagHCHPID* chpid, OCL targets, int32_t chainLimit, int32_t depthLimit, OCL* ports);
// The CU interface of an ordinary controller that the CHPID's path reaches,
// directly or through a crossbar link into a segment of one of the CHPID's
// control units; null for coupling, CTC, CVC and FCV CHPIDs.
tagCUINT* path_getRepeatableExtCUINT(const tagHCHPID* chpid);

// The linkage controller whose CU interface ends the path's first chain;
// null when the path ends elsewhere.
tagCONTROLLER* path_getLinkageController(const tagPATH* path);
// The path above the linkage's other CU interface; null when the path is no
// linkage path or nothing is cabled on the other side.
tagPATH* path_otherLinkagePath(const tagPATH* path);
// The far path when the linkage controller is a physical coupling-facility
// link, else null.
tagPATH* path_otherCFPath(const tagPATH* path);
// The same for a physical serial CTC link.
tagPATH* path_otherSCTCPath(const tagPATH* path);
// Join the two paths by a new linkage controller; false, changing nothing,
// when the physical model refuses. The serial CTC form marks the controller
// a serial CTC link and notes that serial CTC connections changed.
bool path_connectCFPath(tagPATH* path, tagPATH* other);
bool path_connectSCTCPath(tagPATH* path, tagPATH* other);
// Of the two paths of the linkage the path is cabled to, the one above the
// controller's first CU interface: it owns the linkage cable. Null when the
// path is no linkage path.
tagPATH* path_getLinkageCableOwningPath(const tagPATH* path);
