// The crossbar switch report on the bundled sample's plant (XBAR01, 4 x 4,
// four parallel CHPIDs above and the two tape controllers below) and on
// small switches the tests add, with its limiter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/switch.h"
#include "elements_fixture.h"
#include "graf/crossbarreportgenerator.h"
#include "graf/crossbarreportlimiter.h"
#include "graf/rptsw.h"
#include "graf/select.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "report_tree.h"
#include "sampleplant.h"

namespace kwbtest {
namespace {

// Runs the crossbar switch report into a ReportNode tree and checks its elements, by name and
// order, against the switch, port and link records behind them. run() goes through limiter and
// generator together, while accepted() asks a limiter alone about one switch, without a report.
// Tests add switches, cables and configurations to the sample's plant before run() and then find a
// switch's element by its name. Options and selections stay in force within a test, so a later
// step builds on what an earlier one set.
class CrossbarReportTest : public StructuredReportTest {
protected:
    const ReportNode& run() { return runReport<CrossbarReportLimiter, CrossbarReportGenerator>(); }
    // A new switch of the name with the given ports and links.
    static tagSWITCH* addSwitch(const char* name, int32_t ports, int32_t links)
    {
        tagSWITCH* crossbar = switch_saveNew(ports, links);
        // snprintf cuts a name that is too long for the array and still terminates it.
        std::snprintf(crossbar->szName, sizeof crossbar->szName, "%s", name);
        return crossbar;
    }
    // The result is null when no element carries the name, as for a switch the limiter refused.
    // Calls that dereference it at once need the switch to be in the report.
    static const ReportNode* switchNode(const ReportNode& root, const char* name)
    {
        for (const ReportNode* node : childrenNamed(root, "crossbar-switch"))
            if (childValue(*node, "name") == name)
                return node;
        return nullptr;
    }
    bool accepted(const tagSWITCH* crossbar)
    {
        // A new limiter is made for each question, from the options as they stand at that moment.
        CrossbarReportLimiter limiter(&options());
        return limiter.accepts(crossbar);
    }
};

TEST_F(CrossbarReportTest, TheSampleSwitchHasItsRoutesAboveAndItsControllersBelow)
{
    const ReportNode& root = run();
    EXPECT_EQ(root.name, "crossbar-switch-report");
    EXPECT_EQ(root.attributeValues,
              (std::vector<std::string>{"http://www.w3.org/2001/XMLSchema-instance", "./crossbar-switch.xsd"}));
    ASSERT_EQ(count(), 1);
    const ReportNode* xbar = switchNode(root, "XBAR01");
    ASSERT_NE(xbar, nullptr);
    // The comparison is of the whole list, so a further child or a changed order fails as well.
    EXPECT_EQ(names(*xbar), (std::vector<std::string>{"name", "default-configuration", "channel-interfaces",
                                                      "cu-interfaces", "configurations"}));
    EXPECT_EQ(childValue(*xbar, "default-configuration"), swConfig_getName(plant_.crossbar, 0));
    const std::vector<const ReportNode*> channels =
        childrenNamed(*childNamed(*xbar, "channel-interfaces"), "interface");
    ASSERT_EQ(channels.size(), 4u);
    for (size_t i = 0; i < channels.size(); ++i) {
        // Interface i belongs to lpPorts[i]: the report keeps the order of the switch's port
        // array.
        const tagPORT* port = plant_.crossbar->lpPorts[i];
        EXPECT_EQ(childValue(*channels[i], "name"), port->szName);
        EXPECT_EQ(childValue(*channels[i], "connected-to"), nameObjectBarTextPtr(rpt_sw_upperObject(port)));
        const ReportNode* in = childNamed(*channels[i], "in");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(names(*in), (std::vector<std::string>{"cable", "connector"}));
        EXPECT_EQ(childNamed(*in, "connector")->attributeValues, (std::vector<std::string>{"chpid"}));
        // "out" is written for a port that has another one after it in a daisy chain. The sample's
        // ports each end their chain, so there is none.
        EXPECT_EQ(childNamed(*channels[i], "out"), nullptr);
    }
    const std::vector<const ReportNode*> units = childrenNamed(*childNamed(*xbar, "cu-interfaces"), "interface");
    ASSERT_EQ(units.size(), 4u);
    for (size_t j = 0; j < units.size(); ++j) {
        const ReportNode* link = childNamed(*units[j], "link");
        ASSERT_NE(link, nullptr);
        const ReportNode* connector = childNamed(*link, "connector");
        ASSERT_NE(connector, nullptr);
        EXPECT_EQ(connector->attributeValues, (std::vector<std::string>{"controller"}));
        // Two links lead to each tape controller. j / 2 is 0, 0, 1, 1, which selects the third
        // last controller for links 0 and 1 and the second last for links 2 and 3.
        const std::string controller = plant_.controllers[plant_.controllers.size() - 3 + j / 2]->szName;
        // Only the end of the text, " in " and the controller's name, is checked; what stands
        // before it is left open.
        EXPECT_NE(connector->value.find(" in " + controller), std::string::npos) << connector->value;
    }
}

// The switch properties and what its configurations write, by case.
TEST_F(CrossbarReportTest, PropertiesAndConfigurationsFollowTheSwitch)
{
    // One row gives both the switch to build and what is expected of it: properties lists the
    // children before the interface lists, and configurations tells whether any configuration is
    // written.
    struct Case {
        const char* name;
        int32_t ports;
        int32_t links;
        int32_t configs;
        int32_t defaultConfig;
        const char* shortName;
        const char* serial;
        std::vector<std::string> properties;
        bool configurations;
    };
    // The 1 by 1 switch has two configurations added and still writes none, while the 2 by 1
    // switch writes its own. -1 leaves the default unset, and empty texts leave out their
    // elements.
    const std::vector<Case> cases = {
        {"ONEBYONE", 1, 1, 2, -1, "", "", {"name"}, false},
        {"TWOBYONE", 2, 1, 1, -1, "", "", {"name"}, true},
        {"NAMED", 2, 2, 2, 2, "NM", "SN77", {"name", "short-name", "serial-number", "default-configuration"}, true},
    };
    for (const Case& c : cases) {
        tagSWITCH* crossbar = addSwitch(c.name, c.ports, c.links);
        // The first configuration added is DAY and any further one NIGHT; NAMED has its default
        // set to 2 and must report NIGHT.
        for (int32_t k = 0; k < c.configs; ++k)
            switch_addConfig(crossbar, k == 0 ? "DAY" : "NIGHT");
        switch_setDefaultConfig(crossbar, c.defaultConfig);
        std::snprintf(crossbar->szShortName, sizeof crossbar->szShortName, "%s", c.shortName);
        std::snprintf(crossbar->szSerial, sizeof crossbar->szSerial, "%s", c.serial);
    }
    // All switches are added before the single run, and every row is then checked against the same
    // tree.
    const ReportNode& root = run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportNode* node = switchNode(root, c.name);
        ASSERT_NE(node, nullptr);
        std::vector<std::string> properties = names(*node);
        // The last three children are the two interface lists and the configurations. Removing
        // them leaves the properties: seven names become four for NAMED.
        properties.resize(properties.size() - 3);
        EXPECT_EQ(properties, c.properties);
        const std::vector<const ReportNode*> configurations =
            childrenNamed(*childNamed(*node, "configurations"), "configuration");
        const tagSWITCH* crossbar = nullptr;
        OclTemplate<tagSWITCH> all(8);
        // The switches' pointers were not kept when they were added, so each is found again by
        // name in the full collection.
        rpt_sw_collectCrossbarSwitches(REPORT_SCOPE_ALL, all.getOclRef());
        for (const tagSWITCH* each : all.toVector())
            crossbar = std::string(each->szName) == c.name ? each : crossbar;
        // The expected number is asked of the switch and not taken from the row's configs, which
        // counts only the additions made here.
        ASSERT_EQ(configurations.size(), c.configurations ? size_t(switch_getConfigCount(crossbar)) : 0u);
        // No connection is defined: each configuration has its name alone.
        for (const ReportNode* configuration : configurations)
            EXPECT_EQ(names(*configuration), (std::vector<std::string>{"name"}));
    }
    EXPECT_EQ(childValue(*switchNode(root, "NAMED"), "default-configuration"), "NIGHT");
}

TEST_F(CrossbarReportTest, AConfigurationListsEachLinkWithTheChannelInterfacesItIsSwitchedTo)
{
    tagSWITCH* crossbar = plant_.crossbar;
    const int32_t config = switch_addConfig(crossbar, "PROD");
    // The arguments are port 2 and link 1, then port 0 and link 3. The report goes by link, so
    // link 1 comes first; links 0 and 2 are not connected and have no element.
    swConfig_setConnection(crossbar, config, 2, 1);
    swConfig_setConnection(crossbar, config, 0, 3);
    const std::vector<const ReportNode*> configurations =
        childrenNamed(*childNamed(*switchNode(run(), "XBAR01"), "configurations"), "configuration");
    // switch_addConfig() returned the index of the new configuration. A total of config + 1 means
    // it is the last one, which back() below relies on.
    ASSERT_EQ(configurations.size(), static_cast<size_t>(config + 1));
    const ReportNode* configuration = configurations.back();
    EXPECT_EQ(childValue(*configuration, "name"), "PROD");
    const std::vector<const ReportNode*> connected = childrenNamed(*configuration, "connected");
    ASSERT_EQ(connected.size(), 2u);
    EXPECT_EQ(childValue(*connected[0], "cu-int"), crossbar->lpLinks[1]->szName);
    EXPECT_EQ(names(*connected[0]), (std::vector<std::string>{"cu-int", "channel-int"}));
    EXPECT_EQ(childValue(*connected[1], "cu-int"), crossbar->lpLinks[3]->szName);
}

// A channel interface without a cable from above has its name alone; one
// daisy-chained below another port has "in" and no "out", the one above it
// both; a link without cable ends its name alone.
TEST_F(CrossbarReportTest, InterfacesWithoutCablesOrAtAChainsEndLeaveTheirElementsOut)
{
    tagSWITCH* upper = addSwitch("UPPER", 2, 2);
    tagSWITCH* lower = addSwitch("LOWER", 2, 2);
    // Both ports are hung below the same link, which chains them: port 0 first, port 1 after it.
    kwbplant::hangBelow(upper->lpLinks[0], lower->lpPorts[0]);
    kwbplant::hangBelow(upper->lpLinks[0], lower->lpPorts[1]);
    // The cables are assigned to the lower ports, as a cable belongs to the end it leads down to.
    cable_assign(cable_saveNew("D1", CABLE_GRAY_FULL, "5"), lower->lpPorts[0]);
    cable_assign(cable_saveNew("D2", CABLE_GRAY_FULL, "5"), lower->lpPorts[1]);
    const ReportNode& root = run();
    const std::vector<const ReportNode*> upperPorts =
        childrenNamed(*childNamed(*switchNode(root, "UPPER"), "channel-interfaces"), "interface");
    // Nothing lies above the upper switch's ports, so connected-to is left out together with the
    // cable elements.
    for (const ReportNode* port : upperPorts)
        EXPECT_EQ(names(*port), (std::vector<std::string>{"name"}));
    const std::vector<const ReportNode*> lowerPorts =
        childrenNamed(*childNamed(*switchNode(root, "LOWER"), "channel-interfaces"), "interface");
    ASSERT_EQ(lowerPorts.size(), 2u);
    EXPECT_EQ(names(*lowerPorts[0]), (std::vector<std::string>{"name", "connected-to", "in", "out"}));
    EXPECT_EQ(names(*lowerPorts[1]), (std::vector<std::string>{"name", "connected-to", "in"}));
    // Even the second port of the chain names the upper link as its connection, not the port
    // before it.
    EXPECT_EQ(childValue(*lowerPorts[1], "connected-to"), nameObjectBarTextPtr(upper->lpLinks[0]));
    const std::vector<const ReportNode*> upperLinks =
        childrenNamed(*childNamed(*switchNode(root, "UPPER"), "cu-interfaces"), "interface");
    ASSERT_EQ(upperLinks.size(), 2u);
    const ReportNode* cascade = childNamed(*upperLinks[0], "link");
    ASSERT_NE(cascade, nullptr);
    // One link element holds a connector for each port of the chain, not only for the first.
    const std::vector<const ReportNode*> reached = childrenNamed(*cascade, "connector");
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[0]->attributeValues, (std::vector<std::string>{"crossbar-switch-port"}));
    EXPECT_NE(reached[0]->value.find(" in "), std::string::npos);
    // Nothing was hung below the second link.
    EXPECT_EQ(names(*upperLinks[1]), (std::vector<std::string>{"name"}));
}

