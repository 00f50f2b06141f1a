// Short display texts of host objects, each in a scratch string of the ring.
#pragma once

#include "objs/records.h"

// The CHPID type's name; "???" for a code without one.
const char* HChpid_szType(const tagHCHPID* hchpid);
// "DED", "REC", "SHR" or "SPAN"; another mode is an internal failure.
const char* HChpid_szAccessMode(const tagHCHPID* hchpid);
// The image number in hex when the partition has one, else empty.
const char* HPart_szImageNum(const tagHPART* hpart);
// The type, with "-" and the model when there is one.
const char* HProc_szTypeAndModel(const tagHPROC* hproc);
