#include "hostdelete.h"

#include "di/dierror.h"
#include "di/resync.h"
#include "hi/rhcalls.h"

bool hostDelete_set(HWND window, OCL hobjs, int32_t deleteOnHost)
{
    const int32_t code = resync_deleteHObjs(window, hobjs, deleteOnHost);
    if (!rh_failed(code))
        return true;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

bool hostDelete_one(HWND window, void* hobj, int32_t deleteOnHost)
{
    OCL one = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(hobj));
    const bool deleted = hostDelete_set(window, one, deleteOnHost);
    ocl_del(one);
    return deleted;
}
