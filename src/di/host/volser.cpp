#include "di/volser.h"

#include "hi/hobj.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"
#include "physrec.h"

namespace {

// Bit 0 of the host device's flags: its VOLSER holds the host's value.
constexpr uint16_t HDEV_VOLSER_VALID = 0x1;

} // namespace

tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device)
{
    PHYSREC_CHECK(device, TYPE_HDEV);
    tagDEVICE* physical = device->lpDevice;
    PHYSREC_CHECK(physical, TYPE_DEVICE);
    if (objs_getVOLSERPropagationSuppressed() && !HObj_isNew(device))
        return nullptr;
    if ((device->wHDevFlags & HDEV_VOLSER_VALID) == 0)
        return nullptr;
    physrec_save(physical);
    safe_lstrcpy(physical->szVOLSER, device->szVOLSER, sizeof(physical->szVOLSER));
    return physical;
}
