// The cabinet commands: Create > Cabinet... (5106) and General Box...
// (5107), a cabinet's context item Edit... (679) and a patchport's
// Attributes... (683).
#pragma once

#include <cstdint>

#include <plat/core.h>

// Create Cabinet or Create General Box by the command.
int32_t cabcmd_createCabinet(UINT id, int32_t* validate, int32_t* mayValidate);
// The edit dialog of the cabinet or general box the menu was opened on.
int32_t cabcmd_editCabinet(UINT id, int32_t* validate, int32_t* mayValidate);
// The attributes dialog of the patchport the menu was opened on.
int32_t panel_editPatchportAttributes(UINT id, int32_t* validate, int32_t* mayValidate);
