// The cabling of one added CU-CHPID link: a CU interface of the unit's
// segment cabled to the CHPID's path where the plant does not say otherwise.
#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/resyncadd.h"
#include "di/resynclinks.h"
#include "di/tambolink.h"
#include "di/view.h"
#include "hi/hcuport.h"
#include "hi/hsctc.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"

namespace resynccuchpid {
namespace {

constexpr int32_t kResyncAddTrace = 1326;

CuChpidCabling skip(const tagHCUCHPID* link, const char* why)
{
    obuTrace(kResyncAddTrace, __FILE__, __LINE__, "CU %04lX to CHPID %02lX skipped: %s",
             static_cast<unsigned long>(link->lpHCu != nullptr ? link->lpHCu->ulCuNumber : 0),
             static_cast<unsigned long>(link->lpHChpid != nullptr ? link->lpHChpid->ulChpid : 0), why);
    return CuChpidCabling::Skipped;
}

bool segmentReaches(const tagSEGMENT* segment, const tagPATH* path)
{
    OclTemplate<tagPATH> paths(16);
    segment_pathSet(segment, paths.getOclRef());
    segment_addSpannedPathSet(segment, paths.getOclRef());
    for (int32_t i = 0; i < paths.size(); ++i)
        if (paths.at(i) == path)
            return true;
    return false;
}

bool hasPhysicalConnection(const tagPATH* path)
{
    return path->lConnCount > 0;
}

// The CU-interface type the path's interface kind asks for, or 0 when
// nothing is to be cabled; -1 for a kind the rule does not know.
int32_t cuIntTypeFor(tagPATH* path)
{
    switch (path->lInterfaceType) {
    case 0:
        return 0;
    case INTTYPE_PARALLEL:
        return findDanglingPatchport(path) != nullptr ? 0 : INTTYPE_PARALLEL;
    case INTTYPE_SERIAL:
        if (!path_requiresConverters(path))
            return !hasPhysicalConnection(path) || findDanglingPatchport(path) != nullptr ? INTTYPE_SERIAL : 0;
        return !hasPhysicalConnection(path) || logcableSrc_getSPConverter(path) != nullptr ? INTTYPE_PARALLEL : 0;
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        return hasPhysicalConnection(path) ? 0 : path->lInterfaceType;
    default:
        return -1;
    }
}

// A spanned CHPID is cabled on the path of its lowest instance that has
// one, and not at all once any instance is cabled.
tagPATH* targetPath(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return chpid->lpPath;
    const std::vector<tagPATH*> paths = resync_spannedInstancePaths(chpid);
    for (const tagPATH* path : paths)
        if (hasPhysicalConnection(path))
            return nullptr;
    return paths.empty() ? nullptr : paths.front();
}

} // namespace
} // namespace resynccuchpid

CuChpidCabling resync_cableHCuChpid(tagHCUCHPID* link)
{
    using namespace resynccuchpid;
    tagHCU* hcu = link->lpHCu;
    tagHCHPID* chpid = link->lpHChpid;
    if (hcu == nullptr || chpid == nullptr)
        return skip(link, "the link lacks its CU or CHPID");
    if (hcu->lpCtrlunit == nullptr || hcu->lpCtrlunit->lpCtrlunitSegment == nullptr)
        return skip(link, "the CU lies in no segment");
    if (chpid->lpPath == nullptr)
        return skip(link, "the CHPID is bound to no channel path");
    if (!HChpid_inCurrentView(chpid) || hcu->eCFFlag == 'Y' || HCu_isCTC(hcu) || HCu_isInternalSwitchCU(hcu))
        return CuChpidCabling::Left;
    tagSEGMENT* segment = hcu->lpCtrlunit->lpCtrlunitSegment;
    tagPATH* path = chpid->lpPath;
    if (segmentReaches(segment, path))
        return CuChpidCabling::Left;
    // Through the switch: the CU-port links cable it.
    if (HChpid_isTambo(chpid) && chpid->eDynamicSwIdPresent == 'Y' && link->eDLAFlg == 'Y')
        return CuChpidCabling::Left;
    const int32_t type = cuIntTypeFor(path);
    if (type < 0)
        return skip(link, "the channel path has an interface kind of its own");
    if (type == 0)
        return CuChpidCabling::Left;
    tagCUINT* cuInt = segment_findOrAddCuInt(segment, type);
    if (cuInt == nullptr)
        return CuChpidCabling::Left;
    tagPATH* target = targetPath(chpid);
    if (target == nullptr)
        return CuChpidCabling::Left;
    if (!cmInt_connectPhysically(&cuInt->cm, reinterpret_cast<tagPHYSOBJ*>(target), -1, nullptr)) {
        obuTrace(kResyncAddTrace, __FILE__, __LINE__, "CU %04lX to CHPID %02lX: the plant refused the connection",
                 static_cast<unsigned long>(hcu->ulCuNumber), static_cast<unsigned long>(chpid->ulChpid));
        return CuChpidCabling::Left;
    }
    return CuChpidCabling::Cabled;
}
