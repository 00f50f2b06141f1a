// The host devices of strings.
#pragma once

#include <cstdint>

#include "objs/records.h"

// The smallest host-device identifier over the string's devices bound to
// host devices, compared unsigned; 0xFFFFFFFF when none is bound.
uint32_t hos_lowestDevId(const tagHOS* hos);
