// The folder chooser of the report dialogs.
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/shlobj.h>

#include "graf/reports.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr char REPORT_DIR_KEY[] = "REPORTDIR";
constexpr char CONFIG_DIR_KEY[] = "CONFGDIR";
constexpr char FOLDER_TITLE[] = "Choose a folder where to write the report files:";
constexpr char INVALID_FOLDER_TEXT[] = "You have specified the invalid name of target folder.\nPlease note: a "
                                       "nonexistent folder is considered an incorrect name.";
constexpr char FALLBACK_FOLDER[] = "C:\\";
// The longest path the chooser can hand out, so that no folder is cut.
constexpr DWORD FOLDER_PATH_MAX = 32768;

// What the callback keeps while the chooser is open.
struct FolderChoice {
    std::string start;
    std::string remembered;
};

bool isMissing(const std::string& value)
{
    return value.empty() || value == "?";
}

// Handed out to the caller, valid until the next choice.
std::string g_chosenFolder;

std::string pathOf(LPCITEMIDLIST item)
{
    std::vector<char> path(FOLDER_PATH_MAX);
    return SHGetPathFromIDListEx(item, path.data(), FOLDER_PATH_MAX, 0) ? std::string(path.data()) : std::string();
}

int CALLBACK browseFolderCallback(HWND chooser, UINT message, LPARAM lParam, LPARAM data)
{
    auto* choice = reinterpret_cast<FolderChoice*>(data);
    switch (message) {
    case BFFM_INITIALIZED:
        SendMessage(chooser, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(choice->start.c_str()));
        return 0;
    case BFFM_SELCHANGED:
        choice->remembered = pathOf(reinterpret_cast<LPCITEMIDLIST>(lParam));
        return 0;
    case BFFM_VALIDATEFAILED: {
        util_appMessageBox(INVALID_FOLDER_TEXT, MB_OK | MB_ICONERROR);
        const std::string back = choice->remembered.empty() ? FALLBACK_FOLDER : choice->remembered;
        SendMessage(chooser, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(back.c_str()));
        return 1;
    }
    default:
        return 0;
    }
}

} // namespace

std::string reports_startFolder(const char* key)
{
    std::string folder = util_getPrivateProfileString(key, "?");
    if (isMissing(folder))
        folder = util_getPrivateProfileString(CONFIG_DIR_KEY, "?");
    if (isMissing(folder)) {
        std::vector<char> current(FOLDER_PATH_MAX);
        DWORD length = GetCurrentDirectory(FOLDER_PATH_MAX, current.data());
        folder = length > 0 && length < FOLDER_PATH_MAX ? std::string(current.data(), length) : FALLBACK_FOLDER;
    }
    return folder;
}

bool xmlBrowseFolder(HWND owner, char** folder)
{
    FolderChoice choice{reports_startFolder(REPORT_DIR_KEY), ""};
    BROWSEINFO info{};
    info.hwndOwner = owner;
    info.lpszTitle = FOLDER_TITLE;
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_VALIDATE | BIF_RETURNONLYFSDIRS;
    info.lpfn = browseFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(&choice);
    LPITEMIDLIST item = SHBrowseForFolder(&info);
    if (!item)
        return false;
    std::string path = pathOf(item);
    CoTaskMemFree(item);
    if (path.empty())
        return false;
    if (path.back() != '\\' && path.back() != '/')
        path += '\\';
    g_chosenFolder = path;
    *folder = g_chosenFolder.data();
    return true;
}
