// The commands that edit the cable of the selected interface: Edit cable on
// selected interface (2302) and the Cable items of the interfaces' context
// menus.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The cable of the selection the command began with, or its own dialog when
// no cable belongs to it (editCableOrObject): the context menus' Cable
// items over the display window, 2302 over the main window.
int32_t cablecmd_editCable(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t cablecmd_editSelectedCable(UINT id, int32_t* validate, int32_t* mayValidate);
