// The check of the device-to-processor attachments after a command: the
// number the model expects against the number the host reports, and on a
// mismatch the question whether to resynchronise now; and its report form
// for the object check. Every call is noted in the call log
// ("CheckDAIMatch(<from>)").
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/rhdaicount.h"

// The answer that asks for a resynchronisation now; the other is IDNO (7).
constexpr int32_t DAI_RESYNC_NOW = 6;

// 7 at once standalone, when the program cannot continue or no file is open.
// The host's count is asked once and then only when it differs from the
// model's; a true mismatch sets the mismatch flag, asks the question, says
// so on the status line and writes "kwbdbg.txt" in the user's folder. Every
// failure ends in a box and 7.
int32_t CheckDAIMatch(LPCSTR from);
// For the dispatcher's tests: a nonzero result answered without a check.
void daimatch_setStandInResult(int32_t result);

// Both outputs start at 0. 0 when the counts match, -1 standalone, -2 when
// the host's records cannot be read, -3 when they differ (reported through
// obuCheckPrintf with both lists).
int32_t obuCheckDAICount(uint32_t* expected, uint32_t* retrieved);
