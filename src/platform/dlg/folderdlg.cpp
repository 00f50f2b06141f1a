// The shell's folder chooser: a hidden window stands for the chooser, the
// request goes to the user through the driver's folder-dialog wait, and the
// callback hears what the system's chooser tells it.
#include "plat/shlobj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dlgstate.h"
#include "plat/driver.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/pathform.h"
#include "transcript.h"
#include "user.h"

using namespace plat;

struct ITEMIDLIST {
    uint32_t length;
    char path[1];
};

namespace {

constexpr char CHOOSER_CLASS[] = "KwbFolderChooser";

struct Chooser {
    const BROWSEINFO* info;
    std::string selection;
};

LPITEMIDLIST newItem(const std::string& path)
{
    auto* item = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(ITEMIDLIST) + path.size()));
    item->length = static_cast<uint32_t>(path.size());
    std::memcpy(item->path, path.c_str(), path.size() + 1);
    return item;
}

int tell(const Chooser& chooser, HWND hwnd, UINT message, LPARAM lParam)
{
    return chooser.info->lpfn ? chooser.info->lpfn(hwnd, message, lParam, chooser.info->lParam) : 0;
}

void select(Chooser& chooser, HWND hwnd, const std::string& path)
{
    chooser.selection = path;
    LPITEMIDLIST item = newItem(path);
    tell(chooser, hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item));
    CoTaskMemFree(item);
}

LRESULT CALLBACK chooserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* chooser = reinterpret_cast<Chooser*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (message == BFFM_SETSELECTION && chooser && lParam) {
        select(*chooser, hwnd,
               wParam ? std::string(reinterpret_cast<LPCSTR>(lParam))
                      : std::string(reinterpret_cast<LPCITEMIDLIST>(lParam)->path));
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void registerChooserClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = chooserProc;
    wc.lpszClassName = CHOOSER_CLASS;
    RegisterClass(&wc);
    registered = true;
}

struct ChooserWindow {
    HWND hwnd = nullptr;
    ~ChooserWindow()
    {
        if (hwnd)
            DestroyWindow(hwnd);
    }
};

} // namespace

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info)
{
    if (!info)
        return nullptr;
    const std::string title = info->lpszTitle ? info->lpszTitle : "";
    const std::string line = "folder " + plat_quote(title) + " -> ";
    registerChooserClass();
    Chooser chooser{info, ""};
    ChooserWindow window;
    window.hwnd = CreateWindowEx(0, CHOOSER_CLASS, "Browse For Folder", WS_POPUP, 0, 0, 0, 0, info->hwndOwner, nullptr,
                                 nullptr, nullptr);
    SetWindowLongPtr(window.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&chooser));
    tell(chooser, window.hwnd, BFFM_INITIALIZED, 0);
    for (;;) {
        std::string answer;
        PlatWait wait{PlatWaitKind::FolderDialog, window.hwnd, "", title, 0, "", 0, nullptr};
        wait.initialDir = chooser.selection;
        wait.flags = info->ulFlags;
        wait.filePath = &answer;
        const INT_PTR reply = comdlg_wait(wait, info->hwndOwner, title);
        if (reply != IDOK || answer.empty()) {
            if (reply == IDOK)
                plat_fail("a folder chooser takes a folder or Cancel");
            transcript_line(line + "cancel");
            return nullptr;
        }
        // A relative name is taken from the selection, normalised so that
        // typing "..\\x" again and again does not make the path grow.
        const std::string path = plat_joinPath(chooser.selection, answer);
        transcript_line(line + plat_quote(path));
        if (plat::dlg_isFolder(path) || !(info->ulFlags & BIF_VALIDATE)) {
            select(chooser, window.hwnd, path);
            if (info->pszDisplayName)
                std::snprintf(info->pszDisplayName, MAX_PATH, "%s", path.substr(path.find_last_of("\\/:") + 1).c_str());
            return newItem(path);
        }
        if (tell(chooser, window.hwnd, BFFM_VALIDATEFAILED, reinterpret_cast<LPARAM>(answer.c_str())) == 0)
            return nullptr;
    }
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPSTR path)
{
    return SHGetPathFromIDListEx(item, path, MAX_PATH, 0);
}

BOOL SHGetPathFromIDListEx(LPCITEMIDLIST item, LPSTR path, DWORD size, int)
{
    if (!path || size == 0)
        return FALSE;
    path[0] = '\0';
    if (!item || item->length >= size)
        return FALSE;
    std::memcpy(path, item->path, item->length + 1);
    return TRUE;
}

void* CoTaskMemAlloc(size_t bytes)
{
    return std::malloc(bytes);
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}
