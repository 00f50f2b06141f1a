// String interfaces on device interfaces, and the changes of a string's
// interfaces and type.
#include <plat/text.h>

#include <string>
#include <vector>

#include "cmrec.h"
#include "di/bind.h"
#include "di/cable.h"
#include "di/distart.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/resync.h"
#include "di/sort.h"
#include "di/stringtp.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

tagHOSINT* hosIntAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<tagHOSINT*>(vla_get(array, index));
}

void leaveOrphans(tagHOS* hos)
{
    undo_saveHosOrphans();
    removeOCLHosOrphans(physrec_hdr(hos));
}

void joinOrphans(tagHOS* hos)
{
    undo_saveHosOrphans();
    addOCLHosOrphans(physrec_hdr(hos));
}

} // namespace

tagHOSINT* devInt_nextHosInt(const tagDEVINT* devInt, const tagHOSINT* hosInt)
{
    if (devInt == nullptr || devInt->vlaHosInts == nullptr)
        return nullptr;
    const int32_t at = vla_findObjIndex(devInt->vlaHosInts, reinterpret_cast<intptr_t>(hosInt));
    return at >= 0 && at + 1 < vla_size(devInt->vlaHosInts) ? hosIntAt(devInt->vlaHosInts, at + 1) : nullptr;
}

tagHOSINT* hosInt_nextHosIntOnCable(const tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    return devInt_nextHosInt(hosInt->lpDevInt, hosInt);
}

tagHOSINT* hosInt_prevHosIntOnCable(const tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    const tagDEVINT* devInt = hosInt->lpDevInt;
    LOCALASSERT(devInt != nullptr);
    const int32_t at = vla_findObjIndex(devInt->vlaHosInts, reinterpret_cast<intptr_t>(hosInt));
    LOCALASSERT(at >= 0);
    return at > 0 ? hosIntAt(devInt->vlaHosInts, at - 1) : nullptr;
}

void hosInt_physConnectAt(tagHOSINT* hosInt, tagDEVINT* devInt, tagHOSINT* after)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    if (hosInt->lpDevInt != nullptr)
        hosInt_detach(hosInt);
    hosInt_joinToDevInt(hosInt, devInt, after);
    // The cable of the one that now follows came from its old predecessor.
    if (tagHOSINT* next = hosInt_nextHosIntOnCable(hosInt))
        cable_disconnect(next);
    leaveOrphans(hosInt->lpHos);
    di_setGbUOWContainsConnectChange(1);
}

void hosInt_physConnect(tagHOSINT* hosInt, tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    tagHOSINT* last = nullptr;
    for (int32_t i = vla_size(devInt->vlaHosInts) - 1; i >= 0 && last == nullptr; --i) {
        if (hosIntAt(devInt->vlaHosInts, i) != hosInt)
            last = hosIntAt(devInt->vlaHosInts, i);
    }
    hosInt_physConnectAt(hosInt, devInt, last);
}

void hosInt_detach(tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(hosInt->lpDevInt, TYPE_DEVINT);
    cable_disconnect(hosInt);
    if (tagHOSINT* next = hosInt_nextHosIntOnCable(hosInt))
        cable_disconnect(next);
    hosInt_removeFromDevInt(hosInt);
    if (hos_hosIntsInUse(hosInt->lpHos) == 0)
        joinOrphans(hosInt->lpHos);
    di_setGbUOWContainsConnectChange(1);
}

int32_t hosInt_disconnect(tagHOSINT* hosInt, HWND window)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    tagHOS* hos = hosInt->lpHos;
    OCL reached = set_new(0);
    devInt_HCuComSet(hosInt->lpDevInt, &reached);
    hosInt_detach(hosInt);
    OCL stillReached = set_new(0);
    hos_HCuComSet(hos, &stillReached);
    OCL devices = set_new(0);
    hos_HDevSet(hos, &devices);
    int32_t result = 1;
    for (int32_t i = 0; i < ocl_size(reached) && result != 0; ++i) {
        auto* hostCu = reinterpret_cast<tagHCU*>(ocl_at(reached, i));
        if (!set_in(stillReached, reinterpret_cast<intptr_t>(hostCu)))
            result = HCu_removeHDevs(hostCu, devices, window);
    }
    ocl_del(devices);
    ocl_del(stillReached);
    ocl_del(reached);
    return result;
}

bool hosInt_delete(HWND window, tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    if (hosInt->lpDevInt != nullptr && hosInt_disconnect(hosInt, window) == 0)
        return false;
    hosInt_destroy(hosInt);
    return true;
}

int32_t hos_assignDevicesToUnit(OCL devices, tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        auto* device = reinterpret_cast<tagDEVICE*>(ocl_at(devices, i));
        device_removeFromUnit(device);
        device_joinToUnit(device, unit);
    }
    return 1;
}

