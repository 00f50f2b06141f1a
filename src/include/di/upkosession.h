// The data interface's wrappers of the host interface's UPKO operations and
// of its function level. Each runs with the standard conduct
// (di/hiconduct.h): the wait cursor while the host works, a failure shown
// once (owner: the main window's last active pop-up unless said otherwise)
// and true when the low 16 bits of the host's code are zero, whatever its
// high bits say.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hiupko.h"

constexpr int32_t UPKOINFO_TOKEN_SIZE = 18;

// What the file operations read of the UPKO's record as the host gives it
// at the open and the close of the session.
struct UPKOINFO {
    uint8_t mcfToken[UPKOINFO_TOKEN_SIZE]; // all zero: the UPKO has no master configuration file
    char multiUser;                        // 'Y' when enabled for multi-user access
};

// The session's UPKO; `info`, when given, is filled on success only.
BOOL di_hiUPKOOpenSession(LPCSTR upkoName, UPKOINFO* info);
BOOL di_hiUPKOCloseSession(UPKOINFO* info);
// The session UPKO's open-time time stamp against the configuration's
// (HI_TS_*; identical standalone).
BOOL di_hiUPKOCompareTimestamps(int32_t* comparison);
// After a commit: the configuration's UPKO time stamp from the host.
BOOL di_hiUPKOUpdateTimestampInLocalUPKO();
// Copies the UPKO `source` to `target`; with `option` a production UPKO
// becomes a work UPKO, whose 16-byte time stamp comes back in `timestamp`
// when one is given.
BOOL di_hiUPKOCopy(LPCSTR target, LPCSTR source, BOOL option, uint8_t* timestamp);
BOOL di_hiPrepareUOWForMakeProd();
BOOL di_hiMakeProdUPKO(LPCSTR production, LPCSTR work, char* volume, LPCSTR descriptor1, LPCSTR descriptor2,
                       uint8_t* timestamp);
// The UPKO defined with empty descriptor fields.
BOOL di_hiUPKODefine(char* volume, LPCSTR name, int32_t blocks, int32_t activityLogging, int32_t multiUser);
BOOL di_hiUPKODel(LPCSTR name);
BOOL di_hiUPKOOpen(LPCSTR name);
BOOL di_hiUPKOClose();
// Opens the UPKO, prepares it and closes it again: the close's result (a
// failed preparation is shown, but does not count).
BOOL di_hiUPKOPrepare(LPCSTR name);
// The answer is in *exists; never shows a failure and is always true.
BOOL di_hiUPKOExists(LPCSTR name, int32_t* exists);
BOOL di_hiUPKODescripCount(LPCSTR qualifier, int32_t* count);
BOOL di_hiAddActLog(uint32_t count, LPCSTR entries);
BOOL di_hiVolserCount(int32_t* count);
// Without the wait cursor; note the order of the arguments.
BOOL di_hiDataSetExists(LPCSTR name, int32_t* exists, uint8_t* record);
// Opens the UPKO, changes its description and closes it: false when the open
// or the change failed (a failed close is shown only).
BOOL di_hiUPKOUpdateDescription(LPCSTR name, LPCSTR description);
// The description of the UPKO the session has open.
BOOL di_hiUPKOUpdateCurrentDescription(LPCSTR description);

// The named UPKO's information from the host, under the wait cursor. A
// failure shows the host error without an owner and, with `warn`, message
// 7387 as well unless the host's own text names the UPKO (".UPKO").
BOOL di_hiUPKOGetInfo(LPCSTR upkoName, HIUPKOINFO* info, BOOL warn);
// The configuration's own copy of the details (the UPKO record must exist):
// everything but the time stamp, the multi-user byte and the status bytes,
// which keep what `info` held. Returns info.
HIUPKOINFO* di_hiUPKOGetInfoFromLocalUPKO(HIUPKOINFO* info);
// The upgrade of a file of an older release: the UPKO's details from the
// host into the configuration's UPKO record (no undo entry), and the
// record's word that they need refreshing cleared. Standalone it does
// nothing and answers the standalone flag.
BOOL diUpgradeUPKODetails();
// Whether the host supports the function level; the host error is shown
// when it does not.
BOOL di_hi_rhomSupports(int32_t level);
