// Questions about controllers that the connect engine, the named views and
// the host resynchronisation ask: linkage and container kinds, what the
// controller's CU interfaces reach, and what its segments share.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Controller state flag: a linkage controller, which joins two channel
// paths channel-to-channel.
constexpr uint16_t CONTROLLER_LINKAGE = 0x4;
// Controller class of a serial CTC linkage.
constexpr uint16_t CONTROLLER_CLASS_SCTC = 256;

// Every controller, in pool order, into the list, which must be empty; the
// count.
int32_t controller_allSet(OCL* list);

bool controller_isLinkage(const tagCONTROLLER* controller);
// A linkage controller of the Tambo CTC class (256).
bool controller_isPhysicalSCTC(const tagCONTROLLER* controller);
// The channel paths at the two ends of a linkage controller, in segment
// order, each found above the first CU interface of the first channel
// adapter of its segment (null where there is none). A controller without
// exactly two segments is an internal failure.
void controller_getLinkagePaths(const tagCONTROLLER* controller, tagPATH* paths[2]);
// A linkage controller of the coupling class (128) whose paths' host CHPIDs
// in the current view are of no CTC or Tambo CHPID type (3, 4, 5, 14, 15).
bool controller_isPhysicalCF(const tagCONTROLLER* controller);
// The host CU of the first physical control unit of the first segment is a
// coupling facility.
bool controller_isCFContainer(const tagCONTROLLER* controller);
// Not a linkage controller, with host CUs that are all channel-to-channel.
bool controller_isSCTCContainer(const tagCONTROLLER* controller);
// Named views may include and exclude every controller but serial CTC
// linkage controllers and CTC and coupling-facility containers.
bool controller_supportsInclExcl(const tagCONTROLLER* controller);

// The host switch of the director whose control-unit port this controller
// is: the first CU interface with an upper object decides, when that object
// is a director link in the director's CUP socket. Null otherwise.
tagHSWITCH* controller_findInternalHSwitch(const tagCONTROLLER* controller);
bool controller_isInternalDirectorCU(const tagCONTROLLER* controller);
// The crossbar switch of the first CU interface attached to a crossbar
// link; null when none is.
tagSWITCH* pcu_switch(const tagCONTROLLER* controller);

// Some device interface of the segment has a string attached.
bool segment_hasConnectedDevInts(const tagSEGMENT* segment);
// Two segments of two or more device interfaces each, every host CU with a
// host device, and the first host devices of all host CUs with one device
// number: the segments serve one device range.
bool controller_segmentsShareDeviceRange(const tagCONTROLLER* controller);

// The number of the controller's CU interfaces that lead up, past any
// connectors, to an object.
int32_t controller_countConnectedCuInts(const tagCONTROLLER* controller);

// Appends every live controller in pool order, walking the pool's blocks
// directly for callers that visit them all; the list's size. *list may move.
int32_t pcu_controllerAllSet(OCL* list);
