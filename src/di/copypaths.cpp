#include "di/copypaths.h"

#include "di/cable.h"
#include "di/conintf.h"
#include "di/find.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kTrace = 80000;

bool isCopied(const ChpidMapEntry& entry)
{
    return entry.targetNumber >= 0;
}

// The cable of the source path's connection, or the anonymous-trunk flag.
void recordCable(ChpidMapEntry& entry, const tagHCHPID* chpid)
{
    entry.cable = nullptr;
    entry.anonymous = false;
    if (chpid->lpPath == nullptr)
        return;
    tagCABLE* cable = ConnectionInterface(chpid->lpPath).getConnectionCable();
    if (cable != nullptr && cable_isAnonymousTrunk(cable))
        entry.anonymous = true;
    else
        entry.cable = cable;
}

bool isPermanent(const tagHCHPID* chpid)
{
    const ConnectionInterface ci(chpid->lpPath);
    return chpid->lpPath != nullptr && ci.isConnected() && ci.isPermanentlyConnected();
}

} // namespace

tagHCHPID* diGetHChpidFromCHPIDMapTable(void* target, const ChpidMapEntry* table, int32_t index)
{
    LOCALASSERT(target != nullptr && table != nullptr && index >= 0);
    tagHCHPID* chpid = nullptr;
    switch (static_cast<tagHEADER*>(target)->type) {
    case TYPE_HPART:
        chpid = HCP_findHChpidWithID(HPart_getHCP(static_cast<tagHPART*>(target)),
                                     static_cast<uint32_t>(table[index].targetNumber));
        break;
    case TYPE_HCS:
        chpid = HCP_findHChpidWithID(static_cast<tagHCP*>(target), static_cast<uint32_t>(table[index].targetNumber));
        break;
    case TYPE_HPROC: {
        const tagVLA* chpids = static_cast<tagHPROC*>(target)->vlaHChpids;
        if (index < vla_size(chpids))
            chpid = reinterpret_cast<tagHCHPID*>(vla_get(chpids, index));
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return chpid != nullptr ? HChpid_firstSpannedInstance(chpid) : nullptr;
}

void diCollectInternalLinkageInfoForCF(int32_t count, ChpidMapEntry* table)
{
    obuTrace(kTrace, __FILE__, __LINE__, "***** %s: ", "diCollectInternalLinkageInfoForCF");
    for (int32_t i = 0; i < count; ++i) {
        ChpidMapEntry& entry = table[i];
        const tagHCHPID* partner = entry.source != nullptr ? entry.source->lpHChpidCF : nullptr;
        if (!isCopied(entry) || partner == nullptr)
            continue;
        recordCable(entry, entry.source);
        entry.permanent = isPermanent(entry.source);
        for (int32_t j = 0; j < count; ++j) {
            ChpidMapEntry& other = table[j];
            if (!isCopied(other) || other.source != partner)
                continue;
            recordCable(other, partner);
            other.permanent = entry.permanent;
            entry.internalLinkage = true;
            break;
        }
    }
}
