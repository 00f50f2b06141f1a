/*
 * Finds routes from a channel path or control unit interface to a host control unit, directly or
 * through chained directors. search() looks at the first hop and either matches it at once or
 * enters a director. Inside directors, the defined route is followed first, by dedications and the
 * link address; only if that finds nothing are possible routes proposed from the collected
 * targets. dynamicDir_ steers both steps and is changed during the search, so it has to be put
 * back before returning. In stopAtFirst mode nothing is written to the list and found alone
 * carries the answer.
 */
#include <algorithm>

#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/relsets.h"
#include "di/routesearch.h"
#include "hi/chpidtype.h"
#include "hi/hsctc.h"
#include "routeparts.h"

namespace {

// Follows the entry port's dedication to a port chained to another director and returns that
// director. Null if there is no dedication, if it ends at something other than a director port, or
// if that port is not chained.
tagDIR* chainedPartnerDir(const tagDIRSOC* entry)
{
    const tagDIRSOC* partner = dirSoc_getDedicatedDirSoc(entry);
    if (partner == nullptr || partner->lpDirPL == nullptr || partner->lpDirPL->type != TYPE_DIRPORT)
        return nullptr;
    tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(partner->lpDirPL));
    return chained != nullptr ? chained->lpDirSoc->lpDir : nullptr;
}

// A director port's chained partner, which a proposal's layout needs.
tagDIRPORT* chainedPort(const tagDIRPORT* port)
{
    tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    RECORD_CHECK(chained, TYPE_DIRPORT);
    return chained;
}

std::vector<tagDIRPORT*> portsToDir(const tagDIR* dir, const tagDIR* other)
{
    std::vector<tagDIRPORT*> ports;
    dir_getDirPortsToDir(dir, other, &ports);
    return ports;
}

} // namespace

// Initializing segment_ also checks that the host control unit is bound to a control unit with a
// segment, so a searcher cannot be made for an unbound one.
TamboRouteSearcher::TamboRouteSearcher(tagHEADER* start, const tagHCU* hostCu, uint32_t linkAddress, tagDIR* dynamicDir)
    : start_(start), hostCu_(hostCu), segment_(routeParts_segment(hostCu)), linkAddress_(linkAddress),
      dynamicDir_(dynamicDir)
{
    LOCALASSERT(start != nullptr && (start->type == TYPE_PATH || start->type == TYPE_CUINT));
}

void TamboRouteSearcher::search(RouteList* list)
{
    tagHEADER* first = getFirstHop(start_);
    if (first == nullptr)
        return;
    switch (first->type) {
    case TYPE_CUINT:
        // The empty route must exist before matching, because the match functions push onto it. In
        // stopAtFirst mode they push nothing, so none is added.
        if (!stopAtFirst)
            list->appendEmpty();
        matchCuInterface(start_, reinterpret_cast<const tagCUINT*>(first), list);
        break;
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        searchFromDirector(dirPL_dirSoc(first), list);
        break;
    case TYPE_PATH:
        if (!stopAtFirst)
            list->appendEmpty();
        matchChannelPath(start_, reinterpret_cast<const tagPATH*>(first), list);
        break;
    case TYPE_PORT:
        break;
    default:
        LOCALASSERT(false);
    }
    // A failed match leaves the route that was opened for it, which is removed here so that
    // callers counting routes do not see it.
    if (!found && !stopAtFirst)
        list->truncate();
}

// Opens one route and follows the directors from the entry socket. On failure the partly filled
// route stays behind, and the caller has to truncate it before the next attempt;
// proposeRoutesToTargets does so by itself.
void TamboRouteSearcher::tryDefined(const tagDIRSOC* entry, RouteList* list)
{
    if (!stopAtFirst)
        list->appendEmpty().setDynamicDir(dynamicDir_);
    followDirector(start_, entry, 0, list);
}

