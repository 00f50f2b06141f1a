// The open and save dialogs on the display's screen: the folder's folders
// (to go into, with ".." above) and its files of the file type chosen in a
// list, and the file name, folder or path to take or type. The folder
// chooser is the same face with folders only: OK takes the folder listed,
// or the one typed.
#include <set>
#include <string>
#include <vector>

#include "display_backend.h"
#include "dlgstate.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/pathform.h"
#include "plat/res.h"
#include "resources.h"

namespace {

constexpr int kFolderText = 1091;
constexpr int kFileList = 1120;
constexpr int kFileName = 1152;
constexpr int kFileType = 1136;

struct FileRun {
    const PlatWait* wait;
    std::string chosen;
    std::string folder;               // the folder listed
    std::vector<std::string> folders; // its rows that are folders, first in the list
    size_t filter = 0;                // the file type chosen, in wait->filters
    bool foldersOnly = false;         // the folder chooser
};

// The names in `folder` that `pattern` matches, sorted: its folders (but
// "." and "..") or its files.
std::set<std::string> namesIn(const std::string& folder, const std::string& pattern, bool folders)
{
    std::set<std::string> names;
    WIN32_FIND_DATA found;
    HANDLE h = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFile(plat_joinPath(folder, pattern).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != "." && name != "..")
            names.insert(name);
    } while (FindNextFile(h, &found));
    FindClose(h);
    return names;
}

// The files in `folder` that one of the patterns ("*.kwb;*.kwr") matches.
std::set<std::string> fileMatching(const std::string& folder, const std::string& patterns)
{
    std::set<std::string> names;
    size_t from = 0;
    for (;;) {
        size_t end = patterns.find(';', from);
        std::string pattern = patterns.substr(from, end == std::string::npos ? std::string::npos : end - from);
        pattern.erase(0, pattern.find_first_not_of(' '));
        names.merge(namesIn(folder, pattern, false));
        if (end == std::string::npos)
            return names;
        from = end + 1;
    }
}

std::string fileItemText(HWND list, LRESULT index)
{
    LRESULT n = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0)
        return "";
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

// The folder's rows: "[..]" (but at a root) and "[name]" for its folders,
// whatever the filter, then its files of the file type chosen.
void fileFill(HWND dlg, FileRun& run)
{
    const PlatWait& wait = *run.wait;
    SetDlgItemText(dlg, kFolderText, run.folder.c_str());
    std::string patterns = run.filter < wait.filters.size() ? wait.filters[run.filter].second : "*.*";
    HWND list = GetDlgItem(dlg, kFileList);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    run.folders.clear();
    if (plat_joinPath(run.folder, "..") != run.folder)
        run.folders.push_back("..");
    for (const std::string& name : namesIn(run.folder, "*", true))
        run.folders.push_back(name);
    for (const std::string& name : run.folders)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + name + "]").c_str()));
    if (run.foldersOnly)
        return;
    for (const std::string& name : fileMatching(run.folder, patterns))
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void enter(HWND dlg, FileRun& run, const std::string& folder)
{
    run.folder = folder;
    fileFill(dlg, run);
    SetDlgItemText(dlg, kFileName, "");
}

// The folder of the list's selected row, "" for a file or none.
std::string selectedFolder(HWND dlg, const FileRun& run)
{
    LRESULT at = SendDlgItemMessage(dlg, kFileList, LB_GETCURSEL, 0, 0);
    if (at < 0 || static_cast<size_t>(at) >= run.folders.size())
        return "";
    return plat_joinPath(run.folder, run.folders[static_cast<size_t>(at)]);
}

// OK (or Enter, or a double click) on a folder's row, from the list or with
// no name typed, goes into it; else the
// name typed, a file's or a folder's, relative to the folder or a path of
// its own with either separator: a folder is gone into, a file taken. An
// empty name is none.
void fileTake(HWND dlg, FileRun& run, bool fromList)
{
    char name[MAX_PATH];
    GetDlgItemText(dlg, kFileName, name, sizeof name);
    if (std::string folder = fromList || !*name ? selectedFolder(dlg, run) : ""; !folder.empty()) {
        enter(dlg, run, folder);
        return;
    }
    if (run.foldersOnly) {
        // The caller checks what was typed (a folder to be made, or one
        // that must exist).
        run.chosen = *name ? plat_joinPath(run.folder, name) : run.folder;
        EndDialog(dlg, IDOK);
        return;
    }
    if (!*name) {
        MessageBeep(0);
        return;
    }
    const std::string path = plat_joinPath(run.folder, name);
    if (plat::dlg_isFolder(path)) {
        enter(dlg, run, path);
        return;
    }
    run.chosen = path;
    EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK fileProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        auto* run = reinterpret_cast<FileRun*>(lParam);
        if (HWND types = GetDlgItem(dlg, kFileType)) {
            for (const auto& [text, pattern] : run->wait->filters)
                SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            if (run->wait->filters.empty())
                SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("*.*"));
            SendMessage(types, CB_SETCURSEL, run->filter, 0);
        }
        fileFill(dlg, *run);
        SetDlgItemText(dlg, kFileName, run->wait->initialFile.c_str());
        return TRUE;
    }
    auto* run = reinterpret_cast<FileRun*>(GetWindowLongPtr(dlg, DWLP_USER));
    if (message != WM_COMMAND || !run)
        return FALSE;
    HWND list = GetDlgItem(dlg, kFileList);
    switch (LOWORD(wParam)) {
    case IDOK:
        fileTake(dlg, *run, GetFocus() == list);
        return TRUE;
    case IDCANCEL:
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    case kFileType:
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            LRESULT at = SendDlgItemMessage(dlg, kFileType, CB_GETCURSEL, 0, 0);
            if (at >= 0 && static_cast<size_t>(at) < run->wait->filters.size())
                run->filter = static_cast<size_t>(at);
            fileFill(dlg, *run);
        }
        return TRUE;
    case kFileList:
        if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
            LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
            if (at >= 0 && static_cast<size_t>(at) >= run->folders.size())
                SetDlgItemText(dlg, kFileName, fileItemText(list, at).c_str());
        }
        if (HIWORD(wParam) == LBN_DBLCLK)
            fileTake(dlg, *run, true);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

