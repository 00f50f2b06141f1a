// Routes through the physical model: a route runs from a channel path
// through director entry and exit pairs to a CU interface. The queries
// answer from a route table that is set beforehand, until the route search
// over directors answers them.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

class IRoute {
public:
    virtual ~IRoute() = default;
    virtual int32_t size() const = 0;
    virtual tagHEADER* at(int32_t index) const = 0;
    virtual bool isPermitted() const = 0;
    virtual bool isDefined() const = 0;
    // The hop from the entry to the exit element is a dynamic connection of
    // a director.
    virtual bool isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const = 0;
    virtual bool startsAtManagedChpid() const = 0;
};

class IRouteList {
public:
    virtual ~IRouteList() = default;
    virtual int32_t size() const = 0;
    virtual IRoute* at(int32_t index) = 0;
    // Drops the routes that do not run through the object; for a CU
    // interface, those that do not end at it.
    virtual void keepRoutesThrough(const void* object) = 0;
};

struct Route final : IRoute {
    std::vector<tagHEADER*> elements;
    bool permitted = true;
    bool defined = false;
    bool managed = false;
    std::set<std::pair<const tagHEADER*, const tagHEADER*>> dynamicHops;

    int32_t size() const override { return static_cast<int32_t>(elements.size()); }
    tagHEADER* at(int32_t index) const override;
    bool isPermitted() const override { return permitted; }
    bool isDefined() const override { return defined; }
    bool isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const override;
    bool startsAtManagedChpid() const override { return managed; }
};

struct RouteList final : IRouteList {
    std::vector<Route> routes;

    int32_t size() const override { return static_cast<int32_t>(routes.size()); }
    IRoute* at(int32_t index) override;
    void keepRoutesThrough(const void* object) override;
};

// The queries; each new list belongs to the caller.
bool cuIntCu_hasARoute(const tagCUINTCU* link);
std::unique_ptr<IRouteList> HCuChpids_getRoutesForOne(const void* hostLink, const void* through);
std::unique_ptr<IRouteList> cuIntCu_getProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t portAddress,
                                                      const tagDIR* dir);
// Adds, for the segment of every CU interface of the list, the CU-CHPID
// links of its control units' host CUs and the remote-copy links of its CU
// interfaces; the list's size. Adding may move it: its handle comes back.
int32_t cuIntSet_collectHCuChpids(OCL cuInts, OCL* hostLinks, int32_t flag);

// The route table.
void route_setLinkRoutes(const void* hostLink, std::vector<Route> routes);
void route_setProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t portAddress, const tagDIR* dir,
                             std::vector<Route> routes);
void route_clearTable();
