/*
 * Keeps one list of device parameter names per OS configuration kind and fills it the first time
 * that kind is asked for. The names come from the loaded configurations when running standalone,
 * otherwise from the host's prompt. Later requests for the kind get the stored list until
 * devparms_forget empties the table. An entry may be wider than its name, so devparms_entryName
 * cuts the name out.
 */
#include "main/dev/devparms.h"

#include <array>
#include <cstring>
#include <unordered_set>

#include "di/dierror.h"
#include "hi/hiprompt.h"
#include "hi/hopsys.h"
#include "hi/rhprompt.h"
#include "main/dev/devfltr.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "devtext.h"

namespace {

// One per OS configuration kind; kind 0 is a free slot.
struct NameSlot {
    int32_t kind = 0;
    std::vector<std::string> entries;
};

std::array<NameSlot, DEVFLTR_KINDS>& slots()
{
    static std::array<NameSlot, DEVFLTR_KINDS> table;
    return table;
}

void askHost(HWND owner, const tagHOPSYS* opsys, std::vector<std::string>& entries)
{
    int32_t count = 0;
    // A failed count leaves the list empty; a failure midway keeps the names read so far.
    if (!diHISucceeded(owner, hiDevParmNameCount(devtext_slot(opsys->szId).c_str(), &count)))
        return;
    for (int32_t i = 0; i < count; ++i) {
        char entry[RH_PROMPT_TEXT_SIZE] = {};
        if (!diHISucceeded(owner, hiNextDevParmName(entry)))
            return;
        entries.emplace_back(entry);
    }
}

void collectDefinitions(int32_t kind, std::vector<std::string>& entries)
{
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second)
            entries.push_back(name);
    };
    OclTemplate<tagHOPSYS> configurations(16);
    HOpsys_allSet(configurations.getOclRef());
    for (const tagHOPSYS* opsys : configurations.toVector()) {
        // Several configurations may share a kind; their names merge into one list, in order of
        // first appearance.
        if (static_cast<int32_t>(opsys->ulType) != kind)
            continue;
        OclTemplate<tagHDEVOS> definitions(256);
        hiHOpsys_HDevOSSet(opsys, definitions.getOclRef());
        for (const tagHDEVOS* definition : definitions.toVector()) {
            const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
            if (temp == nullptr || temp->vlaHDevOSParms == nullptr)
                continue;
            for (int32_t p = 0; p < vla_size(temp->vlaHDevOSParms); ++p)
                if (const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, p)))
                    add(devtext_slot(parm->szParmName));
        }
    }
    // The fixed names come last, and add drops one that a definition already brought.
    const bool krq = kind == DEVFLTR_KIND_KRQ;
    for (const char* name : {krq ? "DYNAMIC" : "OFFLINE", krq ? "OFFLINE" : "UIRATE"})
        add(name);
}

} // namespace

const std::vector<std::string>& devparms_namesOf(HWND owner, const tagHOPSYS* opsys)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    const auto kind = static_cast<int32_t>(opsys->ulType);
    NameSlot* slot = nullptr;
    for (NameSlot& s : slots()) {
        // Slots are claimed front to back and freed together, so a free slot means the kind is in
        // none behind it.
        if (s.kind == 0 || s.kind == kind) {
            slot = &s;
            break;
        }
    }
    LOCALASSERT(slot != nullptr);
    if (slot->kind == kind)
        return slot->entries;
    // Claimed before it is filled: a failure is not asked again.
    slot->kind = kind;
    if (getRunningStandalone())
        collectDefinitions(kind, slot->entries);
    else
        askHost(owner, opsys, slot->entries);
    // This refers into the table: devparms_forget empties the list under a caller who still holds
    // it.
    return slot->entries;
}

std::string devparms_entryName(const std::string& entry)
{
    const std::string name = entry.substr(0, DEVFLTR_COLUMN_NAME_LENGTH);
    const size_t first = name.find_first_not_of(' ');
    // Blanks alone give an empty name; "  UIRATE " gives "UIRATE".
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void devparms_forget()
{
    for (NameSlot& s : slots())
        s = NameSlot{};
}
