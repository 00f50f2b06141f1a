// Relationship iterators: which objects of one kind are related to an
// object of another. Each takes the source and the address of a list that
// the caller made, adds to it (the handle may move) and returns the list's
// size afterwards; elements already there stay and count. They add each
// element once (a search of the list per addition) unless they say they
// append. Order: the walk's, depth first, each level in the model's order.
// A with-chained flag also walks the directors chained to the director.
// Crossbar switches: di/switch.h.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

// Machines, partitions and channel paths.
// Every machine, in machine order; appends.
int32_t machine_allSet(OCL* list);
// The partitions of the current view of each domain / of every view.
int32_t machine_lparSet(const tagMACHINE* machine, OCL* list);
int32_t machine_lparAllSet(const tagMACHINE* machine, OCL* list);
// The numbered paths, then the unnumbered ones that carry a CHPID in the
// current view.
int32_t machine_pathSet(const tagMACHINE* machine, OCL* list);
int32_t machine_pathAllSet(const tagMACHINE* machine, OCL* list);
// The physical CSSs of the CSSs of the machine's first current processor.
int32_t machine_PCSSet(const tagMACHINE* machine, OCL* list);
// Every CHPID of every processor of an MDF machine; appends.
int32_t machine_HChpidAllSetForMDF(const tagMACHINE* machine, OCL* list);
// The partitions of the host CSS's partitions, then its I/O clusters
// (appended).
int32_t PCS_lparSet(const tagPCS* pcs, OCL* list);
// The paths of the host CSS's machine (as machine_pathSet) with its CSS id;
// appends.
int32_t PCS_pathSet(const tagPCS* pcs, OCL* list);

// Access flags of path_lparSet and lpar_pathSet: at least 0x10 (the
// CHPID-partition selection of di/hiterat.h).
int32_t path_lparSet(const tagPATH* path, OCL* list, uint16_t flags);
int32_t lpar_pathSet(const tagLPAR* lpar, OCL* list, uint16_t flags);
// Per cable end of the path, by its logical lower end.
int32_t path_dirPortSet(const tagPATH* path, OCL* list);
// The directors of those ports, each followed by its chained directors.
int32_t path_dirSet(const tagPATH* path, OCL* list);
int32_t path_cuIntSet(const tagPATH* path, OCL* list);
int32_t path_segmentSet(const tagPATH* path, OCL* list);
int32_t path_deviceSet(const tagPATH* path, OCL* list);
int32_t path_hosSet(const tagPATH* path, OCL* list);
// Appends, for every spanned path the list holds, the paths of its
// CHPID's instances in the CSSs of its mask; the segment is not consulted.
int32_t segment_addSpannedPathSet(const tagSEGMENT* segment, OCL* list);

// Controllers, segments and interfaces.
int32_t controller_segmentSet(const tagCONTROLLER* controller, OCL* list);
int32_t controller_cuIntSet(const tagCONTROLLER* controller, OCL* list);
int32_t controller_devIntSet(const tagCONTROLLER* controller, OCL* list);
int32_t controller_dirLinkSet(const tagCONTROLLER* controller, OCL* list);
int32_t controller_pathSet(const tagCONTROLLER* controller, OCL* list);
int32_t controller_hosSet(const tagCONTROLLER* controller, OCL* list);
int32_t segment_cuIntSet(const tagSEGMENT* segment, OCL* list);
int32_t segment_devIntSet(const tagSEGMENT* segment, OCL* list);
// With a subsystem type of the common group, also those of every device
// adapter of the subsystem.
int32_t segment_hosSet(const tagSEGMENT* segment, OCL* list);
int32_t segment_hosIntSet(const tagSEGMENT* segment, OCL* list);
int32_t segment_deviceSet(const tagSEGMENT* segment, OCL* list);
// By each CU interface's logical upper end.
int32_t segment_dirSet(const tagSEGMENT* segment, OCL* list);
int32_t segment_dirLinkSet(const tagSEGMENT* segment, OCL* list);
int32_t segment_pathSet(const tagSEGMENT* segment, OCL* list);
int32_t cuInt_devIntSet(const tagCUINT* cuInt, OCL* list);
int32_t cuInt_hosSet(const tagCUINT* cuInt, OCL* list);
int32_t cuInt_hosIntSet(const tagCUINT* cuInt, OCL* list);
int32_t cuInt_dirLinkSet(const tagCUINT* cuInt, OCL* list);
int32_t cuInt_pathSet(const tagCUINT* cuInt, OCL* list);
// The paths a connection target reaches: a director port, the object a
// cable end hangs from, or null (nothing).
int32_t connTarg_pathSet(const void* target, OCL* list);
int32_t da_hosIntSet(const tagDA* da, OCL* list);
int32_t da_hosSet(const tagDA* da, OCL* list);
int32_t devInt_hosSet(const tagDEVINT* devInt, OCL* list);
int32_t devInt_deviceSet(const tagDEVINT* devInt, OCL* list);

