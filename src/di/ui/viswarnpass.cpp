// The recomputation of every physical object's visual-warning mask: seven
// passes over the pools in a fixed order, since the later ones add marks to
// channel paths that the first pass set.
#include "di/viswarn.h"

#include <unordered_map>
#include <vector>

#include "di/cmint.h"
#include "di/diagstat.h"
#include "di/dirchain.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/sctc.h"
#include "di/switch.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/set.h"
#include "objs/utilwin.h"
#include "poolset.h"
#include "relset.h"

namespace {

constexpr int32_t kVisWarnWaitCursor = 32514; // the system wait cursor

constexpr uint16_t VW_NO_ROUTE = 0x2;   // a logical definition without a physical route
constexpr uint16_t VW_NO_LOGICAL = 0x4; // a physical route with no logical definitions
constexpr uint16_t VW_PORT_BLOCKED = 0x100;

constexpr uint16_t PATH_NA_MARK = 0x20;
constexpr uint16_t PATH_LINKAGE_MARK = 0x40;
constexpr uint16_t SEGMENT_NO_ROUTE_MARK = 0x1;
constexpr uint16_t CMINT_ON_ROUTE = 0x10;
constexpr uint16_t CMINT_CONNECTED_UP = 0x20;
constexpr uint16_t DIRSOC_SHOWN = 0x1;

// Settings of one run. options holds the warning bits that are switched on and filters the
// computed masks, all lifts the test for shown objects, and status asks for the status marks as
// well.
struct Pass {
    uint16_t options;
    bool all;
    bool status;
};

bool shown(const Pass& pass, const DIAGPLACE& place)
{
    // With all unset, an object whose right edge is 0 is passed over and keeps the mask it already
    // had.
    return pass.all || place.rc.right != 0;
}

bool spanned(const tagHCHPID* chpid)
{
    return chpid != nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

bool pathLacksNumber(const tagPATH* path)
{
    return path_isNAPath(path) || (path->wFlags & PATH_NA_MARK) != 0;
}

// One instance of the spanned CHPID (CSS 0 first) is bound to a path with a
// number and without the NA mark: the CHPID has its physical path there.
bool spannedInstanceOnNormalPath(tagHCHPID* chpid)
{
    for (uint32_t css = 0; css < 8; ++css) {
        // CSS 0 is the highest bit: a mask of 0xA0 stands for CSS 0 and CSS 2.
        if ((chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && instance->lpPath != nullptr && !pathLacksNumber(instance->lpPath))
            return true;
    }
    return false;
}

// The end is physically connected upwards but on no route of a logical
// definition.
bool connectedWithoutRoute(const tagCMINT* end)
{
    return (end->wCmIntFlags & CMINT_CONNECTED_UP) != 0 && (end->wCmIntFlags & CMINT_ON_ROUTE) == 0;
}

template <class Visit> void forEachCuInt(const tagCONTROLLER* controller, Visit visit)
{
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        rel_forEach<tagCA>(segment->vlaCAs, [&](tagCA* ca) { rel_forEach<tagCUINT>(ca->vlaCuInts, visit); });
    });
}

// Callers must expect null: the segment count may differ from two, and either slot may be empty.
tagPATH* otherLinkagePath(const tagCONTROLLER* controller, const tagPATH* path)
{
    if (vla_size(controller->vlaSegments) != 2)
        return nullptr;
    tagPATH* paths[2];
    controller_getLinkagePaths(controller, paths);
    return paths[0] == path ? paths[1] : paths[0];
}

tagCONTROLLER* cuIntController(const tagCUINT* cuInt)
{
    const tagSEGMENT* segment = cuInt_findSegment(cuInt);
    return segment != nullptr ? segment->lpController : nullptr;
}

// Works out a channel path's mask from zero and leaves it in the path unfiltered. The value
// returned is the one cut down to the options, and machinePass stores that over it.
uint16_t pathMask(const Pass& pass, tagPATH* path)
{
    uint16_t mask = 0;
    tagHCHPID* chpid = path_findHChpid(path);
    if (path->wFlags & PATH_LINKAGE_MARK) {
        tagHEADER* below = cableSrc_logSub(path, 0);
        if (below != nullptr && below->type == TYPE_CUINT &&
            !(reinterpret_cast<tagCMINT*>(below)->wCmIntFlags & CMINT_ON_ROUTE)) {
            mask |= VW_NO_LOGICAL;
            tagCONTROLLER* linkage = cuIntController(reinterpret_cast<tagCUINT*>(below));
            tagPATH* other = linkage != nullptr ? otherLinkagePath(linkage, path) : nullptr;
            tagHCHPID* otherChpid = other != nullptr ? path_findHChpid(other) : nullptr;
            // A spanned CHPID connected point to point with the CHPID on the other linkage path
            // takes the warning back.
            if (spanned(chpid) && otherChpid != nullptr && bChpidPtPConnected(chpid, otherChpid))
                mask &= static_cast<uint16_t>(~VW_NO_LOGICAL);
        }
    }
    if (chpid == nullptr)
        mask |= VW_NO_LOGICAL;
    if (pathLacksNumber(path)) {
        mask |= VW_NO_ROUTE;
        // The path itself has no number, but a spanned CHPID may have its physical path through an
        // instance in another channel subsystem, and then nothing is missing.
        if (spanned(chpid) && spannedInstanceOnNormalPath(chpid))
            mask &= static_cast<uint16_t>(~VW_NO_ROUTE);
    }
    // path_setStatusWarnings gets only the path, so the mask must be in place before the call and
    // be read back after it. With a mask of 0x6, options of 0x4 and no status marks, 0x4 is
    // returned.
    path->place.wVisWarnings = mask;
    if (pass.status)
        path_setStatusWarnings(path);
    return static_cast<uint16_t>(path->place.wVisWarnings & pass.options);
}

void machinePass(const Pass& pass)
{
    for (tagMACHINE* machine : poolset_records<tagMACHINE>(TYPE_MACHINE)) {
        if (!shown(pass, machine->place))
            continue;
        RelTemp paths;
        machine_pathAllSet(machine, paths.handle());
        // A plain assignment, which drops what earlier runs left, so later passes must add to the
        // mask and not replace it.
        rel_forEachIn<tagPATH>(paths.get(), [&](tagPATH* path) { path->place.wVisWarnings = pathMask(pass, path); });
    }
}

// The warning on a CHPID's path that the options do not filter: a spanned
// CHPID whose physical path is another instance's is not marked.
void markChpidPath(tagHCHPID* chpid)
{
    if (chpid == nullptr || chpid->lpPath == nullptr)
        return;
    if (spanned(chpid) && spannedInstanceOnNormalPath(chpid))
        return;
    chpid->lpPath->place.wVisWarnings |= VW_NO_ROUTE;
}

void physicalSCTC(const Pass& pass, tagCONTROLLER* controller)
{
    if (!(pass.options & VW_NO_LOGICAL))
        return;
    // Only this one bit is cleared, so the ends keep their other marks.
    forEachCuInt(controller,
                 [](tagCUINT* cuInt) { cuInt->cm.place.wVisWarnings &= static_cast<uint16_t>(~VW_NO_LOGICAL); });
    // The walk below takes element 0 at each level, so the structure must be exactly this: two
    // segments, and in the first a single CA with a single interface.
    LOCALASSERT(vla_size(controller->vlaSegments) == 2);
    const auto* first = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    LOCALASSERT(vla_size(first->vlaCAs) == 1);
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(first->vlaCAs, 0));
    LOCALASSERT(vla_size(ca->vlaCuInts) == 1);
    const auto* cuInt = reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    // From that one interface the cable is followed up to the channel path. If it ends anywhere
    // else there is nothing to judge.
    tagHEADER* upper = cuInt->lpSuper != nullptr ? cableSrc_logSuper(cuInt->lpSuper) : nullptr;
    if (upper == nullptr || upper->type != TYPE_PATH)
        return;
    auto* path = reinterpret_cast<tagPATH*>(upper);
    if (SCTC_pathHasLogicalDefinitions(path))
        return;
    tagPATH* partner = path_otherSCTCPath(path);
    LOCALASSERT(partner != nullptr);
    // Both paths and all interfaces get the warning, so the connection is marked from end to end.
    // The bit is ORed in to keep the marks that machinePass gave the paths.
    path->place.wVisWarnings |= VW_NO_LOGICAL;
    partner->place.wVisWarnings |= VW_NO_LOGICAL;
    forEachCuInt(controller, [](tagCUINT* end) { end->cm.place.wVisWarnings |= VW_NO_LOGICAL; });
}

