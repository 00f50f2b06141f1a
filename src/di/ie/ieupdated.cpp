// The update register: the objects the table being applied has updated, with
// the file and line of the record that did it. The import asks it once per
// record, so marks gather in a short unsorted list that is sorted and merged
// into the sorted list every 200 marks, in time linear in the list.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "di/iehash.h"
#include "objs/fatal.h"
#include "objs/objhdr.h"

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
    OBJTYPEID kind;
    std::vector<ieUpdateEntry> recent;
    std::vector<ieUpdateEntry> sorted;
    std::optional<ieUpdateEntry> lastFound;
};

std::unique_ptr<ieUpdateRegister>& ieUpdateHeld()
{
    static std::unique_ptr<ieUpdateRegister> held;
    return held;
}

OBJTYPEID ieUpdateKindOf(const void* object)
{
    LOCALASSERT(object != nullptr);
    return static_cast<const tagHEADER*>(object)->type;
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
    ieUpdateRegister* r = ieUpdateHeld().get();
    if (r == nullptr || r->kind != ieUpdateKindOf(object))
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
    const OBJTYPEID kind = ieUpdateKindOf(object);
    std::unique_ptr<ieUpdateRegister>& held = ieUpdateHeld();
    if (held != nullptr && held->kind != kind)
        held.reset();
    if (held == nullptr) {
        held = std::make_unique<ieUpdateRegister>();
        held->kind = kind;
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
