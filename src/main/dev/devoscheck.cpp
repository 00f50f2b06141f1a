/*
 * Answers what a device dialog asks about existing definitions: whether devices are defined to the
 * chosen configurations, where their templates disagree, and whether an edited block would change
 * anything. Each query starts from devos_definitionOf, which finds a device's link to one
 * configuration, and goes on to the template that link points to. The first device is the
 * yardstick, so the others are measured against it within each configuration. Nothing here is kept
 * between calls or changes a record; results come back by value.
 */
#include "main/dev/devoscheck.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "devtext.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

// The index must lie below parameterCount of the same template. The template is dereferenced here,
// so a null one has to be ruled out first.
const tagHDEVOSPARM* parameterAt(const tagHDEVOSTEMP* temp, int32_t i)
{
    return reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, i));
}

// A null template counts as an empty list, which lets the loops below run zero times instead of
// testing for null.
int32_t parameterCount(const tagHDEVOSTEMP* temp)
{
    return temp != nullptr ? vla_size(temp->vlaHDevOSParms) : 0;
}

// Compares by position, so the same parameters in another order count as different. With X=1, Y=2
// against Y=2, X=1 the result is true, although addDifferingNames, which looks up by name, then
// adds no name. A null template equals an empty one.
bool listsDiffer(const tagHDEVOSTEMP* a, const tagHDEVOSTEMP* b)
{
    const int32_t n = parameterCount(a);
    if (n != parameterCount(b))
        return true;
    for (int32_t i = 0; i < n; ++i)
        if (std::strcmp(parameterAt(a, i)->szParmName, parameterAt(b, i)->szParmName) != 0 ||
            std::strcmp(parameterAt(a, i)->szParmValue, parameterAt(b, i)->szParmValue) != 0)
            return true;
    return false;
}

using Values = std::unordered_map<std::string, std::string>;

Values valuesOf(const tagHDEVOSTEMP* temp)
{
    Values values;
    // emplace keeps the first value if a name occurs twice.
    for (int32_t i = 0, n = parameterCount(temp); i < n; ++i)
        values.emplace(devtext_slot(parameterAt(temp, i)->szParmName), devtext_slot(parameterAt(temp, i)->szParmValue));
    return values;
}

// The names whose values in the other template are not the first's, or
// that only one of them has.
void addDifferingNames(const Values& first, const tagHDEVOSTEMP* other, std::set<std::string>& names)
{
    const Values values = valuesOf(other);
    for (const auto& [name, value] : values) {
        const auto found = first.find(name);
        if (found == first.end() || found->second != value)
            names.insert(name);
    }
    for (const auto& [name, value] : first)
        if (values.find(name) == values.end())
            names.insert(name);
}

} // namespace

// An empty set yields true, since devices[0] is read only inside the loop. The comparisons are
// bounded by the field sizes.
bool devos_sameTypeAndModel(const std::vector<tagHDEV*>& devices)
{
    for (const tagHDEV* d : devices)
        if (std::strncmp(d->szDevUnit, devices[0]->szDevUnit, sizeof d->szDevUnit) != 0 ||
            std::strncmp(d->szDevModel, devices[0]->szDevModel, sizeof d->szDevModel) != 0)
            return false;
    return true;
}

// Matches the configuration by record address, not by its id, so the caller must pass the same
// record the links point to. Null means the device is not defined there.
const tagHDEVOS* devos_definitionOf(const tagHDEV* device, const tagHOPSYS* opsys)
{
    RECORD_CHECK(device, TYPE_HDEV);
    for (int32_t i = 0, n = vla_size(device->vlaDevOpsysLinks); i < n; ++i) {
        const auto* link = reinterpret_cast<const tagHDEVOS*>(vla_get(device->vlaDevOpsysLinks, i));
        if (link->lpHOpsys == opsys)
            return link;
    }
    return nullptr;
}

