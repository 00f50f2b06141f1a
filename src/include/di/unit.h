// Units of strings.
#pragma once

#include <cstdint>

#include "objs/records.h"

// A unit without a serial number takes the first non-blank serial number of
// its devices' host devices; a serial channel-to-channel device ends the
// search. Nonzero when the unit has a serial number afterwards (the length
// of one it had already), else 0.
int32_t unit_assignDefaultSerialNumber(tagUNIT* unit);
