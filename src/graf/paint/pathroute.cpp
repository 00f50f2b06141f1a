// Whether a channel path lies on a marked route: the test with which the
// vertical processor view decides which partitions of a spanned CHPID lead
// their highlight line to its one drawn column.
#include <memory>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/sctc.h"
#include "graf/pathpaint.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "procband.h"

namespace {

constexpr uint16_t ROUTE_PARTITION_SELECTOR = 48;
constexpr int32_t ROUTE_MAX_SUBS = 64;

// Reads the placement through tagPHYSOBJ whatever the real type, so only records that share its
// layout up to the placement may be passed. Null counts as not marked.
bool marked(const void* record)
{
    return record && procband_selected(reinterpret_cast<const tagPHYSOBJ*>(record)->place);
}

bool ofType(const void* record, OBJTYPEID type)
{
    return record && static_cast<const tagHEADER*>(record)->type == type;
}

// A null array counts as empty. Elements are cast to T unchecked, so T must match what the array
// holds.
template <class T, class Test> bool anyInVla(const tagVLA* array, Test test)
{
    for (int32_t i = 0; array && i < vla_size(array); ++i)
        if (test(reinterpret_cast<T*>(vla_get(array, i))))
            return true;
    return false;
}

// A selected connector below the cable end, following the connectors down.
bool connectorBelowSelected(const tagHEADER* end)
{
    CmIntWalk walk("pathroute down");
    // Starts with the end itself, so an end that is a marked connector counts; the first record of
    // another type stops the walk.
    for (const tagHEADER* q = end; ofType(q, TYPE_CONNECTOR); q = reinterpret_cast<const tagCONNECTOR*>(q)->lpLower) {
        walk.step();
        if (marked(q))
            return true;
    }
    return false;
}

// A selected connector above the cable end, following the connectors up.
bool connectorAboveSelected(const tagHEADER* end)
{
    CmIntWalk walk("pathroute up");
    // Starts one step above the end, which is therefore not tested here; cuIntSelected and
    // elementSelected test it themselves.
    for (const tagHEADER* q = cmInt_superObj(end); ofType(q, TYPE_CONNECTOR); q = cmInt_superObj(q)) {
        walk.step();
        if (marked(q))
            return true;
    }
    return false;
}

bool chainSelected(const tagPATH* path)
{
    if (!path)
        return false;
    // Looks at no more than ROUTE_MAX_SUBS connections, however many the path has.
    for (int32_t i = 0; i < path->lConnCount && i < ROUTE_MAX_SUBS; ++i)
        if (connectorBelowSelected(path->lpSubs[i]))
            return true;
    return false;
}

// The CHPID's own side: its path, the path's processor, its physical CSS
// on a multi-CSS processor, or a partition (no I/O cluster) using the path.
bool pathSideSelected(tagHCHPID* chpid)
{
    const tagPATH* path = chpid->lpPath;
    if (path && (marked(path) || marked(path->lpMachine)))
        return true;
    // Needs no path and so runs before the null test below: a CHPID without a path can still be
    // marked through its CSS.
    if (chpid->lpChpidProc && HProc_isXMP(chpid->lpChpidProc)) {
        tagHCP* hcp = HChpid_getHCP(chpid);
        // The cast to a CSS record holds only if the result is not a host processor, hence the
        // order of the tests.
        if (hcp && !HCP_isHProc(hcp) && marked(reinterpret_cast<tagHCS*>(hcp)->lpPcs))
            return true;
    }
    if (!path)
        return false;
    OclTemplate<tagLPAR> lpars(16);
    path_lparSet(path, lpars.getOclRef(), ROUTE_PARTITION_SELECTOR);
    for (int32_t i = 0; i < lpars.size(); ++i)
        if (lpars.at(i)->szClusterName[0] == '\0' && marked(lpars.at(i)))
            return true;
    return false;
}

// The CHPID's side, or for a spanned CHPID any instance's side.
bool anySideSelected(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return pathSideSelected(chpid);
    for (int32_t css = 0; css < PATHPAINT_CSS_SLOTS; ++css) {
        // The top bit is CSS 0, so a mask of 0xA0 visits CSS 0 and CSS 2.
        if (!(chpid->bCssMask & (0x80u >> css)))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, uint32_t(css));
        if (instance && pathSideSelected(instance))
            return true;
    }
    return false;
}

// Whatever hangs on the segment counts: its controller, its device adapters with their interfaces,
// and its strings with their units and interfaces. A null segment is not marked.
bool segmentSelected(const tagSEGMENT* segment)
{
    if (!segment)
        return false;
    if (marked(segment) || marked(segment->lpController))
        return true;
    if (anyInVla<tagDA>(segment->vlaDAs, [](const tagDA* adapter) {
            return marked(adapter) ||
                   anyInVla<tagDEVINT>(adapter->vlaDevInts, [](const tagDEVINT* d) { return marked(d); });
        }))
        return true;
    OclTemplate<tagHOS> strings(8);
    segment_hosSet(segment, strings.getOclRef());
    for (int32_t i = 0; i < strings.size(); ++i) {
        const tagHOS* string = strings.at(i);
        if (marked(string) || anyInVla<tagUNIT>(string->vlaUnits, [](const tagUNIT* u) { return marked(u); }) ||
            anyInVla<tagHOSINT>(string->vlaHosInts, [](const tagHOSINT* h) { return marked(h); }))
            return true;
    }
    return false;
}

