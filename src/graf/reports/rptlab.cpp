// The cable ends of the cable labels and the used cable reports, by scope
// and filter, each once in the order of collection.
#include "graf/rptlab.h"

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/hos.h"
#include "di/pcuquery.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// Gathers the records that stand for cable ends into a list owned by the caller.
// rpt_lab_collectCableEnds either resolves the selected objects one by one through lab_addSelected
// or runs a collector for each kind of end over the records of that type. Converters are added by
// lab_addConverter and the other kinds by rpt_lab_addCableEnd, which also brings in the converters
// above an end and the next end on its cable. Both ask rpt_lab_passesFilter first. The same record
// can be reached by several of these routes, so additions go through lab_addOnce, and the first
// route to reach a record fixes its place in the list.
const tagHEADER* lab_header(const void* object)
{
    return static_cast<const tagHEADER*>(object);
}

// The cast is unchecked: the record must begin with the fields of tagCMINT, as its lpCable and
// header type are read through the result.
const tagCMINT* lab_end(const void* cableEnd)
{
    return static_cast<const tagCMINT*>(cableEnd);
}

// The diagram gives every record it shows a rectangle.
bool lab_shown(const void* record)
{
    return reinterpret_cast<const tagPHYSOBJ*>(record)->place.rc.right != 0;
}

// Ignores null and records already in the list. ocl_add hands back the list to use from then on,
// which is why the list is passed by pointer and written back.
void lab_addOnce(OCL* list, const void* record)
{
    const auto value = reinterpret_cast<intptr_t>(record);
    if (record != nullptr && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

// Follows interface, adapter and segment up to the controller and gives null as soon as one of
// these links is missing.
tagCONTROLLER* lab_devIntController(const tagDEVINT* devInt)
{
    const tagDA* adapter = devInt != nullptr ? devInt->lpDevIntDA : nullptr;
    const tagSEGMENT* segment = adapter != nullptr ? adapter->lpDASegment : nullptr;
    return segment != nullptr ? segment->lpController : nullptr;
}

// Controllers whose interfaces are drawn inside other objects get no labels
// of their own.
bool lab_hiddenController(const tagCONTROLLER* controller)
{
    // An interface without a controller counts as hidden too, so rpt_lab_collectCuInterfaces can
    // use the controller freely after this test.
    return controller == nullptr || controller_isCFContainer(controller) || controller_isSCTCContainer(controller) ||
           controller_isInternalDirectorCU(controller);
}

// A string interface of a string integrated in its controller, or whose
// controller is hidden, never gets a label without a defined cable.
bool lab_hiddenStringInterface(const tagHOSINT* interface)
{
    if (interface->lpHos != nullptr && hos_integrated(interface->lpHos))
        return true;
    const tagCONTROLLER* controller = lab_devIntController(interface->lpDevInt);
    // The null test comes first because lab_hiddenController takes null as hidden; a string
    // interface that leads to no controller is not hidden here.
    return controller != nullptr && lab_hiddenController(controller);
}

// Of a linkage controller only the side of its first channel path.
bool lab_onFirstLinkageSide(const tagCUINT* interface, const tagCONTROLLER* controller)
{
    const tagCA* adapter = interface->lpCuIntCA;
    if (adapter == nullptr || adapter->lpCASegment == nullptr)
        return false;
    tagPATH* paths[2] = {nullptr, nullptr};
    controller_getLinkagePaths(controller, paths);
    const tagCUINT* other = cuInt_getOtherLinkageCuInt(interface);
    // With no opposite side or no first path there is nothing to choose between, so the interface
    // is kept.
    if (other == nullptr || paths[0] == nullptr)
        return true;
    // Drops this side only when the opposite side hangs on the first path and this one does not.
    // If paths[0] is P and the sides lead to P and Q, the P side stays and the Q side goes; if
    // they lead to Q and R, both stay, so that the linkage is not lost altogether.
    return cableSrc_logSuper(interface) == lab_header(paths[0]) || cableSrc_logSuper(other) != lab_header(paths[0]);
}

bool lab_converterConnectedAbove(const void* converter)
{
    return cmInt_superObj(converter) != nullptr;
}

// Takes the converter alone, without following its cable. One with nothing connected above is left
// out even if its cable is defined, which is stricter than rpt_lab_passesFilter.
void lab_addConverter(const tagCONNECTOR* converter, OCL* list, uint32_t flags)
{
    if (lab_converterConnectedAbove(converter) && rpt_lab_passesFilter(converter, flags))
        lab_addOnce(list, converter);
}

void lab_addCuInterfacesOf(const tagCONTROLLER* controller, OCL* list, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        const auto* interface = reinterpret_cast<const tagCUINT*>(record);
        if (cuInt_getController(interface) == controller)
            rpt_lab_addCableEnd(interface, list, true, flags);
    }
}

// The caller supplies the test for ownership, so that one scan serves both a selected controller
// and a selected string.
void lab_addStringInterfacesWhere(OCL* list, uint32_t flags, const auto& belongs)
{
    for (tagHEADER* record : op_recordsOf(TYPE_HOSINT))
        if (belongs(reinterpret_cast<const tagHOSINT*>(record)))
            rpt_lab_addCableEnd(record, list, true, flags);
}

void lab_addPathsOf(const tagMACHINE* machine, OCL* list, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_PATH))
        if (reinterpret_cast<const tagPATH*>(record)->lpMachine == machine)
            rpt_lab_addLinkCableEnds(record, list, flags);
}

