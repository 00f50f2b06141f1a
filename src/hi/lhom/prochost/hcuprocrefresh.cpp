#include "hi/hcuproc.h"

#include "hi/hcu.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

void appendGhostsOf(tagHCU* cu, OCL* ghosts)
{
    OCL reached = ocl_new(0);
    hiHCu_HCPSetViaHChpids_noDels(cu, &reached);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(
            HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHCuProcs, i)), TYPE_HCUPROC));
        if (ocl_getIndex(reached, reinterpret_cast<intptr_t>(HCuProc_getHCP(attachment))) < 0)
            *ghosts = ocl_add(*ghosts, reinterpret_cast<intptr_t>(attachment));
    }
    ocl_del(reached);
}

int32_t loadFromHost()
{
    uint32_t count = 0, cais = 0;
    auto rc = static_cast<int32_t>(rhCUI_all(&count, &cais));
    if (!rh_failed(rc))
        for (uint32_t i = 0; i < cais; ++i) {
            LHCAI record{};
            if (const int32_t next = rhCUI_nextCAI(&record)) {
                rc = next;
                break;
            }
            if (const int32_t loaded = LHOBJ_loadRecord(LHT_CAI, lh_addLHCAI(&record))) {
                rc = loaded;
                break;
            }
        }
    LOCALASSERT(rhCUI_release() == 0);
    return rc;
}

} // namespace

int32_t HCuProc_ghostSet(OCL cus, OCL* ghosts)
{
    LOCALASSERT(ghosts != nullptr && *ghosts != nullptr);
    OCL all = nullptr;
    if (cus == nullptr) {
        all = ocl_new(0);
        HCu_allSet(&all);
        cus = all;
    }
    for (int32_t i = 0, n = ocl_size(cus); i < n; ++i)
        appendGhostsOf(reinterpret_cast<tagHCU*>(HObj_check(reinterpret_cast<void*>(ocl_at(cus, i)), TYPE_HCU)),
                       ghosts);
    if (all != nullptr)
        ocl_del(all);
    return ocl_size(*ghosts);
}

int32_t refreshHCuProcFromLHCAI_callback(void* record, void*, void*, void*)
{
    const auto* cai = static_cast<const LHCAI*>(record);
    // The cache came from the file: a record the loader refuses is passed
    // over, the others still load.
    if (LHOBJ_loadRecord(LHT_CAI, cai) != 0)
        obuTrace(HCUPROC_TRACE, __FILE__, __LINE__, "$cu$ cached attachment of cu %04lX to %s.%lu skipped: %ld ranges",
                 static_cast<unsigned long>(cai->ulCuNumber), cai->szProcId, static_cast<unsigned long>(cai->ulCssId),
                 static_cast<long>(cai->ulRangeCount));
    return 1;
}

int32_t HCuProc_refreshAllOnHost()
{
    LOCALASSERT(objs_getCAIsNeedRefreshing());
    msgstack_pushMessage("Refreshing CUADD and unitadd range data...");
    int32_t rc = 0;
    if (getConfigIsProd())
        lh_forAllCachedRecords(&lhCAICache, true, refreshHCuProcFromLHCAI_callback, nullptr, nullptr, nullptr);
    else
        rc = loadFromHost();
    msgstack_popMessage();
    return rc;
}
