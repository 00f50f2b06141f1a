// The fibre link reports' walks along a serial link.
#include "fiberlinkwalk.h"

#include <cstdio>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/gentext.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "graf/rptdir.h"
#include "graf/rptpcu.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

namespace {

// Tests the type before the cast, so callers can pass any object, or null, and use the result as
// the test for a connector.
const tagCONNECTOR* asConnector(const tagHEADER* object)
{
    return object != nullptr && object->type == TYPE_CONNECTOR ? reinterpret_cast<const tagCONNECTOR*>(object)
                                                               : nullptr;
}

bool isConverterKind(uint16_t kind)
{
    return kind == CONNECTOR_SERIAL_TO_PARALLEL || kind == CONNECTOR_PARALLEL_TO_SERIAL;
}

// Follows only the first lower interface of a source, and checks the count before asking for it.
const tagHEADER* firstBelow(const tagHEADER* source)
{
    return logcableSrc_getnSubCmInts(source) > 0 ? logcableSrc_getSubCmInt(source, 0) : nullptr;
}

// The serial link record an end holds: a control-unit interface, a director
// port or a serial-to-parallel converter; null for any other object.
const tagTAMBOLINK* recordOf(const tagHEADER* end)
{
    if (end == nullptr)
        return nullptr;
    const tagCONNECTOR* connector = asConnector(end);
    // Of the connectors only the serial-to-parallel converter counts as a record holder. A
    // parallel-to-serial converter is the upper end of a link and gives null here.
    if (connector != nullptr)
        return connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL ? connector->cm.lpTamboLink : nullptr;
    // Both kinds are read through their common cable-end part, so the cast must stay limited to
    // these two types.
    if (end->type == TYPE_CUINT || end->type == TYPE_DIRPORT)
        return reinterpret_cast<const tagCMINT*>(end)->lpTamboLink;
    return nullptr;
}

// The plug must not be null. A plug that is neither a link nor a port has no socket here, and
// socketSkipped then answers false for it.
const tagDIRSOC* socketOf(const tagHEADER* plug)
{
    if (plug->type == TYPE_DIRLINK)
        return reinterpret_cast<const tagDIRLINK*>(plug)->lpDirSoc;
    if (plug->type == TYPE_DIRPORT)
        return reinterpret_cast<const tagDIRPORT*>(plug)->lpDirSoc;
    return nullptr;
}

// Either of the two bits is enough to leave the socket out.
bool socketSkipped(const tagDIRSOC* socket)
{
    return socket != nullptr && (socket->wFlags & FIBERLINK_SKIPPED_SOCKETS) != 0;
}

// Down from the start to the end that holds the record. A kind the model
// never puts on a serial link (a string interface or crossbar port from a
// damaged file) ends the walk, as a missing neighbour does.
void walkDown(const tagHEADER* current, FiberLink& link)
{
    CmIntWalk walk("fibre link downwards");
    while (current != nullptr) {
        walk.step();
        const tagHEADER* next = nullptr;
        const tagHEADER* named = current;
        if (const tagCONNECTOR* connector = asConnector(current)) {
            if (connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL) {
                // The converter is the lower end of the serial link. It needs no step of its own,
                // as the step before already names it as reached.
                link.record = connector->cm.lpTamboLink;
                return;
            }
            if (connector->wKind != CONNECTOR_PATCHPORT && connector->wKind != CONNECTOR_PARALLEL_TO_SERIAL)
                return;
            // The step before has already reported the patchport as reached, so this step only
            // carries on across the next cable.
            if (connector->wKind == CONNECTOR_PATCHPORT)
                named = nullptr;
            next = connector->lpLower;
        } else if (current->type == TYPE_PATH || current->type == TYPE_DIRLINK) {
            next = firstBelow(current);
        } else {
            // What is left is either a record holder, which completes the link, or a foreign
            // object, for which recordOf gives null.
            link.record = recordOf(current);
            return;
        }
        // Going down, the lower object holds the cable, so next serves as both holder and reached.
        // Path, patchport, interface gives {path, patchport, patchport} and {null, interface,
        // interface}. A missing neighbour still leaves a last step with null in both places, and
        // the record then stays null.
        link.steps.push_back({named, next, next});
        current = next;
    }
}

// Up from the end that holds the record to the link's upper end.
void walkUp(const tagHEADER* current, FiberLink& link)
{
    // The walk passes through at most one director port and one control-unit interface, the
    // starting object included; meeting a second of the same kind ends it.
    bool portMet = false;
    bool interfaceMet = false;
    CmIntWalk walk("fibre link upwards");
    while (current != nullptr) {
        walk.step();
        const tagHEADER* next = nullptr;
        const tagHEADER* named = current;
        if (const tagCONNECTOR* connector = asConnector(current)) {
            // A parallel-to-serial converter ends the walk here as the link's upper end, just as a
            // path or director link does in the last branch.
            if (connector->wKind != CONNECTOR_PATCHPORT && connector->wKind != CONNECTOR_SERIAL_TO_PARALLEL)
                return;
            if (connector->wKind == CONNECTOR_PATCHPORT)
                named = nullptr;
            next = connector->lpUpper;
        } else if (current->type == TYPE_CUINT && !interfaceMet) {
            interfaceMet = true;
            next = cmInt_superObj(current);
        } else if (current->type == TYPE_DIRPORT && !portMet) {
            portMet = true;
            next = reinterpret_cast<const tagDIRPORT*>(current)->lpSuper;
        } else {
            return;
        }
        // Going up, the object being left is the lower one and holds the cable, the reverse of
        // walkDown. Interface, patchport, path gives {interface, interface, patchport} and {null,
        // patchport, path}.
        link.steps.push_back({named, current, next});
        current = next;
    }
}

} // namespace

