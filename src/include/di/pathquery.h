// Queries over all channel paths. Partial: the rest of the channel-path
// functions come with the path type changes.
#pragma once

#include <cstdint>

#include "objs/ocl.h"

// Every channel path in pool order into an empty list; appends.
int32_t path_allSet(OCL* list);
