// The device groups of the reports: a list of devices grouped by the
// control units they hang on, the groups of each reached processor first.
#include <plat/text.h>

#include "di/hiterat.h"
#include "di/objname.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "hi/hcuproc.h"
#include "objs/oclcpp.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

int32_t byDeviceNumberWord(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHDEV*>(a)->ulDevId;
    const uint32_t y = reinterpret_cast<const tagHDEV*>(b)->ulDevId;
    return x > y ? 1 : (x < y ? -1 : 0);
}

int32_t byCuNumber(intptr_t a, intptr_t b)
{
    const uint32_t x = reinterpret_cast<const tagHCU*>(a)->ulCuNumber;
    const uint32_t y = reinterpret_cast<const tagHCU*>(b)->ulCuNumber;
    return x > y ? 1 : (x < y ? -1 : 0);
}

int32_t byProcessorId(intptr_t a, intptr_t b)
{
    const std::string x = HCP_getId(reinterpret_cast<const void*>(a));
    return lstrcmp(x.c_str(), HCP_getId(reinterpret_cast<const void*>(b)));
}

template <typename Each> void forEachCuOf(const tagHDEV* device, Each each)
{
    const int32_t count = device->vlaHCus != nullptr ? vla_size(device->vlaHCus) : 0;
    for (int32_t i = 0; i < count; ++i)
        each(reinterpret_cast<tagHCU*>(vla_get(device->vlaHCus, i)));
}

template <typename Each> void forEachAttachmentOf(const tagHCU* cu, Each each)
{
    const int32_t count = cu->vlaHCuProcs != nullptr ? vla_size(cu->vlaHCuProcs) : 0;
    for (int32_t i = 0; i < count; ++i)
        each(reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i)));
}

bool hangsOn(const tagHDEV* device, tagHCP* hcp)
{
    bool found = false;
    forEachCuOf(device, [&found, hcp](const tagHCU* cu) { found = found || HCuProc_find(cu, hcp) != nullptr; });
    return found;
}

// The device's control units as a set in control-unit order.
void controlUnitsOf(const tagHDEV* device, OclTemplate<tagHCU>& cus)
{
    forEachCuOf(device,
                [&cus](tagHCU* cu) { *cus.getOclRef() = set_add(cus.getOcl(), reinterpret_cast<intptr_t>(cu)); });
    ocl_sort(cus.getOcl(), byCuNumber);
}

// The position of the first device left in the list that the test admits;
// -1 when none.
template <typename Test> int32_t firstLeft(OCL devices, Test test)
{
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i));
        if (device != nullptr && test(device))
            return i;
    }
    return -1;
}

} // namespace

void ReportGenerator::takeDevicesWithControlUnits(OCL* out, OCL devices, OCL controlUnits)
{
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i));
        if (device == nullptr || device->vlaHCus == nullptr || vla_size(device->vlaHCus) != ocl_size(controlUnits))
            continue;
        bool all = true;
        forEachCuOf(device, [&all, controlUnits](const tagHCU* cu) {
            all = all && set_in(controlUnits, reinterpret_cast<intptr_t>(cu)) != 0;
        });
        if (!all)
            continue;
        *out = set_add(*out, reinterpret_cast<intptr_t>(device));
        ocl_put(devices, i, 0);
    }
}

void ReportGenerator::addDeviceGroups(OCL devices, ReportNode* parent)
{
    ocl_sort(devices, byDeviceNumberWord);
    OclTemplate<tagHCP> reached(16);
    for (int32_t i = 0; i < ocl_size(devices); ++i)
        if (const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, i)))
            forEachCuOf(device, [&reached](const tagHCU* cu) { HCu_HCPSet(cu, reached.getOclRef()); });
    ocl_sort(reached.getOcl(), byProcessorId);
    // One group: the devices of exactly the control units of the device at
    // `at`, which joins its group even when its own list names a unit twice.
    auto addGroup = [&](int32_t at, bool withProcessors) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(devices, at));
        OclTemplate<tagHCU> cus(8);
        controlUnitsOf(device, cus);
        OclTemplate<tagHDEV> group(16);
        takeDevicesWithControlUnits(group.getOclRef(), devices, cus.getOcl());
        if (ocl_at(devices, at) != 0) {
            *group.getOclRef() = set_add(group.getOcl(), reinterpret_cast<intptr_t>(device));
            ocl_put(devices, at, 0);
            ocl_sort(group.getOcl(), byDeviceNumberWord);
        }
        ReportNode* element = parent->addChild("device-group", "", false);
        if (withProcessors) {
            OclTemplate<tagHCP> procs(8);
            for (int32_t i = 0; i < cus.size(); ++i)
                forEachAttachmentOf(cus.at(i), [&procs](tagHCUPROC* attachment) {
                    if (tagHCP* hcp = HCuProc_getHCP(attachment))
                        *procs.getOclRef() = set_add(procs.getOcl(), reinterpret_cast<intptr_t>(hcp));
                });
            ocl_sort(procs.getOcl(), byProcessorId);
            for (int32_t i = 0; i < procs.size(); ++i)
                element->addChild("reached-proc", objectBarName(procs.at(i)), false);
        }
        addReachedControlUnits(cus.getOcl(), element);
        addDeviceRanges(group.getOcl(), element);
    };
    for (int32_t p = 0; p < reached.size(); ++p) {
        tagHCP* hcp = reached.at(p);
        for (int32_t at; (at = firstLeft(devices, [hcp](const tagHDEV* d) { return hangsOn(d, hcp); })) >= 0;)
            addGroup(at, true);
    }
    for (int32_t at; (at = firstLeft(devices, [](const tagHDEV*) { return true; })) >= 0;)
        addGroup(at, false);
}