TEST_F(CrossbarReportTest, LimitedByCabinetsTakesEverySwitchAndByControllersThoseLeadingToOne)
{
    // This switch has no cables at all, so it leads to no controller.
    tagSWITCH* bare = addSwitch("BARE", 2, 2);
    limitTo(LIMIT_CABINETS, {&plant_.cabinet->hdr});
    EXPECT_TRUE(accepted(plant_.crossbar));
    EXPECT_TRUE(accepted(bare));
    run();
    // The two are XBAR01 and BARE; the cabinet list removes neither from the report.
    EXPECT_EQ(count(), 2);

    // The second last controller is one of the two below the crossbar, while the first one is not
    // reached through it.
    tagCONTROLLER* tape = plant_.controllers[plant_.controllers.size() - 2];
    tagCONTROLLER* dasd = plant_.controllers.front();
    limitTo(LIMIT_CONTROLLERS, {&tape->hdr});
    EXPECT_TRUE(accepted(plant_.crossbar));
    EXPECT_FALSE(accepted(bare));
    limitTo(LIMIT_CONTROLLERS, {&dasd->hdr});
    EXPECT_FALSE(accepted(plant_.crossbar));
    // The crossbar list itself, the controllers unrestricted again.
    options().notLimited[LIMIT_CONTROLLERS] = true;
    limitTo(LIMIT_CROSSBARS, {&bare->hdr});
    EXPECT_FALSE(accepted(plant_.crossbar));
    EXPECT_TRUE(accepted(bare));
}

