// The requests on a UPKO as a whole: the UPKOs of a qualifier, view, open,
// close, define, copy, delete, prepare, make production, update, the
// consistency check, the data-set check, the NLT profile, the partition and
// OS access groups, and the export and import of a UPKO as text. Replies
// handed out in a holder (a pointer to a reply-buffer pointer) are request
// buffers with the reply HRB and records; the caller frees them with
// op_freeMem.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/ocl.h"

// Host record sizes.
constexpr uint32_t RH_IOI_SIZE = 720;
constexpr uint32_t RH_DSI_SIZE = 92;
constexpr uint32_t RH_PRFI_SIZE = 344;
constexpr uint32_t RH_DAGI_SIZE = 80;
// A group member behind the first: the fixed part and one entry.
constexpr uint32_t RH_CX2_MEMBER_SIZE = 144;
// Where the IOI record keeps the 18 bytes rhIOI_getTokens hands out.
constexpr uint32_t RH_IOI_TOKENS = 430;
constexpr uint32_t RH_IOI_TOKENS_SIZE = 18;
constexpr uint32_t RH_UPKO_TOKEN_SIZE = 16;
// The longest NLT profile keyword.
constexpr uint32_t RH_PRFI_KEYWORD_MAX = 24;

// The UPKOs of a high-level qualifier: their count, held for rhIOI_next,
// which is called exactly that many times; then rhIOI_release. A list still
// held at rhIOI_all is a misuse.
uint32_t rhIOI_all(const char* qualifier, uint32_t* count);
int32_t rhIOI_next(LHIOI* out);
int32_t rhIOI_release();
// Tests: the next rhIOI_next gives the code and fetches nothing, as the
// host's bad data would (a listing's count now always matches its records).
void rhIOI_failNextFetch(int32_t code);

// View, open and close: the UPKO's IOI record into `out` and, when `raw`
// is given, its 720 bytes (zeroed first). rhIOI_close without a name closes
// the UPKO in use.
uint32_t rhIOI_get(const char* name, LHIOI* out, uint8_t* raw);
uint32_t rhIOI_open(const char* name, LHIOI* out, uint8_t* raw);
uint32_t rhIOI_close(const char* name, LHIOI* out, uint8_t* raw);
// The same requests reading nothing back; a failing open is not shown.
uint32_t openUPKO(const char* name);
uint32_t closeUPKO(const char* name);
// The view's HRB_PTOK into `token` and the IOI record's 18 bytes at 430
// into `tokens`.
uint32_t rhIOI_getTokens(const char* name, uint8_t* tokens, uint8_t* token);
// 1 when the host's view of the UPKO succeeds and its record has the
// multi-user-access flag 'Y'; any failure gives 0. The name must be given.
int32_t rhIOI_isMuaEnabled(const char* name);

// The record is sent and the host's answer written back into it.
uint32_t rhIOI_define(LHIOI* ioi);
// Mode 1 copies with qualifier 77; any other mode without.
uint32_t rhIOI_copy(const char* source, LHIOI* target, uint32_t mode);
uint32_t rhIOI_makeProd(const char* work, LHIOI* production);
// Queued while a group action is open (RH_STATUS_QUEUED, nothing sent).
uint32_t rhIOI_update(LHIOI* ioi);
uint32_t rhIOI_del(const char* name);
uint32_t rhIOI_prepare(const char* name);
// The reply's return code, reason code and message count, also when the
// call failed.
uint32_t rhIOI_check_upko(int32_t repair, uint32_t* returnCode, uint32_t* reasonCode, uint32_t* messages);
// The DSI record of the data set into `out` (92 bytes) and whether it is
// usable; `usable` is left alone on failure.
uint32_t rhDSI_check(const char* name, uint8_t* out, int32_t* usable);

// The quiet call of this family: the error display off for it, the reply
// kept in *holder whatever the outcome, host messages of a reply with
// return code 0 or 4 shown. `capacity`, when given, gets the record bytes
// the reply buffer holds.
uint32_t rhIOI_callWithReply(uint8_t* request, uint32_t parameterLength, uint8_t** holder,
                             uint32_t* capacity = nullptr);

// The NLT profile. A keyword's PRFI record into `out` (344 bytes); a
// reply too large for it stays in *holder.
uint32_t rhIOI_getnltprf(const char* keyword, uint8_t* out, uint8_t** holder);
// Qualifier and the second value may be null.
uint32_t rhIOI_setnltprf(const char* keyword, const char* qualifier, const char* value, const char* value2);
uint32_t rhIOI_allnltprf(uint32_t keyGroup, uint8_t** holder);
// The profile data set's name, without trailing blanks, into 55 bytes.
uint32_t rhIOI_NLTProfileName(char* out);
// Copies a fixed-width field of `width` characters into `out` (width + 1
// bytes), terminated and without trailing blanks.
void rhIOI_copyField(char* out, const uint8_t* field, uint32_t width);

// The access groups; `kind` is HRB_LPGROUP or HRB_OSGROUP.
uint32_t rhIOI_getGroup(uint8_t** holder, const char* name, uint32_t kind);
uint32_t rhIOI_allGroups(uint8_t** holder, uint32_t kind);
uint32_t rhIOI_addGroup(const char* name, const char* description, uint32_t kind);
uint32_t rhIOI_updateGroup(const char* name, const char* description, uint32_t value, uint32_t kind);
uint32_t rhIOI_delGroup(const char* name, uint32_t kind);
// Members are host partitions (partition group) or host OS configurations
// (OS group); at least one.
uint32_t rhIOI_connectGroup(const char* name, OCL members, uint32_t kind, int32_t disconnect);

// The view of a UPKO, nothing read back.
uint32_t rhIOI_viewUPKO(const char* name);

// The UPKO as text: the reply (one TXTI record) in *reply, or null.
uint32_t rhIOI_ExportUPKO(const char* name, uint8_t** reply);
// Sends the buffer's "ITI " and "TXTI" records, nothing behind them.
uint32_t rhIOI_ImportUPKO(uint8_t* buffer);
