#include "hi/hisend.h"

#include "hi/hiframe.h"
#include "hi/histate.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"

void hiSend_begin()
{
    LOCALASSERT(hi_getHostState() == HISTATE_IDLE);
    if (GstaHiUpdates == nullptr)
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    LOCALASSERT(sta_size(GstaHiUpdates) == 0);
}

int32_t hiSend_end(int32_t rc)
{
    if (rh_failed(rc) || GstaHiUpdates == nullptr || sta_size(GstaHiUpdates) == 0) {
        if (GstaHiUpdates != nullptr)
            GstaHiUpdates = sta_del(GstaHiUpdates);
        hi_setHostState(HISTATE_IDLE);
        // A request's own status bits say nothing here: only what the
        // operation left marked is an implied change.
        return rh_failed(rc) ? rc : 0;
    }
    return static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);
}
