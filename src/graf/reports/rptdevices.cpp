// Device groups, device runs and a unit's device entries, for the printed
// and the structured reports alike.
#include "graf/rptdevices.h"

#include "di/hiterat.h"
#include "graf/rpthos.h"
#include "hi/hcuproc.h"
#include "objs/oclcpp.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

// A missing list counts as empty, so callers need no null check of their own.
template <typename Each> void devs_forEachCuOf(const tagHDEV* device, Each each)
{
    const int32_t count = device->vlaHCus != nullptr ? vla_size(device->vlaHCus) : 0;
    for (int32_t i = 0; i < count; ++i)
        each(reinterpret_cast<tagHCU*>(vla_get(device->vlaHCus, i)));
}

template <typename Each> void devs_forEachAttachmentOf(const tagHCU* cu, Each each)
{
    const int32_t count = cu->vlaHCuProcs != nullptr ? vla_size(cu->vlaHCuProcs) : 0;
    for (int32_t i = 0; i < count; ++i)
        each(reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i)));
}

// True when one of the device's control units is attached to the processor. The walk has no early
// exit, but once found is set the remaining lookups are skipped.
bool devs_hangsOn(const tagHDEV* device, tagHCP* hcp)
{
    bool found = false;
    devs_forEachCuOf(device, [&found, hcp](const tagHCU* cu) { found = found || HCuProc_find(cu, hcp) != nullptr; });
    return found;
}

// The device's control units as a set in control-unit order.
void devs_controlUnitsOf(const tagHDEV* device, OclTemplate<tagHCU>& cus)
{
    // set_add returns the list to go on with, so its result is stored back through the reference.
    // As a set, it holds a unit once even if the device names it twice.
    devs_forEachCuOf(device,
                     [&cus](tagHCU* cu) { *cus.getOclRef() = set_add(cus.getOcl(), reinterpret_cast<intptr_t>(cu)); });
    ocl_sort(cus.getOcl(), rpt_hos_compareControlUnitNumbers);
}

// The position of the first device left in the list that the test admits;
// -1 when none.
template <typename Test> int32_t devs_firstLeft(OCL devices, Test test)
{
    // Slots set to 0 belong to devices already taken. They stay in the list, so positions don't
    // shift while groups are being formed.
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i));
        if (device != nullptr && test(device))
            return i;
    }
    return -1;
}

// One group: the devices of exactly the control units of the device at
// `at`, which joins its group even when its own list names a unit twice.
RptDeviceGroup devs_takeGroup(OCL devices, int32_t at, bool ofProcessor)
{
    const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, at));
    OclTemplate<tagHCU> cus(8);
    devs_controlUnitsOf(device, cus);
    OclTemplate<tagHDEV> taken(16);
    // Moves the matching devices out of the list, normally including the one at this position.
    rpt_takeDevicesWithControlUnits(taken.getOclRef(), devices, cus.getOcl());
    // The slot is still filled when the device's own list didn't match its set. A list naming unit
    // A twice has size 2 against a set of size 1, and a device without a list is passed over as
    // well. Taking the device here guarantees that each call empties at least one slot, without
    // which the loops in rpt_deviceGroups would not end.
    if (ocl_at(devices, at) != 0) {
        *taken.getOclRef() = set_add(taken.getOcl(), reinterpret_cast<intptr_t>(device));
        ocl_put(devices, at, 0);
        // The device was added last, so the group has to be put back into device-number order.
        ocl_sort(taken.getOcl(), rpt_hos_compareDeviceNumbers);
    }
    RptDeviceGroup group;
    group.ofProcessor = ofProcessor;
    group.controlUnits = cus.toVector();
    group.devices = taken.toVector();
    // A processor group lists the processors attached to all its control units, not just the one
    // through which the group was found. Attachments without a processor are passed over.
    if (ofProcessor) {
        OclTemplate<tagHCP> procs(8);
        for (const tagHCU* cu : group.controlUnits)
            devs_forEachAttachmentOf(cu, [&procs](tagHCUPROC* attachment) {
                if (tagHCP* hcp = HCuProc_getHCP(attachment))
                    *procs.getOclRef() = set_add(procs.getOcl(), reinterpret_cast<intptr_t>(hcp));
            });
        ocl_sort(procs.getOcl(), rpt_hos_compareProcessorIds);
        group.processors = procs.toVector();
    }
    return group;
}

bool devs_sameKind(const tagHDEV* a, const tagHDEV* b)
{
    return recordText(a->szDevUnit) == recordText(b->szDevUnit) &&
           recordText(a->szDevModel) == recordText(b->szDevModel) &&
           recordText(a->szLocation) == recordText(b->szLocation);
}

} // namespace

