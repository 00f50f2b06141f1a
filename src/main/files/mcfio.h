// What the master configuration file's download, export and import share:
// the stop box naming a file, the block of a download reply, and writing a
// block to a new local file.
#pragma once

#include <cstdint>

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
// Writes `size` bytes to a new file `path` in pieces of at most 65536 bytes,
// under the wait cursor and the status text "writing MCF file". False after
// the stop box of the step that failed (the file may stay, partly written).
bool mcfio_writeFile(LPCSTR path, const uint8_t* data, uint64_t size);
