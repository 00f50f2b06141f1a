// Whole-file reads and safe whole-file replacement for the platform's own
// small text stores (profile files, the registry file).
#pragma once

#include <string>

#include "plat/core.h"

// Reads the file into `data`. Returns 0 or the errno of the failure
// (ENOENT for a missing file).
int wholefile_read(const std::string& hostPath, std::string& data);

// Replaces the file with `data` through a temporary file in the same folder
// and a rename, so a failed write never leaves a half-written file. An
// existing file keeps its permissions. On failure sets the last error.
// `flush` forces the data to the disk before the rename, as the settings
// and the registry need; a print spool's files, written page by page, are
// not worth a disk flush each (thousands of pages waited on the disk).
bool wholefile_write(const std::string& hostPath, const std::string& data, bool flush = true);
