#include <algorithm>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/relsets.h"
#include "di/routesearch.h"
#include "di/switch.h"
#include "routeparts.h"

ParallelRouteSearcher::ParallelRouteSearcher(const tagHCUCHPID* attachment)
    : ParallelRouteSearcher(routeParts_attachment(attachment)->lpHChpid, attachment->lpHCu)
{
}

ParallelRouteSearcher::ParallelRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu)
    : startPath_(routeParts_path(chpid)), segment_(routeParts_segment(hostCu))
{
    segmentDirLinks_.reserve(32);
}

void ParallelRouteSearcher::search(RouteList* list)
{
    list_ = list;
    chainedDepth_ = 0;
    segmentDirLinks_.clear();
    segmentDirLinksLoaded_ = false;
    visitedPorts_.clear();
    widenedSwitches_.clear();
    Route route;
    followObject(&route, physrec_hdr(startPath_), true);
    LOCALASSERT(route.size() == 0);
}

const std::vector<tagDIRLINK*>& ParallelRouteSearcher::segmentDirLinks()
{
    if (!segmentDirLinksLoaded_) {
        OCL links = ocl_new(32);
        segment_dirLinkSet(segment_, &links);
        segmentDirLinks_ = routeParts_take<tagDIRLINK>(links);
        segmentDirLinksLoaded_ = true;
    }
    return segmentDirLinks_;
}

bool ParallelRouteSearcher::followObject(Route* route, tagHEADER* object, bool widen)
{
    switch (object->type) {
    case TYPE_CUINT:
        if (cuInt_findSegment(reinterpret_cast<const tagCUINT*>(object)) != segment_)
            return false;
        found = true;
        if (!stopAtFirst)
            list_->append(*route);
        return true;
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        return followCableSource(route, object, false) || (widen && followCableSource(route, object, true));
    case TYPE_DIRPORT:
        return followDirectorPort(route, reinterpret_cast<tagDIRPORT*>(object), widen);
    case TYPE_PORT:
        return followCrossbarPort(route, reinterpret_cast<tagPORT*>(object), widen);
    default:
        LOCALASSERT(false);
        return false;
    }
}

bool ParallelRouteSearcher::followDirectorPort(Route* route, tagDIRPORT* port, bool widen)
{
    tagHEADER* dedicated = dirPort_getDedicatedDirPL(port);
    if (dedicated != nullptr && followDirectorPlug(route, dedicated, widen))
        return true;
    if (!widen)
        return false;
    const tagDIR* dir = port->lpDirSoc->lpDir;
    bool result = false;
    for (tagDIRLINK* link : segmentDirLinks()) {
        if (link->lpDirSoc->lpDir != dir || physrec_hdr(link) == dedicated)
            continue;
        // The hop is this port and the link, which the cable source step
        // appends in front of the link's cable.
        if (followObject(route, physrec_hdr(link), widen))
            result = true;
        if (result && stopAtFirst)
            return true;
    }
    if (result || chainedDepth_ != 0)
        return result;
    OCL ports = ocl_new(16);
    dir_dirPortSet(dir, &ports);
    for (tagDIRPORT* other : routeParts_take<tagDIRPORT>(ports)) {
        if (other == port || physrec_hdr(other) == dedicated)
            continue;
        if (followDirectorPlug(route, physrec_hdr(other), widen))
            result = true;
        if (result && stopAtFirst)
            return true;
    }
    return result;
}

bool ParallelRouteSearcher::followLinks(Route* route, const std::vector<tagLINK*>& links, bool widen)
{
    bool result = false;
    for (tagLINK* link : links) {
        if (followObject(route, physrec_hdr(link), widen))
            result = true;
        if (result && stopAtFirst)
            break;
    }
    return result;
}

bool ParallelRouteSearcher::followCrossbarPort(Route* route, tagPORT* port, bool widen)
{
    if (!visitedPorts_.insert(port).second)
        return false;
    OCL definedList = ocl_new(8);
    port_definedLinkSet(port, &definedList);
    std::vector<tagLINK*> defined = routeParts_take<tagLINK>(definedList);
    bool result = followLinks(route, defined, widen);
    if (!result && widen && widenedSwitches_.insert(port->lpSwitch).second) {
        std::vector<tagLINK*> others;
        const tagSWITCH* crossbar = port->lpSwitch;
        for (int32_t i = 0; i < crossbar->lLinkCount; ++i) {
            tagLINK* link = crossbar->lpLinks[i];
            if (std::find(defined.begin(), defined.end(), link) == defined.end())
                others.push_back(link);
        }
        result = followLinks(route, others, widen);
        widenedSwitches_.erase(crossbar);
    }
    visitedPorts_.erase(port);
    return result;
}

bool ParallelRouteSearcher::followCableSource(Route* route, tagHEADER* source, bool widen)
{
    bool result = false;
    for (int32_t index = 0;; ++index) {
        tagHEADER* sub = cableSrc_logSub(source, index);
        if (sub == nullptr)
            break;
        if (!stopAtFirst) {
            route->push(source);
            route->push(sub);
        }
        bool r = followObject(route, sub, widen);
        if (!stopAtFirst) {
            route->pop();
            route->pop();
        }
        if (r)
            result = true;
        if (result && stopAtFirst)
            break;
    }
    return result;
}

bool ParallelRouteSearcher::followDirectorPlug(Route* route, tagHEADER* plug, bool widen)
{
    if (plug->type == TYPE_DIRLINK)
        return followObject(route, plug, widen);
    PHYSREC_CHECK(plug, TYPE_DIRPORT);
    if (chainedDepth_ >= 1)
        return false;
    tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(plug));
    if (chained == nullptr)
        return false;
    ++chainedDepth_;
    if (!stopAtFirst) {
        route->push(plug);
        route->push(chained);
    }
    bool r = followObject(route, physrec_hdr(chained), widen);
    if (!stopAtFirst) {
        route->pop();
        route->pop();
    }
    --chainedDepth_;
    return r;
}
