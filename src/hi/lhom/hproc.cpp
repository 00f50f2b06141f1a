#include "hi/hproc.h"

#include <cstring>

#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t MULTI_CSS = 'Y';

const tagHPROC* checkedProc(const tagHPROC* proc)
{
    return reinterpret_cast<const tagHPROC*>(HObj_check(proc, TYPE_HPROC));
}

} // namespace

bool HProc_isXMP(const tagHPROC* proc)
{
    return checkedProc(proc)->eMultiCSS == MULTI_CSS;
}

tagHCP* HProc_getHCP(tagHPROC* proc, uint32_t cssId)
{
    if (vla_size(checkedProc(proc)->vlaHCSs) == 0)
        return reinterpret_cast<tagHCP*>(proc);
    for (int32_t i = 0, n = vla_size(proc->vlaHCSs); i < n; ++i) {
        auto* cs = reinterpret_cast<tagHCS*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHCSs, i)), TYPE_HCS));
        if (cs->ulCssId == cssId)
            return reinterpret_cast<tagHCP*>(cs);
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

int32_t HProc_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HPROC, set);
}

int32_t HProc_HCSSet(tagHPROC* proc, OCL* set)
{
    LOCALASSERT(set != nullptr);
    return vla_copyToOcl(checkedProc(proc)->vlaHCSs, set);
}

int32_t HCS_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCS, set);
}

int32_t HCP_allSet(OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        if (HProc_isXMP(proc))
            HProc_HCSSet(proc, set);
        else
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(proc));
    }
    return ocl_size(*set);
}

void HProc_sortHCSs(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) -> int32_t {
        const uint32_t x = reinterpret_cast<const tagHCS*>(HObj_check(reinterpret_cast<void*>(a), TYPE_HCS))->ulCssId;
        const uint32_t y = reinterpret_cast<const tagHCS*>(HObj_check(reinterpret_cast<void*>(b), TYPE_HCS))->ulCssId;
        return x > y ? 1 : (x < y ? -1 : 0);
    });
}

namespace {
bool g_supportsOSDPRIO = false;
} // namespace

bool HProc_supportsOSDPRIO(const tagHPROC* /*proc*/)
{
    return g_supportsOSDPRIO;
}

bool HProc_setSupportsOSDPRIOStandIn(bool supports)
{
    const bool previous = g_supportsOSDPRIO;
    g_supportsOSDPRIO = supports;
    return previous;
}

bool HProc_supportsCascading(const tagHPROC* proc)
{
    HObj_check(proc, TYPE_HPROC);
    for (const char* type : {"6427", "6429", "6436"})
        if (std::strcmp(proc->szProcUnit, type) == 0)
            return true;
    return HProc_isXMP(proc);
}
