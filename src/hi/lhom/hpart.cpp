#include "hi/hpart.h"

#include "hi/hobj.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/vla.h"

int32_t HPart_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HPART, set);
}

int32_t HCP_HPartSet(tagHCP* container, OCL* set)
{
    LOCALASSERT(set != nullptr);
    uint32_t cssId = HCP_getCSId(container);
    tagHPROC* proc = HCP_getHProc(container);
    for (int32_t i = 0, n = vla_size(proc->vlaHParts); i < n; ++i) {
        auto* part =
            reinterpret_cast<tagHPART*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHParts, i)), TYPE_HPART));
        if (part->ulCssId == cssId)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(part));
    }
    return ocl_size(*set);
}

tagHCP* HPart_getHCP(tagHPART* part)
{
    HObj_check(part, TYPE_HPART);
    return HProc_getHCP(part->lpHProc, part->ulCssId);
}
