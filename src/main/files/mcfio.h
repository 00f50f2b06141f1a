// What the master configuration file's download, export and import share:
// the stop box naming a file, the block of a download reply, and writing a
// block to a new local file.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/mcfblock.h"

// The stop box of a file error: `format` with the name for its "%s".
void mcfio_fileError(LPCSTR format, LPCSTR name);
// The UPKO's MCF from the host with its block checked before anything is
// written of it: the reply (the caller frees it with op_freeMem), its block
// in *block, the header and the configuration's size. Null after the host's
// error or "No MCF file was downloaded".
uint8_t* mcfio_download(LPCSTR upkoName, const uint8_t** block, McfBlockHeader* header, uint32_t* fileSize);
// Reads exactly `size` bytes; false at an error or the file's end.
bool mcfio_readAll(HFILE file, uint8_t* into, uint32_t size);

// A new local file for `path`, written under a temporary name beside it and
// put under a name only once complete: a failed or abandoned write leaves
// what stood under the name as it was, and the temporary file is removed.
class McfTarget {
public:
    explicit McfTarget(LPCSTR path);
    ~McfTarget();
    McfTarget(const McfTarget&) = delete;
    McfTarget& operator=(const McfTarget&) = delete;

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

// Writes `size` bytes into the created target in pieces of at most 65536
// bytes, under the wait cursor and the status text "writing MCF file", and
// closes it. False after the stop box of the step that failed.
bool mcfio_writeFile(McfTarget& target, const uint8_t* data, uint64_t size);
