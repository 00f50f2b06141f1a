// The configuration's master configuration file (MCF) on the host: the
// download into a local file and the upload of the configuration file, the
// export of the MCF into a local ".mcf" file and its import back, the
// switching of sharing on and off, the local-changes flag of the UPKO
// record, and the offer after an open of a production UPKO's MCF.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct UPKOINFO;

// The sharing states that rh_getMCFenabled gives.
constexpr int32_t FILMCF_OFF = 0;
constexpr int32_t FILMCF_SHARED = 1;
constexpr int32_t FILMCF_NOT_CREATED = 2;
// The trace number of the MCF's trace lines.
constexpr int32_t FILMCF_TRACE = 70000;
// The host's feature level of MCF support.
constexpr int32_t FILMCF_FEATURE = 25;
// The wait cursor of the transfers.
constexpr int32_t FILMCF_WAIT_CURSOR = 32514;

// The host takes master configuration files: online, with feature level 25.
bool filmain_hostTakesMCF();

// The UPKO's MCF written to `path` (FILEDLG_NAME_SIZE characters; renamed
// to the extension the download needs), the MCF's UPKO name into `mcfUpko`
// (MCFBLOCK_UPKO_NAME_SIZE + 1 characters) and recorded as the MCF's UPKO
// of the current operation. 0 when written, -1 otherwise (shown; what stood
// under the path is left as it was).
int32_t MCFGet(LPCSTR upkoName, LPSTR path, LPSTR mcfUpko);
// The name the file `downloaded` is to take: `path`, or after asking `path`
// with the extension that says what it holds (compressed or not), changed
// in `path`. 0 when the name fits or was changed, -1 when cancelled.
int32_t filmain_fitDownloadedExtension(LPCSTR downloaded, LPSTR path);
// The MCF of the UPKO whose information `info` holds, downloaded into
// `path` after the open file is closed and its name forgotten; on success
// the path is the MCF name of the current operation. -2 when the UPKO has
// no MCF, else MCFGet's result.
int32_t filmain_getMCFForUPKO(const UPKOINFO* info, LPCSTR upkoName, LPSTR path, LPSTR mcfUpko);
// Uploads the configuration file (the open one with `useOpenFile`, else the
// named one, else the configuration's own) as the UPKO's MCF with the two
// tokens. `upkoName` null takes the name of the UPKO information record
// `ioi` (720 bytes); `ioi` null reads it from the host. 0 when uploaded or
// when the host takes none (standalone, or lacking feature level 25); -1 on
// failure (a file error shown, a host refusal left to the caller).
int32_t MCFUpload(LPCSTR upkoName, const uint8_t* ioi, LPCSTR fileName, const uint8_t* mcfToken,
                  const uint8_t* previousToken, int32_t useOpenFile);
// Command 1212: the UPKO's MCF block into a chosen ".mcf" file. 0 when done
// or cancelled, -1 on failure (shown).
int32_t filmain_exportMCF();
// Command 1213: the configuration of a chosen ".mcf" file into a chosen
// configuration file. 0 when done or cancelled, -1 on failure (shown; no
// partial target is left).
int32_t filmain_importMCF();
// 1 switches sharing on (state 2: created at close), 0 off (deleting the
// MCF on the host after asking when it exists), -1 does nothing. 0, or -1
// when it could not switch (shown), as for a file open read-only.
int32_t filmain_setMCFEnabled(int32_t enable);
// The MCF of the session's UPKO deleted on the host: 1 when deleted, 0
// after showing the host's error.
int32_t deleteMCFOnHost();

// The UPKO record's local-changes flag ('Y' or 'N', logged for undo); a
// configuration without a UPKO record has none ('N').
void filmain_clearLocalChangesFlag();
void filmain_setLocalChangesFlag();
char filmain_getLocalChangesFlag();

// After Open and Open Special: when a production UPKO's MCF was fetched
// for this open of a work file, offers to build the production
// configuration.
void filmain_offerProductionConfig();