// Takes the ports of the director first and then the cable ends its links lead to. An end found by
// both passes keeps its place from the first.
void lab_addDirector(const tagDIR* director, OCL* list, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        const auto* port = reinterpret_cast<const tagDIRPORT*>(record);
        if (port->lpDirSoc != nullptr && port->lpDirSoc->lpDir == director)
            rpt_lab_addCableEnd(port, list, true, flags);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIRLINK)) {
        const auto* link = reinterpret_cast<const tagDIRLINK*>(record);
        if (link->lpDirSoc != nullptr && link->lpDirSoc->lpDir == director)
            rpt_lab_addLinkCableEnds(link, list, flags);
    }
}

void lab_addCrossbar(const tagSWITCH* crossbar, OCL* list, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_PORT)) {
        const auto* port = reinterpret_cast<const tagPORT*>(record);
        if (port->lpSwitch != crossbar)
            continue;
        rpt_lab_addCableEnd(port, list, true, flags);
        // The count is held to the size of the lpLinks array, and empty slots are skipped, since a
        // null owner must not reach rpt_lab_addLinkCableEnds.
        for (int32_t i = 0; i < port->lLinkCount && i < static_cast<int32_t>(std::size(port->lpLinks)); ++i)
            if (port->lpLinks[i] != nullptr)
                rpt_lab_addLinkCableEnds(port->lpLinks[i], list, flags);
    }
}

// A patchport belongs to a cabinet through its panel, so one without a panel matches no cabinet.
void lab_addCabinet(const tagCABINET* cabinet, OCL* list, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(record);
        if (physObj_isPatchport(connector) && connector->lpPanel != nullptr && connector->lpPanel->lpCabinet == cabinet)
            rpt_lab_addCableEnd(connector, list, true, flags);
    }
}

// Turns one selected object into cable ends: an end stands for itself, a container for the ends
// found by scanning for records that point back to it, and a link or path for the ends below it.
// Visibility and the hidden controller rules of the collectors are not applied to the choice.
void lab_addSelected(const tagHEADER* object, OCL* list, uint32_t flags)
{
    switch (object->type) {
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_HOSINT:
    case TYPE_PORT:
        rpt_lab_addCableEnd(object, list, true, flags);
        break;
    case TYPE_CONNECTOR:
        // Patchports and converters share this record type; a connector that is not a patchport
        // takes the converter route with its test for a connection above.
        if (physObj_isPatchport(object))
            rpt_lab_addCableEnd(object, list, true, flags);
        else
            lab_addConverter(reinterpret_cast<const tagCONNECTOR*>(object), list, flags);
        break;
    case TYPE_CONTROLLER: {
        const auto* controller = reinterpret_cast<const tagCONTROLLER*>(object);
        lab_addCuInterfacesOf(controller, list, flags);
        lab_addStringInterfacesWhere(list, flags, [controller](const tagHOSINT* interface) {
            return lab_devIntController(interface->lpDevInt) == controller;
        });
        break;
    }
    case TYPE_DIR:
        lab_addDirector(reinterpret_cast<const tagDIR*>(object), list, flags);
        break;
    case TYPE_SWITCH:
        lab_addCrossbar(reinterpret_cast<const tagSWITCH*>(object), list, flags);
        break;
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        rpt_lab_addLinkCableEnds(object, list, flags);
        break;
    case TYPE_MACHINE:
        lab_addPathsOf(reinterpret_cast<const tagMACHINE*>(object), list, flags);
        break;
    case TYPE_HOS: {
        const auto* string = reinterpret_cast<const tagHOS*>(object);
        lab_addStringInterfacesWhere(list, flags,
                                     [string](const tagHOSINT* interface) { return interface->lpHos == string; });
        break;
    }
    case TYPE_CABINET:
        lab_addCabinet(reinterpret_cast<const tagCABINET*>(object), list, flags);
        break;
    default:
        // Objects that carry no cable of their own add nothing.
        break;
    }
}

} // namespace

