// The offending device of a diagram object: the lowest-numbered of its host
// devices with the most urgent status (error before inactive before active
// before unknown), whose status pages stand for the object's; the first by
// number when none has a status bit. Null when the object has no device.
#pragma once

#include "objs/records.h"

// Among the devices of the controller's strings.
tagHDEV* controller_findOffendingHDev(const tagCONTROLLER* controller);
tagHDEV* unit_findOffendingHDev(const tagUNIT* unit);
// Among the CHPID's representative serial-CTC devices that were asked, or
// all of them when none was.
tagHDEV* HChpid_findOffendingSCTCHDev(const tagHCHPID* chpid);
