// The commands that edit the cable of the selected interface: Edit cable on
// selected interface (2302) and the Cable items of the interfaces' context
// menus.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The Assign Cable dialog, in a unit of work of its own, on the selection
// the command began with when it is a cable end that owns its cable (it
// hangs below an object, and a CU interface or director port is the owner
// of its cable); nothing otherwise.
int32_t cablecmd_editCable(UINT id, int32_t* validate, int32_t* mayValidate);