namespace plat {

namespace {

// In the folder the caller gave, else the current one.
FileRun startIn(const PlatWait& wait)
{
    char current[MAX_PATH] = ".";
    if (wait.initialDir.empty())
        GetCurrentDirectory(sizeof current, current);
    return FileRun{&wait, "", plat_normalisePath(wait.initialDir.empty() ? current : wait.initialDir), {}};
}

// IDOK with the path chosen in the wait's answer, IDCANCEL, or 0 when the
// box could not run.
INT_PTR runBox(const PlatDialog& box, FileRun& run)
{
    HINSTANCE platform = plat_moduleHandle("kwbplat");
    plat_registerDialog(platform, box);
    INT_PTR answer = DialogBoxParam(platform, box.name, run.wait->hwnd, fileProc, reinterpret_cast<LPARAM>(&run));
    if (answer <= 0)
        return 0;
    if (answer == IDOK && run.wait->filePath)
        *run.wait->filePath = run.chosen;
    return answer == IDOK ? IDOK : IDCANCEL;
}

} // namespace

INT_PTR filedlg_runDialog(const PlatWait& wait)
{
    const char* name = wait.save ? kSaveTemplate : kOpenTemplate;
    PlatDialog box{name,
                   0,
                   wait.caption.c_str(),
                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   0,
                   0,
                   260,
                   150,
                   {
                       DlgLText("Look in:", -1, 7, 8, 40, 8),
                       DlgLText("", kFolderText, 48, 8, 205, 8, SS_NOPREFIX),
                       DlgListBox(kFileList, 7, 20, 246, 74, WS_VSCROLL | WS_TABSTOP),
                       DlgLText("File &name:", -1, 7, 102, 56, 8),
                       DlgEditText(kFileName, 64, 100, 132, 12, ES_AUTOHSCROLL),
                       DlgLText("Files of &type:", -1, 7, 118, 56, 8),
                       DlgComboBox(kFileType, 64, 116, 132, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                       DlgDefPushButton(wait.save ? "&Save" : "&Open", IDOK, 203, 98, 50, 14),
                       DlgPushButton("Cancel", IDCANCEL, 203, 116, 50, 14),
                   }};
    FileRun run = startIn(wait);
    // The type asked for first, the first where it names none of them.
    if (wait.filterIndex && *wait.filterIndex >= 1 && *wait.filterIndex <= wait.filters.size())
        run.filter = *wait.filterIndex - 1;
    INT_PTR answer = runBox(box, run);
    if (answer == IDOK && wait.filterIndex && !wait.filters.empty())
        *wait.filterIndex = static_cast<DWORD>(run.filter + 1);
    return answer;
}

INT_PTR folderdlg_runDialog(const PlatWait& wait)
{
    PlatDialog box{kFolderTemplate,
                   0,
                   "Browse for Folder",
                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   0,
                   0,
                   260,
                   160,
                   {
                       DlgLText(wait.caption.c_str(), -1, 7, 7, 246, 16, SS_NOPREFIX),
                       DlgLText("Look in:", -1, 7, 26, 40, 8),
                       DlgLText("", kFolderText, 48, 26, 205, 8, SS_NOPREFIX),
                       DlgListBox(kFileList, 7, 38, 246, 74, WS_VSCROLL | WS_TABSTOP),
                       DlgLText("&Folder:", -1, 7, 124, 40, 8),
                       DlgEditText(kFileName, 48, 122, 148, 12, ES_AUTOHSCROLL),
                       DlgDefPushButton("OK", IDOK, 203, 120, 50, 14),
                       DlgPushButton("Cancel", IDCANCEL, 203, 138, 50, 14),
                   }};
    FileRun run = startIn(wait);
    run.foldersOnly = true;
    return runBox(box, run);
}

} // namespace plat
