/*
 * Device changes are sent to the host, and the in-memory model is then matched to its answer.
 * Creating a range or updating a group fills one device record on a handle and sends it for the
 * whole range. Control unit connections are worked out as the difference between two device sets,
 * and processor entries are resolved to channel subsystems where the request needs them. A failing
 * return code ends the call, while a successful one may still carry a flag for implied changes
 * that must be collected.
 */
#include "di/hdevupdate.h"

#include <vector>

#include "di/dierror.h"
#include "di/hiterat.h"
#include "di/hostupd.h"
#include "di/nubo.h"
#include "di/resync.h"
#include "di/unit.h"
#include "hi/hcudevset.h"
#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hdevproc.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/sta.h"
#include "hostfield.h"
#include "hupdone.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/set.h"
#include "objs/undo.h"

namespace {

constexpr int32_t kDeviceUpdateTrace = 1327;

// The keys are compared as unsigned values rather than subtracted: 0x90000000 minus 0x00010000 is
// 0x8FFF0000, which read as a signed result would put the larger key first.
int32_t byDeviceKey(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHDEV*>(a)->ulDevId;
    const uint32_t y = reinterpret_cast<const tagHDEV*>(b)->ulDevId;
    return x < y ? -1 : x > y ? 1 : 0;
}

// The devices that the host added by implication go into the list, their
// additions acknowledged, once the physical side of what it deleted is
// gone. Anything else added is the host's bad data: the change is dropped
// for the caller's backout and the list stays as it was. Then the change
// is closed: a failing clean-up leaves the model inconsistent.
int32_t takeImpliedDevices(OCL* created)
{
    resync_processDeletions(nullptr);
    STA* added = sta_new(64, HI_UPDATES_GROWTH, 0);
    hiAddedHObjSet(&added);
    std::vector<tagHOBJ*> devices;
    uint32_t others = 0;
    // The additions are sorted out completely before the caller's list is touched. Three devices
    // and one control unit give others = 1, so not even the three devices are appended.
    for (uint32_t i = 0; i < sta_size(added); ++i) {
        auto* object = static_cast<tagHOBJ*>(sta_at(added, i));
        if (object->hdr.type == TYPE_HDEV)
            devices.push_back(object);
        else
            ++others;
    }
    sta_del(added);
    if (others != 0) {
        obuTrace(kDeviceUpdateTrace, __FILE__, __LINE__, "the host added %lu objects besides devices",
                 static_cast<unsigned long>(others));
        hiImpUpdate_drop();
        return RH_RC_BAD_HOST_DATA;
    }
    // ocl_add returns the list to use from then on, so its result must be stored back for the
    // caller. Each pending addition is acknowledged exactly once, as its device is taken.
    for (tagHOBJ* object : devices) {
        *created = ocl_add(*created, reinterpret_cast<intptr_t>(object));
        LOCALASSERT(hiHObj_clearAddPending(object) == 0);
    }
    const int32_t cleanup = hiImpUpdate_cleanup();
    if (rh_failed(cleanup))
        hiDisplayHIRCAndDie(cleanup);
    return 0;
}

// A null value means that the caller does not want that field changed, so it counts as unchanged.
// The others are compared as they would look after being cut to the field, with the size taken
// from the real array.
bool devValuesUnchanged(const tagHDEV* device, const char* description, const char* deviceType, const char* model,
                        const char* serial, const char* volser, const char* twilUsage)
{
    const struct {
        const char* value;
        const char* field;
        size_t size;
    } values[] = {
        {description, device->szLocation, sizeof device->szLocation},
        {deviceType, device->szDevUnit, sizeof device->szDevUnit},
        {model, device->szDevModel, sizeof device->szDevModel},
        {serial, device->szSerial, sizeof device->szSerial},
        {volser, device->szVOLSER, sizeof device->szVOLSER},
        {twilUsage, device->szAttr, sizeof device->szAttr},
    };
    for (const auto& v : values)
        if (v.value != nullptr && !hostfield_equals(v.field, v.size, v.value))
            return false;
    return true;
}

// A null value leaves the field as the record already has it, whereas an empty text is written and
// blanks it. The usage is a single character, so only the first one of its text is stored.
void fillDVIValues(LHDVI* record, const char* description, const char* deviceType, const char* model,
                   const char* serial, const char* volser, const char* twilUsage)
{
    if (description != nullptr)
        hostfield_put(record->szDescription, description);
    if (deviceType != nullptr)
        hostfield_put(record->szDevUnit, deviceType);
    if (model != nullptr)
        hostfield_put(record->szDevModel, model);
    if (serial != nullptr)
        hostfield_put(record->szSerial, serial);
    if (volser != nullptr)
        hostfield_put(record->szVOLSER, volser);
    if (twilUsage != nullptr)
        record->chTwilUsage = twilUsage[0];
}

tagHDEV* groupDeviceAt(OCL devices, int32_t i)
{
    auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices, i));
    RECORD_CHECK(device, TYPE_HDEV);
    return device;
}

