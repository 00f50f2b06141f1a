// The local host record of a list of channel paths or partitions (LHCX2), as
// the host-record cache keeps it: the fields its display name reads. The
// path groups between them belong to the cache's owner.
#pragma once

#include <cstdint>

struct LHCX2ENTRY {
    char szName[9];    // 0: for a partition list the partition name
    uint8_t abPad9[3]; // 9
    uint32_t ulNr;     // 12: for a channel-path list the CHPID number
};
static_assert(sizeof(LHCX2ENTRY) == 16);

struct LHCX2 {
    char szType[8];         // 0: "CX2"
    int32_t lObjCode;       // 8: host object code of the entries
    char szKey[9];          // 12: key text: the processor id
    uint8_t abPaths21[23];  // 21: path groups
    uint32_t ulKeyNr;       // 44: key number: the channel-subsystem id
    uint8_t abPaths48[80];  // 48: path groups
    uint32_t ulCount;       // 128: entries
    LHCX2ENTRY aEntries[4]; // 132: a record of more entries is allocated longer
};
static_assert(sizeof(LHCX2) == 196);
