// The target file of a table import: reading an existing file for it, and
// how the file stands to the master configuration file (MCF) of its UPKO
// before the tables are applied.
#pragma once

#include <cstdint>

// Reads the file the caller opened for reading. Refused (shown) when it is a
// production file, when it needs an upgrade, or when its VOLSERs may need
// reconciling with a host that keeps them; a refused or failed read closes
// the files. A file read shares the MCF of its UPKO when it has a token.
// Nonzero when the file can take an import.
int32_t main_openForImport();
// How the target (`newFile` for one just built from its UPKO) stands to its
// UPKO's MCF: standalone a file that shares one is marked as locally
// changed; online a token of a UPKO without MCF is cleared (shown); an MCF
// the file is not in step with stops the import (shown), one that will
// replace the file is asked about. Nonzero to go on with the import.
int32_t main_importMCF(int32_t newFile);
