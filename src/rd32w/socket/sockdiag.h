// Diagnostic tools of the socket classes: a hex dump, a table of tracked
// allocations and a reader of numbers with unit letters. Nothing in the
// transport calls them; they are there for diagnosis.
#pragma once

#include <cstddef>

#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

// Prints one line per 16 bytes to standard output: the offset, the bytes in
// hexadecimal and as characters ('.' for the unprintable).
void hexDump(const void* data, int length);

// The table of tracked allocations; disabled at load, when it records
// nothing. Its one entry is guarded by a lock.
void* memTableRegister(void* address, const char* name, int line, int size);
// Warns on standard output about an address the enabled table does not hold.
void memTableUnregister(void* address, const char* function, int line);
void memTableDump();
// Forgets every entry and disables the table.
void memTableClear();
bool memTableIsEnabled();
// Turns the table on or off; for diagnosis builds and tests, nothing in the
// system calls it.
void memTableSetEnabled(bool on);

// Reads a number with an optional unit letter from the first inLength
// characters of `in`: commas dropped; K, M, G, T, P, E powers of ten (with
// mode 1, M is minutes: times 60), H hours (times 3600), % dropped. 1 with
// the value and its compact text in out; 0 with value 0 and an empty out.
// out must hold at least inLength + 4 characters.
int normalizeValue(const char* in, int inLength, char* out, int outSize, double& value, int mode);

} // namespace KWB_SOCKET_COPY
