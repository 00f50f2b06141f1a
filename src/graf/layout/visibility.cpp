/*
 * Computes which objects and lines of the diagram are in view and answers questions about the
 * result. snk_computeVisibility resets the records and sorts controllers into included, candidate
 * or out. Its passes then follow the routes, mark what they touch and include a candidate once one
 * of its paths lies on a visible partition. The passes communicate through place.wMarks and
 * rc.right, so later ones depend on earlier ones. Their changes are kept between vis_keepBegin and
 * vis_keepEnd, and a later build that matches restores them instead of running the passes.
 */
#include "graf/visibility.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/sctc.h"
#include "di/sctcinfo.h"
#include "di/view.h"
#include "graf/attroutes.h"
#include "graf/cmarks.h"
#include "graf/connrows.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/viewpass.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/objtypes.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// A catch-all bit of the class mask: when it is set, classes other than CONTROLLER_CLASS_SCTC pass
// without a bit of their own.
constexpr uint16_t CLASS_ALL_BUT_CTC = 0x200;
constexpr uint16_t CLASS_CTC = 0x100;
// Keeps the bits of 0xe21f and drops those of 0x1de0 before VIS_BELOW_DIRECTOR is set on both ends
// of a cable whose upper end is a director port.
constexpr uint16_t MASK_BELOW_DIRECTOR_KEPT = 0xe21f;

template <class T, class Visit> void forEachOf(const tagVLA* array, Visit visit)
{
    for (const intptr_t element : vla_records(array))
        visit(reinterpret_cast<T*>(element));
}

// A checked cast: null or a record of another type goes to LocalAssertFail before the record is
// used as a T.
template <class T> T* as(tagHEADER* record, uint32_t type)
{
    if (!record || record->type != type)
        LocalAssertFail(VIS_SOURCE, __LINE__);
    return reinterpret_cast<T*>(record);
}

tagHEADER* header(const void* record)
{
    return static_cast<tagHEADER*>(const_cast<void*>(record));
}

void clearRight(const void* record)
{
    dgm_place(header(record))->rc.right = 0;
}

// Setting the count to 0 is what empties the line; the rest of the block is left as it is.
void clearLine(LINEBLOCK& line)
{
    line.lPointCount = 0;
}

// Marks within VIS_CABLE_END_KEPT survive the reset. Marks outside it have to be set anew by the
// passes or by the restore.
void resetCableEnd(tagCMINT* end)
{
    end->place.rc.right = 0;
    clearLine(end->line);
    end->place.wMarks &= VIS_CABLE_END_KEPT;
}

bool processorsHidden()
{
    return getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) != 0;
}

bool showHide()
{
    return getShowHide() != 0;
}

// Qualification answers of a controller.
enum class Answer { None, Candidate, Included };

bool physicalOnly(const tagHEADER* end)
{
    return cm_connected(end) && !cm_routed(end);
}

// The visitor is passed on by value at each level, so its result must live in something captured
// by reference. A counter held in the visitor itself would start again with each adapter.
template <class Visit> void forEachCuInt(const tagCONTROLLER* controller, Visit visit)
{
    forEachOf<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        forEachOf<tagCA>(segment->vlaCAs, [&](tagCA* adapter) { forEachOf<tagCUINT>(adapter->vlaCuInts, visit); });
    });
}

bool hasPhysicalOnlyCuInt(const tagCONTROLLER* controller)
{
    bool found = false;
    forEachCuInt(controller, [&](tagCUINT* cuInt) { found = found || physicalOnly(header(cuInt)); });
    return found;
}

// Example: mask 0x006 lets class 0x004 pass by its own bit, and mask 0x200 lets it pass by the
// catch-all. CONTROLLER_CLASS_SCTC is tested against its own bits in both cases.
bool classPasses(uint16_t controllerClass)
{
    const uint16_t mask = getWControllerClasses();
    if (controllerClass == CONTROLLER_CLASS_SCTC || !(mask & CLASS_ALL_BUT_CTC))
        return (controllerClass & mask) != 0;
    return true;
}

// One control unit whose host control unit has at least one CHPID is enough. Units without a host
// control unit do not count.
bool logicallyDefined(const tagSEGMENT* segment)
{
    bool defined = false;
    forEachOf<tagCTRLUNIT>(segment->vlaCtrlunits, [&](tagCTRLUNIT* unit) {
        defined = defined || (unit->lpHCu && vla_size(unit->lpHCu->vlaHCuChpids) > 0);
    });
    return defined;
}

