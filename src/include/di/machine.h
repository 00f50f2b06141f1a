// Partitioning styles of machines.
#pragma once

#include <cstdint>

#include "objs/records.h"

// One domain for all host processors of the machine.
constexpr uint16_t MACHINE_STYLE_CORVELL = 0x1;
// One domain per host processor, one partition per view.
constexpr uint16_t MACHINE_STYLE_MDF = 0x2;

bool machine_CorvellActive(const tagMACHINE* machine);
bool machine_MDFActive(const tagMACHINE* machine);
