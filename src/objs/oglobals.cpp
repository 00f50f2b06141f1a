/*
 * Holds process-wide flags, 0 at start, and two names. The name functions return the writable
 * arrays themselves, so a change is seen everywhere and must fit the array size, NUL included.
 */
#include "objs/oglobals.h"

namespace {
int32_t g_debug = 0;
int32_t g_inHouse = 0;
int32_t g_fatalErr = 0;
char g_appName[OBJS_APP_NAME_SIZE] = "Lattimer";
char g_progName[OBJS_PROG_NAME_SIZE] = "KWB";
} // namespace

int32_t getDebug()
{
    return g_debug;
}

int32_t setDebug(int32_t on)
{
    g_debug = on;
    return on;
}

int32_t getInHouse()
{
    return g_inHouse;
}

int32_t setInHouse(int32_t on)
{
    g_inHouse = on;
    return on;
}

int32_t getFatalErr()
{
    return g_fatalErr;
}

int32_t setFatalErr(int32_t on)
{
    g_fatalErr = on;
    return on;
}

LPSTR oglobals_getAppName()
{
    return g_appName;
}

LPSTR oglobals_getProgName()
{
    return g_progName;
}
