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