// Some host CHPID of the path has its coupling partner among the other
// path's host CHPIDs.
bool cfPartnered(const tagPATH* path, const tagPATH* other)
{
    // A missing path is partnered with nothing, so physicalCF can still warn on the one that
    // exists.
    if (path == nullptr || other == nullptr)
        return false;
    RelTemp mine, theirs;
    path_HChpidSet(path, mine.handle());
    path_HChpidSet(other, theirs.handle());
    bool partnered = false;
    rel_forEachIn<tagHCHPID>(mine.get(), [&](tagHCHPID* chpid) {
        if (chpid->lpHChpidCF != nullptr && set_in(theirs.get(), reinterpret_cast<intptr_t>(chpid->lpHChpidCF)))
            partnered = true;
    });
    return partnered;
}

void physicalCF(const Pass& pass, tagCONTROLLER* controller)
{
    tagPATH* paths[2];
    controller_getLinkagePaths(controller, paths);
    // The partner link is tried from both sides, so a pointer set on one side only is enough to
    // prevent the warning.
    const bool warn =
        (pass.options & VW_NO_LOGICAL) && !cfPartnered(paths[0], paths[1]) && !cfPartnered(paths[1], paths[0]);
    if (warn)
        for (tagPATH* path : paths)
            if (path != nullptr)
                path->place.wVisWarnings |= VW_NO_LOGICAL;
    // Interfaces are overwritten, unlike the paths above, so a warning from an earlier run
    // disappears here.
    forEachCuInt(controller, [&](tagCUINT* cuInt) { cuInt->cm.place.wVisWarnings = warn ? VW_NO_LOGICAL : 0; });
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [](tagSEGMENT* segment) { segment->place.wVisWarnings = 0; });
}