// Judges one controller without regard to its subsystem. Candidate means that it is defined and
// its class passes, but that it stays out until a path leading to it proves visible. Included
// needs no such path.
Answer controllerQualifies(const tagCONTROLLER* controller)
{
    const bool physicalOnlyView = getViewFlag(VIEWFLAG_PHYSICAL_ONLY) != 0;
    const bool unconnectedView = getViewFlag(VIEWFLAG_UNCONNECTED) != 0;
    // Asked before the class filter, so in this view a connected interface without a route brings
    // its controller in even when the class is switched off.
    if (physicalOnlyView && hasPhysicalOnlyCuInt(controller))
        return Answer::Included;
    const bool passed = classPasses(controller->wClass);
    if (!passed && (!unconnectedView || controller_isCFContainer(controller) || controller_isSCTCContainer(controller)))
        return Answer::None;
    // A linkage is judged by its class alone; its segments are not examined.
    if (controller_isLinkage(controller))
        return passed ? Answer::Included : Answer::None;
    bool defined = false;
    for (int32_t i = 0; i < vla_size(controller->vlaSegments); ++i) {
        if (!logicallyDefined(reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, i))))
            continue;
        // For a class that passes, the first defined segment settles the answer and the rest are
        // not read.
        if (passed)
            return Answer::Candidate;
        defined = true;
    }
    // What gets past this test is a controller of a passing class with no defined segment, in the
    // unconnected view. It is included unless one of its interfaces is connected without a route,
    // since it is then not unconnected.
    if (defined || !unconnectedView || !passed)
        return Answer::None;
    return hasPhysicalOnlyCuInt(controller) ? Answer::None : Answer::Included;
}

// Both flags false means out of view. When both are true, included wins in decideController.
struct Decision {
    bool included = false;
    bool candidate = false;
};

// A subsystem's controllers are decided together, by the user's include or
// exclude or by what any of them qualifies for.
Decision subsystemDecision(const tagSUBSYSTEM* subsystem)
{
    Decision decision;
    // lInclude is tested first and so wins over lExclude. With neither set the strongest answer
    // counts: members answering None, Candidate, Included make the whole subsystem included, and
    // None, Candidate make it a candidate. An excluded subsystem leaves both flags false.
    if (subsystem->lInclude) {
        decision.included = true;
    } else if (!subsystem->lExclude) {
        for (int32_t i = 0; i < vla_size(subsystem->vlaControllers) && !decision.included; ++i) {
            const Answer answer =
                controllerQualifies(reinterpret_cast<const tagCONTROLLER*>(vla_get(subsystem->vlaControllers, i)));
            decision.included = answer == Answer::Included;
            decision.candidate = decision.candidate || answer == Answer::Candidate;
        }
    }
    return decision;
}

// The decisions of the subsystems met so far in one pass: asked once per
// subsystem, not once per controller, which grew with the square of a
// subsystem's controllers.
using SubsystemDecisions = std::unordered_map<const tagSUBSYSTEM*, Decision>;

void decideController(tagCONTROLLER* controller, SubsystemDecisions& decided)
{
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    Decision decision;
    if (subsystem) {
        // try_emplace enters a blank decision for a subsystem met for the first time, and fresh
        // tells that it still has to be worked out. Later members reuse it, so the controllers of
        // a subsystem agree.
        auto [at, fresh] = decided.try_emplace(subsystem);
        if (fresh)
            at->second = subsystemDecision(subsystem);
        decision = at->second;
    } else {
        const Answer answer = controllerQualifies(controller);
        decision.included = answer == Answer::Included;
        decision.candidate = answer == Answer::Candidate;
    }
    const bool included = decision.included;
    const bool candidate = decision.candidate;
    uint16_t& marks = controller->place.wMarks;
    // An included controller keeps whatever candidate bit it had. The tests in this file either
    // look at VIS_INCLUDED first or accept both bits, so the leftover bit does not change their
    // outcome.
    if (included) {
        marks |= VIS_INCLUDED;
        return;
    }
    marks &= static_cast<uint16_t>(~VIS_INCLUDED);
    if (candidate)
        marks |= VIS_CANDIDATE;
    else
        marks &= static_cast<uint16_t>(~VIS_CANDIDATE);
}

// Every partition, of one channel subsystem or several, belongs to a machine.
void resetMachines()
{
    for (tagHEADER* lpar : op_recordsOf(TYPE_LPAR))
        clearRight(lpar);
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        machine->place.rc.right = 0;
        forEachOf<tagHEADER>(machine->vlaPaths, [](tagHEADER* record) {
            tagPATH* path = as<tagPATH>(record, TYPE_PATH);
            path->place.rc.left = path->place.rc.right = 0;
            clearLine(path->line);
            path->place.lRightX = 0;
            // VIS_PATH_HIDDEN is left standing here, because included_pathShown still reads it;
            // that function clears it outside show/hide mode.
            path->place.wMarks &= static_cast<uint16_t>(~VIS_PATH_LINE);
        });
    }
}

void resetDirectors()
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        auto* director = reinterpret_cast<tagDIR*>(record);
        director->place.wMarks &= static_cast<uint16_t>(~VIS_BOX_SHOWN);
        director->place.rc.right = 0;
        forEachOf<tagDIRSOC>(director->vlaDirSocs, [](tagDIRSOC* socket) {
            socket->place.wMarks &= static_cast<uint16_t>(~VIS_SOCKET_SHOWN);
            socket->place.rc.right = 0;
            tagHEADER* plug = socket->lpDirPL;
            // An empty socket has nothing more to reset. Of a plugged director link just the right
            // edge is cleared, while a director port is reset as a full cable end.
            if (!plug)
                return;
            if (plug->type == TYPE_DIRLINK)
                clearRight(plug);
            else if (plug->type == TYPE_DIRPORT)
                resetCableEnd(&reinterpret_cast<tagDIRPORT*>(plug)->cm);
            else
                LocalAssertFail(VIS_SOURCE, __LINE__);
        });
    }
}

