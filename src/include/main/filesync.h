// Resynchronisation of the configuration with the host. Stand-in until it
// is built: records its call in the call log.
#pragma once

#include <cstdint>

void filesync_resync(int32_t quiet);
