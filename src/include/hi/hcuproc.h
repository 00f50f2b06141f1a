// Control-unit-to-processor attachments: the record with the attributes
// the model needs often (CU address and unit-address ranges), its loading,
// and the attribute record through which callers read the full attributes
// from the attachment's cached CAI record.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// Trace class of the attachments' connection requests and cache walks.
constexpr int32_t HCUPROC_TRACE = 40000;
// No CU address set.
constexpr uint32_t HCUPROCLINK_CUA_NOTSET = 255;
// The CU-address-given byte holds the host's EBCDIC character.
constexpr uint8_t HCUPROC_GIVEN_YES = 0xE8;
constexpr uint8_t HCUPROC_GIVEN_NO = 0xD5;

// One unit-address range: its start and its number of addresses minus one.
struct tagHCUPROC_UNITADDRRNG {
    uint32_t ulUnitAddr;
    uint32_t ulUnitAddrRange;
};

struct HCuProcAttrs {
    uint32_t ulCuAddr;       // 255: not set
    int32_t lMngdChpidCount; // -1: no change
    uint32_t ulProtocol;
    uint32_t ulUnitAddrNum; // pairs in use, 0 to 8
    tagHCUPROC_UNITADDRRNG aRanges[LHCAI_RANGES];
    uint32_t ulConcurrency; // I/O concurrency level
    uint8_t bCuAddrGiven;   // HCUPROC_GIVEN_YES or HCUPROC_GIVEN_NO
};

// A new attachment, flags HOBJS_INIT, nothing else set.
tagHCUPROC* HCuProc_create();
// Control unit and processor must be unset.
int32_t HCuProc_destroy(tagHCUPROC* attachment);
// Loads *attachment, or when null the attachment of the record's key
// (created when new): managed-CHPID count, CU address and its given byte,
// the ranges in use and the CSS id; the protocol and the concurrency level
// stay in the cached record. 0; a record with more ranges than eight is
// refused with HI_RC_UNEXPECTED_OUTPUT and nothing loaded.
int32_t HCuProc_updateFromLHCAI(tagHCUPROC** attachment, const LHCAI* record);

int32_t HCuProc_allSet(OCL* set);
// The attachments of the container's processor with the container's CSS
// id, resp. of the control unit, appended in list order; the list's size.
int32_t HCP_HCuProcSet(tagHCP* container, OCL* list);
int32_t HCu_HCuProcSet(const tagHCU* cu, OCL* list);
// The control unit's first attachment to the container's processor with
// the container's CSS id, or null.
tagHCUPROC* HCuProc_find(const tagHCU* cu, tagHCP* container);
// The container of the attachment's processor and CSS id.
tagHCP* HCuProc_getHCP(tagHCUPROC* link);

// The attributes from the attachment's CAI record, taken from the cache or
// (in a work file) read from the host into it. 0, or the lookup's code with
// the attributes left alone.
int32_t HCuProc_getAttrs(tagHCUPROC* attachment, HCuProcAttrs* attrs);
// CU address and its given byte, protocol, the ranges in use, concurrency
// level and managed-CHPID count. 0; more ranges than eight is refused with
// HI_RC_UNEXPECTED_OUTPUT and the attributes left alone.
int32_t HCuProcAttrs_fromLHCAI(const LHCAI* record, HCuProcAttrs* attrs);

// The unit-address ranges of a control unit new to the container: those of
// its first attachment to another container, else one range sized by its
// devices and the type of the first CHPID of the list (an OCL of
// tagHCHPID*, may be empty).
void HCuProcAttrs_setDefaultRanges(tagHCU* cu, tagHCP* container, OCL chpids, HCuProcAttrs* attrs);
// The attributes of the control unit's attachment to the container, or,
// without one, those the host would give a new one, with default ranges
// where the host gives none. The host code; on a failure the attributes are
// left alone.
int32_t HCuProc_getDefaultAttrs(tagHCU* cu, tagHCP* container, OCL chpids, HCuProcAttrs* attrs);

// Sets the attributes of the control unit's attachments to each container
// of the list on the host, then in the cache and the model. The managed-CHPID
// count travels only below host level 16 and when not -1. The code of the
// last request, or the first failing code.
int32_t HCu_updateHProcSet(tagHCU* cu, OCL containers, const HCuProcAttrs* attrs);
int32_t HCuProc_update(tagHCUPROC* attachment, const HCuProcAttrs* attrs);

struct HCuChpidConnEntry;
// Attaches the control unit to the container of the entry's CHPID and
// connects it to that CHPID, on the host and then in the model, with the
// device attachments the new attachment implies. 0, or the failing code.
int32_t HCuProc_connect(tagHCU* cu, const HCuChpidConnEntry* entry, const HCuProcAttrs* attrs);

// Appends to *ghosts (which must exist) the attachments of the control
// units (all when null) whose container they no longer reach through a
// CHPID not marked deleted; the list's size.
int32_t HCuProc_ghostSet(OCL cus, OCL* ghosts);

// Reloads every attachment: from the CAI cache in a production file, else
// from the host's attachment records. The refresh flag must be set.
int32_t HCuProc_refreshAllOnHost();
// The cache walk's call-back: loads one cached record; 1 to go on. A record
// the loader refuses is passed over with a trace line.
int32_t refreshHCuProcFromLHCAI_callback(void* record, void* a, void* b, void* c);
