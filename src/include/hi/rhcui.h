// The control-unit requests: control units (CUI), their attachments to
// channel subsystems (CAI), their connections to CHPIDs (COI), the logical
// control units (LCI), and the accessors of the list records in their LH
// form. Replies are read as every family's are (hi/rhfamily.h).
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"
#include "objs/lhcx2.h"

// Host record sizes.
constexpr uint32_t RH_CUI_SIZE = 124;
constexpr uint32_t RH_CUF_SIZE = 80;
constexpr uint32_t RH_CAI_SIZE = 156;
constexpr uint32_t RH_COI_SIZE = 52;

uint32_t rhCUI_all(uint32_t* count, uint32_t* caiCount);
uint32_t rhCUI_allWithCAIs(uint32_t* count, uint32_t* caiCount, const LHCUF* filter);
uint32_t rhCUI_allDev(uint32_t devKey, uint32_t* count);
uint32_t rhCUI_allSwitch(uint32_t switchNum, uint32_t* count);
uint32_t rhCUI_allPort(uint32_t switchNum, uint32_t portNum, uint32_t* count);
int32_t rhCUI_next(LHCUI* out);
int32_t rhCUI_nextCUI(LHCUI* out, uint32_t* listCount, uint32_t* coiCount);
// *out must be null; it gets a new LHCII or LHCXI the caller frees with
// op_freeMem.
int32_t rhCUI_nextCII(void** out);
int32_t rhCUI_nextCOI(LHCOI* out);
int32_t rhCUI_nextCAI(LHCAI* out);
int32_t rhCUI_release();
// The host's reading of one control unit; the seam's rhCUI_get reaches it
// once a session is up.
uint32_t rhCUI_getFromHost(uint32_t cuNumber, LHCUI* out);
uint32_t rhCUI_add(LHCUI* cu);
uint32_t rhCUI_update(LHCUI* cu);
uint32_t rhCUI_updateRange(LHCUI* cu, const LHCII* list, uint32_t* furtherCount);
uint32_t rhCUI_updateMultiple(rhCtxt** ctxt, const LHCUI* cus, uint32_t count);
// The host reports the control unit itself as an implied delete: its
// reply stays held for rhIDI_next, *impliedCount records.
uint32_t rhCUI_del(uint32_t cuNumber, uint32_t* impliedCount);
uint32_t rhCUI_delRange(uint32_t cuNumber, const LHCII* list);
uint32_t rhCUI_connectPort(uint32_t switchNum, uint32_t portNum, uint32_t cuNumber);
uint32_t rhCUI_disconPort(uint32_t switchNum, uint32_t portNum, uint32_t cuNumber);

uint32_t rhCAI_connect(LHCAI* cai);
uint32_t rhCAI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t defaults, LHCAI* out);
uint32_t rhCAI_putlink(LHCAI* cai);

uint32_t rhCOI_connectRange(rhCtxt** ctxt, uint32_t count, const LHCOI* cois);
uint32_t rhCOI_disconnect(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber);
uint32_t rhCOI_disconRange(uint32_t count, const LHCOI* cois);
uint32_t rhCOI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out);

uint32_t rhLCI_allChpid(const char* procId, uint32_t chpid, uint32_t* count);
uint32_t rhLCI_allCU(const char* procId, uint32_t cuNumber, uint32_t* count);
uint32_t rhLCI_allDev(const char* procId, uint32_t devKey, uint32_t* count);
// RH_RC_BAD_HOST_DATA (traced, `out` untouched) for a reply that mixes
// record lengths.
int32_t rhLCI_next(LHLCI* out);
int32_t rhLCI_release();

// Entry n of an LH list record; n is not checked against the count.
const char* get_LHCII_OBJ_NAME(const LHCII* record, uint32_t n);
void set_LHCII_OBJ_NAME(LHCII* record, uint32_t n, const char* name);
uint32_t get_LHCII_OBJ_NR(const LHCII* record, uint32_t n);
void set_LHCII_OBJ_NR(LHCII* record, uint32_t n, uint32_t number);
const char* get_LHCXI_OBJ_NAME(const LHCXI* record, uint32_t n);
void set_LHCXI_OBJ_NAME(LHCXI* record, uint32_t n, const char* name);
uint32_t get_LHCXI_OBJ_NR(const LHCXI* record, uint32_t n);
void set_LHCXI_OBJ_NR(LHCXI* record, uint32_t n, uint32_t number);
const char* get_LHCX2_OBJ_NAME(const LHCX2* record, uint32_t n);
void set_LHCX2_OBJ_NAME(LHCX2* record, uint32_t n, const char* name);
uint32_t get_LHCX2_OBJ_NR(const LHCX2* record, uint32_t n);
void set_LHCX2_OBJ_NR(LHCX2* record, uint32_t n, uint32_t number);

// Bytes of an LHCII of n entries, from the size that holds four.
uint32_t rhLHCIISize(uint32_t entries);
