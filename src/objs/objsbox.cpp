/*
 * Writes a warning to standard error as one line, application name first.
 */
#include "objsbox.h"

#include <cstdio>

#include "objs/oglobals.h"

void objsbox_warn(HWND, LPCSTR text)
{
    std::fprintf(stderr, "%s: %s\n", oglobals_getAppName(), text);
}
