#include "objs/oglobals.h"

namespace {
int32_t g_debug = 0;
}

int32_t getDebug()
{
    return g_debug;
}

int32_t setDebug(int32_t on)
{
    g_debug = on;
    return on;
}
