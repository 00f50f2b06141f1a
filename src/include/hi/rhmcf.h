// The master configuration file's sharing state and the configuration's
// token, as the call layer keeps them (sharing off and the null token at
// start).
#pragma once

#include <cstdint>

// 0 off, 1 on, 2 on and read-only; another state shows a stop box and is
// taken as 2.
int32_t rh_getMCFenabled();
int32_t rh_setMCFenabled(int32_t state);
// The current MCF token of the open configuration (18 bytes); the null
// token while no master configuration file is shared.
const uint8_t* rh_getPTOK();
// Makes a host token (16 bytes) the current one with its sequence number
// in bytes 16-17, high byte first.
void rh_setPTOK(const uint8_t* token, uint16_t sequence);
void rh_clearPTOK();
// Counts the sequence on: byte 16, carried into byte 17.
void rh_PTOKincrement();
int32_t rh_isNullToken(const uint8_t* token);
// A token of 0xFF bytes: there is no previous token.
const uint8_t* rh_getNoOldPTOK();
// Keeps the previous data-set token (18 bytes), and gives it back.
void rh_setOldPTOK(const uint8_t* token);
const uint8_t* rh_getOldPTOK();
