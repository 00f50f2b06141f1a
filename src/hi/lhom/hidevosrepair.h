// Unlinking a device-OS link from its device, with the repair of a link
// that a damaged model left on one side only; the repair runs only while a
// resynchronisation or an upgrade rebuilds the model.
#pragma once

#include "objs/records.h"

void hiDevOS_unlinkDevice(tagHDEVOS* link, tagHDEV* device);