int32_t hos_changeNumberOfHosInts(tagHOS* hos, int32_t count, HWND window)
{
    RECORD_CHECK(hos, TYPE_HOS);
    LOCALASSERT(count >= 0);
    while (vla_size(hos->vlaHosInts) > count) {
        const bool deleted = hosInt_delete(window, hosIntAt(hos->vlaHosInts, vla_size(hos->vlaHosInts) - 1));
        LOCALASSERT(deleted);
    }
    while (vla_size(hos->vlaHosInts) < count)
        hosInt_addToHos(hos, stringtp_getHosIntLabel(hos->lpStringType, vla_size(hos->vlaHosInts)));
    return vla_size(hos->vlaHosInts);
}

int32_t hos_hosRelabel(tagHOS* hos, const tagSTRINGTYPE* stringType)
{
    RECORD_CHECK(hos, TYPE_HOS);
    for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i) {
        tagHOSINT* hosInt = hosIntAt(hos->vlaHosInts, i);
        physrec_save(hosInt);
        physrec_copyName(hosInt->szName, stringtp_getHosIntLabel(stringType, i));
    }
    return vla_size(hos->vlaHosInts);
}

int32_t hos_reorderHosInts(tagHOS* hos, OCL newOrder)
{
    RECORD_CHECK(hos, TYPE_HOS);
    const int32_t count = vla_size(hos->vlaHosInts);
    LOCALASSERT(ocl_size(newOrder) == count);
    std::vector<std::string> labels;
    for (int32_t i = 0; i < count; ++i)
        labels.emplace_back(hosIntAt(hos->vlaHosInts, i)->szName);
    for (int32_t i = 0; i < count; ++i)
        LOCALASSERT(vla_findObjIndex(hos->vlaHosInts, ocl_at(newOrder, i)) >= 0);
    for (int32_t i = 0; i < count; ++i) {
        auto* hosInt = reinterpret_cast<tagHOSINT*>(ocl_at(newOrder, i));
        physrec_save(hosInt);
        vla_put(hos->vlaHosInts, i, reinterpret_cast<intptr_t>(hosInt));
        physrec_copyName(hosInt->szName, labels[static_cast<size_t>(i)].c_str());
    }
    return 1;
}

bool hos_canChangeStringType(const tagHOS* hos, const tagSTRINGTYPE* stringType, bool force, OCL* lost, LPSTR buffer,
                             size_t bufferSize)
{
    RECORD_CHECK(hos, TYPE_HOS);
    RECORD_CHECK(stringType, TYPE_STRINGTYPE);
    TextBuf text(buffer, bufferSize);
    if (hos->lpStringType == stringType)
        return true;
    std::vector<tagHOSINT*> losing;
    for (int32_t i = stringtp_getDefHosInts(stringType); i < vla_size(hos->vlaHosInts); ++i) {
        if (hosIntAt(hos->vlaHosInts, i)->lpDevInt != nullptr)
            losing.push_back(hosIntAt(hos->vlaHosInts, i));
    }
    if (!force && !losing.empty()) {
        // A long list is cut to the buffer: the answer stays no.
        text.append("Requested physical description change is denied.");
        text.append("\n\nThe following connected string interface(s) would get deleted:\n  ");
        for (const tagHOSINT* hosInt : losing)
            text.append(NameText(shortNameObjectBarText, hosInt).text).append(' ');
        return false;
    }
    if (lost != nullptr) {
        for (tagHOSINT* hosInt : losing)
            *lost = ocl_add(*lost, reinterpret_cast<intptr_t>(hosInt));
    }
    return true;
}

int32_t hos_changeStringType(tagHOS* hos, tagSTRINGTYPE* stringType, HWND window)
{
    RECORD_CHECK(hos, TYPE_HOS);
    RECORD_CHECK(stringType, TYPE_STRINGTYPE);
    const bool changed = hos->lpStringType != stringType;
    physrec_save(hos);
    hos->lpStringType = stringType;
    hos_hosRelabel(hos, stringType);
    if (changed)
        hos_changeNumberOfHosInts(hos, stringtp_getDefHosInts(stringType), window);

    OCL hostDevices = set_new(0);
    hos_HDevSet(hos, &hostDevices);
    struct Kept {
        tagHDEV* hdev;
        char volser[sizeof tagDEVICE::szVOLSER];
    };
    std::vector<Kept> kept;
    for (int32_t i = 0; i < ocl_size(hostDevices); ++i) {
        auto* hdev = reinterpret_cast<tagHDEV*>(ocl_at(hostDevices, i));
        tagDEVICE* device = hdev->lpDevice;
        Kept entry{hdev, {}};
        physrec_copyName(entry.volser, device->szVOLSER);
        kept.push_back(entry);
        // Detached, not unbound: unbinding the last device of a coupling
        // or channel-to-channel string would delete the string itself.
        HDev_detachFromDevice(hdev);
        device_destroy(device);
    }
    sort_HDevSetById(hostDevices);
    resync_assignHDevsToString(hostDevices, hos);
    for (const Kept& entry : kept) {
        tagDEVICE* device = entry.hdev->lpDevice;
        RECORD_CHECK(device, TYPE_DEVICE);
        physrec_save(device);
        physrec_copyName(device->szVOLSER, entry.volser);
    }
    ocl_del(hostDevices);
    return 1;
}
