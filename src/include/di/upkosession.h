// The host session of the configuration's UPKO, as the data interface opens
// and closes it. Stand-ins until the data-interface wrappers of the host
// interface are built: each records its call ("di_hiUPKOOpenSession(<name>)",
// "di_hiUPKOCloseSession") in the call log and answers the result set for it
// (success at start), filling the information block with what was set.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t UPKOINFO_TOKEN_SIZE = 18;

// What the file operations read of the UPKO's information.
struct UPKOINFO {
    uint8_t mcfToken[UPKOINFO_TOKEN_SIZE]; // all zero: the UPKO has no master configuration file
    char multiUser;                        // 'Y' when enabled for multi-user access
};

// Each shows a host error itself; true on success.
BOOL di_hiUPKOOpenSession(LPCSTR upkoName, UPKOINFO* info);
BOOL di_hiUPKOCloseSession(UPKOINFO* info);

// What the stand-ins answer, and the block they fill on success.
void upkosession_setStandInResults(BOOL open, BOOL close);
void upkosession_setStandInInfo(const UPKOINFO& info);
