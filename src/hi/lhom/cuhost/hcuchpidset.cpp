#include "hi/hcuchpidset.h"

#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcuchpidconn.h"
#include "hi/hcuproc.h"
#include "hi/hcureload.h"
#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

constexpr int32_t LEVEL_DEVICE_PARTITIONS = 8;

const HCuChpidConnEntry& entryAt(OCL entries, int32_t i)
{
    const auto* entry = reinterpret_cast<const HCuChpidConnEntry*>(ocl_at(entries, i));
    LOCALASSERT(entry != nullptr);
    return *entry;
}

LHCOI connectionOf(const tagHCU* cu, const HCuChpidConnEntry& entry)
{
    const auto* chpid = reinterpret_cast<const tagHCHPID*>(HObj_check(entry.chpid, TYPE_HCHPID));
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    LHCOI record{};
    record.ulChpid = static_cast<int32_t>(chpid->ulChpid);
    std::memcpy(record.szProcId, proc->szProcId, sizeof record.szProcId);
    record.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
    record.eDLAFlg = static_cast<int32_t>(entry.eDLAFlg);
    record.ulDLA = static_cast<int32_t>(entry.ulDLA);
    record.eDLA2ByteFlg = static_cast<int32_t>(entry.eDLA2ByteFlg);
    record.ulCssId = static_cast<int32_t>(chpid->ulCssId);
    return record;
}

void disconnectDevicesFromPartitions(tagHCU* cu)
{
    for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i)
        HDev_disconnectAllHParts(
            reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV)));
}

} // namespace

int32_t HCu_connectHChpidSet(tagHCU* cu, OCL entries)
{
    HObj_check(cu, TYPE_HCU);
    const int32_t n = ocl_size(entries);
    if (n == 0)
        return 0;
    if (const int32_t rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    std::vector<LHCOI> records;
    for (int32_t i = 0; i < n; ++i)
        records.push_back(connectionOf(cu, entryAt(entries, i)));
    rhCtxt* ctxt = nullptr;
    const int32_t rc = static_cast<int32_t>(rhCOI_connectRange(&ctxt, static_cast<uint32_t>(n), records.data()));
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;
    // Only now: a refused request must leave the links the host still has.
    if (hi_rhomSupports(LEVEL_DEVICE_PARTITIONS) == 0)
        disconnectDevicesFromPartitions(cu);
    if (const int32_t loaded = reply.load())
        return loaded;
    if (reply.count(LHT_COI) < static_cast<uint32_t>(n))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
    for (int32_t i = 0; i < n; ++i) {
        tagHCP* container = HChpid_getHCP(entryAt(entries, i).chpid);
        if (HCuProc_find(cu, container) != nullptr)
            continue;
        if (const int32_t reloaded = HCu_reloadWithAttachments(cu))
            return reloaded;
        if (const int32_t implied = HCu_createImpliedHDevProcs(cu, container))
            return implied;
        break;
    }
    return rc;
}
