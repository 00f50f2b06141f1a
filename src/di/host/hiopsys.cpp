#include "di/hiopsys.h"

#include <cstring>

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/hifind.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

bool g_regenerated = true;

int32_t shown(int32_t code)
{
    if (rh_failed(code))
        diDisplayHIError(di_boxOwner(), static_cast<uint32_t>(code));
    return code;
}

void collectOfGeneric(const tagVLA* links, const char* generic, OCL* hdevOSs)
{
    for (int32_t i = 0; i < vla_size(links); ++i) {
        auto* link = reinterpret_cast<tagHDEVOS*>(vla_get(links, i));
        if (link->lpHDevOSTemp != nullptr && std::strcmp(link->lpHDevOSTemp->szGenericId, generic) == 0)
            *hdevOSs = ocl_add(*hdevOSs, reinterpret_cast<intptr_t>(link));
    }
}

} // namespace

int32_t di_hi_rhGGI_all(const char* opsysId, const char* generic, uint32_t* count)
{
    return shown(rhGGI_all(opsysId, generic, count));
}

int32_t di_hi_rhGGI_next(LHGGI* record)
{
    return shown(rhGGI_next(record));
}

int32_t di_hi_rhGGI_release()
{
    return rhGGI_release();
}

int32_t di_hi_generic_HDevOSSet(const LHGGI* generic, OCL* hdevOSs)
{
    char opsysId[sizeof generic->szOpsysId];
    char name[sizeof generic->szName];
    std::memcpy(opsysId, generic->szOpsysId, sizeof opsysId);
    std::memcpy(name, generic->szName, sizeof name);
    opsysId[sizeof opsysId - 1] = '\0';
    name[sizeof name - 1] = '\0';
    const int32_t before = ocl_size(*hdevOSs);
    if (const tagHOPSYS* opsys = hiHOpsys_find(opsysId)) {
        collectOfGeneric(opsys->vlaHDevOSs, name, hdevOSs);
        collectOfGeneric(opsys->vlaHDevOSs2, name, hdevOSs);
    }
    return ocl_size(*hdevOSs) - before;
}

bool di_hiHOpsysGen()
{
    calllog_record("di_hiHOpsysGen");
    return g_regenerated;
}

void hiopsys_setStandInResult(bool regenerated)
{
    g_regenerated = regenerated;
}
