/*
 * Groups a device list into ranges of devices that share type and model and that a comparison
 * function finds alike, with holes in the numbers only where that function allows them.
 * collectRanges works on a copy of the list in its given order: buildRange starts at one device,
 * gathers later ones that fit and blanks them in the copy, so that no device lands in two ranges.
 * The ranges lie back to back in one array, with a start and a count for each, and the read
 * methods index these until the next collectRanges replaces them.
 */
#include "di/devrnge.h"

#include <cstring>

#include "di/find.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace devrnge {
namespace {

// The number is the upper half of ulDevId: 0x01230000 gives 0x0123.
uint16_t numberOf(const tagHDEV* hdev)
{
    return static_cast<uint16_t>(hdev->ulDevId >> 16);
}

int32_t countOf(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// Device lists hold the same control units, in any order.
bool sameCUs(const tagHDEV* a, const tagHDEV* b)
{
    // A null list counts as empty. Two empty lists match, an empty and a filled one do not, and
    // the member comparison only sees filled lists.
    if (countOf(a->vlaHCus) == 0 || countOf(b->vlaHCus) == 0)
        return countOf(a->vlaHCus) == countOf(b->vlaHCus);
    return vla_isEquivalentTo(a->vlaHCus, b->vlaHCus) != 0;
}

// A device without a physical one (host-only) is on no string: it ranges
// with other such devices, never with one on a string.
int32_t differentStringOrCUs(const tagHDEV* a, const tagHDEV* b)
{
    return HDev_findHos(a) != HDev_findHos(b) || !sameCUs(a, b) ? 1 : 0;
}

bool sameTypeAndModel(const tagHDEV* a, const tagHDEV* b)
{
    return std::strncmp(a->szDevUnit, b->szDevUnit, sizeof a->szDevUnit) == 0 &&
           std::strncmp(a->szDevModel, b->szDevModel, sizeof a->szDevModel) == 0;
}

} // namespace
} // namespace devrnge

void DeviceRangeList::buildRange(std::vector<tagHDEV*>& work, size_t first, HDEVCRITERION compare, bool gapsAllowed)
{
    const tagHDEV* last = work[first];
    rangeOfFirst_.emplace(last, static_cast<int32_t>(starts_.size()));
    starts_.push_back(static_cast<int32_t>(devices_.size()));
    counts_.push_back(1);
    devices_.push_back(work[first]);
    uint32_t lastNumber = devrnge::numberOf(last);
    for (size_t i = first + 1; i < work.size(); ++i) {
        tagHDEV* candidate = work[i];
        if (candidate == nullptr)
            continue;
        const uint32_t number = devrnge::numberOf(candidate);
        // A second device with the same number stays in the work list and starts or joins a later
        // range.
        if (number == lastNumber)
            continue;
        // The hole is measured from the last device taken, not from the last one looked at: with
        // 0100 and 0102 alike and 0101 of another type, the range ends at 0100.
        if (number > lastNumber + 1 && !gapsAllowed)
            return;
        if (!devrnge::sameTypeAndModel(last, candidate) || compare(last, candidate) != 0)
            continue;
        devices_.push_back(candidate);
        ++counts_.back();
        work[i] = nullptr;
        last = candidate;
        lastNumber = number;
    }
}

void DeviceRangeList::collectRanges(const OclTemplate<tagHDEV>& devices, HDEVCRITERION compare)
{
    std::vector<tagHDEV*> work = devices.toVector();
    devices_.clear();
    starts_.clear();
    counts_.clear();
    rangeOfFirst_.clear();
    // Asked of the caller's criterion, before a null one is replaced by the default.
    const bool gapsAllowed = isCompareHDevsForHOpsys(compare) != 0;
    if (compare == nullptr)
        compare = devrnge::differentStringOrCUs;
    for (size_t i = 0; i < work.size(); ++i)
        if (work[i] != nullptr)
            buildRange(work, i, compare, gapsAllowed);
}

int32_t DeviceRangeList::countHDevsInRange(int32_t range) const
{
    LOCALASSERT(range >= 0 && range < rangeCount());
    return counts_[static_cast<size_t>(range)];
}

tagHDEV* DeviceRangeList::getHDev(int32_t range, int32_t position) const
{
    LOCALASSERT(position >= 0 && position < countHDevsInRange(range));
    return devices_[static_cast<size_t>(starts_[static_cast<size_t>(range)] + position)];
}

// Only the first device of a range is a key; one further inside gives -1.
int32_t DeviceRangeList::findRangeIndex(const tagHDEV* hdev) const
{
    const auto found = rangeOfFirst_.find(hdev);
    return found != rangeOfFirst_.end() ? found->second : -1;
}
