// Snapshots of the selection across units of work: the selected set, the
// committed set (the selection as of the last completed unit) and the
// uncommitted set.
#include "objs/undo.h"

#include <initializer_list>

#include "objs/oglobals.h"

namespace {

struct SelectionSet {
    OCL (*get)();
    OCL (*add)(tagHEADER*);
    OCL (*remove)(tagHEADER*);
};

constexpr SelectionSet kSelected = {&getOCLSelected, &addOCLSelected, &removeOCLSelected};
constexpr SelectionSet kCommitted = {&getOCLSelectedCommitted, &addOCLSelectedCommitted, &removeOCLSelectedCommitted};
constexpr SelectionSet kUncommitted = {&getOCLSelectedUncommitted, &addOCLSelectedUncommitted,
                                       &removeOCLSelectedUncommitted};

tagHEADER* recordAt(OCL set, int32_t index)
{
    return reinterpret_cast<tagHEADER*>(ocl_at(set, index));
}

int32_t sizeOf(const SelectionSet& s)
{
    OCL set = s.get();
    return set != nullptr ? ocl_size(set) : 0;
}

// Removes the members from the last to the first.
void clean(const SelectionSet& s)
{
    for (OCL set = s.get(); set != nullptr && ocl_size(set) > 0; set = s.get())
        s.remove(recordAt(set, ocl_size(set) - 1));
}

// Adds the members of from, last to first, to each target; with aliveOnly
// only those whose type code is not 0.
void copyInto(const SelectionSet& from, std::initializer_list<const SelectionSet*> targets, bool aliveOnly = false)
{
    OCL set = from.get();
    for (int32_t i = set != nullptr ? ocl_size(set) - 1 : -1; i >= 0; --i) {
        tagHEADER* record = recordAt(set, i);
        if (aliveOnly && record->type == TYPE_FREE)
            continue;
        for (const SelectionSet* target : targets)
            target->add(record);
    }
}

} // namespace

void cleanCurrentSelections()
{
    clean(kSelected);
}

void cleanCommittedSelections()
{
    clean(kCommitted);
}

void cleanUncommittedSelections()
{
    clean(kUncommitted);
}

void setCleanSelections()
{
    clean(kSelected);
    clean(kUncommitted);
    clean(kCommitted);
}

int32_t saveCurrentSelections()
{
    clean(kCommitted);
    clean(kUncommitted);
    copyInto(kSelected, {&kCommitted, &kUncommitted});
    return sizeOf(kCommitted);
}

int32_t saveCurrentSelectionsToUncommitted()
{
    clean(kUncommitted);
    copyInto(kSelected, {&kUncommitted});
    return sizeOf(kUncommitted);
}

int32_t savePreviousSelections()
{
    clean(kCommitted);
    copyInto(kUncommitted, {&kCommitted});
    clean(kUncommitted);
    copyInto(kSelected, {&kUncommitted});
    return sizeOf(kCommitted);
}

void restoreCommittedSelections()
{
    clean(kSelected);
    clean(kUncommitted);
    copyInto(kCommitted, {&kSelected, &kUncommitted}, true);
}

void restoreUncommittedSelections()
{
    clean(kSelected);
    clean(kCommitted);
    copyInto(kUncommitted, {&kSelected, &kCommitted});
}
