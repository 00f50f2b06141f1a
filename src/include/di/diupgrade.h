// Upgrades of type records read from older physical descriptions.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Gives the device positions from 0 upwards to the units in unit order, each
// unit as many as its device count, the rest -1; one column. The number of
// units.
int32_t diUpgradeOneStringTypeUnitIndex(tagSTRINGTYPE* type);
