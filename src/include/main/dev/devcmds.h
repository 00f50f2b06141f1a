// The commands of the dispatcher that open the I/O device lists and the
// diagram's view attributes.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The device list of the selected string, string interface (its string),
// switch or switch link (the switch's internal string), unit or controller, or the serial CTC
// devices that represent the selected channel path's CHPID (one channel
// subsystem's instance for the per-CSS commands).
int32_t devcmd_listDevices(UINT id, int32_t* validate, int32_t* mayValidate);
// View > Filter Diagram...: "Change View Attributes".
int32_t devcmd_changeViewAttributes(UINT id, int32_t* validate, int32_t* mayValidate);