// The control unit's present devices with (add) or without the given ones,
// made its device set: only the difference goes to the host.
bool changeHCuDevices(tagHCU* hcu, OCL devices, bool add, HWND owner)
{
    // The wanted set is built in full and handed to HDev_setHCuConnections, which reads the
    // present set again and derives the difference. With A and B present and B and C given, adding
    // wants A, B, C and so connects C; removing wants only A and so disconnects B, and C has no
    // effect.
    RECORD_CHECK(hcu, TYPE_HCU);
    OclTemplate<tagHDEV> present(512);
    HCu_HDevSet(hcu, present.getOclRef());
    OclTemplate<tagHDEV> wanted(512);
    for (int32_t i = 0; i < present.size(); ++i)
        if (add || !set_in(devices, reinterpret_cast<intptr_t>(present.at(i))))
            wanted.add(present.at(i));
    // The test is made against the growing list, not the present one, so a device given twice is
    // still taken once.
    for (int32_t i = 0; add && i < ocl_size(devices); ++i)
        if (!set_in(wanted.getOcl(), reinterpret_cast<intptr_t>(groupDeviceAt(devices, i))))
            wanted.add(groupDeviceAt(devices, i));
    return HDev_setHCuConnections(wanted.getOcl(), hcu, owner);
}

} // namespace

// Makes count devices from one record and one handle by setting a range on it. The list behind
// created must exist and be empty on entry; on success it holds the new devices in key order,
// already assigned to the string type of hos.
bool hos_populate(tagHOS* hos, uint32_t firstDevNum, uint32_t count, const char* deviceType, const char* model,
                  const char* description, const char* serial, const char* twilUsage, OCL* created, HWND owner)
{
    RECORD_CHECK(hos, TYPE_HOS);
    LOCALASSERT(hos->lpStringType != nullptr);
    LOCALASSERT(created != nullptr && ocl_size(*created) == 0);
    HHObj* handle = nullptr;
    // The device number sits in the upper half of the 32-bit key: 0x1A00 becomes 0x1A000000, with
    // the lower 16 bits zero.
    LOCALASSERT(HDev_accessAsNew(firstDevNum << 16, &handle) == 0 && handle != nullptr);
    HHObj_setRange(handle, count);
    auto* record = hupdone_record<LHDVI>(handle);
    fillDVIValues(record, description, deviceType, model, serial, "", twilUsage);
    OclTemplate<HHObj> handles(64);
    handles.add(handle);
    const int32_t code = hiUpdate(handles.getOcl(), created);
    if (!diHISucceeded(owner, code))
        return false;
    // The flag is tested only after the code has passed as a success, because it shares the value
    // with the return code. The implied devices must be collected before sorting, or they would
    // miss their place in the string.
    if ((static_cast<uint32_t>(code) & HI_RC_IMPLIED_CHANGES) != 0 &&
        !diHISucceeded(owner, takeImpliedDevices(created)))
        return false;
    // Implied devices were appended behind the explicit ones, so the whole list is put in key
    // order before the string is assigned.
    ocl_sort(*created, byDeviceKey);
    resync_assignHDevsToString(*created, hos);
    return true;
}

