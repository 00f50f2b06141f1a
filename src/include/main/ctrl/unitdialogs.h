// The dialogs on the units of a string: a new unit, the edit of one, and
// the overview of the units' devices.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// CREATE_UNIT: 1 when a unit was made.
int32_t devcre_createUnit(HWND owner, tagHOS* hos);
// EDIT_UNIT: 1 when something was committed.
int32_t devcre_editUnit(HWND owner, tagUNIT* unit);
// UNITS_DEVICES for a string that is not special: 1 when devices moved.
int32_t devcre_showUnitsDevices(HWND owner, tagHOS* hos);
