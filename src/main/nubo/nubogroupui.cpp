// What the LP and OS group tabs and dialogs show differently: ids,
// captions, columns, and the lines of the member lists.
#include <plat/text.h>

#include <cstdio>
#include <string>

#include "main/nubo/nubogrouptab.h"

namespace {

// A description longer than `width` shows as its first `width` characters
// and "...".
std::string shortened(const char* description, size_t width)
{
    const std::string text = description;
    // With a width of 16, a description of 16 characters stays whole and one of 20 becomes 19
    // characters, the dots included.
    return text.size() > width ? text.substr(0, width) + "..." : text;
}

// Types other than 1 and 2 leave the column blank.
const char* opsysType(uint32_t type)
{
    switch (type) {
    case 1:
        return "KRQ";
    case 2:
        return "Hollo";
    default:
        return "";
    }
}

} // namespace

// The values are matched to the fields by position, so a field added to NuboGroupLook or moved in
// it must be followed in both tables.
template <>
const NuboGroupLook NuboGroupUi<NuboLpGroupKind>::look = {
    NUBO_POLICYTAB_LPGROUP,
    NUBO_LPGROUP_TAB_HELP,
    NUBO_IDC_LPGROUP_LIST,
    {"LP Group Name", "Description", "Assigned Logical Partitions"},
    "Autoconfiguration LP Groups",
    "LP group(s)",
    IDD_NUBO_POLICYTAB_LPGROUP_ADDUPD,
    NUBO_LPGROUP_DIALOG_HELP,
    {"Add LP Group", "Copy LP Group", "Edit LP Group"},
    NUBO_IDC_LPGROUP_NAME,
    NUBO_IDC_LPGROUP_DESCRIPTION,
    NUBO_IDC_LPGROUP_UNASSIGNED,
    NUBO_IDC_LPGROUP_ASSIGNED,
    NUBO_IDC_LPGROUP_PROCESSOR,
};

// The closing 0 stands where the LP table names its processor control; passes() for this kind
// ignores the filter accordingly.
template <>
const NuboGroupLook NuboGroupUi<NuboOsGroupKind>::look = {
    NUBO_POLICYTAB_OSGROUP,
    NUBO_OSGROUP_TAB_HELP,
    NUBO_IDC_OSGROUP_LIST,
    {"OS Group Name", "Description", "Assigned OS Configurations"},
    "Autoconfiguration OS Groups",
    "OS group(s)",
    IDD_NUBO_POLICYTAB_OSGROUP_ADDUPD,
    NUBO_OSGROUP_DIALOG_HELP,
    {"Add OS Group", "Copy OS Group", "Edit OS Group"},
    NUBO_IDC_OSGROUP_NAME,
    NUBO_IDC_OSGROUP_DESCRIPTION,
    NUBO_IDC_OSGROUP_UNASSIGNED,
    NUBO_IDC_OSGROUP_ASSIGNED,
    0,
};

// The four tabs here belong to the four stops in tabStops, so columns must be changed in both
// places. A partition without a processor gets a blank first column.
template <> std::string NuboGroupUi<NuboLpGroupKind>::line(const tagHPART* part)
{
    char text[128];
    std::snprintf(text, sizeof text, "%-8s\t%-2lX\t%-8s\t%-6s\t%-32s",
                  part->lpHProc != nullptr ? part->lpHProc->szProcId : "", static_cast<unsigned long>(part->ulCssId),
                  part->szName, part->szUsage, shortened(part->szDescription, 16).c_str());
    return text;
}

// Two tabs, matched by the two stops of this kind.
template <> std::string NuboGroupUi<NuboOsGroupKind>::line(const tagHOPSYS* opsys)
{
    char text[128];
    std::snprintf(text, sizeof text, "%-8s\t%-6s\t%-32s", opsys->szId, opsysType(opsys->ulType),
                  shortened(opsys->szDescription, 24).c_str());
    return text;
}

// The stops are multiples of the caller's unit: a w of 4 gives 32, 40, 72 and 92.
template <> std::vector<int> NuboGroupUi<NuboLpGroupKind>::tabStops(int w)
{
    return {8 * w, 10 * w, 18 * w, 23 * w};
}

template <> std::vector<int> NuboGroupUi<NuboOsGroupKind>::tabStops(int w)
{
    return {8 * w, 11 * w};
}

// An empty filter or "*" lets every partition through. Any other text is compared with the
// processor's id regardless of case, and a partition without a processor then fails.
template <> bool NuboGroupUi<NuboLpGroupKind>::passes(const tagHPART* part, const char* filter)
{
    return filter[0] == '\0' || lstrcmp(filter, "*") == 0 ||
           (part->lpHProc != nullptr && lstrcmpi(part->lpHProc->szProcId, filter) == 0);
}

template <> bool NuboGroupUi<NuboOsGroupKind>::passes(const tagHOPSYS*, const char*)
{
    return true;
}
