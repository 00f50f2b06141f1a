// Between the error dump and the assertion that appends to it.
#pragma once

#include "plat/core.h"

// The file is absent or empty, or begins with the line "STARTDUMP": the
// fatal path may add to it.
bool dumpStack_mayWrite(LPCSTR path);
