/*
 * Gives the host objects that were added or deleted as vectors in record order, and answers
 * whether physical objects are bound to new host objects alone. Both vectors are built by one
 * helper that takes the fetching function as its parameter. The vectors hold plain pointers to
 * objects they do not own.
 */
#include "di/resyncsets.h"

#include <algorithm>

#include "di/hcuchpidlist.h"
#include "di/relsets.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/sta.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace resyncsets {
namespace {

constexpr uint32_t kSetCapacity = 1024;
constexpr int32_t kResyncSetsTrace = 1327;

// The fetch gets the address of the set and may replace it, so size, members and deletion all go
// through the pointer as it stands afterwards.
std::vector<void*> inRecordOrder(uint32_t (*fetch)(STA**))
{
    STA* set = sta_new(kSetCapacity, HI_UPDATES_GROWTH, 0);
    fetch(&set);
    std::vector<void*> objects;
    objects.reserve(sta_size(set));
    for (uint32_t i = 0; i < sta_size(set); ++i)
        objects.push_back(sta_at(set, i));
    sta_del(set);
    std::stable_sort(objects.begin(), objects.end(), HRecordOrder());
    return objects;
}

} // namespace
} // namespace resyncsets

std::vector<void*> resync_addedHObjs()
{
    return resyncsets::inRecordOrder(hiAddedHObjSet);
}

std::vector<void*> resync_deletedHObjs()
{
    return resyncsets::inRecordOrder(hiDeletedHObjSet);
}

// Only traces and reports; a caller that gets false still has the added objects to deal with.
bool resync_assertNoAddedHObjs()
{
    STA* added = sta_new(1, HI_UPDATES_GROWTH, 0);
    hiAddedHObjSet(&added);
    const uint32_t left = sta_size(added);
    sta_del(added);
    if (left != 0)
        obuTrace(resyncsets::kResyncSetsTrace, __FILE__, __LINE__, "a delete's implied changes added %lu objects",
                 static_cast<unsigned long>(left));
    return left == 0;
}

// Units without a host unit do not count against the controller, so one with no bound units at all
// gives true.
bool controller_hasOnlyNewHCus(const tagCONTROLLER* controller)
{
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t u = 0; segment->vlaCtrlunits != nullptr && u < vla_size(segment->vlaCtrlunits); ++u) {
            const auto* unit = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, u));
            if (unit->lpHCu != nullptr && !HObj_isNew(unit->lpHCu))
                return false;
        }
    }
    return true;
}

// Devices without a host device are passed over, so an empty string also gives true.
bool hos_hasOnlyNewHDevs(const tagHOS* hos)
{
    OclTemplate<tagDEVICE> devices(16);
    hos_deviceSet(hos, devices.getOclRef());
    for (int32_t i = 0; i < devices.size(); ++i)
        if (devices.at(i)->lpHDev != nullptr && !HObj_isNew(devices.at(i)->lpHDev))
            return false;
    return true;
}