// Use start only when the result is true: some branches fill it before they know whether the
// object holds a record.
bool fiberlink_startOf(const tagHEADER* object, FiberLinkStart* start)
{
    if (object == nullptr)
        return false;
    if (const tagCONNECTOR* connector = asConnector(object)) {
        // This converter is an upper end, so the link is read downwards. Other connectors are read
        // upwards, and only if recordOf finds a record on them.
        if (connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL) {
            *start = {object, true};
            return true;
        }
        *start = {object, false};
        return recordOf(object) != nullptr;
    }
    switch (object->type) {
    case TYPE_DIRLINK:
        *start = {object, true};
        return true;
    case TYPE_CUINT:
    case TYPE_DIRPORT:
        *start = {object, false};
        return recordOf(object) != nullptr;
    case TYPE_PATH: {
        const auto* path = reinterpret_cast<const tagPATH*>(object);
        // A path without a partner across a linkage is a plain upper end and is read downwards.
        if (path_otherLinkagePath(path) == nullptr) {
            *start = {object, true};
            return true;
        }
        // In a linkage pair the cable belongs to one path only. The other path stands for the link
        // and reads it upwards from the far end of the owner's chain; the owner itself answers
        // false, so the link does not appear twice.
        const tagPATH* owner = path_getLinkageCableOwningPath(path);
        if (owner == nullptr || owner == path)
            return false;
        // Both lookups can fail, as an owner may have nothing below it or no logical lower end.
        // The start is then null and the result false.
        const tagHEADER* below = firstBelow(&owner->hdr);
        *start = {below != nullptr ? cmInt_logSub(below) : nullptr, false};
        return start->start != nullptr;
    }
    default:
        return false;
    }
}

// Upwards the record is known before the first step, since the start holds it. Downwards it turns
// up only at the far end, so a broken chain can return steps with a null record. A null start
// gives an empty link.
FiberLink fiberlink_walk(const FiberLinkStart& start)
{
    FiberLink link;
    if (start.downwards) {
        walkDown(start.start, link);
    } else {
        link.record = recordOf(start.start);
        walkUp(start.start, link);
    }
    return link;
}

std::vector<const tagHEADER*> fiberlink_chpidObjects()
{
    std::vector<const tagHEADER*> objects;
    for (int32_t index = 0; index < getNMachines(); ++index) {
        OclTemplate<tagPATH> all(64);
        machine_pathSet(getLPMachine(index), all.getOclRef());
        OclTemplate<tagPATH> kept(64);
        for (tagPATH* path : all.toVector()) {
            const tagHEADER* below = firstBelow(&path->hdr);
            // The null test on below has to stand before cmInt_logSub, which is asked only about
            // an existing lower interface.
            if (path_isSerial(path) && below != nullptr && cmInt_logSub(below) != nullptr)
                kept.add(path);
        }
        // Sorting is done inside the machine loop, so paths of different machines never mix and
        // the machines keep their index order.
        if (kept.size() > 1)
            sort_pathsByPhysicalNumber(kept.getOcl());
        for (const tagPATH* path : kept.toVector())
            objects.push_back(&path->hdr);
    }
    return objects;
}

