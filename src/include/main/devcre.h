// The device dialogs of the controller family. Stand-in until it is built:
// the call records itself in the call log.
#pragma once

#include <plat/core.h>

struct tagHCU;

// The device list of the host control unit: true when something changed.
bool devcre_listControlUnitDevices(HWND owner, tagHCU* hcu);
