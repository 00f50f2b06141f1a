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
