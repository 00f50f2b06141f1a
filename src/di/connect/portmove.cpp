/*
 * Moves the connections of director sockets to other sockets, one source to one target per pair.
 * dir_movePortConnections first has the hardware ports moved, and if that is refused it returns
 * before cutting anything here. It then corrects link addresses while the old routes can still be
 * followed, cuts every source and last connects the targets. takeOff records in a TakenOff what
 * putBack needs, and both run in pair order, so taken[i] belongs to pair i.
 */
#include "di/portmove.h"

#include <map>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/dierror.h"
#include "di/dirsoc.h"
#include "di/relsets.h"
#include "di/route.h"
#include "hi/rhcalls.h"
#include "objs/undo.h"
#include "physrec.h"
#include "relset.h"

namespace {

using SocketMap = std::map<const tagDIRSOC*, const tagDIRSOC*>;

bool isDirectorPlug(const tagHEADER* element)
{
    return element->type == TYPE_DIRPORT || element->type == TYPE_DIRLINK;
}

// The one exit plug of the link's dynamic director hops over all its
// routes; null when there is none or there are two different ones.
const tagHEADER* onlyDynamicExit(tagCUINTCU* link)
{
    RelTemp one;
    *one.handle() = ocl_add(one.get(), reinterpret_cast<intptr_t>(link));
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(one.get(), nullptr);
    const tagHEADER* exit = nullptr;
    for (int32_t r = 0; r < routes->size(); ++r) {
        const IRoute* route = routes->at(r);
        // Entry and exit plugs are read as pairs from index 1, and the last element is left out: a
        // route of six gives (1, 2) and (3, 4).
        for (int32_t j = 1; j < route->size() - 2; j += 2) {
            const tagHEADER* entry = route->at(j);
            const tagHEADER* hopExit = route->at(j + 1);
            if (!isDirectorPlug(entry) || !route->isDynamicHop(entry, hopExit))
                continue;
            // The same exit met on several routes still counts as one.
            if (exit != nullptr && exit != hopExit)
                return nullptr;
            exit = hopExit;
        }
    }
    return exit;
}

// A CU-interface link whose only dynamic exit is a moved port takes the
// target port's number as its link address.
void adjustLinkAddresses(const SocketMap& moved)
{
    RelTemp links;
    obj_allSet(links.handle(), TYPE_CUINTCU);
    rel_forEachIn<tagCUINTCU>(links.get(), [&](tagCUINTCU* link) {
        const tagHEADER* exit = onlyDynamicExit(link);
        if (exit == nullptr)
            return;
        // The map is keyed by source socket, so this matches only while the routes still run
        // through the old sockets, before takeOff cuts them.
        auto found = moved.find(dirPL_dirSoc(exit));
        if (found != moved.end())
            cuIntCu_setDLA(link, found->second->lPortNum);
    });
}

// What a source socket was connected to.
struct TakenOff {
    // The source's plug held the connection's serial link.
    bool owner = false;
    std::vector<ConnectionInterface> targets;
    // Per target, the cable of a parallel target's end, kept off while the
    // connection is cut; empty when no target is parallel.
    std::vector<tagCABLE*> detached;
};

TakenOff takeOff(tagDIRSOC* source)
{
    const ConnectionInterface ci(source);
    LOCALASSERT(ci.hasLogicalConnection());
    TakenOff taken;
    // Must be read before the loop below cuts the connection it asks about.
    taken.owner = reinterpret_cast<tagPHYSOBJ*>(ci.getTamboLinkCmInt()) == ci.getConnectionObject();
    if (source->lpDirPL->type == TYPE_DIRLINK) {
        rel_forEach<tagHEADER>(reinterpret_cast<tagDIRLINK*>(source->lpDirPL)->vlaSubs, [&](tagHEADER* end) {
            auto* lower = reinterpret_cast<tagPHYSOBJ*>(cmInt_logSub(end));
            LOCALASSERT(lower != nullptr);
            const ConnectionInterface target(lower);
            taken.targets.push_back(target);
            if (target.isParallel()) {
                auto* cableEnd = reinterpret_cast<tagCMINT*>(lower);
                taken.detached.push_back(cableEnd->lpCable);
                undo_save(&cableEnd->hdr);
                cableEnd->lpCable = nullptr;
            }
        });
        // Cables are recorded only for parallel targets and putBack uses one index for both
        // vectors, so the targets must be all parallel or all not.
        LOCALASSERT(taken.detached.empty() || taken.detached.size() == taken.targets.size());
    } else {
        taken.targets.push_back(ci.getLogicalConnection());
    }
    // The positions are asked for afresh after each cut, since a cut changes what is still
    // connected.
    while (ci.hasLogicalConnection()) {
        const std::vector<ConnectionInterface> positions = getDisconnectPositions(ci);
        LOCALASSERT(!positions.empty());
        disconnectPhysically(positions.front());
    }
    return taken;
}

void putBack(tagDIRSOC* targetSocket, const TakenOff& taken)
{
    const ConnectionInterface socket(targetSocket);
    // The order of the arguments follows the recorded owner: the socket goes first if its plug
    // held the serial link, otherwise the target does.
    if (taken.owner) {
        LOCALASSERT(taken.targets.size() == 1 && taken.detached.empty());
        connectPhysically(socket, taken.targets.front());
        return;
    }
    for (size_t j = 0; j < taken.targets.size(); ++j) {
        const ConnectionInterface& target = taken.targets[j];
        // Fetched before connectPhysically changes the target's connections; the kept cable goes
        // back to the end found through it.
        const ConnectionInterface finalTarget = target.getTargetInterface();
        connectPhysically(target, socket);
        if (taken.detached.empty() || taken.detached[j] == nullptr)
            continue;
        tagCMINT* end = finalTarget.getConnectionCmInt();
        LOCALASSERT(end != nullptr && end->lpCable == nullptr);
        undo_save(&end->hdr);
        end->lpCable = taken.detached[j];
    }
}

} // namespace

