// What the master configuration file's download, export and import share:
// the block of a download reply, and writing a block to a new local file.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/filetarget.h"
#include "main/mcfblock.h"

// The UPKO's MCF from the host with its block checked before anything is
// written of it: the reply (the caller frees it with op_freeMem), its block
// in *block, the header and the configuration's size. Null after the host's
// error or "No MCF file was downloaded".
uint8_t* mcfio_download(LPCSTR upkoName, const uint8_t** block, McfBlockHeader* header, uint32_t* fileSize);
// Reads exactly `size` bytes; false at an error or the file's end.
bool mcfio_readAll(HFILE file, uint8_t* into, uint32_t size);

// Writes `size` bytes into the created target in pieces of at most 65536
// bytes, under the wait cursor and the status text "writing MCF file", and
// closes it. False after the stop box of the step that failed.
bool mcfio_writeFile(FileTarget& target, const uint8_t* data, uint64_t size);
