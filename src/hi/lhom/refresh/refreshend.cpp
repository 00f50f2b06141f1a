// The end and abort of a refresh and the freeing of its sets.
#include <cstdlib>

#include "savedlinks.h"

#include "hi/hdev.h"
#include "hi/hidump.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hiupko.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kPostProcessingMsg = 6962;

int32_t settle(tagHEADER* record, void*)
{
    tagHOBJ* hobj = HObj_check(record);
    LOCALASSERT((hobj->wStatus & (HOBJS_ADD_PENDING_DI_ACK | HOBJS_DELETE_PENDING_DI_ACK)) == 0);
    if (hobj->wStatus == HOBJS_INIT)
        return 1;
    undo_save(record);
    if ((hobj->wStatus & HOBJS_DELETED) != 0) {
        HObj_unlinkAll(hobj);
        HObj_destroy(hobj);
        return 1;
    }
    hobj->wStatus &= static_cast<uint16_t>(~HOBJS_ADDED);
    LOCALASSERT(hobj->wStatus == HOBJS_INIT);
    return 1;
}

OCL freed(OCL list)
{
    return list != nullptr ? ocl_del(list) : nullptr;
}

} // namespace

void hiRefresh_freeSets()
{
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    HiSavedLinks& saved = hiRefresh_savedLinks();
    if (saved.missingPeers != nullptr)
        saved.missingPeers = ocl_deepDelete(saved.missingPeers);
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    if (sets.hdevHCu != nullptr)
        sets.hdevHCu = sta_del(sets.hdevHCu);
    hiRefresh_freeSavedLinks();
    sets.hportHChpid = freed(sets.hportHChpid);
    sets.hportHPort = freed(sets.hportHPort);
    sets.cfHChpidHChpid = freed(sets.cfHChpidHChpid);
    sets.hcuHPort = freed(sets.hcuHPort);
    hiRefresh_freeTriples();
}

bool hiRefresh_dumpWanted()
{
    return getInHouse() && std::getenv("HOBJDUMP") != nullptr;
}

int32_t hiRefreshEnd()
{
    const HISTATE state = hi_getHostState();
    if (state == HISTATE_IDLE)
        return 0;
    LOCALASSERT(state == HISTATE_REFRESH || state == HISTATE_REFRESH_ABORT);
    if (state == HISTATE_REFRESH) {
        hiRefresh_setStatusMessage(RingString(kPostProcessingMsg));
        const HDevCFHolders holders;
        hiRefresh_forAllObjects(settle, nullptr);
        hiUPKOStampOpenTimestamp();
    }
    hiRefresh_freeSets();
    hitable_destroy();
    hi_setHostState(HISTATE_IDLE);
    if (hiRefresh_dumpWanted())
        LOCALASSERT(HObjs_dump("Local UPKO dump at end of hiRefreshEnd.", 0, "C:\\TEMP\\LOCUPKO3.TXT", true) == 0);
    hiRefresh_setStatusMessage(nullptr);
    return 0;
}

int32_t hiRefreshAbort()
{
    if (hi_getHostState() != HISTATE_REFRESH)
        return 0;
    hi_setHostState(HISTATE_REFRESH_ABORT);
    return hiRefreshEnd();
}
