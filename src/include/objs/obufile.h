// Files, temporary names, the program's folder, time stamps and the texts
// of system errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "plat/core.h"

// The file can be opened for binary reading.
bool obuFileExists(LPCSTR name);
// fopen and fclose of the runtime over the platform's paths (a mode without
// "b" writes text with CR LF).
FILE* obuFopen(LPCSTR name, LPCSTR mode);
int obuFclose(FILE* file);
// Writes the block to the file `name` in the per-user folder (the temporary
// folder when there is none). Failures are recorded in the in-memory trace;
// the result says whether the block was written.
bool obuFwriteMem(LPCSTR name, LPCSTR mode, const void* data, uint32_t size);
// Creates a new empty file beside `name`: its folder, its name followed by
// three random hexadecimal digits, its extension ("C:\t\x.kwb" gives names
// like "C:\t\x3f0.kwb"). The file is created exclusively, so no other caller
// gets the same name. `out` holds MAX_PATH characters; returns out, or null
// (out empty) when no file could be created.
LPSTR obuTempFileNameNear(LPSTR out, LPCSTR name);
// The folder of the program file without trailing separators; `out` holds
// MAX_PATH characters. Returns out.
LPSTR obuGetKWBExeDir(LPSTR out);
// The system's text of the calling thread's last error, in a scratch string.
LPSTR getLastErrorMessage();
// Shows that text in an information box with the application's name.
void showLastErrorMessage();

// The room of a time stamp below with its terminator: 41 characters for a
// year of four digits, 42 for one of five.
constexpr size_t OBU_TIMESTAMP_SIZE = 48;
// "Sun 2024-03-05 14:07:09 (day-of-year=065)": now, in local time. `out`
// holds OBU_TIMESTAMP_SIZE characters. Returns out.
LPSTR obuGetCurrentTimestamp(LPSTR out);
// The same for the file's last modification; null (out empty) when the file
// cannot be examined.
LPSTR obuGetModTimestamp(LPSTR out, LPCSTR file);
