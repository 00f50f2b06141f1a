// The connection of a string's devices to the control units that a string
// interface reaches, and the string-interface connection pending while it
// runs. Stand-ins until they are built: each records its call in the call
// log.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Connects the host devices of the string through the device interface,
// the unit of work named by `unitText`; `repopulation` null for none.
// Non-zero when it connected them.
int32_t devcre4_connectDevicesToCUs(tagHOS* hos, OCL devices, tagDEVINT* devInt, const char* unitText,
                                    void* repopulation, HWND owner);
// The string interface whose connection is pending; null when none is.
tagHOSINT* devcre4_pendingStringInterface();
// The pending connection is over.
void devcre4_clearPendingConnection();
