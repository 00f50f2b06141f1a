#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel_internal.h"
#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/root.h"
#include "plat/tempfile.h"
#include "plat/text.h"

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool copyContents(int in, int out)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
}

// Copies host file `from` to `to`; the last error tells why not.
bool copyHostFile(const std::string& from, const std::string& to, bool failIfExists)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        plat::setErrorFromErrno(errno, from);
        return false;
    }
    struct stat st, existing;
    bool ok = ::fstat(in, &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
        ::close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Truncating the destination would destroy a source that is the same file.
    if (ok && ::stat(to.c_str(), &existing) == 0 && sameFile(st, existing)) {
        ::close(in);
        SetLastError(failIfExists ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
        return false;
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = ok ? ::open(to.c_str(), flags, st.st_mode & 07777) : -1;
    if (out < 0) {
        plat::setErrorFromErrno(errno, to);
        ::close(in);
        return false;
    }
    ok = copyContents(in, out);
    int err = errno;
    if (ok) {
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::fchmod(out, st.st_mode & 07777);
        ::futimens(out, times);
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(to.c_str());
        plat::setErrorFromErrno(err, to);
    }
    return ok;
}

// The host paths of a source and a destination.
bool resolvePair(LPCSTR from, LPCSTR to, std::string& hostFrom, std::string& hostTo)
{
    return plat_resolvePath(from, hostFrom) && plat_resolvePath(to, hostTo);
}

} // namespace

DWORD GetFileAttributes(LPCSTR path)
{
    std::string host;
    if (!plat_resolvePath(path, host))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        plat::setErrorFromErrno(errno, host);
        return INVALID_FILE_ATTRIBUTES;
    }
    return plat::attributesOf(st);
}

BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists)
{
    std::string hostFrom, hostTo;
    if (!resolvePair(from, to, hostFrom, hostTo))
        return FALSE;
    return copyHostFile(hostFrom, hostTo, failIfExists) ? TRUE : FALSE;
}

