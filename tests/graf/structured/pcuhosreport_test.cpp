// The controller and string reports on the bundled sample's plant (nine
// controllers, their strings, a patch panel on eight CHPID cables), with
// their limiters.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "elements_fixture.h"
#include "graf/controllerreportgenerator.h"
#include "graf/controllerreportlimiter.h"
#include "graf/hosreportgenerator.h"
#include "graf/hosreportlimiter.h"
#include "graf/rpthos.h"
#include "graf/rptpcu.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_tree.h"

namespace kwbtest {
namespace pcuhos {

// Every node of the name anywhere below the node, in tree order.
void collectNamed(const ReportNode& node, const std::string& name, std::vector<const ReportNode*>& out)
{
    // The children are walked, never the starting node itself, so a caller can pass a node of the
    // same name without getting it back. Hits are appended to what the vector already holds.
    for (const ReportNode* child : node.children) {
        if (child->name == name)
            out.push_back(child);
        // The walk goes on below a node that matched, so a match nested in a match is found too.
        // Its parent was pushed first, which gives tree order.
        collectNamed(*child, name, out);
    }
}

// Copies the entries of a pointer array into a vector, so the result stays usable when the model's
// array is swapped afterwards. The records themselves still belong to the model. The cast is
// unchecked: the caller must name the record type the array really holds.
template <class Record> std::vector<Record*> elements(const tagVLA* array)
{
    std::vector<Record*> out;
    // The null test comes before vla_size in the condition, so a missing array yields an empty
    // vector.
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        out.push_back(reinterpret_cast<Record*>(vla_get(array, i)));
    return out;
}

// The channel interfaces of a controller, in the report's order.
std::vector<tagCUINT*> channelInterfaces(const tagCONTROLLER* controller)
{
    std::vector<tagCUINT*> out;
    // The nesting of segment, adapter and interface fixes the order. The route test pairs this
    // list with the report's nodes by index, so a change of order here breaks that pairing.
    for (tagSEGMENT* segment : elements<tagSEGMENT>(controller->vlaSegments))
        for (tagCA* adapter : elements<tagCA>(segment->vlaCAs))
            for (tagCUINT* interface : elements<tagCUINT>(adapter->vlaCuInts))
                out.push_back(interface);
    return out;
}

// Each test changes the plant or sets a limit first and runs a report afterwards. The tree and
// count() are then compared with the model the plant still holds.
class PcuHosReportTest : public StructuredReportTest {
protected:
    const ReportNode& controllers() { return runReport<ControllerReportLimiter, ControllerReportGenerator>(); }
    const ReportNode& strings() { return runReport<HosReportLimiter, HosReportGenerator>(); }