void TamboRouteSearcher::searchFromDirector(const tagDIRSOC* entry, RouteList* list)
{
    if (dynamicDir_ != nullptr) {
        tryDefined(entry, list);
        if (!found)
            proposeRoutesToTargets(entry, list);
        return;
    }
    if (linkAddress_ == ROUTE_NO_LINK_ADDRESS) {
        // followDirector needs a dynamic switch, so the entry director stands in for it. It is set
        // back to null before proposing, since null is what selects the layouts without a dynamic
        // switch.
        dynamicDir_ = entry->lpDir;
        tryDefined(entry, list);
        dynamicDir_ = nullptr;
        if (!found) {
            if (!stopAtFirst)
                list->truncate();
            proposeRoutesToTargets(entry, list);
        }
        return;
    }
    // A link address is known but not the director it belongs to. Candidates are tried in order:
    // the director chained by the entry's dedication, the entry director, then those holding links
    // of the segment. The order decides which one wins, as the first match ends the trial, and
    // duplicates are left out.
    std::vector<tagDIR*> candidates;
    auto addCandidate = [&](tagDIR* dir) {
        if (dir != nullptr && std::find(candidates.begin(), candidates.end(), dir) == candidates.end())
            candidates.push_back(dir);
    };
    addCandidate(chainedPartnerDir(entry));
    addCandidate(entry->lpDir);
    OCL links = ocl_new(8);
    segment_dirLinkSet(segment_, &links);
    for (tagDIRLINK* link : routeParts_take<tagDIRLINK>(links))
        addCandidate(link->lpDirSoc->lpDir);
    for (tagDIR* candidate : candidates) {
        dynamicDir_ = candidate;
        tryDefined(entry, list);
        if (found)
            break;
        if (!stopAtFirst)
            list->truncate();
    }
    // Proposals start only after all candidates failed as defined routes, so an existing route by
    // a late candidate is preferred to a proposal by an early one.
    for (size_t i = 0; i < candidates.size() && !found; ++i) {
        dynamicDir_ = candidates[i];
        proposeRoutesToTargets(entry, list);
    }
    // Back to null, as it was on entry. Otherwise the next run of this searcher would take the
    // last candidate for a given dynamic switch and skip the others.
    dynamicDir_ = nullptr;
}

// Each call passes through one director: it records the way in, picks the exit socket and matches
// or goes on from what is plugged there. The exit plug is pushed by whichever function handles the
// next step, as its previous element.
void TamboRouteSearcher::followDirector(const tagHEADER* previous, const tagDIRSOC* entry, int32_t depth,
                                        RouteList* list)
{
    LOCALASSERT(dynamicDir_ != nullptr);
    if (!stopAtFirst) {
        list->push(previous);
        list->push(entry->lpDirPL);
    }
    tagDIRSOC* exit = dirSoc_getDedicatedDirSoc(entry);
    if (entry->lpDir == dynamicDir_) {
        // On the dynamic switch the link address wins over a dedication.
        tagDIRSOC* selected = routeParts_hostPortSocket(dynamicDir_, linkAddress_);
        if (selected != nullptr && selected != exit)
            exit = selected;
    }
    if (exit == nullptr)
        return;
    tagHEADER* plug = exit->lpDirPL;
    if (plug->type == TYPE_DIRLINK) {
        // A link is made with a cable below it, but a file read from disk
        // can hold one without: it leads nowhere.
        for (int32_t i = 0; cableSrc_subObj(plug, i) != nullptr && !found; ++i) {
            // Several interfaces can hang below one link, so each is tried until one belongs to
            // the wanted segment.
            tagHEADER* lower = cmInt_logSub(cableSrc_subObj(plug, i));
            if (lower != nullptr && lower->type == TYPE_CUINT)
                matchCuInterface(plug, reinterpret_cast<const tagCUINT*>(lower), list);
        }
        return;
    }
    RECORD_CHECK(plug, TYPE_DIRPORT);
    tagHEADER* up = cmInt_logSuper(plug);
    if (up == nullptr)
        return;
    if (up->type == TYPE_PATH) {
        matchChannelPath(plug, reinterpret_cast<const tagPATH*>(up), list);
    } else if (up->type == TYPE_DIRPORT) {
        const tagDIRSOC* next = reinterpret_cast<const tagDIRPORT*>(up)->lpDirSoc;
        // Limits the chain. From the entry director at depth 0 one further director can be
        // entered; for a CTC control unit a third is possible from depth 1. At depth 2 nothing is
        // followed, so circular cabling cannot recurse without end.
        if (next->lpDir != entry->lpDir && (depth == 0 || (depth == 1 && HCu_isCTC(hostCu_))))
            followDirector(plug, next, depth + 1, list);
    }
}

