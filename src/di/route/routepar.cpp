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
    held_.words.clear();
    heldAt_.clear();
    numbers_.clear();
    definedLinks_.clear();
    elementSet_.clear();
    frames_.clear();
    shared_.clear();
    elements_.clear();
    firstHops_.clear();
    marks_ = SubtreeMarks{};
    Route route;
    followObject(&route, physrec_hdr(startPath_), true);
    LOCALASSERT(route.size() == 0);
    if (elementsOnly)
        appendElementRoutes();
    if (marksOut != nullptr) {
        marks_.tidy();
        appendMarks(route);
    }
}

// One group for each target and permission; the hops
// go with the first permitted group, since their marks do not depend on the
// target.
void ParallelRouteSearcher::appendMarks(const Route& route)
{
    bool hopsGiven = false;
    std::vector<RouteHop> hops;
    for (const auto& [entry, exit] : marks_.hops)
        hops.push_back(RouteMarks::hopOf(route, entry, exit));
    for (const auto& [target, allowed] : marks_.ends) {
        RouteMarkGroup& group = marksOut->addGroup(physrec_hdr(startPath_), target, allowed);
        for (const auto& [element, to, routeAllowed] : marks_.entries)
            if (to == target && routeAllowed == allowed)
                group.entries.push_back(element);
        if (allowed && !hopsGiven) {
            group.hops = std::move(hops);
            hopsGiven = true;
        }
    }
}

// One route for each first hop, with every element found: a first hop
// that is a channel path stays second, and a route of two elements stays
// one of two (every route ends at a CU interface, so no route of two has a
// channel path second).
void ParallelRouteSearcher::appendElementRoutes()
{
    for (tagHEADER* hop : firstHops_) {
        list_->appendEmpty();
        list_->push(startPath_);
        list_->push(hop);
        for (tagHEADER* element : elements_)
            if (element != hop && element != physrec_hdr(startPath_))
                list_->push(element);
    }
}

void ParallelRouteSearcher::recordFound(const Route& route, const Subtree* tree, tagHEADER* object)
{
    if (marksOut != nullptr) {
        recordMarks(route, tree, object);
        return;
    }
    const std::span<tagHEADER* const> path = route.elements();
    if (path.size() >= 2 && std::find(firstHops_.begin(), firstHops_.end(), path[1]) == firstHops_.end())
        firstHops_.push_back(path[1]);
    // What a kept subtree found below was recorded when it was searched.
    for (tagHEADER* element : path)
        if (elementSet_.insert(element))
            elements_.push_back(element);
}

namespace {

template <class T> void sortUnique(std::vector<T>* items)
{
    std::sort(items->begin(), items->end());
    items->erase(std::unique(items->begin(), items->end()), items->end());
}

// What a route found, or a subtree searched or reached again, adds to the
// marks of the subtree starting at `depth` (the search itself starts at 0)
// that holds it: the route so far, with `extra` after it when the subtree
// below was entered at a link not yet on the route; below it the routes
// that reached the targets of `ends`, each with whether its hops below are
// permitted, and whose own marks are `below` (null when the route ends at
// its target). Routes grow by entry and exit pairs, so the entries stand
// at odd positions.
template <class Marks>
void addFound(Marks* into, size_t depth, const Route& route, tagHEADER* extra,
              const std::vector<std::pair<tagHEADER*, bool>>& ends, const Marks* below)
{
    const std::span<tagHEADER* const> elements = route.elements();
    const size_t size = elements.size() + (extra != nullptr ? 1 : 0);
    const auto at = [&](size_t i) { return i < elements.size() ? elements[i] : extra; };
    const size_t firstHop = into->ownsEntryHop ? depth - 1 : depth + 1;
    bool prefixPermitted = true;
    for (size_t i = firstHop; i + 1 < size && prefixPermitted; i += 2)
        prefixPermitted = route.isHopPermitted(at(i), at(i + 1));
    for (const auto& [target, permittedBelow] : ends) {
        const bool permitted = prefixPermitted && permittedBelow;
        into->ends.emplace_back(target, permitted);
        for (size_t i = depth + 1; i < size; i += 2)
            into->entries.emplace_back(at(i), target, permitted);
        if (permitted)
            for (size_t i = firstHop; i + 1 < size; i += 2)
                into->hops.emplace_back(at(i), at(i + 1));
    }
    if (below == nullptr)
        return;
    for (const auto& [element, target, permitted] : below->entries)
        into->entries.emplace_back(element, target, prefixPermitted && permitted);
    if (prefixPermitted)
        into->hops.insert(into->hops.end(), below->hops.begin(), below->hops.end());
}

} // namespace

void ParallelRouteSearcher::SubtreeMarks::tidy()
{
    sortUnique(&entries);
    sortUnique(&hops);
    sortUnique(&ends);
}

// Into the innermost open subtree, or the search's own marks; a subtree
// passes its marks on to the one around it when its search ends.
void ParallelRouteSearcher::recordMarks(const Route& route, const Subtree* tree, tagHEADER* object)
{
    LOCALASSERT(route.size() % 2 == 0);
    SubtreeMarks* into = frames_.empty() ? &marks_ : &frames_.back().tree.marks;
    const size_t depth = frames_.empty() ? 0 : frames_.back().depth;
    if (tree == nullptr) {
        const std::vector<std::pair<tagHEADER*, bool>> end{{route.elements().back(), true}};
        addFound(into, depth, route, nullptr, end, static_cast<const SubtreeMarks*>(nullptr));
        return;
    }
    tagHEADER* extra = tree->marks.ownsEntryHop ? nullptr : object;
    addFound(into, depth, route, extra, tree->marks.ends, &tree->marks);
}

