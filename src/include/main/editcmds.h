// The handlers of the Edit menu's commands.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/cmdids.h"

// Undo: backs the Undo menu's unit out, with painting stopped around it.
int32_t editcmd_undo(UINT id, int32_t* validate, int32_t* mayValidate);
