#include "hi/histate.h"

#include "objs/fatal.h"

STA* GstaHiUpdates = nullptr;

namespace {

HISTATE g_hostState = HISTATE_IDLE;

} // namespace

HISTATE hi_getHostState()
{
    return g_hostState;
}

void hi_setHostState(HISTATE state)
{
    LOCALASSERT(state >= HISTATE_IDLE && state <= HISTATE_IMPLIED);
    g_hostState = state;
}
