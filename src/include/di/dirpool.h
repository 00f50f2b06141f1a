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
// The lowest switch number from 1 that no director has.
uint32_t dir_findFirstFreeSwitchNum();
