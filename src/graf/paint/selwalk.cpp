#include "graf/selwalk.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/switch.h"
#include "graf/cmarks.h"
#include "graf/selmarks.h"
#include "graf/visibility.h"
#include "hi/hchpid.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// The controller class of the view that shows CTC connections.
constexpr uint16_t SHOWN_CTC_CONNECTIONS = 0x100;
constexpr int32_t CSS_SLOTS = 8;
constexpr int32_t ASSOC_LIST_CAPACITY = 8;

tagHEADER* hdrOf(void* record)
{
    return static_cast<tagHEADER*>(record);
}

bool isType(const void* record, OBJTYPEID type)
{
    return record != nullptr && static_cast<const tagHEADER*>(record)->type == type;
}

// The host CHPID of the path when it is spanned over channel subsystems.
tagHCHPID* spannedChpid(const tagPATH* path)
{
    tagHCHPID* chpid = path_findHChpid(path);
    return chpid != nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN ? chpid : nullptr;
}

// The instances of the spanned CHPID in the channel subsystems of its mask,
// subsystem 0 first, each with its bound path; absent instances are left out.
template <class Visit> void forEachInstance(tagHCHPID* chpid, Visit visit)
{
    for (int32_t css = 0; css < CSS_SLOTS; ++css) {
        if (!(chpid->bCssMask & (0x80u >> css)))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, static_cast<uint32_t>(css));
        if (instance != nullptr)
            visit(instance);
    }
}

void markUpwardFrom(tagHEADER* end, bool on, uint16_t bits, const void* origin);

// Of a path reached from the end: the paths of the other instances of its
// spanned CHPID. From a CU interface only the instances that one of the
// segment's control units reaches through it.
void markSpannedInstances(tagPATH* path, tagHEADER* end, bool on, uint16_t bits)
{
    tagHCHPID* chpid = spannedChpid(path);
    if (chpid == nullptr)
        return;
    const bool fromCuInt = isType(end, TYPE_CUINT);
    OclTemplate<tagHCU> hostCus(8);
    if (fromCuInt)
        segment_HCuSet(cuInt_getSegment(record_as<tagCUINT>(end)), hostCus.getOclRef());
    forEachInstance(chpid, [&](tagHCHPID* instance) {
        tagPATH* instancePath = instance->lpPath;
        if (instancePath == nullptr)
            return;
        if (fromCuInt) {
            bool admitted = false;
            for (int32_t i = 0; i < hostCus.size(); ++i) {
                tagHCUCHPID* link = HCuChpid_find(hostCus.at(i), instance);
                if (link == nullptr) {
                    if (instance == chpid)
                        select_setMarks(instancePath, SELMARK_PATH, false);
                    continue;
                }
                OclTemplate<tagCUINT> cuInts(8);
                HCuChpid_cuIntSet(link, cuInts.getOclRef());
                if (ocl_getIndex(cuInts.getOcl(), reinterpret_cast<intptr_t>(end)) >= 0) {
                    admitted = true;
                    break;
                }
                if (link->eDLAFlg != 'Y')
                    admitted = true;
            }
            if (!admitted)
                return;
        }
        select_setMarks(instancePath, SELMARK_PATH_ON_CONNECTION, on);
        if (instancePath->lConnCount > 1)
            markUpwardFrom(cmInt_prevCmIntOnCable(end, 1), on, bits, end);
    });
}

// A cable source holding more than one chain: the walk goes on from the
// end before this one on the cable.
void continueOnCable(tagHEADER* end, int32_t heads, bool on, uint16_t bits)
{
    if (heads > 1)
        markUpwardFrom(cmInt_prevCmIntOnCable(end, 1), on, bits, end);
}

