// File operations on configuration files. Every access of the configuration
// file reader and writer, the host-record cache section and the file
// commands goes through these, so that a kind of file other than a plain one
// can later be told apart by its handle alone. The results are those of the
// platform's calls: HFILE_ERROR as the error handle or count.
#pragma once

#include <plat/core.h>

// Opens a plain file as the platform's OpenFile does (OF_READ, OF_WRITE,
// OF_READWRITE or OF_CREATE).
HFILE file_OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode);
UINT file_lread(HFILE file, LPVOID buffer, UINT count);
UINT file_lwrite(HFILE file, LPCSTR buffer, UINT count);
// 0 when closed.
HFILE file_lclose(HFILE file);
// The size in bytes, or -1. Leaves the file positioned at its start.
LONG file_getFileSize(HFILE file);
