// The small dialogs only CONTROLLER opens: the interface type of its
// selected interfaces, the choice of a device interface and the new order
// of the strings on one.
#pragma once

#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// INTERFACE_ATTRIBS: true when the unit of the type change ended.
bool ctrlorder_interfaceTypes(HWND owner, const std::vector<tagCUINT*>& cuInts);
// REORDER for the device interface: true when the new order was committed.
bool ctrlorder_reorder(HWND owner, tagDEVINT* devInt);
// CHOOSE_DEVINT over the device interfaces, open for one REORDER after
// another: true when any committed.
bool ctrlorder_chooseDeviceInterface(HWND owner, const std::vector<tagDEVINT*>& devInts);

void ctrldlg_registerTemplate(HINSTANCE module);
void ctrlorder_registerTemplates(HINSTANCE module);
