/*
 * Finds the routes from a channel path or a CU interface to a host CU, either directly at the
 * first hop or through chained directors. The search narrows the CU's targets to those the link
 * address names, and mapFabric then works out how many hops each director is from the nearest of
 * them. With these distances followFabric drops dead ends while it walks routes of one exact
 * length at a time. targetSockets_ and targets_ belong together index by index.
 */
#include <map>

#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/routesearch.h"
#include "hi/chpidtype.h"
#include "hi/hsctc.h"
#include "objs/imt.h"
#include "routeparts.h"

// Without a link address the search can find a direct connection only. The two-byte flag counts
// only together with an address.
LurkeRouteSearcher::LurkeRouteSearcher(const tagHCUCHPID* attachment)
    : chpid_(routeParts_attachment(attachment)->lpHChpid), start_(physrec_hdr(routeParts_path(attachment->lpHChpid))),
      hostCu_(attachment->lpHCu), linkAddress_(attachment->eDLAFlg == 'Y' ? attachment->ulDLA : ROUTE_NO_LINK_ADDRESS),
      twoByte_(attachment->eDLAFlg == 'Y' && attachment->eDLA2ByteFlg == 'Y')
{
}

LurkeRouteSearcher::LurkeRouteSearcher(tagHEADER* start, const tagHCHPID* chpid, const tagHCU* hostCu,
                                       uint32_t linkAddress, bool twoByte)
    : chpid_(chpid), start_(start), hostCu_(hostCu), linkAddress_(linkAddress), twoByte_(twoByte)
{
    LOCALASSERT(start != nullptr);
    if (start->type == TYPE_CUINT)
        LOCALASSERT(chpid == nullptr);
    else
        RECORD_CHECK(chpid, TYPE_HCHPID);
}

void LurkeRouteSearcher::search(RouteList* list)
{
    targetSockets_.clear();
    targets_.clear();
    targetDirs_.clear();
    list_ = list;
    LOCALASSERT(start_ != nullptr);
    RECORD_CHECK(hostCu_, TYPE_HCU);
    tagHEADER* first = getFirstHop(start_);
    if (first == nullptr || matchDirectConnection(first))
        return;
    if (linkAddress_ == ROUTE_NO_LINK_ADDRESS || (first->type != TYPE_DIRPORT && first->type != TYPE_DIRLINK))
        return;
    const tagDIRSOC* entry = dirPL_dirSoc(first);
    collectRouteTargets(hostCu_, chpid_, &targetSockets_, &targets_);
    // Going backwards, an erase shifts only entries already tested. Both vectors lose the same
    // index and stay in step.
    for (size_t t = targets_.size(); t-- > 0;) {
        const tagDIRSOC* socket = targetSockets_[t];
        // The two-byte address 0x1A2B asks for switch address 0x1A and port 0x2B. In the one-byte
        // form the low byte is the port, and the switch comes from the CHPID.
        if (switchMatchesLinkAddress(socket->lpDir) &&
            static_cast<uint32_t>(socket->lPortNum) == (linkAddress_ & 0xFF)) {
            targetDirs_.insert(socket->lpDir);
        } else {
            targetSockets_.erase(targetSockets_.begin() + static_cast<std::ptrdiff_t>(t));
            targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(t));
        }
    }
    if (targets_.empty())
        return;
    mapFabric(entry->lpDir);
    // The existence test needs no route: whether a target director can be
    // reached at all, each director looked at once.
    if (stopAtFirst) {
        // Permissions are not asked, as the listing below also falls back to unpermitted routes.
        found = hopsToTarget_.count(entry->lpDir) != 0;
        return;
    }
    // Routes by hop count, fewest first, up to the cap: a fully meshed
    // fabric has more simple paths than any list could hold.
    routesListed_ = 0;
    for (bool permittedOnly : {true, false}) {
        // A route enters no director twice, so in a fabric of four it has three hops at most.
        for (size_t hops = 0; hops < fabric_.size() && routesListed_ < ROUTE_MAX_FABRIC_ROUTES; ++hops) {
            Route route;
            std::set<const tagDIR*> visited;
            followFabric(&route, start_, entry, &visited, permittedOnly, hops);
        }
        if (found)
            break;
    }
    if (routesListed_ >= ROUTE_MAX_FABRIC_ROUTES)
        imt_trace(TRACESTRING("LurkeRouteSearcher: routes cut at %zu", ROUTE_MAX_FABRIC_ROUTES));
}