void resetSwitches()
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* box = reinterpret_cast<tagSWITCH*>(record);
        box->place.wMarks &= static_cast<uint16_t>(~VIS_BOX_SHOWN);
        box->place.rc.right = 0;
        // Both slot arrays are read up to 32 entries at most, whatever the counts say, and a slot
        // within the count may still be empty.
        for (int32_t i = 0; i < box->lPortCount && i < 32; ++i)
            if (box->lpPorts[i])
                resetCableEnd(&box->lpPorts[i]->cm);
        for (int32_t i = 0; i < box->lLinkCount && i < 32; ++i) {
            if (!box->lpLinks[i])
                continue;
            box->lpLinks[i]->place.rc.right = 0;
            clearLine(box->lpLinks[i]->line);
        }
    }
}

// The records of a type in their pool's order. The reset goes through a
// controller's parts pool by pool rather than down each controller's arrays:
// on a large installation every array step missed the cache twice (the
// array and its block), and the pools lie in memory in walk order.
template <class T, class Visit> void forEachRecord(OBJTYPEID type, Visit visit)
{
    op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
        visit(reinterpret_cast<T*>(record));
        return true;
    });
}

// The controller whose arrays reach a part, or null.
const tagCONTROLLER* ownerOf(const tagSEGMENT* segment)
{
    return segment ? segment->lpController : nullptr;
}

// Each overload climbs one level and passes null on, so a part detached at some level yields null
// and the pool walks leave it untouched.
const tagCONTROLLER* ownerOf(const tagCA* adapter)
{
    return adapter ? ownerOf(adapter->lpCASegment) : nullptr;
}

const tagCONTROLLER* ownerOf(const tagDA* adapter)
{
    return adapter ? ownerOf(adapter->lpDASegment) : nullptr;
}

void resetControllers()
{
    SubsystemDecisions decided;
    // Controllers must come first: the interface walk further down reads the included and
    // candidate bits written here. The decisions last for this one reset, so the next reset sees
    // changed include and exclude settings.
    forEachRecord<tagCONTROLLER>(TYPE_CONTROLLER, [&](tagCONTROLLER* controller) {
        controller->place.rc.right = 0;
        decideController(controller, decided);
    });
    forEachRecord<tagSEGMENT>(TYPE_SEGMENT, [](tagSEGMENT* segment) {
        if (ownerOf(segment))
            segment->place.rc.right = 0;
    });
    forEachRecord<tagCA>(TYPE_CA, [](tagCA* adapter) {
        if (ownerOf(adapter))
            adapter->place.rc.right = 0;
    });
    // A connected interface of a controller that is or may become included starts with its upper
    // line suppressed. markCableEnd clears that mark when a route reaches the interface.
    forEachRecord<tagCUINT>(TYPE_CUINT, [](tagCUINT* cuInt) {
        const tagCONTROLLER* controller = ownerOf(cuInt->lpCuIntCA);
        if (!controller)
            return;
        resetCableEnd(&cuInt->cm);
        // The reset keeps the mark: set after it as before it.
        if ((controller->place.wMarks & (VIS_INCLUDED | VIS_CANDIDATE)) && cm_connected(header(cuInt)))
            cuInt->cm.place.wMarks |= VIS_NO_UPPER_LINE;
    });
    forEachRecord<tagDA>(TYPE_DA, [](tagDA* adapter) {
        if (ownerOf(adapter))
            adapter->place.rc.right = 0;
    });
    forEachRecord<tagDEVINT>(TYPE_DEVINT, [](tagDEVINT* devInt) {
        if (ownerOf(devInt->lpDevIntDA))
            devInt->place.rc.right = 0;
    });
}

