/*
 * Ends the process after a failed assertion or when memory runs out. Both routes set the fatal
 * error flag, write a line to stderr and finish in endProcess, which gives an installed hook the
 * first turn.
 */
#include "objs/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

FatalEndHook g_fatalEnd = nullptr;
int32_t g_cannotContinue = 0;

// If the hook returns, abort still ends the process, so control does not come back to the code
// that failed.
[[noreturn]] void endProcess(FATALEND kind, const char* file, int line)
{
    if (g_fatalEnd)
        g_fatalEnd(kind, file, line);
    std::abort();
}

} // namespace

// Returns the hook that was set before, so a caller can put it back.
FatalEndHook objs_setFatalEndHook(FatalEndHook hook)
{
    FatalEndHook previous = g_fatalEnd;
    g_fatalEnd = hook;
    return previous;
}

void LocalAssertFail(const char* file, int line)
{
    setFatalErr(1);
    std::fprintf(stderr, "KWB internal failure %s\\%d\n", file ? file : "?", line);
    endProcess(FATALEND_ASSERT, file, line);
}

void fatalErrOutOfMemory()
{
    op_freeLastResortMem();
    setFatalErr(1);
    std::fputs("KWB fatal error: out of memory\n", stderr);
    endProcess(FATALEND_OUTOFMEMORY, nullptr, 0);
}

int32_t getCannotContinue()
{
    return g_cannotContinue;
}

int32_t setCannotContinue(int32_t on)
{
    g_cannotContinue = on;
    return on;
}
