#include "wholefile.h"

#include "kernel_internal.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates a fresh temporary file beside `hostPath`; the umask applies as for
// any new file.
int createTemporary(const std::string& hostPath, std::string& tmpPath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = hostPath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

int wholefile_read(const std::string& hostPath, std::string& data)
{
    data.clear();
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Room for the whole file at once: a profile of many megabytes is read
    // again by every query, and growing the text by doubling copied it and
    // touched fresh pages each time. The size only reserves; the reads
    // decide the length.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0)
            break;
        data.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

bool wholefile_write(const std::string& hostPath, const std::string& data, bool flush)
{
    std::string tmpPath;
    int fd = createTemporary(hostPath, tmpPath);
    if (fd < 0) {
        // A missing folder, not a missing file, is what stops a new file.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : plat::errorCodeOfErrno(errno));
        return false;
    }
    struct stat st;
    bool ok = (::stat(hostPath.c_str(), &st) != 0 || ::fchmod(fd, st.st_mode & 07777) == 0) && writeAll(fd, data) &&
              (!flush || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpPath.c_str(), hostPath.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpPath.c_str());
        SetLastError(plat::errorCodeOfErrno(err));
    }
    return ok;
}
