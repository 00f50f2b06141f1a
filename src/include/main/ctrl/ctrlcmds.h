// The controller commands of the menu bar and the diagram's context menus:
// Create > Controller... (5104) and a controller's Edit... (632).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5104: "CREATE_CONTROLLER", owned by the main window.
int32_t ctrlcmd_createController(UINT id, int32_t* validate, int32_t* mayValidate);
// 632: "EDIT_CONTROLLER" on the selected controller, owned by the display
// window.
int32_t ctrlcmd_editController(UINT id, int32_t* validate, int32_t* mayValidate);
