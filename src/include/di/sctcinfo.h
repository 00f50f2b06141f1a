// Serial channel-to-channel connections: two host CHPIDs whose CTC control
// units address the images behind each other. Partial: the connection
// record and the accessors of its sides; the connection list and its build
// come with the serial CTC connections.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr int32_t SCTC_MAX_IMAGE_CUS = 15;

// A plain value, never saved. A side is one CHPID with its link address
// (-1: none) and its image control units, each the control unit's
// definition for that CHPID's processor or channel subsystem. When both
// CHPIDs are one, only the CTC side is filled.
struct tagSCTCCPINFO {
    tagHCHPID* lpCTCChpid = nullptr;
    tagHPORT* lpEntryPort = nullptr;
    int32_t lDLAToCNC = -1;
    int32_t nCTCImageCus = 0;
    tagHCUPROC* lpCTCImageCuProcs[SCTC_MAX_IMAGE_CUS] = {};
    tagHCHPID* lpCNCChpid = nullptr;
    tagHPORT* lpExitPort = nullptr;
    int32_t lDLAToCTC = -1;
    int32_t nCNCImageCus = 0;
    tagHCUPROC* lpCNCImageCuProcs[SCTC_MAX_IMAGE_CUS] = {};
    int32_t bDummy = 0;
};

tagHCHPID* SCTCCPInfo_getCTCChpid(const tagSCTCCPINFO* connection);
tagHCHPID* SCTCCPInfo_getCNCChpid(const tagSCTCCPINFO* connection);
// The control unit is an image control unit of the side of the CHPID, which
// must be one of the connection's two.
bool SCTCCPInfo_isImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu);
// The first attachment of the CHPID that belongs to the connection: its
// control unit is an image control unit of the CHPID's side; null if none.
tagHCUCHPID* SCTCCPInfo_findHCuChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid);
