#include "graf/hosvlsr.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "di/hos.h"
#include "di/stringtp.h"
#include "graf/cmarks.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t PREF_DASD_VOLSERS = 16;

uint32_t deviceNumberOf(const tagHDEV* hdev)
{
    return hdev->ulDevId >> 16;
}

// The VOLSER field holds at most six characters; a damaged record may lack
// the terminator.
std::string volserOf(const tagHDEV* hdev)
{
    const tagDEVICE* device = hdev->lpDevice;
    if (!device)
        return std::string();
    return std::string(device->szVOLSER, strnlen(device->szVOLSER, sizeof device->szVOLSER));
}

void appendLabel(OCL* list, const std::string& text)
{
    auto* copy = static_cast<char*>(op_allocMem(static_cast<uint32_t>(text.size() + 1)));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    *list = ocl_add(*list, reinterpret_cast<intptr_t>(copy));
}

} // namespace

int32_t hosvlsr_compareHostDevices(intptr_t a, intptr_t b)
{
    const auto* x = reinterpret_cast<const tagHDEV*>(a);
    const auto* y = reinterpret_cast<const tagHDEV*>(b);
    if (deviceNumberOf(x) != deviceNumberOf(y))
        return deviceNumberOf(x) < deviceNumberOf(y) ? -1 : 1;
    const int order = volserOf(x).compare(volserOf(y));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int32_t hosvlsr_unitLabels(const tagUNIT* unit, OCL* list)
{
    LOCALASSERT(unit && unit->hdr.type == TYPE_UNIT && unit->lpHos && unit->lpHos->lpStringType);
    const tagHOS* hos = unit->lpHos;
    const int32_t limit = std::max(
        0, stringtp_getMaxDevices(hos->lpStringType, std::max(0, vla_findObjIndex(hos->vlaUnits, intptr_t(unit)))));

    std::vector<const tagHDEV*> hdevs;
    for (const intptr_t element : vla_records(unit->vlaDevices)) {
        const auto* device = reinterpret_cast<const tagDEVICE*>(element);
        if (device && device->lpHDev)
            hdevs.push_back(device->lpHDev);
    }
    // Every build sizes every unit by its count alone: the distinct device
    // numbers, without the VOLSER order and texts that only a painter needs.
    if (!list) {
        std::vector<uint32_t> numbers;
        numbers.reserve(hdevs.size());
        for (const tagHDEV* hdev : hdevs)
            numbers.push_back(deviceNumberOf(hdev));
        std::sort(numbers.begin(), numbers.end());
        const auto distinct = std::unique(numbers.begin(), numbers.end()) - numbers.begin();
        return static_cast<int32_t>(std::min<ptrdiff_t>(distinct, limit));
    }
    std::stable_sort(hdevs.begin(), hdevs.end(), [](const tagHDEV* a, const tagHDEV* b) {
        return hosvlsr_compareHostDevices(intptr_t(a), intptr_t(b)) < 0;
    });

    int32_t count = 0;
    // One label per run of equal device numbers; equal VOLSERs of a run are
    // neighbours after the sort and listed once.
    size_t end = 0;
    for (size_t run = 0; run < hdevs.size() && count < limit; run = end, ++count) {
        const uint32_t number = deviceNumberOf(hdevs[run]);
        std::string text;
        std::string previous;
        for (end = run; end < hdevs.size() && deviceNumberOf(hdevs[end]) == number; ++end) {
            std::string volser = volserOf(hdevs[end]);
            if (end == run || volser != previous) {
                if (!text.empty())
                    text += ',';
                text += volser;
            }
            previous = std::move(volser);
        }
        appendLabel(list, text);
    }
    return count;
}

int32_t hosvlsr_keptUnitLabels(const tagUNIT* unit)
{
    // Counting reads every device of the unit and its host device: on a large
    // installation most of what a rebuild without change missed the cache on.
    static std::unordered_map<const tagUNIT*, int32_t> kept;
    static std::pair<int64_t, uint64_t> keptAt{-1, 0};
    // Inside a unit with changes the model may change again before it ends.
    if (!undo_inProgressIsEmpty())
        return hosvlsr_unitLabels(unit, nullptr);
    const std::pair<int64_t, uint64_t> now{snk_modelChanges(), op_poolsGeneration()};
    if (keptAt != now) {
        kept.clear();
        keptAt = now;
    }
    auto [at, fresh] = kept.try_emplace(unit, 0);
    if (fresh)
        at->second = hosvlsr_unitLabels(unit, nullptr);
    return at->second;
}

int32_t hosvlsr_maxUnitLabels(const tagHOS* hos)
{
    if (!getGlobalFlag(PREF_DASD_VOLSERS) || !hos_isDASD(hos))
        return 0;
    int32_t most = 0;
    for (int32_t u = 0; hos->vlaUnits && u < vla_size(hos->vlaUnits); ++u)
        most = std::max(most, hosvlsr_keptUnitLabels(reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, u))));
    return most;
}