// A held port or switch taken with `level` frames open blocked a check:
// the frames opened after it depend on the way they were reached.
void ParallelRouteSearcher::blockedFrom(size_t level)
{
    for (size_t i = level; i < frames_.size(); ++i)
        frames_[i].blocked = true;
}

bool ParallelRouteSearcher::usable(const Subtree& tree) const
{
    return !tree.checked.meets(held_);
}

// The enclosing frame checked what the subtree checked.
void ParallelRouteSearcher::noteChecked(const Subtree& tree)
{
    if (!frames_.empty())
        frames_.back().tree.checked.addAll(tree.checked);
}

uint32_t ParallelRouteSearcher::numberOf(const void* item)
{
    if (const uint32_t* number = numbers_.find(item))
        return *number;
    const auto number = static_cast<uint32_t>(heldAt_.size());
    numbers_.insert(item, number);
    heldAt_.push_back(0);
    return number;
}

// The open subtree checked the port or switch; false when it is held
// already, which blocks the frames opened since it was taken.
bool ParallelRouteSearcher::take(uint32_t number)
{
    if (!frames_.empty())
        frames_.back().tree.checked.add(number);
    if (held_.has(number)) {
        blockedFrom(heldAt_[number]);
        return false;
    }
    held_.add(number);
    heldAt_[number] = frames_.size();
    return true;
}

bool ParallelRouteSearcher::followObject(Route* route, tagHEADER* object, bool widen)
{
    if (!sharing() || route->size() == 0 || object->type == TYPE_CUINT)
        return followOnce(route, object, widen);
    return followShared(route, object, widen);
}

bool ParallelRouteSearcher::followShared(Route* route, tagHEADER* object, bool widen)
{
    const auto key = std::make_tuple(static_cast<const tagHEADER*>(object), widen, chainedDepth_);
    const auto kept = shared_.find(key);
    if (kept != shared_.end() && usable(kept->second)) {
        const Subtree& tree = kept->second;
        if (tree.result) {
            found = true;
            recordFound(*route, &tree, object);
        }
        noteChecked(tree);
        return tree.result;
    }
    frames_.push_back(Frame{static_cast<size_t>(route->size()), false, {}});
    frames_.back().tree.marks.ownsEntryHop = route->size() > 0 && route->at(route->size() - 1) == object;
    const bool result = followOnce(route, object, widen);
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    frame.tree.result = result;
    if (marksOut != nullptr) {
        frame.tree.marks.tidy();
        if (result)
            recordMarks(*route, &frame.tree, object);
    }
    noteChecked(frame.tree);
    if (!frame.blocked)
        shared_[key] = std::move(frame.tree);
    return result;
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

bool ParallelRouteSearcher::followOnce(Route* route, tagHEADER* object, bool widen)
{
    switch (object->type) {
    case TYPE_CUINT:
        if (cuInt_findSegment(reinterpret_cast<const tagCUINT*>(object)) != segment_)
            return false;
        found = true;
        if (sharing())
            recordFound(*route, nullptr, object);
        else if (!stopAtFirst)
            list_->append(*route);
        return true;
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH: {
        // Widened, a source whose ends are all CU interfaces finds what it
        // found narrow: its retry is skipped.
        bool widens = false;
        return followCableSource(route, object, false, &widens) ||
               (widen && widens && followCableSource(route, object, true, nullptr));
    }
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

bool ParallelRouteSearcher::followLinks(Route* route, const tagSWITCH* crossbar, uint32_t links, bool widen)
{
    bool result = false;
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i) {
        if ((links & (uint32_t{1} << i)) == 0)
            continue;
        if (followObject(route, physrec_hdr(crossbar->lpLinks[i]), widen))
            result = true;
        if (result && stopAtFirst)
            break;
    }
    return result;
}

uint32_t ParallelRouteSearcher::definedLinks(uint32_t number, const tagPORT* port)
{
    if (number >= definedLinks_.size())
        definedLinks_.resize(number + 1);
    std::optional<uint32_t>& links = definedLinks_[number];
    if (!links) {
        const tagSWITCH* crossbar = port->lpSwitch;
        LOCALASSERT(crossbar->lLinkCount >= 0 && crossbar->lLinkCount <= 32);
        const int32_t index = port_getIndex(port);
        links = 0;
        for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
            if (switch_isConnectionDefined(crossbar, index, i))
                *links |= uint32_t{1} << i;
    }
    return *links;
}

// The links the shown configuration defines for the port first, the
// others only widened and when none of those leads on; each in link order.
bool ParallelRouteSearcher::followCrossbarPort(Route* route, tagPORT* port, bool widen)
{
    const uint32_t portNumber = numberOf(port);
    if (!take(portNumber))
        return false;
    const uint32_t defined = definedLinks(portNumber, port);
    const tagSWITCH* crossbar = port->lpSwitch;
    bool result = followLinks(route, crossbar, defined, widen);
    if (!result && widen) {
        const uint32_t switchNumber = numberOf(crossbar);
        if (take(switchNumber)) {
            result = followLinks(route, crossbar, ~defined, widen);
            held_.remove(switchNumber);
        }
    }
    held_.remove(portNumber);
    return result;
}

bool ParallelRouteSearcher::followCableSource(Route* route, tagHEADER* source, bool widen, bool* widens)
{
    bool result = false;
    for (int32_t index = 0;; ++index) {
        tagHEADER* sub = cableSrc_logSub(source, index);
        if (sub == nullptr)
            break;
        if (widens != nullptr && sub->type != TYPE_CUINT)
            *widens = true;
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
    RECORD_CHECK(plug, TYPE_DIRPORT);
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
