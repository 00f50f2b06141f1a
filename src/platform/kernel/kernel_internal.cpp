/*
 * Turns POSIX results into the forms kernel callers expect: errno values into last-error codes,
 * strings into sized buffers, stat modes into attribute bits. One switch holds the errno table,
 * and both setters go through it, the write one replacing only the code for EIO.
 */
#include "kernel_internal.h"

#include <cerrno>
#include <cstring>

#include "plat/kernel.h"

namespace plat {

namespace {

bool folderExists(const std::string& hostPath)
{
    // A name without a slash lies in the current folder, which is taken to exist. "/a/b.txt" tests
    // "/a", and "/b.txt" tests "/".
    size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    std::string folder = slash == 0 ? "/" : hostPath.substr(0, slash);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DWORD errorCodeOfErrno(int err, const std::string& hostPath)
{
    DWORD code;
    switch (err) {
    case 0:
        code = ERROR_SUCCESS;
        break;
    case ENOENT:
        // With /a/b missing, "/a/b/c.txt" gives ERROR_PATH_NOT_FOUND; with only c.txt missing,
        // ERROR_FILE_NOT_FOUND. An empty path leaves nothing to look up, so it counts as a missing
        // file.
        code = hostPath.empty() || folderExists(hostPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        break;
    case ENOTDIR:
        code = ERROR_PATH_NOT_FOUND;
        break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        code = ERROR_ACCESS_DENIED;
        break;
    case EEXIST:
        code = ERROR_FILE_EXISTS;
        break;
    case ENOTEMPTY:
        code = ERROR_DIR_NOT_EMPTY;
        break;
    case EXDEV:
        code = ERROR_NOT_SAME_DEVICE;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        code = ERROR_DISK_FULL;
        break;
    case EMFILE:
    case ENFILE:
        code = ERROR_TOO_MANY_OPEN_FILES;
        break;
    case ENAMETOOLONG:
        code = ERROR_FILENAME_EXCED_RANGE;
        break;
    case ENOMEM:
        code = ERROR_NOT_ENOUGH_MEMORY;
        break;
    case EBADF:
        code = ERROR_INVALID_HANDLE;
        break;
    case EIO:
        code = ERROR_GEN_FAILURE;
        break;
    case ENOEXEC:
    case ELIBBAD:
        code = ERROR_BAD_EXE_FORMAT;
        break;
    default:
        code = ERROR_INVALID_PARAMETER;
        break;
    }
    return code;
}

void setErrorFromErrno(int err, const std::string& hostPath)
{
    SetLastError(errorCodeOfErrno(err, hostPath));
}

void setWriteErrorFromErrno(int err, const std::string& hostPath)
{
    SetLastError(err == EIO ? ERROR_WRITE_FAULT : errorCodeOfErrno(err, hostPath));
}

DWORD copyOut(const std::string& text, LPSTR out, DWORD size)
{
    // `size` counts the terminator: "abc" needs 4. With 4 the result is 3, with 3 it is 4, so a
    // result below `size` means the text was written.
    if (text.size() + 1 > size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

DWORD attributesOf(const struct stat& st)
{
    // FILE_ATTRIBUTE_NORMAL stands alone: a file with no other attribute.
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // Only the owner's write bit counts: mode 0464 is read-only although the group may write.
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

} // namespace plat
