// The channel-path requests: CHPIDs (CPI) with their connection-information
// lists, type and mode changes, aggregation, port and coupling connections
// and the port-name data of a processor; the CHPID-partition entries (CHI);
// the channel-to-channel definitions of a CHPID (CTC). Replies are read as
// every family's are (hi/rhfamily.h).
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"
#include "objs/lhcx2.h"

// Host record sizes (RH_CPI_SIZE in hi/rhproc.h).
constexpr uint32_t RH_CHI_SIZE = 48;
constexpr uint32_t RH_CTC_SIZE = 252;
constexpr uint32_t RH_VBI_SIZE = 176;
// At most this many CTC records go in one request.
constexpr uint32_t RH_CTC_MAX = 15;

uint32_t rhCPI_all(const char* procId, uint32_t* count);
int32_t rhCPI_next(LHCPI* out);
// The next CPI and the count of its list records (CII, CXI, CX2).
int32_t rhCPI_nextCPI(LHCPI* out, uint32_t* groupCount);
// *out must be null; it gets the next list record of the group as a new LH
// record the caller frees with op_freeMem.
int32_t rhCPI_nextCII(void** out);
int32_t rhCPI_release();
// 1 while the family holds a reply.
int32_t rhCPI_holdsReply();
// Keeps a reply buffer of the call path (capacity: its record bytes) as the
// family's reply, as the text requests of a processor do (hi/rhiocp.h); the
// family must hold none.
void rhCPI_holdReply(uint8_t* buffer, uint32_t capacity);
// The host's reading of one CHPID; the seam's rhCPI_get reaches it once a
// session is up.
uint32_t rhCPI_getFromHost(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out);
uint32_t rhCPI_addRange(rhCtxt** ctxt, LHCPI* cpi, uint32_t count);
uint32_t rhCPI_update(LHCPI* cpi);
uint32_t rhCPI_updateMultiple(rhCtxt** ctxt, const LHCPI* cpis, uint32_t count);
// The objects the host deletes with it come back as implied deletes, held
// for rhIDI_next (*impliedCount records); so for the partition and device
// deletes.
uint32_t rhCPI_del(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t* impliedCount);
// The records a change of type and mode implies, read with rhCPI_next.
uint32_t rhCPI_changeTypeModeQuery(LHCPI* cpi, uint32_t* count);
uint32_t rhCPI_changeTypeMode(const LHCPI* cpis, uint32_t count);
// *result gets a new LHCX2 the caller frees with op_freeMem.
uint32_t rhCPI_aggregateQuery(LHCPI* cpi, const LHCX2* list, LHCX2** result);
uint32_t rhCPI_aggregate(rhCtxt** ctxt, const LHCPI* cpi, const LHCX2* list);
uint32_t rhCPI_connectPort(uint32_t switchNum, uint32_t portNum, const char* procId, uint32_t cssId, uint32_t chpid);
uint32_t rhCPI_disconPort(uint32_t switchNum, uint32_t portNum, const char* procId, uint32_t cssId, uint32_t chpid);
uint32_t rhCPI_disconCF(const char* procId, uint32_t cssId, uint32_t chpid, const char* partnerProcId,
                        uint32_t partnerCssId, uint32_t partnerChpid);
// The port-name data of a processor: *text gets a copy of the TXTI record
// (op_allocMem, the caller frees it), null when the host has none; the
// reply stays held until rhCPI_release.
uint32_t rhCPI_getWWPN(const char* procId, uint8_t** text);

uint32_t rhCHI_connect(LHCHI* chi);
uint32_t rhCHI_disconnect(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName);
uint32_t rhCHI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName, LHCHI* out);
uint32_t rhCHI_setRange(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCX2* list, uint32_t cssId);
uint32_t rhCHI_setRange_spannedCHPID(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCX2* list,
                                     uint32_t secondCssId);
uint32_t _rhCHI_setRange(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCXI* list);

uint32_t rhCTC_setCTC(rhCtxt** ctxt, const LHCTC* ctcs, uint32_t count);

// Entry n of a host CII record (local form); n is not checked against the
// count.
const char* get_RHCII_OBJ_NAME(const uint8_t* record, uint32_t n);
void set_RHCII_OBJ_NAME(uint8_t* record, uint32_t n, const char* name);
uint32_t get_RHCII_OBJ_NR(const uint8_t* record, uint32_t n);
void set_RHCII_OBJ_NR(uint8_t* record, uint32_t n, uint32_t number);
