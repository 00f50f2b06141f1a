// The live status dialogs of the I/O-operations hosts. Stand-ins until
// they are built: each records its call in the call log and shows nothing.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;
struct tagHCU;
struct tagHDEV;

// The system status of a processor or partition: 0 when there is no status
// data to show.
int32_t iostatus_showSystemStatus(HWND owner, void* object);
// The live status pages of a host CHPID.
void iostatus_showChpidStatus(HWND owner, tagHCHPID* chpid);
// The I/O-operations status of a host control unit: true when the caller
// should reload its list.
bool iostatus_showControlUnitStatus(HWND owner, tagHCU* hcu);
// The live status pages of a host device.
void iostatus_showDeviceStatus(HWND owner, tagHDEV* device);