// Judges a coupling definition by its first segment, first control unit and first host link. If a
// step of that chain is missing, the function leaves without marking. It takes no options, so its
// marks are set whatever warnings are switched on.
void cfContainer(tagCONTROLLER* controller)
{
    if (vla_size(controller->vlaSegments) == 0)
        return;
    const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    if (vla_size(segment->vlaCtrlunits) == 0)
        return;
    const auto* unit = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, 0));
    if (unit->lpHCu == nullptr || vla_size(unit->lpHCu->vlaHCuChpids) == 0)
        return;
    const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(unit->lpHCu->vlaHCuChpids, 0));
    tagHCHPID* chpid = link->lpHChpid;
    if (chpid == nullptr)
        return;
    tagHCHPID* partner = chpid->lpHChpidCF;
    if (partner == nullptr) {
        LOCALASSERT(spanned(chpid));
        return;
    }
    // The two paths already face each other, so the definition has its physical route. Without the
    // null test, a missing opposite path and a partner without a path would compare equal and pass
    // as connected.
    if (chpid->lpPath != nullptr && path_otherCFPath(chpid->lpPath) == partner->lpPath && partner->lpPath != nullptr)
        return;
    // The ends are judged separately: one outside the current view is left alone while the other
    // can still be marked.
    if (HChpid_inCurrentView(chpid) && chpid->lpPath != nullptr)
        chpid->lpPath->place.wVisWarnings |= VW_NO_ROUTE;
    if (HChpid_inCurrentView(partner) && partner->lpPath != nullptr)
        partner->lpPath->place.wVisWarnings |= VW_NO_ROUTE;
}

