// CHPIDs aggregated onto one: the host says which CHPIDs that affects, and
// once it agreed the sources give up their control units.
#include <vector>

#include "chpidlinks.h"
#include "hi/hchpidhost.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

// The target's host record, under the type it is to have.
int32_t targetRecord(tagHCHPID* target, LHCPI* record)
{
    void* cached = nullptr;
    if (const int32_t rc = HObj_getLHObj(target, &cached, &lhCPICache); rh_failed(rc))
        return rc;
    *record = *static_cast<const LHCPI*>(cached);
    return 0;
}

// The sources, all of the target's processor, as a list under the target's
// processor and CSS.
chpidhost::ChpidList sourceList(const tagHCHPID* target, OCL sources)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0, n = ocl_size(sources); i < n; ++i) {
        const tagHCHPID* source = chpidhost::chpidAt(sources, i);
        LOCALASSERT(source->lpChpidProc == target->lpChpidProc);
        ids.push_back(source->ulChpid);
    }
    return chpidhost::ChpidList(chpidhost::procOf(target)->szProcId, target->ulCssId, ids);
}

template <typename T> T* memberAt(const tagVLA* array, int32_t i, OBJTYPEID type)
{
    return reinterpret_cast<T*>(HObj_check(reinterpret_cast<void*>(vla_get(array, i)), type));
}

// The source's control-unit links go, and with them the partition links
// of those control units' devices; its port keeps no channel-to-channel
// control unit.
void releaseSource(tagHCHPID* source)
{
    while (vla_size(source->vlaHCuChpids) > 0) {
        auto* link = memberAt<tagHCUCHPID>(source->vlaHCuChpids, 0, TYPE_HCUCHPID);
        tagHCU* cu = link->lpHCu;
        HObjs_unlink(link, source);
        HObjs_unlink(link, cu);
        HCuChpid_destroy(link);
        for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i)
            HDev_disconnectAllHParts(memberAt<tagHDEV>(cu->vlaHDevs, i, TYPE_HDEV));
    }
    tagHPORT* port = source->lpHPort;
    if (port == nullptr)
        return;
    while (vla_size(port->vlaHCus) > 0) {
        auto* cu = memberAt<tagHCU>(port->vlaHCus, 0, TYPE_HCU);
        LOCALASSERT(HCu_isCTC(cu));
        HObjs_unlink(cu, port);
    }
}

} // namespace

int32_t hiHChpid_aggregateQuery(tagHCHPID* target, uint32_t newType, OCL sources, OCL* affected)
{
    HObj_check(target, TYPE_HCHPID);
    LOCALASSERT(affected != nullptr);
    const chpidhost::ChpidList list = sourceList(target, sources);
    LHCPI record{};
    if (const int32_t rc = targetRecord(target, &record))
        return rc;
    record.ulType = static_cast<int32_t>(newType);
    LHCX2* result = nullptr;
    const auto rc = static_cast<int32_t>(rhCPI_aggregateQuery(&record, list.get(), &result));
    if (rh_failed(rc) || result == nullptr)
        return rc;
    // All are found before any is appended: a list naming a CHPID the model
    // lacks adds none.
    std::vector<tagHCHPID*> found;
    for (uint32_t i = 0; i < result->ulCount; ++i) {
        tagHCHPID* chpid = hiHChpid_find(result->szKey, result->ulKeyNr, result->aEntries[i].ulNr);
        if (chpid == nullptr) {
            op_freeMem(result);
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        }
        found.push_back(chpid);
    }
    op_freeMem(result);
    for (tagHCHPID* chpid : found)
        *affected = ocl_add(*affected, reinterpret_cast<intptr_t>(chpid));
    return rc;
}

int32_t hiHChpid_aggregate(tagHCHPID* target, OCL sources)
{
    HObj_check(target, TYPE_HCHPID);
    const chpidhost::ChpidList list = sourceList(target, sources);
    LHCPI record{};
    if (const int32_t rc = targetRecord(target, &record))
        return rc;
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    rhCtxt* ctxt = nullptr;
    const auto rc = static_cast<int32_t>(rhCPI_aggregate(&ctxt, &record, list.get()));
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;
    for (int32_t i = 0, n = ocl_size(sources); i < n; ++i)
        releaseSource(chpidhost::chpidAt(sources, i));
    if (const int32_t loaded = reply.load())
        return loaded;
    return rc;
}
