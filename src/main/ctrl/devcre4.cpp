// The definition of a string's devices to the control units a device
// interface reaches, with the pending physical connection made first, in
// one unit of work; the connection pending while it runs; and what leads to
// the string's defined control units.
#include "main/ctrl/devcre4.h"

#include <cstdio>

#include <plat/text.h>

#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/sort.h"
#include "graf/graf.h"
#include "main/ctrl/stringcus.h"
#include "main/devcre1.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "strconn.h"

namespace {

struct PendingConnection {
    bool pending = false;
    tagHOSINT* hosInt = nullptr;
    tagDEVINT* devInt = nullptr;
};

PendingConnection& pendingConnection()
{
    static PendingConnection p;
    return p;
}

// What the host and the configuration may disagree on after a failed
// re-creation of a string's devices.
constexpr char REPOPULATION_FAILED[] = "The devices %04X to %04X of string %s could not be created again after the "
                                       "backout. The configuration and the host may no longer agree on them.";

bool anyStringCU(OCL hostCus)
{
    for (int32_t i = 0; i < ocl_size(hostCus); ++i)
        if (devcre_isStringCU(reinterpret_cast<const tagHCU*>(ocl_at(hostCus, i))))
            return true;
    return false;
}

template <typename Collect> bool leadsThrough(Collect collect)
{
    OclTemplate<tagHCU> cus(16);
    collect(cus.getOclRef());
    return anyStringCU(cus.getOcl());
}

// The caller's unit backed out and the string's devices made again in a
// new one from the record, for the caller to back out in turn.
void repopulate(HWND owner, OclTemplate<tagHDEV>& devices, const DevcreRepopulation& record)
{
    const tagHSWITCH* hswitch = hos_findInternalHSwitch(record.hos);
    char serial[sizeof hswitch->ulSwitchSerial] = {};
    if (hswitch != nullptr)
        lstrcpyn(serial, hswitch->ulSwitchSerial, sizeof serial);
    uow_backout();
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    devices.reset(static_cast<int32_t>(record.count) + 1);
    if (hos_populate(record.hos, record.firstNumber, record.count, record.deviceType, record.model, record.description,
                     serial, record.usage, devices.getOclRef(), owner))
        return;
    imt_printf("devcre4: re-creation failed: %s %04X +%u %s-%s \"%s\" \"%s\"", record.hos->szName,
               static_cast<unsigned>(record.firstNumber), static_cast<unsigned>(record.count), record.deviceType,
               record.model, record.description, record.usage);
    char text[512] = {};
    const uint32_t last = record.firstNumber + (record.count > 0 ? record.count - 1 : 0);
    std::snprintf(text, sizeof text, REPOPULATION_FAILED, static_cast<unsigned>(record.firstNumber),
                  static_cast<unsigned>(last), record.hos->szName);
    gen_messageError(text);
}

} // namespace

void devcre4_resetPendingConnection()
{
    pendingConnection() = PendingConnection{};
}

void devcre4_setPendingConnection(tagHOSINT* hosInt, tagDEVINT* devInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    devcre4_resetPendingConnection();
    pendingConnection() = PendingConnection{hosInt->lpDevInt != devInt, hosInt, devInt};
}

bool devcre4_isConnectionPending()
{
    return pendingConnection().pending;
}

void devcre4_clearConnectionPending()
{
    pendingConnection().pending = false;
}

tagHOSINT* devcre4_pendingStringInterface()
{
    RECORD_CHECK(pendingConnection().hosInt, TYPE_HOSINT);
    return pendingConnection().hosInt;
}

tagDEVINT* devcre4_pendingDeviceInterface()
{
    RECORD_CHECK(pendingConnection().devInt, TYPE_DEVINT);
    return pendingConnection().devInt;
}

