// The device lists of an operating-system configuration and of an esoteric
// group, which add devices to them and remove them.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

// True when something changed while the list was open.
bool osdevlst_listOsDevices(HWND owner, tagHOPSYS* opsys);
bool osdevlst_listEsotericDevices(HWND owner, tagHESOTERIC* esoteric);
