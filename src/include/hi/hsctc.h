// Channel-to-channel types of control units and devices. Type texts are
// compared whole and case-sensitively.
#pragma once

#include "objs/records.h"

// "SCTC" and "FCTC".
bool HCuType_isCTC(const char* type);
// "SCTC", "BCTC" and "FCTC".
bool HDevType_isSCTC(const char* type);
bool HCu_isCTC(const tagHCU* cu);
bool HDev_isSCTC(const tagHDEV* device);
