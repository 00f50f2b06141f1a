/*
 * Holds one process-wide switch, 0 at start; setting it returns the new value.
 */
#include "objs/ocl.h"

namespace {
int32_t g_autoValidate = 0;
}

int32_t getAutoValidate()
{
    return g_autoValidate;
}

int32_t setAutoValidate(int32_t on)
{
    g_autoValidate = on;
    return on;
}
