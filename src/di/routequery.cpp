// The route queries of defined links. Stand-in: the routes of a link are
// set beforehand (route_setLinkRoutes) until the queries run the searchers.
#include "di/route.h"

#include <map>

#include "di/find.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

std::map<const void*, std::vector<Route>>& linkRoutes()
{
    static std::map<const void*, std::vector<Route>> routes;
    return routes;
}

} // namespace

bool cuIntCu_hasARoute(const tagCUINTCU* link)
{
    PHYSREC_CHECK(link, TYPE_CUINTCU);
    return HCuChpids_getRoutesForOne(link, nullptr)->size() > 0;
}

std::unique_ptr<IRouteList> HCuChpids_getRoutesForOne(const void* hostLink, const void* through)
{
    LOCALASSERT(hostLink != nullptr);
    auto list = std::make_unique<RouteList>();
    auto found = linkRoutes().find(hostLink);
    if (found != linkRoutes().end())
        for (const Route& route : found->second)
            list->append(route);
    if (through != nullptr)
        list->keepRoutesThrough(through);
    return list;
}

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
    linkRoutes()[hostLink] = std::move(routes);
}

void route_clearTable()
{
    linkRoutes().clear();
}
