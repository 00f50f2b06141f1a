#include "hi/hcuchpidset.h"

#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcuchpidconn.h"
#include "hi/hcuproc.h"
#include "hi/hcureload.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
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

bool linkedTo(const tagHCU* cu, const tagHCHPID* chpid)
{
    for (int32_t i = 0, n = vla_size(cu->vlaHCuChpids); i < n; ++i)
        if (reinterpret_cast<const tagHCUCHPID*>(
                HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHCuChpids, i)), TYPE_HCUCHPID))
                ->lpHChpid == chpid)
            return true;
    return false;
}

int32_t disconnectOne(tagHCU* cu, tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    // A spanned CHPID goes through its own CSS's instance only.
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, chpid->ulCssId);
    if (instance == nullptr || !linkedTo(cu, instance))
        return 0;
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(instance->lpChpidProc, TYPE_HPROC));
    const int32_t rc =
        static_cast<int32_t>(rhCOI_disconnect(proc->szProcId, instance->ulCssId, instance->ulChpid, cu->ulCuNumber));
    if (rh_failed(rc))
        return rc;
    return HCu_removeHChpidLink(cu, instance);
}

} // namespace

bool HCu_openChangeFor(const tagHCU* cu, OCL set, int32_t* rc)
{
    HObj_check(cu, TYPE_HCU);
    *rc = 0;
    if (ocl_size(set) == 0)
        return false;
    *rc = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    return *rc == 0;
}

LHCOI HCu_connectionRecord(const tagHCU* cu, const HCuChpidConnEntry& entry)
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

void HCu_disconnectHDevsFromHParts(tagHCU* cu)
{
    if (hi_rhomSupports(LEVEL_DEVICE_PARTITIONS) != 0)
        return;
    for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i)
        HDev_disconnectAllHParts(
            reinterpret_cast<tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV)));
}

int32_t HCu_connectHChpidSet(tagHCU* cu, OCL entries)
{
    if (int32_t opened = 0; !HCu_openChangeFor(cu, entries, &opened))
        return opened;
    const int32_t n = ocl_size(entries);
    std::vector<LHCOI> records;
    for (int32_t i = 0; i < n; ++i)
        records.push_back(HCu_connectionRecord(cu, entryAt(entries, i)));
    rhCtxt* ctxt = nullptr;
    const int32_t rc = static_cast<int32_t>(rhCOI_connectRange(&ctxt, static_cast<uint32_t>(n), records.data()));
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;
    // Only now: a refused request must leave the links the host still has.
    HCu_disconnectHDevsFromHParts(cu);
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

int32_t HIHostCalls::HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids)
{
    if (int32_t opened = 0; !HCu_openChangeFor(cu, chpids, &opened))
        return opened;
    for (int32_t i = 0, n = ocl_size(chpids); i < n; ++i)
        if (const int32_t rc = disconnectOne(cu, reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i))); rh_failed(rc))
            return rc;
    LOCALASSERT(cu->vlaHDevs != nullptr && !vla_holdsLongs(cu->vlaHDevs));
    OCL devices = ocl_new(vla_size(cu->vlaHDevs));
    for (int32_t i = 0, m = vla_size(cu->vlaHDevs); i < m; ++i)
        devices = ocl_add(devices, reinterpret_cast<intptr_t>(
                                       HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV)));
    const int32_t rc = HDevSet_deleteGhostHDevProcs(devices);
    ocl_del(devices);
    return rc;
}