std::vector<const tagHEADER*> fiberlink_switchObjects()
{
    std::vector<const tagHEADER*> objects;
    OclTemplate<tagDIR> directors(16);
    rpt_dir_collectSwitches(0, directors.getOclRef());
    for (const tagDIR* director : directors.toVector()) {
        OclTemplate<tagHEADER> plugs(64);
        dir_dirPLSet(director, plugs.getOclRef());
        for (const tagHEADER* plug : plugs.toVector()) {
            if (socketSkipped(socketOf(plug)))
                continue;
            // A plug is reported only if something is attached: a director link needs an interface
            // below it, a director port an object above it.
            const bool linked = plug->type == TYPE_DIRLINK && firstBelow(plug) != nullptr;
            const bool cabled =
                plug->type == TYPE_DIRPORT && reinterpret_cast<const tagDIRPORT*>(plug)->lpSuper != nullptr;
            if (linked || cabled)
                objects.push_back(plug);
        }
    }
    return objects;
}

std::vector<const tagHEADER*> fiberlink_controllerObjects()
{
    std::vector<const tagHEADER*> objects;
    OclTemplate<tagCONTROLLER> controllers(16);
    rpt_pcu_collectControllers(0, controllers.getOclRef());
    for (const tagCONTROLLER* controller : controllers.toVector()) {
        OclTemplate<tagCUINT> interfaces(16);
        controller_cuIntSet(controller, interfaces.getOclRef());
        for (const tagCUINT* interface : interfaces.toVector()) {
            // Only a director link directly above in the logical chain can exclude the interface.
            // One with nothing above, or with another kind of object there, goes on to the record
            // test.
            const tagHEADER* upper = cmInt_logSuper(interface);
            if (upper != nullptr && upper->type == TYPE_DIRLINK && socketSkipped(socketOf(upper)))
                continue;
            if (recordOf(&interface->cm.hdr) != nullptr)
                objects.push_back(&interface->cm.hdr);
        }
    }
    return objects;
}

// Connectors of an unknown kind (only a damaged file holds one) are left out
// with the patchports.
std::vector<const tagHEADER*> fiberlink_converterObjects()
{
    OclTemplate<tagCONNECTOR> all(64);
    obj_allSet(all.getOclRef(), TYPE_CONNECTOR);
    OclTemplate<tagCONNECTOR> converters(16);
    // The in-use test and the kind test both come before sorting, so only the reported converters
    // are put in label order.
    for (tagCONNECTOR* connector : all.toVector())
        if (ConnectorUsedIs(connector) && isConverterKind(connector->wKind))
            converters.add(connector);
    if (converters.size() > 1)
        sort_connectorSetByLabel(converters.getOcl());
    std::vector<const tagHEADER*> objects;
    for (const tagCONNECTOR* connector : converters.toVector())
        objects.push_back(&connector->cm.hdr);
    return objects;
}

// An interface whose chain does not come from a channel path keeps its own
// name.
const tagHEADER* fiberlink_namedObject(const tagHEADER* object)
{
    // Each test that fails gives back the object itself, so the result is null only for a null
    // argument.
    if (object == nullptr || object->type != TYPE_CUINT)
        return object;
    const auto* interface = reinterpret_cast<const tagCUINT*>(object);
    const tagCONTROLLER* controller = cuInt_getController(interface);
    if (controller == nullptr || !controller_isLinkage(controller))
        return object;
    const tagHEADER* source = cableSrc_logSuper(interface);
    if (source == nullptr || source->type != TYPE_PATH)
        return object;
    // The source path is this side of the linkage; its partner is what gets named, and without a
    // partner the interface keeps its own name.
    const tagPATH* other = path_otherLinkagePath(reinterpret_cast<const tagPATH*>(source));
    return other != nullptr ? &other->hdr : object;
}

std::string fiberlink_cableText(const tagHEADER* cableHolder)
{
    const tagCABLE* cable = cableHolder != nullptr && cmInt_isCableEnd(cableHolder)
                                ? reinterpret_cast<const tagCMINT*>(cableHolder)->lpCable
                                : nullptr;
    if (cable == nullptr)
        return "jumper";
    // The name is trimmed in a local copy, which leaves the cable record untouched. The precision
    // stops reading one byte before the end of the field, so a name without a terminator cannot
    // run past it.
    char label[sizeof cable->szName] = {};
    snprintf(label, sizeof label, "%.*s", static_cast<int>(sizeof cable->szName - 1), cable->szName);
    gen_trimBlanks(label);
    // A label made up of blanks is empty after trimming and counts as no label.
    if (label[0] != '\0')
        return label;
    return cable->sCableType == CABLE_MM_TRUNK || cable->sCableType == CABLE_SM_TRUNK ? "trunk" : "jumper";
}

// The width is a minimum: 0.5 becomes " 0.500" with a leading blank, while 123.4567 grows to
// "123.457".
std::string fiberlink_lossText(float loss)
{
    char text[32];
    snprintf(text, sizeof text, "%6.3f", static_cast<double>(loss));
    return text;
}
