// The device types the device creation and edit dialogs offer in their
// type combo: the type a new device on a control unit gets, and the types
// any of a set of control units allows, as the host's control-unit types
// name them.
#pragma once

#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// The combo's edit text becomes the type of the control unit's lowest
// device, else the first device type the host allows the control unit's
// type; nothing changes when there is neither.
void devcre1_presetDeviceType(HWND dialog, int id, const tagHCU* hcu);
// The combo's list becomes the device types any of the control units
// allows, each once in byte order (a CTC control unit gives only the
// serial CTC types, any other only the others), the item equal to the edit
// text selected; left as it was when they allow none.
void devcre1_fillDeviceTypeCombo(HWND dialog, int id, const std::vector<const tagHCU*>& controlUnits);
