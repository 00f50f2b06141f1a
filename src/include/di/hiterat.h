// Host objects behind physical objects: each iterator adds to a set (each
// member once, in first-insertion order) and returns the set's size; the
// set may already hold members and may move.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The host CU of each control unit of the segment (every one is bound).
int32_t segment_HCuSet(const tagSEGMENT* segment, OCL* set);
int32_t controller_HCuSet(const tagCONTROLLER* controller, OCL* set);
int32_t cuInt_HCuSet(const tagCUINT* cuInt, OCL* set);
// The interface's own segment, and the other segments of its subsystem
// when the subsystem type joins its controllers by communicator cables.
int32_t devInt_HCuComSet(const tagDEVINT* devInt, OCL* set);
// The interface's own segment, then every segment of its subsystem, whatever
// the subsystem type.
int32_t devInt_HCuSet(const tagDEVINT* devInt, OCL* set);
// The controller's segments, and the rest of its subsystem when the type
// joins its controllers by communicator cables.
int32_t controller_HCuComSet(const tagCONTROLLER* controller, OCL* set);
// The segment of the paired device interface; nothing when unpaired.
int32_t hosInt_HCuSet(const tagHOSINT* hosInt, OCL* set);
// devInt_HCuComSet of the device interface of each paired string interface.
int32_t hos_HCuComSet(const tagHOS* hos, OCL* set);
// The bound host device of each device; unbound devices add nothing.
int32_t unit_HDevSet(const tagUNIT* unit, OCL* set);
int32_t hos_HDevSet(const tagHOS* hos, OCL* set);
// The host CUs of each host device of unit_HDevSet, respectively
// hos_HDevSet: the logical attachment, not the cabling.
int32_t unit_HCuLogicalSet(const tagUNIT* unit, OCL* set);
int32_t hos_HCuLogicalSet(const tagHOS* hos, OCL* set);
// The CHPIDs bound to the path that are in the current view.
int32_t path_HChpidSet(const tagPATH* path, OCL* set);
// Appended, not as a set: for each CHPID of path_HChpidSet its CU-CHPID
// attachments (a spanned one without any: those of its instances), and
// unless noFloating, for a managed CHPID each pair of the CHPID and a CU
// managed through its processor that it reaches on a floating route.
int32_t path_HCuChpidSet(const tagPATH* path, OCL* list, bool noFloating);
// Appended: the managed CHPIDs of the processor or channel subsystem.
int32_t HCP_getManagedHChpids(tagHCP* container, OCL* list);
// Added once each: the CU of each CU-processor link of the processor with
// managed CHPIDs.
int32_t HProc_getManagedHCus(const tagHPROC* proc, OCL* list);
// Appended: of the CUs of HProc_getManagedHCus for the CHPID's processor,
// those the CHPID reaches on a floating route (none unless it is a Tambo
// CHPID).
int32_t HChpid_getManagedHCus(const tagHCHPID* chpid, OCL* list);
// Appended: the managed CHPIDs of every channel subsystem of the processor.
int32_t HProc_getManagedHChpids(tagHPROC* proc, OCL* list);
// Added once each: the managed CHPIDs of the processors (or channel
// subsystems) of the CU's CU-processor links that reach the CU on a
// floating route.
int32_t HCu_getManagedHChpids(const tagHCU* hostCu, OCL* list);

// Selection bits of CHPID-partition links: the access list, and the
// candidate lists of shared or spanned, reconfigurable and dedicated CHPIDs.
constexpr uint16_t HCHPIDPART_ACCESS = 0x10;
constexpr uint16_t HCHPIDPART_CANDIDATE_SHARED = 0x20;
constexpr uint16_t HCHPIDPART_CANDIDATE_RECONFIG = 0x40;
constexpr uint16_t HCHPIDPART_CANDIDATE_DEDICATED = 0x80;
// The partitions, respectively CHPIDs, of the links the selection admits.
int32_t HChpid_HPartSet(const tagHCHPID* chpid, OCL* set, uint16_t selection);
int32_t HPart_HChpidSet(const tagHPART* part, OCL* set, uint16_t selection);
// The CU interfaces on the routes of the CU-CHPID link, route by route.
int32_t HCuChpid_cuIntSet(const tagHCUCHPID* hostLink, OCL* set);
// The CU-CHPID links of the host CU (CHPID in the current view) whose
// routes all end at the CU interface; for a spanned CHPID, also a link
// whose instance in another CSS runs only there.
int32_t HCu_definedViaCuIntHCuChpidSet(const tagHCU* hostCu, const tagCUINT* cuInt, OCL* set);

