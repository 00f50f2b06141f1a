// The commands that start the I/O subsystem wizard: Create > I/O Subsystem
// (7106) and a controller's Copy (686) and Edit (687) I/O Subsystem.
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t subsyscmd_createSubsystem(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t subsyscmd_copySubsystem(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t subsyscmd_editSubsystem(UINT id, int32_t* validate, int32_t* mayValidate);