// With restoring, each group's kept changes go back right after its reset:
// the groups write the records of their own kinds and read none of
// another's.
void resetVisibility(bool restoring)
{
    // Restoring ahead of a group's reset would lose the kept values, because the reset writes over
    // the same fields.
    const auto restore = [restoring](std::initializer_list<OBJTYPEID> types) {
        if (restoring)
            vis_restoreKeptOf(types);
    };
    forEachRecord<tagHOS>(TYPE_HOS, [](tagHOS* string) { string->place.rc.right = 0; });
    forEachRecord<tagCMINT>(TYPE_HOSINT, [](tagCMINT* end) {
        end->place.rc.right = 0;
        // The whole mark word is cleared here, whereas resetCableEnd spares the bits in
        // VIS_CABLE_END_KEPT.
        end->place.wMarks = 0;
        // The link bits are the build's; the rest of the word is the model's.
        end->wDrawFlags &= static_cast<uint16_t>(
            ~(HOSINT_LINKED_TO_PREVIOUS | HOSINT_NO_PARTNER | HOSINT_OTHER_NOT_PLACED | HOSINT_NEXT_NOT_PLACED));
    });
    restore({TYPE_HOS, TYPE_HOSINT});
    resetControllers();
    restore({TYPE_CONTROLLER, TYPE_SEGMENT, TYPE_CA, TYPE_CUINT, TYPE_DA, TYPE_DEVINT});
    resetMachines();
    restore({TYPE_MACHINE, TYPE_PCS, TYPE_LPAR, TYPE_PATH});
    forEachRecord<tagCONNECTOR>(TYPE_CONNECTOR, [](tagCONNECTOR* connector) {
        connector->cm.place.rc.right = 0;
        clearLine(connector->cm.line);
        clearLine(connector->ownLine);
    });
    restore({TYPE_CONNECTOR});
    resetDirectors();
    restore({TYPE_DIR, TYPE_DIRSOC, TYPE_DIRLINK, TYPE_DIRPORT});
    resetSwitches();
    restore({TYPE_SWITCH, TYPE_PORT, TYPE_LINK});
}

// One object of a route.
void showSwitch(tagSWITCH* box)
{
    // This return protects work already done. Showing a switch suppresses the upper line of its
    // ports, and markCableEnd lifts that again for a port on a route; a second run for another
    // port of the same switch would suppress the first port's line again.
    if (box->place.wMarks & VIS_BOX_SHOWN)
        return;
    for (int32_t i = 0; i < box->lPortCount && i < 32; ++i)
        if (box->lpPorts[i])
            box->lpPorts[i]->cm.place.wMarks |= VIS_NO_UPPER_LINE;
    box->place.wMarks |= VIS_BOX_SHOWN;
}

void showConnector(tagCONNECTOR* connector, bool force)
{
    // With processors hidden, a connector in zone 1 or below stays out unless force is set. force
    // overrides the zone rule but not the patch port flag.
    const bool zoneAllows = force || !processorsHidden() || connector_zone(connector) > 1;
    const bool kindAllows = connector->wKind != CONNECTOR_PATCHPORT || getViewFlag(VIEWFLAG_PATCHPORTS) != 0;
    if (zoneAllows && kindAllows) {
        connector->cm.place.wMarks &= static_cast<uint16_t>(~VIS_NO_UPPER_LINE);
        // A nonzero right edge marks the connector as shown, and markTopOfLine tests for exactly
        // that. The reset puts it back to 0.
        connector->cm.place.rc.right = -1;
    }
}

// Shows the connectors above the end; the first object above them.
tagHEADER* showConnectorsAbove(tagHEADER* end, bool force)
{
    // Climbs through the connectors chained above the end to the first object of another type. A
    // chain that ends in nothing fails the assertion, so callers need an end with an object above
    // it.
    tagHEADER* upper = cmInt_superObj(end);
    while (upper && upper->type == TYPE_CONNECTOR) {
        showConnector(reinterpret_cast<tagCONNECTOR*>(upper), force);
        upper = cmInt_superObj(upper);
    }
    if (!upper)
        LocalAssertFail(VIS_SOURCE, __LINE__);
    return upper;
}

// The top-most shown object under a channel path is drawn without its line.
void markTopOfLine(tagHEADER* end)
{
    // showConnectorsAbove must have run before, since the right edges tell which connectors are
    // shown. Example: above the end come connector A, shown, then B, left out by its zone; A
    // becomes the top and loses its upper line, and the end keeps its own. With no connector shown
    // the end itself is the top.
    tagHEADER* top = end;
    for (tagHEADER* upper = cmInt_superObj(end); upper && upper->type == TYPE_CONNECTOR; upper = cmInt_superObj(upper))
        if (dgm_place(upper)->rc.right != 0)
            top = upper;
    switch (top->type) {
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        dgm_place(top)->wMarks |= VIS_NO_UPPER_LINE;
        break;
    default:
        LocalAssertFail(VIS_SOURCE, __LINE__);
    }
}

bool socketShown(const tagDIRPORT* port)
{
    return port->lpDirSoc && (port->lpDirSoc->place.wMarks & VIS_SOCKET_SHOWN);
}

// Puts a cable end on a route: its upper line is allowed again, the connectors above it are shown,
// and the cases of hidden processors and of a director port above are then applied on top.
void markCableEnd(tagHEADER* end)
{
    uint16_t& marks = dgm_place(end)->wMarks;
    marks = static_cast<uint16_t>((marks | VIS_ON_ROUTE) & ~VIS_NO_UPPER_LINE);
    tagHEADER* upper = showConnectorsAbove(end, false);
    // This has to follow the clearing of VIS_NO_UPPER_LINE above, which would otherwise undo the
    // mark when the end itself is the top.
    if (upper->type == TYPE_PATH && processorsHidden())
        markTopOfLine(end);
    if (upper->type == TYPE_DIRPORT && upper != end) {
        for (tagHEADER* both : {end, upper}) {
            uint16_t& flags = dgm_place(both)->wMarks;
            flags = static_cast<uint16_t>((flags & MASK_BELOW_DIRECTOR_KEPT) | VIS_BELOW_DIRECTOR);
        }
        // Only a director port has a socket to ask.
        if (end->type == TYPE_DIRPORT && socketShown(reinterpret_cast<tagDIRPORT*>(end)))
            showConnectorsAbove(end, true);
    }
}

