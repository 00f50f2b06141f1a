// Host switches created with their directors, and changes of switches,
// ports and groups of ports sent to the host through working copies. Each
// runs inside the caller's unit of work: every model change is logged for
// undo, and the caller backs the unit out when the result is null or false.
// Host errors are shown once to the window, but by HPortSet_setNames, which
// returns the code.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

struct HHObj;

// Sends a working copy of an existing host object or of a new one
// (hu_updateHObj); on success *object gets the object that came back,
// which for a new one must be of the copy's type. Else the host code,
// RH_RC_BAD_HOST_DATA for another object; nothing shown.
int32_t di_sendCopy(HHObj* copy, tagHOBJ** object);
// A new host switch and its director; the ports of the range first..last
// (-1 both: none) installed, the given host control unit connected to the
// switch's last port when it has no port yet and the host device added to
// it when it has no control unit yet. Without a host control unit the CU
// and device number texts (hexadecimal) name the switch's own, both or
// neither; a host device needs a host control unit. Null on failure.
tagHSWITCH* HSwitch_createDirector(uint32_t switchNum, LPCSTR unit, LPCSTR model, LPCSTR serial, LPCSTR description,
                                   int32_t firstPort, int32_t lastPort, tagHCU* hcu, tagHDEV* hdev, LPCSTR cuNumber,
                                   LPCSTR deviceNumber, BOOL addressPresent, uint32_t address, HWND window);
// A change of type (unit or model) reloads the switch's ports and
// configurations from the host.
bool HSwitch_update(tagHSWITCH* hswitch, uint32_t switchNum, LPCSTR description, LPCSTR serial, LPCSTR unit,
                    LPCSTR model, BOOL addressPresent, uint32_t address, HWND window);
bool HSwitch_hasChanged(const tagHSWITCH* hswitch, uint32_t switchNum, LPCSTR description, LPCSTR serial, LPCSTR unit,
                        LPCSTR model, BOOL addressPresent, uint32_t address);
// The occupied flag is sent only to a host below feature level 10, which
// keeps it itself.
bool HPort_update(tagHPORT* hport, uint32_t portNum, LPCSTR name, BOOL occupied, HWND window);
bool HPort_hasChanged(const tagHPORT* hport, uint32_t portNum, LPCSTR name, BOOL installed);
// Installs or uninstalls the host ports as one group; then the port
// configurations of their switches are read again, a switch each time it
// follows a port of another switch in the list.
bool update_portGroupInstalled(OCL hports, BOOL install, HWND window);
// Names the host ports as one group, name i (a text, 24 characters at
// most) to port i; the host code, shown to nobody.
int32_t HPortSet_setNames(OCL hports, OCL names);
