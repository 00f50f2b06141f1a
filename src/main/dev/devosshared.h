// What the device-to-OS dialogs show alike.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/opsysops.h"
#include "hi/hopsyshost.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The OS type's name: 1 "KRQ", 2 "Hollo", else empty.
const char* devos_kindName(uint32_t kind);
// 881 the number of the set's first device ("%04.4lX"), or with lowest the
// set sorted, its lowest device's (", ..." after it for more than one) and
// the gap note 3029 shown where the numbers are not consecutive; 3001 the
// count.
void devos_showDevices(HWND dialog, OCL devices, bool lowest);

// A host connection of a device's definition attributes: ended once, on
// every way out after a successful start.
class HDevConnection {
public:
    HDevConnection() = default;
    ~HDevConnection() { end(); }
    HDevConnection(const HDevConnection&) = delete;
    HDevConnection& operator=(const HDevConnection&) = delete;

    bool start(tagHOPSYS* opsys, tagHDEV* device, HDevOSAttrs* block, HWND window)
    {
        open_ = HOpsys_startHDevConnection(opsys, device, block, window);
        return open_;
    }
    void end()
    {
        if (open_)
            HOpsys_endHDevConnection();
        open_ = false;
    }

private:
    bool open_ = false;
};
