// A new local file written under a temporary name beside its path and put
// under the path only once complete, so that a failed or abandoned write
// leaves what stood there as it was; and the stop box naming a file.
#pragma once

#include <string>

#include <plat/core.h>

// The stop box of a file error: `format` with the name for its "%s".
void filetarget_error(LPCSTR format, LPCSTR name);

class FileTarget {
public:
    explicit FileTarget(LPCSTR path);
    ~FileTarget();
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    // False after "can't open file %s" naming the path.
    bool create();
    LPCSTR path() const { return path_.c_str(); }
    HFILE file() const { return file_; }
    LPCSTR temporary() const { return temporary_; }
    // False after "error closing file %s" naming the path.
    bool close();
    // The closed file under `name`, replacing what stands there.
    bool place(LPCSTR name);

private:
    std::string path_;
    char temporary_[MAX_PATH] = "";
    HFILE file_ = HFILE_ERROR;
    bool placed_ = false;
};
