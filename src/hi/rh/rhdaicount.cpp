/*
 * Keeps one shared DAI count and a separate flag that setting the count raises.
 */
#include "hi/rhdaicount.h"

namespace {
uint32_t g_count = 0;
int32_t g_defined = 0;
} // namespace

void rhSetDAICount(uint32_t count)
{
    g_count = count;
    // A nonzero flag keeps its value.
    if (!g_defined)
        g_defined = 1;
}

uint32_t rhGetDAICount()
{
    return g_count;
}

int32_t rhGetDAICountDefined()
{
    return g_defined;
}

void rhSetDAICountDefined(int32_t defined)
{
    g_defined = defined;
}