// An end without a cable record is not fiber, so the fiber filter drops it.
bool rpt_lab_isFiberCable(const void* cableEnd)
{
    const tagCABLE* cable = lab_end(cableEnd)->lpCable;
    return cable != nullptr && cableType_isSerial(cable->sCableType);
}

// Each flag only narrows the result, and flags of 0 restrict nothing but still demand a defined
// cable. Opposite flags such as RPT_LAB_PERMANENT and RPT_LAB_MUTABLE exclude each other: with
// both set no end passes.
bool rpt_lab_passesFilter(const void* cableEnd, uint32_t flags)
{
    const tagCMINT* end = lab_end(cableEnd);
    const tagCABLE* cable = end->lpCable;
    if ((flags & RPT_LAB_FIBER) != 0 && !rpt_lab_isFiberCable(end))
        return false;
    // Not being fiber is not enough, as that also holds for an end without a cable; the end itself
    // must be parallel.
    if ((flags & RPT_LAB_BUS_AND_TAG) != 0 && (rpt_lab_isFiberCable(end) || !cmInt_isParallel(end)))
        return false;
    const bool permanent = cmInt_isConnectionPermanent(end);
    if (((flags & RPT_LAB_PERMANENT) != 0 && !permanent) || ((flags & RPT_LAB_MUTABLE) != 0 && permanent))
        return false;
    // A name counts as a label only on a cable record with a type, so a named cable whose
    // sCableType is 0 is treated as unlabelled.
    const bool labelled = cable != nullptr && cable->sCableType != 0 && cable->szName[0] != '\0';
    if (((flags & RPT_LAB_LABELLED) != 0 && !labelled) || ((flags & RPT_LAB_UNLABELLED) != 0 && labelled))
        return false;
    if (cable_defined(end))
        return true;
    // From here on the end has no defined cable. Reports leave it out, while label output keeps it
    // if something is connected above and it is not a hidden string interface.
    if ((flags & RPT_LAB_LABEL_OUTPUT) == 0)
        return false;
    if (cmInt_superObj(end) == nullptr)
        return false;
    return end->hdr.type != TYPE_HOSINT || !lab_hiddenStringInterface(reinterpret_cast<const tagHOSINT*>(end));
}

// Adds the end, then the converters above it from the nearest upwards, then the next end on the
// cable if follow is set. Each is filtered on its own, so a converter can be added although the
// end below it was rejected. Null and records that are no cable ends are ignored, and callers rely
// on that.
void rpt_lab_addCableEnd(const void* cableEnd, OCL* list, bool follow, uint32_t flags)
{
    if (cableEnd == nullptr || !cmInt_isCableEnd(cableEnd))
        return;
    if (rpt_lab_passesFilter(cableEnd, flags))
        lab_addOnce(list, cableEnd);
    CmIntWalk walk("rpt_lab_addCableEnd");
    for (const tagHEADER* above = cmInt_superObj(cableEnd); above != nullptr && physObj_isConverter(above);
         above = cmInt_superObj(above)) {
        walk.step();
        if (rpt_lab_passesFilter(above, flags))
            lab_addOnce(list, above);
    }
    if (!follow)
        return;
    // This goes one step and does not call itself, so the converters above the next end are not
    // searched from here.
    const tagHEADER* next = cmInt_nextCmIntOnCable(cableEnd);
    if (next != nullptr && cmInt_isCableEnd(next) && rpt_lab_passesFilter(next, flags))
        lab_addOnce(list, next);
}

