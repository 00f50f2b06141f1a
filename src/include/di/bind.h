// Bindings of host objects to their physical counterparts: host CU to
// physical control unit, host device to device, host CHPID to channel path,
// host partition to partition record, host CSS to physical CSS. Both ends
// point to each other and both are logged.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Controller class word: the class, and the integrated state, still to be
// taken from the first host CU.
constexpr uint16_t CONTROLLER_CLASS_PENDING = 0x800;
constexpr uint16_t CONTROLLER_INTEGRATED_PENDING = 0x1000;
// CU interface flag: the interface type still to be taken from the first
// host CU.
constexpr uint16_t CUINT_TYPE_PENDING = 0x4;

// The status text of the resynchronisation's deletion pass.
inline constexpr const char* RESYNC_DELETING_TEXT = "UPKO resynchronization: deleting...";

// Only when hcu is the controller's one host CU: the pending class,
// integrated state and CU-interface types come from it.
void controller_adoptFirstHCu(tagCONTROLLER* controller, tagHCU* hcu);

void HCu_bindToCtrlUnit(tagHCU* hcu, tagCTRLUNIT* ctrlUnit);
// Destroys the control unit with its CU-interface links; for a coupling CU
// also the controller once nothing is bound, cabled or linked on it.
void HCu_unbindFromCtrlUnit(tagHCU* hcu);
void HCu_detachFromCtrlUnit(tagHCU* hcu);

// Both must be unbound. The unit gets its default serial number and the
// host VOLSER is copied to the device.
void HDev_bindToDevice(tagHDEV* hdev, tagDEVICE* device);
// Destroys the device; a coupling device's string goes along when no host
// device is left on it.
void HDev_unbindFromDevice(tagHDEV* hdev);
void HDev_detachFromDevice(tagHDEV* hdev);

// The path takes the CHPID's CSS id.
void HChpid_bindToPath(tagHCHPID* hchpid, tagPATH* path);
// To the machine's path that the view maps the CHPID to; without one a new
// path of that number and the CHPID's theoretical type, or an unnumbered
// one (type 0) when allowed and the processor has no current view.
void HChpid_bindToMachine(tagHCHPID* hchpid, tagMACHINE* machine, bool unnumberedAllowed);
// Destroys an unnumbered path, and a numbered one left empty and uncabled
// during the resynchronisation's deletion pass.
void HChpid_unbindFromPath(tagHCHPID* hchpid);
void HChpid_detachFromPath(tagHCHPID* hchpid);

// A new partition record bound to the host partition, in the view's sorted
// partitions; returns it.
tagLPAR* HPart_bindToNewLpar(tagHPART* hpart, tagVIEW* view);
void HPart_unbindFromLpar(tagHPART* hpart);

tagPCS* HCS_bindToNewPCS(tagHCS* hcs);
void HCS_detachFromPCS(tagHCS* hcs);
