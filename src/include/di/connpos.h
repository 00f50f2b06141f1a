// Where a connector stands in the diagram, as the PATCHPRT table gives it:
// near the processor (3042), above the switch (3043), below the switch
// (3044) or near the device (3045).
#pragma once

#include <cstdint>

#include "objs/records.h"

// The position the connector takes, -1 when it has none.
int32_t getPossiblePositions(const tagCONNECTOR* connector);
