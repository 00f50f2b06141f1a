// Removing serial CTC connections on the host: image control units, whole
// connections, their control units and devices, and the switch ports no
// connection needs any more. Every function runs inside the caller's unit
// of work, needs that no connection list is handed out, shows host errors
// in the window and answers 1, or 0 after a failure (the caller backs out).
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "objs/ocl.h"

// Removes the image control units of the listed images from the CHPID's
// side, then recomputes the record.
int32_t SCTCCPInfo_disconnectImageCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, OCL images, HWND window);
// Removes the image control units of both sides, the CTC side first; the
// record is not recomputed (the connection is gone).
int32_t SCTCCPInfo_deleteConnection(tagSCTCCPINFO* connection, HWND window);
// A control unit left with no other CU-CHPID link is deleted with its
// devices; of one with more only the link goes, and its unused ports.
int32_t SCTC_removeImageCuLinks(OCL links, HWND window);
// Deletes the control units, then their devices.
int32_t SCTC_deleteHCus(OCL hostCus, HWND window);
// Unbinds the devices from their physical devices and deletes them.
int32_t SCTC_deleteHDevs(OCL hostDevices, HWND window);
// Disconnects each control unit from the ports (all but `keep`, which may
// be null) that no connection of the view still needs it at.
int32_t SCTC_disconnectUnusedPorts(OCL hostCus, const tagHPORT* keep, HWND window);

// Passes without a connection fewer after which deleting stops.
constexpr int32_t SCTC_DELETE_STALL_PASSES = 100;