BOOL DeleteFile(LPCSTR path)
{
    std::string host;
    if (!plat_resolvePath(path, host) || plat::fileCallFails(PlatFileCall::Delete))
        return FALSE;
    struct stat st;
    if (::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(host.c_str()) != 0) {
        plat::setErrorFromErrno(errno, host);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFile(LPCSTR from, LPCSTR to)
{
    return MoveFileEx(from, to, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags)
{
    std::string hostFrom, hostTo, mappedTo;
    if (!resolvePair(from, to, hostFrom, hostTo) || !plat_mapPath(to, mappedTo) ||
        plat::fileCallFails(PlatFileCall::Rename))
        return FALSE;
    struct stat src, dst;
    if (::lstat(hostFrom.c_str(), &src) != 0) {
        plat::setErrorFromErrno(errno, hostFrom);
        return FALSE;
    }
    bool replace = flags & MOVEFILE_REPLACE_EXISTING;
    if (::lstat(hostTo.c_str(), &dst) == 0) {
        if (sameFile(src, dst)) {
            // A new spelling of the same name: keep the folder found, take
            // the name as written.
            size_t slash = mappedTo.find_last_of('/');
            size_t hostSlash = hostTo.find_last_of('/');
            std::string name = slash == std::string::npos ? mappedTo : mappedTo.substr(slash + 1);
            hostTo = hostSlash == std::string::npos ? name : hostTo.substr(0, hostSlash + 1) + name;
            replace = true;
        } else if (!replace) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        } else if (!S_ISDIR(dst.st_mode)) {
            if ((dst.st_mode & S_IWUSR) == 0) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            if (!S_ISDIR(src.st_mode) && ::chmod(hostFrom.c_str(), dst.st_mode & 07777) != 0) {
                plat::setErrorFromErrno(errno, hostFrom);
                return FALSE;
            }
        }
    }
    if (::rename(hostFrom.c_str(), hostTo.c_str()) == 0)
        return TRUE;
    int err = errno;
    if (err == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(src.st_mode)) {
        if (!copyHostFile(hostFrom, hostTo, !replace))
            return FALSE;
        ::unlink(hostFrom.c_str());
        return TRUE;
    }
    plat::setErrorFromErrno(err, hostTo);
    return FALSE;
}

BOOL plat_syncFolderOf(LPCSTR path)
{
    std::string host;
    if (!plat_resolvePath(path, host) || plat::fileCallFails(PlatFileCall::SyncFolder))
        return FALSE;
    size_t slash = host.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok)
        plat::setWriteErrorFromErrno(errno, folder);
    if (fd >= 0)
        ::close(fd);
    return ok ? TRUE : FALSE;
}

BOOL CreateHardLink(LPCSTR newName, LPCSTR existing, LPSECURITY_ATTRIBUTES)
{
    std::string hostNew, hostExisting;
    if (!resolvePair(existing, newName, hostExisting, hostNew) || plat::fileCallFails(PlatFileCall::Link))
        return FALSE;
    if (::link(hostExisting.c_str(), hostNew.c_str()) != 0) {
        int err = errno;
        struct stat st;
        bool existingMissing = ::lstat(hostExisting.c_str(), &st) != 0;
        plat::setErrorFromErrno(err, existingMissing ? hostExisting : hostNew);
        return FALSE;
    }
    return TRUE;
}

namespace {

// The names of GetTempFileName: "<folder>\\<up to 3 prefix characters><4 hex
// digits>.TMP", the separator after the folder's form.
struct TempNames {
    std::string base;
    TempNames(LPCSTR folder, LPCSTR prefix) : base(folder ? folder : "")
    {
        const bool windowsForm = base.find('\\') != std::string::npos || (base.size() >= 2 && base[1] == ':');
        if (!base.empty() && base.back() != '\\' && base.back() != '/')
            base += windowsForm ? '\\' : '/';
        base += std::string(prefix ? prefix : "").substr(0, 3);
    }
    std::string nameOf(UINT number) const
    {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", number & 0xFFFF);
        return base + hex + ".TMP";
    }
};

bool fitsPath(const std::string& name)
{
    if (name.size() < MAX_PATH)
        return true;
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
}

// Tries the numbers from a start that differs per process until `make`
// makes a new entry of the name (0) or fails otherwise (its errno); an
// existing name (EEXIST) takes the next number.
UINT makeUniqueTempName(const TempNames& names, LPSTR out, const std::function<int(const std::string&)>& make)
{
    // Start somewhere different in each process so that names rarely collide.
    const UINT start = static_cast<UINT>(::getpid()) * 7919u + static_cast<UINT>(plat_clockNow());
    for (UINT i = 0; i < 0x10000; ++i) {
        const UINT number = (start + i) & 0xFFFF;
        if (number == 0)
            continue;
        const std::string name = names.nameOf(number);
        std::string host;
        if (!fitsPath(name) || !plat_resolvePath(name.c_str(), host))
            return 0;
        const int error = make(host);
        if (error == EEXIST)
            continue;
        if (error != 0) {
            plat::setErrorFromErrno(error, host);
            return 0;
        }
        lstrcpyn(out, name.c_str(), MAX_PATH);
        return number;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

} // namespace

UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR out)
{
    const TempNames names(folder, prefix);
    if (unique != 0) {
        const std::string name = names.nameOf(unique);
        if (!fitsPath(name))
            return 0;
        lstrcpyn(out, name.c_str(), MAX_PATH);
        return unique;
    }
    return makeUniqueTempName(names, out, [](const std::string& host) {
        const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    });
}

UINT plat_createTempFolder(LPCSTR folder, LPCSTR prefix, LPSTR out)
{
    if (plat::fileCallFails(PlatFileCall::Folder))
        return 0;
    return makeUniqueTempName(TempNames(folder, prefix), out,
                              [](const std::string& host) { return ::mkdir(host.c_str(), 0700) == 0 ? 0 : errno; });
}

HANDLE plat_createTempFile(LPCSTR folder, LPCSTR prefix, std::string& path)
{
    std::string host;
    if (!folder || !prefix || !plat_resolvePath(folder, host) || plat::fileCallFails(PlatFileCall::Create))
        return INVALID_HANDLE_VALUE;
    if (host.empty() || host.back() != '/')
        host += '/';
    host += prefix;
    host += "XXXXXX";
    std::vector<char> name(host.begin(), host.end());
    name.push_back('\0');
    // mkostemp creates with O_EXCL and mode 0600.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        plat::setErrorFromErrno(errno, host);
        return INVALID_HANDLE_VALUE;
    }
    path.assign(name.data());
    return plat::addHandle(std::make_shared<plat::FileObject>(fd));
}
