// The UPKO list: the host's UPKOs of one high-level qualifier in one dialog
// procedure over three templates, the UPKO manager of the UPKOs command
// ("UPKO_SELECT_NEW"), the choice of the UPKO to resynchronise with
// ("UPKO_SELECT_ALTERNATE") and the target of Copy Configuration Files
// ("UPKO_SELECT_FOR_COPY"); from the manager the UPKOs are also copied,
// created, deleted, made production or work, exported, imported and shown.
#pragma once

#include <cstdint>

#include <plat/core.h>
#include <plat/wm.h>

constexpr char UPKOLIST_NEW_DIALOG[] = "UPKO_SELECT_NEW";
constexpr char UPKOLIST_ALTERNATE_DIALOG[] = "UPKO_SELECT_ALTERNATE";
constexpr char UPKOLIST_COPY_DIALOG[] = "UPKO_SELECT_FOR_COPY";
// A target that is its own source, as UPKO or as file.
constexpr char UPKOLIST_MSG_SAME[] = "Source and Target must be different.";
constexpr int UPKOLIST_IDC_DELETE = 606;
constexpr int UPKOLIST_IDC_HELP = 617;
constexpr int UPKOLIST_IDC_LIST = 622;
constexpr int UPKOLIST_IDC_LOAD = 623;
constexpr int UPKOLIST_IDC_LABEL = 3000;
constexpr int UPKOLIST_IDC_QUALIFIER = 3001;
constexpr int UPKOLIST_IDC_CURRENT = 3002;
constexpr int UPKOLIST_IDC_COPY = 3006;
constexpr int UPKOLIST_IDC_MAKE_WORK = 3007;
constexpr int UPKOLIST_IDC_BUILD_PROD = 3008;
constexpr int UPKOLIST_IDC_CREATE = 3009;
constexpr int UPKOLIST_IDC_DETAILS = 3014;
constexpr int UPKOLIST_IDC_DATE_LABEL = 3024;
constexpr int UPKOLIST_IDC_EXPORT = 3030;
constexpr int UPKOLIST_IDC_IMPORT = 3031;
constexpr int UPKOLIST_IDC_STMT_IMPORT = 3038;
constexpr int UPKOLIST_IDC_STMT_EXPORT = 3039;

// The UPKO list of the command being run: Open Special (1102) the
// alternate UPKO, Copy Configuration Files (1202) the copy's target, UPKOs
// (1301) the manager, whose Load asks for the local file as well. True
// when it ended with OK: the UPKO's name in `upkoName` (FMGMT_UPKO_MAX + 1
// bytes), for 1202 and 1301 the chosen file in `fileName`
// (FILEDLG_NAME_SIZE bytes). Any other command is an internal failure.
BOOL filedlg_selectUPKO(LPSTR upkoName, LPSTR fileName);
// The table import's choice of a UPKO ("UPKO_SELECT_ALTERNATE", captioned
// "Select UPKO" unless `withHelpOnly`): the dialog's result, the name in
// `upkoName` (FMGMT_UPKO_MAX + 1 bytes) after OK.
INT_PTR filedlg_selectAlternateUPKO(HWND owner, LPSTR upkoName, BOOL withHelpOnly);
INT_PTR CALLBACK filedlg_upkoListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lists the qualifier's UPKOs, one line each: name, volume, in the manager
// the size and date, and the multi-user column. False when the host's
// listing failed (shown).
BOOL filedlg_fillUPKOList(HWND dialog, LPCSTR qualifier);
// A line of the name and volume, selected, in place of one of that name.
void filedlg_addListEntry(HWND dialog, LPCSTR name, LPCSTR volume);
void filedlg_removeListEntry(HWND dialog, LPCSTR name);
// The selected line's name into `name` (FMGMT_UPKO_MAX + 1 bytes); without
// a selection false, after telling the user when `message` is set.
BOOL filedlg_getSelectedUPKO(HWND dialog, LPSTR name, BOOL message);
// The selected line's volume into `volume` (UPKOCREATE_VOLUME_SIZE bytes);
// empty without a selection.
void filedlg_getSelectedVolume(HWND dialog, LPSTR volume);
// Disabled, hidden and out of the tab order.
void filedlg_disableControl(HWND control);

// Copies the UPKO `source` to a target the user names ("TARGET_UPKO"), a
// new one created first, an existing one overwritten after the user agreed.
// True when copied: a new target's name in `target` (UPKOASK_NAME_SIZE
// bytes) and its volume in `volume` (UPKOCREATE_VOLUME_SIZE bytes), both
// empty for an existing one, which the list holds already.
BOOL filedlg_copyUPKO(LPCSTR source, LPSTR target, LPSTR volume, HWND owner);

// Registers the three templates with the library's module.
void upkolist_registerTemplates(HINSTANCE module);
