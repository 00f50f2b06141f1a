// Routes through the physical model: a route runs from a channel path (or a
// CU interface) through director and crossbar hops to its target, a CU
// interface or a partner channel path. Element 0 is the start, then come
// the hops as entry and exit pairs (1, 2), (3, 4), ..., and the last element
// is the target. Routes are values and are never saved.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

class IRoute {
public:
    virtual int32_t size() const = 0;
    virtual tagHEADER* at(int32_t index) const = 0;
    // Every hop is allowed by the port configurations.
    virtual bool isPermitted() const = 0;
    // Every static hop exists in the configuration.
    virtual bool isDefined() const = 0;
    // The hop from the entry to the exit plug is a dynamic connection of
    // its director.
    virtual bool isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const = 0;
    virtual bool startsAtManagedChpid() const = 0;

protected:
    // Routes belong to their list and are never deleted through here.
    ~IRoute() = default;
};

class Route final : public IRoute {
public:
    int32_t size() const override { return static_cast<int32_t>(elements_.size()); }
    tagHEADER* at(int32_t index) const override;
    bool isPermitted() const override;
    bool isDefined() const override;
    bool isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const override;
    bool startsAtManagedChpid() const override;
    // The one hop from the entry to the exit is allowed by the port
    // configurations.
    bool isHopPermitted(const tagHEADER* entry, const tagHEADER* exit) const;

    // For the searchers.
    void push(const void* element) { elements_.push_back(static_cast<tagHEADER*>(const_cast<void*>(element))); }
    void pop();
    void setDynamicDir(tagDIR* dir) { dynamicDir_ = dir; }
    void setAllSwitchesDynamic(bool all) { allSwitchesDynamic_ = all; }
    tagDIR* dynamicDir() const { return dynamicDir_; }
    const std::vector<tagHEADER*>& elements() const { return elements_; }
    // Whether the route passes through the object, as the filters of the
    // route lists look for it (RouteList::throughObject).
    bool passesThrough(const void* object) const;

private:
    // The hop on this director may be switched dynamically.
    bool mayBeDynamic(const tagDIRSOC* entry) const;

    std::vector<tagHEADER*> elements_;
    tagDIR* dynamicDir_ = nullptr;
    bool allSwitchesDynamic_ = false;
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
    Route& append(const Route& route);
    Route& appendEmpty();
    Route& last();
    void truncate();

private:
    std::vector<Route> routes_;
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
