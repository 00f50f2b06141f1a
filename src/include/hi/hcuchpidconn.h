// The model's side of a control unit's CHPID connections: one link taken
// out (with the attachment it alone kept), and the devices of a
// coupling-facility CHPID joined to its control unit.
#pragma once

#include <cstdint>

#include "objs/records.h"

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