// Those of the director's internal controller, respectively string; nothing
// when it has none.
int32_t dir_internalHCuSet(const tagDIR* dir, OCL* set);
int32_t dir_internalHDevSet(const tagDIR* dir, OCL* set);
// Appended: the devices of each host CU of the segment, a device of two of
// them twice.
int32_t segment_HCuHDevSet(const tagSEGMENT* segment, OCL* list);
// Appended: HCu_HDevSet, then the whole list ascending by device number;
// returns what HCu_HDevSet returned.
int32_t HCu_sortedHDevSet(const tagHCU* hcu, OCL* list);
// Appended: the physical device of each device-processor attachment of the
// processor (both lists, primary first) in the CSS of hcp.
int32_t HCP_deviceSet(tagHCP* hcp, OCL* list);
// Appended to the vector (no membership test): the bound host devices of the
// unit, string or the controller's strings; returns the vector's size.
int32_t unit_HDevList(const tagUNIT* unit, std::vector<tagHDEV*>& vector);
int32_t hos_HDevList(const tagHOS* hos, std::vector<tagHDEV*>& vector);
int32_t controller_HDevList(const tagCONTROLLER* controller, std::vector<tagHDEV*>& vector);

// Processors and CSSs. Unless "All", an attachment or CHPID counts only
// when its processor is in the current view.
int32_t HCu_HCPSet(const tagHCU* hcu, OCL* set);
int32_t HCu_HCPAllSet(const tagHCU* hcu, OCL* set);
// The CU-processor attachment records themselves.
int32_t HCu_HCuHProcSet(const tagHCU* hcu, OCL* set);
// The processor of the CHPID of each CU-CHPID link.
int32_t HCu_HChpidHProcSet(const tagHCU* hcu, OCL* set);
int32_t segment_HCuHCPSet(const tagSEGMENT* segment, OCL* set);
int32_t segment_HCuHCPAllSet(const tagSEGMENT* segment, OCL* set);
int32_t HDev_HCPSet(const tagHDEV* hdev, OCL* set);
int32_t HDev_HDevProcSet(const tagHDEV* hdev, OCL* set);

// CHPIDs and CU-CHPID links.
int32_t HCu_HChpidAllSet(const tagHCU* hcu, OCL* set);
// Those of HCu_HChpidSet in the processor or CSS hcp.
int32_t HCu_HChpidSetForHCP(const tagHCU* hcu, const tagHCP* hcp, OCL* set);
// The link records whose CHPID is in the current view.
int32_t HCu_HCuChpidSet(const tagHCU* hcu, OCL* set);
int32_t path_HChpidAllSet(const tagPATH* path, OCL* set);
// The CHPIDs in the current view on the paths reaching the target, each
// spanned one followed by its instances in the other CSSs of its mask.
int32_t connTarg_HChpidSet(const void* target, OCL* set);
// The same over the paths cabled to the director or one chained to it.
int32_t dir_HChpidSet(const tagDIR* dir, OCL* set);
// The same above the interface; nothing for a missing upper end or a
// controller-to-controller linkage.
int32_t cuInt_HChpidSet(const tagCUINT* cuInt, OCL* set);
// cuInt_HChpidSet of every CU interface of the CU's segment; nothing for a
// CU without a physical one.
int32_t HCu_reachableHChpidSet(const tagHCU* hcu, OCL* set);

// HChpid_HPartSet of each CHPID of HCu_HChpidSetForHCP for the processor
// (low 16 bits of flags).
int32_t HCu_HPartSetForHCP(const tagHCU* hcu, const tagHPROC* hproc, OCL* set, uint32_t flags);
// The device's explicit candidate list when one of its attachments is in
// the current view; nothing otherwise.
int32_t HDev_HPartECLSet(const tagHDEV* hdev, OCL* set);
