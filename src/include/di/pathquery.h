// Queries over all channel paths; those of one path are in di/path.h.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Every channel path in pool order into an empty list; appends.
int32_t path_allSet(OCL* list);
