// What the kernel modules share: the table of kernel handles (files, finds,
// processes), POSIX errors as last errors, results written to callers'
// buffers, and file attributes and times of POSIX ones.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>

#include "plat/core.h"
#include "plat/fault.h"

namespace plat {

// Names of settings and registry keys compare without regard to case.
inline bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Find handles have a close call of their own.
    virtual bool closesWithCloseHandle() const { return true; }
};

// An open file descriptor, closed with the object (and so unlocked).
class FileObject : public KernelObject {
public:
    explicit FileObject(int fd) : fd(fd) {}
    ~FileObject() override;
    const int fd;
};

// Counts a file call of `kind`; true, with the last error set, when it is
// the one plat_failFileCall chose to fail.
bool fileCallFails(PlatFileCall kind);
// The same for the print calls and plat_failPrintCall.
bool printCallFails(PlatPrintCall kind);

// Registers an object under a new handle (never null nor INVALID_HANDLE_VALUE).
HANDLE addHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null.
std::shared_ptr<KernelObject> findHandle(HANDLE handle);
// The object of a handle when it is a T, else null with ERROR_INVALID_HANDLE.
template <class T> std::shared_ptr<T> handleAs(HANDLE handle)
{
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(findHandle(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
bool removeHandle(HANDLE handle);
// Drops the handle when it holds a T; the object lives on while in use.
template <class T> bool closeHandleAs(HANDLE handle)
{
    return handleAs<T>(handle) && removeHandle(handle);
}

// An HFILE is the value of its file HANDLE; INVALID_HANDLE_VALUE is HFILE_ERROR.
HANDLE handleOfHfile(HFILE file);
HFILE hfileOfHandle(HANDLE handle);

// The last-error code for errno `err`; a missing `hostPath` is told apart
// from a missing folder above it.
DWORD errorCodeOfErrno(int err, const std::string& hostPath = std::string());
// Sets the last error to errorCodeOfErrno(err, hostPath).
void setErrorFromErrno(int err, const std::string& hostPath = std::string());
// The same for a failed write or sync: an I/O error is a write fault.
void setWriteErrorFromErrno(int err, const std::string& hostPath = std::string());

// Gives a text to a caller's buffer as the kernel calls do: its length when
// it fits with its terminator, else the size needed (nothing written).
DWORD copyOut(const std::string& text, LPSTR out, DWORD size);

// The FILE_ATTRIBUTE_* bits of a file.
DWORD attributesOf(const struct stat& st);

// 100-nanosecond intervals since 1601 of a POSIX time.
FILETIME fileTimeOf(int64_t seconds, int64_t nanoseconds);
// And back: the POSIX time of a file time.
struct timespec timespecOf(const FILETIME& ft);

} // namespace plat
