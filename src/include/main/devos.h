// The definitions of host devices to OS configurations. A stand-in until the
// dialog is built: it records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

// The OS configuration list of the host devices: non-zero when their
// definitions were changed.
int32_t devos_listDeviceOsConfigs(HWND owner, OCL devices);
