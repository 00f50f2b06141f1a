// Connection calls the Assign Partitions apply makes into dialog
// subsystems still to come: stand-ins that record their call in the call
// log and answer as set for tests (success at start).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;
struct tagPATH;

// What one end of a broken-off coupling connection needs to be made again.
struct CFReconnectAttrs {
    bool cuPresent = false;
    uint32_t cuNumber = 0;
    uint32_t deviceKey = 0;
    int32_t deviceCount = 0;
};

// Re-creates the coupling connection of the two CHPIDs on the host with
// the kept attributes.
bool cf_reconnect(HWND owner, tagHCHPID* chpid, const CFReconnectAttrs& attrs, tagHCHPID* partner,
                  const CFReconnectAttrs& partnerAttrs, bool timingOnly);
// Moves the physical connection of one channel path to another; nothing
// happens when both are the same path.
bool connect_movePathConnection(HWND owner, tagPATH* from, tagPATH* to);
