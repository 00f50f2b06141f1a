// The handlers of the Options menu's commands.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/cmdids.h"

// "Activate NLT &Trace": switches the host component's trace over and checks
// the item while it is on. When the host refuses, the item stays as it was
// and the command ends early (0).
int32_t optcmd_activateNLTTrace(UINT id, int32_t* validate, int32_t* mayValidate);
