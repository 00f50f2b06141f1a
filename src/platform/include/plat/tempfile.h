// Work files of the program's own in the temporary folder, made so that no
// other user can guess, take or read them.
#pragma once

#include <string>

#include "plat/core.h"

// Creates a new file in `folder` named "<prefix>" and six random characters,
// exclusively and readable and writable by its owner alone, and opens it for
// reading and writing; its full host path goes to `path`, of any length.
// INVALID_HANDLE_VALUE with the last error when it cannot be made. Counts as
// a Create call for the faults of plat/fault.h.
HANDLE plat_createTempFile(LPCSTR folder, LPCSTR prefix, std::string& path);
// Creates a new folder named as GetTempFileName names a file
// ("<folder>\\<prefix><4 hex digits>.TMP"), in one step that fails for a name
// that exists (the next number is tried then), open to its owner alone.
// Its name goes to `out` (MAX_PATH characters); returns the number used, or
// 0 with the last error. Counts as a Folder call for the faults of
// plat/fault.h.
UINT plat_createTempFolder(LPCSTR folder, LPCSTR prefix, LPSTR out);
