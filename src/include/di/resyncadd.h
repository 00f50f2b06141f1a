// Resynchronisation of the host objects a refresh (or a table import with
// host data) added: their physical counterparts made and bound, the new
// links cabled where the plant allows it, and every add-pending mark
// cleared.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

// Under the wait cursor and the status message "UPKO resynchronization:
// ...": the passes over the added set (processors, channel subsystems,
// partitions and CHPIDs of the current view, the remaining partitions and
// CHPIDs, switches, ports), the I/O clusters and CUPs re-evaluated, the
// serial review, the added control units placed, the new switch links
// cabled, the CU-CHPID links cabled, the devices placed in strings, the new
// device-CU links, communication groups, four-interface strings and CF
// pairs cabled, the remaining marks cleared, and the spanned CHPIDs fixed
// up. Each pass that handled objects is noted in the call log. A link or
// device that host or file data leave without the counterpart it needs is
// skipped with a trace line, its mark cleared, and counted in a closing
// trace summary. Returns 1.
int32_t resync_processAdditions();

// What the CU-CHPID cabling rule did with one added link.
enum class CuChpidCabling {
    Cabled, // a CU interface of the unit's segment cabled to a path of the CHPID
    Left,   // nothing to cable, or the plant does not allow it
    Skipped // the unit or the CHPID has no physical counterpart: traced
};
// The rule for one added CU-CHPID link: only a CHPID of a processor of the
// current view is cabled, never for a coupling-facility, CTC or
// switch-internal unit, never again when the segment already reaches the
// path, never a Tambo CHPID with a dynamic switch and a link address (the
// switch's links cable it), and only as far as the path's interface kind
// allows; a spanned CHPID is cabled on the path of its lowest instance
// unless an instance is cabled already.
CuChpidCabling resync_cableHCuChpid(tagHCUCHPID* link);

// For each string of the list with exactly four string interfaces, whose
// first two are attached to one controller that has exactly four device
// interfaces and whose last two are free: the last two attached to that
// controller's device interfaces of their positions.
void resync_completeFourInterfaceStrings(OCL strings);

// The paths of a spanned CHPID's instances that exist and are bound, from
// CSS 0 up over its mask; the first is where the CHPID is cabled.
std::vector<tagPATH*> resync_spannedInstancePaths(tagHCHPID* chpid);

// Every spanned CHPID bound to a path of a machine ends physically
// connected at most once, on the instance of its lowest channel subsystem:
// further connected instances are disconnected, a lone connection on a
// higher instance moves to the lowest one.
void resync_fixUpSpannedChpids();
