#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/root.h"

namespace {

// A text-mode stream over a descriptor: LF written as CR LF, CR LF read as LF.
struct TextFile {
    int fd;
    // A byte read ahead to see whether a CR ends a line; -1 when none.
    int pending = -1;
};

ssize_t readRaw(int fd, char* to, size_t size)
{
    ssize_t n;
    do
        n = ::read(fd, to, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// A failed write sets the last error, as the system's runtime does.
bool writeRaw(int fd, const char* from, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, from, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            plat::setErrorFromErrno(err);
            errno = err;
            return false;
        }
        from += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

ssize_t textRead(void* cookie, char* to, size_t size)
{
    TextFile* f = static_cast<TextFile*>(cookie);
    if (size == 0)
        return 0;
    if (plat::fileCallFails(PlatFileCall::Read)) {
        errno = EIO;
        return -1;
    }
    size_t n = 0;
    if (f->pending >= 0) {
        to[n++] = static_cast<char>(f->pending);
        f->pending = -1;
    }
    ssize_t got = readRaw(f->fd, to + n, size - n);
    if (got < 0)
        return n > 0 ? static_cast<ssize_t>(n) : -1;
    n += static_cast<size_t>(got);
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
        if (to[i] == '\r' && i + 1 < n && to[i + 1] == '\n')
            continue;
        to[out++] = to[i];
    }
    // A CR at the end: look at the next byte to see whether a line ends.
    if (out > 0 && to[out - 1] == '\r' && (n < 2 || to[n - 2] != '\r' || to[n - 1] != '\n')) {
        char next;
        if (readRaw(f->fd, &next, 1) == 1) {
            if (next == '\n')
                to[out - 1] = '\n';
            else
                f->pending = static_cast<unsigned char>(next);
        }
    }
    return static_cast<ssize_t>(out);
}

ssize_t textWrite(void* cookie, const char* from, size_t size)
{
    TextFile* f = static_cast<TextFile*>(cookie);
    char buf[4096];
    size_t used = 0;
    for (size_t i = 0; i < size; ++i) {
        if (used + 2 > sizeof buf) {
            if (!writeRaw(f->fd, buf, used))
                return -1;
            used = 0;
        }
        if (from[i] == '\n')
            buf[used++] = '\r';
        buf[used++] = from[i];
    }
    if (!writeRaw(f->fd, buf, used))
        return -1;
    return static_cast<ssize_t>(size);
}

int textSeek(void* cookie, off64_t* offset, int whence)
{
    TextFile* f = static_cast<TextFile*>(cookie);
    off64_t delta = *offset;
    // The byte read ahead is not yet the caller's.
    if (whence == SEEK_CUR && f->pending >= 0)
        --delta;
    off64_t pos = ::lseek64(f->fd, delta, whence);
    if (pos < 0)
        return -1;
    f->pending = -1;
    *offset = pos;
    return 0;
}

int textClose(void* cookie)
{
    TextFile* f = static_cast<TextFile*>(cookie);
    int result = ::close(f->fd);
    delete f;
    return result;
}

// fopen's modes: r, w, a, each with + for both directions; with n a
// symbolic link in the name's place is not followed (the open fails).
bool openFlags(const char* mode, int& flags)
{
    bool both = std::strchr(mode, '+') != nullptr;
    const int noFollow = std::strchr(mode, 'n') != nullptr ? O_NOFOLLOW : 0;
    switch (mode[0]) {
    case 'r':
        flags = (both ? O_RDWR : O_RDONLY) | noFollow;
        return true;
    case 'w':
        flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | noFollow;
        return true;
    case 'a':
        flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | noFollow;
        return true;
    default:
        return false;
    }
}

} // namespace

FILE* plat_fopen(const char* path, const char* mode)
{
    int flags = 0;
    if (!mode || !openFlags(mode, flags)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        errno = EINVAL;
        return nullptr;
    }
    std::string host;
    if (!plat_resolvePath(path, host)) {
        errno = ENOENT;
        return nullptr;
    }
    if (flags == O_RDONLY && plat::fileCallFails(PlatFileCall::Open)) {
        errno = EIO;
        return nullptr;
    }
    int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        plat::setErrorFromErrno(err, host);
        errno = err;
        return nullptr;
    }
    if (std::strchr(mode, 'b')) {
        FILE* f = ::fdopen(fd, mode);
        if (!f)
            ::close(fd);
        return f;
    }
    cookie_io_functions_t io{textRead, textWrite, textSeek, textClose};
    TextFile* text = new TextFile{fd};
    FILE* f = ::fopencookie(text, mode, io);
    if (!f) {
        ::close(fd);
        delete text;
    }
    return f;
}
