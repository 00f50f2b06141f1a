// The model's side of a control unit's CHPID connections: one link taken
// out (with the attachment it alone kept), the device attachments that a
// new attachment of the control unit implies, and the devices of a
// coupling-facility CHPID joined to its control unit.
#pragma once

#include <cstdint>

#include "objs/records.h"

struct tagHCP;

// Takes out the control unit's link to the CHPID, and its attachment to the
// CHPID's channel-path container when no other live link reaches that
// container. While implied changes are applied (host state 4) both are only
// marked deleted, pending the data interface's acknowledgement. A link or
// attachment missing from the model is an internal failure. 0.
int32_t HCu_removeHChpidLink(tagHCU* cu, tagHCHPID* chpid);
// Links each coupling-facility device of the CHPID to the control unit of
// its first control-unit link and clears the devices' created-for-partner
// mark; the number of devices, 0 without a link. A device that is not a
// coupling-facility device is an internal failure.
int32_t HCu_linkCFHDevs(tagHCHPID* chpid);
// Gives each live device of the control unit its attachment to the
// container (found or made, lite data 0, deleted marks cleared; a new one
// linked and, in state 4, listed as updated), or to each live attachment's
// container when null. A channel-to-channel control unit reads its devices
// again from the host instead. In state 4 without the list of updated
// objects an internal failure. 0, or the first failing code.
int32_t HCu_createImpliedHDevProcs(tagHCU* cu, tagHCP* container);