bool devcre4_leadsToHostCU(const void* object)
{
    if (object == nullptr)
        return true;
    const auto* header = static_cast<const tagHEADER*>(object);
    switch (header->type) {
    case TYPE_CONTROLLER: {
        const auto* controller = static_cast<const tagCONTROLLER*>(object);
        return leadsThrough([&](OCL* set) {
            if (getSubCrtWiz() != 0)
                controller_HCuSet(controller, set);
            else
                controller_HCuComSet(controller, set);
        });
    }
    case TYPE_DEVINT:
        return leadsThrough([&](OCL* set) { devInt_HCuComSet(static_cast<const tagDEVINT*>(object), set); });
    case TYPE_HCU:
        return devcre_isStringCU(static_cast<const tagHCU*>(object));
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

int32_t devcre4_connectStringInterface(tagHOSINT* hosInt, tagDEVINT* devInt, HWND owner)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    LOCALASSERT(hosInt->lpDevInt != devInt);
    if (hosInt->lpDevInt != nullptr && hosInt_disconnect(hosInt, owner) == 0)
        return 0;
    hosInt_physConnect(hosInt, devInt);
    return 1;
}

int32_t devcre4_defineDevicesToCUs(HWND owner, OclTemplate<tagHDEV>& devices, const std::vector<tagHCU*>& include,
                                   const std::vector<tagHCU*>& exclude, const char* unitText,
                                   DevcreRepopulation* record)
{
    if (record == nullptr && !uow_start(__FILE_NAME__, __LINE__))
        return 0;
    bool connected = true;
    if (devcre4_isConnectionPending()) {
        connected = devcre4_connectStringInterface(devcre4_pendingStringInterface(), devcre4_pendingDeviceInterface(),
                                                   owner) != 0;
        uow_markForBuild();
    } else {
        uow_markForUpdate();
    }
    bool removed = connected;
    for (size_t i = 0; removed && i < exclude.size(); ++i)
        removed = HCu_removeHDevs(exclude[i], devices.getOcl(), owner);
    bool added = removed;
    for (size_t i = 0; added && i < include.size(); ++i)
        added = HCu_addHDevs(include[i], devices.getOcl(), owner);
    if (record == nullptr) {
        if (added)
            return uow_end(unitText);
        uow_backout();
        return 0;
    }
    if (added)
        return 1;
    if (!removed)
        repopulate(owner, devices, *record);
    return 0;
}

int32_t devcre4_connectDevicesToCUs(tagHOS* hos, OclTemplate<tagHDEV>& devices, tagDEVINT* devInt, const char* unitText,
                                    DevcreRepopulation* record, HWND owner)
{
    RECORD_CHECK(hos, TYPE_HOS);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    OclTemplate<tagHCU> reachable(16);
    devInt_HCuComSet(devInt, reachable.getOclRef());
    if (reachable.size() == 0) {
        imt_printf("devcre4: no control unit is reached through %s", devInt->szName);
        return 0;
    }
    if (reachable.size() == 1)
        return devcre4_defineDevicesToCUs(owner, devices, {reachable.at(0)}, {}, unitText, record);
    ReachableRequest request{hos, nullptr, devices, reachable.toVector(), unitText, record};
    if (pendingConnection().hosInt != nullptr)
        request.hosInt = pendingConnection().hosInt;
    return strconn_runReachableCUs(owner, request);
}

int32_t devcre4_connectStringStandard(tagHOSINT* hosInt, tagDEVINT* devInt, const char* unitText, HWND owner)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    OclTemplate<tagHDEV> devices(64);
    hos_HDevSet(hosInt->lpHos, devices.getOclRef());
    sort_HDevSetById(devices.getOcl());
    return devcre4_connectDevicesToCUs(hosInt->lpHos, devices, devInt, unitText, nullptr, owner);
}

int32_t devcre4_connectStringCustom(tagHOSINT* hosInt, tagDEVINT* devInt, HWND owner)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    return devcre1_runAffectedDeviceList(owner, hosInt->lpHos, devInt);
}
