// Memory access checks, for diagnostics that name records at addresses they
// cannot trust.
#pragma once

#include "plat/core.h"

// True when any byte of the range cannot be read (a null pointer included);
// false for an empty range. The check touches nothing and raises no signal.
BOOL IsBadReadPtr(LPCVOID address, UINT_PTR size);
