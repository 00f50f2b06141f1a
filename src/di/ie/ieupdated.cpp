// The update register: the objects the table being applied has updated, with
// the file and line of the record that did it. The import asks it once per
// record, so marks gather in a short unsorted list that is sorted and merged
// into the sorted list every 200 marks, in time linear in the list. Objects
// of every type are held side by side until the reset: one table's records
// may name objects of several types (a LOGLINK target is a CHPID, a port, a
// patchport or an interface), and a mark must not drop another type's marks.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "di/iehash.h"
#include "objs/fatal.h"

namespace {

constexpr size_t kRecentMarks = 200;

struct ieUpdateEntry {
    const void* object;
    int32_t fileIndex;
    int32_t line;
};

bool ieUpdateBefore(const ieUpdateEntry& a, const ieUpdateEntry& b)
{
    return std::less<const void*>()(a.object, b.object);
}

struct ieUpdateRegister {
    std::vector<ieUpdateEntry> recent;
    std::vector<ieUpdateEntry> sorted;
    std::optional<ieUpdateEntry> lastFound;
};

std::unique_ptr<ieUpdateRegister>& ieUpdateHeld()
{
    static std::unique_ptr<ieUpdateRegister> held;
    return held;
}

void ieUpdateMerge(ieUpdateRegister& r)
{
    std::stable_sort(r.recent.begin(), r.recent.end(), ieUpdateBefore);
    std::vector<ieUpdateEntry> merged;
    merged.reserve(r.sorted.size() + r.recent.size());
    std::merge(r.sorted.begin(), r.sorted.end(), r.recent.begin(), r.recent.end(), std::back_inserter(merged),
               ieUpdateBefore);
    r.sorted = std::move(merged);
    r.recent.clear();
}

// The object's entry: the last one found, else from the sorted list, else
// from the recent marks; a hit is remembered.
const ieUpdateEntry* ieUpdateFind(const void* object)
{
    LOCALASSERT(object != nullptr);
    ieUpdateRegister* r = ieUpdateHeld().get();
    if (r == nullptr)
        return nullptr;
    if (r->lastFound && r->lastFound->object == object)
        return &*r->lastFound;
    const ieUpdateEntry probe{object, 0, 0};
    auto at = std::lower_bound(r->sorted.begin(), r->sorted.end(), probe, ieUpdateBefore);
    const ieUpdateEntry* hit = at != r->sorted.end() && at->object == object ? &*at : nullptr;
    if (hit == nullptr) {
        auto recent = std::find_if(r->recent.begin(), r->recent.end(),
                                   [object](const ieUpdateEntry& e) { return e.object == object; });
        hit = recent != r->recent.end() ? &*recent : nullptr;
    }
    if (hit == nullptr)
        return nullptr;
    r->lastFound = *hit;
    return &*r->lastFound;
}

const ieUpdateEntry& ieUpdateRequired(const void* object)
{
    const ieUpdateEntry* entry = ieUpdateFind(object);
    LOCALASSERT(entry != nullptr);
    return *entry;
}

} // namespace

void ieUpdated_mark(const void* object, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(object != nullptr);
    std::unique_ptr<ieUpdateRegister>& held = ieUpdateHeld();
    if (held == nullptr) {
        held = std::make_unique<ieUpdateRegister>();
        held->recent.reserve(kRecentMarks + 1);
        held->sorted.reserve(10000);
    }
    held->recent.push_back({object, fileIndex, line});
    if (held->recent.size() > kRecentMarks)
        ieUpdateMerge(*held);
}

bool ieUpdated_contains(const void* object)
{
    return ieUpdateFind(object) != nullptr;
}

int32_t ieUpdated_file(const void* object)
{
    return ieUpdateRequired(object).fileIndex;
}

int32_t ieUpdated_line(const void* object)
{
    return ieUpdateRequired(object).line;
}

void ieUpdated_reset()
{
    ieUpdateHeld().reset();
}
