// The master configuration file's sharing state and the configuration's
// token, as the call layer keeps them (sharing off and the null token at
// start).
#pragma once

#include <cstdint>

// 0 off, 1 on, 2 on and read-only; another state shows a stop box and is
// taken as 2.
int32_t rh_getMCFenabled();
int32_t rh_setMCFenabled(int32_t state);
// The configuration's data-set token (PTOK): the 16 bytes the host's
// commit returned (its time stamp in bytes 8-15), then a local sequence in
// bytes 16-17, high byte first. It lives in the configuration's UPKO record
// and is saved with it.
constexpr uint32_t RH_PTOK_SIZE = 18;
constexpr uint32_t RH_PTOK_STAMP = 8;
constexpr uint32_t RH_PTOK_STAMP_SIZE = 8;
constexpr uint32_t RH_PTOK_SEQUENCE = 16;
// The token, or null when the configuration has no UPKO record. In in-house
// mode the key "MCFPTOKClock" of section "qavtrace" ("yyyy-mm-dd
// hh:mm:ss.hh") replaces its time stamp.
const uint8_t* rh_getPTOK();
// Make a host token (16 bytes) the current one with this sequence, clear
// it, count the sequence on (byte 16, carried into byte 17). Without a UPKO
// record each shows "<function>: can't access PTOK" and changes nothing.
void rh_setPTOK(const uint8_t* token, uint16_t sequence);
void rh_clearPTOK();
void rh_PTOKincrement();
int32_t rh_isNullToken(const uint8_t* token);
// A token of 0xFF bytes: there is no previous token.
const uint8_t* rh_getNoOldPTOK();
// Keeps the previous data-set token (18 bytes), and gives it back.
void rh_setOldPTOK(const uint8_t* token);
const uint8_t* rh_getOldPTOK();

// The master configuration file on the host. A download hands back the
// whole reply (an "MCFI" record, then a "TXTI"), or null; a reply whose
// records do not lie inside it, or whose text does not hold its lines, is
// traced and dropped (null). An upload sends the buffer's MCFI and TXTI
// records, opening and closing the UPKO around it unless it is open
// already.
uint32_t rhIOI_MCFDownload(const char* name, uint8_t** reply);
uint32_t rhIOI_MCFUpload(uint8_t* buffer, const char* name, int32_t alreadyOpen);
uint32_t rhIOI_MCFDelete(const char* name);
