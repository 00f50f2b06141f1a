// The switch report's tree, on the printed switch report's collector.
#include "graf/switchreportgenerator.h"

#include <cstring>
#include <string>

#include "cuinterfaceelement.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "graf/reportnode.h"
#include "graf/rptdir.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"
#include "switchwalk.h"

namespace {

constexpr uint32_t HOST_PORT_YES = 'Y';

// The buffer starts empty, so a text function that writes nothing gives an empty string; its
// result code is ignored. The lambdas below capture nothing and so convert to the plain function
// pointer taken here.
std::string switchrpt_text(int32_t (*text)(const void*, LPSTR, size_t), const void* object)
{
    char part[RINGSTRING_SIZE] = "";
    text(object, part, sizeof part);
    return part;
}

std::string switchrpt_objectBarText(const void* object)
{
    return switchrpt_text([](const void* o, LPSTR b, size_t n) { return objectBarText(o, b, n, 0); }, object);
}

std::string switchrpt_fullText(const void* object)
{
    return switchrpt_text([](const void* o, LPSTR b, size_t n) { return fullObjectBarText(o, b, n); }, object);
}

} // namespace

// Builds one switch element for each collected switch that the limiter accepts, and hands the
// finished tree to result at the end. Under each switch the order is details, internal control
// unit, processor ports, controller ports, inter-switch ports and user fields.
void SwitchReportGenerator::generate()
{
    ReportNode* root = createReportRoot("switch", "switch-report", "./switch.xsd");
    addReportHeader(root);
    OclTemplate<tagDIR> directors(16);
    rpt_dir_collectSwitches(scope, directors.getOclRef());
    if (directors.size() > 1)
        sort_dirsByNumber(directors.getOcl());
    for (const tagDIR* director : directors.toVector()) {
        RECORD_CHECK(director, TYPE_DIR);
        if (!limiter->accepts(director))
            continue;
        // Counted after the limiter, so objectCount is the number of switch elements, not of
        // switches collected.
        ++result->objectCount;
        ReportNode* node = root->addChild("switch", "", false);
        addSwitchDetails(director, node, false);
        // addInternalControlUnit relies on this test: it requires the link's first object to be a
        // controller interface.
        if (switchwalk_internalInterface(director) != nullptr)
            addInternalControlUnit(dir_findInternalDirLink(director), node);

        OclTemplate<tagDIRPORT> ports(64);
        // The same port set is walked twice. A port with a far end goes to processor-ports or, if
        // a chained switch port is found, to inter-switch-ports, never to both; one without a far
        // end goes to neither.
        dir_dirPortSet(director, ports.getOclRef());
        ReportNode* processorPorts = node->addChild("processor-ports", "", false);
        for (const tagDIRPORT* port : ports.toVector())
            if (const tagHEADER* farEnd = switchwalk_farEnd(port);
                farEnd != nullptr && dirPort_findChainedDirPort(port) == nullptr)
                processorPorts->addChild(createProcessorPort(port, farEnd));

        OclTemplate<tagDIRLINK> links(64);
        dir_dirLinkSet(director, links.getOclRef());
        // These come from the switch's links, not from its port set.
        ReportNode* controllerPorts = node->addChild("controller-ports", "", false);
        for (const tagDIRLINK* link : links.toVector())
            if (switchwalk_reportsLink(link))
                controllerPorts->addChild(createControllerPort(link, switchwalk_linkedCount(link)));

        ReportNode* interSwitchPorts = node->addChild("inter-switch-ports", "", false);
        for (const tagDIRPORT* port : ports.toVector())
            if (const tagHEADER* farEnd = switchwalk_farEnd(port);
                farEnd != nullptr && dirPort_findChainedDirPort(port) != nullptr)
                interSwitchPorts->addChild(createInterSwitchPort(farEnd, port));

        addUserFields(director->lpUserFields, node);
    }
    result->root = root;
}

