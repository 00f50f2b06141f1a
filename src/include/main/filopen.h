// Opening a configuration file: the driver of Open and Open Special, reading
// the file, the upgrade of an older file's format and its confirmation, the
// resynchronisation decision and the checks that follow every open.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The upgrade confirmation dialog and its controls.
constexpr char FILOPEN_CONFIRM_UPGRADE[] = "CONFIRMUPGRADE";
constexpr int FILOPEN_IDC_UPGRADE_TEXT = 631;
constexpr int FILOPEN_IDC_UPGRADE = 6;
constexpr int FILOPEN_IDC_READ_ONLY = 7;

// Opens the file that the names of the current command give (`special`
// for Open Special). 1 when a configuration is open and ready, 0 otherwise (the
// configuration is then empty); *saveNow is set when the file must be saved
// at once.
int32_t main_open(int32_t special, int32_t* saveNow);
// Reads the open file into the empty store; *upgradeNeeded says whether an
// upgrade step applies. False when the file was refused (shown).
bool filmain_readConfigFile(int32_t* upgradeNeeded);
// The physical descriptions and the CHPID type pool of the file just read,
// each in a unit of work; false on failure.
bool filmain_loadReadConfig();
// The multiple-image flags, CUPs and I/O clusters of the file just read
// evaluated again in a unit of work; the reduced serial-CTC data valid.
void filmain_reevaluateReadConfig();
// Whether any upgrade step applies (check mode); *prodCache whether a
// production file's cache is to be rebuilt.
bool filmain_upgradeNeeded(int32_t* prodCache);
// The file's major version is not this release's.
bool filmain_versionDiffers();
// Resynchronises when the time stamps differ or an upgrade needs it, after
// asking; 1 to go on with the open, 0 to stop it.
int32_t filmain_resyncIfNeeded(HWND owner, LPCSTR upkoName, char multiUser, int32_t* upgradeNeedsResync, int32_t differ,
                               int32_t comparison, int32_t* resyncDone);
// The developer's forced resynchronisation (online only); true when chosen,
// *comparison then 3.
bool filmain_askForcedResync(int32_t* comparison);
// True to go on; *closeAfter set when the file is to be closed on refusal.
bool filmain_reconcileVOLSERs(int32_t resyncDone, int32_t* closeAfter);
// A production file's host-object cache filled again; true on success.
bool filmain_repopulateProdCache();
// "CONFIRMUPGRADE": the dialog data is 1 when the file is to be writable.
INT_PTR filmain_confirmUpgradeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
