#include "di/volser.h"

#include <cstring>

#include "di/importh.h"
#include "discrepancylist.h"
#include "hi/hdev.h"
#include "hi/histatusshown.h"
#include "hi/hobj.h"
#include "importdisc.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"
#include "objs/utilwin.h"
#include "physrec.h"
#include "textbuf.h"

namespace volser {
namespace {

// Bit 0 of the host device's flags: its VOLSER holds the host's value.
constexpr uint16_t HDEV_VOLSER_VALID = 0x1;
constexpr int32_t kVolserTrace = 1328;
constexpr int32_t kWaitCursor = 32514;

// Column 0 the physical VOLSER, column 1 the host's; a choice of column 0
// goes to the host, one of column 1 into the physical device.
class VOLSERReconciliationDiscrepancyList final : public DiscrepancyList {
public:
    bool resolve(HWND window) override { return import_resolveVOLSERs(window, this, true); }
};

} // namespace
} // namespace volser

DiscrepancyList* diVOLSER_newReconciliationDiscLst()
{
    ScopedCursor wait(volser::kWaitCursor);
    const HIStatusShown shown("Checking for PWS file/UPKO VOLSER discrepancies...");
    auto* list = new volser::VOLSERReconciliationDiscrepancyList;
    OclTemplate<tagHDEV> devices(64);
    HDev_allSet(devices.getOclRef());
    for (int32_t i = 0; i < devices.size(); ++i) {
        tagHDEV* hdev = devices.at(i);
        RECORD_CHECK(hdev, TYPE_HDEV);
        const tagDEVICE* physical = hdev->lpDevice;
        if (physical == nullptr) {
            // Placement can leave a device of a refresh unbound, and the
            // list is built on every open.
            obuTrace(volser::kVolserTrace, __FILE__, __LINE__, "device %08lX is unbound, its VOLSER not compared",
                     static_cast<unsigned long>(hdev->ulDevId));
            continue;
        }
        RECORD_CHECK(physical, TYPE_DEVICE);
        const std::string physicalVolser = fieldText(physical->szVOLSER);
        const std::string hostVolser = fieldText(hdev->szVOLSER);
        if (physicalVolser == hostVolser)
            continue;
        const std::string number = formatString("%04.4lX", static_cast<unsigned long>(hdev->ulDevId >> 16));
        import_addRow(list, hdev, import_deviceRowText(number.c_str(), hdev).c_str(), physicalVolser.c_str(),
                      hostVolser.c_str());
    }
    return list;
}

tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device)
{
    RECORD_CHECK(device, TYPE_HDEV);
    tagDEVICE* physical = device->lpDevice;
    RECORD_CHECK(physical, TYPE_DEVICE);
    if (objs_getVOLSERPropagationSuppressed() && !HObj_isNew(device))
        return nullptr;
    if ((device->wHDevFlags & volser::HDEV_VOLSER_VALID) == 0)
        return nullptr;
    physrec_save(physical);
    safe_lstrcpy(physical->szVOLSER, device->szVOLSER, sizeof(physical->szVOLSER));
    return physical;
}
