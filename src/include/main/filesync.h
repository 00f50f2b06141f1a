// Resynchronisation of the configuration with the host. Stand-in until it
// is built: records its call in the call log.
#pragma once

#include <cstdint>

#include <plat/core.h>

void filesync_resync(int32_t quiet);
// Asks whether to resynchronise a configuration whose time stamps differ
// from its UPKO's; nonzero to go on. Stand-in: records
// "filesync_confirmResync(<comparison>,<name>)" and answers 1.
int32_t filesync_confirmResync(int32_t comparison, LPCSTR upkoName, char multiUser);