// Gives the same values to a whole group with one request and returns 1 when done or when nothing
// needed doing, 0 on failure. The list must not be empty, since its first device supplies the
// handle and identifies the group.
int32_t HDev_updateGroup(OCL hostDevices, const char* description, const char* deviceType, const char* model,
                         const char* serial, const char* volser, const char* twilUsage, HWND owner)
{
    const int32_t n = ocl_size(hostDevices);
    LOCALASSERT(n > 0);
    tagHDEV* first = groupDeviceAt(hostDevices, 0);
    // Only a single device can skip the host this way. In a larger group the first device may
    // match while others differ, so the request is sent without comparing.
    if (n == 1 && devValuesUnchanged(first, description, deviceType, model, serial, volser, twilUsage))
        return 1;
    // The old state has to be saved before the host is asked, since the update changes this very
    // object.
    undo_save(&first->hdr);
    HHObj* handle = hupdone_access(first, owner);
    if (handle == nullptr)
        return 0;
    // Clearing first keeps the first device's own values out of the request: a field passed as
    // null then stays clear instead of spreading that device's value over the group. The range and
    // the object set must describe the same n devices.
    HHObj_clearLHObj(handle);
    HHObj_setRange(handle, static_cast<uint32_t>(n));
    HHObj_setHObjSet(handle, hostDevices);
    auto* record = hupdone_record<LHDVI>(handle);
    // The cleared record still names the first device: the host finds the
    // group by it.
    record->ulDevId = static_cast<int32_t>(first->ulDevId);
    fillDVIValues(record, description, deviceType, model, serial, volser, twilUsage);
    tagHOBJ* back = hupdone_send(handle, TYPE_HDEV, owner);
    if (back == nullptr)
        return 0;
    // An update must come back as the object that was sent; another pointer would mean that the
    // model no longer matches the host.
    LOCALASSERT(reinterpret_cast<tagHDEV*>(back) == first);
    // A device of no string yet (a channel-to-channel device just made)
    // has no unit to number.
    for (int32_t i = 0; i < n; ++i) {
        const tagHDEV* device = groupDeviceAt(hostDevices, i);
        if (device->lpDevice != nullptr && device->lpDevice->lpUnit != nullptr)
            unit_assignDefaultSerialNumber(device->lpDevice->lpUnit);
    }
    return 1;
}

// Makes the given devices the complete set of the control unit. With A and B attached and B and C
// wanted, leaving is A and joining is C, while B is not mentioned to the host. An empty list
// detaches everything.
bool HDev_setHCuConnections(OCL devices, tagHCU* hcu, HWND owner)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    OclTemplate<tagHDEV> current(16);
    HCu_HDevSet(hcu, current.getOclRef());
    OclTemplate<tagHDEV> leaving(16);
    for (int32_t i = 0; i < current.size(); ++i)
        if (!set_in(devices, reinterpret_cast<intptr_t>(current.at(i))))
            leaving.add(current.at(i));
    OclTemplate<tagHDEV> joining(16);
    for (int32_t i = 0; i < ocl_size(devices); ++i)
        if (!set_in(current.getOcl(), reinterpret_cast<intptr_t>(groupDeviceAt(devices, i))))
            joining.add(groupDeviceAt(devices, i));
    // Disconnecting goes first, and a failure there ends the call before any connection is
    // requested. Empty sets are not sent, so an unchanged set costs no update.
    if (leaving.size() > 0 && !diHISucceeded(owner, HCu_disconnectHDevSet(hcu, leaving.getOcl())))
        return false;
    return joining.size() == 0 || diHISucceeded(owner, HCu_connectHDevSet(hcu, joining.getOcl()));
}

bool HCu_removeHDevs(tagHCU* hcu, OCL devices, HWND owner)
{
    return changeHCuDevices(hcu, devices, false, owner);
}

bool HCu_addHDevs(tagHCU* hcu, OCL devices, HWND owner)
{
    return changeHCuDevices(hcu, devices, true, owner);
}

