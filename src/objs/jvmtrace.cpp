#include "jvmlocal.h"

#include <cstdarg>
#include <cstdio>

#include <plat/text.h>

#include "objs/imt.h"

void jvm_traceLine(LPCSTR format, ...)
{
    char line[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    imt_trace(line);
    // The machine's start is also told on the console: it fails before a
    // window can show anything.
    std::fprintf(stderr, "%s\n", line);
}
