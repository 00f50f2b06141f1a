/*
 * Makes, removes and enters folders and reports full paths, turning host failures into Windows
 * error codes. Each path given is first made a host path, and a failure there ends the call before
 * the folder is touched. GetFullPathName and GetCurrentDirectory share one reader of the current
 * folder.
 */
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/fault.h"
#include "plat/kernel.h"
#include "plat/pathform.h"
#include "plat/root.h"

namespace {

// Doubles the buffer while getcwd finds it too small, since a host path may be longer than
// MAX_PATH. Another failure, such as a current folder that was deleted, sets the error and leaves
// the string alone.
bool currentFolder(std::string& folder)
{
    std::vector<char> buf(MAX_PATH);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) {
            plat::setErrorFromErrno(errno);
            return false;
        }
        buf.resize(buf.size() * 2);
    }
    folder = buf.data();
    return true;
}

} // namespace

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
    std::string host;
    if (!plat_resolvePath(path, host) || plat::fileCallFails(PlatFileCall::Folder))
        return FALSE;
    if (::mkdir(host.c_str(), 0777) != 0) {
        // mkdir gives EEXIST for a file of that name too, not only for a folder.
        if (errno == EEXIST)
            SetLastError(ERROR_ALREADY_EXISTS);
        else
            plat::setErrorFromErrno(errno, host);
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR path)
{
    std::string host;
    if (!plat_resolvePath(path, host) || plat::fileCallFails(PlatFileCall::Folder))
        return FALSE;
    if (::rmdir(host.c_str()) != 0) {
        if (errno == ENOTDIR)
            SetLastError(ERROR_DIRECTORY);
        else
            plat::setErrorFromErrno(errno, host);
        return FALSE;
    }
    return TRUE;
}

DWORD GetFullPathName(LPCSTR path, DWORD size, LPSTR out, LPSTR* filePart)
{
    std::string host;
    if (!plat_mapPath(path, host))
        return 0;
    if (host.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    // A host path has no network root: a doubled leading slash is one.
    while (host.size() > 1 && host[0] == '/' && host[1] == '/')
        host.erase(0, 1);
    std::string folder;
    // Only a relative path needs the current folder; for an absolute one it stays empty.
    if (host[0] != '/' && !currentFolder(folder))
        return 0;
    std::string full = plat_joinPath(folder, host);
    DWORD n = plat::copyOut(full, out, size);
    // The pointer goes into the caller's buffer, so it is set only when the path fitted.
    // "/a/b.txt" has its last slash at 2 and gives out + 3; a path ending in a slash has no file
    // part and gives null.
    if (filePart && n < size) {
        size_t slash = full.find_last_of('/');
        *filePart = slash + 1 < full.size() ? out + slash + 1 : nullptr;
    }
    return n;
}

DWORD GetCurrentDirectory(DWORD size, LPSTR out)
{
    std::string folder;
    if (!currentFolder(folder))
        return 0;
    return plat::copyOut(folder, out, size);
}

BOOL SetCurrentDirectory(LPCSTR path)
{
    std::string host;
    if (!plat_resolvePath(path, host))
        return FALSE;
    struct stat st;
    // A path that names a file gets its own error here. A failed stat is not reported: chdir fails
    // after it and its errno tells why.
    if (::stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (::chdir(host.c_str()) != 0) {
        plat::setErrorFromErrno(errno, host);
        return FALSE;
    }
    return TRUE;
}
