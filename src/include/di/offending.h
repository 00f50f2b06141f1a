// The representative host device of a diagram object: the first of its host
// devices whose live status the diagram shows (a status of the current
// diagram status token). Its status pages stand for the object's.
#pragma once

#include "objs/records.h"

// Among the devices of the controller's host control units.
tagHDEV* controller_findOffendingHDev(const tagCONTROLLER* controller);
tagHDEV* unit_findOffendingHDev(const tagUNIT* unit);
// Among the serial-CTC devices of the control units the CHPID serves.
tagHDEV* HChpid_findOffendingSCTCHDev(const tagHCHPID* chpid);
