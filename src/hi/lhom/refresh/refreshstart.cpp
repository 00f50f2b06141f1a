// The start of a refresh: the model marked and its rebuilt links saved and
// broken, the UPKO read, the changes collected. A failed read abandons the
// refresh; its marks are logged for the caller's backout.
#include "savedlinks.h"

#include "hi/hdev.h"
#include "hi/hidump.h"
#include "hi/hilink.h"
#include "hi/hilists.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kInProgressMsg = 6977;
constexpr int32_t kTableMsg = 6978;
constexpr int32_t kAnalyzingMsg = 6979;
constexpr int32_t kNewLinksBit = 0x800000;

void dump(const char* title, const char* path)
{
    LOCALASSERT(HObjs_dump(title, 0, path, true) == 0);
}

// Read again whole by the OS data's own reader.
bool rereadWhole(uint32_t type)
{
    return type == TYPE_HOPSYS || type == TYPE_HEDT || type == TYPE_HESOTERIC || type == TYPE_HDEVOS;
}

int32_t markObject(tagHEADER* record, void* data)
{
    tagHOBJ* hobj = HObj_check(record);
    LOCALASSERT(!getUPKOLoad() && hobj->wStatus == HOBJS_INIT);
    if (rereadWhole(record->type)) {
        hiHObj_isolateLogicallyAndDestroy(hobj);
        return 1;
    }
    if (record->type == TYPE_HDEVOSTEMP || record->type == TYPE_HDEVOSPARM)
        return 1;
    if (const int32_t rc = hiRefresh_saveAndBreakLinks(hobj); rh_failed(rc)) {
        *static_cast<int32_t*>(data) = rc;
        return 0;
    }
    undo_save(record);
    hobj->wStatus |= HOBJS_STATUS_UNKNOWN;
    return 1;
}

bool anyNewLinks()
{
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    return (sets.hdevHCu != nullptr && sta_size(sets.hdevHCu) != 0) ||
           (sets.hportHChpid != nullptr && ocl_size(sets.hportHChpid) != 0) ||
           (sets.hportHPort != nullptr && ocl_size(sets.hportHPort) != 0) ||
           (sets.hcuHPort != nullptr && ocl_size(sets.hcuHPort) != 0) ||
           (sets.cfHChpidHChpid != nullptr && ocl_size(sets.cfHChpidHChpid) != 0);
}

int32_t abandon(int32_t rc)
{
    hiRefresh_setStatusMessage(nullptr);
    LOCALASSERT(hiRefreshAbort() == 0);
    return rc;
}

} // namespace

int32_t hiRefreshStart()
{
    LOCALASSERT(hi_getHostState() == HISTATE_IDLE);
    hi_setHostState(HISTATE_REFRESH);
    hiRefresh_readSettings();
    hiRefresh_setStatusMessage(RingString(kInProgressMsg));
    const HiNewLinkSets& sets = hiRefresh_newLinkSets();
    HiSavedLinks& saved = hiRefresh_savedLinks();
    LOCALASSERT(sets.hdevHCu == nullptr && sets.hportHChpid == nullptr && sets.hportHPort == nullptr &&
                sets.hcuHPort == nullptr && sets.cfHChpidHChpid == nullptr && saved.missingPeers == nullptr);
    if (hiRefresh_dumpWanted())
        dump("Local UPKO dump at start of hiRefreshStart.", "C:\\TEMP\\LOCUPKO1.TXT");
    LOCALASSERT(GstaHiUpdates == nullptr || sta_size(GstaHiUpdates) == 0);
    if (GstaHiUpdates == nullptr)
        GstaHiUpdates = sta_new(0, HI_UPDATES_GROWTH, 0);
    HDev_breakCFChpidDevLinks(nullptr);
    int32_t rc = 0;
    hiRefresh_forAllObjects(markObject, &rc);
    if (rh_failed(rc))
        return abandon(rc);
    hitable_create();
    hitable_fill(RingString(kTableMsg));
    saved.missingPeers = ocl_new(0);
    if (rc = hiRefresh_readUPKO(); rh_failed(rc))
        return abandon(rc);
    if (hiRefresh_unresolvedPeers() != 0)
        return abandon(static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    saved.missingPeers = ocl_deepDelete(saved.missingPeers);
    hiRefresh_setStatusMessage(RingString(kAnalyzingMsg));
    if (rc = hiRefresh_collectChanges(); rh_failed(rc))
        return abandon(rc);
    if (hiRefresh_dumpWanted()) {
        LOCALASSERT(HObjs_dumpSta("Dump of GstaHiUpdates at end of refresh/localUPKO_cleanup.", GstaHiUpdates,
                                  "C:\\TEMP\\HIUPDOCL.TXT") == 0);
        dump("Local UPKO dump at end of hiRefreshStart.", "C:\\TEMP\\LOCUPKO2.TXT");
        LOCALASSERT(HObjs_dumpNewLinks("C:\\TEMP\\HLINKS.TXT") == 0);
        LOCALASSERT(HObjs_dumpKeyTables("C:\\TEMP\\HTABLE.TXT") == 0);
    }
    hiRefresh_setStatusMessage(nullptr);
    int32_t result = 0;
    if (sta_size(GstaHiUpdates) != 0 || anyNewLinks())
        result |= kNewLinksBit;
    hitable_destroy();
    return result;
}
