// What the data interface asks of the host interface about operating-system
// configurations and their generics. The generic query shows its own host
// errors. The device-OS records of a generic are collected from the model;
// the regeneration of the configurations from the host is a stand-in until
// the host refresh is built: it records "di_hiHOpsysGen" in the call log and
// answers the result set for it (success at start).
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"

int32_t di_hi_rhGGI_all(const char* opsysId, const char* generic, uint32_t* count);
int32_t di_hi_rhGGI_next(LHGGI* record);
int32_t di_hi_rhGGI_release();
// Appends the device-OS definitions of the generic (hi_generic_HDevOSSet),
// a failure shown; their number.
int32_t di_hi_generic_HDevOSSet(const LHGGI* generic, OCL* hdevOSs);
bool di_hiHOpsysGen();
void hiopsys_setStandInResult(bool regenerated);
