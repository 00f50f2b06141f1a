// The crossbar switch report's tree, on the printed crossbar switch
// report's collector and order.
#include "graf/crossbarreportgenerator.h"

#include "di/cable.h"
#include "di/objbar.h"
#include "di/switch.h"
#include "graf/reportnode.h"
#include "graf/rptsw.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "reporttext.h"

namespace {

// The object-bar text with every text switch off.
std::string crossbar_plainText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, 0);
    return text;
}

} // namespace

// Collects the crossbar switches in scope and writes the accepted ones, with properties, channel
// interfaces, control unit interfaces, configurations and user fields in that order. The helpers
// append to the element they are given, so the call order is the element order. The root reaches
// result after the last switch.
void CrossbarReportGenerator::generate()
{
    ReportNode* root = createReportRoot("crossbar-switch", "crossbar-switch-report", "./crossbar-switch.xsd");
    addReportHeader(root);
    OclTemplate<tagSWITCH> switches(16);
    rpt_sw_collectCrossbarSwitches(scope, switches.getOclRef());
    for (const tagSWITCH* crossbar : switches.toVector()) {
        RECORD_CHECK(crossbar, TYPE_SWITCH);
        // Rejected switches are left before the count and the element, so objectCount matches the
        // elements written.
        if (!limiter->accepts(crossbar))
            continue;
        ++result->objectCount;
        ReportNode* element = root->addChild("crossbar-switch", "", false);
        addSwitchProperties(crossbar, element);
        ReportNode* channelInterfaces = element->addChild("channel-interfaces", "", false);
        // The count bounds the index into lpPorts, and the same holds for the link count and
        // lpLinks.
        const int32_t ports = rpt_sw_portCount(crossbar);
        for (int32_t i = 0; i < ports; ++i)
            addChannelInterface(crossbar->lpPorts[i], channelInterfaces);
        ReportNode* cuInterfaces = element->addChild("cu-interfaces", "", false);
        const int32_t links = rpt_sw_linkCount(crossbar);
        for (int32_t j = 0; j < links; ++j)
            addControlUnitInterface(crossbar->lpLinks[j], cuInterfaces);
        // The element is written even for a switch with one port and one link; it then stays
        // empty.
        ReportNode* configurations = element->addChild("configurations", "", false);
        // A switch of one port and one link has nothing to switch.
        if (ports > 1 || links > 1) {
            for (int32_t c = 0; c < rpt_sw_configCount(crossbar); ++c) {
                ReportNode* configuration = configurations->addChild("configuration", "", false);
                configuration->addChild("name", recordText(crossbar->aszConfigNames[c]), false);
                addConfigurationConnections(crossbar, c, configuration);
            }
        }
        addUserFields(crossbar->lpUserFields, element);
    }
    result->root = root;
}

void CrossbarReportGenerator::addSwitchProperties(const tagSWITCH* crossbar, ReportNode* node)
{
    node->addChild("name", recordText(crossbar->szName), false);
    node->addChild("short-name", recordText(crossbar->szShortName), true);
    node->addChild("serial-number", recordText(crossbar->szSerial), true);
    const int32_t defaultConfig = rpt_sw_defaultConfig(crossbar);
    // Index 0 is a valid default, so only a negative result leaves the element out.
    if (defaultConfig >= 0)
        node->addChild("default-configuration", recordText(crossbar->aszConfigNames[defaultConfig]), false);
}

// An uncabled port gets its name and nothing more. A cabled one gets the logical upper object, the
// incoming cable with its route, and an out element if the cabling goes on.
void CrossbarReportGenerator::addChannelInterface(const tagPORT* port, ReportNode* parent)
{
    ReportNode* interface = parent->addChild("interface", "", false);
    interface->addChild("name", recordText(port->szName), false);
    const tagHEADER* from = cable_cameFrom(port);
    if (from == nullptr)
        return;
    const tagHEADER* upper = rpt_sw_upperObject(port);
    // The element is written for each cabled port, with empty text when no upper object is found.
    interface->addChild("connected-to", upper != nullptr ? objectBarName(upper) : "", false);
    ReportNode* in = interface->addChild("in", "", false);
    addCable(port, in);
    addRouteAbove(port, from, in);
    if (const tagHEADER* next = cable_goesTo(port)) {
        ReportNode* out = interface->addChild("out", "", false);
        // The outgoing cable is looked up from its lower end, so next is passed here, while the
        // incoming one above is asked of the port itself.
        addCable(next, out);
        addConnectionEnd(next, "connector", out);
    }
}

// Several ends can hang on one link. They share a single link element, in which each end's cable
// comes just before its connector.
void CrossbarReportGenerator::addControlUnitInterface(const tagLINK* link, ReportNode* parent)
{
    ReportNode* interface = parent->addChild("interface", "", false);
    interface->addChild("name", recordText(link->szName), false);
    const int32_t ends = rpt_sw_linkedEndCount(link);
    // Without an end the link element is left out, and the interface has its name alone.
    if (ends == 0)
        return;
    ReportNode* linked = interface->addChild("link", "", false);
    for (int32_t e = 0; e < ends; ++e) {
        const RptSwLinkedEnd end = rpt_sw_linkedEndText(rpt_sw_linkedEnd(link, e));
        // The file names a controller or a crossbar switch port there only.
        if (end.owner == nullptr)
            continue;
        addCable(end.below, linked);
        ReportNode* connector = linked->addChild("connector", end.text, false);
        // The type follows the record below: a control unit interface means a controller, and
        // anything else that has an owner is written as a crossbar switch port.
        connector->addAttribute("type", end.below->type == TYPE_CUINT ? "controller" : "crossbar-switch-port");
    }
}

// Goes link by link and tests each port against it, so the connections come out grouped by control
// unit interface. If link 0 is connected to ports 0 and 2, there is one connected element with one
// cu-int and two channel-int children.
void CrossbarReportGenerator::addConfigurationConnections(const tagSWITCH* crossbar, int32_t config,
                                                          ReportNode* configuration)
{
    const int32_t ports = rpt_sw_portCount(crossbar);
    for (int32_t j = 0; j < rpt_sw_linkCount(crossbar); ++j) {
        // Created at the first connection found, so a link without connections in this
        // configuration gets no element.
        ReportNode* connected = nullptr;
        for (int32_t i = 0; i < ports; ++i) {
            // The port index goes before the link index, although the loops nest the other way
            // round.
            if (!swConfig_isConnectionDefined(crossbar, config, i, j))
                continue;
            if (connected == nullptr) {
                connected = configuration->addChild("connected", "", false);
                connected->addChild("cu-int", recordText(crossbar->lpLinks[j]->szName), false);
            }
            connected->addChild("channel-int", crossbar_plainText(crossbar->lpPorts[i]), false);
        }
    }
}
