#include "objs/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "objs/op.h"

namespace {

FatalEndHook g_fatalEnd = nullptr;

[[noreturn]] void endProcess(FATALEND kind, const char* file, int line)
{
    if (g_fatalEnd)
        g_fatalEnd(kind, file, line);
    std::abort();
}

} // namespace

FatalEndHook objs_setFatalEndHook(FatalEndHook hook)
{
    FatalEndHook previous = g_fatalEnd;
    g_fatalEnd = hook;
    return previous;
}

void LocalAssertFail(const char* file, int line)
{
    std::fprintf(stderr, "KWB internal failure %s\\%d\n", file ? file : "?", line);
    endProcess(FATALEND_ASSERT, file, line);
}

void fatalErrOutOfMemory()
{
    op_freeLastResortMem();
    std::fputs("KWB fatal error: out of memory\n", stderr);
    endProcess(FATALEND_OUTOFMEMORY, nullptr, 0);
}
