// A work UPKO made from a production UPKO: its name proposed, created
// through "CREATE_UPKO" with the production UPKO's blocks, and the
// production UPKO copied into it.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t UPKOWORK_NOTHING = 0; // cancelled, or failed before the copy
constexpr int32_t UPKOWORK_COPIED = 1;
constexpr int32_t UPKOWORK_DELETED = 2; // the copy failed and the new UPKO was deleted

// The work UPKO's name into `work` (UPKOASK_NAME_SIZE bytes), its volume
// into `volume` (UPKOCREATE_VOLUME_SIZE bytes) and its 16-byte token into
// `token`.
int32_t filedlg_makeWorkUPKO(LPCSTR production, LPSTR work, LPSTR volume, uint8_t* token, HWND owner);
