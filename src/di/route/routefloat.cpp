/*
 * Finds the routes of a managed CHPID to a host CU through its dynamic switch. The search first
 * fixes the front of the route, up to the director with the CHPID's dynamic switch number. It then
 * works from the CU interfaces of the CU's segment and keeps those whose link leads to the same
 * switch. One chained pair of ports may lie on either side, not on both. Permitted connections are
 * tried first, others only when none was found.
 */
#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/relsets.h"
#include "di/routesearch.h"
#include "routeparts.h"

namespace {

// The port chained to the plug of the socket's dedicated partner, with that
// partner; null when the partner is no chained director port.
std::pair<tagDIRSOC*, tagDIRPORT*> dedicatedChain(const tagDIRSOC* socket)
{
    tagDIRSOC* partner = dirSoc_getDedicatedDirSoc(socket);
    if (partner == nullptr || partner->lpDirPL == nullptr || partner->lpDirPL->type != TYPE_DIRPORT)
        return {nullptr, nullptr};
    tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(partner->lpDirPL));
    // The partner is dropped too when nothing is chained, so callers need to test the port only.
    return {chained != nullptr ? partner : nullptr, chained};
}

const tagHSWITCH* hostSwitchOf(const tagDIRSOC* socket)
{
    return socket->lpDir->lpHSwitch;
}

} // namespace

FloatingTamboRouteSearcher::FloatingTamboRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu)
    : chpid_(chpid), hostCu_(hostCu)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(chpid->eManaged == 'Y');
    RECORD_CHECK(hostCu, TYPE_HCU);
}

void FloatingTamboRouteSearcher::search(RouteList* list)
{
    if (chpid_->eDynamicSwIdPresent != 'Y')
        return;
    tagPATH* path = routeParts_path(chpid_);
    if (cableSrc_subObj(path, 0) == nullptr)
        return;
    tagHEADER* entry = cableSrc_logSub(path, 0);
    if (entry == nullptr || entry->type != TYPE_DIRPORT)
        return;
    Route route;
    route.push(path);
    route.push(entry);
    const tagDIRSOC* entrySocket = dirPL_dirSoc(entry);
    const tagHSWITCH* hs = hostSwitchOf(entrySocket);
    LOCALASSERT(hs != nullptr);
    bool chainedEntry = false;
    // With dynamic switch 7 and an entry at switch 3, the entry's dedicated partner must hold a
    // port chained to switch 7.
    if (hs->ulSwitchNum != chpid_->ulDynamicSwId) {
        auto [partner, chained] = dedicatedChain(entrySocket);
        if (chained == nullptr || hostSwitchOf(chained->lpDirSoc) == nullptr ||
            hostSwitchOf(chained->lpDirSoc)->ulSwitchNum != chpid_->ulDynamicSwId)
            return;
        // The chained port goes last, because the permission test starts from the route's last
        // element.
        route.push(partner->lpDirPL);
        route.push(chained);
        hs = hostSwitchOf(chained->lpDirSoc);
        chainedEntry = true;
    }
    route.setDynamicDir(hs->lpDir);
    list_ = list;
    const tagSEGMENT* segment = routeParts_segment(hostCu_);
    // An existence test accepts unpermitted connections too, so a single pass answers it.
    bool permittedOnly = !stopAtFirst;
    followDynamicSwitch(&route, hs, chainedEntry, segment, permittedOnly);
    if (!found && permittedOnly)
        followDynamicSwitch(&route, hs, chainedEntry, segment, false);
}

void FloatingTamboRouteSearcher::followDynamicSwitch(Route* route, const tagHSWITCH* dynamicSwitch, bool chainedEntry,
                                                     const tagSEGMENT* segment, bool permittedOnly)
{
    std::vector<tagDIRSOC*> sockets;
    std::vector<tagHEADER*> targets;
    OCL cuInts = ocl_new(8);
    segment_cuIntSet(segment, &cuInts);
    for (tagHEADER* cuInt : routeParts_take<tagHEADER>(cuInts)) {
        tagHEADER* link = cmInt_logSuper(cuInt);
        if (link == nullptr || link->type != TYPE_DIRLINK)
            continue;
        LOCALASSERT(cableSrc_subObj(link, 0) != nullptr);
        // A link with several CU interfaces gives one route, through its first.
        if (cableSrc_logSub(link, 0) != cuInt)
            continue;
        const tagDIRSOC* linkSocket = dirPL_dirSoc(link);
        const tagHSWITCH* hsL = hostSwitchOf(linkSocket);
        tagDIRSOC* partner = nullptr;
        tagDIRPORT* chained = nullptr;
        if (hsL != dynamicSwitch && !chainedEntry) {
            std::tie(partner, chained) = dedicatedChain(linkSocket);
            if (chained != nullptr)
                hsL = hostSwitchOf(chained->lpDirSoc);
        }
        if (hsL != dynamicSwitch)
            continue;
        // The tested connection lies inside the dynamic switch's director; it leaves by the
        // chained port, or by the link itself if that is plugged there.
        if (permittedOnly) {
            const tagHEADER* last = route->at(route->size() - 1);
            LOCALASSERT(last->type == TYPE_DIRPORT || last->type == TYPE_DIRLINK);
            const tagHEADER* exit = chained != nullptr ? physrec_hdr(chained) : link;
            if (!dir_isConnectionPermitted(last, exit, false))
                continue;
        }
        found = true;
        if (stopAtFirst)
            return;
        Route copy = *route;
        if (chained != nullptr) {
            // Seen from the CHPID, the chained port is the exit and the partner's port the
            // arrival. A route has four elements without a chain, six with one.
            copy.push(chained);
            copy.push(partner->lpDirPL);
        }
        copy.push(link);
        copy.push(cuInt);
        list_->append(copy);
    }
}
