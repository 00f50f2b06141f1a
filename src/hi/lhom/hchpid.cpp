#include "hi/hchpid.h"

#include <plat/text.h>

#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t CSS_COUNT = 8;

tagHCHPID* checkedChpid(tagHCHPID* chpid)
{
    return reinterpret_cast<tagHCHPID*>(HObj_check(chpid, TYPE_HCHPID));
}

} // namespace

int32_t HChpid_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCHPID, set);
}

int32_t HCP_HChpidSet(tagHCP* container, OCL* set)
{
    LOCALASSERT(set != nullptr);
    uint32_t cssId = HCP_getCSId(container);
    tagHPROC* proc = HCP_getHProc(container);
    for (int32_t i = 0, n = vla_size(proc->vlaHChpids); i < n; ++i) {
        tagHCHPID* chpid = checkedChpid(reinterpret_cast<tagHCHPID*>(vla_get(proc->vlaHChpids, i)));
        if (chpid->ulCssId == cssId)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(chpid));
    }
    return ocl_size(*set);
}

tagHCP* HChpid_getHCP(tagHCHPID* chpid)
{
    checkedChpid(chpid);
    return HProc_getHCP(chpid->lpChpidProc, chpid->ulCssId);
}

tagHCHPID* HChpid_instanceInCSS(tagHCHPID* chpid, uint32_t cssId)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN || chpid->ulCssId == cssId)
        return chpid;
    if (!obuChpidIsSpannedInCSS(chpid, cssId))
        return nullptr;
    auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    RHKey key;
    RHKey_chpid(key, proc->szProcId, chpid->ulChpid, cssId);
    tagHOBJ* instance = HFind(key);
    LOCALASSERT(instance == nullptr || instance->hdr.type == TYPE_HCHPID);
    return reinterpret_cast<tagHCHPID*>(instance);
}

tagHCHPID* HChpid_firstSpannedInstance(tagHCHPID* chpid)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN)
        return chpid;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css)) {
            HObj_check(instance, TYPE_HCHPID);
            return instance;
        }
    }
    return chpid;
}

LPCSTR HChpid_szChpid(tagHCHPID* chpid)
{
    LPSTR text = RingString(0);
    wsprintf(text, "%02.2X", checkedChpid(chpid)->ulChpid);
    return text;
}
