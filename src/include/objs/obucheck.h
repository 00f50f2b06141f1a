// Developer checks of the model: the links between control-unit interfaces
// and control units (CUINTCU records) and between devices and their
// operating-system links. Each prints what it finds through obuCheckPrintf,
// into the check file when one is open, else into the in-memory trace.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/records.h"

// Closes an open check file, then creates the named one; 0, or -1 after
// showing "can't open file %s".
int32_t obuCheckOpenOutputFile(const char* name);
// Closes the check file; a failed close shows "can't close file %s".
void obuCheckCloseOutputFile();
// One line: the format ends in a line end or gets one (an empty format
// writes an empty line).
void obuCheckPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The box text of a check file that could not be opened (or closed).
char* obuCheckFileErrorText(char* out, size_t size, bool closing, const char* name);
// Prints "pointer %08lx, access check for %lu bytes failed".
void obuPrintAccessFailure(const void* address, size_t bytes);

// One CUINTCU record: 0 when good, else the code of the first failed test:
// -1 the record is not valid; for its control-unit interface -2 none, -3 not
// valid, -4 no link list, -5 the list not valid, -6 the record not in it,
// -7 in it more than once; -8 to -13 the same for its control unit; -14 to
// -18 the same for its source control unit when it has one.
int32_t obuCheckCUINTCU(const tagCUINTCU* record);
// Every CUINTCU record in use; the number found broken.
int32_t obuCheckCUINTCUs();
// When [qavtrace] checkCUINTCU is true: checks and mends every CUINTCU
// record (missing lists created, the record entered once in each list);
// -1 when any stays broken, else 0.
int32_t obuRepairCUINTCUs();
// Every device's list of device-to-OS links; the number of broken devices.
int32_t obuCheckHDEV_HDEVOS();
// Every device-to-OS link against its device; the number of broken links.
int32_t obuCheckHDEVOS_HDEV();
