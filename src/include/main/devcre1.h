// The device list dialogs that other dialogs open. A stand-in until those
// dialogs are built: it records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "objs/records.h"

// The CTC devices of one control unit of the serial CTC connection: 1 when
// a change was committed in the dialog; *cancelled (when given) 1 when the
// user cancelled, so that the caller goes on to no further unit.
int32_t devcre1_runSctcDeviceList(HWND owner, tagSCTCCPINFO* connection, tagHCU* cu, int32_t* cancelled);
