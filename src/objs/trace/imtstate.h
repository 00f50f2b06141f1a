// The trace's own calls, shared by its modules.
#pragma once

#include <cstdint>

#include "plat/core.h"

// Initialises the trace on first use; true when this call did.
bool imt_begin();
// Records the text with the tick it was taken at.
void imt_record(const char* text, DWORD tick);
// The number is among "excludeTID".
bool imt_isExcluded(int32_t number);
// The calling thread's hook was called instead of a record: true when the
// trace call must record nothing.
bool imt_hooked();