void markRoute(const IRoute& route)
{
    for (int32_t i = 0; i < route.size(); ++i)
        vis_markRouteElement(route.at(i));
    // A route of just two elements that ends in a path gets one more element: the lower end of the
    // cable belonging to the path that owns the linkage cable. lConnCount is checked before
    // lpSubs[0] is read.
    if (route.size() == 2 && route.at(1)->type == TYPE_PATH) {
        tagPATH* owner = path_getLinkageCableOwningPath(reinterpret_cast<tagPATH*>(route.at(1)));
        as<tagPATH>(header(owner), TYPE_PATH);
        tagHEADER* lower = owner->lConnCount > 0 ? cmInt_logSub(owner->lpSubs[0]) : nullptr;
        if (lower)
            vis_markRouteElement(lower);
    }
}

// A null list is accepted and marks nothing.
void markRoutes(IRouteList* routes)
{
    for (int32_t i = 0; routes && i < routes->size(); ++i)
        markRoute(*routes->at(i));
}

bool pathOfChpidShown(const tagHCHPID* chpid)
{
    return chpid && chpid->lpPath && path_onVisiblePartition(chpid->lpPath);
}

// An attachment in the current view, its routes asked only when its path
// is shown.
template <class Routes> bool markLinkRoutes(tagPATH* path, Routes routesOf)
{
    // The result tells whether the path lies on a visible partition, not whether a route was
    // found. A visible path without routes still gets its own line, so the attachment does not
    // vanish from the diagram.
    if (!path || !path_onVisiblePartition(path))
        return false;
    IRouteList* routes = routesOf();
    if (!routes || routes->size() == 0)
        path->place.wMarks |= VIS_PATH_LINE;
    else
        markRoutes(routes);
    return true;
}

// Whether a path of the host control unit's attachments in view is shown.
bool markAttachmentRoutes(const tagHCU* hostCu, bool tableCurrent)
{
    bool shownPartition = false;
    std::span<const AttachmentRoutes> held;
    // The attachment table is used while it is current and knows the host control unit. Otherwise
    // the attachments are walked one by one, and those outside the current view are dropped before
    // their path is read.
    if (tableCurrent && attroutes_of(hostCu, &held)) {
        // The marking call stands to the left of the or, so it runs for each attachment. With the
        // operands swapped, the first visible path would stop the marking of the remaining routes.
        for (const AttachmentRoutes& attachment : held)
            shownPartition = markLinkRoutes(attachment.path, [&] { return attachment.routes; }) || shownPartition;
        return shownPartition;
    }
    forEachOf<const tagHCUCHPID>(hostCu->vlaHCuChpids, [&](const tagHCUCHPID* attachment) {
        if (HChpid_inCurrentView(attachment->lpHChpid))
            shownPartition =
                markLinkRoutes(attachment->lpHChpid->lpPath, [&] { return snk_cachedRoutes(attachment); }) ||
                shownPartition;
    });
    return shownPartition;
}

bool markManagedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    // Unlike an attachment, a managed CHPID without routes gets no line of its own, yet it still
    // counts as a visible path for including the controller.
    if (!pathOfChpidShown(chpid))
        return false;
    markRoutes(snk_cachedManagedRoutes(chpid, hostCu));
    return true;
}

void includeSubsystem(tagCONTROLLER* controller)
{
    // Promotes candidates. A controller already included, or one that never qualified, is left
    // unchanged; in a subsystem the members are included together, matching the shared decision
    // made at the reset.
    if ((controller->place.wMarks & VIS_INCLUDED) || !(controller->place.wMarks & VIS_CANDIDATE))
        return;
    if (!controller->lpSubsystem) {
        controller->place.wMarks |= VIS_INCLUDED;
        return;
    }
    forEachOf<tagCONTROLLER>(controller->lpSubsystem->vlaControllers,
                             [](tagCONTROLLER* member) { member->place.wMarks |= VIS_INCLUDED; });
}

void includeRoutedControllers()
{
    const bool tableCurrent = attroutes_current();
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
        // Controllers that are already included are walked too, because their routes still need
        // marking. Those with neither mark are skipped, so an excluded controller is not brought
        // back by a visible path.
        if (!(controller->place.wMarks & (VIS_INCLUDED | VIS_CANDIDATE)))
            continue;
        bool shownPartition = false;
        OCL hostCus = ocl_new(8);
        controller_HCuSet(controller, &hostCus);
        for (int32_t i = 0; i < ocl_size(hostCus); ++i) {
            const auto* hostCu = reinterpret_cast<const tagHCU*>(ocl_at(hostCus, i));
            shownPartition = markAttachmentRoutes(hostCu, tableCurrent) || shownPartition;
            OCL managed = ocl_new(8);
            HCu_getManagedHChpids(hostCu, &managed);
            for (int32_t c = 0; c < ocl_size(managed); ++c)
                shownPartition =
                    markManagedRoutes(reinterpret_cast<const tagHCHPID*>(ocl_at(managed, c)), hostCu) || shownPartition;
            ocl_del(managed);
        }
        ocl_del(hostCus);
        if (shownPartition)
            includeSubsystem(controller);
    }
}

