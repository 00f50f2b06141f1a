// Cable ends: the records that begin with the cable-end block.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Interface types of cable ends and channel paths.
constexpr int32_t INTTYPE_PARALLEL = 1;
constexpr int32_t INTTYPE_SERIAL = 2;
constexpr int32_t INTTYPE_INTERNAL = 5;

// Logs the cable end and sets its interface type.
void cmInt_setType(tagCMINT* cableEnd, int32_t type);
