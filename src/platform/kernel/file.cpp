#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/root.h"

namespace {

// Opens or creates; `existed` tells which.
int openAlways(const std::string& path, int flags, bool& existed)
{
    for (;;) {
        int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        fd = ::open(path.c_str(), flags);
        if (fd >= 0) {
            existed = true;
            return fd;
        }
        if (errno != ENOENT)
            return fd;
        // Deleted between the two opens: try again.
    }
}

// A read or write refused on an open descriptor means the handle lacks that
// access.
void setIoError(int err, bool writing)
{
    if (err == EBADF)
        SetLastError(ERROR_ACCESS_DENIED);
    else if (writing)
        plat::setWriteErrorFromErrno(err);
    else
        plat::setErrorFromErrno(err);
}

// Moves `count` bytes with `step` (a read or a write) until all are moved
// or the end of the file comes, counting them in `moved`.
template <class Step> BOOL transfer(HANDLE file, DWORD count, LPDWORD moved, LPVOID overlapped, bool writing, Step step)
{
    if (moved)
        *moved = 0;
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f)
        return FALSE;
    if (overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD done = 0;
    while (done < count) {
        ssize_t n = step(f->fd, done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            setIoError(errno, writing);
            return FALSE;
        }
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
        if (moved)
            *moved = done;
    }
    return TRUE;
}

// Shares the open file as `shareMode` allows: none takes an exclusive lock,
// any share flag a shared one. The lock belongs to this open of the file,
// so closing another descriptor of it keeps the lock, and two opens in one
// process exclude each other as opens in two processes do.
bool lockAsShared(int fd, DWORD shareMode)
{
    while (::flock(fd, (shareMode ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            SetLastError(ERROR_SHARING_VIOLATION);
        else
            plat::setErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool statOf(HANDLE file, struct stat& st)
{
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f)
        return false;
    if (::fstat(f->fd, &st) != 0) {
        plat::setErrorFromErrno(errno);
        return false;
    }
    return true;
}

} // namespace

HANDLE CreateFile(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE)
{
    std::string host;
    if (!plat_resolvePath(path, host) || plat::fileCallFails(PlatFileCall::Create))
        return INVALID_HANDLE_VALUE;
    bool reading = access & GENERIC_READ;
    bool writing = access & GENERIC_WRITE;
    if (!writing && plat::fileCallFails(PlatFileCall::Open))
        return INVALID_HANDLE_VALUE;
    int flags = O_CLOEXEC | (reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY);
    if (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT)
        flags |= O_NOFOLLOW;
    bool existed = false;
    int fd;
    switch (disposition) {
    case CREATE_NEW:
        fd = ::open(host.c_str(), flags | O_CREAT | O_EXCL, 0666);
        break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        fd = openAlways(host, flags, existed);
        break;
    case OPEN_EXISTING:
        fd = ::open(host.c_str(), flags);
        break;
    case TRUNCATE_EXISTING:
        if (!writing) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        fd = ::open(host.c_str(), flags);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (fd < 0) {
        plat::setErrorFromErrno(errno, host);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!lockAsShared(fd, shareMode)) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    // Truncated only once the file is ours: a refused open changes nothing.
    if (disposition == TRUNCATE_EXISTING || (disposition == CREATE_ALWAYS && existed)) {
        int cut = writing ? ::ftruncate(fd, 0) : ::truncate(host.c_str(), 0);
        if (cut != 0) {
            plat::setErrorFromErrno(errno, host);
            ::close(fd);
            return INVALID_HANDLE_VALUE;
        }
    }
    if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return plat::addHandle(std::make_shared<plat::FileObject>(fd));
}

namespace {

// The file's bytes become a copy of size bytes, and its position their start.
bool fillMemoryFile(int fd, const void* data, size_t size)
{
    const char* from = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, from + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            plat::setWriteErrorFromErrno(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        plat::setErrorFromErrno(errno);
        return false;
    }
    return true;
}

} // namespace

HFILE plat_openMemoryFile(const void* data, size_t size)
{
    const int fd = ::memfd_create("kwb-image", MFD_CLOEXEC);
    if (fd < 0) {
        plat::setErrorFromErrno(errno);
        return HFILE_ERROR;
    }
    if (!fillMemoryFile(fd, data, size)) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return plat::hfileOfHandle(plat::addHandle(std::make_shared<plat::FileObject>(fd)));
}

BOOL plat_refillMemoryFile(HFILE file, const void* data, size_t size)
{
    auto f = plat::handleAs<plat::FileObject>(plat::handleOfHfile(file));
    return f && fillMemoryFile(f->fd, data, size) ? TRUE : FALSE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPVOID overlapped)
{
    if (plat::handleAs<plat::FileObject>(file) && plat::fileCallFails(PlatFileCall::Read)) {
        if (read)
            *read = 0;
        return FALSE;
    }
    char* to = static_cast<char*>(buffer);
    return transfer(file, count, read, overlapped, false,
                    [to](int fd, DWORD done, DWORD left) { return ::read(fd, to + done, left); });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPVOID overlapped)
{
    if (plat::handleAs<plat::FileObject>(file) && plat::fileCallFails(PlatFileCall::Write)) {
        if (written)
            *written = 0;
        return FALSE;
    }
    const char* from = static_cast<const char*>(buffer);
    return transfer(file, count, written, overlapped, true,
                    [from](int fd, DWORD done, DWORD left) { return ::write(fd, from + done, left); });
}

DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD method)
{
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f)
        return INVALID_SET_FILE_POINTER;
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t offset = distance;
    if (distanceHigh)
        offset = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32 |
                                      static_cast<uint32_t>(distance));
    off_t pos = ::lseek(f->fd, offset, whence);
    if (pos < 0) {
        // The whence is valid, so EINVAL means a position before the start.
        if (errno == EINVAL)
            SetLastError(ERROR_NEGATIVE_SEEK);
        else
            plat::setErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(pos) >> 32);
    // A low half of 0xFFFFFFFF is then told from a failure by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(pos);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    struct stat st;
    if (!statOf(file, st))
        return INVALID_FILE_SIZE;
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE file)
{
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f)
        return FALSE;
    const int flags = ::fcntl(f->fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const off_t pos = ::lseek(f->fd, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f->fd, pos) != 0) {
        plat::setWriteErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f || plat::fileCallFails(PlatFileCall::Flush))
        return FALSE;
    if (::fsync(f->fd) != 0) {
        plat::setWriteErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME* /*creation*/, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    auto f = plat::handleAs<plat::FileObject>(file);
    if (!f)
        return FALSE;
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (lastAccess)
        times[0] = plat::timespecOf(*lastAccess);
    if (lastWrite)
        times[1] = plat::timespecOf(*lastWrite);
    if (::futimens(f->fd, times) != 0) {
        plat::setWriteErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite)
{
    struct stat st;
    if (!statOf(file, st))
        return FALSE;
    FILETIME written = plat::fileTimeOf(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    if (creation)
        *creation = written;
    if (lastAccess)
        *lastAccess = plat::fileTimeOf(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    if (lastWrite)
        *lastWrite = written;
    return TRUE;
}
