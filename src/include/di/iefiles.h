// The input files that the user chose for an import. A file's index in the
// set is the file index that table records and messages carry. Names are
// kept whole, however long the folder.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t IE_MAX_FILES = 32;

// Records the selection of the open dialog: one full name followed by an
// empty name, or a folder followed by file names, each ended by a NUL and
// the list by an empty name. More than 32 files: the first 32 are kept, the
// user is told, and the result is 0; else 1.
int32_t IECaptureFileNames(LPCSTR selection);
int32_t ieCountFileNames();
// An index at or past the count is an internal failure.
LPCSTR ieGetFileName(int32_t index);
void ieResetFileNames();