// Finds the controller through the first linked interface, then lists its segments' control units
// and the devices of its strings.
void SwitchReportGenerator::addInternalControlUnit(const tagDIRLINK* link, ReportNode* switchNode)
{
    const tagHEADER* first = switchwalk_linkedObject(link, 0);
    RECORD_CHECK(first, TYPE_CUINT);
    const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(first));
    ReportNode* controlUnits = switchNode->addChild("internal-control-units", "", false);
    // A controller without segments leaves the element empty.
    for (int32_t s = 0; controller->vlaSegments != nullptr && s < vla_size(controller->vlaSegments); ++s)
        addSegmentControlUnits(reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s)), controlUnits);
    OclTemplate<tagHOS> strings(4);
    controller_hosSet(controller, strings.getOclRef());
    OclTemplate<tagHDEV> devices(64);
    // The strings share one device collection, so grouping runs once, after the loop.
    for (int32_t h = 0; h < strings.size(); ++h)
        hos_HDevSet(strings.at(h), devices.getOclRef());
    addDeviceGroups(devices.getOcl(), switchNode->addChild("internal-devices", "", false));
}

// Also describes the destination port of an inter-switch link. A socket without a host port record
// still gives the same elements: both attributes are false and the name is empty.
void SwitchReportGenerator::addPortProperties(const tagDIRSOC* socket, ReportNode* node)
{
    const tagHPORT* host = socket->lpHPort;
    node->addAttribute("is-installed", host != nullptr && host->eInstalled == HOST_PORT_YES);
    node->addAttribute("is-occupied", host != nullptr && host->eOccupied == HOST_PORT_YES);
    // At least two hexadecimal digits: port 10 is written as 0A.
    node->addNumberChild("id", socket->lPortNum, "%2.2X");
    // The name may fill its array without a terminator, hence the bounded length.
    node->addChild("name", host != nullptr ? std::string(host->szName, strnlen(host->szName, sizeof host->szName)) : "",
                   false);
    node->addChild("type", (socket->wFlags & SWITCHWALK_LASER_SOCKET) != 0 ? "LASER" : "LED", false);
}

// Follows the connection upwards through lpUpper to a path. In these walks a cable is taken from
// its lower end, so the chain port, connector A, connector B, path gives the cables of port, A and
// B and the connectors A and B.
ReportNode* SwitchReportGenerator::createProcessorPort(const tagDIRPORT* port, const tagHEADER* farEnd)
{
    auto* node = new ReportNode("port", "");
    addPortProperties(port->lpDirSoc, node);
    ReportNode* link = node->addChild("link", "", false);
    addCable(port, link);
    const tagHEADER* current = farEnd;
    if (current->type != TYPE_PATH)
        addConnectionEnd(current, "connector", link);
    CmIntWalk walk("switch report processor port");
    while (current != nullptr && current->type == TYPE_CONNECTOR) {
        walk.step();
        addCable(current, link);
        current = reinterpret_cast<const tagCONNECTOR*>(current)->lpUpper;
        // The path is described under chpid, so it must not become a connector as well.
        if (current == nullptr || current->type == TYPE_PATH)
            break;
        addConnectionEnd(current, "connector", link);
    }
    // A connection that ends before a path keeps its link but gets no chpid element.
    if (current == nullptr || current->type != TYPE_PATH)
        return node;
    const auto* path = reinterpret_cast<const tagPATH*>(current);
    const tagMACHINE* machine = path_machine(path);
    RECORD_CHECK(machine, TYPE_MACHINE);
    ReportNode* chpid = node->addChild("chpid", "", false);
    ReportNode* processor = chpid->addChild("processor", objectBarName(machine), false);
    const bool xmp = machine_isXMP(machine);
    processor->addAttribute("is-xmp", xmp);
    if (xmp)
        chpid->addNumberChild("css", path->lCssId, "%X");
    addChpidDetails(path, chpid, 0);
    return node;
}

