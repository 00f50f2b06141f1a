#include "hi/hcu.h"

#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/vla.h"

int32_t HChpid_HCuSet(const tagHCHPID* chpid, OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    HObj_check(chpid, TYPE_HCHPID);
    const tagVLA* links = chpid->vlaHCuChpids;
    for (int32_t i = 0; links != nullptr && i < vla_size(links); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(links, i));
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(link->lpHCu));
    }
    return ocl_size(*list);
}
