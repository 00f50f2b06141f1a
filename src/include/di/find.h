// Finders between physical and host objects: from an interface to its
// segment, from a host CU to its controller, from a host CHPID to the path
// that carries it, and the host records by their numbers. They only read.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

tagSEGMENT* cuInt_findSegment(const tagCUINT* cuInt);
tagSEGMENT* devInt_findSegment(const tagDEVINT* devInt);
tagSUBSYSTEM* segment_findSubsystem(const tagSEGMENT* segment);
// The host CU of the first control unit of the segment; null without one.
tagHCU* cuInt_findFirstHCu(const tagCUINT* cuInt);
// The controller behind the director's internal link; null when the link
// is missing or links nothing, or (traced) more than one interface.
tagCONTROLLER* dir_findInternalController(const tagDIR* dir);
// Nonzero when the internal controller of some director has a segment with
// more than one control unit.
int32_t diConfigHasMultipleDirCUs();
// The string of the internal controller: null without one, the first
// (traced) when a file gives it several.
tagHOS* dir_findInternalHos(const tagDIR* dir);
tagCONTROLLER* HCu_findController(const tagHCU* hcu);
tagSEGMENT* HCu_findSegment(const tagHCU* hcu);
tagHOS* HDev_findHos(const tagHDEV* hdev);
// The same for a device that must be bound to a device of a string.
tagHOS* HDev_getHos(const tagHDEV* hdev);

tagVIEW* HChpid_view(const tagHCHPID* hchpid);
// The channel number that the view's table gives the CHPID's number.
int32_t HChpid_physicalNumber(const tagHCHPID* hchpid);
tagPATH* machine_findPath(const tagMACHINE* machine, uint32_t cssId, int32_t physicalNumber);
tagPATH* HChpid_findPath(const tagHCHPID* hchpid, const tagMACHINE* machine);
tagHCHPID* machine_findHChpidWithID(const tagMACHINE* machine, uint32_t cssId, int32_t physicalNumber);
// The first CHPID of the path in the current view.
tagHCHPID* path_findHChpid(const tagPATH* path);
tagHCHPID* path_findHChpidForHCP(const tagPATH* path, tagHCP* hcp);
tagHCHPID* path_findHChpidForHProc(const tagPATH* path, const tagHPROC* hproc);
tagHCHPID* HCP_findHChpidWithID(tagHCP* hcp, uint32_t chpidNumber);
// The interface type that the CHPID's type implies for its path.
int32_t HChpid_theoreticalPathType(const tagHCHPID* hchpid);

tagHCUCHPID* HCuChpid_find(const tagHCU* hcu, const tagHCHPID* hchpid);
tagHDEVPROC* HDevProc_find(const tagHDEV* hdev, const tagHCP* hcp);
tagHCHPIDPART* HChpid_findHChpidPartForHPart(const tagHCHPID* hchpid, const tagHPART* hpart);
tagHCU* HCu_find(uint32_t cuNumber);
tagHCHPID* HCu_findFirstHChpid(tagHCU* hcu);
tagHCU* HCuPool_findHCuBySerial(const char* serial);
// Appends (without a membership test) every device of the number, and of the
// serial when that is not null, in pool order; the list's size.
int32_t HDev_findSet(uint32_t deviceNumber, const char* serial, OCL* list);
// The first host switch of the number in pool order; null without one.
tagHSWITCH* HSwitch_find(uint32_t switchId);
// While one is held, HSwitch_find answers from a table of the host switches
// by number, made at its first look-up, instead of walking the switch pool
// each time, and HPort_find from a table of the switch's ports by number,
// made at the switch's first look-up, instead of walking its ports: for a
// run of searches that make, destroy and renumber no host switch nor host
// port (a diagram's visibility pass asks for a CHPID's dynamic switch and a
// director's port in every route search). Holds nest; the tables go with
// the last.
class HSwitchNumbersHeld {
public:
    HSwitchNumbersHeld();
    ~HSwitchNumbersHeld();
    HSwitchNumbersHeld(const HSwitchNumbersHeld&) = delete;
    HSwitchNumbersHeld& operator=(const HSwitchNumbersHeld&) = delete;
};
tagHPORT* HPort_find(const tagHSWITCH* hswitch, uint32_t portNumber);
// The switch's CUP device as the image's processor sees it: a device of a
// control unit on the switch's internal port (its type's, else the port of
// its director's CUP socket) defined to that processor or one of its
// channel subsystems; null when none is.
tagHDEV* HSwitch_findHDevForImage(const tagHSWITCH* hswitch, const tagHPROC* hproc);
// The port of the CHPID's dynamic switch at the link's link address; null
// unless both are given and the switch exists.
tagHPORT* HCuChpid_dynamicHPort(const tagHCUCHPID* hcuchpid);
// The socket of the director port at the lower end of the path's first
// chain; null when none.
tagDIRSOC* path_connectedDirSoc(const tagPATH* path);
// The director socket of the director port that the CHPID's path is cabled
// to; null when the path ends elsewhere. A spanned CHPID answers for the
// first of its instances, over the CSSs of its mask, whose path does.
tagDIRSOC* HChpid_getConnectedDirSoc(tagHCHPID* hchpid);
tagDIRSOC* HChpidSpanned_getConnectedDirSoc(tagHCHPID* hchpid);
// The switch port of the first instance, over the CSSs of the mask, that
// has one.
tagHPORT* HProc_findHPortForSpannedChpid(const tagHPROC* hproc, uint32_t chpidNumber, uint8_t cssMask);