void markUpwardFrom(tagHEADER* end, bool on, uint16_t bits, const void* origin)
{
    // A continuation that comes back to where it started would go round.
    if (end == nullptr || end == origin)
        return;
    if (select_getMarkMode() && isType(end, TYPE_CUINT) && isType(cmInt_logSuper(end), TYPE_CUINT))
        return;
    select_setMarks(end, bits, on);
    CmIntWalk walk("select_markUpward");
    for (tagHEADER* p = cmInt_superObj(end); p != nullptr;) {
        walk.step();
        switch (p->type) {
        case TYPE_CONNECTOR:
            select_setMarks(p, bits, on);
            p = record_as<tagCONNECTOR>(p)->lpUpper;
            continue;
        case TYPE_CUINT:
            select_setMarks(p, bits, on);
            if (p == end)
                markUpwardFrom(cmInt_logSuper(end), on, bits, end);
            return;
        case TYPE_DIRLINK:
        case TYPE_LINK:
            select_setMarks(p, bits, on);
            continueOnCable(end, logcableSrc_getnSubCmInts(p), on, bits);
            return;
        case TYPE_DIRPORT:
            select_setMarks(p, bits, on);
            if (p == end)
                markUpwardFrom(hdrOf(dirPort_findChainedDirPort(record_as<tagDIRPORT>(end))), on, bits, end);
            return;
        case TYPE_PATH: {
            auto* path = record_as<tagPATH>(p);
            select_setMarks(path, SELMARK_PATH_ON_CONNECTION, on);
            continueOnCable(end, path->lConnCount, on, bits);
            markSpannedInstances(path, end, on, bits);
            return;
        }
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

// Steps 1 and 2 of the path cables: the path and the chains below it.
void markOnePathCables(tagPATH* path, bool on, uint16_t bits)
{
    select_setMarks(path, SELMARK_PATH_ON_CONNECTION, on);
    const int32_t heads = logcableSrc_getnSubCmInts(path);
    for (int32_t i = 0; i < heads; ++i)
        select_markDownward(logcableSrc_getSubCmInt(path, i), on, bits);
}

// Whether a chain of the path leads into a director or crossbar switch.
bool leadsIntoSwitch(const tagPATH* path)
{
    const int32_t heads = logcableSrc_getnSubCmInts(path);
    for (int32_t i = 0; i < heads; ++i) {
        const tagHEADER* below = cmInt_logSub(logcableSrc_getSubCmInt(path, i));
        if (below != nullptr)
            return below->type != TYPE_CUINT;
    }
    return false;
}

void markRoutesOfPath(tagPATH* path, bool on)
{
    if (!leadsIntoSwitch(path))
        return;
    OclTemplate<tagHEADER> links(16);
    path_HCuChpidSet(path, links.getOclRef(), false);
    select_markRoutes(links.getOcl(), nullptr, on);
}

bool controllerIncluded(const tagCONTROLLER* controller)
{
    return controller != nullptr && included_isIncluded(controller);
}

bool isPlug(const tagHEADER* record)
{
    return isType(record, TYPE_DIRPORT) || isType(record, TYPE_DIRLINK);
}

// The hops of a permitted route: the director associations and the
// crossbar port-link pairs it passes.
void markHops(const std::vector<RouteHop>& hops, bool on)
{
    for (const RouteHop& hop : hops) {
        tagHEADER* q = hop.entry;
        tagHEADER* r = hop.exit;
        if (isPlug(q)) {
            LOCALASSERT(isPlug(r));
            if (q->type == TYPE_DIRLINK)
                std::swap(q, r);
            tagDIRASSOC* assoc = select_dirAssoc(q, r, on);
            if (on) {
                select_setMarks(assoc, DIRASSOC_ON_ROUTE, true);
                if (!hop.dynamic)
                    select_setMarks(assoc, DIRASSOC_STATIC, true);
            }
        } else if (q->type == TYPE_PORT) {
            auto* port = record_as<tagPORT>(q);
            LOCALASSERT(isType(r, TYPE_LINK) && record_as<tagLINK>(r)->lpSwitch == port->lpSwitch);
            select_setMarks(q, SELMARK_CROSSBAR_HOP, on);
            select_setMarks(r, SELMARK_CROSSBAR_HOP, on);
            if (on)
                switch_setConnectionSelected(port->lpSwitch, port_getIndex(port), link_getIndex(record_as<tagLINK>(r)));
        } else {
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

void markGroup(const RouteMarkGroup& group, bool on)
{
    if (select_getMarkMode() && isType(group.start, TYPE_CUINT))
        return;
    uint16_t bits = SELMARK_ON_CONNECTION;
    if (select_routeEndsShown(group.start, group.target))
        bits |= group.permitted ? SELMARK_ROUTE_PERMITTED : SELMARK_ROUTE_REFUSED;
    for (tagHEADER* q : group.entries) {
        if (q->type == TYPE_PATH) {
            select_markPathAndPartner(record_as<tagPATH>(q), on, SELMARK_ON_CONNECTION);
            continue;
        }
        if (q->type == TYPE_DIRLINK) {
            // A route between control units leaves its source through a link.
            LOCALASSERT(q == group.entries.front() && isType(group.start, TYPE_CUINT));
            q = group.start;
        }
        LOCALASSERT(q->type == TYPE_HOSINT || q->type == TYPE_PORT || q->type == TYPE_DIRPORT ||
                    q->type == TYPE_CUINT || q->type == TYPE_CONNECTOR);
        select_markUpward(q, on, bits);
    }
    if (group.permitted)
        markHops(group.hops, on);
}

// Off, the routes of a selection are listed one by one, as the tests
// compare.
bool g_fullRouteLists = false;

void destroySocketAssocs(tagDIRSOC* socket)
{
    while (socket->lpAssocSet != nullptr && ocl_size(socket->lpAssocSet) > 0)
        dirAssoc_destroy(reinterpret_cast<tagDIRASSOC*>(ocl_last(socket->lpAssocSet)));
    if (socket->lpAssocSet != nullptr)
        socket->lpAssocSet = ocl_del(socket->lpAssocSet);
    if (socket->lpDirPL != nullptr)
        select_setMarks(socket->lpDirPL, SELMARK_DIRECTOR_PLUG, false);
}

bool plugSitsIn(const tagHEADER* plug, const tagDIRSOC* socket)
{
    if (plug == nullptr)
        return true;
    if (plug->type == TYPE_DIRPORT)
        return reinterpret_cast<const tagDIRPORT*>(plug)->lpDirSoc == socket;
    return plug->type == TYPE_DIRLINK && reinterpret_cast<const tagDIRLINK*>(plug)->lpDirSoc == socket;
}

// A damaged configuration file can give a director a socket array of plain
// values or of other records. Marking runs before every paint, so such a
// director is left out instead of walked.
bool socketsSound(const tagDIR* dir)
{
    const tagVLA* sockets = dir->vlaDirSocs;
    if (sockets == nullptr)
        return true;
    if (sockets->lpPsc != nullptr && sockets->lpPsc->elemKind != &pscElemKinds[PSC_KIND_POINTER])
        return false;
    for (int32_t i = 0; i < vla_size(sockets); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(vla_get(sockets, i));
        if (!isType(socket, TYPE_DIRSOC) || socket->lpDir != dir || !plugSitsIn(socket->lpDirPL, socket))
            return false;
    }
    return true;
}

// The directors whose sockets can be walked.
template <class Visit> void forEachSoundDirector(Visit visit)
{
    OclTemplate<tagDIR> dirs(16);
    dir_allSet(dirs.getOclRef());
    for (int32_t d = 0; d < dirs.size(); ++d)
        if (socketsSound(dirs.at(d)))
            visit(dirs.at(d));
}

OCL appendAssoc(OCL list, tagDIRASSOC* assoc)
{
    if (list == nullptr)
        list = ocl_new(ASSOC_LIST_CAPACITY);
    return ocl_add(list, reinterpret_cast<intptr_t>(assoc));
}

} // namespace

void select_markUpward(tagHEADER* end, bool on, uint16_t bits)
{
    markUpwardFrom(end, on, bits, nullptr);
}

void select_markDownward(tagHEADER* end, bool on, uint16_t bits)
{
    CmIntWalk walk("select_markDownward");
    for (tagHEADER* q = end; q != nullptr;) {
        walk.step();
        select_setMarks(q, bits, on);
        switch (q->type) {
        case TYPE_CONNECTOR:
            q = record_as<tagCONNECTOR>(q)->lpLower;
            continue;
        case TYPE_CUINT:
        case TYPE_DIRPORT:
        case TYPE_PORT:
            return;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

void select_markPathCables(tagPATH* path, bool on, uint16_t bits)
{
    markOnePathCables(path, on, bits);
    if (tagHCHPID* chpid = spannedChpid(path)) {
        forEachInstance(chpid, [&](tagHCHPID* instance) {
            if (instance != chpid && instance->lpPath != nullptr)
                markOnePathCables(instance->lpPath, on, bits);
        });
    }
}

void select_markPathAndPartner(tagPATH* path, bool on, uint16_t bits)
{
    select_markPathCables(path, on, bits);
    tagPATH* partner = path_otherLinkagePath(path);
    if (partner != nullptr && partner != path)
        select_markPathCables(partner, on, bits);
}

void select_markPath(tagPATH* path, bool on)
{
    select_markPathAndPartner(path, on, SELMARK_ON_CONNECTION);
    markRoutesOfPath(path, on);
    if (tagHCHPID* chpid = spannedChpid(path)) {
        forEachInstance(chpid, [&](tagHCHPID* instance) {
            tagPATH* instancePath = instance->lpPath;
            if (instancePath == nullptr || instancePath == path)
                return;
            select_markPathAndPartner(instancePath, on, SELMARK_ON_CONNECTION);
            markRoutesOfPath(instancePath, on);
        });
    }
}

namespace {

// The marks of each query of the selection by its connections, while the
// model stands (no change the route cache heard of, the same pools): every
// command unmarks the selection and the next paint marks it again, the same
// searches both times. Only outside a unit with changes, whose model may
// change again before the unmarking.
std::map<std::vector<intptr_t>, std::unique_ptr<RouteMarks>> g_keptMarks;
std::pair<int64_t, uint64_t> g_keptAt{-1, 0};

// The marks of the connections' routes that pass through the object (none:
// every route), from whole routes listed one by one.
std::unique_ptr<RouteMarks> marksOfEveryRoute(OCL connections, const void* through)
{
    auto marks = std::make_unique<RouteMarks>();
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(connections, through);
    for (int32_t i = 0; i < routes->size(); ++i)
        marks->addRoute(*routes->at(i));
    return marks;
}

// The marks of a query of the selection: from what lies on its routes, or
// while the tests compare, from every route.
std::unique_ptr<RouteMarks> searchedMarks(OCL connections)
{
    return g_fullRouteLists ? marksOfEveryRoute(connections, nullptr) : HCuChpids_getRouteMarks(connections);
}

const RouteMarks& marksOf(OCL connections, std::unique_ptr<RouteMarks>& fresh)
{
    // The tests that list every route change nothing between a marking and
    // its unmarking, inside a unit too: the search of every route, the
    // costliest there is, runs once for both.
    if (!g_fullRouteLists && !undo_inProgressIsEmpty()) {
        fresh = searchedMarks(connections);
        return *fresh;
    }
    const std::pair<int64_t, uint64_t> now{snk_modelChanges(), op_poolsGeneration()};
    if (g_keptAt != now) {
        g_keptMarks.clear();
        g_keptAt = now;
    }
    std::vector<intptr_t> key(static_cast<size_t>(ocl_size(connections)));
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = ocl_at(connections, static_cast<int32_t>(i));
    std::unique_ptr<RouteMarks>& kept = g_keptMarks[std::move(key)];
    if (kept == nullptr)
        kept = searchedMarks(connections);
    return *kept;
}

} // namespace

bool select_markRoutes(OCL connections, const void* through, bool on)
{
    std::unique_ptr<RouteMarks> fresh;
    const RouteMarks* marks = nullptr;
    if (through == nullptr) {
        marks = &marksOf(connections, fresh);
    } else {
        // What must pass through the object is known of whole routes only.
        fresh = marksOfEveryRoute(connections, through);
        marks = fresh.get();
    }
    for (const RouteMarkGroup& group : marks->groups())
        markGroup(group, on);
    return !marks->groups().empty();
}

void select_setFullRouteListsForTest(bool full)
{
    g_fullRouteLists = full;
    // What was kept was listed the other way.
    g_keptMarks.clear();
}

bool select_routeEndsShown(tagHEADER* first, tagHEADER* last)
{
    if (first == nullptr || last == nullptr)
        return false;
    if (first->type == TYPE_PATH && last->type == TYPE_CUINT)
        return path_onVisiblePartition(record_as<tagPATH>(first)) &&
               controllerIncluded(cuInt_getController(record_as<tagCUINT>(last)));
    if (first->type == TYPE_PATH && last->type == TYPE_PATH) {
        if (path_otherCFPath(record_as<tagPATH>(first)) == record_as<tagPATH>(last))
            return controllerIncluded(path_getLinkageController(record_as<tagPATH>(first)));
        if (!(getWControllerClasses() & SHOWN_CTC_CONNECTIONS))
            return false;
        return path_onVisiblePartition(record_as<tagPATH>(first)) && path_onVisiblePartition(record_as<tagPATH>(last));
    }
    if (first->type == TYPE_CUINT && last->type == TYPE_CUINT)
        return controllerIncluded(cuInt_getController(record_as<tagCUINT>(first))) &&
               controllerIncluded(cuInt_getController(record_as<tagCUINT>(last)));
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

tagDIRASSOC* select_dirAssoc(tagHEADER* plug1, tagHEADER* plug2, bool on)
{
    tagDIRSOC* s1 = dirPL_dirSoc(plug1);
    tagDIRSOC* s2 = dirPL_dirSoc(plug2);
    select_setMarks(plug1, SELMARK_DIRECTOR_PLUG, on);
    select_setMarks(plug2, SELMARK_DIRECTOR_PLUG, on);
    LOCALASSERT(s1->lpDir == s2->lpDir);
    if (!on)
        return nullptr;
    // Linear in the socket's list: a socket holds few associations.
    if (OCL list = s1->lpAssocSet) {
        for (int32_t i = 0; i < ocl_size(list); ++i) {
            auto* assoc = reinterpret_cast<tagDIRASSOC*>(ocl_at(list, i));
            if (assoc->lpDirSoc1 == s2 || assoc->lpDirSoc2 == s2)
                return assoc;
        }
    }
    auto* assoc = reinterpret_cast<tagDIRASSOC*>(undo_newDirAssoc());
    assoc->lpDirSoc1 = s1;
    assoc->lpDirSoc2 = s2;
    s1->lpAssocSet = appendAssoc(s1->lpAssocSet, assoc);
    if (s2 != s1)
        s2->lpAssocSet = appendAssoc(s2->lpAssocSet, assoc);
    return assoc;
}

void select_markDedicatedConnections(bool on)
{
    forEachSoundDirector([on](tagDIR* dir) {
        OclTemplate<tagDIRPORT> ports(64);
        dir_dirPortSet(dir, ports.getOclRef());
        for (int32_t p = 0; p < ports.size(); ++p) {
            tagDIRPORT* port = ports.at(p);
            tagHEADER* partner = dirPort_getDedicatedDirPL(port);
            if (partner == nullptr)
                continue;
            tagDIRSOC* partnerSocket = dirPL_dirSoc(partner);
            LOCALASSERT(isType(partnerSocket, TYPE_DIRSOC));
            // Each pair once, from its higher-numbered side.
            if (partner->type == TYPE_DIRPORT && partnerSocket->lPortNum > port->lpDirSoc->lPortNum)
                continue;
            if (tagDIRASSOC* assoc = select_dirAssoc(&port->cm.hdr, partner, on))
                select_setMarks(assoc, DIRASSOC_STATIC, true);
        }
    });
}

void select_destroyDirAssocs()
{
    forEachSoundDirector([](tagDIR* dir) {
        const int32_t count = vla_size(dir->vlaDirSocs);
        for (int32_t s = 0; s < count; ++s)
            destroySocketAssocs(reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, s)));
    });
}
