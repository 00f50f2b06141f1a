/*
 * Marks what following the routes leaves out of the diagram: unconnected switches, cables without
 * a route, remaining ends of shown controllers and switches, and CHPIDs spanned over channel
 * subsystems. The passes walk the record pools or the machines and write bits into place.wMarks,
 * largely through vis_showCableEndPair and vis_showSwitch. They build on marks already set, such
 * as included controllers, shown boxes and VIS_ON_ROUTE, so the calling order in
 * snk_computeVisibility matters. The spanned CHPIDs come last there because they copy line marks
 * set before.
 */
#include "graf/viewpass.h"

#include <map>
#include <utility>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/path.h"
#include "graf/cmarks.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/visibility.h"
#include "objs/fatal.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr uint16_t MARK_SELECTED = 0x1;

template <class T, class Visit> void forEachOf(const tagVLA* array, Visit visit)
{
    for (const intptr_t element : vla_records(array))
        visit(reinterpret_cast<T*>(element));
}

tagHEADER* header(const void* record)
{
    return static_cast<tagHEADER*>(const_cast<void*>(record));
}

// Connected but not routed is the one case that the physical-only passes draw.
bool physicalOnly(const tagHEADER* end)
{
    return cm_connected(end) && !cm_routed(end);
}

bool selected(const tagHEADER* end)
{
    return (dgm_place(end)->wMarks & MARK_SELECTED) != 0;
}

bool showHide()
{
    return getShowHide() != 0;
}

bool onRoute(const tagHEADER* end)
{
    return (dgm_place(end)->wMarks & VIS_ON_ROUTE) != 0;
}

// At most 32 slots are read even if lPortCount is higher, and empty slots are skipped, so a
// visitor gets a non-null port.
template <class Visit> void forEachPort(tagSWITCH* box, Visit visit)
{
    for (int32_t i = 0; i < box->lPortCount && i < 32; ++i)
        if (box->lpPorts[i])
            visit(box->lpPorts[i]);
}

bool hasConnectedPlug(const tagDIR* director)
{
    bool connected = false;
    forEachOf<const tagDIRSOC>(director->vlaDirSocs, [&](const tagDIRSOC* socket) {
        const tagHEADER* plug = socket->lpDirPL;
        // A director link counts as connected without asking cm_connected. Empty sockets add
        // nothing, so a director without plugs ends up unconnected.
        connected = connected || (plug && (plug->type == TYPE_DIRLINK || cm_connected(plug)));
    });
    return connected;
}

bool switchConnected(tagSWITCH* box)
{
    bool connected = false;
    forEachPort(box, [&](tagPORT* port) { connected = connected || cm_connected(header(port)); });
    // A link counts by its sub count, a port by its cable; one of either is enough.
    for (int32_t i = 0; i < box->lLinkCount && i < 32; ++i)
        connected = connected || (box->lpLinks[i] && box->lpLinks[i]->lSubCount > 0);
    return connected;
}

void showPhysicalPorts(int32_t crop)
{
    for (tagHEADER* record : op_recordsOf(TYPE_PORT)) {
        if (!physicalOnly(record))
            continue;
        // With crop 0 and show/hide off, each physical-only port is shown. A nonzero crop or
        // show/hide mode narrows this to the selected ports.
        const bool onlySelected = crop != 0 || showHide();
        if (!onlySelected || selected(record))
            snk_showPhysicalEnd(record);
    }
}

void showPhysicalDirPorts()
{
    // lConnShown carries over from one call to the next: outside show/hide mode it is written for
    // the selection of a cropped diagram, and in show/hide mode it is read back, so a port shown
    // before stays wanted after it is deselected.
    const bool cropped = getDiagramIsCropped() != 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        auto* port = reinterpret_cast<tagDIRPORT*>(record);
        if (!showHide()) {
            if (!cm_connected(record)) {
                port->lConnShown = 0;
            } else if (!cm_routed(record)) {
                // The whole diagram sets lConnShown back to 0. In a cropped one a selected port
                // gets 1 and an unselected port keeps its old value.
                if (!cropped) {
                    snk_showPhysicalEnd(record);
                    port->lConnShown = 0;
                } else if (selected(record)) {
                    snk_showPhysicalEnd(record);
                    port->lConnShown = 1;
                }
            }
            continue;
        }
        if (!cm_connected(record))
            continue;
        if (cm_routed(record)) {
            port->lConnShown = 0;
            continue;
        }
        // Example: cropped, not selected, lConnShown 1 and lConnHidden 0 gives true, and the port
        // is shown if an object lies above its cable. With both fields 0 it is left out.
        const bool wanted = !cropped || selected(record) || port->lConnShown != 0 || port->lConnHidden != 0;
        if (wanted && cmInt_logSuper(record))
            snk_showPhysicalEnd(record);
    }
}