void LurkeRouteSearcher::mapFabric(const tagDIR* entryDir)
{
    // The directors the entry reaches, each with the directors chained to
    // it; the search never goes beyond a target director.
    fabric_.clear();
    hopsToTarget_.clear();
    std::vector<const tagDIR*> queue{entryDir};
    // The entry needs its key even when nothing is chained to it, since it may itself hold a
    // target.
    fabric_[entryDir];
    // The queue grows inside the loop, which an index survives and an iterator may not.
    for (size_t i = 0; i < queue.size(); ++i) {
        const tagDIR* dir = queue[i];
        if (targetDirs_.count(dir) != 0)
            continue;
        std::vector<tagDIR*> chained;
        dir_getChainedDirs(dir, &chained);
        for (const tagDIR* next : chained) {
            // The connection is kept even if the next director is known already, as routes may use
            // each way; only the queue takes a director once.
            fabric_[dir].push_back(next);
            if (fabric_.emplace(next, std::vector<const tagDIR*>{}).second)
                queue.push_back(next);
        }
    }
    // Hops from each of them to the nearest target director, walking the
    // chaining backwards from the targets.
    std::map<const tagDIR*, std::vector<const tagDIR*>> towards;
    for (const auto& [dir, chained] : fabric_)
        for (const tagDIR* next : chained)
            towards[next].push_back(dir);
    std::vector<const tagDIR*> wave;
    // Targets in directors the entry cannot reach get no distance.
    for (const tagDIR* dir : targetDirs_)
        if (fabric_.count(dir) != 0 && hopsToTarget_.emplace(dir, 0).second)
            wave.push_back(dir);
    // Nearest directors come first, so the first number given is the smallest. With A chained to B
    // and C, and both to target director D, D gets 0, B and C get 1 and A gets 2.
    for (size_t i = 0; i < wave.size(); ++i)
        for (const tagDIR* before : towards[wave[i]])
            if (hopsToTarget_.emplace(before, hopsToTarget_[wave[i]] + 1).second)
                wave.push_back(before);
}

bool LurkeRouteSearcher::matchDirectConnection(const tagHEADER* first)
{
    bool direct = false;
    if (first->type == TYPE_CUINT)
        direct = cuInt_findSegment(reinterpret_cast<const tagCUINT*>(first)) == routeParts_segment(hostCu_);
    else if (first->type == TYPE_PATH && HCu_isCTC(hostCu_) && start_->type == TYPE_PATH) {
        // The start is a path here, so chpid_ is set; with a CU interface as start it is null.
        const tagHCHPID* partner = path_findHChpid(reinterpret_cast<const tagPATH*>(first));
        direct = partner != nullptr && HChpid_canTalkToCTC(chpid_, partner);
    }
    if (!direct)
        return false;
    found = true;
    if (!stopAtFirst) {
        list_->appendEmpty();
        list_->push(start_);
        list_->push(first);
    }
    return true;
}

bool LurkeRouteSearcher::switchMatchesLinkAddress(const tagDIR* dir) const
{
    const tagHSWITCH* hs = dir->lpHSwitch;
    if (hs == nullptr)
        return false;
    // This form does not read chpid_, so it also works from a CU interface; the one-byte form
    // below needs the CHPID.
    if (twoByte_)
        return hs->eSwitchAddrPresent == 'Y' && hs->ulSwitchAddr == ((linkAddress_ >> 8) & 0xFF);
    RECORD_CHECK(chpid_, TYPE_HCHPID);
    return chpid_->eDynamicSwIdPresent == 'Y' && chpid_->ulDynamicSwId == hs->ulSwitchNum;
}

void LurkeRouteSearcher::followFabric(Route* route, const tagHEADER* previous, const tagDIRSOC* socket,
                                      std::set<const tagDIR*>* visited, bool permittedOnly, size_t hopsLeft)
{
    const tagDIR* dir = socket->lpDir;
    // Gives up where no target can be reached, or where the nearest is more hops away than are
    // left.
    const auto distance = hopsToTarget_.find(dir);
    if (distance == hopsToTarget_.end() || distance->second > hopsLeft)
        return;
    route->setAllSwitchesDynamic(true);
    route->push(previous);
    route->push(socket->lpDirPL);
    if (targetDirs_.count(dir) != 0) {
        // Routes of this many hops only; the hop inside the target director
        // is not tested.
        for (size_t t = 0; hopsLeft == 0 && t < targets_.size() && routesListed_ < ROUTE_MAX_FABRIC_ROUTES; ++t) {
            if (targetSockets_[t]->lpDir != dir)
                continue;
            // Without a hop between directors the route is start, entry plug, target's plug,
            // target. Each hop adds two elements, an exit and an entry port.
            route->push(targetSockets_[t]->lpDirPL);
            route->push(targets_[t]);
            found = true;
            // The cap counts only the routes the caller keeps.
            if (mustPass == nullptr || route->passesThrough(mustPass)) {
                list_->append(*route);
                ++routesListed_;
            }
            route->pop();
            route->pop();
        }
    } else {
        // A director is marked only while it is on the current route, so that other routes can
        // pass through it later.
        visited->insert(dir);
        for (const tagDIR* next : fabric_[dir]) {
            if (visited->count(next) != 0)
                continue;
            std::vector<tagDIRPORT*> ports;
            dir_getDirPortsToDir(dir, next, &ports);
            // Parallel ports to the same director each lead to routes of their own.
            for (size_t p = 0; p < ports.size() && routesListed_ < ROUTE_MAX_FABRIC_ROUTES; ++p) {
                if (permittedOnly && !dir_isConnectionPermitted(socket->lpDirPL, physrec_hdr(ports[p]), false))
                    continue;
                tagDIRPORT* chained = dirPort_findChainedDirPort(ports[p]);
                RECORD_CHECK(chained, TYPE_DIRPORT);
                // The subtraction cannot wrap: a director without targets is at least one hop
                // away, and the distance test above let it pass only with that many hops left.
                followFabric(route, physrec_hdr(ports[p]), chained->lpDirSoc, visited, permittedOnly, hopsLeft - 1);
            }
        }
        visited->erase(dir);
    }
    // Each call removes the two elements it added, so the caller goes on with its route unchanged.
    route->pop();
    route->pop();
}
