// What the configuration file's reader and writer share: the creator ids,
// the size of the record buffer and the three orphan lists in file order.
#pragma once

#include <algorithm>

#include "objs/objhdr.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/rdwrt.h"

// The creator ids of the save header: a work file's and a production file's.
inline constexpr char RDWRT_WORK_CREATOR[] = "MARLOCK";
inline constexpr char RDWRT_PRODUCTION_CREATOR[] = "KWB/P";

// One record at a time: at least 8192 bytes, and the largest record image of
// every pool with its record header.
constexpr uint32_t rdwrtRecordBufferSize()
{
    uint32_t largest = 0;
    for (const PoolDesc& d : op_poolDescs)
        largest = std::max(largest, d.imageSize);
    return std::max<uint32_t>(8192, largest + RDWRT_RECHDR_SIZE);
}

struct RdwrtOrphanList {
    OCL (*get)();
    OCL (*set)(OCL);
    OBJTYPEID type; // of every element
    LPCSTR missing; // the reader's message when the list is not where it must be
};

inline constexpr RdwrtOrphanList rdwrtOrphanLists[3] = {
    {getOCLPCuOrphans, setOCLPCuOrphans, TYPE_CONTROLLER,
     "Logical sequence error, PCUORPHANS expected, following record %li.\n Cannot continue."},
    {getOCLHosOrphans, setOCLHosOrphans, TYPE_HOS,
     "Logical sequence error, HOSORPHANS expected, following record %li.\n Cannot continue."},
    {getOCLSwitchOrphans, setOCLSwitchOrphans, TYPE_SWITCH,
     "Logical sequence error, SWITCHORPHANS expected, following record %li.\n Cannot continue."},
};
