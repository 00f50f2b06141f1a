/*
 * Keeps an in-memory index of device records by device id and answers finds for devices and for
 * their links. The first device find builds the index by walking the object store; from then on
 * HDev_indexAdd and HDev_indexRemove keep it current until it is reset. The two link finds get the
 * device through the index and then scan that device's own link list.
 */
#include "hi/hifind.h"

#include <map>
#include <vector>

#include <plat/text.h>

#include "hi/hobj.h"
#include "hialloc.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

// One slot for each value numberOf can return, so indexing the slots needs no range check.
constexpr uint32_t SLOT_COUNT = 65536;

// The upper 16 bits are the device number: 0x01A00002 gives 0x01A0.
uint32_t numberOf(uint32_t devId)
{
    return devId >> 16;
}

// The slot of a number holds the first device of that number indexed; the
// later ones go into the map.
struct DeviceIndex {
    std::vector<tagHDEV*, HiAllocator<tagHDEV*>> slots;
    std::map<uint32_t, tagHDEV*, std::less<uint32_t>, HiAllocator<std::pair<const uint32_t, tagHDEV*>>> others;
    // Highest low half put into others; it ends the loop in hiHDev_findByDeviceNumber. A removal
    // does not lower it, which costs extra lookups but loses no device.
    uint32_t largestLow = 0;
    bool built = false;
};

DeviceIndex& theIndex()
{
    static DeviceIndex index;
    return index;
}

void buildIfNeeded()
{
    DeviceIndex& index = theIndex();
    if (index.built)
        return;
    index.slots.assign(SLOT_COUNT, nullptr);
    // Set before the walk, because HDev_indexAdd returns at once while built is false.
    index.built = true;
    op_forAllObjects(
        TYPE_HDEV,
        [](tagHEADER* record, void*) -> int32_t {
            HDev_indexAdd(reinterpret_cast<tagHDEV*>(record));
            return 1;
        },
        nullptr);
}

const tagHDEV* checkedDevice(const tagHDEV* device)
{
    return reinterpret_cast<const tagHDEV*>(HObj_check(device, TYPE_HDEV));
}

} // namespace

// Leaves the index unbuilt, so the next device find walks the store again.
void hifind_resetLookupTables()
{
    DeviceIndex& index = theIndex();
    index.slots.assign(SLOT_COUNT, nullptr);
    index.others.clear();
    index.largestLow = 0;
    index.built = false;
}

void HDev_indexAdd(tagHDEV* device)
{
    DeviceIndex& index = theIndex();
    // A device added before the build needs no entry yet; the walk picks it up from the store.
    if (!index.built)
        return;
    uint32_t id = checkedDevice(device)->ulDevId;
    tagHDEV*& slot = index.slots[numberOf(id)];
    LOCALASSERT(slot != device);
    if (slot == nullptr) {
        slot = device;
        return;
    }
    bool inserted = index.others.emplace(id, device).second;
    LOCALASSERT(inserted);
    if ((id & 0xFFFF) > index.largestLow)
        index.largestLow = id & 0xFFFF;
}

// The id must be the one the device was added under, as it chooses both the slot and the map key.
// An emptied slot is not refilled from the map; the next device added with that number takes it.
void HDev_indexRemove(tagHDEV* device)
{
    DeviceIndex& index = theIndex();
    if (!index.built)
        return;
    uint32_t id = checkedDevice(device)->ulDevId;
    tagHDEV*& slot = index.slots[numberOf(id)];
    if (slot == device) {
        slot = nullptr;
        return;
    }
    LOCALASSERT(index.others.erase(id) == 1);
}

tagHDEV* hiHDev_find(uint32_t devId)
{
    buildIfNeeded();
    DeviceIndex& index = theIndex();
    tagHDEV* slot = index.slots[numberOf(devId)];
    // The slot's device may have another low half: with 0x01A00000 in the slot, 0x01A00002 is
    // looked up in the map.
    if (slot != nullptr && slot->ulDevId == devId)
        return slot;
    auto it = index.others.find(devId);
    if (it == index.others.end())
        return nullptr;
    LOCALASSERT(checkedDevice(it->second)->ulDevId == devId);
    return it->second;
}

// Appends to the caller's list and returns its whole size, earlier entries included. For
// 0x01A00000 with largestLow 2, the map is asked for 0x01A00000, 0x01A00001 and 0x01A00002.
int32_t hiHDev_findByDeviceNumber(uint32_t devNumberId, OCL* set)
{
    LOCALASSERT((devNumberId & 0xFFFF) == 0);
    LOCALASSERT(set != nullptr);
    buildIfNeeded();
    DeviceIndex& index = theIndex();
    if (tagHDEV* slot = index.slots[numberOf(devNumberId)])
        *set = ocl_add(*set, reinterpret_cast<intptr_t>(slot));
    for (uint32_t low = 0; low <= index.largestLow; ++low) {
        auto it = index.others.find(devNumberId | low);
        if (it != index.others.end())
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(it->second));
    }
    return ocl_size(*set);
}

tagHDEVPROC* hiHDevProc_find(const char* procId, uint32_t devId, uint32_t cssId)
{
    tagHDEV* device = hiHDev_find(devId);
    if (device == nullptr)
        return nullptr;
    for (int32_t i = 0, n = vla_size(device->vlaHDevProcs); i < n; ++i) {
        auto* link = reinterpret_cast<tagHDEVPROC*>(vla_get(device->vlaHDevProcs, i));
        auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(link->lpHProc, TYPE_HPROC));
        if (link->ulCssId == cssId && lstrcmp(proc->szProcId, procId) == 0)
            return link;
    }
    return nullptr;
}

tagHDEVOS* hiHDevOS_find(const char* opsysId, uint32_t devId)
{
    tagHDEV* device = hiHDev_find(devId);
    if (device == nullptr)
        return nullptr;
    for (int32_t i = 0, n = vla_size(device->vlaDevOpsysLinks); i < n; ++i) {
        auto* link = reinterpret_cast<tagHDEVOS*>(vla_get(device->vlaDevOpsysLinks, i));
        auto* opsys = reinterpret_cast<const tagHOPSYS*>(HObj_check(link->lpHOpsys, TYPE_HOPSYS));
        if (lstrcmp(opsys->szId, opsysId) == 0)
            return link;
    }
    return nullptr;
}
