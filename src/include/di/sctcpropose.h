// Existing control units proposed as the image control units a serial CTC
// connection side lacks, and their acceptance.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/sctcinfo.h"
#include "hi/hsctc.h"
#include "objs/ocl.h"

// For each image of the CHPID's side without an image control unit, an
// existing CTC unit that could serve: on a switched side one already on the
// CHPID with the side's link address and the image's CUADD, else one at the
// other CHPID's port that reaches it there and is not yet defined for the
// CHPID's processor; point to point, one of a spanned CHPID's instances
// without link address. Each becomes a specification without devices and
// joins *hostCus; the number made. *linkAddress (when given) gets the side's
// link address, learnt from a proposal when it was not known.
int32_t SCTCCPInfo_collectProposedHCus(const tagSCTCCPINFO* connection, tagHCHPID* chpid,
                                       tagSCTCIMAGEHCU (&images)[SCTC_MAX_IMAGE_HCU_SPECS], OCL* hostCus,
                                       int32_t* linkAddress);
// Some unit is proposed for the CTC side, or else for the CNC side.
bool SCTCCPInfo_hasProposedHCus(const tagSCTCCPINFO* connection);
// The unit proposed for the image on the CHPID's side; null when none.
tagHCU* SCTCCPInfo_getProposedImageHCu(const tagSCTCCPINFO* connection, tagHCHPID* chpid, const tagHEADER* image);
// Joins the proposed units to their CHPIDs, CTC side first, each side
// taking the link address found; the record is recomputed after. 1, or 0
// after a host error shown in the window.
int32_t SCTCCPInfo_acceptProposedHCus(tagSCTCCPINFO* connection, HWND window);

// The CTC unit of the CHPID's first link with that link address and form
// whose definition for the CHPID's processor has the CUADD; null when that
// link's unit is no CTC unit or there is no such link.
tagHCU* SCTC_findCuByLinkAddress(tagHCHPID* chpid, int32_t linkAddress, bool twoByte, uint32_t cuAddr);
// For a spanned CHPID, the CTC unit of the first link without link address
// of one of its instances whose definition has the CUADD; null otherwise.
tagHCU* SCTC_findCuWithoutLinkAddress(tagHCHPID* chpid, uint32_t cuAddr);
// A link with link address of the definition's unit, from a CHPID of the
// definition's processor, has a route through the socket's plug; when
// *linkAddress is not known yet only a CHPID of the dynamic switch counts,
// and its link address is taken.
bool SCTC_cuProcReachesPort(const tagHCUPROC* definition, const tagDIRSOC* socket, uint32_t dynamicSwitch,
                            int32_t* linkAddress);