void showPhysicalCuInts()
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(record);
        // Crop and selection play no part here, but the controller must be included, so inclusion
        // has to be settled before this pass.
        if (physicalOnly(record) && included_isIncluded(cuInt_getController(cuInt)) &&
            !cuInt_onInternalDirController(cuInt) && !cuInt->lConnHidden)
            snk_showPhysicalEnd(record);
    }
}

bool processorShown(const tagPATH* path)
{
    return path->lpMachine && path->lpMachine->lVisible != 0;
}

// The key of a spanned path: its channel subsystem and CHPID number.
using SpanKey = std::pair<uint32_t, int32_t>;

const tagHCHPID* spannedChpid(const tagPATH* path)
{
    // The first CHPID with a nonzero span count stands for the path. Null keeps the path out of
    // the spanned pass.
    for (int32_t i = 0; path->vlaPathHChpids && i < vla_size(path->vlaPathHChpids); ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(vla_get(path->vlaPathHChpids, i));
        if (chpid->ulSpannedCount != 0)
            return chpid;
    }
    return nullptr;
}

} // namespace

void snk_showUnconnectedSwitches()
{
    const bool unconnectedView = getViewFlag(VIEWFLAG_UNCONNECTED) != 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        auto* director = reinterpret_cast<tagDIR*>(record);
        // An included internal controller shows its director whatever the view flag says; the flag
        // adds directors without a connected plug.
        if (included_isIncluded(dir_findInternalController(director))) {
            forEachOf<tagDIRSOC>(director->vlaDirSocs, [](tagDIRSOC* socket) {
                if (socket->wFlags & DIRSOC_INTERNAL)
                    socket->place.wMarks |= VIS_SOCKET_SHOWN;
            });
            director->place.wMarks |= VIS_BOX_SHOWN;
        } else if (unconnectedView && !hasConnectedPlug(director)) {
            director->place.wMarks |= VIS_BOX_SHOWN;
        }
    }
    if (!unconnectedView)
        return;
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* box = reinterpret_cast<tagSWITCH*>(record);
        if (!switchConnected(box))
            vis_showSwitch(box);
    }
}

void snk_showPhysicalOnlyEnds(int32_t crop)
{
    showPhysicalPorts(crop);
    showPhysicalDirPorts();
    showPhysicalCuInts();
}

// Shows a cable that has no route. If the object above is in view, both ends are marked as on a
// route; otherwise the end is shown alone. An end with nothing above it stays unmarked.
void snk_showPhysicalEnd(tagHEADER* cableEnd)
{
    tagHEADER* upper = cmInt_logSuper(cableEnd);
    if (!upper)
        return;
    // A path needs a visible machine and an interface needs an included controller. Other kinds of
    // upper object pass unchecked.
    const bool pairShown =
        (upper->type == TYPE_PATH && processorShown(reinterpret_cast<tagPATH*>(upper))) ||
        (upper->type != TYPE_PATH && upper->type != TYPE_CUINT) ||
        (upper->type == TYPE_CUINT && included_isIncluded(cuInt_getController(reinterpret_cast<tagCUINT*>(upper))));
    if (pairShown) {
        vis_showCableEndPair(cableEnd);
        return;
    }
    switch (cableEnd->type) {
    case TYPE_CUINT:
        break;
    case TYPE_DIRPORT:
        if (tagDIRSOC* socket = reinterpret_cast<tagDIRPORT*>(cableEnd)->lpDirSoc)
            socket->place.wMarks |= VIS_SOCKET_SHOWN;
        dgm_place(cableEnd)->wMarks |= VIS_NO_UPPER_LINE;
        break;
    case TYPE_PORT:
        // Showing a switch for the first time sets VIS_NO_UPPER_LINE on its ports, so the port
        // gets no mark of its own here.
        vis_showSwitch(reinterpret_cast<tagPORT*>(cableEnd)->lpSwitch);
        break;
    default:
        LocalAssertFail(VIS_SOURCE, __LINE__);
    }
}

