// A spanned CHPID's instances in the other channel subsystems of its span,
// found by key, and the one the context menu asks for located.
#include "hi/hchpid.h"
#include "hi/hobj.h"
#include "main/objcatalogue.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"

namespace {

constexpr int32_t LOCATE_FIRST_CONNECTED = 1;
constexpr int32_t LOCATE_PREVIOUS = 2;
constexpr int32_t LOCATE_NEXT = 3;

// The CHPID's instance in the subsystem of its span; null, traced, when the
// host data lack it.
tagHCHPID* instanceIn(tagHCHPID* chpid, uint32_t css)
{
    if (!obuChpidIsSpannedInCSS(chpid, css))
        return nullptr;
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
    if (instance == nullptr)
        imt_printf("locate spanned CHPID %s: no instance in channel subsystem %u", HChpid_szChpid(chpid), css);
    return instance;
}

void locatePath(HWND parent, tagHCHPID* instance)
{
    OclTemplate<tagHEADER> paths(1);
    if (instance->lpPath != nullptr)
        paths.add(record_header(instance->lpPath));
    locateObjects(parent, paths.getOcl());
}

} // namespace

bool locateSpannedChpid(HWND parent, tagHCHPID* chpid, int32_t direction)
{
    HObj_check(chpid, TYPE_HCHPID);
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return true;
    const auto own = static_cast<int32_t>(chpid->ulCssId);
    if (direction == LOCATE_FIRST_CONNECTED) {
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            tagHCHPID* instance = instanceIn(chpid, css);
            if (instance != nullptr && instance->lpPath != nullptr && instance->lpPath->lConnCount != 0) {
                locatePath(parent, instance);
                break;
            }
        }
        return true;
    }
    LOCALASSERT(direction == LOCATE_PREVIOUS || direction == LOCATE_NEXT);
    const int32_t step = direction == LOCATE_NEXT ? 1 : -1;
    for (int32_t css = own + step; css >= 0 && css < static_cast<int32_t>(CSS_COUNT); css += step) {
        if (tagHCHPID* instance = instanceIn(chpid, static_cast<uint32_t>(css))) {
            locatePath(parent, instance);
            break;
        }
    }
    return true;
}