void TamboRouteSearcher::matchCuInterface(const tagHEADER* previous, const tagCUINT* cuInt, RouteList* list)
{
    // Any interface of the control unit's segment completes the route. Through one director the
    // finished route is start, entry plug, exit link, interface: four elements.
    if (cuInt_findSegment(cuInt) != segment_)
        return;
    found = true;
    if (!stopAtFirst) {
        list->push(previous);
        list->push(cuInt);
    }
}

void TamboRouteSearcher::matchChannelPath(const tagHEADER* previous, const tagPATH* path, RouteList* list)
{
    if (start_->type != TYPE_PATH)
        return;
    const tagHCHPID* own = path_findHChpid(reinterpret_cast<const tagPATH*>(start_));
    const tagHCHPID* other = path_findHChpid(path);
    if (own == nullptr || other == nullptr)
        return;
    // Without the CF flag, a path can only be the end of a route for a CTC control unit, and both
    // CHPIDs must be able to talk to each other.
    if (hostCu_->eCFFlag != 'Y') {
        if (!HCu_isCTC(hostCu_) || !HChpid_canTalkToCTC(own, other))
            return;
        if (previous->type == TYPE_PATH) {
            // Two paths joined directly have no director port that could name the control unit, so
            // it is enough that the previous element is the start itself.
            if (previous != start_)
                return;
        } else {
            if (previous->type != TYPE_DIRPORT)
                return;
            // Through a director, the partner's port must be a host port that lists this control
            // unit. Otherwise the route would count for a CTC control unit that is not defined on
            // that port. A port without a host port fails too.
            const tagHPORT* port = reinterpret_cast<const tagDIRPORT*>(previous)->lpDirSoc->lpHPort;
            bool linked = false;
            for (int32_t i = 0; port != nullptr && i < vla_size(port->vlaHCus) && !linked; ++i)
                linked = vla_get(port->vlaHCus, i) == reinterpret_cast<intptr_t>(hostCu_);
            if (!linked)
                return;
        }
    } else if (previous != start_ || own->lpHChpidCF != other) {
        return;
    }
    found = true;
    if (!stopAtFirst) {
        list->push(previous);
        list->push(path);
    }
}

// Returns whether the caller should go on with further combinations. False comes only in
// stopAtFirst mode, where one possible route already answers the question and none is stored.
bool TamboRouteSearcher::propose(std::initializer_list<const void*> elements, tagDIR* dynamicDir, RouteList* list)
{
    found = true;
    if (stopAtFirst)
        return false;
    list->appendEmpty().setDynamicDir(dynamicDir);
    for (const void* element : elements)
        list->push(element);
    return true;
}

void TamboRouteSearcher::proposeRoutesToTargets(const tagDIRSOC* entry, RouteList* list)
{
    // Clears what the failed defined attempt left in the list, so that the proposals do not follow
    // a partial route.
    if (!stopAtFirst)
        list->truncate();
    std::vector<tagDIRSOC*> sockets;
    std::vector<tagHEADER*> targets;
    const tagHCHPID* source = nullptr;
    if (HCu_isCTC(hostCu_)) {
        // A CTC connection joins two CHPIDs, so it can be proposed only from a channel path with a
        // CHPID; other starts end without proposals.
        if (start_->type != TYPE_PATH)
            return;
        source = path_findHChpid(reinterpret_cast<const tagPATH*>(start_));
        if (source == nullptr)
            return;
    }
    if (collectRouteTargets(hostCu_, source, &sockets, &targets) == 0)
        return;
    if (dynamicDir_ != nullptr)
        proposeThroughDynamicSwitch(entry, sockets, targets, list);
    else
        proposeWithoutDynamicSwitch(entry, sockets, targets, list);
}