bool ctrlunitIncluded(const tagCTRLUNIT* unit)
{
    const tagSEGMENT* segment = unit ? unit->lpCtrlunitSegment : nullptr;
    return segment && segment->lpController && included_isIncluded(segment->lpController);
}

void markCuLinkRoutes()
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
        auto* link = reinterpret_cast<tagCUINTCU*>(record);
        // Both sides of the link must belong to included controllers. Inclusion therefore has to
        // be final, which is why this pass runs after includeRoutedControllers.
        if (!link->lpCuInt || !included_isIncluded(cuInt_getController(link->lpCuInt)) ||
            !ctrlunitIncluded(link->lpCtrlunit))
            continue;
        // Skips the connectors to find what the interface hangs from. Another interface there
        // means a daisy chain, and its routes are marked just in show/hide mode and while the
        // connection is not flagged hidden.
        tagHEADER* above = cmInt_superObj(link->lpCuInt);
        while (above && above->type == TYPE_CONNECTOR)
            above = cmInt_superObj(above);
        const bool daisyChained = above && above->type == TYPE_CUINT;
        if (daisyChained && (!showHide() || link->lpCuInt->lConnHidden))
            continue;
        markRoutes(snk_cachedLinkRoutes(link));
    }
}

void markSwitchedCtcRoutes()
{
    if (!(getWControllerClasses() & CLASS_CTC))
        return;
    OCL connections = nullptr;
    SCTC_getAllConnections(&connections);
    for (int32_t i = 0; i < ocl_size(connections); ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(connections, i));
        // Dummy and point-to-point connections are passed over; this pass follows the ones that
        // run through a switch.
        if (bGetDummyFlag(connection) == 1 || SCTCCPInfo_isPointToPoint(connection))
            continue;
        const tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(connection);
        const tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(connection);
        // Both CHPIDs need a path on a visible partition, so a connection is not drawn towards a
        // processor that is out of view.
        if (!pathOfChpidShown(ctc) || !pathOfChpidShown(cnc))
            continue;
        if (SCTCCPInfo_hasGoodPhysicalRoute(connection)) {
            // The list is owned by the temporary that getRoutes returns, which lives until the end
            // of this statement. Storing the raw pointer for later use would leave it dangling.
            markRoutes(SCTCCPInfo_getRoutes(connection).get());
        } else {
            // Without a good physical route there is nothing to follow, so the two paths get their
            // lines and the cable between them stays unmarked.
            ctc->lpPath->place.wMarks |= VIS_PATH_LINE;
            cnc->lpPath->place.wMarks |= VIS_PATH_LINE;
        }
    }
    SCTC_releaseAll(&connections);
}

void markLinkageControllers(bool cropped)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
        // A cropped diagram also examines linkage controllers that are not included.
        if (!controller_isLinkage(controller) || !(included_isIncluded(controller) || cropped))
            continue;
        tagCUINT* ends[2] = {nullptr, nullptr};
        int32_t count = 0;
        forEachCuInt(controller, [&](tagCUINT* cuInt) {
            if (count < 2)
                ends[count] = cuInt;
            // Counting goes on past two although just two ends are stored, so that a linkage with
            // three or more interfaces is told apart from a proper one.
            ++count;
        });
        // A linkage as a file may hold it, not of two ends below two
        // paths, is not drawn as a linkage.
        if (count != 2)
            continue;
        tagHEADER* uppers[2] = {cmInt_logSuper(ends[0]), cmInt_logSuper(ends[1])};
        if (!uppers[0] || !uppers[1] || uppers[0]->type != TYPE_PATH || uppers[1]->type != TYPE_PATH)
            continue;
        tagPATH* paths[2] = {reinterpret_cast<tagPATH*>(uppers[0]), reinterpret_cast<tagPATH*>(uppers[1])};
        // The connection filter applies to the SCTC class; linkages of other classes count as
        // shown. A shown linkage still needs both paths on visible partitions before its ends are
        // marked.
        const bool shown =
            controller->wClass != CONTROLLER_CLASS_SCTC || bShowConnectionForPaths(paths[0], paths[1]) != 0;
        if (shown) {
            if (path_onVisiblePartition(paths[0]) && path_onVisiblePartition(paths[1]))
                for (tagCUINT* end : ends)
                    vis_showCableEndPair(header(end));
            continue;
        }
        for (int32_t i = 0; i < 2; ++i) {
            // Setting VIS_ON_ROUTE without showing anything makes vis_showCableEndPair return
            // early for these ends. The path lines are removed as well, so this must come after
            // the route passes that set them.
            ends[i]->cm.place.wMarks |= VIS_NO_UPPER_LINE | VIS_ON_ROUTE;
            paths[i]->place.wMarks &= static_cast<uint16_t>(~VIS_PATH_LINE);
        }
    }
}

