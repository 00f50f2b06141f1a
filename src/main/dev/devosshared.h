// What the device-to-OS dialogs show alike.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

// The OS type's name: 1 "KRQ", 2 "Hollo", else empty.
const char* devos_kindName(uint32_t kind);
// 881 the number of the set's first device ("%04.4lX"), or with lowest the
// set sorted, its lowest device's (", ..." after it for more than one) and
// the gap note 3029 shown where the numbers are not consecutive; 3001 the
// count.
void devos_showDevices(HWND dialog, OCL devices, bool lowest);
