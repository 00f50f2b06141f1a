// A CU-CHPID list applied on the host, in an order the host accepts: links
// that go away first, shrinking managed CHPID counts next, then the switch
// ports on the new routes, new attachments with their first CHPID, the
// other new CHPIDs in one request, changed attachment attributes, and last
// the host port connections of the CU's segment. Also the smaller
// operations that disconnect a set of CU-CHPID links and update several
// attachments of a CU at once.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hcuproc.h"
#include "objs/ocl.h"
#include "objs/records.h"

class HCuChpidList;

// Within `processor` (null: all) only; the seed is the CU-address
// increment of a new CU modelled on another. Errors are shown on the
// window, only returned without one. What was sent before a failure stays
// sent: the caller's unit of work backs it out. The list's CU must be
// bound to a control unit in a segment.
bool HCu_setHChpidConnections(HCuChpidList& list, int32_t seed, tagHCP* processor, HWND window);
bool HCu_setHChpidConnections(HCuChpidList& list, tagHCP* processor, HWND window);
// The links (TYPE_HCUCHPID) in the given order, one disconnection of the
// CHPIDs per run of links of one CU; links of a CU that are not adjacent
// go in separate requests. The first failure is shown on the window (only
// returned without one) and ends them.
bool HCuChpidSet_disconnect(OCL links, HWND window);
// The CU must be attached to every processor given; a channel-to-channel
// CU's reduced device data is fetched again afterwards.
bool HCu_updateHCPConnections(tagHCU* cu, OCL processors, const HCuProcAttrs* block, HWND window);
// ranges: their count (at most LHCAI_RANGES), then per range its first
// unit address and its number of addresses. Each attachment keeps its
// CU-address-set flag.
bool HCu_updateCuProcAttrs(tagHCU* cu, OCL processors, const uint32_t* ranges, uint32_t cuAddr, uint32_t protocol,
                           uint32_t ioConLevel, int32_t mngdChpidCount, HWND window);
