#include "hi/hcudevset.h"

#include "hi/hcuchpidconn.h"
#include "hi/hcuchpidset.h"
#include "hi/hdev.h"
#include "hi/hdevothers.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"

namespace hcudevset {
namespace {

constexpr int32_t LEVEL_DEVICE_PARTITIONS = 8;

tagHDEV* deviceAt(OCL devices, int32_t i)
{
    return const_cast<tagHDEV*>(HDevOthersList::deviceAt(devices, i));
}

} // namespace
} // namespace hcudevset

int32_t HCu_connectHDevSet(tagHCU* cu, OCL devices)
{
    if (int32_t opened = 0; !HCu_openChangeFor(cu, devices, &opened))
        return opened;
    HDevOthersList others(devices);
    rhCtxt* ctxt = nullptr;
    const int32_t rc =
        static_cast<int32_t>(rhDVI_connectCURange(&ctxt, cu->ulCuNumber, others.firstId(), others.get()));
    HIRHReplyLoader reply(ctxt);
    if (rh_failed(rc))
        return rc;
    // Only now: a refused request must leave the links the host still has.
    const int32_t n = ocl_size(devices);
    if (hi_rhomSupports(hcudevset::LEVEL_DEVICE_PARTITIONS) == 0)
        for (int32_t i = 0; i < n; ++i)
            HDev_disconnectAllHParts(hcudevset::deviceAt(devices, i));
    if (const int32_t loaded = reply.load())
        return loaded;
    for (int32_t i = 0; i < n; ++i)
        if (const int32_t linked = HObjs_link(hcudevset::deviceAt(devices, i), cu))
            return linked;
    return HCu_createImpliedHDevProcs(cu, nullptr);
}

int32_t HCu_disconnectHDevSet(tagHCU* cu, OCL devices)
{
    if (int32_t opened = 0; !HCu_openChangeFor(cu, devices, &opened))
        return opened;
    HDevOthersList others(devices);
    const int32_t rc = static_cast<int32_t>(rhDVI_disconCURange(cu->ulCuNumber, others.firstId(), others.get()));
    if (rh_failed(rc))
        return rc;
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i)
        if (const int32_t unlinked = HObjs_unlink(hcudevset::deviceAt(devices, i), cu))
            return unlinked;
    return HDevSet_deleteGhostHDevProcs(devices);
}
