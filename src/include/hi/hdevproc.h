// Device-to-processor attachments: the records, their loading from the
// lite data, and the collections over them.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A new attachment, flags HOBJS_INIT, no links.
tagHDEVPROC* HDevProc_create();
// Loads an attachment from its lite-data record: *attachment, or the
// device's attachment of the record's processor and CSS, or a new one.
// Copies the CSS id and unit address and marks the lite data read. Returns 0.
int32_t HDevProc_updateFromLHDAI(tagHDEVPROC** attachment, const LHDAI* record);
// Null gives 0; device and processor must be unset.
int32_t HDevProc_destroy(tagHDEVPROC* attachment);

// The collections append to the caller's list, which must exist, and
// return its size. Every attachment in pool order, the pool's blocks walked
// directly.
int32_t HDevProc_allSet(OCL* set);
// The attachments of the container's processor, from both its lists, whose
// CSS id is the container's.
int32_t HCP_HDevProcSet(tagHCP* container, OCL* list);
// The device's attachments in link order.
int32_t hiHDev_HDevProcSet(const tagHDEV* device, OCL* list);

// The container of the attachment's processor and CSS id.
tagHCP* HDevProc_getHCP(tagHDEVPROC* link);

// The attributes of the devices' attachments to one container, as the
// device dialog gives them; each indicator 'Y' or 'N'.
struct HDevProcAttrs {
    tagHPROC* lpHProc;
    uint32_t ulCssId;
    uint32_t ulUnitAddr;
    uint32_t ePrefChpidGiven;
    uint32_t ulStatusDetection; // the check box, 0 or 1
    uint32_t ulTimeout;         // the check box, 0 or 1
    uint32_t eUnitAddrGiven;
    uint32_t ulPrefChpid;
    uint32_t eSCHSGiven;
    uint32_t ulSCHS;
};

// What the host holds of an attachment beyond its object: the letters are
// 'Y' or 'N' as the host keeps them (a time-out or status detection that
// is on reads 'N'); candidate-list kind 3 is an explicit list.
struct HDevProcData {
    uint32_t ulUnitAddr;
    uint32_t ePrefChpidGiven;
    uint32_t eStatusDetection;
    uint32_t eTimeout;
    uint32_t ulPrefChpid;
    uint32_t ulCandidateListKind;
    uint32_t ulSCHS;
    uint32_t eUnitAddrGiven;
};
constexpr uint32_t HDEVPROC_CANDIDATES_EXPLICIT = 3;
// The attachment's host record, from the cache or the host: 0, or the
// host-interface code of the failing read (*data then all zero).
int32_t HDevProc_getData(tagHDEVPROC* attachment, HDevProcData* data);

// Sends, for each entry of attrEntries (an OCL of HDevProcAttrs*), one
// attachment for all devices of the list; where a serial CTC device is among
// them the attachments are read back and loaded after each request. Mode 1
// asks for an explicit candidate list. The code of the last request, the
// first failing one, or HI_RC_UNEXPECTED_OUTPUT for a read-back the loader
// refuses.
int32_t HDev_updateHProcSet(OCL devices, OCL attrEntries, int32_t mode, int32_t flag);

// Appends to *ghosts (which must exist) the attachments of the devices (all
// devices when null) whose container the device no longer reaches through
// any of its control units; returns the list's size.
int32_t HDevProc_ghostSet(OCL devices, OCL* ghosts);
// Separates the devices' ghost attachments from their partners and destroys
// them. The device list must exist. 0.
int32_t HDevSet_deleteGhostHDevProcs(OCL devices);
// Reads the attachments of the devices to the processor's channel
// subsystem in one ranged read and loads each; the reply is released on
// every path. The read's failing code; HI_RC_UNEXPECTED_OUTPUT for a record
// the loader refuses, or, with sctcOnly, one of no serial CTC device.
int32_t HDevProcs_readRangeFromHost(const char* procId, uint32_t cssId, OCL devices, bool sctcOnly);
