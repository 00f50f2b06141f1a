// The commands of the dispatcher that open the connection dialogs of the
// controller family.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The Control Unit List of the selected controller, segment, CU interface
// (its segment), device interface (its controller), or switch or switch
// link (the switch's internal controller).
int32_t conncmd_listControlUnits(UINT id, int32_t* validate, int32_t* mayValidate);
