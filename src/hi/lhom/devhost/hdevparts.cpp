/*
 * Connects devices to partitions on the host first and then repeats the change on the local
 * objects. The host call follows the opening of a HOM update, and its refusal ends the work before
 * a local link is touched. After it, the partitions of each container are walked: those in the
 * request are linked to every device, the others are unlinked unless addOnly is set.
 */
#include "hi/hdevhost.h"

#include "hi/hdevothers.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hpart.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"

namespace hdevparts {
namespace {

constexpr int32_t LEVEL_MULTI_CONTAINER_PARTITIONS = 15;

int32_t sizeOf(OCL list)
{
    return list != nullptr ? ocl_size(list) : 0;
}

// A null list holds no partition, so with addOnly 0 every partition of the containers is then
// unlinked.
bool inSet(OCL partitions, const tagHPART* part)
{
    return partitions != nullptr && ocl_getIndex(partitions, reinterpret_cast<intptr_t>(part)) >= 0;
}

// Links (or unlinks) every device to the partition; the first failing
// result, else the last.
int32_t joinAll(OCL devices, tagHPART* part, bool link)
{
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(devices); i < n && rc == 0; ++i) {
        void* device = const_cast<tagHDEV*>(HDevOthersList::deviceAt(devices, i));
        rc = link ? HObjs_link(device, part) : HObjs_unlink(device, part);
    }
    return rc;
}

} // namespace
} // namespace hdevparts

int32_t HDevSet_setHPartConnections(OCL devices, OCL containers, OCL partitions, uint32_t addOnly)
{
    using namespace hdevparts;
    // The request names its partitions under their containers: without a
    // container there is nothing to set.
    if (sizeOf(devices) == 0 || sizeOf(containers) == 0)
        return 0;
    // Asked only when both lists hold more than one entry; a nonzero answer refuses the request
    // before an update is opened.
    if (sizeOf(devices) > 1 && sizeOf(containers) > 1 && hi_rhomSupports(LEVEL_MULTI_CONTAINER_PARTITIONS) != 0)
        return RH_RC_NOT_SUPPORTED;
    if (const auto opened = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return opened;
    const auto rc = static_cast<int32_t>(rhDVI_connectPartRange(devices, containers, partitions, addOnly));
    if (rh_failed(rc))
        return rc;
    int32_t result = rc;
    for (int32_t c = 0, m = sizeOf(containers); c < m; ++c) {
        OCL parts = ocl_new(8);
        HCP_HPartSet(reinterpret_cast<tagHCP*>(ocl_at(containers, c)), &parts);
        for (int32_t p = 0, n = ocl_size(parts); p < n && !rh_failed(result); ++p) {
            auto* part = reinterpret_cast<tagHPART*>(ocl_at(parts, p));
            if (inSet(partitions, part))
                result = joinAll(devices, part, true);
            else if (addOnly == 0)
                result = joinAll(devices, part, false);
        }
        // Freed before the test below, so the early return has no list left to free.
        ocl_del(parts);
        if (rh_failed(result))
            return result;
    }
    return result;
}