// Handles count objects on one switch link, following connectors downwards through lpLower. Their
// cables and connectors are gathered in one link element, while an interface that is reached gets
// a controller-interface element of its own.
ReportNode* SwitchReportGenerator::createControllerPort(const tagDIRLINK* directorLink, int32_t count)
{
    auto* node = new ReportNode("port", "");
    addPortProperties(directorLink->lpDirSoc, node);
    auto* link = new ReportNode("link", "");
    for (int32_t i = 0; i < count; ++i) {
        const tagHEADER* current = switchwalk_linkedObject(directorLink, i);
        addCable(current, link);
        // An interface before the last one is also a connector, because the link goes on to the
        // next object.
        if (current->type == TYPE_CONNECTOR || (current->type == TYPE_CUINT && i < count - 1))
            addConnectionEnd(current, "connector", link);
        CmIntWalk walk("switch report controller port");
        while (current != nullptr && current->type == TYPE_CONNECTOR) {
            walk.step();
            current = reinterpret_cast<const tagCONNECTOR*>(current)->lpLower;
            if (current == nullptr)
                break;
            addCable(current, link);
            if (current->type == TYPE_CONNECTOR)
                addConnectionEnd(current, "connector", link);
            else
                LOCALASSERT(current->type == TYPE_CUINT || current->type == TYPE_PORT);
        }
        // A crossbar port ends the walk: it is written as a connector and gives no
        // controller-interface.
        if (current != nullptr && current->type == TYPE_PORT) {
            const auto* crossbarPort = reinterpret_cast<const tagPORT*>(current);
            ReportNode* connector = link->addChild(
                "connector",
                switchrpt_objectBarText(crossbarPort) + " in " + switchrpt_fullText(crossbarPort->lpSwitch), false);
            connector->addAttribute("type", "crossbar-switch-port");
        }
        // Attached only once the last object's cables are in it, and before that object's
        // interface: with count 3, all reaching an interface, the order is interface, interface,
        // link, interface.
        if (i == count - 1)
            node->addChild(link);
        if (current != nullptr && current->type == TYPE_CUINT) {
            const auto* interface = reinterpret_cast<const tagCUINT*>(current);
            RECORD_CHECK(interface->lpCuIntCA, TYPE_CA);
            LOCALASSERT(interface->lpCuIntCA->lpCASegment != nullptr &&
                        interface->lpCuIntCA->lpCASegment->hdr.type == TYPE_SEGMENT);
            addCuInterfaceElement(*this, interface, cuInt_getController(interface),
                                  node->addChild("controller-interface", "", false), {"%02.2X", false});
        }
    }
    return node;
}

// Walks up or down depending on whether port has an lpTamboLink. With one connector A between the
// given port P and the far port Q, upwards takes the cables of P and A, downwards those of A and
// Q; both give the connector A.
ReportNode* SwitchReportGenerator::createInterSwitchPort(const tagHEADER* farEnd, const tagDIRPORT* port)
{
    auto* node = new ReportNode("port", "");
    addPortProperties(port->lpDirSoc, node);
    ReportNode* link = node->addChild("link", "", false);
    const bool upwards = port->cm.lpTamboLink != nullptr;
    const tagHEADER* current = farEnd;
    // The cable comes from the lower end: the port itself going up, the far end going down.
    addCable(upwards ? static_cast<const void*>(port) : farEnd, link);
    if (current->type != TYPE_DIRPORT)
        addConnectionEnd(current, "connector", link);
    CmIntWalk walk("switch report inter-switch port");
    while (current != nullptr && current->type == TYPE_CONNECTOR) {
        walk.step();
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(current);
        if (upwards)
            addCable(connector, link);
        current = upwards ? connector->lpUpper : connector->lpLower;
        if (current == nullptr)
            break;
        if (!upwards)
            addCable(current, link);
        if (current->type != TYPE_DIRPORT)
            addConnectionEnd(current, "connector", link);
    }
    // Without a switch port at the end there is no destination-port element.
    if (current == nullptr || current->type != TYPE_DIRPORT)
        return node;
    const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(current)->lpDirSoc;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    LOCALASSERT(socket->lpDir != nullptr && socket->lpDir->hdr.type == TYPE_DIR);
    ReportNode* destination = node->addChild("destination-port", "", false);
    destination->addChild("switch", objectBarName(socket->lpDir), false);
    addPortProperties(socket, destination);
    return node;
}
