// The in-memory trace: a bounded list of time-stamped lines kept in memory
// and written to a file on demand, and obuTrace, the numbered trace call of
// every library. User-interface thread only.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "plat/core.h"

// Capacity in units of 1024 bytes; an entry takes its length + 16 bytes.
constexpr int32_t IMT_DEFAULT_LIMIT = 2048;
constexpr int32_t IMT_MAX_EXCLUDED = 256;
// Longest texts of the formatting calls, terminator included; longer ones
// are cut.
constexpr int32_t IMT_PRINTF_MAX = 4096;
constexpr int32_t OBUTRACE_MAX = 1024;

// Reads the settings of section "qavtrace": "IMTCapLimit", "IMTDisabled",
// "excludeTID" and "IMTImmediate". Library start-up calls it.
void imt_set_options();
// Sets the capacity; returns it.
int32_t imt_setlim(int32_t limit);

// Records the text as one entry.
void imt_trace(LPCSTR text);
// Formats with the C runtime's rules (floating point included; "%ld" takes
// a long) and records the result.
void imt_printf(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));
void imt_vprintf(LPCSTR format, va_list args);

// Unless `number` is excluded, formats the message as wsprintf does ("%ld"
// takes 32 bits) and records "(%06d) <source>\%04lu: <message>", where the
// source is the part of `sourceFile` after its last "src\" (or "src/"), in
// lower case with backslashes.
void obuTrace(int32_t number, LPCSTR sourceFile, int line, LPCSTR format, ...);

// Writes the trace file: a header of counts, then every kept entry as
// "HH:MM:SS.mmm: text". 0 on success, -1 when the file cannot be opened, the
// close result otherwise; 0 without a file while the trace is disabled.
int imt_write(LPCSTR file, LPCSTR mode);
// imt_write when `key` is null or a true boolean of section "qavtrace";
// otherwise 0.
int imt_WriteOnCondition(LPCSTR key, LPCSTR file, LPCSTR mode);

// Records a hexadecimal dump of `length` bytes at base + offset, in lines of
// 16 bytes aligned on offsets from base.
void imt_hdump(const void* base, uint32_t offset, uint32_t length);

// Millisecond timers on the multimedia clock, modulo 2^32.
DWORD imt_timerstart(DWORD* tick);
DWORD imt_elapsed(DWORD tick);
