// Calls the deletion commands make into dialog subsystems still to come:
// stand-ins that record their call in the call log.
#pragma once

#include <cstdint>

#include <plat/wm.h>

#include "objs/ocl.h"
#include "objs/records.h"

// 1 when the user cancelled because the ports take part in CTC
// connections; 0 otherwise (answers as set for tests, 0 at start).
int32_t dircred_confirmDeletePorts(HWND window, OCL sockets);
