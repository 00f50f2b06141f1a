// The host deletion that every deleter ends in: through the
// resynchronisation, with a failure shown.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

// Deletes the host objects, on the host too with deleteOnHost 1; a failure
// is shown in the window (may be null) and gives false.
bool hostDelete_set(HWND window, OCL hobjs, int32_t deleteOnHost);
bool hostDelete_one(HWND window, void* hobj, int32_t deleteOnHost);
