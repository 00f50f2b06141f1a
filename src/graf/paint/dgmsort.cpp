/*
 * Keeps lists of placed objects ordered by left edge, so that the object at a given x is found by
 * bisection. dgmsort_build empties the lists, fills one for each sorted kind and one for the
 * lowest patchports, and then builds the paintreach data. The searches and counts read the same
 * static lists, so a build must come first and again after positions change.
 */
#include "graf/dgmsort.h"

#include <algorithm>
#include <array>
#include <vector>

#include "di/cmint.h"
#include "di/relsets.h"
#include "graf/dgmfield.h"
#include "graf/paintreach.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace {

// Type numbers index the slots directly, so each entry of SORTED_KINDS must stay below this bound;
// the build does not check it.
constexpr uint32_t SORT_SLOTS = 80;
constexpr uint32_t SORTED_KINDS[] = {TYPE_PATH, TYPE_DIR, TYPE_SWITCH, TYPE_CONTROLLER, TYPE_HOS};

// The x range is kept beside the record, so that a search reads the list
// alone; positions only change in a build, which rebuilds the lists.
struct SortedEntry {
    int32_t left;
    int32_t right;
    tagHEADER* record;
};
using SortedList = std::vector<SortedEntry>;

struct SortedLists {
    std::array<SortedList, SORT_SLOTS> byType;
    SortedList connectors;
};

SortedLists& lists()
{
    static SortedLists all;
    return all;
}

const RECT& boxOf(const tagHEADER* record)
{
    return dgm_place(record)->rc;
}

// The stable sort keeps records with equal left edges in the order they were collected.
void sortByLeft(SortedList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const SortedEntry& a, const SortedEntry& b) { return a.left < b.left; });
}

template <class Admit> SortedList collect(OBJTYPEID type, Admit admit)
{
    OCL all = ocl_new(64);
    obj_allSet(&all, type);
    SortedList list;
    list.reserve(static_cast<size_t>(ocl_size(all)));
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        auto* record = reinterpret_cast<tagHEADER*>(ocl_at(all, i));
        const RECT& box = boxOf(record);
        // Records with a right edge of 0 or less have no place on the diagram and are left out.
        if (box.right > 0 && admit(record))
            list.push_back(SortedEntry{box.left, box.right, record});
    }
    ocl_del(all);
    sortByLeft(list);
    return list;
}

// The lowest patchport of a chain: a connection above and none below.
bool lowestPatchport(const tagHEADER* record)
{
    const auto* connector = reinterpret_cast<const tagCONNECTOR*>(record);
    return connector->wKind == CONNECTOR_PATCHPORT && connector->lpUpper != nullptr && connector->lpLower == nullptr;
}

// Bisection by x; the lists hold no overlapping ranges.
tagHEADER* find(const SortedList& list, int32_t x)
{
    // Signed bounds let an empty list start with high at -1, which skips the loop.
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(list.size()) - 1;
    while (high >= low) {
        const int32_t mid = low + (high - low) / 2;
        const SortedEntry& entry = list[static_cast<size_t>(mid)];
        if (entry.left <= x && x <= entry.right)
            return entry.record;
        // With ranges 0-10, 20-30 and 40-50, x 25 hits the middle entry at once. For x 15 high
        // drops to 0, then low rises to 1, and the search ends with null.
        if (entry.left < x)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return nullptr;
}

} // namespace

void dgmsort_build()
{
    dgmSort_init();
    SortedLists& all = lists();
    for (uint32_t type : SORTED_KINDS)
        all.byType[type] = collect(static_cast<OBJTYPEID>(type), [](const tagHEADER*) { return true; });
    all.connectors = collect(TYPE_CONNECTOR, lowestPatchport);
    paintreach_build();
}

void dgmSort_init()
{
    SortedLists& all = lists();
    // Swapping with a temporary releases the memory, which clear() need not do.
    for (SortedList& list : all.byType)
        SortedList().swap(list);
    SortedList().swap(all.connectors);
    paintreach_clear();
}

tagHEADER* dgmsort_find(uint32_t type, int32_t x)
{
    // A type within the bound that is not collected has an empty list and also gives null.
    return type < SORT_SLOTS ? find(lists().byType[type], x) : nullptr;
}

tagHEADER* dgmsort_findConnector(int32_t x)
{
    return find(lists().connectors, x);
}

int32_t dgmsort_count(uint32_t type)
{
    // Counts the lowest patchports alone, not all connectors.
    if (type == TYPE_CONNECTOR)
        return static_cast<int32_t>(lists().connectors.size());
    return type < SORT_SLOTS ? static_cast<int32_t>(lists().byType[type].size()) : 0;
}