bool HDev_setHPartConnections(OCL devices, OCL hcps, OCL partitions, uint32_t addOnly, HWND owner)
{
    ocl_size(devices);
    ocl_size(partitions);
    OCL containers = hcps;
    OclTemplate<tagHCP> channelSubsystems(4);
    // The first entry alone decides whether the list needs translating; a list that starts with
    // anything but a processor is passed on as it stands. The loops below still check each entry,
    // as the kinds may be mixed.
    const bool byProcessor = ocl_size(hcps) > 0 && reinterpret_cast<tagHEADER*>(ocl_at(hcps, 0))->type == TYPE_HPROC;
    if (byProcessor && ocl_size(partitions) == 0) {
        // No partition names a channel subsystem: a processor of several
        // stands for all of them, as the request names partitions only
        // under a channel subsystem.
        for (int32_t i = 0; i < ocl_size(hcps); ++i) {
            auto* container = reinterpret_cast<tagHEADER*>(ocl_at(hcps, i));
            auto* proc = reinterpret_cast<tagHPROC*>(container);
            // One such processor with two channel subsystems and one plain processor give three
            // containers: the two subsystems and the plain processor itself.
            if (container->type == TYPE_HPROC && HProc_isXMP(proc)) {
                OclTemplate<tagHCP> own(4);
                HProc_HCSSet(proc, own.getOclRef());
                for (int32_t c = 0; c < own.size(); ++c)
                    channelSubsystems.add(own.at(c));
            } else {
                channelSubsystems.add(reinterpret_cast<tagHCP*>(container));
            }
        }
        containers = channelSubsystems.getOcl();
    } else if (byProcessor) {
        // The subsystem number is read from the first partition and used for every processor, so
        // the partitions passed together must share it.
        const uint32_t cssId = reinterpret_cast<const tagHPART*>(ocl_at(partitions, 0))->ulCssId;
        for (int32_t i = 0; i < ocl_size(hcps); ++i) {
            auto* container = reinterpret_cast<tagHEADER*>(ocl_at(hcps, i));
            if (container->type == TYPE_HPROC)
                channelSubsystems.add(HProc_getHCP(reinterpret_cast<tagHPROC*>(container), cssId));
            else
                channelSubsystems.add(reinterpret_cast<tagHCP*>(container));
        }
        containers = channelSubsystems.getOcl();
    }
    return diHISucceeded(owner, HDevSet_setHPartConnections(devices, containers, partitions, addOnly));
}

// Updates the processor attributes first and the partition connections second, stopping if the
// first step fails. A nonzero skipPartitions ends the work after the attributes.
bool HDev_updateHCPConnections(OCL devices, OCL procEntries, OCL partitions, HWND owner, int32_t mode,
                               int32_t skipPartitions)
{
    const int32_t entries = ocl_size(procEntries);
    OclTemplate<tagHCP> hcps(entries > 0 ? entries : 1);
    for (int32_t i = 0; i < entries; ++i) {
        const auto* entry = reinterpret_cast<const HDevProcAttrs*>(ocl_at(procEntries, i));
        hcps.add(HProc_getHCP(entry->lpHProc, entry->ulCssId));
    }
    // Precondition: each device must already reach every channel subsystem named by the entries,
    // because this call changes existing connections and does not make new ones.
    for (int32_t d = 0; d < ocl_size(devices); ++d) {
        OclTemplate<tagHCP> reached(8);
        HDev_HCPSet(groupDeviceAt(devices, d), reached.getOclRef());
        for (int32_t i = 0; i < hcps.size(); ++i)
            LOCALASSERT(set_in(reached.getOcl(), reinterpret_cast<intptr_t>(hcps.at(i))));
    }
    if (!diHISucceeded(owner, HDev_updateHProcSet(devices, procEntries, mode, skipPartitions)))
        return false;
    return skipPartitions != 0 || HDev_setHPartConnections(devices, hcps.getOcl(), partitions, 0, owner);
}

// Has the host define the devices, then brings them into the model, the second step running only
// if the first did not fail. Both lists are released on either path. Codes that are not failures
// are returned as 0.
int32_t HDev_Nubo_update()
{
    OCL defined = ocl_new(256);
    OCL records = ocl_new(256);
    int32_t code = hu_NuboDefineDevices(&defined, &records);
    if (!rh_failed(code))
        code = resync_processNuboHDevs(defined, records);
    ocl_deepDelete(records);
    ocl_del(defined);
    diHISucceeded(nullptr, code);
    return rh_failed(code) ? code : 0;
}