// Completes boxes already in view: a connected end not yet on a route is marked with its partner
// if the object above is shown.
void snk_showControllerEnds()
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        auto* box = reinterpret_cast<tagSWITCH*>(record);
        if (!included_boxShown(record))
            continue;
        forEachPort(box, [](tagPORT* port) {
            tagHEADER* end = header(port);
            if (!cm_connected(end) || onRoute(end))
                return;
            tagHEADER* upper = cmInt_logSuper(end);
            // A missing upper object becomes 0, which matches no case and ends in the assertion.
            // The interface loop below skips such an end instead.
            switch (upper ? uint32_t(upper->type) : 0u) {
            case TYPE_PATH:
            case TYPE_LINK:
            case TYPE_DIRLINK:
                if (included_upperShown(upper))
                    vis_showCableEndPair(end);
                break;
            case TYPE_CONNECTOR:
                break;
            default:
                LocalAssertFail(VIS_SOURCE, __LINE__);
            }
        });
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(record);
        const tagCONTROLLER* controller = cuInt_getController(cuInt);
        // Linkage controllers have their own pass, markLinkageControllers, so their ends are left
        // alone here.
        if (!included_isIncluded(controller) || cuInt_onLinkageController(cuInt) || !cm_connected(record) ||
            onRoute(record) || (showHide() && cuInt->lConnHidden))
            continue;
        tagHEADER* upper = cmInt_logSuper(record);
        if (!upper)
            continue;
        bool shown = false;
        if (upper->type == TYPE_CUINT)
            shown = included_isIncluded(cuInt_getController(reinterpret_cast<tagCUINT*>(upper)));
        else if (upper->type == TYPE_PATH || upper->type == TYPE_LINK || upper->type == TYPE_DIRLINK)
            shown = included_upperShown(upper);
        if (shown)
            vis_showCableEndPair(record);
    }
}

void snk_showSpannedChpids()
{
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        if (machine->lVisible && machine_isXMP(machine))
            snk_showSpannedChpidsOfMachine(machine);
    }
}

// If a spanned path has its line drawn, the paths with the same number in the other channel
// subsystems named by the CHPID's mask get theirs too.
void snk_showSpannedChpidsOfMachine(tagMACHINE* machine)
{
    struct Entry {
        tagPATH* path;
        const tagHCHPID* chpid;
        bool handled;
    };
    std::map<SpanKey, Entry> entries;
    forEachOf<tagPATH>(machine->vlaPaths, [&](tagPATH* path) {
        const tagHCHPID* chpid = spannedChpid(path);
        if (!chpid)
            return;
        const SpanKey key = path_isNAPath(path) ? SpanKey{chpid->ulCssId, int32_t(chpid->ulChpid)}
                                                : SpanKey{uint32_t(path->lCssId), path_physicalNumber(path)};
        // emplace keeps the first path for a key and ignores later duplicates. The map must be
        // complete before the next loop, whose lookups go to lower keys as well as higher ones.
        entries.emplace(key, Entry{path, chpid, false});
    });
    for (auto& [key, entry] : entries) {
        if (entry.handled)
            continue;
        if (entry.path->place.wMarks & VIS_PATH_LINE) {
            const tagHPROC* proc = entry.chpid->lpChpidProc;
            forEachOf<const tagHCS>(proc ? proc->vlaHCSs : nullptr, [&](const tagHCS* cs) {
                // Subsystem 0 tests bit 0x80, subsystem 2 tests 0x20. Ids of 8 and more have no
                // bit in the byte and are rejected before the shift.
                if (cs->ulCssId == key.first || cs->ulCssId >= 8 || !(entry.chpid->bCssMask & (0x80u >> cs->ulCssId)))
                    return;
                const auto other = entries.find(SpanKey{cs->ulCssId, key.second});
                if (other == entries.end())
                    return;
                other->second.path->place.wMarks |= VIS_PATH_LINE;
                // Example: key {0, 64} has its line and mask 0xc0, so subsystem 1 tests 0x40 and
                // the path at {1, 64} gets its line. Being handled, it is not expanded again.
                other->second.handled = true;
            });
        }
        entry.handled = true;
    }
}
