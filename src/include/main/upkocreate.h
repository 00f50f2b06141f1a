// Creating a UPKO on the host ("CREATE_UPKO"): its name, volume, blocks,
// activity logging and multi-user access asked, an existing UPKO of that
// name deleted after the user confirmed it, and the UPKO defined.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr char UPKOCREATE_DIALOG[] = "CREATE_UPKO";
constexpr int UPKOCREATE_IDC_NAME = 3003;
constexpr int UPKOCREATE_IDC_BLOCKS = 3004;
constexpr int UPKOCREATE_IDC_ACTLOG = 3005;
constexpr int UPKOCREATE_IDC_SOURCE = 3013;
constexpr int UPKOCREATE_IDC_MULTIUSER = 3041;
constexpr int UPKOCREATE_IDC_VOLUME = 634;
constexpr int UPKOCREATE_IDC_HELP = 617;
constexpr uint32_t UPKOCREATE_HELP_ID = 5052;
// What the volume field takes, with its terminator.
constexpr uint32_t UPKOCREATE_VOLUME_SIZE = 10;

// Runs "CREATE_UPKO" for a new UPKO, as the copy target of `source` (its
// allocated and used 4K blocks; null or empty: no source) with `proposal`
// (may be null) in the name field. True when a UPKO was created: its name
// in `created` (UPKOASK_NAME_SIZE bytes) and its volume in `volume`
// (UPKOCREATE_VOLUME_SIZE bytes). Multi-user access is offered when the
// host serves it and `multiUserAllowed` is set.
bool filedlg_createUPKO(LPCSTR source, int32_t allocated, int32_t used, LPCSTR proposal, LPSTR created, LPSTR volume,
                        BOOL multiUserAllowed, HWND owner);
// Fills the volume combo box of a dialog with the host's volume serials,
// the first time its list drops down; `filled` keeps the mark.
void filedlg_fillVolumeCombo(HWND combo, bool* filled);
// The UPKO of the name exists: the user is asked whether it is deleted to be
// made anew, and it is deleted when the user agrees.
constexpr int32_t UPKOCREATE_KEPT = 0;
constexpr int32_t UPKOCREATE_DELETED = 1;
constexpr int32_t UPKOCREATE_NOT_DELETED = -1; // the host's failure shown
int32_t filedlg_confirmRecreate(HWND owner, LPCSTR name);
// Registers the dialog's template with the library's module.
void upkocreate_registerTemplate(HINSTANCE module);