TEST_F(CrossbarReportTest, TheCollectorTakesSwitchesInLabelOrderInEveryScope)
{
    // The later label is added first, so the order of creation cannot be mistaken for label order.
    tagSWITCH* last = addSwitch("XBAR99", 2, 2);
    tagSWITCH* first = addSwitch("XBAR00", 2, 2);
    auto labels = [](int32_t scope) {
        OclTemplate<tagSWITCH> list(4);
        rpt_sw_collectCrossbarSwitches(scope, list.getOclRef());
        std::vector<std::string> result;
        for (const tagSWITCH* crossbar : list.toVector())
            result.push_back(crossbar->szName);
        return result;
    };
    const std::vector<std::string> all{"XBAR00", "XBAR01", "XBAR99"};
    EXPECT_EQ(labels(REPORT_SCOPE_ALL), all);
    // A port, a link and a switch selected, the switch of the port twice.
    sel_selectObj(&last->lpPorts[1]->cm.hdr);
    sel_selectObj(&plant_.crossbar->lpLinks[0]->hdr);
    sel_selectObj(&first->hdr);
    sel_selectObj(&last->hdr);
    EXPECT_EQ(labels(REPORT_SCOPE_SELECTED), all);
    // Four objects are selected but they belong to three switches, so the count also leaves out
    // duplicates.
    EXPECT_EQ(rpt_sw_countCrossbarSwitches(REPORT_SCOPE_SELECTED), 3);
}

} // namespace
} // namespace kwbtest