    std::vector<tagHOS*> sampleStrings() const
    {
        OclTemplate<tagHOS> list(16);
        // The tests take the position of a string in this list as the position of its "string"
        // element. After a change of device numbers the list has to be collected again.
        rpt_hos_collectStrings(REPORT_SCOPE_ALL, list.getOclRef());
        return list.toVector();
    }
    // The "controller" element of the sample's controller, by its label.
    static const ReportNode* controllerNode(const ReportNode& root, const tagCONTROLLER* controller)
    {
        // The first element with a matching label wins, and null means none was found. The label
        // is dereferenced without a test, so a controller element lacking one would crash the
        // search.
        for (const ReportNode* node : childrenNamed(root, "controller"))
            if (childNamed(*node, "label")->value == controller->szName)
                return node;
        return nullptr;
    }
};

TEST_F(PcuHosReportTest, EveryControllerOfTheSampleIsWrittenInLabelOrderWithItsSegments)
{
    const ReportNode& root = controllers();
    EXPECT_EQ(root.name, "controller-report");
    EXPECT_EQ(root.attributeValues,
              (std::vector<std::string>{"http://www.w3.org/2001/XMLSchema-instance", "./controller.xsd"}));
    ASSERT_EQ(count(), static_cast<int32_t>(plant_.controllers.size()));
    OclTemplate<tagCONTROLLER> order(16);
    rpt_pcu_collectControllers(REPORT_SCOPE_ALL, order.getOclRef());
    std::vector<std::string> labels;
    for (tagCONTROLLER* controller : order.toVector())
        labels.push_back(controller->szName);
    // is_sorted accepts equal neighbours, so two controllers with the same label do not fail the
    // check.
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
    for (tagCONTROLLER* controller : plant_.controllers) {
        const ReportNode* node = controllerNode(root, controller);
        ASSERT_NE(node, nullptr);
        const ReportNode* segments = childNamed(*node, "segments");
        ASSERT_NE(segments, nullptr);
        ASSERT_EQ(static_cast<int32_t>(segments->children.size()), vla_size(controller->vlaSegments));
        for (const ReportNode* segment : segments->children) {
            // The label of a segment is optional and is dropped before comparing. The other three
            // elements must then appear exactly once and in this order, even where they have no
            // content.
            std::vector<std::string> kinds = names(*segment);
            if (!kinds.empty() && kinds.front() == "label")
                kinds.erase(kinds.begin());
            EXPECT_EQ(kinds, (std::vector<std::string>{"channel-adapters", "device-adapters", "control-units"}));
        }
        EXPECT_EQ(childNamed(*node, "integrated-devices"), nullptr);
    }
}

// Each channel interface against its model: the three leading elements
// alone without a cable origin, the route under "in" otherwise.
TEST_F(PcuHosReportTest, ChannelInterfacesCarryTheirRouteOrOnlyTheirOwnElements)
{
    tagCUINT* first = channelInterfaces(plant_.controllers.front()).front();
    // A known value on the first interface, set before the report runs, so that the end of the
    // test can look for it in the tree.
    first->lSAID = 5;
    // The plant must be repatched before the report is run, since the returned interface is the
    // one whose six-element route is checked below.
    tagCUINT* patched = patchThroughTwoPatchports(path(1, 0x50));
    const ReportNode& root = controllers();
    // Both counters show after the loops that the branches for patched and parallel interfaces
    // were really entered. Without them a sample lacking such interfaces would pass unnoticed.
    int32_t throughPatchports = 0;
    int32_t parallel = 0;
    for (tagCONTROLLER* controller : plant_.controllers) {
        std::vector<const ReportNode*> nodes;
        collectNamed(*childNamed(*controllerNode(root, controller), "segments"), "channel-interface", nodes);
        const std::vector<tagCUINT*> interfaces = channelInterfaces(controller);
        // Equal sizes are required before nodes and interfaces are paired by index.
        ASSERT_EQ(nodes.size(), interfaces.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const std::vector<std::string> kinds = names(*nodes[i]);
            const std::set<std::string> own{"label", "system-adapter-id", "interface-type"};
            if (cable_cameFrom(interfaces[i]) == nullptr) {
                // Each of the three elements may be missing, but nothing else may appear, so "in"
                // and "out" are ruled out here as well.
                for (const std::string& kind : kinds)
                    EXPECT_TRUE(own.count(kind)) << kind;
                continue;
            }
            const ReportNode* in = childNamed(*nodes[i], "in");
            ASSERT_NE(in, nullptr);
            const std::vector<std::string> route = names(*in);
            ASSERT_FALSE(route.empty());
            EXPECT_EQ(route.front(), "cable");
            EXPECT_EQ(route.back(), "connector");
            // Patchports come as connector and cable pairs before the end.
            if (interfaces[i] == patched) {
                // Two patchports give two connector and cable pairs between the first cable and
                // the last connector: 1 + 2 * 2 + 1 = 6 names.
                EXPECT_EQ(route,
                          (std::vector<std::string>{"cable", "connector", "cable", "connector", "cable", "connector"}));
                EXPECT_NE(childNamed(*nodes[i], "connected-to"), nullptr);
            }
            // A parallel interface always has "out"; it is empty when its
            // cable goes on nowhere.
            const ReportNode* out = childNamed(*nodes[i], "out");
            if (cmInt_isParallel(interfaces[i])) {
                ++parallel;
                ASSERT_NE(out, nullptr);
                const std::vector<std::string> expected = cable_goesTo(interfaces[i]) == nullptr
                                                              ? std::vector<std::string>{}
                                                              : std::vector<std::string>{"connector", "cable"};
                EXPECT_EQ(names(*out), expected);
            } else {
                EXPECT_EQ(out, nullptr);
            }
            // A direct route is a cable and a connector, two names, and a patchport adds two more.
            // Four names or more therefore mean at least one patchport.
            if (route.size() >= 4) {
                ++throughPatchports;
                // Steps over the pairs between the first cable and the last connector. With six
                // names r takes 1 and 3, checking names 1 and 2, then 3 and 4; at 5 the loop ends,
                // because the final connector has no cable after it.
                for (size_t r = 1; r + 1 < route.size(); r += 2)
                    EXPECT_EQ(route[r] + route[r + 1], "connectorcable");
            }
        }
    }
    EXPECT_EQ(throughPatchports, 1);
    EXPECT_GT(parallel, 0);
    std::vector<const ReportNode*> saids;
    collectNamed(*controllerNode(root, plant_.controllers.front()), "system-adapter-id", saids);
    ASSERT_FALSE(saids.empty());
    // The first match in tree order belongs to the interface changed at the start. Its 5 is
    // written with two digits.
    EXPECT_EQ(saids.front()->value, "05");
}

TEST_F(PcuHosReportTest, IntegratedDevicesEmptyTheDeviceAdaptersAndAreListedOnce)
{
    tagCONTROLLER* controller = plant_.controllers.front();
    // The bit is set for a single report run. The later checks read the finished tree, so they do
    // not depend on the flag any more.
    controller->wFlags |= 0x02;
    const ReportNode* node = controllerNode(controllers(), controller);
    // Cleared before the first assertion, so a failing one cannot leave the test with the flag
    // still set. The complement is computed as int, and the cast brings it back to 0xFFFD for the
    // 16-bit field.
    controller->wFlags &= static_cast<uint16_t>(~0x02);
    ASSERT_NE(node, nullptr);
    // The "device-adapters" element itself must still be there, only without children. The devices
    // are expected once, directly under the controller.
    for (const ReportNode* segment : childNamed(*node, "segments")->children)
        EXPECT_TRUE(childNamed(*segment, "device-adapters")->children.empty());
    const ReportNode* integrated = childNamed(*node, "integrated-devices");
    ASSERT_NE(integrated, nullptr);
    EXPECT_FALSE(integrated->children.empty());
}

TEST_F(PcuHosReportTest, TheCabinetListAcceptsOnlyControllersCabledThroughItsPatchports)
{
    patchThroughTwoPatchports(path(1, 0x50));
    // A set, because a controller with several patched interfaces must count once when compared
    // with the number of reported controllers.
    std::set<const tagCONTROLLER*> patched;
    for (tagCONTROLLER* controller : plant_.controllers)
        for (tagCUINT* interface : channelInterfaces(controller)) {
            const tagHEADER* origin = cable_cameFrom(interface);
            // An interface counts as patched when its cable comes from a connector.
            if (origin != nullptr && origin->type == TYPE_CONNECTOR)
                patched.insert(controller);
        }
    // Only the controller patched above may qualify. This also keeps the count check below from
    // passing with zero on both sides.
    ASSERT_EQ(patched.size(), 1u);

    limitTo(LIMIT_CABINETS, {&plant_.cabinet->hdr});
    const ReportNode& root = controllers();
    EXPECT_EQ(count(), static_cast<int32_t>(patched.size()));
    for (const tagCONTROLLER* controller : patched)
        EXPECT_NE(controllerNode(root, controller), nullptr);

    // An empty list selects nothing; it does not lift the limit. The same report that gave one
    // controller now gives none.
    limitTo(LIMIT_CABINETS, {});
    controllers();
    EXPECT_EQ(count(), 0);
}

TEST_F(PcuHosReportTest, EveryStringOfTheSampleIsWrittenByFirstDeviceNumber)
{
    const ReportNode& root = strings();
    EXPECT_EQ(root.name, "string-report");
    EXPECT_EQ(root.attributeValues,
              (std::vector<std::string>{"http://www.w3.org/2001/XMLSchema-instance", "./string.xsd"}));
    const std::vector<tagHOS*> all = sampleStrings();
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(count(), static_cast<int32_t>(all.size()));
    const std::vector<const ReportNode*> nodes = childrenNamed(root, "string");
    for (size_t s = 0; s < nodes.size(); ++s) {
        const std::vector<std::string> kinds = names(*nodes[s]);
        for (const char* always : {"logical-devices", "interfaces", "units"})
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), always), kinds.end()) << always;
        const std::vector<const ReportNode*> interfaces =
            childrenNamed(*childNamed(*nodes[s], "interfaces"), "interface");
        // Node s is compared with string s of the collected list, so this relies on both having
        // the same order.
        const std::vector<tagHOSINT*> model = elements<tagHOSINT>(all[s]->vlaHosInts);
        ASSERT_EQ(interfaces.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
            const bool cabled = cable_cameFrom(model[i]) != nullptr;
            EXPECT_EQ(childNamed(*interfaces[i], "in") != nullptr, cabled);
            if (!cabled) {
                const std::vector<std::string> kinds = names(*interfaces[i]);
                // An interface without a cable may carry a label or nothing at all.
                EXPECT_TRUE(kinds.empty() || kinds == std::vector<std::string>{"label"});
            }
        }
    }
}

