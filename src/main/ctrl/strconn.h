// What the string-interface connection's files share: the choice among
// several reachable control units, and the registration of its templates.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/controls.h>
#include <plat/core.h>

#include "main/ctrl/devcre4.h"

struct ReachableRequest {
    tagHOS* hos;
    // The interface being connected, named in the dialog's text; null:
    // the device interface is named.
    tagHOSINT* hosInt;
    OclTemplate<tagHDEV>& devices;
    std::vector<tagHCU*> reachable;
    const char* unitText;
    DevcreRepopulation* record;
};

// REACHABLE_CONTROL_UNITS: IDOK when the devices were defined to the
// control units left in Include (and taken off the others), else 0.
int32_t strconn_runReachableCUs(HWND owner, ReachableRequest& request);
// The row of a controller, device interface or host control unit drawn
// grey when it does not lead to the string's defined control units.
void strconn_drawRow(const DRAWITEMSTRUCT& item);

void reachcus_registerTemplate(HINSTANCE module);
void selectdevint_registerTemplate(HINSTANCE module);
