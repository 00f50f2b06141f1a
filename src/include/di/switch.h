// Crossbar switches: the queries over their pool.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Adds every crossbar switch, in pool order, to the set; the set's size
// afterwards. Adding may move the set: its handle comes back in *set.
int32_t switch_allSet(OCL* set);
