// The open and save dialogs of this library's own commands, through the
// platform's common dialogs.
#pragma once

#include <plat/windows.h>

struct FileDialog {
    BOOL save; // a save dialog, else an open dialog
    LPCSTR title;
    LPCSTR filter; // pairs of a text and a pattern, each ending in a zero; a second zero ends the list
    LPCSTR defaultExt;
    LPCSTR initialDir; // null: the current folder
    BOOL pathMustExist;
    BOOL overwritePrompt;
    BOOL noReadOnlyReturn;
    BOOL hideReadOnly;
};

// True when a file was chosen: its path is in path (size bytes).
BOOL filedlg_choose(HWND owner, const FileDialog& dialog, LPSTR path, DWORD size);
