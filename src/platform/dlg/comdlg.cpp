// The common open and save dialogs: the request goes to the user through the
// driver's file-dialog wait; the answer is checked against the flags here.
#include "plat/comdlg.h"

#include <cstdio>
#include <cstring>

#include "dlgstate.h"
#include "plat/driver.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/pathform.h"
#include "transcript.h"
#include "user.h"
#include "wnd.h"

using namespace plat;

namespace {

// Asks the user for file names through a PlatWait and turns the answer into what the caller's
// OPENFILENAME expects. runFileDialog fills the wait, repeats it until chosenPaths and acceptable
// agree on an answer, then writes the buffer that resultOf builds. Cancel and failure both return
// FALSE; this variable tells them apart, being cleared at the start of a run and set by a failure.
// It keeps its value when read.
DWORD g_extendedError = 0;

// Splits a list of NUL-terminated strings that an empty string ends: "Text\0*.txt\0\0" gives the
// one pair "Text" and "*.txt". A null filter gives no pairs.
std::vector<std::pair<std::string, std::string>> filterPairs(LPCSTR filter)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* p = filter; p && *p;) {
        std::string text = p;
        p += text.size() + 1;
        if (!*p)
            break; // a text without its pattern ends the list
        std::string pattern = p;
        p += pattern.size() + 1;
        pairs.emplace_back(std::move(text), std::move(pattern));
    }
    return pairs;
}