bool cuIntSelected(const tagCUINT* cuInt)
{
    if (marked(cuInt) || connectorAboveSelected(&cuInt->cm.hdr))
        return true;
    // An interface without an adapter ends the search; with one, the mark may also lie on the
    // adapter or anywhere segmentSelected looks.
    const tagCA* adapter = cuInt->lpCuIntCA;
    return adapter && (marked(adapter) || segmentSelected(adapter->lpCASegment));
}

const tagDIR* directorOf(const tagDIRSOC* socket)
{
    return socket ? socket->lpDir : nullptr;
}

// A serial CTC connection joins the two CHPIDs (either side, any instance).
bool sctcJoins(tagHCHPID* a, tagHCHPID* b)
{
    // Comparing first instances lets a connection recorded for one instance count for the others
    // of the same spanned CHPID. A connection side that is null matches nothing.
    auto holds = [](const tagHCHPID* side, const tagHCHPID* chpid) {
        return side && (side == chpid || HChpid_firstSpannedInstance(const_cast<tagHCHPID*>(side)) ==
                                             HChpid_firstSpannedInstance(const_cast<tagHCHPID*>(chpid)));
    };
    OCL list = nullptr;
    SCTC_getAllConnections(&list);
    bool joined = false;
    // Stops through the flag and not by a return, so that the list is released on a hit as well.
    for (int32_t i = 0; !joined && i < ocl_size(list); ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(list, i));
        // Both orders are tried because either CHPID may be the CTC side.
        joined = (holds(connection->lpCTCChpid, a) && holds(connection->lpCNCChpid, b)) ||
                 (holds(connection->lpCTCChpid, b) && holds(connection->lpCNCChpid, a));
    }
    SCTC_releaseAll(&list);
    return joined;
}

// An element counts when it, or the box it belongs to, is marked. Connectors above are followed
// only for control unit interfaces and director ports.
bool elementSelected(const tagHEADER* element, const tagPATH* path, tagHCHPID* chpid)
{
    switch (element->type) {
    case TYPE_CUINT:
        return cuIntSelected(reinterpret_cast<const tagCUINT*>(element));
    case TYPE_DIRPORT: {
        const auto* port = reinterpret_cast<const tagDIRPORT*>(element);
        return marked(port) || marked(directorOf(port->lpDirSoc)) || connectorAboveSelected(element);
    }
    case TYPE_DIRLINK: {
        const auto* link = reinterpret_cast<const tagDIRLINK*>(element);
        return marked(link) || marked(directorOf(link->lpDirSoc));
    }
    case TYPE_PORT:
        return marked(element) || marked(reinterpret_cast<const tagPORT*>(element)->lpSwitch);
    case TYPE_LINK:
        return marked(element) || marked(reinterpret_cast<const tagLINK*>(element)->lpSwitch);
    case TYPE_PATH: {
        const auto* other = reinterpret_cast<const tagPATH*>(element);
        // A marked connector below either path is enough. Otherwise the other CHPID must have no
        // CF partner, be joined to this one by a serial CTC connection, and have something marked
        // on its own side.
        if (chainSelected(path) || chainSelected(other))
            return true;
        tagHCHPID* otherChpid = path_findHChpid(other);
        return otherChpid && !otherChpid->lpHChpidCF && sctcJoins(chpid, otherChpid) && anySideSelected(otherChpid);
    }
    default:
        return false;
    }
}

} // namespace

// Looks for a mark along the path's connections and at their far end; marks on the path's own
// processor or partitions are not what it asks for. The second parameter is ignored, and a path
// without a CHPID gives false.
bool path_isOnMarkedRoute(const tagPATH* path, const tagLPAR*)
{
    if (!path || path->hdr.type != TYPE_PATH)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    tagHCHPID* chpid = path_findHChpid(path);
    if (!chpid)
        return false;
    tagHCHPID* first = pnt_representativeHChpid(chpid);
    // A CF partner settles the answer alone and the routes are not walked. Partner and paths are
    // taken from the first instance, so all instances of a spanned CHPID get the same answer.
    if (tagHCHPID* partner = first->lpHChpidCF)
        return chainSelected(first->lpPath) || chainSelected(partner->lpPath) || anySideSelected(partner);
    for (int32_t i = 0; chpid->vlaHCuChpids && i < vla_size(chpid->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        std::unique_ptr<IRouteList> routes = HCuChpid_getRoutes(link, nullptr);
        for (int32_t r = 0; routes && r < routes->size(); ++r) {
            const IRoute* route = routes->at(r);
            // Begins at the second element, so a route with fewer than two adds nothing. Null
            // elements are skipped and the first hit ends the whole search.
            for (int32_t e = 1; e < route->size(); ++e)
                if (route->at(e) && elementSelected(route->at(e), path, chpid))
                    return true;
        }
    }
    return false;
}
