// Control units created and updated for the controller and control-unit
// dialogs, on the host and in the physical model: the host attributes
// through an update handle, what only the workstation keeps (default CU
// address, SSID, controller serial) directly with undo. Texts are cut to
// their host fields; a host failure is shown over the window (none when
// null) and gives null or false, the caller's unit of work backing out.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Without a host CU one is added on the host first; without a subsystem a
// new one of the type is made (then neither controller nor segment may be
// given) and its first controller's first segment is used. A physical
// control unit in the segment is bound to the host CU.
tagHCU* HCu_addToSubsystem(tagHCU* hcu, tagSUBSYSTEM* subsystem, tagCONTROLLER* controller, tagSEGMENT* segment,
                           tagSUBSYSTYPE* type, uint32_t cuNumber, int32_t ssid, const char* unitType,
                           const char* model, const char* serial, const char* description, const char* controllerName,
                           const char* deviceType, HWND window);
// A new host CU in an existing segment, carrying its controller's serial.
tagHCU* HCu_addToSegment(tagSEGMENT* segment, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet,
                         const char* unitType, const char* model, const char* description, HWND window);
// The first controller of a new subsystem of the type, not integrated.
tagCONTROLLER* controller_create(tagSUBSYSTYPE* type, const char* name, const char* deviceType, const char* serial);

// Sends the host attributes only when one differs; the default CU address
// and its flag are the workstation's and are set after a success.
bool HCu_update(tagHCU* hcu, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet, const char* description,
                const char* serial, const char* unitType, const char* model, HWND window);
bool HCu_hasChanged(const tagHCU* hcu, uint32_t cuNumber, uint32_t defaultCuAddr, char defaultSet,
                    const char* description, const char* serial, const char* unitType, const char* model);

// True when the controller's serial or one of its host CUs' differs (a CU
// compared with what its 10-character field would hold).
bool controller_hasSerialChanged(const tagCONTROLLER* controller, const char* serial);
// The controller and all its host CUs take the serial, the CUs on the host
// in one unit (the error shown there); true at once when nothing changes.
// A serial over 16 characters (from an import or a discovery) is refused:
// false, a trace line, nothing changed or sent.
bool controller_updateSerial(tagCONTROLLER* controller, const char* serial, HWND window);

bool HCu_hasSSIDChanged(const tagHCU* hcu, int32_t ssid);
// The CU, or with wholeLCU every CU of its logical control unit, takes the
// SSID; nothing is sent.
void HCu_updateSSID(tagHCU* hcu, int32_t ssid, bool wholeLCU);

// The control units of the last discovery definition taken into the model
// and appended to *hcus, given their default CU addresses and physical
// sides, and cabled to their proposed ports; the host code, a failure shown
// over the window.
int32_t Hcu_Nubo_update(HWND window, OCL* hcus);
// The same first step, then the CUs placed in controllers by their serial
// numbers, the moves appended to *moves.
int32_t Hcu_Nubo_update_serial(HWND window, OCL* hcus, OCL* moves);
// After a discovery definition: each CU of the updated list, then of the
// proposed list (either may be null), whose serial is that of a controller
// seen before it, moves into that controller (moves appended to *moves);
// the others stay and their controllers are seen. 0.
int32_t Hcu_Nubo_join_controllers(HWND ignored, OCL updated, OCL proposed, OCL* moves);
