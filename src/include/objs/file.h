// File operations on configuration files. Every access of the configuration
// file reader and writer, the host-record cache section and the file
// commands goes through these, so that they work the same on plain and
// compressed files: which kind a handle is, is told by the handle alone. The
// results are those of the platform's calls: HFILE_ERROR as the error handle
// or count.
#pragma once

#include <plat/core.h>

// Opens the file as the platform's OpenFile does (OF_READ, OF_WRITE,
// OF_READWRITE or OF_CREATE). Reading tries the compressed form first,
// creating uses it when compression is on; otherwise, or when the compressed
// form does not open, the plain file is opened with the same arguments.
HFILE file_OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode);
UINT file_lread(HFILE file, LPVOID buffer, UINT count);
UINT file_lwrite(HFILE file, LPCSTR buffer, UINT count);
// 0 when closed.
HFILE file_lclose(HFILE file);
// The system's cause of the file operation that just failed on a plain file
// (the last error), or on a compressed one (ERROR_SUCCESS: its writer gives
// none).
DWORD file_causeOfFailure(BOOL compressed);
// The size in bytes, or -1. Leaves a plain file positioned at its start.
LONG file_getFileSize(HFILE file);
// The position from the start, or -1.
LONG file_getPosition(HFILE file);
// Moves to the position from the start; the position reached, or -1.
LONG file_setPosition(HFILE file, LONG position);
