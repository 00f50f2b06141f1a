#include "di/hdevosocl.h"

#include "objs/fatal.h"
#include "physrec.h"

namespace {

const tagHDEVOS* recordAt(OCL hdevOSs, int32_t index)
{
    const auto* record = reinterpret_cast<const tagHDEVOS*>(ocl_at(hdevOSs, index));
    RECORD_CHECK(record, TYPE_HDEVOS);
    return record;
}

uint32_t numberOf(const tagHDEVOS* record)
{
    return record->lpHDev->ulDevId >> 16;
}

int32_t compareNumbers(intptr_t a, intptr_t b)
{
    const uint32_t x = numberOf(reinterpret_cast<const tagHDEVOS*>(a));
    const uint32_t y = numberOf(reinterpret_cast<const tagHDEVOS*>(b));
    return x < y ? -1 : x > y ? 1 : 0;
}

// The record of the host device among the neighbours of `probe` that share
// its number, downwards first, within the bounds; -1 when none.
int32_t neighbourOf(OCL hdevOSs, int32_t probe, int32_t low, int32_t high, uint32_t number, const tagHDEV* hdev)
{
    for (int32_t k = probe - 1; k >= low && numberOf(recordAt(hdevOSs, k)) == number; --k)
        if (recordAt(hdevOSs, k)->lpHDev == hdev)
            return k;
    for (int32_t k = probe + 1; k <= high && numberOf(recordAt(hdevOSs, k)) == number; ++k)
        if (recordAt(hdevOSs, k)->lpHDev == hdev)
            return k;
    return -1;
}

} // namespace

void HDevOSOcl_sort(OCL hdevOSs)
{
    ocl_sort(hdevOSs, compareNumbers);
}

int32_t HDevOSOcl_find(OCL hdevOSs, uint32_t devNumber)
{
    int32_t low = 0;
    int32_t high = ocl_size(hdevOSs) - 1;
    while (low <= high) {
        const int32_t probe = low + (high - low) / 2;
        const uint32_t number = numberOf(recordAt(hdevOSs, probe));
        if (number == devNumber)
            return probe;
        if (number < devNumber)
            low = probe + 1;
        else
            high = probe - 1;
    }
    return -1;
}

void HDevOSOcl_findPred(OCL hdevOSs, uint32_t devNumber, const tagHDEV* hdev, int32_t* index, int32_t* found)
{
    int32_t low = 0;
    int32_t high = ocl_size(hdevOSs) - 1;
    while (low <= high) {
        const int32_t probe = low + (high - low) / 2;
        const tagHDEVOS* record = recordAt(hdevOSs, probe);
        const uint32_t number = numberOf(record);
        if (number == devNumber) {
            const int32_t at = record->lpHDev == hdev ? probe : neighbourOf(hdevOSs, probe, low, high, number, hdev);
            if (at >= 0) {
                *found = 1;
                *index = at;
                return;
            }
            break;
        }
        if (number < devNumber)
            low = probe + 1;
        else
            high = probe - 1;
    }
    *found = 0;
    *index = high;
}
