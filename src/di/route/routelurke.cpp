#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/routesearch.h"
#include "hi/chpidtype.h"
#include "hi/hsctc.h"
#include "routeparts.h"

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
        PHYSREC_CHECK(chpid, TYPE_HCHPID);
}

void LurkeRouteSearcher::search(RouteList* list)
{
    targetSockets_.clear();
    targets_.clear();
    targetDirs_.clear();
    list_ = list;
    LOCALASSERT(start_ != nullptr);
    PHYSREC_CHECK(hostCu_, TYPE_HCU);
    tagHEADER* first = getFirstHop(start_);
    if (first == nullptr || matchDirectConnection(first))
        return;
    if (linkAddress_ == ROUTE_NO_LINK_ADDRESS || (first->type != TYPE_DIRPORT && first->type != TYPE_DIRLINK))
        return;
    const tagDIRSOC* entry = dirPL_dirSoc(first);
    collectRouteTargets(hostCu_, chpid_, &targetSockets_, &targets_);
    for (size_t t = targets_.size(); t-- > 0;) {
        const tagDIRSOC* socket = targetSockets_[t];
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
    Route route;
    std::set<const tagDIR*> visited;
    bool permittedOnly = !stopAtFirst;
    followFabric(&route, start_, entry, &visited, permittedOnly);
    if (!found && permittedOnly)
        followFabric(&route, start_, entry, &visited, false);
}

bool LurkeRouteSearcher::matchDirectConnection(const tagHEADER* first)
{
    bool direct = false;
    if (first->type == TYPE_CUINT)
        direct = cuInt_findSegment(reinterpret_cast<const tagCUINT*>(first)) == routeParts_segment(hostCu_);
    else if (first->type == TYPE_PATH && HCu_isCTC(hostCu_) && start_->type == TYPE_PATH) {
        const tagHCHPID* partner = path_findHChpid(reinterpret_cast<const tagPATH*>(first));
        direct = partner != nullptr && HChpid_canTalkToCTC(chpid_, partner);
    }
    if (!direct)
        return false;
    found = true;
    if (!stopAtFirst) {
        Route& route = list_->appendEmpty();
        route.push(start_);
        route.push(first);
    }
    return true;
}

bool LurkeRouteSearcher::switchMatchesLinkAddress(const tagDIR* dir) const
{
    const tagHSWITCH* hs = dir->lpHSwitch;
    if (hs == nullptr)
        return false;
    if (twoByte_)
        return hs->eSwitchAddrPresent == 'Y' && hs->ulSwitchAddr == ((linkAddress_ >> 8) & 0xFF);
    PHYSREC_CHECK(chpid_, TYPE_HCHPID);
    return chpid_->eDynamicSwIdPresent == 'Y' && chpid_->ulDynamicSwId == hs->ulSwitchNum;
}

void LurkeRouteSearcher::followFabric(Route* route, const tagHEADER* previous, const tagDIRSOC* socket,
                                      std::set<const tagDIR*>* visited, bool permittedOnly)
{
    route->setAllSwitchesDynamic(true);
    route->push(previous);
    route->push(socket->lpDirPL);
    const tagDIR* dir = socket->lpDir;
    if (targetDirs_.count(dir) != 0) {
        // The hop inside the target director is not tested.
        for (size_t t = 0; t < targets_.size(); ++t) {
            if (targetSockets_[t]->lpDir != dir)
                continue;
            route->push(targetSockets_[t]->lpDirPL);
            route->push(targets_[t]);
            found = true;
            if (!stopAtFirst)
                list_->append(*route);
            route->pop();
            route->pop();
        }
    } else {
        visited->insert(dir);
        std::vector<tagDIR*> chainedDirs;
        dir_getChainedDirs(dir, &chainedDirs);
        for (size_t d = 0; d < chainedDirs.size() && !(found && stopAtFirst); ++d) {
            if (visited->count(chainedDirs[d]) != 0)
                continue;
            std::vector<tagDIRPORT*> ports;
            dir_getDirPortsToDir(dir, chainedDirs[d], &ports);
            for (size_t p = 0; p < ports.size() && !(found && stopAtFirst); ++p) {
                if (permittedOnly && !dir_isConnectionPermitted(socket->lpDirPL, physrec_hdr(ports[p]), false))
                    continue;
                tagDIRPORT* chained = dirPort_findChainedDirPort(ports[p]);
                PHYSREC_CHECK(chained, TYPE_DIRPORT);
                followFabric(route, physrec_hdr(ports[p]), chained->lpDirSoc, visited, permittedOnly);
            }
        }
        visited->erase(dir);
    }
    route->pop();
    route->pop();
}