// A device counts as defined only if it has a link to every configuration. With three devices and
// two configurations, one missing link gives defined 2 of total 3, and then no parameter values
// are compared. Subchannel sets are judged per configuration instead, so they can still be
// reported as differing where all devices are linked.
DevOsAgreement devos_compareDevices(const std::vector<tagHDEV*>& devices, const std::vector<tagHOPSYS*>& opsyss)
{
    LOCALASSERT(!devices.empty() && !opsyss.empty());
    DevOsAgreement a;
    a.total = static_cast<int32_t>(devices.size());
    for (const tagHDEV* device : devices) {
        bool everywhere = true;
        for (const tagHOPSYS* opsys : opsyss)
            everywhere = everywhere && devos_definitionOf(device, opsys) != nullptr;
        a.defined += everywhere ? 1 : 0;
    }
    const bool allDefined = a.defined == a.total;
    for (const tagHOPSYS* opsys : opsyss) {
        const tagHDEVOS* first = devos_definitionOf(devices[0], opsys);
        const tagHDEVOSTEMP* firstTemp = first != nullptr ? first->lpHDevOSTemp : nullptr;
        bool everyDevice = true;
        bool schsVaries = false;
        Values firstValues;
        bool valuesTaken = false;
        // Devices share templates: each other template is looked at once.
        std::unordered_set<const tagHDEVOSTEMP*> seen{firstTemp};
        for (const tagHDEV* device : devices) {
            const tagHDEVOS* definition = devos_definitionOf(device, opsys);
            everyDevice = everyDevice && definition != nullptr;
            if (definition == nullptr || first == nullptr)
                continue;
            const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
            // The set starts with the first device's template, so that device and those sharing
            // its template drop out here.
            if (!seen.insert(temp).second)
                continue;
            if (temp != nullptr && firstTemp != nullptr && temp->ulSCHS != firstTemp->ulSCHS)
                schsVaries = true;
            if (!allDefined || !listsDiffer(temp, firstTemp))
                continue;
            a.valuesDiffer = true;
            // The first template's values are built at the first real difference and reused for
            // the rest of this configuration.
            if (!valuesTaken)
                firstValues = valuesOf(firstTemp);
            valuesTaken = true;
            addDifferingNames(firstValues, temp, a.differingNames);
        }
        a.schsDiffer = a.schsDiffer || (everyDevice && schsVaries);
    }
    return a;
}

// The first device must be defined in every configuration given. Rows are matched with stored
// parameters by position. A value that differs in even one configuration counts as modified; rows
// both marked and different, or neither, are not reported.
DevOsReview devos_reviewParameters(const tagHDEV* first, const std::vector<tagHOPSYS*>& opsyss,
                                   const HDevOSAttrs& block)
{
    LOCALASSERT(block.ulNumParm <= HDEVOSATTRS_MAX_PARMS);
    DevOsReview r;
    std::vector<const tagHDEVOSTEMP*> stored;
    for (const tagHOPSYS* opsys : opsyss) {
        const tagHDEVOS* definition = devos_definitionOf(first, opsys);
        LOCALASSERT(definition != nullptr);
        stored.push_back(definition->lpHDevOSTemp);
    }
    for (uint32_t row = 0; row < block.ulNumParm; ++row) {
        const HDevOSAttrsEntry& entry = block.aEntries[row];
        bool differs = false;
        // The count test comes first because it keeps parameterAt within the list, and away from a
        // null template.
        for (const tagHDEVOSTEMP* temp : stored)
            differs = differs || parameterCount(temp) != static_cast<int32_t>(block.ulNumParm) ||
                      std::strcmp(parameterAt(temp, static_cast<int32_t>(row))->szParmValue, entry.szParmValue) != 0;
        const std::string name = devtext_slot(entry.szParmName);
        // The prefix is written once, before the first unmarked change. Marked A followed by
        // unmarked changes B and C gives "A, default value set for: B, C".
        if (!entry.bUpdate && differs) {
            r.names += r.modifiedOnly.empty() ? std::string(r.names.empty() ? "" : ", ") + "default value set for: "
                                              : std::string(", ");
            r.names += name;
            r.modifiedOnly.push_back(name);
        } else if (entry.bUpdate && !differs) {
            r.names += (r.names.empty() ? "" : ", ") + name;
            r.markedOnly.push_back(name);
        }
    }
    return r;
}

// Parameter values are checked on the first device alone, so the answer holds for the set only
// when the devices already agree on them. Unmarked rows are ignored, while the subchannel set must
// match on every device in every configuration.
bool devos_nothingToSend(const std::vector<tagHDEV*>& devices, const std::vector<tagHOPSYS*>& opsyss,
                         const HDevOSAttrs& block, uint32_t schs)
{
    LOCALASSERT(block.ulNumParm <= HDEVOSATTRS_MAX_PARMS);
    for (const tagHOPSYS* opsys : opsyss) {
        const tagHDEVOS* first = devos_definitionOf(devices[0], opsys);
        if (first == nullptr)
            return false;
        const Values values = valuesOf(first->lpHDevOSTemp);
        for (uint32_t row = 0; row < block.ulNumParm; ++row) {
            const HDevOSAttrsEntry& entry = block.aEntries[row];
            if (!entry.bUpdate)
                continue;
            const auto found = values.find(devtext_slot(entry.szParmName));
            if (found == values.end() || found->second != devtext_slot(entry.szParmValue))
                return false;
        }
        for (const tagHDEV* device : devices) {
            const tagHDEVOS* definition = devos_definitionOf(device, opsys);
            if (definition == nullptr || definition->lpHDevOSTemp == nullptr ||
                definition->lpHDevOSTemp->ulSCHS != schs)
                return false;
        }
    }
    return true;
}
