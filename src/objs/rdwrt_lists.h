// The three orphan lists as the configuration file keeps them, in file order.
#pragma once

#include "objs/objhdr.h"
#include "objs/oglobals.h"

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
