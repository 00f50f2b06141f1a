// Saving the configuration file. Stand-ins until saving is built: each
// records its call in the call log and answers as set for it.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Saves under `name`; 1 when saved (the configuration is then unchanged),
// 0 on failure. The stand-in answers 1 unless set otherwise.
int32_t SaveCFGFile(LPCSTR name, int32_t atClose);
// After a failed save at close: 1 when the user gives the changes up (the
// file is closed and the configuration unchanged), 0 to retry. The
// stand-in answers 0 for as many retries as set, then 1.
int32_t filmain_askRetrySave();
void filsave_setSaveStandInResult(int32_t result);
void filsave_setRetryStandInCount(int32_t retries);
