// Resynchronisation of the host objects a refresh added: their physical
// counterparts made and bound.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Nonzero on success. Stand-in until the additions are built: records
// "resync_processAdditions" in the call log and succeeds.
int32_t resync_processAdditions(HWND window);
