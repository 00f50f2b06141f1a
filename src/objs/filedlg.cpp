#include "filedlg.h"

#include <cstdio>

namespace {
FileDialogHook g_hook = nullptr;
} // namespace

BOOL filedlg_choose(HWND owner, const FileDialog& dialog, LPSTR path, DWORD size)
{
    if (g_hook != nullptr)
        return g_hook(owner, dialog, path, size);
    std::fprintf(stderr, "%s: cancelled\n", dialog.title);
    return FALSE;
}

FileDialogHook filedlg_setHook(FileDialogHook hook)
{
    FileDialogHook previous = g_hook;
    g_hook = hook;
    return previous;
}