// Strings and devices.
// The segments of the device interfaces the string is attached to (no
// widening by the common group).
int32_t hos_segmentSet(const tagHOS* hos, OCL* list);
int32_t hos_controllerSet(const tagHOS* hos, OCL* list);
int32_t hos_dirSet(const tagHOS* hos, OCL* list);
int32_t hos_pathSet(const tagHOS* hos, OCL* list);
int32_t hos_machineSet(const tagHOS* hos, OCL* list);
// Units in order, devices in order; appends when the list is empty at the
// call.
int32_t hos_deviceSet(const tagHOS* hos, OCL* list);
// The string's devices, each of which must be bound to a host device.
int32_t hos_countHDevs(const tagHOS* hos);
// The segment of the device interface it is attached to, widened by the
// common group.
int32_t hosInt_segmentSet(const tagHOSINT* hosInt, OCL* list);
int32_t device_pathSet(const tagDEVICE* device, OCL* list);
int32_t device_segmentSet(const tagDEVICE* device, OCL* list);
// The physical devices of the host CU's devices; appends.
int32_t ctrlunit_deviceSet(const tagCTRLUNIT* ctrlUnit, OCL* list);
// Every subsystem in pool order into an empty list; appends.
int32_t subsystem_allSet(OCL* list);
// Every live record of the type in pool order; appends.
int32_t obj_allSet(OCL* list, OBJTYPEID type);

// Directors.
// The plugs of the sockets, in socket order, and those that are ports,
// respectively links; the chained partners of its ports. All append.
int32_t dir_dirPLSet(const tagDIR* dir, OCL* list);
int32_t dir_dirPortSet(const tagDIR* dir, OCL* list);
int32_t dir_dirLinkSet(const tagDIR* dir, OCL* list);
int32_t dir_chainedDirPortSet(const tagDIR* dir, OCL* list);
// Over every director link (of the chained directors too).
int32_t dir_cuIntSet(const tagDIR* dir, OCL* list, bool withChained);
int32_t dir_segmentSet(const tagDIR* dir, OCL* list, bool withChained);
// The paths above the ports that are not chained to another director.
int32_t dir_pathSet(const tagDIR* dir, OCL* list, bool withChained);
int32_t dirLink_cuIntSet(const tagDIRLINK* link, OCL* list);
int32_t dirLink_segmentSet(const tagDIRLINK* link, OCL* list);
int32_t dirLink_pathSet(const tagDIRLINK* link, OCL* list);
int32_t dirPort_segmentSet(const tagDIRPORT* port, OCL* list, bool withChained);
int32_t dirPort_cuIntSet(const tagDIRPORT* port, OCL* list, bool withChained);
// A port not chained: the path above it; a chained one with the flag: the
// paths of both directors; with the flag clear nothing.
int32_t dirPort_pathSet(const tagDIRPORT* port, OCL* list, bool withChained);
// The host CUs of the segments below the host port's director link.
int32_t HPort_physicallyReachableHCuSet(const tagHPORT* hport, OCL* list);

// Counts over a controller's segments: its control units (each must be
// bound to a host CU), its cabled CU interfaces, its device interfaces with
// string interfaces.
int32_t controller_countBoundCtrlUnits(const tagCONTROLLER* controller);
int32_t controller_countCabledCuInts(const tagCONTROLLER* controller);
int32_t controller_countLinkedDevInts(const tagCONTROLLER* controller);