bool dir_movePortConnections(tagDIR* dir, const DirSocPairSet& pairs, BOOL moveNames, HWND window)
{
    RECORD_CHECK(dir, TYPE_DIR);
    RelTemp hports;
    SocketMap moved;
    for (int32_t i = 0; i < pairs.size(); ++i) {
        tagDIRSOC* from = pairs.getFromDirSoc(i);
        tagDIRSOC* to = pairs.getToDirSoc(i);
        RECORD_CHECK(from, TYPE_DIRSOC);
        RECORD_CHECK(to, TYPE_DIRSOC);
        LOCALASSERT(to->lpDir == dir);
        RECORD_CHECK(from->lpHPort, TYPE_HPORT);
        RECORD_CHECK(to->lpHPort, TYPE_HPORT);
        *hports.handle() = ocl_add(hports.get(), reinterpret_cast<intptr_t>(from->lpHPort));
        *hports.handle() = ocl_add(hports.get(), reinterpret_cast<intptr_t>(to->lpHPort));
        moved[from] = to;
    }
    const int32_t rc = HPortSet_moveConnections(hports.get(), moveNames ? 1 : 0);
    if (rh_failed(rc)) {
        diDisplayHIError(window, static_cast<uint32_t>(rc));
        return false;
    }
    adjustLinkAddresses(moved);
    // Every connection comes back below: the CU-interface links whose routes
    // the cuts interrupt stay.
    KeepCuIntLinksScope keepLinks;
    std::vector<TakenOff> taken;
    // All sources are cut before any target is connected, so a target may itself be a source: with
    // pairs A to B and B to C, B must be empty when A's connections arrive. A source listed twice
    // would fail takeOff's assertion the second time.
    for (int32_t i = 0; i < pairs.size(); ++i)
        taken.push_back(takeOff(pairs.getFromDirSoc(i)));
    for (int32_t i = 0; i < pairs.size(); ++i)
        putBack(pairs.getToDirSoc(i), taken[static_cast<size_t>(i)]);
    return true;
}