void otherController(const Pass& pass, tagCONTROLLER* controller)
{
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        segment->place.wVisWarnings =
            (pass.options & VW_NO_ROUTE) && (segment->wFlags & SEGMENT_NO_ROUTE_MARK) ? VW_NO_ROUTE : 0;
        rel_forEach<tagCA>(segment->vlaCAs, [&](tagCA* ca) {
            rel_forEach<tagCUINT>(ca->vlaCuInts, [&](tagCUINT* cuInt) {
                cuInt->cm.place.wVisWarnings =
                    (pass.options & VW_NO_LOGICAL) && connectedWithoutRoute(&cuInt->cm) ? VW_NO_LOGICAL : 0;
            });
        });
    });
    // The reset has to come before controller_setStatusWarnings, or it would wipe out the marks
    // that call sets.
    controller->place.wVisWarnings = 0;
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    const bool integrated =
        subsystem != nullptr && subsystem->lpSubsysType != nullptr && subsystem->lpSubsysType->lIntegrated != 0;
    if (integrated && pass.status)
        controller_setStatusWarnings(controller);
}

void controllerPass(const Pass& pass)
{
    for (tagCONTROLLER* controller : poolset_records<tagCONTROLLER>(TYPE_CONTROLLER)) {
        if (controller_isSCTCContainer(controller))
            continue;
        // The first match alone handles the controller. The SCTC and coupling kinds are treated
        // whether shown or not, and so is an internal director control unit. The remaining
        // controllers must pass the test for shown objects.
        if (controller_isPhysicalSCTC(controller))
            physicalSCTC(pass, controller);
        else if (controller_isPhysicalCF(controller))
            physicalCF(pass, controller);
        else if (controller_isCFContainer(controller))
            cfContainer(controller);
        else if (shown(pass, controller->place) || controller_isInternalDirectorCU(controller))
            otherController(pass, controller);
    }
}

void stringPass(const Pass& pass)
{
    for (tagHOS* hos : poolset_records<tagHOS>(TYPE_HOS)) {
        if (!shown(pass, hos->place))
            continue;
        // reachable is what hos_HCuComSet finds for the string, while defined gathers the host
        // control units of its devices across all units. The loop over the interfaces needs
        // defined complete, so it must come second.
        RelTemp reachable, defined;
        hos_HCuComSet(hos, reachable.handle());
        rel_forEach<tagUNIT>(hos->vlaUnits, [&](tagUNIT* unit) {
            unit->place.wVisWarnings = 0;
            // With no options set, defined stays empty, which does not matter: the interface loop
            // below reads it only when VW_NO_LOGICAL is on.
            if (pass.options != 0) {
                rel_forEach<tagDEVICE>(unit->vlaDevices, [&](tagDEVICE* device) {
                    if (device->lpHDev == nullptr)
                        return;
                    rel_forEach<tagHCU>(device->lpHDev->vlaHCus, [&](tagHCU* hostCu) {
                        *defined.handle() = set_add(*defined.handle(), reinterpret_cast<intptr_t>(hostCu));
                        // One unreachable control unit is enough: for a device on A and B with
                        // only A reachable, the unit is marked.
                        if ((pass.options & VW_NO_ROUTE) &&
                            !set_in(reachable.get(), reinterpret_cast<intptr_t>(hostCu)))
                            unit->place.wVisWarnings |= VW_NO_ROUTE;
                    });
                });
            }
            if (pass.status)
                unit_setStatusWarnings(unit);
        });
        rel_forEach<tagHOSINT>(hos->vlaHosInts, [&](tagHOSINT* hosInt) {
            hosInt->cm.place.wVisWarnings = 0;
            if (!(pass.options & VW_NO_LOGICAL) || hosInt->lpDevInt == nullptr)
                return;
            RelTemp served;
            devInt_HCuComSet(hosInt->lpDevInt, served.handle());
            // The warning appears only when nothing is common: serving A and C while the devices
            // are defined on A and B leaves the interface unmarked.
            if (!(set_compare(served.get(), defined.get()) & SET_SHARED))
                hosInt->cm.place.wVisWarnings = VW_NO_LOGICAL;
        });
    }
}

void directorPass(const Pass& pass)
{
    for (tagDIR* dir : poolset_records<tagDIR>(TYPE_DIR)) {
        if (!shown(pass, dir->place))
            continue;
        dir->place.wVisWarnings = 0;
        if (pass.status)
            dir_setStatusWarnings(dir);
    }
}

bool hasMembers(const tagVLA* array)
{
    return array != nullptr && vla_size(array) > 0;
}

