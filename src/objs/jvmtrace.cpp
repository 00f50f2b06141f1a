#include "jvmlocal.h"

#include <cstdarg>
#include <cstdio>

#include <plat/text.h>

void jvm_traceLine(LPCSTR format, ...)
{
    char line[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
}
