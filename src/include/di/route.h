// Routes through the physical model: a route runs from a channel path (or a
// CU interface) through director and crossbar hops to its target, a CU
// interface or a partner channel path. Element 0 is the start, then come
// the hops as entry and exit pairs (1, 2), (3, 4), ..., and the last element
// is the target. Routes are values and are never saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/records.h"

// A route's elements and what they answer. The elements are kept by a
// Route or, for a route of a list, by the list (ListedRoute); the answers
// are the same code for both and need no call through a table, as a full
// route list of a large installation asks them of millions of routes.
class IRoute {
public:
    int32_t size() const { return static_cast<int32_t>(size_); }
    tagHEADER* at(int32_t index) const
    {
        LOCALASSERT(index >= 0 && index < size());
        return first_[index];
    }
    std::span<tagHEADER* const> elements() const { return {first_, size_}; }
    // Every hop is allowed by the port configurations.
    bool isPermitted() const;
    // Every static hop exists in the configuration.
    bool isDefined() const;
    // The hop from the entry to the exit plug is a dynamic connection of
    // its director.
    bool isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const;
    bool startsAtManagedChpid() const;
    // The one hop from the entry to the exit is allowed by the port
    // configurations.
    bool isHopPermitted(const tagHEADER* entry, const tagHEADER* exit) const;
    // Whether the route passes through the object, as the filters of the
    // route lists look for it (RouteList::throughObject).
    bool passesThrough(const void* object) const;
    tagDIR* dynamicDir() const { return dynamicDir_; }
    bool allSwitchesDynamic() const { return allSwitchesDynamic_; }

protected:
    IRoute() = default;
    IRoute(const IRoute&) = default;
    IRoute& operator=(const IRoute&) = default;
    // Routes belong to their owner and are never deleted through here.
    ~IRoute() = default;

    // For the searchers.
    void setDynamicDir(tagDIR* dir) { dynamicDir_ = dir; }
    void setAllSwitchesDynamic(bool all) { allSwitchesDynamic_ = all; }

    tagHEADER** first_ = nullptr;
    tagDIR* dynamicDir_ = nullptr;
    uint32_t size_ = 0;
    bool allSwitchesDynamic_ = false;

private:
    // The hop on this director may be switched dynamically.
    bool mayBeDynamic(const tagDIRSOC* entry) const;
};

// A route that keeps its own elements: the one a searcher grows and shrinks
// as it walks, or one made on its own.
class Route final : public IRoute {
public:
    Route() = default;
    Route(const Route& other) : IRoute(other), elements_(other.elements_) { keepElements(); }
    Route& operator=(const Route& other)
    {
        IRoute::operator=(other);
        elements_ = other.elements_;
        keepElements();
        return *this;
    }
    void push(const void* element)
    {
        elements_.push_back(static_cast<tagHEADER*>(const_cast<void*>(element)));
        keepElements();
    }
    void pop();
    using IRoute::setAllSwitchesDynamic;
    using IRoute::setDynamicDir;

private:
    void keepElements()
    {
        first_ = elements_.data();
        size_ = static_cast<uint32_t>(elements_.size());
    }

    std::vector<tagHEADER*> elements_;
};

// A route of a list: a range of the room its list keeps for the elements
// of all its routes, so that a list of thousands of routes is not thousands
// of allocations.
class ListedRoute final : public IRoute {
public:
    using IRoute::setDynamicDir;

private:
    friend class RouteList;
    explicit ListedRoute(tagHEADER** first) { first_ = first; }
};

class IRouteList {
public:
    virtual ~IRouteList() = default;
    virtual int32_t size() const = 0;
    virtual IRoute* at(int32_t index) = 0;
    // Drops, among the routes of the current search, those that do not pass
    // through the object (a director or crossbar switch at one of its hops,
    // a connector's logical interface or any element).
    virtual void keepRoutesThrough(const void* object) = 0;
};

class RouteList final : public IRouteList {
public:
    RouteList() = default;
    // A copy's routes are ranges of the copy's own blocks.
    RouteList(const RouteList& other);
    RouteList& operator=(const RouteList& other);

    int32_t size() const override { return static_cast<int32_t>(routes_.size()); }
    IRoute* at(int32_t index) override;
    void keepRoutesThrough(const void* object) override;
    // What a route must pass through to be kept for the record: a director
    // or crossbar switch at one of its hops, a connector's logical interface
    // or any element; null for a connector without one (every route is kept).
    static const void* throughObject(const void* record);

    // For the search run and the searchers: the routes from the search start
    // on belong to the current search. A returned reference lasts until the
    // list changes.
    void beginSearch() { searchStart_ = routes_.size(); }
    void resetSearchStart() { searchStart_ = 0; }
    size_t searchStart() const { return searchStart_; }
    ListedRoute& append(const IRoute& route);
    ListedRoute& appendEmpty();
    // Adds the element at the end of the last route, which must belong to
    // the current search.
    void push(const void* element);
    void truncate();

private:
    // A route of the elements, with the dynamic settings of the other.
    ListedRoute& appendCopy(std::span<tagHEADER* const> items, const IRoute& settings);
    // Room for at least `more` elements after those of the last route,
    // which moves to a new block when its block is full.
    void roomForLast(size_t more);
    // Drops the routes from the index on and gives back the room of their
    // elements: the blocks after the one the first of them starts in, and
    // that block from there on.
    void dropFrom(size_t index);

