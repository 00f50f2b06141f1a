// Channel-to-channel types of control units and devices. Type texts are
// compared whole and case-sensitively.
#pragma once

#include <cstdint>

#include "objs/records.h"

// "SCTC" and "FCTC".
bool HCuType_isCTC(const char* type);
// "SCTC", "BCTC" and "FCTC".
bool HDevType_isSCTC(const char* type);
bool HCu_isCTC(const tagHCU* cu);
bool HDev_isSCTC(const tagHDEV* device);
// The attachment's device is a serial CTC device; false without a device.
bool HDevProc_pertainsToSCTC(const tagHDEVPROC* attachment);

// The reduced serial-CTC data are valid (or not). Stand-in until the
// reduced data are built: records "hiSetSCTCSemiliteValid(<flag>)" in the
// call log.
void hiSetSCTCSemiliteValid(int32_t valid);
