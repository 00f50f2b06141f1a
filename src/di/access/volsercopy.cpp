/*
 * Carries VOLSERs from host devices to their physical devices in two steps. The first collects
 * device keys, the second looks each key up again and copies. Keys are kept instead of pointers,
 * so a device that has disappeared between the steps is noticed.
 */
#include "di/volsercopy.h"

#include <cstring>
#include <vector>

#include "di/connect.h"
#include "hi/hifind.h"
#include "objs/imt.h"
#include "objs/recordcheck.h"
#include "objs/safestr.h"
#include "physrec.h"

namespace volsercopy {
namespace {

constexpr int32_t kVolserCopyTrace = 1328;
// Bit 0 of the host device's flags: its VOLSER holds the host's value.
constexpr uint16_t kHostVolser = 0x1;

bool hasHostVolser(const tagHDEV* device)
{
    return (device->wHDevFlags & kHostVolser) != 0;
}

} // namespace
} // namespace volsercopy

std::vector<uint32_t> resync_collectVOLSERCopyKeys()
{
    std::vector<tagHEADER*> devices;
    getAllObjectsOfType(TYPE_HDEV, devices);
    std::vector<uint32_t> keys;
    for (tagHEADER* object : devices) {
        const auto* device = reinterpret_cast<const tagHDEV*>(object);
        if (!volsercopy::hasHostVolser(device))
            continue;
        // A bound device whose physical VOLSER already differs is left out; an unbound one is
        // collected, as it may be bound by the time of the copy.
        if (device->lpDevice != nullptr && std::strcmp(device->lpDevice->szVOLSER, device->szVOLSER) != 0)
            continue;
        keys.push_back(device->ulDevId);
    }
    return keys;
}

int32_t resync_copyLogicalVOLSERsToPhysical(const std::vector<uint32_t>& deviceKeys)
{
    int32_t walked = 0;
    for (uint32_t key : deviceKeys) {
        ++walked;
        tagHDEV* device = hiHDev_find(key);
        if (device == nullptr || device->lpDevice == nullptr) {
            obuTrace(volsercopy::kVolserCopyTrace, __FILE__, __LINE__, "device %08lX %s, its VOLSER not copied",
                     static_cast<unsigned long>(key), device == nullptr ? "is gone" : "is unbound");
            continue;
        }
        // Tested again because the flag may have changed since the keys were collected.
        if (!volsercopy::hasHostVolser(device))
            continue;
        tagDEVICE* physical = device->lpDevice;
        RECORD_CHECK(physical, TYPE_DEVICE);
        physrec_save(physical);
        safe_lstrcpy(physical->szVOLSER, device->szVOLSER, sizeof(physical->szVOLSER));
    }
    // Counts skipped keys too: five keys with two devices gone return 5.
    return walked;
}
