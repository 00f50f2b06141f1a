// Which mismatch records the resolution list lets the user choose for, and
// the group and ring a record belongs to.
#include <cstring>

#include <plat/text.h>

#include "main/mismatch/mcflist.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/profile.h"

namespace {

// Answers from a record's kind, verb and status flags whether it can be resolved or selected, and
// finds the records that belong with it. McfRecords maps records to their positions once, and
// GroupHead relies on the order of that list. SetMismatchDisabled follows the records' own ring
// instead and needs no list.
constexpr int32_t kRulesTrace = 70000;

bool hasVerbFlag(const s_mismatch* m)
{
    // The verb is the index: verb 1 tests the delete flag. A verb of 3 or more has no flag and
    // gives false.
    static const uint8_t flags[] = {MISMATCH_RES_ADD, MISMATCH_RES_DELETE, MISMATCH_RES_MODIFY};
    return m->verb < 3 && (m->pmrStatus & flags[m->verb]) != 0;
}

bool sameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

bool isType(const char* type, const char* name)
{
    return type != nullptr && std::strcmp(type, name) == 0;
}

} // namespace

McfRecords::McfRecords(OCL records) : records_(records), size_(records != nullptr ? ocl_size(records) : 0)
{
    positions_.reserve(static_cast<size_t>(size_));
    // A record listed twice keeps its first position, since emplace does not replace an entry.
    for (int32_t i = 0; i < size_; ++i)
        positions_.emplace(at(i), i);
}

s_mismatch* McfRecords::at(int32_t position) const
{
    LOCALASSERT(position >= 0 && position < size_);
    return reinterpret_cast<s_mismatch*>(ocl_at(records_, position));
}

int32_t McfRecords::positionOf(const s_mismatch* m) const
{
    const auto found = positions_.find(m);
    return found != positions_.end() ? found->second : -1;
}

bool IsResolvable(const s_mismatch* m)
{
    LOCALASSERT(m != nullptr);
    // An object is judged by its own flags, a subobject by its parent. An attribute is judged by
    // its own flags only when it is a modify outside CONNECT; an added attribute, for example,
    // climbs to its parent, and without one it is not resolvable.
    if (m->kind != MISMATCH_OBJECT &&
        (m->kind == MISMATCH_SUBOBJECT || lstrcmpi(m->table != nullptr ? m->table : "", "CONNECT") == 0 ||
         m->verb != MISMATCH_MODIFY)) {
        // A member without its object cannot be carried out on its own.
        return m->parent != nullptr && IsResolvable(m->parent);
    }
    return hasVerbFlag(m);
}

bool IsSelectable(const s_mismatch* m)
{
    LOCALASSERT(m != nullptr);
    // For these connections only a modify that leaves the target's type and name the same on both
    // sides goes on to the flag test. Two null texts count as the same, a null and an empty one do
    // not.
    if (m->kind == MISMATCH_OBJECT && m->table != nullptr && std::strcmp(m->table, "CONNECT") == 0 &&
        (isType(m->sourceType, "CDI") || isType(m->sourceType, "SI") || isType(m->masterTargetType, "SI") ||
         isType(m->targetType, "SI"))) {
        if (m->verb != MISMATCH_MODIFY)
            return false;
        if (!sameText(m->masterTargetType, m->targetType) || !sameText(m->masterTarget, m->target))
            return false;
    }
    return hasVerbFlag(m);
}

s_mismatch* GroupHead(const McfRecords& records, const s_mismatch* m)
{
    int32_t at = records.positionOf(m);
    LOCALASSERT(at >= 0);
    // Walks back to the nearest object before the record; if there is none, the walk ends at the
    // first record.
    while (at > 0 && records.at(at)->kind != MISMATCH_OBJECT)
        --at;
    return records.at(at);
}

void SetMismatchDisabled(s_mismatch* m)
{
    m->displayState = MISMATCH_DSTATE_DISABLE;
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "McfNoAutoDisable") || m->kind != MISMATCH_OBJECT)
        return;
    obuTrace(kRulesTrace, __FILE_NAME__, __LINE__, "%s: set mismatch disabled: %s:%s", "SetMismatchDisabled",
             m->table != nullptr ? m->table : "", m->name != nullptr ? m->name : "");
    // Only an object carries its ring along. The walk ends on returning to the object, or at a
    // null if the ring is not closed.
    for (s_mismatch* r = m->next; r != nullptr && r != m; r = r->next)
        r->displayState = MISMATCH_DSTATE_DISABLE;
}
