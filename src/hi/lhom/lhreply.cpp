#include "hi/lhreply.h"

#include "hi/hchpid.h"
#include "hi/hlinkloaded.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"

namespace {

// Loads one record of the pass's type; a new object is linked to its
// processor.
int32_t loadRecord(int32_t type, const void* record)
{
    switch (type) {
    case LHT_PRI: {
        tagHPROC* proc = nullptr;
        return HProc_updateFromLHPRI(&proc, static_cast<const LHPRI*>(record));
    }
    case LHT_CSS: {
        tagHCS* css = nullptr;
        const auto* r = static_cast<const LHCSSI*>(record);
        HCS_updateFromLHCSS(&css, r);
        return css->lpHProc == nullptr ? HCS_linkLoaded(css, r) : 0;
    }
    case LHT_PAI: {
        tagHPART* part = nullptr;
        const auto* r = static_cast<const LHPAI*>(record);
        HPart_updateFromLHPAI(&part, r);
        return part->lpHProc == nullptr ? HPart_linkLoaded(part, r) : 0;
    }
    case LHT_CPI: {
        tagHCHPID* chpid = nullptr;
        const auto* r = static_cast<const LHCPI*>(record);
        HChpid_updateFromLHCPI(&chpid, r);
        return chpid->lpChpidProc == nullptr ? HChpid_linkLoaded(chpid, r) : 0;
    }
    default:
        return 0;
    }
}

} // namespace

int32_t LHOBJ_loadReply(rhCtxt* ctxt, uint32_t (&counts)[LH_TYPE_COUNT + 1])
{
    for (uint32_t& c : counts)
        c = 0;
    if (ctxt == nullptr)
        return 0;
    // Records that others hang on come first.
    constexpr int32_t kPasses[] = {LHT_PRI, LHT_CSS, LHT_PAI, LHT_CPI, 0};
    for (int32_t pass : kPasses) {
        rhCtxt_seekToFirst(ctxt);
        int32_t type = 0;
        while (rhCtxt_nextLHObj(ctxt, &type) != 0) {
            const bool loaded = type == LHT_PRI || type == LHT_CSS || type == LHT_PAI || type == LHT_CPI;
            if (type < 1 || type > LH_TYPE_COUNT || (pass == 0 ? loaded : type != pass))
                continue;
            ++counts[type];
            uint32_t size = 0;
            if (const int32_t rc = loadRecord(type, rhCtxt_LHObj(ctxt, &size)))
                return rc;
        }
    }
    return 0;
}

uint32_t HIRHReplyLoader::count(int32_t lhType) const
{
    LOCALASSERT(lhType >= 1 && lhType <= LH_TYPE_COUNT);
    return counts_[lhType];
}
