// The CHPID report's tree.
#include "graf/pathreportgenerator.h"

#include "cuinterfaceelement.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "graf/reportnode.h"
#include "graf/rptmac.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "reporttext.h"

// Builds a tree that shows, for each processor or channel subsystem, its channel paths and what
// each is connected to. generate collects the processors and leaves the walk over them to
// addProcessors, which calls the lambda back with an owner and its element. From there
// addChpidRoutes sorts the paths, writes one element per path and hands each of its connections to
// addConnection. That follows the cable down through the connectors to the object at the far end.
// The finished root is stored in the shared result at the end.
void PathReportGenerator::generate()
{
    ReportNode* root = createReportRoot("chpid", "chpid-connection-report", "./chpid.xsd");
    addReportHeader(root);
    OclTemplate<tagMACHINE> machines(8);
    rpt_mac_collectPathProcessors(scope, machines.getOclRef());
    addProcessors(root, machines.getOcl(), true,
                  [this](const tagMACHINE*, const tagHEADER* owner, ReportNode* element) {
                      OclTemplate<tagPATH> paths(16);
                      rpt_mac_collectPaths(owner, scope, paths.getOclRef());
                      addChpidRoutes(element, paths.getOcl());
                  });
    result->root = root;
}

// An owner without paths gets no "chpids" element. Otherwise the caller's list is sorted in place,
// so its order is changed on return.
void PathReportGenerator::addChpidRoutes(ReportNode* parent, OCL paths)
{
    if (ocl_size(paths) == 0)
        return;
    sort_pathsByPhysicalNumber(paths);
    ReportNode* chpids = parent->addChild("chpids", "", false);
    for (const tagPATH* path : ocl_records<tagPATH>(paths)) {
        ReportNode* chpid = chpids->addChild("chpid", "", false);
        addChpidDetails(path, chpid, CHPID_PART_PARTITIONS);
        const int32_t connections = logcableSrc_getnSubCmInts(path);
        // One "link" element is shared by the path's connections. It stays null when there are
        // none, and then the loop below does not run, so addConnection is not given a null link.
        ReportNode* link = connections > 0 ? chpid->addChild("link", "", false) : nullptr;
        for (int32_t k = 0; k < connections; ++k)
            addConnection(path, logcableSrc_getSubCmInt(path, k), link, chpid);
    }
}

// Follows one connection downwards. Cables and connectors on the way are collected under link,
// while the object at the end becomes a child of chpid.
void PathReportGenerator::addConnection(const tagPATH* path, const tagHEADER* connection, ReportNode* link,
                                        ReportNode* chpid)
{
    CmIntWalk walk("chpid report");
    for (const tagHEADER* current = connection; current != nullptr;) {
        walk.step();
        // The cable is written before the object it belongs to, and addCable adds nothing where no
        // cable is defined.
        addCable(current, link);
        switch (current->type) {
        case TYPE_CONNECTOR: {
            const auto* connector = reinterpret_cast<const tagCONNECTOR*>(current);
            link->addChild("connector", objectBarName(connector), false);
            // Only this case goes round the loop again. A connector with nothing below it makes
            // current null, which ends the walk without an end element.
            current = connector->lpLower;
            continue;
        }
        case TYPE_CUINT: {
            const auto* interface = reinterpret_cast<const tagCUINT*>(current);
            const tagCONTROLLER* controller = cuInt_getController(interface);
            // A linkage controller joins two paths, so the far end is shown as another path with
            // its processor instead of as a controller.
            if (controller != nullptr && controller_isLinkage(controller)) {
                tagPATH* ends[2] = {nullptr, nullptr};
                controller_getLinkagePaths(controller, ends);
                // Picks the end that is not the path being reported: {path, other} and {other,
                // path} both give other. If that slot is null, nothing is added.
                const tagPATH* partner = ends[0] == path ? ends[1] : ends[0];
                if (partner != nullptr)
                    addChpidDetails(partner, chpid->addChild("chpid", "", false),
                                    CHPID_PART_PROCESSOR | CHPID_PART_PARTITIONS);
            } else if (controller != nullptr) {
                addControllerInterface(interface, controller, chpid);
            }
            return;
        }
        case TYPE_DIRPORT: {
            const tagDIRSOC* socket = reinterpret_cast<const tagDIRPORT*>(current)->lpDirSoc;
            ReportNode* port = chpid->addChild("switch-port", "", false);
            // The "switch-port" element already exists here, so a port without socket or switch
            // still shows up, with fewer children. Details and port number are tested separately
            // and one can appear without the other.
            if (socket != nullptr && socket->lpDir != nullptr)
                addSwitchDetails(socket->lpDir, port, true);
            // The number has at least two hexadecimal digits: 10 is written as "0A".
            if (socket != nullptr && socket->lpHPort != nullptr)
                port->addNumberChild("port-id", static_cast<int>(socket->lpHPort->ulPortNum), "%2.2X");
            return;
        }
        case TYPE_PORT: {
            const auto* port = reinterpret_cast<const tagPORT*>(current);
            ReportNode* element = chpid->addChild("crossbar-switch-interface", "", false);
            const tagSWITCH* crossbar = port->lpSwitch;
            // A port without a switch record passes empty texts, so the interface name below is
            // still reported.
            element->addChild("label", crossbar != nullptr ? recordText(crossbar->szName) : "", false);
            element->addChild("serial-number", crossbar != nullptr ? recordText(crossbar->szSerial) : "", true);
            element->addChild("interface", recordText(port->szName), false);
            return;
        }
        default:
            return;
        }
    }
}

void PathReportGenerator::addControllerInterface(const tagCUINT* interface, const tagCONTROLLER* controller,
                                                 ReportNode* chpid)
{
    addCuInterfaceElement(*this, interface, controller, chpid->addChild("controller-interface", "", false),
                          {"%X", true});
}
