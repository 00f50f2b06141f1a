// The CTC report's tree, on the printed serial CTC report's collector, order
// and unit-address pairing.
#include "graf/ctcreportgenerator.h"

#include "di/sctc.h"
#include "graf/reportnode.h"
#include "graf/rptsctc.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "reporttext.h"

// Three filters decide what is written: the scope, passed to the collecting call, then the dummy
// test and the limiter. Each connection left becomes one ctc-connection element with its two
// channel paths, route and details. The root goes to result last, when the tree is filled.
void CtcReportGenerator::generate()
{
    ReportNode* root = createReportRoot("ctc", "ctc-connection-report", "./ctc.xsd");
    addReportHeader(root);
    OCL all = nullptr;
    SCTC_getAllConnections(&all);
    OclTemplate<tagSCTCCPINFO> chosen(16);
    rpt_sctc_collectConnections(all, scope, chosen.getOclRef());
    // The elements are written in list order, so sorting has to come before the loop.
    if (chosen.size() > 1)
        ocl_sort(chosen.getOcl(), rpt_sctc_compareConnections);
    for (const tagSCTCCPINFO* info : chosen.toVector()) {
        // Skipping comes before the element is added and counted, so objectCount rises only for
        // connections that are written.
        if (rpt_sctc_isDummy(info) || !limiter->accepts(info))
            continue;
        ReportNode* connection = root->addChild("ctc-connection", "", false);
        ++result->objectCount;
        addChpidDetails(SCTCCPInfo_getCTCChpid(info)->lpPath, connection->addChild("left-chpid", "", false),
                        CHPID_PART_PROCESSOR);
        addChpidDetails(SCTCCPInfo_getCNCChpid(info)->lpPath, connection->addChild("right-chpid", "", false),
                        CHPID_PART_PROCESSOR);
        addRoute(info, connection->addChild("route", "", false));
        addDetails(info, connection->addChild("details", "", false));
    }
    // Released only here, after the last use of an info pointer.
    SCTC_releaseAll(&all);
    result->root = root;
}

void CtcReportGenerator::addPort(const tagHPORT* port, const char* elementName, ReportNode* route)
{
    // A port the host's records lack leaves its element out; the rest of the
    // route stands.
    if (port == nullptr || port->lpHSwitch == nullptr)
        return;
    ReportNode* element = route->addChild(elementName, "", false);
    element->addChild("switch-id", rpt_sctc_switchName(port->lpHSwitch), false);
    element->addNumberChild("port-id", static_cast<int>(port->ulPortNum), "%02X");
}

// A point-to-point route carries just its attribute. Any other route is written in the order entry
// port, dynamic switch, exit port, and a part that is not there leaves no element.
void CtcReportGenerator::addRoute(const tagSCTCCPINFO* info, ReportNode* route)
{
    if (SCTCCPInfo_isPointToPoint(info)) {
        route->addAttribute("is-point-to-point", true);
        return;
    }
    const tagHSWITCH* dynamic = SCTCCPInfo_getDynSwitch(info);
    const tagHPORT* entry = SCTCCPInfo_getEntryPort(info);
    const tagHPORT* exit = SCTCCPInfo_getExitPort(info);
    // With a dynamic switch, the entry port is written only if it lies on another switch; one on
    // the dynamic switch itself gets no entry-port element. A null entry port may reach addPort,
    // which drops it.
    if (dynamic == nullptr || (entry != nullptr && entry->lpHSwitch != dynamic))
        addPort(entry, "entry-port", route);
    const tagHPORT* toCnc = nullptr;
    if (dynamic != nullptr) {
        ReportNode* element = route->addChild("dynamic-switch-port", "", false);
        element->addChild("switch-id", rpt_sctc_shortName(dynamic), false);
        if (const tagHPORT* toCtc = SCTCCPInfo_getDynPortToCTC(info))
            element->addNumberChild("dynamic-to-ctc-port-id", static_cast<int>(toCtc->ulPortNum), "%02X");
        toCnc = SCTCCPInfo_getDynPortToCNC(info);
        if (toCnc != nullptr)
            element->addNumberChild("dynamic-to-cnc-port-id", static_cast<int>(toCnc->ulPortNum), "%02X");
    }
    // Here the ports are compared, not the switches: an exit port that is the very port towards
    // the CNC side already stands as dynamic-to-cnc-port-id. If toCnc is null but an exit port
    // exists, the two differ and the exit port is written.
    if (dynamic == nullptr || toCnc != exit)
        addPort(exit, "exit-port", route);
}

void CtcReportGenerator::addDetails(const tagSCTCCPINFO* info, ReportNode* details)
{
    tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(info);
    tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(info);
    // One detail element is written for each run of unit addresses that the two sides of an image
    // pair share.
    rpt_sctc_forEachImagePair(info, [&](const RptSctcImagePair& pair) {
        int32_t address = 0;
        int32_t length = 0;
        bool any = false;
        // A length of 0 ends the search. The step first moves address past the run and then
        // searches on from there: a run of 4 at 0x10 gives one detail with unit-address 10, and
        // the next search starts at 0x14.
        for (rpt_sctc_nextUnitAddressRun(pair.left, pair.right, address, length); length > 0;
             address += length, rpt_sctc_nextUnitAddressRun(pair.left, pair.right, address, length)) {
            any = true;
            ReportNode* detail = details->addChild("detail", "", false);
            addSide(pair.leftImage, ctc, pair.leftControlUnit, pair.left[address], length,
                    detail->addChild("left", "", false));
            addSide(pair.rightImage, cnc, pair.rightControlUnit, pair.right[address], length,
                    detail->addChild("right", "", false));
            detail->addNumberChild("unit-address", address, "%02X");
        }
        // A pair without a run still gets one detail, with images and control units but no devices
        // and no unit-address.
        if (!any) {
            ReportNode* detail = details->addChild("detail", "", false);
            addSide(pair.leftImage, ctc, pair.leftControlUnit, nullptr, 0, detail->addChild("left", "", false));
            addSide(pair.rightImage, cnc, pair.rightControlUnit, nullptr, 0, detail->addChild("right", "", false));
        }
    });
}

// The device is the first of a run of count devices. A null device ends the side after its control
// unit, and count is then not used.
void CtcReportGenerator::addSide(const tagHEADER* image, tagHCHPID* chpid, const tagHCU* controlUnit,
                                 const tagHDEV* device, int32_t count, ReportNode* side)
{
    side->addChild("image", rpt_sctc_imageText(image, chpid), false);
    if (controlUnit != nullptr)
        side->addNumberChild("control-unit", static_cast<int>(controlUnit->ulCuNumber), "%04X");
    if (device == nullptr)
        return;
    LOCALASSERT(device->hdr.type == TYPE_HDEV);
    ReportNode* devices = side->addChild("devices", "", false);
    addNumberAndRange(devices, static_cast<int32_t>(reportDeviceNumber(device)), count);
    // Both attributes are read from the first device and stand for the whole run.
    devices->addAttribute("os-defined", rpt_sctc_hasOsDefinitions(device));
    if (rpt_sctc_isBctc(device))
        devices->addAttribute("is-bctc", true);
}
