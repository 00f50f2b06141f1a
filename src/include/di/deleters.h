// The user-level removal of the physical records: a deleter disconnects the
// record's cables and deletes the host objects bound to it, then destroys
// it; false at the first failure.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

// Narrow so far: a controller with host control units bound is an internal
// failure, until their host deletion is built.
bool controller_delete(HWND window, tagCONTROLLER* controller);
