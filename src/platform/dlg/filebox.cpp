// The open and save dialogs on the display's screen: the folder's files of
// the first filter in a list, and the file name to take or type.
#include <set>
#include <string>

#include "display_backend.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/res.h"
#include "resources.h"

namespace {

constexpr int kFolderText = 1091;
constexpr int kFileList = 1120;
constexpr int kFileName = 1152;
constexpr int kFilterText = 1089;

struct FileRun {
    const PlatWait* wait;
    std::string chosen;
};

// The names in `folder` that one of the patterns ("*.kwb;*.kwr") matches,
// sorted, folders left out.
std::set<std::string> fileMatching(const std::string& folder, const std::string& patterns)
{
    std::set<std::string> names;
    std::string dir = folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
    size_t from = 0;
    for (;;) {
        size_t end = patterns.find(';', from);
        std::string pattern = patterns.substr(from, end == std::string::npos ? std::string::npos : end - from);
        pattern.erase(0, pattern.find_first_not_of(' '));
        WIN32_FIND_DATA found;
        HANDLE h = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFile((dir + pattern).c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.insert(found.cFileName);
            while (FindNextFile(h, &found));
            FindClose(h);
        }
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

void fileFill(HWND dlg, const PlatWait& wait)
{
    SetDlgItemText(dlg, kFolderText, wait.initialDir.empty() ? "." : wait.initialDir.c_str());
    std::string patterns = wait.filters.empty() ? "*.*" : wait.filters.front().second;
    SetDlgItemText(dlg, kFilterText, wait.filters.empty() ? "*.*" : wait.filters.front().first.c_str());
    HWND list = GetDlgItem(dlg, kFileList);
    for (const std::string& name : fileMatching(wait.initialDir, patterns))
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SetDlgItemText(dlg, kFileName, wait.initialFile.c_str());
}

// OK takes the name typed (or chosen from the list); an empty one is none.
void fileTake(HWND dlg, FileRun& run)
{
    char name[MAX_PATH];
    GetDlgItemText(dlg, kFileName, name, sizeof name);
    if (!*name) {
        MessageBeep(0);
        return;
    }
    run.chosen = name;
    EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK fileProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        fileFill(dlg, *reinterpret_cast<FileRun*>(lParam)->wait);
        return TRUE;
    }
    auto* run = reinterpret_cast<FileRun*>(GetWindowLongPtr(dlg, DWLP_USER));
    if (message != WM_COMMAND || !run)
        return FALSE;
    HWND list = GetDlgItem(dlg, kFileList);
    switch (LOWORD(wParam)) {
    case IDOK:
        fileTake(dlg, *run);
        return TRUE;
    case IDCANCEL:
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    case kFileList:
        if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
            LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
            if (at >= 0)
                SetDlgItemText(dlg, kFileName, fileItemText(list, at).c_str());
        }
        if (HIWORD(wParam) == LBN_DBLCLK)
            fileTake(dlg, *run);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

namespace plat {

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
                       DlgListBox(kFileList, 7, 20, 246, 74, LBS_SORT | WS_VSCROLL | WS_TABSTOP),
                       DlgLText("File &name:", -1, 7, 102, 56, 8),
                       DlgEditText(kFileName, 64, 100, 132, 12, ES_AUTOHSCROLL),
                       DlgLText("Files of type:", -1, 7, 118, 56, 8),
                       DlgLText("", kFilterText, 64, 118, 132, 16, SS_NOPREFIX),
                       DlgDefPushButton(wait.save ? "&Save" : "&Open", IDOK, 203, 98, 50, 14),
                       DlgPushButton("Cancel", IDCANCEL, 203, 116, 50, 14),
                   }};
    HINSTANCE platform = plat_moduleHandle("kwbplat");
    plat_registerDialog(platform, box);
    FileRun run{&wait, ""};
    INT_PTR answer = DialogBoxParam(platform, name, wait.hwnd, fileProc, reinterpret_cast<LPARAM>(&run));
    if (answer <= 0)
        return 0;
    if (answer == IDOK && wait.filePath)
        *wait.filePath = run.chosen;
    return answer == IDOK ? IDOK : IDCANCEL;
}

} // namespace plat
