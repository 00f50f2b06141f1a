// Internal failures and the out-of-memory stop. Both end the program; how it
// ends is replaceable, so that tests can turn an internal failure into an
// exception and check for it.
#pragma once

#include <cstdint>

enum FATALEND {
    FATALEND_ASSERT = 1,      // LocalAssertFail
    FATALEND_OUTOFMEMORY = 2, // fatalErrOutOfMemory
};

// Called last by every fatal exit. A hook that returns is followed by abort().
// file and line name the failed check (null and 0 for out of memory).
typedef void (*FatalEndHook)(FATALEND kind, const char* file, int line);

// Installs hook (null: the default, which aborts); returns the previous one.
FatalEndHook objs_setFatalEndHook(FatalEndHook hook);

[[noreturn]] void LocalAssertFail(const char* file, int line);

// Gives back the pools' last-resort reserve first, so that the stop can
// still be reported, then ends.
[[noreturn]] void fatalErrOutOfMemory();

// The immediate exit has begun (the program is closing its windows and will
// end): lists are no longer freed. Set by the immediate exit; tests set it
// directly.
int32_t getCannotContinue();
int32_t setCannotContinue(int32_t on);

// Checks a condition that only a fault of the program can break.
#define LOCALASSERT(cond)                                  \
    do {                                                   \
        if (!(cond))                                       \
            LocalAssertFail(__FILE_NAME__, __LINE__);      \
    } while (0)
