/*
 * Takes a device-OS link off its device, a tie that is kept twice: in the link's lpHDev and in the
 * device's vlaDevOpsysLinks. hiDevOS_unlinkDevice tests both sides and either undoes a sound pair
 * or hands a one-sided one to a repair step. A repair step asserts that a rebuild is running and
 * checks the device's status before it changes the link. If the device's array held a link that
 * does not name it, a sweep over the HDEVOS records follows and clears other references to that
 * device.
 */
#include "hidevosrepair.h"

#include <plat/text.h>

#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

void inform(LPCSTR format, LPCSTR function, uint32_t devId)
{
    char text[128];
    wsprintf(text, format, function, devId);
    hiShowInformation(text);
}

void checkRebuilding()
{
    LOCALASSERT(getResyncInProgress() || objs_getUpgradeInProgress());
}

void UnlinkDanglingDeviceRefs(tagHDEV* device)
{
    static const char name[] = "UnlinkDanglingDeviceRefs";
    imt_printf("%s: searching for dangling lpHDevOS->lpHDev refs", name);
    for (tagHEADER* record : op_recordsOf(TYPE_HDEVOS)) {
        auto* link = reinterpret_cast<tagHDEVOS*>(record);
        if (link->lpHDev != device)
            continue;
        // The trace below prints the opsys id, so a link without lpHOpsys has to stop here.
        LOCALASSERT(link->lpHOpsys != nullptr);
        imt_printf("%s: found dangling ref to device %08lx, opsys = %s", name,
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(device) & 0xFFFFFFFFu), link->lpHOpsys->szId);
        inform("%s: removing dangling reference to device id %08lX", name, device->ulDevId);
        // The save comes before the write, while the record still holds the old lpHDev.
        undo_save(&link->hdr);
        link->lpHDev = nullptr;
    }
}

// The link names the device, whose array lacks it.
void UnlinkAnyway2(tagHDEV* device, tagHDEVOS* link)
{
    static const char name[] = "UnlinkAnyway2";
    imt_printf("%s: unlinking corrupted HDEVOS: ! IN_VLA(lpHDev->vlaDevOpsysLinks, lpHDevOS)", name);
    checkRebuilding();
    LOCALASSERT((device->wStatus & HOBJS_STATUS_UNKNOWN) != 0);
    inform("%s: ignoring inconsistent OpsysLink to device id %08lX", name, device->ulDevId);
    link->lpHDev = nullptr;
}

// The device's array holds a link that names another device.
void UnlinkAnyway1(tagHDEV* device, tagHDEVOS* link)
{
    static const char name[] = "UnlinkAnyway1";
    imt_printf("%s: unlinking corrupted HDEVOS: lpHDevOS->lpHDev != lpHDev", name);
    checkRebuilding();
    LOCALASSERT((device->wStatus & HOBJS_DELETED) != 0);
    inform("%s: removing inconsistent OpsysLink for device id %08lX", name, device->ulDevId);
    const int32_t index = vla_findObjIndex(device->vlaDevOpsysLinks, reinterpret_cast<intptr_t>(link));
    LOCALASSERT(index >= 0);
    vla_remove(device->vlaDevOpsysLinks, index);
    link->lpHDev = nullptr;
    UnlinkDanglingDeviceRefs(device);
}

} // namespace

void hiDevOS_unlinkDevice(tagHDEVOS* link, tagHDEV* device)
{
    // Both sides are read before anything changes, as the pair decides the case. A link in the
    // array whose lpHDev names another device gives named false and held true, which leads to
    // UnlinkAnyway1; with both false nothing happens.
    const bool named = link->lpHDev == device;
    const bool held = vla_findObjIndex(device->vlaDevOpsysLinks, reinterpret_cast<intptr_t>(link)) >= 0;
    if (named && held) {
        vla_removeObj(device->vlaDevOpsysLinks, reinterpret_cast<intptr_t>(link));
        link->lpHDev = nullptr;
    } else if (named) {
        UnlinkAnyway2(device, link);
    } else if (held) {
        UnlinkAnyway1(device, link);
    }
}
