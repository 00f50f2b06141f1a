#include "di/hiopsys.h"

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/genericlist.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"

namespace {

bool g_regenerated = true;

int32_t shown(int32_t code)
{
    if (rh_failed(code))
        diDisplayHIError(di_boxOwner(), static_cast<uint32_t>(code));
    return code;
}

} // namespace

int32_t di_hi_rhGGI_all(const char* opsysId, const char* generic, uint32_t* count)
{
    return shown(hi_rhGGI_all(opsysId, generic, count));
}

int32_t di_hi_rhGGI_next(LHGGI* record)
{
    return shown(hi_rhGGI_next(record));
}

int32_t di_hi_rhGGI_release()
{
    return hi_rhGGI_release();
}

int32_t di_hi_generic_HDevOSSet(const LHGGI* generic, OCL* hdevOSs)
{
    const int32_t before = ocl_size(*hdevOSs);
    shown(hi_generic_HDevOSSet(generic, hdevOSs));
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
