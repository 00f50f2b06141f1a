// The entries of the live status views: the system status of a processor or
// partition, and the status sheets of host CHPIDs, devices, switches,
// control units and switch ports.
#pragma once

#include <plat/core.h>

struct tagHCHPID;
struct tagHCU;
struct tagHDEV;
struct tagHPORT;
struct tagHSWITCH;

// With the entity hosts' data missing, the registry refreshed asking them
// (errors shown); whether the data is there afterwards.
bool iostatus_ensureEntityHostData(HWND owner);
// The System Status of a host processor or partition (its header); false
// when the entity hosts' data cannot be had, else true whatever the dialog
// showed.
bool iostatus_showSystemStatus(HWND owner, void* object);

// The status sheet of the object (present and of its kind, else an
// internal failure): false when the entity hosts' data cannot be had or the
// sheet was cancelled, true otherwise, also when the query failed (its
// message shown, no sheet).
bool iostatus_runChpidStatusSheet(HWND owner, tagHCHPID* chpid);
bool iostatus_runDeviceStatusSheet(HWND owner, tagHDEV* device);
bool iostatus_showSwitchStatus(HWND owner, tagHSWITCH* hswitch);
bool iostatus_showCuStatus(HWND owner, tagHCU* cu);
bool iostatus_showPortStatus(HWND owner, tagHPORT* port);
