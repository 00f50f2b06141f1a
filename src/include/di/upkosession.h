// The data interface's wrappers of the host interface's UPKO operations and
// of its function level: each shows a failed host call itself (through
// diDisplayHIError) and answers true on success, whatever the high bits of
// the host's code say.
//
// The open and close of the configuration's UPKO session are stand-ins
// still: each records its call ("di_hiUPKOOpenSession(<name>)",
// "di_hiUPKOCloseSession") in the call log and answers the result set for it
// (success at start), filling the information block with what was set.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hiupko.h"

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

// The named UPKO's information from the host, under the wait cursor. A
// failure shows the host error without an owner and, with `warn`, message
// 7387 as well unless the host's own text names the UPKO (".UPKO").
BOOL di_hiUPKOGetInfo(LPCSTR upkoName, HIUPKOINFO* info, BOOL warn);
// The configuration's own copy of the details (the UPKO record must exist):
// everything but the time stamp, the multi-user byte and the status bytes,
// which keep what `info` held. Returns info.
HIUPKOINFO* di_hiUPKOGetInfoFromLocalUPKO(HIUPKOINFO* info);
// Whether the host supports the function level; the host error is shown
// when it does not.
BOOL di_hi_rhomSupports(int32_t level);