void TamboRouteSearcher::proposeThroughDynamicSwitch(const tagDIRSOC* entry, const std::vector<tagDIRSOC*>& sockets,
                                                     const std::vector<tagHEADER*>& targets, RouteList* list)
{
    // The link address fixes the exit on the dynamic switch, so every proposal here has to use
    // this socket. If no socket is bound to the address, nothing can be proposed.
    tagDIRSOC* selected = routeParts_hostPortSocket(dynamicDir_, linkAddress_);
    if (selected == nullptr)
        return;
    tagDIR* dyn = selected->lpDir;
    tagHEADER* plug = selected->lpDirPL;
    tagDIRPORT* beyond =
        plug->type == TYPE_DIRPORT ? dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(plug)) : nullptr;
    if (dyn == entry->lpDir) {
        // The dynamic switch is the entry director, so its fixed exit must be chained to a second
        // one. Targets on that second director are proposed, since only the exit there is still
        // open.
        if (beyond == nullptr)
            return;
        for (size_t t = 0; t < targets.size(); ++t) {
            if (sockets[t]->lpDir == beyond->lpDirSoc->lpDir &&
                !propose({start_, entry->lpDirPL, plug, beyond, sockets[t]->lpDirPL, targets[t]}, dyn, list))
                return;
        }
        return;
    }
    std::vector<tagDIRPORT*> ports = portsToDir(entry->lpDir, dyn);
    if (ports.empty())
        return;
    for (size_t t = 0; t < targets.size(); ++t) {
        // The dynamic switch is the second director, so only a target plugged exactly at the
        // selected socket can be reached. Each port from the entry director gives its own
        // proposal: two such ports and one target make two routes.
        if (sockets[t] != selected)
            continue;
        for (tagDIRPORT* p : ports) {
            if (!propose({start_, entry->lpDirPL, p, chainedPort(p), plug, targets[t]}, dyn, list))
                return;
        }
    }
    // Three directors in a row are proposed only for CTC control units, the same limit that
    // followDirector sets.
    if (!HCu_isCTC(hostCu_) || beyond == nullptr)
        return;
    for (size_t t = 0; t < targets.size(); ++t) {
        if (sockets[t]->lpDir != beyond->lpDirSoc->lpDir)
            continue;
        for (tagDIRPORT* p : ports) {
            tagDIRPORT* c = chainedPort(p);
            // The route may not enter and leave the dynamic switch by the same port, so the
            // chained pair that already ends at the selected port is left out.
            if (physrec_hdr(c) == plug)
                continue;
            if (!propose({start_, entry->lpDirPL, p, c, plug, beyond, sockets[t]->lpDirPL, targets[t]}, dyn, list))
                return;
        }
    }
}

void TamboRouteSearcher::proposeWithoutDynamicSwitch(const tagDIRSOC* entry, const std::vector<tagDIRSOC*>& sockets,
                                                     const std::vector<tagHEADER*>& targets, RouteList* list)
{
    for (size_t t = 0; t < targets.size(); ++t) {
        const tagDIR* dir = sockets[t]->lpDir;
        // A target on the entry director needs four elements. On another director, a pair of
        // chained ports is added, and each pair gives one route: two targets there with three
        // pairs make six proposals. Directors that are not directly chained to the entry director
        // give none.
        if (dir == entry->lpDir) {
            if (!propose({start_, entry->lpDirPL, sockets[t]->lpDirPL, targets[t]}, nullptr, list))
                return;
            continue;
        }
        for (tagDIRPORT* p : portsToDir(entry->lpDir, dir)) {
            if (!propose({start_, entry->lpDirPL, p, chainedPort(p), sockets[t]->lpDirPL, targets[t]}, nullptr, list))
                return;
        }
    }
}