// Which passes a cropped build runs for its selection.
struct CropPasses {
    bool cuLinks = false;
    bool serialCtc = false;
    bool linkage = false;
    bool directors = false;
    bool controllerEnds = false;
};

bool anySocketShown(const tagDIR* director)
{
    bool shown = false;
    forEachOf<const tagDIRSOC>(director->vlaDirSocs, [&](const tagDIRSOC* socket) {
        shown = shown || (socket->place.wMarks & VIS_SOCKET_SHOWN);
    });
    return shown;
}

// Read before the reset clears the sockets' marks of the previous build.
CropPasses cropPasses()
{
    // The needs of the selected objects add up. Example: a path and a controller together give
    // serialCtc, linkage, cuLinks and controllerEnds, but not directors. An empty selection leaves
    // all five off.
    CropPasses passes;
    OCL selected = getOCLSelected();
    for (int32_t i = 0; selected && i < ocl_size(selected); ++i) {
        const auto* record = reinterpret_cast<const tagHEADER*>(ocl_at(selected, i));
        switch (record->type) {
        case TYPE_CONTROLLER:
        case TYPE_CUINT:
            passes.cuLinks = passes.controllerEnds = true;
            break;
        case TYPE_DIR:
            passes.cuLinks = passes.serialCtc = true;
            // A selected director asks for the directors pass if none of its sockets was shown in
            // the build before; one that had a socket shown does not need it.
            passes.directors = passes.directors || !anySocketShown(reinterpret_cast<const tagDIR*>(record));
            break;
        case TYPE_DIRLINK:
            passes.cuLinks = true;
            break;
        case TYPE_DIRPORT:
            passes.cuLinks = passes.serialCtc = true;
            break;
        case TYPE_LPAR:
        case TYPE_MACHINE:
        case TYPE_PATH:
        case TYPE_PCS:
            passes.serialCtc = passes.linkage = true;
            break;
        default:
            // A type not listed above turns on four passes but leaves controllerEnds as it is.
            passes.cuLinks = passes.serialCtc = passes.linkage = passes.directors = true;
        }
    }
    return passes;
}

} // namespace

// Marks one element of a route according to its type. Ports show their socket or switch before
// markCableEnd runs: showing the switch afterwards would suppress the upper line that markCableEnd
// has just allowed. A type without a case here, a connector for instance, fails the assertion.
void vis_markRouteElement(tagHEADER* element)
{
    switch (element->type) {
    case TYPE_DIRLINK:
        if (auto* socket = reinterpret_cast<tagDIRLINK*>(element)->lpDirSoc)
            socket->place.wMarks |= VIS_SOCKET_SHOWN;
        break;
    case TYPE_DIRPORT:
        if (auto* socket = reinterpret_cast<tagDIRPORT*>(element)->lpDirSoc)
            socket->place.wMarks |= VIS_SOCKET_SHOWN;
        markCableEnd(element);
        break;
    case TYPE_CUINT:
        markCableEnd(element);
        break;
    case TYPE_LINK:
        showSwitch(reinterpret_cast<tagLINK*>(element)->lpSwitch);
        break;
    case TYPE_PORT:
        showSwitch(reinterpret_cast<tagPORT*>(element)->lpSwitch);
        markCableEnd(element);
        break;
    case TYPE_PATH:
        reinterpret_cast<tagPATH*>(element)->place.wMarks |= VIS_PATH_LINE;
        break;
    default:
        LocalAssertFail(VIS_SOURCE, __LINE__);
    }
}

void vis_showSwitch(tagSWITCH* box)
{
    showSwitch(box);
}

void vis_showCableEndPair(tagHEADER* end)
{
    // An end already on a route has been dealt with. markLinkageControllers also relies on this
    // test to keep a filtered linkage from being shown.
    if (dgm_place(end)->wMarks & VIS_ON_ROUTE)
        return;
    if (tagHEADER* upper = cmInt_logSuper(end))
        vis_markRouteElement(upper);
    vis_markRouteElement(end);
}

