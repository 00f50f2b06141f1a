// Relationship iterators of directors, their ports and links, and the
// directors that control units and strings hang below.
#include <vector>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "physrec.h"
#include "relset.h"

namespace {

// The director, and with the flag the directors chained to it: those of
// dir_dirSet, then the director itself unless it is among them.
std::vector<const tagDIR*> directorsOf(const tagDIR* dir, bool withChained)
{
    RECORD_CHECK(dir, TYPE_DIR);
    // Without the flag dir_dirSet is not called at all, so the result is exactly one director.
    if (!withChained)
        return {dir};
    RelTemp related;
    dir_dirSet(dir, related.handle());
    std::vector<const tagDIR*> dirs;
    bool itself = false;
    rel_forEachIn<const tagDIR>(related.get(), [&](const tagDIR* other) {
        dirs.push_back(other);
        itself = itself || other == dir;
    });
    // Keeps the starting director from being lost or walked twice: a related set of B and C for
    // director A gives B, C, A, while a set of A and B stays as it is.
    if (!itself)
        dirs.push_back(dir);
    return dirs;
}

// Empty sockets are skipped, so visitors get a non-null plug. It may be a director port or a
// director link, and the visitor must look at the type before casting.
template <class Visit> void forEachPlug(const tagDIR* dir, Visit visit)
{
    RECORD_CHECK(dir, TYPE_DIR);
    rel_forEach<const tagDIRSOC>(dir->vlaDirSocs, [&visit](const tagDIRSOC* socket) {
        RECORD_CHECK(socket, TYPE_DIRSOC);
        if (socket->lpDirPL != nullptr)
            visit(socket->lpDirPL);
    });
}

template <class Visit> void forEachLinkOf(const tagDIR* dir, bool withChained, Visit visit)
{
    for (const tagDIR* each : directorsOf(dir, withChained))
        forEachPlug(each, [&visit](const tagHEADER* plug) {
            if (plug->type == TYPE_DIRLINK)
                visit(cmrec_as<tagDIRLINK>(plug));
        });
}

// Calls visit with the logical lower end of each object attached to the
// link: a CU interface or a crossbar port; a connector with nothing below
// and a chained director port add nothing.
template <class Visit> void forEachLinkEnd(const tagDIRLINK* link, Visit visit)
{
    // Visitors receive a CU interface or a crossbar port and nothing else, which lets
    // dirLink_cuIntSet and dirLink_segmentSet treat whatever is not a CU interface as a port. A
    // new type passed to visit here would break that cast.
    RECORD_CHECK(link, TYPE_DIRLINK);
    rel_forEach<const tagHEADER>(link->vlaSubs, [&visit](const tagHEADER* sub) {
        const tagHEADER* end = cmInt_logSub(sub);
        switch (cmrec_type(end)) {
        case TYPE_CUINT:
        case TYPE_PORT:
            visit(end);
            break;
        case TYPE_FREE:
        case TYPE_DIRPORT:
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    });
}

// A port has no direct pointer to its director; the way leads through its socket.
const tagDIR* directorOf(const tagDIRPORT* port)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
    return port->lpDirSoc->lpDir;
}

// The channel path that is the port's logical upper end; a link there is
// an internal failure where the caller says so.
void addPathAbove(const tagDIRPORT* port, RelList& out, bool linkFails)
{
    // Only a channel path is added. Anything else above the port leaves the list alone, so callers
    // can pass unconnected ports without a test.
    const tagHEADER* upper = cmInt_logSuper(port);
    switch (cmrec_type(upper)) {
    case TYPE_PATH:
        out.add(upper);
        break;
    case TYPE_DIRLINK:
    case TYPE_LINK:
        LOCALASSERT(!linkFails);
        break;
    default:
        break;
    }
}

} // namespace

int32_t dir_dirPLSet(const tagDIR* dir, OCL* list)
{
    // Appending is enough here, because each socket contributes at most one plug.
    RelList out(list, RelList::APPEND);
    forEachPlug(dir, [&out](const tagHEADER* plug) { out.add(plug); });
    return out.size();
}

int32_t dir_dirPortSet(const tagDIR* dir, OCL* list)
{
    RelList out(list, RelList::APPEND);
    forEachPlug(dir, [&out](const tagHEADER* plug) {
        if (plug->type == TYPE_DIRPORT)
            out.add(plug);
    });
    return out.size();
}

