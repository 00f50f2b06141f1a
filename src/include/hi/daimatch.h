// The check of the device-to-processor attachments after a command: the
// number the model expects against the number the host reports, and on a
// mismatch the question whether to resynchronise now. Stand-in until the
// host refresh services are built: it records its call ("CheckDAIMatch(<from>)")
// in the call log and answers the result set for it (0 at start: no
// mismatch, nothing asked).
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/rhdaicount.h"

// The answer that asks for a resynchronisation now.
constexpr int32_t DAI_RESYNC_NOW = 6;

int32_t CheckDAIMatch(LPCSTR from);
void daimatch_setStandInResult(int32_t result);
