// The master configuration file's sharing state, as the call layer keeps
// it. Stand-ins until the call layer's master-configuration-file calls are
// built: they give the standalone answers (sharing as last set, off at
// start).
#pragma once

#include <cstdint>

// 0 off, 1 on, 2 on and read-only.
int32_t rh_getMCFenabled();
int32_t rh_setMCFenabled(int32_t state);
// The current MCF token of the open configuration (18 bytes); the null
// token while no master configuration file is shared.
const uint8_t* rh_getPTOK();
// Makes a host token (16 bytes) the current one with its sequence number
// in bytes 16-17, high byte first.
void rh_setPTOK(const uint8_t* token, uint16_t sequence);
// Keeps the previous data-set token (18 bytes), and gives it back.
void rh_setOldPTOK(const uint8_t* token);
const uint8_t* rh_getOldPTOK();