void rpt_lab_addLinkCableEnds(const void* owner, OCL* list, uint32_t flags)
{
    const int32_t count = logcableSrc_getnSubCmInts(owner);
    for (int32_t i = 0; i < count; ++i) {
        // A slot may be empty. The lookup below may also yield null, which rpt_lab_addCableEnd
        // ignores.
        const tagHEADER* head = logcableSrc_getSubCmInt(owner, i);
        if (head != nullptr)
            rpt_lab_addCableEnd(cmInt_logSubOrPatchport(head), list, true, flags);
    }
}

void rpt_lab_collectCuInterfaces(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        const auto* interface = reinterpret_cast<const tagCUINT*>(record);
        const tagCONTROLLER* controller = cuInt_getController(interface);
        if (lab_hiddenController(controller))
            continue;
        const bool linkage = controller_isLinkage(controller);
        if (linkage && !lab_onFirstLinkageSide(interface, controller))
            continue;
        // Linkage controllers skip the visibility test, so in the visible scope they are collected
        // whether or not they have a rectangle.
        if (!all && !linkage && !lab_shown(controller))
            continue;
        rpt_lab_addCableEnd(interface, list, true, flags);
    }
}

void rpt_lab_collectDirectorPorts(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        const auto* port = reinterpret_cast<const tagDIRPORT*>(record);
        // A port is judged by the rectangle of its lpDirSoc. A port without one is collected only
        // when all objects are wanted.
        if (all || (port->lpDirSoc != nullptr && lab_shown(port->lpDirSoc)))
            rpt_lab_addCableEnd(port, list, true, flags);
    }
}

void rpt_lab_collectPatchports(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(record);
        if (!physObj_isPatchport(connector))
            continue;
        // Patchports are judged by their cabinet, so one outside a cabinet drops out of the
        // visible scope.
        const tagCABINET* cabinet = connector->lpPanel != nullptr ? connector->lpPanel->lpCabinet : nullptr;
        if (all || (cabinet != nullptr && lab_shown(cabinet)))
            rpt_lab_addCableEnd(connector, list, true, flags);
    }
}

// Many converters may already be listed through the walk in rpt_lab_addCableEnd; this pass catches
// those that no collected end led to.
void rpt_lab_collectConverters(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR))
        if (physObj_isConverter(record) && (all || lab_shown(record)))
            lab_addConverter(reinterpret_cast<const tagCONNECTOR*>(record), list, flags);
}

void rpt_lab_collectStringInterfaces(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_HOSINT))
        if (all || lab_shown(record))
            rpt_lab_addCableEnd(record, list, true, flags);
}

// Crossbar ports carry cables from channel paths like director ports do;
// without them their cables would be missing from labels and reports.
static void lab_collectCrossbarPorts(OCL* list, bool all, uint32_t flags)
{
    for (tagHEADER* record : op_recordsOf(TYPE_PORT)) {
        const auto* port = reinterpret_cast<const tagPORT*>(record);
        if (all || (port->lpSwitch != nullptr && lab_shown(port->lpSwitch)))
            rpt_lab_addCableEnd(port, list, true, flags);
    }
}

// Scope 0 takes all objects, 2 the selected ones, and any other value the visible ones. The list
// is added to and not emptied, so the returned size includes what it held before.
int32_t rpt_lab_collectCableEnds(OCL* list, int32_t scope, uint32_t flags)
{
    if (scope == 2) {
        for (const tagHEADER* object : ocl_records<tagHEADER>(getOCLSelected()))
            lab_addSelected(object, list, flags);
        return ocl_size(*list);
    }
    const bool all = scope == 0;
    // The order of these calls is the order of the finished list, and with it that of the label
    // rows.
    rpt_lab_collectCuInterfaces(list, all, flags);
    rpt_lab_collectDirectorPorts(list, all, flags);
    rpt_lab_collectPatchports(list, all, flags);
    rpt_lab_collectConverters(list, all, flags);
    rpt_lab_collectStringInterfaces(list, all, flags);
    lab_collectCrossbarPorts(list, all, flags);
    return ocl_size(*list);
}