size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// "dir/a.txt" gives "dir" and "a.txt" gives an empty string; "/a.txt" keeps its slash, as the root
// would otherwise look like no folder at all.
std::string folderOf(const std::string& path)
{
    size_t slash = lastSeparator(path);
    return slash == std::string::npos ? "" : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFile(const std::string& path)
{
    DWORD a = GetFileAttributes(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::string& path)
{
    // An empty folder means the path is a bare name, which belongs to the current folder.
    return path.empty() || dlg_isFolder(path);
}

// A relative name typed without an initial folder, made full against the
// current folder as the dialog hands it back; kept as typed if that fails.
std::string fullPath(const std::string& path)
{
    char full[MAX_PATH];
    // The call returns 0 on failure and the size it needs when the buffer is too small, so both
    // cases must be ruled out before `full` is read.
    DWORD n = GetFullPathName(path.c_str(), sizeof full, full, nullptr);
    return n == 0 || n >= sizeof full ? path : std::string(full, n);
}

// The answered names as the dialog makes them: full and normalised, from the
// initial folder or else the current one, with the default extension when
// they have none.
std::vector<std::string> chosenPaths(const OPENFILENAME& ofn, const std::string& answer)
{
    std::vector<std::string> paths;
    const std::string initial = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
    size_t from = 0;
    for (;;) {
        size_t end = answer.find('\n', from);
        std::string path = answer.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Empty pieces are dropped, so a trailing newline adds no path; an answer with nothing
        // else gives an empty list, which runFileDialog reports as a failure.
        if (!path.empty()) {
            path = initial.empty() && !plat_isAbsolutePath(path) ? fullPath(path) : plat_joinPath(initial, path);
            // Only the name is searched for a dot, so one in a folder does not count: with the
            // default "txt", "v1.2/notes" becomes "v1.2/notes.txt", while "notes.md" stays.
            if (ofn.lpstrDefExt && *ofn.lpstrDefExt && nameOf(path).find('.') == std::string::npos)
                path += std::string(".") + ofn.lpstrDefExt;
            paths.push_back(std::move(path));
        }
        // Without OFN_ALLOWMULTISELECT the first line of the answer is the only one looked at.
        if (end == std::string::npos || !(ofn.Flags & OFN_ALLOWMULTISELECT))
            break;
        from = end + 1;
    }
    return paths;
}

// Whether the flags take the path; a refusal or a No has been shown.
bool acceptable(const OPENFILENAME& ofn, const std::string& title, bool save, const std::string& path)
{
    // Comes before the folder test, so with OFN_FILEMUSTEXIST a missing file is reported as such
    // even when its folder is missing too.
    if ((ofn.Flags & OFN_FILEMUSTEXIST) && !isFile(path)) {
        MessageBox(ofn.hwndOwner, (path + "\nFile not found.\nPlease verify the correct file name was given.").c_str(),
                   title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !isFolder(folderOf(path))) {
        MessageBox(ofn.hwndOwner, (path + "\nPath does not exist.\nPlease verify the correct path was given.").c_str(),
                   title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Only Yes accepts the path; any other reply sends the user back to the file dialog.
    if (save && (ofn.Flags & OFN_OVERWRITEPROMPT) && isFile(path))
        return MessageBox(ofn.hwndOwner, (path + " already exists.\nDo you want to replace it?").c_str(), title.c_str(),
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    return true;
}

// The result as the caller's buffer takes it: one path, or with several the
// folder and the names, each ending in NUL, and a NUL after them.
std::string resultOf(const OPENFILENAME& ofn, const std::vector<std::string>& paths)
{
    // Needs at least one path. With multiple selection, "/d/a" and "/d/b" become "/d", "a" and
    // "b", each with its NUL, and one more NUL; a single path stays whole, with two NULs after it.
    if (!(ofn.Flags & OFN_ALLOWMULTISELECT))
        return paths[0] + '\0';
    if (paths.size() == 1)
        return paths[0] + '\0' + '\0';
    std::string out = folderOf(paths[0]) + '\0';
    for (const std::string& p : paths)
        out += nameOf(p) + '\0';
    return out + '\0';
}

// Logs the failure and keeps its code for CommDlgExtendedError; returns FALSE so that a caller can
// return it directly.
BOOL fail(const std::string& line, DWORD code)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    transcript_line(line + "failure " + hex);
    g_extendedError = code;
    return FALSE;
}

BOOL runFileDialog(LPOPENFILENAME ofn, bool save)
{
    g_extendedError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        g_extendedError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
    std::string line = std::string("file ") + (save ? "save " : "open ") + plat_quote(title) + " -> ";
    std::string answer;
    // The wait holds pointers to this and to `answer`, so both must outlive the loop. This code is
    // reported on IDABORT unless the one who answers has written another.
    DWORD failure = CDERR_DIALOGFAILURE;
    PlatWait wait{PlatWaitKind::FileDialog, ofn->hwndOwner, "", title, 0, "", 0, nullptr};
    wait.save = save;
    wait.filters = filterPairs(ofn->lpstrFilter);
    wait.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    wait.filterIndex = &ofn->nFilterIndex;
    wait.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    // strnlen stops at nMaxFile, so a buffer without a NUL is not read past its end.
    if (ofn->lpstrFile)
        wait.initialFile.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    wait.flags = ofn->Flags;
    wait.hook = (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook;
    wait.filePath = &answer;
    wait.fileFailure = &failure;

    // The hook's dialog: a hidden window that stands for the dialog box.
    struct HookDialog {
        HWND hwnd = nullptr;
        // The destructor removes the window on every way out of the function, cancel and failure
        // included.
        ~HookDialog()
        {
            if (hwnd)
                DestroyWindow(hwnd);
        }
    } dialog;
    if (wait.hook) {
        dialog.hwnd =
            CreateWindowEx(0, "#32770", title.c_str(), WS_POPUP, 0, 0, 0, 0, ofn->hwndOwner, nullptr, nullptr, nullptr);
        wait.hwnd = dialog.hwnd;
        ofn->lpfnHook(dialog.hwnd, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
        ofn->lpfnHook(dialog.hwnd, WM_PAINT, 0, 0);
    }

    std::vector<std::string> paths;
    for (;;) {
        const INT_PTR reply = comdlg_wait(wait, ofn->hwndOwner, title);
        if (reply == IDCANCEL) {
            transcript_line(line + "cancel");
            return FALSE;
        }
        if (reply == IDABORT)
            return fail(line, failure);
        // Help does not end the dialog: the hook, if there is one, is told, and the same wait
        // starts again.
        if (reply == IDHELP) {
            if (wait.hook) {
                OFNOTIFY note{{dialog.hwnd, 0, static_cast<UINT>(CDN_HELP)}, ofn, ofn->lpstrFile};
                ofn->lpfnHook(dialog.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
            }
            continue;
        }
        paths = chosenPaths(*ofn, answer);
        if (reply != IDOK || paths.empty()) {
            plat_fail("a file dialog takes a path, Cancel, Help or a failure");
            return fail(line, CDERR_DIALOGFAILURE);
        }
        bool taken = true;
        // `taken` stops further checks after the first refusal, so the user sees one refusal and
        // then answers anew for all the names.
        for (const std::string& p : paths)
            taken = taken && acceptable(*ofn, title, save, p);
        if (taken)
            break;
    }
    std::string result = resultOf(*ofn, paths);
    // The size counts the NULs, so a result that fills the buffer exactly still fits.
    if (!ofn->lpstrFile || result.size() > ofn->nMaxFile) {
        // The size needed, in the first two bytes, as the system gives it.
        if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
            // The size must fit a WORD, so it stops at the largest one: 70000 is stored as 65535.
            WORD needed = static_cast<WORD>(result.size() > 0xFFFF ? 0xFFFF : result.size());
            std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
        }
        return fail(line, FNERR_BUFFERTOOSMALL);
    }
    std::memcpy(ofn->lpstrFile, result.data(), result.size());
    std::string shown;
    for (const std::string& p : paths)
        shown += (shown.empty() ? "" : "\n") + p;
    transcript_line(line + plat_quote(shown));
    // Like the system's dialog, this leaves the current folder at the chosen file's unless the
    // caller forbids it, so relative paths used later resolve there.
    if (!(ofn->Flags & OFN_NOCHANGEDIR)) {
        std::string folder = folderOf(paths[0]);
        if (!folder.empty())
            SetCurrentDirectory(folder.c_str());
    }
    return TRUE;
}

} // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn)
{
    return runFileDialog(ofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn)
{
    return runFileDialog(ofn, true);
}

INT_PTR plat::comdlg_wait(const PlatWait& wait, HWND owner, const std::string& title)
{
    ModalScope modal(wnd_root(owner));
    INT_PTR reply = IDCANCEL;
    // A wait that nobody answered counts as Cancel, whatever `reply` holds by then; the line on
    // stderr appears only when there is no user at all.
    if (!user_wait(wait, reply)) {
        if (!plat_hasUser())
            std::fprintf(stderr, "%s: cancelled\n", title.c_str());
        reply = IDCANCEL;
    }
    return reply;
}

void plat::comdlg_setExtendedError(DWORD code)
{
    g_extendedError = code;
}

DWORD CommDlgExtendedError()
{
    return g_extendedError;
}
