// Linking host objects loaded from LH records: each finds the partners that
// its record names through the finders and links them through the engine.
// A partner that the model lacks is bad host data: RH_RC_BAD_HOST_DATA and
// nothing linked. Otherwise the result of the last link.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/records.h"

int32_t HChpidPart_linkLoaded(tagHCHPIDPART* access, const LHCHI* record);
int32_t HChpid_linkLoaded(tagHCHPID* chpid, const LHCPI* record);
int32_t HSwitchConfig_linkLoaded(tagHSWITCHCONFIG* config, const LHSCI* record);
int32_t HPort_linkLoaded(tagHPORT* port, const LHPOI* record);
int32_t HPart_linkLoaded(tagHPART* part, const LHPAI* record);
int32_t HEDT_linkLoaded(tagHEDT* edt, const LHEDI* record);
int32_t HEsoteric_linkLoaded(tagHESOTERIC* esoteric, const LHEGI* record);
int32_t HCuProc_linkLoaded(tagHCUPROC* attachment, const LHCAI* record);
int32_t HCuChpid_linkLoaded(tagHCUCHPID* connection, const LHCOI* record);
int32_t HDevProc_linkLoaded(tagHDEVPROC* attachment, const LHDAI* record);
int32_t HCS_linkLoaded(tagHCS* css, const LHCSSI* record);
// Whether the model holds what a record hangs on: both partners that a
// link record (LHT_CHI, LHT_COI, LHT_CAI, LHT_DAI, LHT_ODI) names, the
// owner of an EDT, esoteric or port (LHT_EDI, LHT_EGI, LHT_POI). Loaders
// ask first and create no object that cannot be linked: such an object has
// no key, and a later key search over its pool would trip over it.
bool LHObj_partnersKnown(const void* record, int32_t lhType);
// The template is the one whose checksum and attributes match the record's;
// it must exist.
int32_t HDevOS_linkLoaded(tagHDEVOS* link, const LHODI* record);
