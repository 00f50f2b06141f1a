/*
 * Brings device-OS links into line with the host after device types have changed. The links of the
 * devices in GstaHiDevTypeChanges are grouped by OS configuration and template, so that one host
 * read serves a whole group. The attributes from that read are then set on all links of the group,
 * and the change list is emptied at the end. A status message shows the progress meanwhile.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "hi/hdevhost.h"
#include "hi/hdevostemp.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hopsyshost.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/sta.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "plat/core.h"
#include "plat/text.h"

namespace hdevtypes {
namespace {

constexpr int32_t MSG_ADJUSTING = 6922;
constexpr int32_t MSG_ADJUSTING_DONE = 6921;

// The links of the changed devices that share an OS configuration and a
// template.
struct Group {
    tagHOPSYS* opsys;
    tagHDEVOSTEMP* temp;
    OCL links;
};

std::vector<Group> groupsOf(const STA* devices)
{
    std::vector<Group> groups;
    for (uint32_t d = 0, n = devices != nullptr ? sta_size(devices) : 0; d < n; ++d) {
        auto* device = reinterpret_cast<tagHDEV*>(HObj_check(sta_at(devices, d), TYPE_HDEV));
        for (int32_t i = 0, m = vla_size(device->vlaDevOpsysLinks); i < m; ++i) {
            auto* link = reinterpret_cast<tagHDEVOS*>(
                HObj_check(reinterpret_cast<void*>(vla_get(device->vlaDevOpsysLinks, i)), TYPE_HDEVOS));
            auto* opsys = reinterpret_cast<tagHOPSYS*>(HObj_check(link->lpHOpsys, TYPE_HOPSYS));
            HObj_check(link->lpHDevOSTemp, TYPE_HDEVOSTEMP);
            Group* group = nullptr;
            // The OS is matched by its id, the template by its address; both must agree, or the
            // link opens a new group.
            for (Group& g : groups)
                if (std::strcmp(g.opsys->szId, opsys->szId) == 0 && g.temp == link->lpHDevOSTemp)
                    group = &g;
            if (group == nullptr)
                group = &groups.emplace_back(Group{opsys, link->lpHDevOSTemp, ocl_new(4)});
            // The result replaces the old handle, as ocl_add hands back the list to use from then
            // on.
            group->links = ocl_add(group->links, reinterpret_cast<intptr_t>(link));
        }
    }
    return groups;
}

// Called before a group is adjusted: with 3 of 8 groups done the value is 37.5, and 100 is not
// reached.
void showDone(size_t done, size_t of)
{
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, RingString(MSG_ADJUSTING_DONE),
                  static_cast<double>(done) * 100.0 / static_cast<double>(of));
    hiRefresh_setStatusMessage(text);
}

// Only the first link's device is read. A group is never empty, because groupsOf adds a link right
// after creating one.
int32_t adjust(const Group& group)
{
    const auto* first = reinterpret_cast<const tagHDEVOS*>(ocl_at(group.links, 0));
    LHODI record{};
    const int32_t rc = rhODI_getlink(group.opsys->szId, first->lpHDev->ulDevId, 0, &record);
    if (rh_failed(rc))
        return rc;
    lh_addLHODI(&record);
    HDevOSAttrs attrs{};
    if (const int32_t filled = HDevOSTemp_checkedAttrsFromLHODI(&record, &attrs))
        return filled;
    HDevOSSet_setTemplate(group.links, &attrs, attrs.ulSCHS);
    return rc;
}

} // namespace
} // namespace hdevtypes

int32_t hiProcessHDevTypeChanges()
{
    using namespace hdevtypes;
    hiRefresh_setStatusMessage(RingString(MSG_ADJUSTING));
    std::vector<Group> groups = groupsOf(GstaHiDevTypeChanges);
    int32_t rc = 0;
    for (size_t g = 0; g < groups.size() && !rh_failed(rc); ++g) {
        showDone(g, groups.size());
        rc = adjust(groups[g]);
    }
    // Reached after a failure as well, because the loop stops without returning; the cleanup below
    // depends on that.
    hi_emptyDevTypeChanges();
    hiRefresh_setStatusMessage(nullptr);
    for (Group& group : groups)
        ocl_del(group.links);
    return rc;
}
