#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/root.h"

namespace {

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

// "." and ".." resolved by name, repeated separators dropped; a trailing
// separator is kept.
std::string normalised(const std::string& absolute)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < absolute.size()) {
        size_t next = absolute.find('/', pos);
        if (next == std::string::npos)
            next = absolute.size();
        std::string part = absolute.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    if (result.empty() || absolute.back() == '/')
        result += "/";
    return result;
}

} // namespace

BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
    std::string host;
    if (!plat_resolvePath(path, host))
        return FALSE;
    if (::mkdir(host.c_str(), 0777) != 0) {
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
    if (!plat_resolvePath(path, host))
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
    if (host[0] != '/') {
        std::string folder;
        if (!currentFolder(folder))
            return 0;
        host = folder + "/" + host;
    }
    std::string full = normalised(host);
    DWORD n = plat::copyOut(full, out, size);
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
