#include "graf/cmarks.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/view.h"
#include "graf/dgmfield.h"
#include "graf/diagram.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/objtypes.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

constexpr const char* SOURCE = "snake9";

bool g_marksValid = false;
int64_t g_searches = 0;
// By the attachment or link alone, or by a managed pair's CHPID and control
// unit.
using RouteKey = std::pair<const void*, const void*>;
std::map<RouteKey, std::unique_ptr<IRouteList>> g_routeCache;

template <class Search> IRouteList* cached(const RouteKey& key, Search search)
{
    const auto found = g_routeCache.find(key);
    if (found != g_routeCache.end())
        return found->second.get();
    ++g_searches;
    std::unique_ptr<IRouteList> routes = search();
    if (!routes)
        return nullptr;
    return g_routeCache.emplace(key, std::move(routes)).first->second.get();
}

std::unique_ptr<IRouteList> searchList(std::initializer_list<const void*> hostLinks)
{
    OCL list = ocl_new(static_cast<int32_t>(hostLinks.size()));
    for (const void* link : hostLinks)
        list = ocl_add(list, reinterpret_cast<intptr_t>(link));
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(list, nullptr);
    ocl_del(list);
    return routes;
}

void clearEndMarks(const tagHEADER* end)
{
    drawFlags2(end) &= static_cast<uint16_t>(~(CM_CONNECTED | CM_ROUTED));
}

// Whether something other than an open connector lies above the end. Unlike
// the logical upper object, the walk asks nothing of a pair whose chain
// loops back to its upper end: such an end is connected either way.
bool hasLogicalUpper(const tagHEADER* end)
{
    CmIntWalk walk("snk_connected");
    tagHEADER* upper = cmInt_superObj(end);
    while (upper && upper->type == TYPE_CONNECTOR) {
        walk.step();
        upper = cmInt_superObj(upper);
    }
    return upper != nullptr;
}

void resetConnectivityMarks()
{
    for (tagHEADER* record : op_recordsOf(TYPE_PATH))
        drawFlags(record) &= static_cast<uint16_t>(~(CM_PATH_UNUSED | CM_PATH_LINKAGE));
    for (tagHEADER* port : op_recordsOf(TYPE_PORT)) {
        clearEndMarks(port);
        if (hasLogicalUpper(port))
            drawFlags2(port) |= CM_CONNECTED;
    }
    for (tagHEADER* port : op_recordsOf(TYPE_DIRPORT)) {
        clearEndMarks(port);
        if (hasLogicalUpper(port))
            drawFlags2(port) |= CM_CONNECTED;
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        clearEndMarks(record);
        tagHEADER* upper = cmInt_logSuper(record);
        if (!upper)
            continue;
        drawFlags2(record) |= CM_CONNECTED;
        // A file may cable a linkage to something else: that end marks no path.
        if (cuInt_onLinkageController(reinterpret_cast<const tagCUINT*>(record)) && upper->type == TYPE_PATH)
            drawFlags(upper) |= CM_PATH_LINKAGE;
    }
    for (tagHEADER* segment : op_recordsOf(TYPE_SEGMENT))
        drawFlags(segment) &= static_cast<uint16_t>(~CM_SEGMENT_UNROUTED_LINK);
}

tagHEADER* firstCableEnd(const tagPATH* path)
{
    return path->lConnCount > 0 ? path->lpSubs[0] : nullptr;
}

// A linkage route from one channel path to another: the CU interfaces
// below both paths' first cable ends.
void markLinkageEnds(const IRoute& route)
{
    tagHEADER* first = route.at(0);
    tagHEADER* second = route.at(1);
    if (first->type != TYPE_PATH)
        LocalAssertFail(SOURCE, __LINE__);
    tagHEADER* firstEnd = firstCableEnd(reinterpret_cast<tagPATH*>(first));
    tagHEADER* firstSub = firstEnd ? cmInt_logSub(firstEnd) : nullptr;
    if (!firstSub)
        return;
    tagHEADER* secondEnd = firstCableEnd(reinterpret_cast<tagPATH*>(second));
    tagHEADER* secondSub = secondEnd ? cmInt_logSub(secondEnd) : nullptr;
    for (tagHEADER* sub : {firstSub, secondSub}) {
        if (!sub)
            continue;
        if (sub->type != TYPE_CUINT)
            LocalAssertFail(SOURCE, __LINE__);
        drawFlags2(sub) |= CM_ROUTED;
    }
}