// Moves devices from one list to the other: each match is added to the output and its slot in the
// input becomes 0. Order and size of the input stay as they were.
void rpt_takeDevicesWithControlUnits(OCL* out, OCL devices, OCL controlUnits)
{
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i));
        // Equal counts, together with the membership test below, mean the same units as long as
        // the device names none twice. Units A and B match the set of A and B, but neither A alone
        // nor A, B and C does.
        if (device == nullptr || device->vlaHCus == nullptr || vla_size(device->vlaHCus) != ocl_size(controlUnits))
            continue;
        bool all = true;
        devs_forEachCuOf(device, [&all, controlUnits](const tagHCU* cu) {
            all = all && set_in(controlUnits, reinterpret_cast<intptr_t>(cu)) != 0;
        });
        if (!all)
            continue;
        *out = set_add(*out, reinterpret_cast<intptr_t>(device));
        ocl_put(devices, i, 0);
    }
}

// Uses up the list it is given: on return its slots are all 0. Devices reached by a processor are
// grouped first, in processor order, and the rest follow as groups without one.
std::vector<RptDeviceGroup> rpt_deviceGroups(OCL devices)
{
    std::vector<RptDeviceGroup> groups;
    ocl_sort(devices, rpt_hos_compareDeviceNumbers);
    OclTemplate<tagHCP> reached(16);
    for (int32_t i = 0; i < ocl_size(devices); ++i)
        if (const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i)))
            devs_forEachCuOf(device, [&reached](const tagHCU* cu) { HCu_HCPSet(cu, reached.getOclRef()); });
    ocl_sort(reached.getOcl(), rpt_hos_compareProcessorIds);
    for (int32_t p = 0; p < reached.size(); ++p) {
        tagHCP* hcp = reached.at(p);
        // A device attached to two processors goes into a group of the first one. Its slot is then
        // empty, so the second processor doesn't list it again.
        for (int32_t at; (at = devs_firstLeft(devices, [hcp](const tagHDEV* d) { return devs_hangsOn(d, hcp); })) >= 0;)
            groups.push_back(devs_takeGroup(devices, at, true));
    }
    for (int32_t at; (at = devs_firstLeft(devices, [](const tagHDEV*) { return true; })) >= 0;)
        groups.push_back(devs_takeGroup(devices, at, false));
    return groups;
}

// Expects the devices in number order. A repeated number extends the run like the next higher one,
// so the count is of devices: 100, 101, 101, 103 gives a run of three from 100 and a run of one
// from 103.
std::vector<RptDeviceRun> rpt_deviceRuns(const std::vector<tagHDEV*>& devices, bool sameKind)
{
    std::vector<RptDeviceRun> runs;
    uint32_t previous = 0;
    for (tagHDEV* device : devices) {
        const uint32_t number = reportDeviceNumber(device);
        // The kind is compared with the first device of the run, which is also the one the run is
        // reported by.
        const bool goesOn = !runs.empty() && (number == previous || number == previous + 1) &&
                            (!sameKind || devs_sameKind(device, runs.back().first));
        if (goesOn)
            ++runs.back().count;
        else
            runs.push_back({device, 1});
        previous = number;
    }
    return runs;
}

// Entries keep the unit's own device order. A device with a volume serial stands alone and splits
// a run: 10, 11, 12 with a serial on 11 gives three entries.
std::vector<RptUnitEntry> rpt_unitDeviceEntries(const tagUNIT* unit)
{
    std::vector<RptUnitEntry> entries;
    // The run still open at the back of the list, and its last number.
    bool open = false;
    uint32_t last = 0;
    const int32_t count = unit->vlaDevices != nullptr ? vla_size(unit->vlaDevices) : 0;
    for (int32_t d = 0; d < count; ++d) {
        const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, d));
        // Empty places are passed over without closing the run, so 10, an empty place and 11 still
        // make one entry of two.
        if (device == nullptr || device->lpHDev == nullptr)
            continue;
        const uint32_t number = reportDeviceNumber(device->lpHDev);
        std::string volser = recordText(device->szVOLSER);
        if (!volser.empty()) {
            entries.push_back({number, 1, std::move(volser)});
            // The entry at the back now carries a serial, so the next device must not be counted
            // into it, even with the following number.
            open = false;
        } else if (open && (number == last || number == last + 1)) {
            ++entries.back().count;
        } else {
            entries.push_back({number, 1, {}});
            open = true;
        }
        last = number;
    }
    return entries;
}
