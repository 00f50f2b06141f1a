// The shell's folder chooser. The dialog is the user's: the driver's
// folder-dialog wait (plat/driver.h) carries the request and takes back a
// folder or Cancel; this layer calls the caller's callback as the system's
// chooser does and checks typed names when asked to.
#pragma once

#include "plat/wm.h"

// An item of the shell's namespace: here always a file-system folder, kept
// in a block of the COM task allocator.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot; // null: the whole namespace
    LPSTR pszDisplayName;   // MAX_PATH characters or null: the chosen item's name
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO* LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001u
#define BIF_EDITBOX 0x00000010u
#define BIF_VALIDATE 0x00000020u
#define BIF_NEWDIALOGSTYLE 0x00000040u

// To the callback: the chooser has opened (lParam 0); the selection has
// changed (lParam its item); a typed name is no folder (lParam the name; a
// nonzero answer keeps the chooser open).
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILED 3
// To the chooser: select a folder, by path when wParam is TRUE (lParam the
// path), else by item. A zero answer to BFFM_VALIDATEFAILED ends the chooser
// as Cancel does.
#define BFFM_SETSELECTION (WM_USER + 102)

// The chosen folder, or null on Cancel. A typed name is taken from the
// current selection when it is not absolute; with BIF_VALIDATE a name that
// is no folder goes to the callback instead of ending the chooser. The item
// is the caller's, released with CoTaskMemFree.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// The item's path into a buffer of MAX_PATH characters; FALSE, with an
// empty text, when it does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPSTR path);
// The same into a buffer of `size` characters.
BOOL SHGetPathFromIDListEx(LPCITEMIDLIST item, LPSTR path, DWORD size, int flags);

// The COM task allocator.
void* CoTaskMemAlloc(size_t bytes);
void CoTaskMemFree(void* block);