// Runs the whole computation: reset, then inclusion, then the passes that depend on it. A cropped
// build narrows the passes to what its selection needs; an uncropped one runs all five optional
// passes and refreshes the connectivity marks first.
void snk_computeVisibility(int32_t crop)
{
    calllog_record("snk_computeVisibility(" + std::to_string(crop) + ")");
    // The pass changes no host switch; its searches ask for one each.
    const HSwitchNumbersHeld switchNumbers;
    const bool cropped = getDiagramIsCropped() != 0;
    CropPasses passes{true, true, true, true, true};
    if (cropped) {
        if (showHide())
            restoreCommittedSelections();
        // Committed selections are restored before this call because it reads the selection, and
        // it must stay ahead of resetVisibility, which clears the socket marks that it examines.
        passes = cropPasses();
    }
    if (!cropped)
        snk_computeConnectivityMarks();
    // Asked before the reset, which changes nothing it reads.
    const bool kept = vis_keptMatches(crop);
    resetConnectorRows();
    resetVisibility(kept);
    // When the kept result matched, the reset has already put the marks back, so the passes and
    // the keeping are both skipped.
    if (kept)
        return;
    vis_keepBegin();
    // The passes below read VIS_INCLUDED, so candidates have to be promoted before the first of
    // them.
    includeRoutedControllers();
    if (passes.cuLinks)
        markCuLinkRoutes();
    if (passes.serialCtc)
        markSwitchedCtcRoutes();
    if (passes.linkage)
        markLinkageControllers(cropped);
    if (passes.directors)
        snk_showUnconnectedSwitches();
    if (getViewFlag(VIEWFLAG_PHYSICAL_ONLY))
        snk_showPhysicalOnlyEnds(crop);
    // Comes after the passes that show switches, as it completes the ports of boxes in view.
    if (passes.controllerEnds)
        snk_showControllerEnds();
    // Has to come last of the passes, since it spreads the path lines set by the others. It runs
    // for cropped builds too, whatever is selected.
    snk_showSpannedChpids();
    vis_keepEnd(crop);
}

bool included_isIncluded(const tagCONTROLLER* controller)
{
    return controller && (controller->place.wMarks & VIS_INCLUDED) != 0;
}

bool included_boxShown(const tagHEADER* switchOrDirector)
{
    return switchOrDirector && (dgm_place(switchOrDirector)->wMarks & VIS_BOX_SHOWN) != 0;
}

// A director is judged by its width, not by VIS_BOX_SHOWN: a half width of 0 means not shown. Use
// this rather than included_boxShown where the laid-out size is what counts.
bool included_directorShown(const tagDIR* director)
{
    return director && director->lHalfWidth != 0;
}

// Not a pure query: outside show/hide mode it clears VIS_PATH_HIDDEN on the path, and does so
// before the bit is tested, so an old mark cannot make the path count as shown.
bool included_pathShown(tagPATH* path)
{
    uint16_t& marks = path->place.wMarks;
    if (!showHide())
        marks &= static_cast<uint16_t>(~VIS_PATH_HIDDEN);
    // Unless the view is limited to some CHPIDs, each path counts as shown. In the limited view a
    // path needs a line or the hidden mark; failing that, a machine must be selected and the path
    // must have a connection and a line end.
    if (getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS) == 0 || (marks & (VIS_PATH_LINE | VIS_PATH_HIDDEN)))
        return true;
    OCL selected = getOCLSelected();
    bool processorSelected = false;
    for (int32_t i = 0; selected && i < ocl_size(selected); ++i)
        processorSelected =
            processorSelected || reinterpret_cast<tagHEADER*>(ocl_at(selected, i))->type == TYPE_MACHINE;
    return processorSelected && path->lConnCount > 0 && path->line.lpLineEnd != nullptr;
}

// Accepts a director link, a switch link or a path; null becomes 0 and fails the assertion like
// other types. For a path the hidden mark may be cleared on the way.
bool included_upperShown(tagHEADER* record)
{
    switch (record ? uint32_t(record->type) : 0u) {
    case TYPE_DIRLINK: {
        const tagDIRSOC* socket = reinterpret_cast<tagDIRLINK*>(record)->lpDirSoc;
        return socket && (socket->place.wMarks & VIS_SOCKET_SHOWN);
    }
    case TYPE_LINK:
        return included_boxShown(header(reinterpret_cast<tagLINK*>(record)->lpSwitch));
    case TYPE_PATH:
        return included_pathShown(reinterpret_cast<tagPATH*>(record));
    default:
        LocalAssertFail("included", __LINE__);
    }
}

bool included_lowerEndShown(const tagHEADER* cableEnd)
{
    // A connector found here must be a patch port, which counts as shown without a look at the
    // view flag. An end with nothing below it fails the assertion, so callers must ask about
    // connected ends.
    tagHEADER* lower = cmInt_logSubOrPatchport(cableEnd);
    switch (lower ? uint32_t(lower->type) : 0u) {
    case TYPE_CONNECTOR:
        if (reinterpret_cast<tagCONNECTOR*>(lower)->wKind != CONNECTOR_PATCHPORT)
            LocalAssertFail("included", __LINE__);
        return true;
    case TYPE_CUINT:
        return included_isIncluded(cuInt_getController(reinterpret_cast<tagCUINT*>(lower)));
    case TYPE_DIRPORT:
        return socketShown(reinterpret_cast<tagDIRPORT*>(lower));
    case TYPE_PORT:
        return included_boxShown(header(reinterpret_cast<tagPORT*>(lower)->lpSwitch));
    default:
        LocalAssertFail("included", __LINE__);
    }
}

// Appends to the caller's list without emptying it, so the returned size includes what was there
// before. The result of ocl_add is stored back each time, and the caller has to go on with the
// updated pointer.
int32_t snk_collectAllOfType(uint32_t type, OCL* list)
{
    for (tagHEADER* record : op_recordsOf(static_cast<OBJTYPEID>(type)))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}