int32_t dir_dirLinkSet(const tagDIR* dir, OCL* list)
{
    RelList out(list, RelList::APPEND);
    forEachPlug(dir, [&out](const tagHEADER* plug) {
        if (plug->type == TYPE_DIRLINK)
            out.add(plug);
    });
    return out.size();
}

int32_t dir_chainedDirPortSet(const tagDIR* dir, OCL* list)
{
    RelList out(list, RelList::APPEND);
    forEachPlug(dir, [&out](const tagHEADER* plug) {
        if (plug->type != TYPE_DIRPORT)
            return;
        // What is added is the port at the far end of the chain, not the plug of this director.
        // Ports that are not chained have no partner and add nothing.
        if (const tagDIRPORT* partner = dirPort_findChainedDirPort(cmrec_as<tagDIRPORT>(plug)))
            out.add(partner);
    });
    return out.size();
}

int32_t dir_cuIntSet(const tagDIR* dir, OCL* list, bool withChained)
{
    RelList out(list);
    // The link walk writes to the same list as out, which adds nothing itself and gives the final
    // size. Links of several directors may lead to one CU interface, hence a set and not an
    // appended list.
    forEachLinkOf(dir, withChained, [list](const tagDIRLINK* link) { dirLink_cuIntSet(link, list); });
    return out.size();
}

int32_t dir_segmentSet(const tagDIR* dir, OCL* list, bool withChained)
{
    RelList out(list);
    forEachLinkOf(dir, withChained, [list](const tagDIRLINK* link) { dirLink_segmentSet(link, list); });
    return out.size();
}

int32_t dir_pathSet(const tagDIR* dir, OCL* list, bool withChained)
{
    RelList out(list);
    for (const tagDIR* each : directorsOf(dir, withChained))
        forEachPlug(each, [&out](const tagHEADER* plug) {
            // Channel paths sit above director ports, so links are passed over. A chained port
            // leads to another director instead of a path; the paths over there come in only when
            // withChained puts that director in the walk.
            if (plug->type != TYPE_DIRPORT)
                return;
            const auto* port = cmrec_as<tagDIRPORT>(plug);
            if (dirPort_findChainedDirPort(port) == nullptr)
                addPathAbove(port, out, false);
        });
    return out.size();
}

int32_t dirLink_cuIntSet(const tagDIRLINK* link, OCL* list)
{
    RelList out(list);
    // An interface directly on the link is added here, while a crossbar port hands over to
    // port_cuIntSet, which fills the same list.
    forEachLinkEnd(link, [&out, list](const tagHEADER* end) {
        if (end->type == TYPE_CUINT)
            out.add(end);
        else
            port_cuIntSet(cmrec_as<tagPORT>(end), list);
    });
    return out.size();
}

int32_t dirLink_segmentSet(const tagDIRLINK* link, OCL* list)
{
    RelList out(list);
    forEachLinkEnd(link, [&out, list](const tagHEADER* end) {
        if (end->type != TYPE_CUINT) {
            port_segmentSet(cmrec_as<tagPORT>(end), list);
            return;
        }
        // An interface for which no segment is found adds nothing.
        if (const tagSEGMENT* segment = cuInt_findSegment(cmrec_as<tagCUINT>(end)))
            out.add(segment);
    });
    return out.size();
}

// The link only serves to find its director. The result is the paths of that director and of those
// chained to it, and so the same for each link of one director.
int32_t dirLink_pathSet(const tagDIRLINK* link, OCL* list)
{
    RECORD_CHECK(link, TYPE_DIRLINK);
    RECORD_CHECK(link->lpDirSoc, TYPE_DIRSOC);
    return dir_pathSet(link->lpDirSoc->lpDir, list, true);
}

// The port selects the director and nothing more: all links of the director count, not just what
// this port is connected to.
int32_t dirPort_segmentSet(const tagDIRPORT* port, OCL* list, bool withChained)
{
    return dir_segmentSet(directorOf(port), list, withChained);
}

int32_t dirPort_cuIntSet(const tagDIRPORT* port, OCL* list, bool withChained)
{
    const RelList out(list);
    // Goes by way of segments, unlike dir_cuIntSet, which takes the interfaces at the link ends.
    // The result is therefore whatever segment_cuIntSet gives for each segment reached.
    RelTemp segments;
    dirPort_segmentSet(port, segments.handle(), withChained);
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_cuIntSet(segment, list); });
    return out.size();
}

