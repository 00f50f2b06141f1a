/*
 * Holds the state shared by the host update operations: the lists of updates and device-type
 * changes, the current host state and the mark for a changed data set.
 */
#include "hi/histate.h"

#include "objs/fatal.h"

STA* GstaHiUpdates = nullptr;
STA* GstaHiDevTypeChanges = nullptr;

namespace {

constexpr uint32_t HI_DEVTYPE_CHANGES_CAPACITY = 8;
constexpr float HI_DEVTYPE_CHANGES_GROWTH = 2.0f;

HISTATE g_hostState = HISTATE_IDLE;
int32_t g_dataSetUpdated = 0;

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

void hi_newDevTypeChanges()
{
    // A list still in place would be lost by the assignment below, so it must be gone first.
    LOCALASSERT(GstaHiDevTypeChanges == nullptr);
    GstaHiDevTypeChanges = sta_new(HI_DEVTYPE_CHANGES_CAPACITY, HI_DEVTYPE_CHANGES_GROWTH, 0);
}

void hi_emptyDevTypeChanges()
{
    // An empty list is kept as it is; one with entries is deleted and replaced, so a list exists
    // again afterwards.
    if (GstaHiDevTypeChanges == nullptr || sta_size(GstaHiDevTypeChanges) == 0)
        return;
    GstaHiDevTypeChanges = sta_del(GstaHiDevTypeChanges);
    hi_newDevTypeChanges();
}

int32_t hi_getDataSetUpdated()
{
    return g_dataSetUpdated;
}

void hi_setDataSetUpdated(int32_t updated)
{
    g_dataSetUpdated = updated;
}
