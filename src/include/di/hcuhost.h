// Changes of a host control unit that the host makes: the host is asked
// first, and the model follows only when it agrees.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Takes the devices off the control unit on the host and then in the model;
// 0 when the host refuses (the error is shown over the window), else 1.
int32_t HCu_removeHDevs(tagHCU* hostCu, OCL devices, HWND window);

// The control unit's default CU address from its processor attachments,
// logged for undo: the first attachment's CU address (given when that
// attachment's set flag is 0xE8) while every attachment has the same one,
// else 255 and not given. Local only: nothing is sent.
void HCu_initializeDefCUADD(tagHCU* hostCu);
