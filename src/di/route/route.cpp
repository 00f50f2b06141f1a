#include "di/route.h"

#include <algorithm>

#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/switch.h"
#include "objs/ocl.h"
#include "physrec.h"

namespace {

bool isDirPlug(const tagHEADER* element)
{
    return element->type == TYPE_DIRPORT || element->type == TYPE_DIRLINK;
}

// The entry and exit sockets of a director hop, which must share their
// director.
std::pair<const tagDIRSOC*, const tagDIRSOC*> dirHop(const tagHEADER* entry, const tagHEADER* exit)
{
    const tagDIRSOC* from = dirPL_dirSoc(entry);
    const tagDIRSOC* to = dirPL_dirSoc(exit);
    LOCALASSERT(from->lpDir == to->lpDir);
    return {from, to};
}

const tagLINK* crossbarExit(const tagHEADER* entry, const tagHEADER* exit)
{
    RECORD_CHECK(exit, TYPE_LINK);
    const auto* link = reinterpret_cast<const tagLINK*>(exit);
    LOCALASSERT(link->lpSwitch == reinterpret_cast<const tagPORT*>(entry)->lpSwitch);
    return link;
}

bool isDefinedLink(const tagPORT* port, const tagLINK* link)
{
    OCL links = ocl_new(8);
    port_definedLinkSet(port, &links);
    bool defined = false;
    for (int32_t i = 0; i < ocl_size(links) && !defined; ++i)
        defined = reinterpret_cast<const tagLINK*>(ocl_at(links, i)) == link;
    ocl_del(links);
    return defined;
}

// Whether a hop of the route (its entry element) lies on the director or
// crossbar switch.
bool hopEntersDir(const tagHEADER* entry, const void* dir)
{
    return isDirPlug(entry) && dirPL_dirSoc(entry)->lpDir == dir;
}

bool hopEntersSwitch(const tagHEADER* entry, const void* crossbar)
{
    if (entry->type == TYPE_PORT)
        return reinterpret_cast<const tagPORT*>(entry)->lpSwitch == crossbar;
    return entry->type == TYPE_LINK && reinterpret_cast<const tagLINK*>(entry)->lpSwitch == crossbar;
}

} // namespace

tagHEADER* Route::at(int32_t index) const
{
    LOCALASSERT(index >= 0 && index < size());
    return elements_[static_cast<size_t>(index)];
}

void Route::pop()
{
    LOCALASSERT(!elements_.empty());
    elements_.pop_back();
}

bool Route::mayBeDynamic(const tagDIRSOC* entry) const
{
    return allSwitchesDynamic_ || (dynamicDir_ != nullptr && entry->lpDir == dynamicDir_);
}

bool Route::isHopPermitted(const tagHEADER* entry, const tagHEADER* exit) const
{
    if (isDirPlug(entry))
        return dir_isConnectionPermitted(entry, exit, !mayBeDynamic(dirHop(entry, exit).first));
    RECORD_CHECK(entry, TYPE_PORT);
    const auto* port = reinterpret_cast<const tagPORT*>(entry);
    const tagLINK* link = crossbarExit(entry, exit);
    return switch_isConnectionPermitted(port->lpSwitch, port_getIndex(port), link_getIndex(link));
}

bool Route::isPermitted() const
{
    for (size_t i = 1; i + 1 < elements_.size(); i += 2)
        if (!isHopPermitted(elements_[i], elements_[i + 1]))
            return false;
    return true;
}

bool Route::isDefined() const
{
    for (size_t i = 1; i + 1 < elements_.size(); i += 2) {
        const tagHEADER* entry = elements_[i];
        const tagHEADER* exit = elements_[i + 1];
        bool defined = false;
        if (isDirPlug(entry)) {
            auto [from, to] = dirHop(entry, exit);
            defined = mayBeDynamic(from) || dirSoc_getDedicatedDirSoc(from) == to;
        } else {
            RECORD_CHECK(entry, TYPE_PORT);
            defined = isDefinedLink(reinterpret_cast<const tagPORT*>(entry), crossbarExit(entry, exit));
        }
        if (!defined)
            return false;
    }
    return true;
}

bool Route::isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const
{
    auto [from, to] = dirHop(entry, exit);
    if (dirSoc_getDedicatedDirSoc(from) == to)
        return false;
    return mayBeDynamic(from);
}

bool Route::startsAtManagedChpid() const
{
    if (elements_.empty() || elements_.front()->type != TYPE_PATH)
        return false;
    const tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(elements_.front()));
    return chpid != nullptr && chpid->eManaged == 'Y';
}

IRoute* RouteList::at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < size());
    return &routes_[static_cast<size_t>(index)];
}

Route& RouteList::append(const Route& route)
{
    routes_.push_back(route);
    return routes_.back();
}

Route& RouteList::appendEmpty()
{
    routes_.emplace_back();
    return routes_.back();
}

Route& RouteList::last()
{
    LOCALASSERT(routes_.size() > searchStart_);
    return routes_.back();
}

void RouteList::truncate()
{
    LOCALASSERT(routes_.size() >= searchStart_);
    routes_.resize(searchStart_);
}

const void* RouteList::throughObject(const void* record)
{
    LOCALASSERT(record != nullptr);
    const auto* header = static_cast<const tagHEADER*>(record);
    if (header->type == TYPE_CONNECTOR)
        return connector_getLogInterface(static_cast<const tagCONNECTOR*>(record));
    return record;
}

bool Route::passesThrough(const void* object) const
{
    const auto* header = static_cast<const tagHEADER*>(object);
    if (header->type == TYPE_DIR || header->type == TYPE_SWITCH) {
        for (size_t i = 1; i + 1 < elements_.size(); i += 2) {
            if (header->type == TYPE_DIR ? hopEntersDir(elements_[i], object) : hopEntersSwitch(elements_[i], object))
                return true;
        }
        return false;
    }
    return std::find(elements_.begin(), elements_.end(), object) != elements_.end();
}

void RouteList::keepRoutesThrough(const void* object)
{
    LOCALASSERT(object != nullptr && searchStart_ <= routes_.size());
    if (searchStart_ == routes_.size())
        return;
    object = throughObject(object);
    if (object == nullptr)
        return;
    for (size_t r = routes_.size(); r-- > searchStart_;) {
        if (!routes_[r].passesThrough(object))
            routes_.erase(routes_.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

RouteHop RouteMarks::hopOf(const IRoute& route, tagHEADER* entry, tagHEADER* exit)
{
    const tagHEADER* plug = entry;
    const tagHEADER* other = exit;
    if (plug->type == TYPE_DIRLINK)
        std::swap(plug, other);
    const bool dynamic = isDirPlug(plug) && isDirPlug(other) && route.isDynamicHop(plug, other);
    return RouteHop{entry, exit, dynamic};
}

RouteMarkGroup& RouteMarks::addGroup(tagHEADER* start, tagHEADER* target, bool permitted)
{
    groups_.emplace_back();
    RouteMarkGroup& group = groups_.back();
    group.start = start;
    group.target = target;
    group.permitted = permitted;
    return group;
}

void RouteMarks::addRoute(const IRoute& route)
{
    const int32_t size = route.size();
    const bool permitted = route.isPermitted();
    RouteMarkGroup& group =
        addGroup(size > 0 ? route.at(0) : nullptr, size > 0 ? route.at(size - 1) : nullptr, permitted);
    for (int32_t i = 1; i < size; i += 2)
        group.entries.push_back(route.at(i));
    if (permitted)
        for (int32_t i = 1; i + 1 < size; i += 2)
            group.hops.push_back(hopOf(route, route.at(i), route.at(i + 1)));
}
