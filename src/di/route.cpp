/*
 * Answers route queries from a table held in memory instead of searching the model. The route_set
 * functions fill it, the queries look a key up and hand out a copy of the stored routes, and
 * route_clearTable empties it. A key without an entry gives an empty list, never a null one, so
 * callers can ask for the size straight away. Collecting the host links of a set of interfaces is
 * separate from this: it walks the segments and does not use the table.
 */
#include "di/route.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "di/find.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

using ProposedKey = std::tuple<const tagCUINT*, const tagHCU*, int32_t, const tagDIR*>;

// Both maps are keyed by record addresses, which are compared but not read. An entry therefore
// knows nothing about the contents or the lifetime of its record.
struct RouteTable {
    std::map<const void*, std::vector<Route>> linkRoutes;
    std::map<ProposedKey, std::vector<Route>> proposed;
};

RouteTable& table()
{
    static RouteTable routes;
    return routes;
}

// The routes are copied, so a caller can narrow its list with keepRoutesThrough and leave the
// table as it was.
std::unique_ptr<IRouteList> listOf(const std::vector<Route>* routes)
{
    auto list = std::make_unique<RouteList>();
    if (routes != nullptr)
        list->routes = *routes;
    return list;
}

// The result points into the map and is good only while the entry stays unchanged; the callers
// here copy from it at once.
template <class Map, class Key> const typename Map::mapped_type* lookUp(const Map& map, const Key& key)
{
    auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

} // namespace

tagHEADER* Route::at(int32_t index) const
{
    LOCALASSERT(index >= 0 && index < size());
    return elements[static_cast<size_t>(index)];
}

bool Route::isDynamicHop(const tagHEADER* entry, const tagHEADER* exit) const
{
    // The pair is ordered: a hop stored as {A, B} is not found when asked for as {B, A}.
    return dynamicHops.count({entry, exit}) != 0;
}

IRoute* RouteList::at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < size());
    return &routes[static_cast<size_t>(index)];
}

// A control unit interface must be the last element of a route to count, while any other object
// may stand anywhere in it. Routes with no elements are dropped in both cases.
void RouteList::keepRoutesThrough(const void* object)
{
    const bool cuInt = object != nullptr && static_cast<const tagHEADER*>(object)->type == TYPE_CUINT;
    std::erase_if(routes, [&](const Route& route) {
        if (cuInt)
            return route.elements.empty() || route.elements.back() != object;
        return std::find(route.elements.begin(), route.elements.end(), object) == route.elements.end();
    });
}

bool cuIntCu_hasARoute(const tagCUINTCU* link)
{
    PHYSREC_CHECK(link, TYPE_CUINTCU);
    // No filter is given, so one stored route of any kind is enough.
    return HCuChpids_getRoutesForOne(link, nullptr)->size() > 0;
}

std::unique_ptr<IRouteList> HCuChpids_getRoutesForOne(const void* hostLink, const void* through)
{
    LOCALASSERT(hostLink != nullptr);
    auto list = listOf(lookUp(table().linkRoutes, hostLink));
    if (through != nullptr)
        list->keepRoutesThrough(through);
    return list;
}

std::unique_ptr<IRouteList> cuIntCu_getProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t portAddress,
                                                      const tagDIR* dir)
{
    PHYSREC_CHECK(cuInt, TYPE_CUINT);
    PHYSREC_CHECK(hostCu, TYPE_HCU);
    // All four parts must equal those used when the routes were set, a null director included.
    return listOf(lookUp(table().proposed, ProposedKey{cuInt, hostCu, portAddress, dir}));
}

// The result is wider than the interfaces given. If A and B lie on one segment, asking for A alone
// also brings in B's links and those of the segment's control units. The returned size includes
// whatever hostLinks held before.
int32_t cuIntSet_collectHCuChpids(OCL cuInts, OCL* hostLinks, int32_t)
{
    OCL segments = set_new(0);
    for (int32_t i = 0; i < ocl_size(cuInts); ++i)
        segments = set_add(segments, reinterpret_cast<intptr_t>(
                                         cuInt_findSegment(reinterpret_cast<const tagCUINT*>(ocl_at(cuInts, i)))));
    for (int32_t s = 0; s < ocl_size(segments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(ocl_at(segments, s));
        for (int32_t u = 0; u < vla_size(segment->vlaCtrlunits); ++u) {
            const tagHCU* hostCu = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, u))->lpHCu;
            // A control unit without a host unit, or a host unit without links, adds nothing.
            if (hostCu != nullptr && hostCu->vlaHCuChpids != nullptr)
                set_addVla(hostLinks, hostCu->vlaHCuChpids);
        }
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t c = 0; c < vla_size(ca->vlaCuInts); ++c) {
                const tagVLA* links = reinterpret_cast<const tagCUINT*>(vla_get(ca->vlaCuInts, c))->vlaCuIntCuLinks;
                if (links != nullptr)
                    set_addVla(hostLinks, links);
            }
        }
    }
    ocl_del(segments);
    return ocl_size(*hostLinks);
}

void route_setLinkRoutes(const void* hostLink, std::vector<Route> routes)
{
    // Replaces the routes stored earlier for this link; it does not add to them.
    table().linkRoutes[hostLink] = std::move(routes);
}

void route_setProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t portAddress, const tagDIR* dir,
                             std::vector<Route> routes)
{
    table().proposed[ProposedKey{cuInt, hostCu, portAddress, dir}] = std::move(routes);
}

void route_clearTable()
{
    // Lists already handed out hold copies and stay usable.
    table() = RouteTable{};
}
