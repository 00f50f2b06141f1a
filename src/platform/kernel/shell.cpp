#include "plat/shell.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "kernel_internal.h"
#include "plat/root.h"
#include "wholefile.h"

namespace {

// Folder names under the platform root are ours; the system only ever
// sees the full paths.
const char* const appDataFolder = "AppData/Roaming";
const char* const documentsFolder = "Documents";
const char* const tempFolder = "Temp";
const char* const windowsFolder = "Windows";

bool ensureFolder(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

bool folderExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's home folder, without a trailing separator; empty when HOME
// names no folder.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    std::string h = home && *home == '/' ? home : "";
    while (h.size() > 1 && h.back() == '/')
        h.pop_back();
    return !h.empty() && folderExists(h) ? h : std::string();
}

// The known folder under the current root, created when missing; empty on
// failure. On the user's own desktop the documents are the home folder, where
// a planner keeps files, not a folder inside the platform's own.
std::string knownFolder(const char* name)
{
    if (name == documentsFolder && plat_rootIsTheUsers())
        if (std::string home = homeFolder(); !home.empty())
            return home;
    std::string path = plat_getRoot() + "/" + name;
    return ensureFolder(path) ? path : std::string();
}

const char* csidlFolder(int csidl)
{
    switch (csidl & ~CSIDL_FLAG_CREATE) {
    case CSIDL_APPDATA:
        return appDataFolder;
    case CSIDL_PERSONAL:
        return documentsFolder;
    default:
        return nullptr;
    }
}

bool isRelative(const char* p)
{
    return p[0] != '\\' && p[0] != '/' && std::strchr(p, ':') == nullptr;
}

// The kernel's convention for a path returned into a caller's buffer: its
// length on success, else the size needed including the NUL.
DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size)
{
    if (text.empty())
        return 0;
    if (!buffer || text.size() + 1 > size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

} // namespace

HRESULT SHGetFolderPathAndSubDir(HWND, int csidl, HANDLE, DWORD, LPCSTR subDir, LPSTR path)
{
    const char* name = csidlFolder(csidl);
    if (!path || !name || (subDir && !isRelative(subDir)))
        return E_INVALIDARG;
    path[0] = '\0';
    std::string folder = knownFolder(name);
    if (folder.empty())
        return E_FAIL;
    if (subDir && *subDir) {
        std::string sub;
        plat_mapPath(subDir, sub);
        folder += "/" + sub;
        bool ok = (csidl & CSIDL_FLAG_CREATE) ? ensureFolder(folder) : folderExists(folder);
        if (!ok)
            return E_FAIL;
    }
    if (folder.size() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    return S_OK;
}

HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path)
{
    return SHGetFolderPathAndSubDir(owner, csidl, token, flags, nullptr, path);
}

BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create)
{
    int flagged = create ? (csidl | CSIDL_FLAG_CREATE) : csidl;
    return SUCCEEDED(SHGetFolderPath(owner, flagged, nullptr, SHGFP_TYPE_CURRENT, path)) ? TRUE : FALSE;
}

DWORD GetTempPath(DWORD size, LPSTR buffer)
{
    std::string folder = knownFolder(tempFolder);
    return copyOut(folder.empty() ? folder : folder + "/", buffer, size);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    return copyOut(plat_getWindowsFolder(), buffer, size);
}

std::string plat_getWindowsFolder()
{
    return knownFolder(windowsFolder);
}

BOOL PathFileExists(LPCSTR path)
{
    std::string host;
    if (!path || !*path || !plat_mapPath(path, host))
        return FALSE;
    struct stat st;
    if (::stat(plat_findExisting(host).c_str(), &st) != 0) {
        SetLastError(plat::errorCodeOfErrno(errno));
        return FALSE;
    }
    return TRUE;
}