// Compares what the host definitions say about a port with what is cabled to it. The definitions
// give connected CHPIDs, control units and a partner port, and the cabling gives the object above.
// A definition the cabling does not bear out is VW_NO_ROUTE, cabling without a definition is
// VW_NO_LOGICAL, and both can apply together.
uint16_t dirPortMask(const Pass& pass, tagDIRSOC* socket, tagDIRPORT* port)
{
    const tagHPORT* hostPort = socket->lpHPort;
    RelTemp connected; // the connected CHPIDs in the current view that count
    if (hostPort != nullptr)
        rel_forEach<tagHCHPID>(hostPort->vlaHChpids, [&](tagHCHPID* chpid) {
            // An instance of a spanned CHPID whose path has no connections is left out, so it
            // raises no warning on this port.
            const bool withConnections = chpid->lpPath != nullptr && chpid->lpPath->lConnCount > 0;
            if (HChpid_inCurrentView(chpid) && (withConnections || !spanned(chpid)))
                *connected.handle() = set_add(*connected.handle(), reinterpret_cast<intptr_t>(chpid));
        });
    const bool hostCus = hostPort != nullptr && hasMembers(hostPort->vlaHCus);
    const bool anyChpid = ocl_size(connected.get()) > 0;
    const tagHPORT* partner = hostPort != nullptr ? hostPort->lpHPortPartner : nullptr;

    uint16_t mask = 0;
    // A chained director port takes precedence, and cmInt_logSuper is asked only if there is none.
    tagHEADER* above = reinterpret_cast<tagHEADER*>(dirPort_findChainedDirPort(port));
    if (above == nullptr)
        above = cmInt_logSuper(port);
    if (above == nullptr) {
        if (hostCus || anyChpid)
            mask |= VW_NO_ROUTE;
    } else if (above->type == TYPE_DIRPORT) {
        const tagDIRSOC* aboveSocket = reinterpret_cast<tagDIRPORT*>(above)->lpDirSoc;
        // A socket without a host port counts as null, so two ports without definitions match and
        // raise nothing here.
        if (partner != (aboveSocket != nullptr ? aboveSocket->lpHPort : nullptr))
            mask |= VW_NO_LOGICAL;
        if (hostCus || anyChpid)
            mask |= VW_NO_ROUTE;
    } else if (above->type == TYPE_PATH) {
        RelTemp pathChpids;
        path_HChpidSet(reinterpret_cast<tagPATH*>(above), pathChpids.handle());
        // With A and B on the path and B and C connected, C sets VW_NO_ROUTE here and, through
        // markChpidPath, on its own path, and A sets VW_NO_LOGICAL below.
        rel_forEachIn<tagHCHPID>(connected.get(), [&](tagHCHPID* chpid) {
            if (set_in(pathChpids.get(), reinterpret_cast<intptr_t>(chpid)))
                return;
            mask |= VW_NO_ROUTE;
            markChpidPath(chpid);
        });
        if (set_compare(pathChpids.get(), connected.get()) & SET_FIRST_ONLY)
            mask |= VW_NO_LOGICAL;
        // The definitions expect a partner port, but the cable goes to a channel path.
        if (partner != nullptr)
            mask |= VW_NO_ROUTE;
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    if (connectedWithoutRoute(&port->cm))
        mask |= VW_NO_LOGICAL;
    if (dirSoc_isBlocked(socket))
        mask |= VW_PORT_BLOCKED;
    return static_cast<uint16_t>(mask & pass.options);
}

void socketPass(const Pass& pass)
{
    for (tagDIRSOC* socket : poolset_records<tagDIRSOC>(TYPE_DIRSOC)) {
        if (!pass.all && !(socket->wFlags & DIRSOC_SHOWN))
            continue;
        tagHEADER* plug = socket->lpDirPL;
        if (plug == nullptr)
            continue;
        if (plug->type == TYPE_DIRLINK) {
            // A link carries nothing but the blocked mark, and the options are not asked.
            reinterpret_cast<tagDIRLINK*>(plug)->place.wVisWarnings = dirSoc_isBlocked(socket) ? VW_PORT_BLOCKED : 0;
        } else if (plug->type == TYPE_DIRPORT) {
            auto* port = reinterpret_cast<tagDIRPORT*>(plug);
            port->cm.place.wVisWarnings = dirPortMask(pass, socket, port);
        }
    }
}

void crossbarPass(const Pass& pass)
{
    for (tagSWITCH* crossbar : poolset_records<tagSWITCH>(TYPE_SWITCH)) {
        if (!shown(pass, crossbar->place))
            continue;
        // The count stored in the record is not relied on alone: the loop also stops at the end of
        // the lpPorts array.
        for (int32_t i = 0; i < crossbar->lPortCount && i < static_cast<int32_t>(std::size(crossbar->lpPorts)); ++i) {
            tagPORT* port = crossbar->lpPorts[i];
            if (port == nullptr)
                continue;
            // Not filtered by the options: the port keeps its other marks.
            if (connectedWithoutRoute(&port->cm))
                port->cm.place.wVisWarnings |= VW_NO_LOGICAL;
            else
                port->cm.place.wVisWarnings = 0;
        }
    }
}

// Returns a reference into the record, so writing to it changes the plug itself. Just the two plug
// types are allowed.
DIAGPLACE& plugPlace(tagHEADER* plug)
{
    if (plug->type == TYPE_DIRPORT)
        return reinterpret_cast<tagDIRPORT*>(plug)->cm.place;
    LOCALASSERT(plug->type == TYPE_DIRLINK);
    return reinterpret_cast<tagDIRLINK*>(plug)->place;
}

const tagDIRSOC* plugSocket(const tagHEADER* plug)
{
    return plug->type == TYPE_DIRPORT ? reinterpret_cast<const tagDIRPORT*>(plug)->lpDirSoc
                                      : reinterpret_cast<const tagDIRLINK*>(plug)->lpDirSoc;
}

// Adds VW_NO_ROUTE to duplicate fabric ports that a control unit link is routed through. It ORs
// the bit in, so it must run after socketPass, which assigns the masks of director ports and
// links.
void duplicateFabricPass(const Pass& pass)
{
    if (!(pass.options & VW_NO_ROUTE))
        return;
    std::unordered_map<uint32_t, std::vector<const tagHCUCHPID*>> linksByAddress;
    for (tagHEADER* record : op_recordsOf(TYPE_HCUCHPID)) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(record);
        if (link->eDLAFlg == 'Y' && link->eDLA2ByteFlg == 'Y')
            linksByAddress[link->ulDLA].push_back(link);
    }
    std::vector<tagHEADER*> plugs;
    dir_getAllDupFabricPorts(&plugs);
    for (tagHEADER* plug : plugs) {
        DIAGPLACE& place = plugPlace(plug);
        const tagDIRSOC* socket = plugSocket(plug);
        if (socket == nullptr || socket->lpDir == nullptr || socket->lpDir->lpHSwitch == nullptr)
            continue;
        // Two-byte address with the switch in the high byte and the port in the low one: switch
        // 0x61 and port 0x1A give 0x611A. It must be built the way ulDLA is, or no link is found.
        const uint32_t key =
            ((socket->lpDir->lpHSwitch->ulSwitchAddr & 0xFFu) << 8) | (static_cast<uint32_t>(socket->lPortNum) & 0xFFu);
        const auto links = linksByAddress.find(key);
        if (links == linksByAddress.end())
            continue;
        for (const tagHCUCHPID* link : links->second) {
            if (HCuChpid_getRoutes(link, plug)->size() > 0) {
                place.wVisWarnings |= VW_NO_ROUTE;
                break;
            }
        }
    }
}

} // namespace

void viswarn_setViswarnFlags(int32_t all)
{
    ScopedCursor wait(kVisWarnWaitCursor);
    const uint16_t options = static_cast<uint16_t>(getVisWarnOptions(0));
    // The caller's all is only one way to a full run: a VIEWFLAG_NOT_ALL_CHPIDS of 0 has the same
    // effect.
    const Pass pass{options, all != 0 || getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS) == 0, (options & VW_STATUS_BITS) != 0};
    machinePass(pass);
    controllerPass(pass);
    stringPass(pass);
    directorPass(pass);
    socketPass(pass);
    crossbarPass(pass);
    duplicateFabricPass(pass);
}
