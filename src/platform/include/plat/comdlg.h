// The common open and save dialogs. The dialog is the user's: the driver's
// file-dialog wait (plat/driver.h) carries the request and takes back a
// path, Cancel or a failure; this layer then applies the flags to the
// answer as the system's dialog does.
#pragma once

#include "plat/wm.h"

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// Our own layout; lStructSize is sizeof(OPENFILENAME).
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCSTR lpstrFilter; // pairs of a text and a pattern, each ending in NUL; a second NUL ends the list
    DWORD nFilterIndex; // 1-based; 0 takes the first pair
    LPSTR lpstrFile;    // in: the name shown first; out: the chosen path
    DWORD nMaxFile;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle; // null: "Open" or "Save As"
    DWORD Flags;
    LPCSTR lpstrDefExt; // without its dot
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
};
typedef OPENFILENAME* LPOPENFILENAME;

#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_SHOWHELP 0x00000010u
#define OFN_ENABLEHOOK 0x00000020u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_NOREADONLYRETURN 0x00008000u // accepted; read-only files are not told apart
#define OFN_EXPLORER 0x00080000u

// The help notification a hook gets in a WM_NOTIFY when Help is pressed.
#define CDN_HELP (-605)
struct OFNOTIFY {
    NMHDR hdr;
    LPOPENFILENAME lpOFN;
    LPSTR pszFile;
};

// Extended errors.
#define CDERR_STRUCTSIZE 0x0001u
#define CDERR_DIALOGFAILURE 0xFFFFu
#define FNERR_BUFFERTOOSMALL 0x3003u

// 1 with the path in lpstrFile, 0 on Cancel or a failure (see
// CommDlgExtendedError). The answer's handling:
// - a name without an extension gets lpstrDefExt;
// - OFN_FILEMUSTEXIST refuses a missing file, OFN_PATHMUSTEXIST a missing
//   folder, each with a message box, and the dialog waits again;
// - OFN_OVERWRITEPROMPT (save) asks before an existing file is chosen; No
//   waits again;
// - without OFN_NOCHANGEDIR the current directory becomes the chosen folder;
// - OFN_ALLOWMULTISELECT: several names give "folder NUL name NUL ... NUL
//   NUL", one name its path and a second NUL;
// - OFN_ENABLEHOOK: the hook gets WM_INITDIALOG (lParam: the structure) and
//   then WM_PAINT before the first answer, and CDN_HELP on Help.
// A path that does not fit nMaxFile fails with FNERR_BUFFERTOOSMALL and the
// size needed in the buffer's first two bytes.
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
// 0 after a success or a Cancel, else the failure's code.
DWORD CommDlgExtendedError();
