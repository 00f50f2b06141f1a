// The operating-system configuration requests: configurations (OSI) with
// their EDTs (EDI), esoteric groups (EGI) and generic groups (GGI), and
// the definitions of devices to configurations (ODI) with the implied
// changes they cause. Replies are read as every family's are
// (hi/rhfamily.h); where the host-call seam (hi/rhcalls.h) has the plain
// name already, the builder's has FromHost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hi/lhrec.h"

// Host record sizes; a definition's record is cut behind its parameters.
constexpr uint32_t RH_OSI_SIZE = 76;
constexpr uint32_t RH_EDI_SIZE = 100;
constexpr uint32_t RH_EGI_SIZE = 44;
constexpr uint32_t RH_GGI_SIZE = 56;
constexpr uint32_t RH_ODI_SIZE = 12016;
constexpr uint32_t RH_ODI_ENTRY_SIZE = 92;
// The bytes of an "ODI " record of n parameters.
uint32_t rhODILength(uint32_t parameters);

// The whole tree: each configuration with its EDTs, each EDT with its
// esoteric groups, each with its devices; walked with nextOSI, nextEDI and
// nextEGI.
uint32_t rhOSI_all(uint32_t* count);
uint32_t rhOSI_allDev(uint32_t devId, uint32_t* count);
int32_t rhOSI_next(LHOSI* out);
int32_t rhOSI_nextOSI(LHOSI* out, uint32_t* ediCount);
int32_t rhOSI_nextEDI(LHEDI* out, uint32_t* egiCount);
// *devices must be null; it gets a new LHCII (op_freeMem) when the group
// has devices. A group with two device lists is RH_RC_BAD_HOST_DATA
// (traced), `out` untouched; the walk goes on behind it.
int32_t rhOSI_nextEGI(LHEGI* out, LHCII** devices);
int32_t rhOSI_release();
uint32_t rhOSI_getFromHost(const char* opsysId, LHOSI* out);
uint32_t rhOSI_add(LHOSI* opsys);
uint32_t rhOSI_update(LHOSI* opsys);
uint32_t rhOSI_del(const char* opsysId);
// `smi` is an "SMI " record in local form, sent as it is; the reply stays
// in the copy result (rhCpy_next).
uint32_t rhOSI_copy(const char* sourceId, const LHOSI* target, const uint8_t* smi);
// The generated configurations, or those the disaster-recovery generation
// would delete, into the copy result.
uint32_t rhOSI_repeatFromHost(int32_t getDeleted);

uint32_t rhEDI_getFromHost(const char* opsysId, const char* edtId, LHEDI* out);
uint32_t rhEDI_add(LHEDI* edt);
uint32_t rhEDI_update(LHEDI* edt);
uint32_t rhEDI_del(const char* opsysId, const char* edtId);
uint32_t rhEDI_copy(const char* sourceOpsys, const char* sourceEdt, const LHEDI* target, const uint8_t* smi);

uint32_t rhEGI_getFromHost(const char* opsysId, const char* edtId, const char* name, LHEGI* out);
uint32_t rhEGI_add(LHEGI* esoteric);
uint32_t rhEGI_update(LHEGI* esoteric);
uint32_t rhEGI_del(const char* opsysId, const char* edtId, const char* name);
uint32_t rhEGI_copy(const char* sourceOpsys, const char* sourceEdt, const char* sourceName, const LHEGI* target,
                    const uint8_t* smi);

// Of a configuration, of one of its EDTs, or (both null) of the whole UPKO.
uint32_t rhGGI_allFromHost(const char* opsysId, const char* edtId, uint32_t* count);
int32_t rhGGI_nextFromHost(LHGGI* out);
int32_t rhGGI_releaseFromHost();
uint32_t rhGGI_getFromHost(const char* opsysId, const char* edtId, const char* name, LHGGI* out);
uint32_t rhGGI_update(LHGGI* generic);

uint32_t rhODI_allOS(const char* opsysId, uint32_t* count);
// *devices must be null; it gets a new LHCII (op_freeMem) when the
// definition has one. A definition too short for its parameters, or with
// two device lists, is RH_RC_BAD_HOST_DATA (traced), `out` untouched; the
// walk goes on behind it. So are the reads and changes below answered
// with such a definition.
int32_t rhODI_next(LHODI* out, LHCII** devices);
int32_t rhODI_release();
uint32_t rhODI_getlinkFromHost(const char* opsysId, uint32_t devId, int32_t defaults, LHODI* out);
// The implied changes they cause wait for rhIDI_next.
uint32_t rhODI_connect(LHODI* definition, uint32_t* implied);
uint32_t rhODI_putlink(LHODI* definition, uint32_t* implied);
uint32_t rhODI_disconnect(const char* opsysId, uint32_t devId, uint32_t* implied);
// The definition for every device and configuration of the two sets (at
// least one of each); the host's record, also of a refusal, into it.
uint32_t rhODI_putlinkRange(const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds,
                            LHODI* definition);
uint32_t rhODI_disconRange(const std::vector<std::string>& opsysIds, const std::vector<uint32_t>& devIds);
