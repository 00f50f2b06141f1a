// Rows of the lists that show no model records: control-unit types (the
// host interface's CUQ records), configuration packages and the proposals
// of the discovery wizard (di/nuborows.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "di/nuborows.h"
#include "hi/cuqlist.h"
#include "objs/records.h"

// The package record as the host's package request delivers it: fixed-width
// texts without terminators of their own.
struct tagDPIRECORD {
    char eyeCatcher[4];      // 0
    uint32_t ulLength;       // 4
    char szName[8];          // 8
    char szDescription[32];  // 16
    char szUser[8];          // 48
    char szNode[8];          // 56
    char szUpkoName[37];     // 64
    char szVolume[6];        // 101
    char szDate[10];         // 107
    char szTime[5];          // 117
    uint8_t abUnused122[38]; // 122
    uint32_t ulSize;         // 160
    uint32_t ulMembers1;     // 164
    uint32_t ulMembers2;     // 168
    char chAttended;         // 172
    uint8_t abUnused173[23]; // 173
};
static_assert(sizeof(tagDPIRECORD) == 196);

// A package member ("DOI " or "DCI " record) whose name matches no object
// of the model: listed under the host's name and kind (TYPE_HOPSYS or
// TYPE_HPROC), its header's type code TYPE_FREE, so that it is never
// taken for a model object.
struct PackageMemberRow {
    tagHEADER hdr;
    OBJTYPEID kind;
    char szName[9];
};
