// The host half of a control unit's switch-port connections: the request to
// the host first, then the model's link, so the model never holds a
// connection the host refused.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Connects (disconnects) the control unit to (from) the port on the host
// and then in the model. A control unit, port or switch of another type is
// an internal failure. 0, a success carrying HI_RC_IMPLIED_CHANGES, or the
// failing host-interface code with the model unchanged.
int32_t HCu_connectHPortOnHost(tagHCU* cu, tagHPORT* port);
int32_t HCu_disconnectHPortOnHost(tagHCU* cu, tagHPORT* port);

// True when a switch port of the control unit has the number of its
// switch type's internal port; false for a switch without type information.
bool HCu_isInternalSwitchCU(const tagHCU* cu);
