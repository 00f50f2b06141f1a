// The controller commands of the menu bar: Create > Controller... (5104).
#pragma once

#include <cstdint>

#include <plat/core.h>

// 5104: "CREATE_CONTROLLER", owned by the main window.
int32_t ctrlcmd_createController(UINT id, int32_t* validate, int32_t* mayValidate);
