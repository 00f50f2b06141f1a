// The processor requests: processors (PRI) with the CHPID records of a
// type change, channel subsystems (CSSI), partitions (PAI), the copies of
// processors, channel subsystems and partitions, the processor types and
// support levels (PRQ) and their help query (HIQ). Replies are read as
// every family's are (hi/rhfamily.h); the records of one "get all" all
// have one length and are found by it.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"

// Host record sizes.
constexpr uint32_t RH_PRI_SIZE = 220;
constexpr uint32_t RH_CSSI_SIZE = 104;
constexpr uint32_t RH_PAI_SIZE = 96;
constexpr uint32_t RH_PRQ_SIZE = 860;
constexpr uint32_t RH_PRF_SIZE = 108;
constexpr uint32_t RH_HIQ_SIZE = 56;
constexpr uint32_t RH_CPI_SIZE = 240;
// The bytes of a PRQ record that rhPRQ_next hands out as they stand.
constexpr uint32_t RH_PRQ_EXTRA_SIZE = 8;

uint32_t rhPRI_all(uint32_t* count);
// The walks of the processor, channel-subsystem, partition and type
// replies answer RH_RC_BAD_HOST_DATA (traced, `out` untouched) for a reply
// that mixes record lengths.
int32_t rhPRI_next(LHPRI* out);
int32_t rhPRI_release();
// The host's reading of one processor; the seam's rhPRI_get reaches it
// once a session is up.
uint32_t rhPRI_getFromHost(const char* procId, LHPRI* out);
// *ctxt gets a new result context with the reply (empty when queued); the
// caller frees it.
uint32_t rhPRI_add(rhCtxt** ctxt, LHPRI* pri);
// The processor with `cpiCount` CHPID records behind it (none for a null
// list); RH_STATUS_IMPLIED with *impliedCount implied changes for rhIDI_next.
uint32_t rhPRI_update(LHPRI* pri, const LHCPI* cpis, uint32_t cpiCount, uint32_t* impliedCount);
// A type change answered with the CHPIDs of the new type's defaults, for
// rhPRI_nextCPI; the processor reply must have been released. A reply that
// does not start with the processor is RH_RC_BAD_HOST_DATA, nothing held.
uint32_t rhPRI_updateTypeGetDflt(LHPRI* pri, uint32_t* cpiCount);
int32_t rhPRI_nextCPI(LHCPI* out);
uint32_t rhPRI_del(const char* procId);
uint32_t rhPRI_maxout();

// The copies: the target described by the LH record, the source named; the
// caller's SMI record (local form) goes behind as it stands; the reply is
// the copy result (rhCpy_next).
uint32_t rhPRI_copy(const char* sourceProcId, const LHPRI* target, const uint8_t* smi, int32_t option);
uint32_t rhSMP_CSS_copy(const char* sourceProcId, const LHCSSI* target, const uint8_t* smi, int32_t option);
uint32_t rhCSS_CSS_copy(const char* sourceProcId, uint32_t sourceCssId, const LHCSSI* target, const uint8_t* smi,
                        int32_t option);
uint32_t rhCSS_SMP_copy(const char* sourceProcId, uint32_t sourceCssId, const LHPRI* target, const uint8_t* smi,
                        int32_t option);
uint32_t rhPAI_copy(const char* sourceProcId, uint32_t sourceCssId, const char* sourcePartName, const LHPAI* target,
                    const uint8_t* smi, int32_t option);

uint32_t rhCSS_all(const char* procId, uint32_t* count);
int32_t rhCSS_next(LHCSSI* out);
int32_t rhCSS_release();
uint32_t rhCSS_getFromHost(const char* procId, uint32_t cssId, LHCSSI* out);
uint32_t rhCSS_add(LHCSSI* css);
uint32_t rhCSS_update(LHCSSI* css);
uint32_t rhCSS_del(const char* procId, uint32_t cssId);

uint32_t rhPAI_all(const char* procId, uint32_t* count);
int32_t rhPAI_next(LHPAI* out);
int32_t rhPAI_release();
uint32_t rhPAI_getFromHost(const char* procId, uint32_t cssId, const char* partName, LHPAI* out);
uint32_t rhPAI_add(LHPAI* part);
uint32_t rhPAI_update(LHPAI* part);
uint32_t rhPAI_del(const char* procId, uint32_t cssId, const char* partName, uint32_t* impliedCount);

uint32_t rhPRQ_query(uint32_t* count);
// Filtered by processor type and model, each only when given and not empty.
uint32_t rhPRQ_queryF(uint32_t* count, const char* type, const char* model);
// `extra`, when given, gets the RH_PRQ_EXTRA_SIZE bytes at 96 of the host
// record. RH_PRQ_SHORT, with nothing filled, for a record shorter than
// RH_PRQ_SIZE.
constexpr int32_t RH_PRQ_SHORT = -1;
int32_t rhPRQ_next(LHPRQ* out, uint8_t* extra);
int32_t rhPRQ_release();

// The help id of a processor type's support level, in *helpId (null when
// the host has none or the query failed); kept until the next call.
uint32_t rhHIQ_query(const char* procType, const char* supportLevel, const char** helpId);