    // The elements of the routes in blocks that never move, each route's
    // in one block, after those of the route before it. Each block is twice
    // the one before, up to a size that keeps it out of the allocator's
    // mapped chunks.
    struct Block {
        std::unique_ptr<tagHEADER*[]> room;
        size_t size = 0;
    };
    std::vector<Block> blocks_;
    // The first free place of the last block, and its end.
    tagHEADER** free_ = nullptr;
    tagHEADER** end_ = nullptr;
    std::vector<ListedRoute> routes_;
    size_t searchStart_ = 0;
};

// A hop of a permitted route as the selection marks it, with whether it is
// a dynamic connection of its director (IRoute::isDynamicHop of the pair
// with its director link, if any, second).
struct RouteHop {
    tagHEADER* entry = nullptr;
    tagHEADER* exit = nullptr;
    bool dynamic = false;
};

// What routes from one start to one target, all permitted or all not, give
// the selection marks: the elements at their entry positions (1, 3, ...,
// the target last) and, when permitted, their hops.
struct RouteMarkGroup {
    tagHEADER* start = nullptr;
    tagHEADER* target = nullptr;
    bool permitted = false;
    std::vector<tagHEADER*> entries;
    std::vector<RouteHop> hops;
};

// The groups of a route query in the order they are marked: a listed route
// is one group; a search that shares what it found below an object gives
// each entry element once per target and permission instead.
class RouteMarks {
public:
    void addRoute(const IRoute& route);
    RouteMarkGroup& addGroup(tagHEADER* start, tagHEADER* target, bool permitted);
    const std::vector<RouteMarkGroup>& groups() const { return groups_; }
    // The hop between two consecutive elements of a route.
    static RouteHop hopOf(const IRoute& route, tagHEADER* entry, tagHEADER* exit);

private:
    std::vector<RouteMarkGroup> groups_;
};

struct tagSCTCCPINFO;

// The route queries; each new list belongs to the caller. A CU-CHPID list
// holds, in any mix, CU-CHPID attachments, CU-interface links and pairs of a
// managed host CHPID followed by a host CU it may float to.

// The routes of every entry, in entry order, each entry's routes kept to
// those through the record when one is given.
std::unique_ptr<IRouteList> HCuChpids_getRoutes(OCL hostLinks, const void* through);
// What the routes of every entry, in entry order, give the selection marks;
// a parallel attachment's routes through crossbar cascades are not listed
// one by one (BaseRouteSearcher::getRouteMarks).
std::unique_ptr<RouteMarks> HCuChpids_getRouteMarks(OCL hostLinks);
// The same for one entry, an attachment or a CU-interface link.
std::unique_ptr<IRouteList> HCuChpids_getRoutesForOne(const void* hostLink, const void* through);
std::unique_ptr<IRouteList> HCuChpid_getRoutes(const tagHCUCHPID* attachment, const void* through);
// Routes that hold every element of the attachment's routes, for marking
// what lies on some route (BaseRouteSearcher::getRouteElements).
std::unique_ptr<IRouteList> HCuChpid_getRouteElements(const tagHCUCHPID* attachment);
// The routes of the first attachment of each side that belongs to the
// serial CTC connection.
std::unique_ptr<IRouteList> SCTCCPInfo_getRoutes(const tagSCTCCPINFO* connection);

// Existence tests; they build no route list.
int32_t HCuChpid_hasARoute(const tagHCUCHPID* attachment);
bool cuIntCu_hasARoute(const tagCUINTCU* link);
bool HChpidCu_hasAFloatingRoute(const tagHCHPID* chpid, const tagHCU* hostCu);
// A proposed route of the CHPID to the control unit with these values
// passes through the CU interface.
bool HCu_isHChpidDefinedViaCuInt(const tagHCU* hostCu, const tagHCHPID* chpid, const tagCUINT* cuInt,
                                 bool useLinkAddress, uint32_t linkAddress, bool twoByte);
// Some CU-CHPID link of the control unit (any CHPID, in view or not) has a
// route through the CU interface.
bool HCu_hasChpidsDefinedViaCuInt(const tagHCU* hostCu, const tagCUINT* cuInt);
// 1 when a route of the attachment is permitted; 0 also without a route.
int32_t HCuChpid_isPermitted(const tagHCUCHPID* attachment);
// 1 when an attachment of the CU whose CHPID is in the current view has no
// route, counting a spanned CHPID's other instances as carriers.
int32_t HCu_hasMissingRoutes(const tagHCU* hostCu);
// 1 when an attachment of the CHPID, in view or not, has no route.
int32_t HChpid_hasMissingRoutes(const tagHCHPID* chpid);
// 1 when an attachment of the CU whose CHPID is in the current view is not
// permitted; a route-less attachment is not permitted.
int32_t HCu_hasUnpermittedRoutes(const tagHCU* hostCu);
int32_t HChpid_hasUnpermittedRoutes(const tagHCHPID* chpid);
