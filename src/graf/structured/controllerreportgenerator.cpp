// The controller report's tree, on the printed controller report's
// collector and order.
#include "graf/controllerreportgenerator.h"

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "graf/reportnode.h"
#include "graf/rptpcu.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

// Writes the controller report as a tree: each accepted controller gets its details, then its
// segments with channel adapters, device adapters and control units, then its user fields. The
// helpers descend the record arrays level by level and fill an element that their caller has
// already created, so an empty array leaves an empty element. A controller with integrated devices
// takes another path: its device adapters are skipped and its devices are listed directly under
// the controller.
constexpr uint16_t CONTROLLER_INTEGRATED_DEVICES = 0x02;
constexpr int32_t CONTROLLER_NO_SYSTEM_ADAPTER = -1;

// The cast is unchecked: the caller has to name the record type the array really holds and keep
// the index below controller_count.
template <class Record> Record* controller_element(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<Record*>(vla_get(array, index));
}

// Null counts as an empty array, so the loops need no check of their own.
int32_t controller_count(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// Null is allowed because addDeviceAdapters passes a segment's lpController as it is; it counts as
// not integrated.
bool controller_integrated(const tagCONTROLLER* controller)
{
    return controller != nullptr && (controller->wFlags & CONTROLLER_INTEGRATED_DEVICES) != 0;
}

} // namespace

void ControllerReportGenerator::generate()
{
    ReportNode* root = createReportRoot("controller", "controller-report", "./controller.xsd");
    addReportHeader(root);
    OclTemplate<tagCONTROLLER> controllers(32);
    rpt_pcu_collectControllers(scope, controllers.getOclRef());
    for (int32_t i = 0; i < controllers.size(); ++i) {
        const tagCONTROLLER* controller = controllers.at(i);
        RECORD_CHECK(controller, TYPE_CONTROLLER);
        // The test comes before the element and the count, so objectCount equals the number of
        // controller elements.
        if (!limiter->accepts(controller))
            continue;
        ReportNode* element = root->addChild("controller", "", false);
        ++result->objectCount;
        addControllerDetails(controller, element, false);
        ReportNode* segments = element->addChild("segments", "", false);
        for (int32_t s = 0; s < controller_count(controller->vlaSegments); ++s) {
            const auto* segment = controller_element<const tagSEGMENT>(controller->vlaSegments, s);
            ReportNode* node = segments->addChild("segment", "", false);
            node->addChild("label", recordText(segment->szName), true);
            addChannelAdapters(segment, node->addChild("channel-adapters", "", false));
            addDeviceAdapters(segment, node->addChild("device-adapters", "", false));
            addSegmentControlUnits(segment, node->addChild("control-units", "", false));
        }
        if (controller_integrated(controller)) {
            // The devices are reached through the controller's strings. One set is passed for all
            // strings, and the groups are formed from it in a single call rather than string by
            // string.
            OclTemplate<tagHOS> strings(4);
            controller_hosSet(controller, strings.getOclRef());
            OclTemplate<tagHDEV> devices(64);
            for (int32_t h = 0; h < strings.size(); ++h)
                hos_HDevSet(strings.at(h), devices.getOclRef());
            addDeviceGroups(devices.getOcl(), element->addChild("integrated-devices", "", false));
        }
        addUserFields(controller->lpUserFields, element);
    }
    result->root = root;
}

void ControllerReportGenerator::addChannelAdapters(const tagSEGMENT* segment, ReportNode* channelAdapters)
{
    for (int32_t a = 0; a < controller_count(segment->vlaCAs); ++a) {
        const auto* adapter = controller_element<const tagCA>(segment->vlaCAs, a);
        ReportNode* node = channelAdapters->addChild("channel-adapter", "", false);
        node->addChild("label", recordText(adapter->szName), true);
        ReportNode* interfaces = node->addChild("channel-interfaces", "", false);
        for (int32_t i = 0; i < controller_count(adapter->vlaCuInts); ++i)
            addChannelInterface(controller_element<tagCUINT>(adapter->vlaCuInts, i),
                                interfaces->addChild("channel-interface", "", false));
    }
}

// Writes as much as the cabling allows. An uncabled interface ends after its type, a cabled one
// gets connected-to and in, and a parallel one also gets out for the cable that leads on.
void ControllerReportGenerator::addChannelInterface(tagCUINT* interface, ReportNode* channelInterface)
{
    channelInterface->addChild("label", recordText(interface->szName), true);
    // Two hex digits, so id 10 is written as "0A"; -1 means no system adapter and writes nothing.
    if (interface->lSAID != CONTROLLER_NO_SYSTEM_ADAPTER)
        channelInterface->addNumberChild("system-adapter-id", interface->lSAID, "%02.2X");
    channelInterface->addChild("interface-type", interfaceTypeText(interface->cm.lInterfaceType), false);
    const tagHEADER* origin = cable_cameFrom(interface);
    if (origin == nullptr)
        return;
    // This is the logical upper end, while in describes the physical cabling from origin upwards,
    // so the two can name different objects.
    if (const tagHEADER* upper = cmInt_logSuper(interface))
        channelInterface->addChild("connected-to", objectBarName(upper), false);
    ReportNode* in = channelInterface->addChild("in", "", false);
    // The cable is looked up on the interface that owns it, which need not be this one; the route
    // still starts from this interface.
    addCable(cuInt_getCableOwningCmInt(interface), in);
    addRouteAbove(interface, origin, in);
    if (!cmInt_isParallel(interface))
        return;
    ReportNode* out = channelInterface->addChild("out", "", false);
    // A cable is found from its lower end, so the outgoing one is asked of the next object and not
    // of this interface.
    if (const tagHEADER* next = cable_goesTo(interface)) {
        addConnectionEnd(next, "connector", out);
        addCable(next, out);
    }
}

void ControllerReportGenerator::addDeviceAdapters(const tagSEGMENT* segment, ReportNode* deviceAdapters)
{
    // The device-adapters element stays empty here; generate() lists these devices under
    // integrated-devices.
    if (controller_integrated(segment->lpController))
        return;
    for (int32_t a = 0; a < controller_count(segment->vlaDAs); ++a) {
        const auto* adapter = controller_element<const tagDA>(segment->vlaDAs, a);
        ReportNode* node = deviceAdapters->addChild("device-adapter", "", false);
        node->addChild("label", recordText(adapter->szName), true);
        for (int32_t i = 0; i < controller_count(adapter->vlaDevInts); ++i)
            addDeviceInterface(controller_element<const tagDEVINT>(adapter->vlaDevInts, i),
                               node->addChild("device-interface", "", false));
    }
}

void ControllerReportGenerator::addDeviceInterface(const tagDEVINT* interface, ReportNode* deviceInterface)
{
    deviceInterface->addChild("label", recordText(interface->szName), true);
    for (int32_t i = 0; i < controller_count(interface->vlaHosInts); ++i) {
        const auto* stringInterface = controller_element<const tagHOSINT>(interface->vlaHosInts, i);
        ReportNode* node = deviceInterface->addChild("string", "", false);
        node->addChild("string-interface", recordText(stringInterface->szName), true);
        // An interface without a string still gets its element, with the interface label and the
        // cable.
        if (stringInterface->lpHos != nullptr)
            addStringDetails(stringInterface->lpHos, node, true);
        addCable(stringInterface, node);
    }
}
