#include "filedlg.h"

BOOL filedlg_choose(HWND owner, const FileDialog& dialog, LPSTR path, DWORD size)
{
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = dialog.filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = dialog.initialDir;
    ofn.lpstrTitle = dialog.title;
    ofn.lpstrDefExt = dialog.defaultExt;
    // These commands remember their folder themselves: the process's stays.
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | (dialog.pathMustExist ? OFN_PATHMUSTEXIST : 0) |
                (dialog.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) | (dialog.hideReadOnly ? OFN_HIDEREADONLY : 0) |
                (dialog.noReadOnlyReturn ? OFN_NOREADONLYRETURN : 0);
    return dialog.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
}
