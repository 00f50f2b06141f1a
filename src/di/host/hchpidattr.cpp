#include "di/hchpidattr.h"

#include <cstring>

#include "di/hiterat.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "relset.h"
#include "textbuf.h"

namespace {

constexpr uint32_t kIQDType = 27;
constexpr uint32_t kBasicMode = 1;
constexpr uint32_t kReconfigurable = 2;
constexpr int32_t kIQDTrace = 1318;
constexpr uint32_t kPartitionLinks =
    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;

} // namespace

bool HChpid_supportsOccupied(uint32_t typeCode)
{
    return typeCode == 7 || typeCode == 8 || (typeCode >= 17 && typeCode <= 20) || (typeCode >= 24 && typeCode <= 26);
}

const char* getDisplayNameForHcaId(uint32_t adapterId)
{
    return adapterId == 255 ? "*" : scratchText(formatString("%02X", adapterId));
}

const char* HChpid_getDisplayIQDFunction(const tagHCHPID* hchpid)
{
    LOCALASSERT(hchpid != nullptr);
    if (hchpid->ulType != kIQDType)
        return "";
    switch (hchpid->ulIQDFunction) {
    case 0:
        return "Basic Quillnet";
    case 2:
        return "IEDN Access (IQDX)";
    case 4:
        return "External Bridge";
    default:
        // The function comes from the host: an unknown one shows as nothing.
        obuTrace(kIQDTrace, __FILE__, __LINE__, "CHPID %02lX: unknown IQD function %lu",
                 static_cast<unsigned long>(hchpid->ulChpid), static_cast<unsigned long>(hchpid->ulIQDFunction));
        return "";
    }
}

int32_t HChpid_getDeviceCount(const tagHCHPID* hchpid)
{
    LOCALASSERT(hchpid != nullptr);
    int32_t count = 0;
    rel_forEach<const tagHCUCHPID>(hchpid->vlaHCuChpids, [&](const tagHCUCHPID* link) {
        if (link->lpHCu != nullptr)
            count += vla_size(link->lpHCu->vlaHDevs);
    });
    return count;
}

int32_t HCu_HChpidSet(const tagHCU* hcu, OCL* set)
{
    LOCALASSERT(hcu != nullptr);
    RelList out(set);
    rel_forEach<const tagHCUCHPID>(hcu->vlaHCuChpids, [&](const tagHCUCHPID* link) {
        if (link->lpHChpid != nullptr && HChpid_inCurrentView(link->lpHChpid))
            out.add(link->lpHChpid);
    });
    return out.size();
}

int32_t HChpid_imageSet(const tagHCHPID* hchpid, OCL* set)
{
    LOCALASSERT(hchpid != nullptr && hchpid->lpChpidProc != nullptr);
    RelList out(set);
    if (hchpid->lpChpidProc->ulConfigMode == kBasicMode) {
        out.add(hchpid->lpChpidProc);
        return out.size();
    }
    OCL parts = ocl_new(8);
    // A reconfigurable CHPID of a processor that cannot share channels may
    // move to any of its partitions.
    if (hchpid->ulAccessMode == kReconfigurable && !HProc_supportsOXIM(hchpid->lpChpidProc))
        HProc_HPartSet(hchpid->lpChpidProc, &parts);
    else
        HChpid_HPartSet(hchpid, &parts, kPartitionLinks);
    sort_HPartSetByID(parts);
    for (int32_t i = 0; i < ocl_size(parts); ++i)
        out.add(reinterpret_cast<const void*>(ocl_at(parts, i)));
    ocl_del(parts);
    return out.size();
}
