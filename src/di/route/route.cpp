/*
 * Judges routes and stores them compactly. A route is a flat row of elements: the start, then an
 * entry and an exit for each director or switch crossed, then the end. IRoute answers questions on
 * such a row, and RouteList keeps the rows of its routes in shared blocks, where only the last
 * route can grow. Routes from searchStart_ on belong to the current search and can be narrowed or
 * discarded without touching earlier ones. RouteMarks turns finished routes into groups of a
 * start, a target, entries and hops.
 */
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

// The entry must already be known to be a port, as it is cast without a test; both callers check
// that first. The exit has to be a link of the same switch.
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
    // Stops at the first match.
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

void Route::pop()
{
    LOCALASSERT(!elements_.empty());
    elements_.pop_back();
    keepElements();
}

bool IRoute::mayBeDynamic(const tagDIRSOC* entry) const
{
    // With no chosen director and the general flag off, no hop is dynamic.
    return allSwitchesDynamic_ || (dynamicDir_ != nullptr && entry->lpDir == dynamicDir_);
}

bool IRoute::isHopPermitted(const tagHEADER* entry, const tagHEADER* exit) const
{
    // On a director, the last argument is true only if the hop can't be dynamic. A crossbar switch
    // has no such choice and is asked by the port's and the link's index.
    if (isDirPlug(entry))
        return dir_isConnectionPermitted(entry, exit, !mayBeDynamic(dirHop(entry, exit).first));
    RECORD_CHECK(entry, TYPE_PORT);
    const auto* port = reinterpret_cast<const tagPORT*>(entry);
    const tagLINK* link = crossbarExit(entry, exit);
    return switch_isConnectionPermitted(port->lpSwitch, port_getIndex(port), link_getIndex(link));
}

bool IRoute::isPermitted() const
{
    const std::span<tagHEADER* const> items = elements();
    // Hops start at index 1 and take two elements each. Six elements give the hops (1,2) and
    // (3,4), with 0 as the start and 5 as the end. A route too short to hold a hop is permitted.
    for (size_t i = 1; i + 1 < items.size(); i += 2)
        if (!isHopPermitted(items[i], items[i + 1]))
            return false;
    return true;
}

// Stricter than isPermitted on a crossbar, where the link must be among the port's defined links.
// On a director, the hop must either be possibly dynamic or follow the entry socket's dedicated
// connection.
bool IRoute::isDefined() const
{
    const std::span<tagHEADER* const> items = elements();
    for (size_t i = 1; i + 1 < items.size(); i += 2) {
        const tagHEADER* entry = items[i];
        const tagHEADER* exit = items[i + 1];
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

bool IRoute::isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const
{
    auto [from, to] = dirHop(entry, exit);
    // A dedicated connection wins: such a hop is not dynamic even if all switches are taken as
    // dynamic. Both elements must be director plugs, since dirHop looks up their sockets.
    if (dirSoc_getDedicatedDirSoc(from) == to)
        return false;
    return mayBeDynamic(from);
}

bool IRoute::startsAtManagedChpid() const
{
    const std::span<tagHEADER* const> items = elements();
    if (items.empty() || items.front()->type != TYPE_PATH)
        return false;
    const tagHCHPID* chpid = path_findHChpid(reinterpret_cast<const tagPATH*>(items.front()));
    return chpid != nullptr && chpid->eManaged == 'Y';
}

bool IRoute::passesThrough(const void* object) const
{
    const std::span<tagHEADER* const> items = elements();
    const auto* header = static_cast<const tagHEADER*>(object);
    // Directors and switches are not looked for among the elements but through the plugs of each
    // hop. Testing the entry is enough, because the exit lies on the same one. Other objects are
    // matched by address, at any position.
    if (header->type == TYPE_DIR || header->type == TYPE_SWITCH) {
        for (size_t i = 1; i + 1 < items.size(); i += 2) {
            if (header->type == TYPE_DIR ? hopEntersDir(items[i], object) : hopEntersSwitch(items[i], object))
                return true;
        }
        return false;
    }
    return std::find(items.begin(), items.end(), object) != items.end();
}

RouteList::RouteList(const RouteList& other)
{
    *this = other;
}

RouteList& RouteList::operator=(const RouteList& other)
{
    // Without this test, a list assigned to itself would clear its own source.
    if (this == &other)
        return *this;
    routes_.clear();
    blocks_.clear();
    free_ = end_ = nullptr;
    // Routes are appended one by one because each points into its own list's blocks. Copying the
    // route records alone would leave them pointing into the other list.
    for (const ListedRoute& route : other.routes_)
        append(route);
    searchStart_ = other.searchStart_;
    return *this;
}

IRoute* RouteList::at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < size());
    return &routes_[static_cast<size_t>(index)];
}

ListedRoute& RouteList::append(const IRoute& route)
{
    return appendCopy(route.elements(), route);
}

ListedRoute& RouteList::appendCopy(std::span<tagHEADER* const> items, const IRoute& settings)
{
    // The new route has to be in the list before room is made, since roomForLast works on the last
    // route. Asking for the full size at once means the copy below can't run over the block.
    ListedRoute& copy = appendEmpty();
    roomForLast(items.size());
    free_ = std::copy(items.begin(), items.end(), free_);
    copy.size_ = static_cast<uint32_t>(items.size());
    copy.setDynamicDir(settings.dynamicDir());
    copy.setAllSwitchesDynamic(settings.allSwitchesDynamic());
    return copy;
}

ListedRoute& RouteList::appendEmpty()
{
    // The route starts at the free position, which is what later lets it grow in place.
    routes_.push_back(ListedRoute(free_));
    return routes_.back();
}

