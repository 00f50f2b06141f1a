// Queries over the pool of directors.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Adds every director, in pool order, to the set; the set's size
// afterwards. Adding may move the set: its handle comes back in *set.
int32_t dir_allSet(OCL* set);
// The first director, in pool order, whose host switch has the number;
// null when none has.
tagDIR* dirPool_findDir(uint32_t switchNumber);
// Switch numbers are two hexadecimal digits.
constexpr uint32_t DIR_MAX_SWITCH_NUM = 0xFF;
// The lowest switch number from 1 to DIR_MAX_SWITCH_NUM that no director
// has; -1 when all are taken, which callers refuse.
int32_t dir_findFirstFreeSwitchNum();