// Three cases. A port that is not chained gives at most the one path above it, and a link there is
// an internal failure. A chained port gives nothing without the flag, and with it the paths of the
// directors at both ends of the chain.
int32_t dirPort_pathSet(const tagDIRPORT* port, OCL* list, bool withChained)
{
    RelList out(list);
    const tagDIRPORT* partner = dirPort_findChainedDirPort(port);
    if (partner == nullptr) {
        addPathAbove(port, out, true);
        return out.size();
    }
    if (!withChained)
        return out.size();
    // The flag is false in both calls, so the walk stops at these two directors. For a port of A
    // chained to B, with B also chained to C, the paths of A and B come in through these calls and
    // those of C do not.
    dir_pathSet(directorOf(port), list, false);
    return dir_pathSet(directorOf(partner), list, false);
}

int32_t segment_dirSet(const tagSEGMENT* segment, OCL* list)
{
    RelTemp cuInts;
    segment_cuIntSet(segment, cuInts.handle());
    RelList out(list);
    rel_forEachIn<const tagCUINT>(cuInts.get(), [&out, list](const tagCUINT* cuInt) {
        const tagHEADER* upper = cmInt_logSuper(cuInt);
        // An interface hangs either directly below a director link, whose socket names the
        // director, or below another link, where link_dirSet does the search. With anything else
        // above it the interface adds no director.
        if (cmrec_type(upper) == TYPE_DIRLINK) {
            const tagDIRSOC* socket = cmrec_as<tagDIRLINK>(upper)->lpDirSoc;
            RECORD_CHECK(socket, TYPE_DIRSOC);
            out.add(socket->lpDir);
        } else if (cmrec_type(upper) == TYPE_LINK) {
            link_dirSet(cmrec_as<tagLINK>(upper), list);
        }
    });
    return out.size();
}

// Follows the same two ways up as segment_dirSet, but keeps the director link itself in place of
// its director.
int32_t cuInt_dirLinkSet(const tagCUINT* cuInt, OCL* list)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    RelList out(list);
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    if (cmrec_type(upper) == TYPE_DIRLINK)
        out.add(upper);
    else if (cmrec_type(upper) == TYPE_LINK)
        link_dirLinkSet(cmrec_as<tagLINK>(upper), list);
    return out.size();
}

int32_t segment_dirLinkSet(const tagSEGMENT* segment, OCL* list)
{
    const RelList out(list);
    RelTemp cuInts;
    segment_cuIntSet(segment, cuInts.handle());
    // Each call adds to the caller's list, so a director link shared by several interfaces is
    // meant to appear once.
    rel_forEachIn<const tagCUINT>(cuInts.get(), [list](const tagCUINT* cuInt) { cuInt_dirLinkSet(cuInt, list); });
    return out.size();
}

int32_t controller_dirLinkSet(const tagCONTROLLER* controller, OCL* list)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const RelList out(list);
    rel_forEach<const tagSEGMENT>(controller->vlaSegments,
                                  [list](const tagSEGMENT* segment) { segment_dirLinkSet(segment, list); });
    return out.size();
}

int32_t hos_dirSet(const tagHOS* hos, OCL* list)
{
    // The host's segments are held in a temporary list, since the caller's list is to receive
    // directors only.
    const RelList out(list);
    RelTemp segments;
    hos_segmentSet(hos, segments.handle());
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_dirSet(segment, list); });
    return out.size();
}

int32_t HPort_physicallyReachableHCuSet(const tagHPORT* hport, OCL* list)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    RelList out(list);
    const tagDIRSOC* socket = hport->lpDirSoc;
    // Only a socket with a director link plugged in leads down to control units. A host port
    // without a socket, or with another plug or none in it, returns the list unchanged.
    if (socket == nullptr || cmrec_type(socket->lpDirPL) != TYPE_DIRLINK)
        return out.size();
    RelTemp segments;
    // Follows the cabling from the link down to the segments and takes all their host CUs. No test
    // is made here of whether a host CU is defined for this host port, so the result shows what
    // could be reached, not what is configured.
    dirLink_segmentSet(cmrec_as<tagDIRLINK>(socket->lpDirPL), segments.handle());
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_HCuSet(segment, list); });
    return out.size();
}
