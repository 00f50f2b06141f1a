// Compressed configuration files: the compressed half of the file
// operations, over the Java class com.corvell.qav.file.KwbFile in the
// process's Java virtual machine.
//
// Compressed handles are numbers of [KWBFILE_FIRST_HANDLE,
// KWBFILE_LAST_HANDLE], a range the platform never gives to plain files (its
// handles are multiples of 4 counted up from 4); a handle is compressed when
// it lies there and is open. Every call must come from the thread that
// created the machine; a machine that cannot be created or a class that
// cannot be bound is an internal failure. Results are those of the
// platform's file calls: HFILE_ERROR (as an unsigned count for the byte
// counts) where a call fails.
#pragma once

#include <plat/core.h>

constexpr HFILE KWBFILE_FIRST_HANDLE = 0x40000000;
constexpr HFILE KWBFILE_LAST_HANDLE = 0x7FFFFFFF;

// The compression setting "FILE_COMPRESSION" of the program's section,
// default off, read at the first call and then kept.
BOOL file_isCompressionOn();
// Keeps the setting and writes it, only when it differs from the current one.
void file_setCompression(BOOL on);
// Forgets the setting read so far, as a new process has none (tests).
void file_forgetCompression();

// The file opens as a compressed file; it is closed again at once.
BOOL file_isCompressed(LPCSTR name);

// The compressed form of opening a file as OpenFile's style asks: reading
// (no write or create bits) always tries it; creating (OF_CREATE) uses it
// when compression is on, with the configuration inside named after the name
// it is being saved under (fMgmt_getCFGNameForSave, else the file's own
// name) with the plain extension. HFILE_ERROR when the style does not use
// the compressed form or the file does not open as one: the caller then
// opens the plain file. A file that does not begin with the zip signature is
// refused without starting the machine, so plain files never start it.
HFILE kwbfile_open(LPCSTR name, UINT style);
// The handle is an open compressed handle.
BOOL kwbfile_isHandle(HFILE file);

// The calls of an open compressed handle; positions and sizes are in the
// uncompressed data, cut to 32 bits. A position behind the end of a file
// being written fills the gap with zeros; a file being written cannot go
// back (the position reached is returned).
UINT kwbfile_read(HFILE file, LPVOID buffer, UINT count);
UINT kwbfile_write(HFILE file, LPCVOID buffer, UINT count);
// 0 when closed; the handle is closed in any case.
HFILE kwbfile_close(HFILE file);
LONG kwbfile_getSize(HFILE file);
LONG kwbfile_getPosition(HFILE file);
LONG kwbfile_setPosition(HFILE file, LONG position);