// One row of the grouping test. Numbers and volsers run in parallel, one entry per device, and a
// row can use no more devices than the test asserts the unit to have.
struct DeviceRunCase {
    const char* name;
    std::vector<uint32_t> numbers;
    std::vector<const char*> volsers;
    // number, range ("" when none), volume serial ("" when none)
    std::vector<std::vector<std::string>> groups;
};

// Each case lends the unit a short device array with chosen numbers and serials, runs the report,
// puts everything back and only then compares the groups.
TEST_F(PcuHosReportTest, UnitDevicesGroupIntoRunsAndVolumesStandAlone)
{
    // In "a gap" 0x100 and 0x101 are consecutive and form 0100 with range 2, then 0x105 opens a
    // new group. In "a volume between" the serial on 0x101 isolates that device and also cuts the
    // run, so 0100 and 0102 stand alone without a range.
    const std::vector<DeviceRunCase> cases = {
        {"one run", {0x100, 0x101, 0x102}, {"", "", ""}, {{"0100", "3", ""}}},
        {"a gap", {0x100, 0x101, 0x105, 0x106}, {"", "", "", ""}, {{"0100", "2", ""}, {"0105", "2", ""}}},
        {"a volume between",
         {0x100, 0x101, 0x102},
         {"", "VOL001", ""},
         {{"0100", "", ""}, {"0101", "", "VOL001"}, {"0102", "", ""}}},
        {"a single device", {0x100}, {""}, {{"0100", "", ""}}},
    };
    // The first string's unit of the most devices.
    tagHOS* string = nullptr;
    tagUNIT* unit = nullptr;
    for (tagHOS* each : sampleStrings())
        for (tagUNIT* candidate : elements<tagUNIT>(each->vlaUnits))
            if (unit == nullptr || vla_size(candidate->vlaDevices) > vla_size(unit->vlaDevices)) {
                string = each;
                unit = candidate;
            }
    ASSERT_NE(unit, nullptr);
    // The position of the unit within its string finds its element in the report later. The search
    // ends because the unit was taken from this very array.
    size_t unitIndex = 0;
    while (elements<tagUNIT>(string->vlaUnits)[unitIndex] != unit)
        ++unitIndex;
    const std::vector<tagDEVICE*> devices = elements<tagDEVICE>(unit->vlaDevices);
    // The longest case, "a gap", needs four devices.
    ASSERT_GE(devices.size(), 4u);
    tagVLA* own = unit->vlaDevices;
    for (const DeviceRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> savedIds;
        std::vector<std::string> savedVolsers;
        tagVLA* chosen = vla_saveNew(4);
        for (size_t d = 0; d < c.numbers.size(); ++d) {
            tagDEVICE* device = devices[d];
            // The whole value is saved, since the shifted case number overwrites the low 16 bits
            // with zero.
            savedIds.push_back(device->lpHDev->ulDevId);
            savedVolsers.push_back(device->szVOLSER);
            // The device number sits in the upper half of the field: 0x101 is stored as 0x01010000
            // and expected in the report as "0101".
            device->lpHDev->ulDevId = c.numbers[d] << 16;
            std::snprintf(device->szVOLSER, sizeof device->szVOLSER, "%s", c.volsers[d]);
            vla_append(chosen, reinterpret_cast<intptr_t>(device));
        }
        unit->vlaDevices = chosen;
        const ReportNode& root = strings();
        // The new numbers move the string in the report's order.
        const std::vector<tagHOS*> order = sampleStrings();
        const auto stringIndex = static_cast<size_t>(std::find(order.begin(), order.end(), string) - order.begin());
        // Array, numbers and serials are restored before anything is asserted, so neither a
        // failure nor the next case meets changed devices.
        unit->vlaDevices = own;
        for (size_t d = 0; d < c.numbers.size(); ++d) {
            devices[d]->lpHDev->ulDevId = savedIds[d];
            std::snprintf(devices[d]->szVOLSER, sizeof devices[d]->szVOLSER, "%s", savedVolsers[d].c_str());
        }
        const ReportNode* unitNode = childNamed(
            *childrenNamed(*childNamed(*childrenNamed(root, "string")[stringIndex], "units"), "unit")[unitIndex],
            "device-groups");
        ASSERT_NE(unitNode, nullptr);
        std::vector<std::vector<std::string>> groups;
        for (const ReportNode* group : unitNode->children) {
            const ReportNode* range = childNamed(*group, "range");
            const ReportNode* volser = childNamed(*group, "volume-serial-number");
            // A missing range or serial becomes an empty string, matching the notation of the case
            // table.
            groups.push_back(
                {childNamed(*group, "number")->value, range ? range->value : "", volser ? volser->value : ""});
        }
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(PcuHosReportTest, AUnitWithoutDevicesHasNeitherFromNorTo)
{
    tagHOS* string = sampleStrings().front();
    tagUNIT* unit = elements<tagUNIT>(string->vlaUnits).front();
    tagVLA* own = unit->vlaDevices;
    // An empty array stands in for the unit's own during one run. The string's position is also
    // read before the own array returns, because the order may depend on the devices.
    unit->vlaDevices = vla_saveNew(1);
    const ReportNode& root = strings();
    const std::vector<tagHOS*> order = sampleStrings();
    const auto index = static_cast<size_t>(std::find(order.begin(), order.end(), string) - order.begin());
    unit->vlaDevices = own;
    const ReportNode& node = *childNamed(*childNamed(*childrenNamed(root, "string")[index], "units"), "unit");
    EXPECT_EQ(childNamed(node, "from"), nullptr);
    EXPECT_EQ(childNamed(node, "to"), nullptr);
    // The groups element is still written for an empty unit, just without children.
    EXPECT_TRUE(childNamed(node, "device-groups")->children.empty());

    // A unit with devices names both ends of its range.
    const ReportNode& other = *childNamed(*childNamed(*childrenNamed(strings(), "string")[0], "units"), "unit");
    EXPECT_EQ(childNamed(other, "from")->value.size(), 4u);
}

TEST_F(PcuHosReportTest, OnlyTheControllerListRestrictsTheStringReport)
{
    const int32_t all = static_cast<int32_t>(sampleStrings().size());
    // An empty processor list leaves the count unchanged, whereas an empty cabinet list emptied
    // the controller report. The limit is simply not applied to strings.
    limitTo(LIMIT_PROCESSORS, {});
    strings();
    EXPECT_EQ(count(), all);

    tagCONTROLLER* controller = plant_.controllers.back();
    OclTemplate<tagHOS> own(4);
    // The expected number comes from the model's own set of strings for this controller, collected
    // independently of the report.
    controller_hosSet(controller, own.getOclRef());
    limitTo(LIMIT_CONTROLLERS, {&controller->hdr});
    strings();
    EXPECT_EQ(count(), own.size());
    // Without this a controller that has no strings would let the comparison pass as zero against
    // zero.
    EXPECT_GT(own.size(), 0);
}

} // namespace pcuhos
} // namespace kwbtest
