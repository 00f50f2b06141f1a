/*
 * Hands out the ring's buffers in turn, starting with the second.
 */
#include "scratch.h"

namespace {
char g_ring[SCRATCH_COUNT][SCRATCH_SIZE];
int g_position = 0;
} // namespace

LPSTR scratch_next()
{
    g_position = (g_position + 1) % SCRATCH_COUNT;
    g_ring[g_position][0] = '\0';
    return g_ring[g_position];
}