void markRouteEnds(IRouteList& routes)
{
    for (int32_t r = 0; r < routes.size(); ++r) {
        const IRoute& route = *routes.at(r);
        for (int32_t e = 0; e < route.size(); ++e) {
            tagHEADER* element = route.at(e);
            switch (element->type) {
            case TYPE_CUINT:
            case TYPE_DIRPORT:
            case TYPE_PORT:
                drawFlags2(element) |= CM_ROUTED;
                break;
            case TYPE_DIRLINK:
            case TYPE_LINK:
                break;
            case TYPE_PATH:
                if (e == 1)
                    markLinkageEnds(route);
                break;
            default:
                LocalAssertFail(SOURCE, __LINE__);
            }
        }
    }
}

void markDefinedLinkRoutes()
{
    for (tagHEADER* record : op_recordsOf(TYPE_HCUCHPID)) {
        const auto* attachment = reinterpret_cast<const tagHCUCHPID*>(record);
        if (!HChpid_inCurrentView(attachment->lpHChpid))
            continue;
        IRouteList* routes = snk_cachedRoutes(attachment);
        if (routes && routes->size() > 0)
            markRouteEnds(*routes);
    }
}

// Quadratic in managed CHPIDs times managed control units per processor:
// any managed CHPID may float to any managed control unit.
void markManagedProcessorRoutes()
{
    for (tagHEADER* record : op_recordsOf(TYPE_HPROC)) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        if (!HProc_inCurrentView(proc))
            continue;
        OCL chpids = ocl_new(16);
        OCL hostCus = ocl_new(16);
        HProc_getManagedHChpids(proc, &chpids);
        if (ocl_size(chpids) > 0)
            HProc_getManagedHCus(proc, &hostCus);
        for (int32_t i = 0; i < ocl_size(chpids); ++i) {
            const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
            // Only a Tambo CHPID floats; the search would refuse another.
            if (!HChpid_isTambo(chpid))
                continue;
            for (int32_t c = 0; c < ocl_size(hostCus); ++c)
                if (IRouteList* routes =
                        snk_cachedManagedRoutes(chpid, reinterpret_cast<const tagHCU*>(ocl_at(hostCus, c))))
                    markRouteEnds(*routes);
        }
        ocl_del(hostCus);
        ocl_del(chpids);
    }
}

void markCuLinkConnectivity()
{
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
        IRouteList* routes = snk_cachedLinkRoutes(reinterpret_cast<const tagCUINTCU*>(record));
        if (routes && routes->size() > 0) {
            markRouteEnds(*routes);
            continue;
        }
        const tagCTRLUNIT* linked = reinterpret_cast<const tagCUINTCU*>(record)->lpCtrlunit;
        if (linked && linked->lpCtrlunitSegment)
            drawFlags(reinterpret_cast<tagHEADER*>(linked->lpCtrlunitSegment)) |= CM_SEGMENT_UNROUTED_LINK;
    }
}

} // namespace

int64_t snk_routeSearchCount()
{
    return g_searches;
}

IRouteList* snk_cachedRoutes(const tagHCUCHPID* attachment)
{
    return cached({attachment, nullptr}, [&] { return HCuChpid_getRoutes(attachment, nullptr); });
}

IRouteList* snk_cachedManagedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    return cached({chpid, hostCu}, [&] { return searchList({chpid, hostCu}); });
}

IRouteList* snk_cachedLinkRoutes(const tagCUINTCU* link)
{
    return cached({link, nullptr}, [&] { return searchList({link}); });
}

void snk_clearRouteCache()
{
    g_routeCache.clear();
}

bool snk_connectivityMarksValid()
{
    return g_marksValid;
}

void snk_computeConnectivityMarks()
{
    if (g_marksValid)
        return;
    resetConnectivityMarks();
    markDefinedLinkRoutes();
    markManagedProcessorRoutes();
    markCuLinkConnectivity();
    g_marksValid = true;
}

void snake_clearCmInts()
{
    calllog_record("snake_clearCmInts");
    snk_clearRouteCache();
    g_marksValid = false;
}

bool cm_connected(const tagHEADER* cableEnd)
{
    return (drawFlags2Of(cableEnd) & CM_CONNECTED) != 0;
}

bool cm_routed(const tagHEADER* cableEnd)
{
    return (drawFlags2Of(cableEnd) & CM_ROUTED) != 0;
}