void RouteList::push(const void* element)
{
    // Only a route of the current search may grow.
    LOCALASSERT(routes_.size() > searchStart_);
    roomForLast(1);
    *free_++ = static_cast<tagHEADER*>(const_cast<void*>(element));
    ++routes_.back().size_;
}

// Makes sure the last route can take more elements without a gap. It must end exactly at free_; if
// the block has too little left, the route moves to a new block, while earlier routes stay where
// they are and keep their pointers.
void RouteList::roomForLast(size_t more)
{
    ListedRoute& route = routes_.back();
    LOCALASSERT(route.first_ + route.size_ == free_);
    if (static_cast<size_t>(end_ - free_) >= more)
        return;
    // 8192 elements are 64 KiB, under the allocator's least threshold for
    // mapping a chunk of its own.
    constexpr size_t FIRST_BLOCK = 16;
    constexpr size_t LARGEST_BLOCK = 8192;
    const size_t next = blocks_.empty() ? FIRST_BLOCK : std::min(2 * blocks_.back().size, LARGEST_BLOCK);
    // Blocks double from 16 to 8192 elements, but a long route gets twice what it needs. A first
    // request for 30 elements gives max(16, 60) = 60, and the next block is at least 120.
    const size_t size = std::max(next, 2 * (route.size_ + more));
    blocks_.push_back(Block{std::unique_ptr<tagHEADER*[]>(new tagHEADER*[size]), size});
    tagHEADER** room = blocks_.back().room.get();
    free_ = std::copy(route.first_, route.first_ + route.size_, room);
    end_ = room + size;
    route.first_ = room;
}

void RouteList::dropFrom(size_t index)
{
    LOCALASSERT(index <= routes_.size());
    if (index == routes_.size())
        return;
    // Must be read before the routes are erased; it marks where the room being given back begins.
    tagHEADER** first = routes_[index].first_;
    const auto holds = [first](const Block& block) {
        const auto at = reinterpret_cast<uintptr_t>(first);
        const auto begin = reinterpret_cast<uintptr_t>(block.room.get());
        // The end of the block is included, because an empty route appended to a full block starts
        // just past its last element. The addresses are compared as integers, as ordering pointers
        // of different arrays has no defined result.
        return at >= begin && at <= begin + block.size * sizeof(tagHEADER*);
    };
    // Blocks are added in order, so those behind the one holding the first dropped route serve
    // only dropped routes.
    while (!blocks_.empty() && !holds(blocks_.back()))
        blocks_.pop_back();
    if (blocks_.empty()) {
        free_ = end_ = nullptr;
    } else {
        free_ = first;
        end_ = blocks_.back().room.get() + blocks_.back().size;
    }
    routes_.erase(routes_.begin() + static_cast<std::ptrdiff_t>(index), routes_.end());
}

void RouteList::truncate()
{
    LOCALASSERT(routes_.size() >= searchStart_);
    dropFrom(searchStart_);
}

const void* RouteList::throughObject(const void* record)
{
    LOCALASSERT(record != nullptr);
    const auto* header = static_cast<const tagHEADER*>(record);
    // Routes hold interfaces and not connectors, so a connector is replaced by its logical
    // interface. The result can be null, in which case keepRoutesThrough leaves the list as it is.
    if (header->type == TYPE_CONNECTOR)
        return connector_getLogInterface(static_cast<const tagCONNECTOR*>(record));
    return record;
}

// The kept routes are appended again, in their order, after the room of
// the search's routes was given back.
void RouteList::keepRoutesThrough(const void* object)
{
    LOCALASSERT(object != nullptr && searchStart_ <= routes_.size());
    if (searchStart_ == routes_.size())
        return;
    object = throughObject(object);
    if (object == nullptr)
        return;
    // The elements are copied to a separate row because dropFrom may free the blocks they lie in.
    // After that, the kept records serve only for their sizes and settings, no longer for their
    // element pointers.
    std::vector<ListedRoute> kept;
    std::vector<tagHEADER*> items;
    for (size_t r = searchStart_; r < routes_.size(); ++r) {
        const ListedRoute& route = routes_[r];
        if (!route.passesThrough(object))
            continue;
        kept.push_back(route);
        const std::span<tagHEADER* const> elements = route.elements();
        items.insert(items.end(), elements.begin(), elements.end());
    }
    // If each route passes, nothing has to be moved.
    if (kept.size() == routes_.size() - searchStart_)
        return;
    dropFrom(searchStart_);
    size_t next = 0;
    for (const ListedRoute& route : kept) {
        // The routes' elements lie one after another in the copy: with sizes 4 and 6, the first is
        // read from 0 and the second from 4.
        appendCopy(std::span<tagHEADER* const>(items).subspan(next, route.size_), route);
        next += route.size_;
    }
}

RouteHop RouteMarks::hopOf(const IRoute& route, tagHEADER* entry, tagHEADER* exit)
{
    const tagHEADER* plug = entry;
    const tagHEADER* other = exit;
    // The swap serves only the test for a dynamic hop, which then gets the exit as its first plug
    // when the entry is a director link. The returned hop keeps the order of the route.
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
    // An empty route gives a group with null start and target; in a route of one element, both are
    // that element.
    RouteMarkGroup& group =
        addGroup(size > 0 ? route.at(0) : nullptr, size > 0 ? route.at(size - 1) : nullptr, permitted);
    // Entries are the odd positions and are recorded even if the route is not permitted; hops are
    // added only for a permitted one. Six elements give the entries 1, 3 and 5, where 5 is also
    // the target, and the hops (1,2) and (3,4).
    for (int32_t i = 1; i < size; i += 2)
        group.entries.push_back(route.at(i));
    if (permitted)
        for (int32_t i = 1; i + 1 < size; i += 2)
            group.hops.push_back(hopOf(route, route.at(i), route.at(i + 1)));
}
