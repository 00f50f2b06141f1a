/*
 * Answers queries about channel-to-channel connections: which CHPIDs and paths they join, which
 * definitions they leave unused, and which physical linkages have no logical connection. Most
 * queries walk a Connections object, which borrows the caller's list or fetches one for the
 * duration of the call; the _inOcl variants let a caller reuse one list over several questions. A
 * connection has a CTC and a CNC side, and pair queries accept the two CHPIDs in either order.
 * Spanned CHPIDs need extra care, since a connection may name one instance while the cable sits at
 * the path of the first. The last functions find and delete the controllers that form the physical
 * side.
 */
#include "di/sctc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "di/deleters.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "hi/rhkey.h"
#include "objs/op.h"
#include "physrec.h"
#include "sctcpriv.h"

namespace {

// The CHPID-partition link type of an access-list entry.
constexpr uint32_t kAccessLink = 2;

// The caller's connection list, or the current view's, fetched here and
// given back when the query ends.
class Connections {
public:
    // Ownership is settled here, from the argument, because list_ is set in both cases once the
    // fetch is done.
    explicit Connections(OCL list = nullptr) : list_(list), own_(list == nullptr)
    {
        if (own_)
            SCTC_getAllConnections(&list_);
    }
    ~Connections()
    {
        if (own_)
            SCTC_releaseAll(&list_);
    }
    // A copy would give the same fetched list back twice.
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    int32_t size() const { return ocl_size(list_); }
    tagSCTCCPINFO* operator[](int32_t index) const { return reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list_, index)); }
    OCL list() const { return list_; }

private:
    OCL list_;
    bool own_;
};

bool joinsPaths(const tagSCTCCPINFO* connection, const tagPATH* a, const tagPATH* b)
{
    const tagPATH* ctc = connection->lpCTCChpid->lpPath;
    const tagPATH* cnc = connection->lpCNCChpid->lpPath;
    return (ctc == a && cnc == b) || (ctc == b && cnc == a);
}

// Null members and members already present are ignored. The handle is stored back because ocl_add
// returns the set to go on with.
void addOnce(OCL* set, const void* member)
{
    if (member != nullptr && ocl_getIndex(*set, reinterpret_cast<intptr_t>(member)) < 0)
        *set = ocl_add(*set, reinterpret_cast<intptr_t>(member));
}

// Every member of *list that `used` does not hold, in order; `used` is
// searched by bisection over a sorted copy.
void removeAll(OCL* list, OCL used)
{
    OCL sorted = ocl_new(ocl_size(used));
    ocl_addOcl(&sorted, used);
    ocl_sort(sorted, ocl_compareValues);
    // The lambda answers true for members to keep. It captures nothing and gets the sorted copy
    // through the data pointer. With list {A, B, C} and used {B, B}, the result is {A, C};
    // duplicates in used do no harm.
    ocl_rebuild(
        list, ocl_size(*list),
        [](intptr_t value, int32_t, const void* data) {
            return ocl_findIndexBinary(static_cast<OCL>(const_cast<void*>(data)), ocl_compareValues, value) < 0;
        },
        sorted);
    ocl_del(sorted);
}

// Calls f for the CTC side's image definitions first, then for the CNC side's, handing over the
// CHPID of the side the definition belongs to. One control unit may come up several times.
template <class F> void forEachImageCu(const tagSCTCCPINFO* connection, F f)
{
    for (int32_t i = 0; i < connection->nCTCImageCus; ++i)
        f(connection->lpCTCChpid, connection->lpCTCImageCuProcs[i]);
    for (int32_t i = 0; i < connection->nCNCImageCus; ++i)
        f(connection->lpCNCChpid, connection->lpCNCImageCuProcs[i]);
}

// The CHPID's CSS set: its spanning mask (bit 7 = CSS 0), else its own CSS.
bool inCssSet(const tagHCHPID* chpid, uint32_t css)
{
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN)
        return obuChpidIsSpannedInCSS(chpid, css);
    return chpid->ulCssId == css;
}

} // namespace

// Appends to whatever *list already holds, without a check for duplicates, and returns the total
// size, not the number added.
int32_t SCTC_HCuSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    OCL all = ocl_new(64);
    HObj_allSet(TYPE_HCU, &all);
    for (int32_t i = 0; i < ocl_size(all); ++i)
        if (HCu_isCTC(reinterpret_cast<const tagHCU*>(ocl_at(all, i))))
            *list = ocl_add(*list, ocl_at(all, i));
    ocl_del(all);
    return ocl_size(*list);
}

// Collects the CTC control units and takes away those that serve an image of some connection. The
// list must come in empty, because removeAll filters all of it and would also drop members the
// caller had put there.
int32_t SCTC_unusedHCuSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    SCTC_HCuSet(list);
    const Connections connections;
    OCL used = ocl_new(32);
    for (int32_t i = 0; i < connections.size(); ++i)
        forEachImageCu(connections[i], [&](const tagHCHPID*, const tagHCUPROC* definition) {
            used = ocl_add(used, reinterpret_cast<intptr_t>(definition->lpHCu));
        });
    removeAll(list, used);
    ocl_del(used);
    return ocl_size(*list);
}

// Needs no connection list: an SCTC device counts as unused when it is attached to no control
// unit. Unlike the two neighbouring queries it accepts a list that already has members and appends
// to it.
int32_t SCTC_unusedHDevSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    OCL all = ocl_new(64);
    HObj_allSet(TYPE_HDEV, &all);
    for (int32_t i = 0; i < ocl_size(all); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(all, i));
        if (HDev_isSCTC(device) && vla_size(device->vlaHCus) == 0)
            *list = ocl_add(*list, ocl_at(all, i));
    }
    ocl_del(all);
    return ocl_size(*list);
}

// Works like SCTC_unusedHCuSet, but on the attachments between control unit and CHPID. A control
// unit in use can therefore still have an unused attachment to another CHPID.
int32_t SCTC_unusedHCuChpidSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    OCL all = ocl_new(64);
    HObj_allSet(TYPE_HCUCHPID, &all);
    for (int32_t i = 0; i < ocl_size(all); ++i)
        if (HCu_isCTC(reinterpret_cast<const tagHCUCHPID*>(ocl_at(all, i))->lpHCu))
            *list = ocl_add(*list, ocl_at(all, i));
    ocl_del(all);
    const Connections connections;
    OCL used = ocl_new(32);
    for (int32_t i = 0; i < connections.size(); ++i)
        forEachImageCu(connections[i], [&](const tagHCHPID* chpid, const tagHCUPROC* definition) {
            tagHCUCHPID* attachment = HCuChpid_find(definition->lpHCu, chpid);
            // An image's control unit must be attached to the CHPID of its own side; a connection
            // that breaks this rule stops here.
            LOCALASSERT(attachment != nullptr);
            used = ocl_add(used, reinterpret_cast<intptr_t>(attachment));
        });
    removeAll(list, used);
    ocl_del(used);
    return ocl_size(*list);
}

// Adds the path at the far end of each connection that touches the given path, once per partner. A
// null *result is replaced by a new set, which the caller then has to delete. A null list means
// the fetched connections.
int32_t SCTC_getOtherSCTCPaths_inOcl(const tagPATH* path, OCL* result, OCL list)
{
    LOCALASSERT(result != nullptr);
    if (*result == nullptr)
        *result = ocl_new(4);
    const Connections connections(list);
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagSCTCCPINFO* connection = connections[i];
        if (connection->lpCTCChpid->lpPath == path)
            addOnce(result, connection->lpCNCChpid->lpPath);
        // Not an else branch: if both sides lie on the same path, that path is reported as its own
        // partner.
        if (connection->lpCNCChpid->lpPath == path)
            addOnce(result, connection->lpCTCChpid->lpPath);
    }
    return ocl_size(*result);
}

int32_t SCTC_getOtherSCTCPaths(const tagPATH* path, OCL* result)
{
    return SCTC_getOtherSCTCPaths_inOcl(path, result, nullptr);
}

// Answers 1 as soon as one route of the connection passes through a member of physObjs.
// Point-to-point connections are answered with 0 before routes are asked for.
int32_t SCTCCPInfo_usesADirPort(const tagSCTCCPINFO* connection, OCL physObjs)
{
    if (SCTCCPInfo_isPointToPoint(connection))
        return 0;
    const std::unique_ptr<IRouteList> routes = SCTCCPInfo_getRoutes(connection);
    for (int32_t r = 0; r < routes->size(); ++r) {
        const IRoute* route = routes->at(r);
        // The two ends of a route are left out. A route of five elements is tested at 1, 2 and 3,
        // and one of two elements not at all.
        for (int32_t e = 1; e + 1 < route->size(); ++e)
            if (ocl_getIndex(physObjs, reinterpret_cast<intptr_t>(route->at(e))) >= 0)
                return 1;
    }
    return 0;
}

// Reports both paths of each connection routed through the port, provided both CHPIDs are in the
// current view. The port is wrapped in a set of one, as SCTCCPInfo_usesADirPort expects.
int32_t SCTC_getDirPortSCTCPaths(const tagDIRPORT* port, OCL* result)
{
    LOCALASSERT(result != nullptr && *result != nullptr);
    OCL ports = ocl_new(1);
    ports = ocl_add(ports, reinterpret_cast<intptr_t>(port));
    const Connections connections;
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagSCTCCPINFO* connection = connections[i];
        if (SCTCCPInfo_usesADirPort(connection, ports) && HChpid_inCurrentView(connection->lpCTCChpid) &&
            HChpid_inCurrentView(connection->lpCNCChpid)) {
            addOnce(result, connection->lpCTCChpid->lpPath);
            addOnce(result, connection->lpCNCChpid->lpPath);
        }
    }
    ocl_del(ports);
    return ocl_size(*result);
}

// Tells whether a logical connection stands behind the physical one. The path must have a physical
// partner, or the assertion fails.
bool SCTC_pathHasLogicalDefinitions(const tagPATH* path)
{
    const tagPATH* partner = path_otherSCTCPath(path);
    LOCALASSERT(partner != nullptr);
    const Connections connections;
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagSCTCCPINFO* connection = connections[i];
        if (joinsPaths(connection, path, partner))
            return true;
        // The connection may name a later instance of a spanned CHPID while the cable is at the
        // first instance's path, so both sides are mapped to their first instances and compared
        // again.
        const tagPATH* a = HChpid_firstSpannedInstance(connection->lpCTCChpid)->lpPath;
        const tagPATH* b = HChpid_firstSpannedInstance(connection->lpCNCChpid)->lpPath;
        if ((a == path && b == partner) || (a == partner && b == path))
            return true;
    }
    return false;
}

// Adds one path, paths[0], for each linkage whose two paths no connection joins. The other end can
// be had through path_otherSCTCPath. Paths are compared as the connections name them, without a
// step to the first spanned instance.
int32_t SCTC_physOnlyPathSet(OCL* result)
{
    LOCALASSERT(result != nullptr && *result != nullptr);
    OCL controllers = ocl_new(8);
    SCTCController_allSet(&controllers);
    // The path pairs the connections join, either way round, looked up per
    // linkage instead of walking the list for each.
    std::set<std::pair<const tagPATH*, const tagPATH*>> joined;
    const Connections connections;
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagPATH* ctc = connections[i]->lpCTCChpid->lpPath;
        const tagPATH* cnc = connections[i]->lpCNCChpid->lpPath;
        // The lower pointer goes first, so (a, b) and (b, a) give the same key. std::less is used
        // because a plain < between pointers to unrelated objects has no guaranteed order.
        joined.emplace(std::min(ctc, cnc, std::less<>()), std::max(ctc, cnc, std::less<>()));
    }
    for (int32_t c = 0; c < ocl_size(controllers); ++c) {
        tagPATH* paths[2] = {};
        controller_getLinkagePaths(reinterpret_cast<const tagCONTROLLER*>(ocl_at(controllers, c)), paths);
        // Must order the pair exactly as the entries of joined were ordered, or the lookup would
        // miss pairs stored the other way round.
        const tagPATH* low = std::min<const tagPATH*>(paths[0], paths[1], std::less<>());
        const tagPATH* high = std::max<const tagPATH*>(paths[0], paths[1], std::less<>());
        if (joined.count({low, high}) == 0)
            *result = ocl_add(*result, reinterpret_cast<intptr_t>(paths[0]));
    }
    ocl_del(controllers);
    return ocl_size(*result);
}

// Finds the partner path of the first connection, in list order, that names an instance of the
// path's CHPID in one of its CSSs. A null path, a path without a CHPID or a CHPID without a
// connection gives null.
tagPATH* getTargetConnectedPath(const tagPATH* path)
{
    tagHCHPID* chpid = path == nullptr ? nullptr : path_findHChpid(path);
    if (chpid == nullptr)
        return nullptr;
    const Connections connections;
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagSCTCCPINFO* connection = connections[i];
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            const tagHCHPID* instance = inCssSet(chpid, css) ? HChpid_instanceInCSS(chpid, css) : nullptr;
            if (instance == nullptr)
                continue;
            if (connection->lpCTCChpid == instance)
                return connection->lpCNCChpid->lpPath;
            if (connection->lpCNCChpid == instance)
                return connection->lpCTCChpid->lpPath;
        }
    }
    return nullptr;
}

// Answers 0 in one case: the CHPIDs have a point-to-point connection and at least one of them is
// not its first spanned instance. Unknown CHPIDs and pairs without such a connection give 1.
int32_t bShowConnectionForPaths(const tagPATH* a, const tagPATH* b)
{
    tagHCHPID* x = a == nullptr ? nullptr : path_findHChpid(a);
    tagHCHPID* y = b == nullptr ? nullptr : path_findHChpid(b);
    if (x == nullptr || y == nullptr || ChpidInstancePtPConnected(x, y) == nullptr)
        return 1;
    return HChpid_firstSpannedInstance(x) != x || HChpid_firstSpannedInstance(y) != y ? 0 : 1;
}

// Compares the CHPID record itself, so a connection of another instance of the same spanned CHPID
// does not count.
bool bChpidParticipatesInCTCConnection_inOcl(const tagHCHPID* chpid, OCL list)
{
    const Connections connections(list);
    for (int32_t i = 0; i < connections.size(); ++i)
        if (connections[i]->lpCTCChpid == chpid || connections[i]->lpCNCChpid == chpid)
            return true;
    return false;
}

bool bChpidParticipatesInCTCConnection(const tagHCHPID* chpid)
{
    return bChpidParticipatesInCTCConnection_inOcl(chpid, nullptr);
}

bool bChpidIsCTC_inOcl(const tagHCHPID* chpid, OCL list)
{
    const Connections connections(list);
    for (int32_t i = 0; i < connections.size(); ++i)
        if (connections[i]->lpCTCChpid == chpid)
            return true;
    return false;
}

bool bChpidIsCTC(const tagHCHPID* chpid)
{
    return bChpidIsCTC_inOcl(chpid, nullptr);
}

// Judged by the CHPID's type alone, without a look at the connections, whereas bChpidIsCTC asks
// which side of a connection the CHPID is on.
bool SCTC_chpidIsCNC(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return chpid->ulType == 3 || chpid->ulType == 15;
}

namespace {

// Returns the first match in list order, or null when a CHPID is null or nothing joins the two.
// With pointToPointOnly set, other connections between them are passed over and the search goes
// on.
tagSCTCCPINFO* firstJoining(const tagHCHPID* x, const tagHCHPID* y, bool pointToPointOnly)
{
    if (x == nullptr || y == nullptr)
        return nullptr;
    const Connections connections;
    for (int32_t i = 0; i < connections.size(); ++i) {
        tagSCTCCPINFO* connection = connections[i];
        if (SCTC_joins(connection, x, y) && (!pointToPointOnly || SCTCCPInfo_isPointToPoint(connection)))
            return connection;
    }
    return nullptr;
}

} // namespace

tagSCTCCPINFO* ChpidInstanceConnected(const tagHCHPID* x, const tagHCHPID* y)
{
    return firstJoining(x, y, false);
}

tagSCTCCPINFO* ChpidInstancePtPConnected(const tagHCHPID* x, const tagHCHPID* y)
{
    return firstJoining(x, y, true);
}

// True for a logical point-to-point connection, and also for a pair that is merely cabled. The
// cabled linkages are searched second, through SCTC_physOnlyPathSet.
bool bChpidInstancePtPConnected(const tagHCHPID* x, const tagHCHPID* y)
{
    if (x == nullptr || y == nullptr)
        return false;
    if (ChpidInstancePtPConnected(x, y) != nullptr)
        return true;
    OCL paths = ocl_new(8);
    SCTC_physOnlyPathSet(&paths);
    bool found = false;
    for (int32_t i = 0; i < ocl_size(paths) && !found; ++i) {
        const auto* path = reinterpret_cast<const tagPATH*>(ocl_at(paths, i));
        const tagPATH* partner = path_otherSCTCPath(path);
        OCL mine = ocl_new(4);
        OCL theirs = ocl_new(4);
        // The size tests guard the reads at index 0. Each path is represented by the first CHPID
        // of its set, so x and y match only if they come first there.
        if (partner != nullptr && path_HChpidSet(path, &mine) > 0 && path_HChpidSet(partner, &theirs) > 0) {
            const auto* a = reinterpret_cast<const tagHCHPID*>(ocl_at(mine, 0));
            const auto* b = reinterpret_cast<const tagHCHPID*>(ocl_at(theirs, 0));
            found = (a == x && b == y) || (a == y && b == x);
        }
        ocl_del(mine);
        ocl_del(theirs);
    }
    ocl_del(paths);
    return found;
}

// Tries the instances of x against those of y over all CSS pairs and stops at the first connected
// one. It goes through bChpidInstancePtPConnected, so cabling without a logical connection counts
// too.
bool bChpidPtPConnected(tagHCHPID* x, tagHCHPID* y)
{
    if (x == nullptr || y == nullptr)
        return false;
    for (uint32_t j = 0; j < CSS_COUNT; ++j) {
        const tagHCHPID* xi = inCssSet(x, j) ? HChpid_instanceInCSS(x, j) : nullptr;
        for (uint32_t k = 0; xi != nullptr && k < CSS_COUNT; ++k) {
            const tagHCHPID* yk = inCssSet(y, k) ? HChpid_instanceInCSS(y, k) : nullptr;
            if (yk != nullptr && bChpidInstancePtPConnected(xi, yk))
                return true;
        }
    }
    return false;
}

// In contrast to bChpidPtPConnected, this looks at logical connections alone. The connection list
// is the outer loop, so it is fetched at most once for all CSS pairs.
bool bChpidsPtPConnected_inOcl(tagHCHPID* x, tagHCHPID* y, OCL list)
{
    if (x == nullptr || y == nullptr)
        return false;
    const Connections connections(list);
    for (int32_t i = 0; i < connections.size(); ++i) {
        const tagSCTCCPINFO* connection = connections[i];
        if (!SCTCCPInfo_isPointToPoint(connection))
            continue;
        for (uint32_t j = 0; j < CSS_COUNT; ++j) {
            const tagHCHPID* xi = inCssSet(x, j) ? HChpid_instanceInCSS(x, j) : nullptr;
            for (uint32_t k = 0; xi != nullptr && k < CSS_COUNT; ++k)
                if (inCssSet(y, k) && SCTC_joins(connection, xi, HChpid_instanceInCSS(y, k)))
                    return true;
        }
    }
    return false;
}

bool bChpidsPtPConnected(tagHCHPID* x, tagHCHPID* y)
{
    return bChpidsPtPConnected_inOcl(x, y, nullptr);
}

// Answers 1 when a point-to-point connection names the first spanned instance on both sides, since
// the cable is kept at those instances' paths. One later instance on either side is enough for 0.
int32_t bPtPChpidsHavePhysCon(const tagSCTCCPINFO* connection)
{
    if (!SCTCCPInfo_isPointToPoint(connection))
        return 0;
    auto passes = [](tagHCHPID* chpid) { return HChpid_firstSpannedInstance(chpid) == chpid; };
    return passes(connection->lpCTCChpid) && passes(connection->lpCNCChpid) ? 1 : 0;
}

// Looks at the first instances of x and y, and needs at least one of the two to be spanned. Just
// the first connection between them is examined; if that one is not a dummy, the answer is null.
tagSCTCCPINFO* getDummySCTCCPINFO(tagHCHPID* x, tagHCHPID* y, void*)
{
    if (x == nullptr || y == nullptr || (x->ulAccessMode != CHPID_ACCESS_SPAN && y->ulAccessMode != CHPID_ACCESS_SPAN))
        return nullptr;
    tagSCTCCPINFO* found = ChpidInstanceConnected(HChpid_firstSpannedInstance(x), HChpid_firstSpannedInstance(y));
    return found != nullptr && found->bDummy ? found : nullptr;
}

bool bDoesDummyCTCExist(tagHCHPID* x, tagHCHPID* y, void* unused)
{
    return getDummySCTCCPINFO(x, y, unused) != nullptr;
}

// Finds a connection between other instances of x and y, going from the highest CSS down. The pair
// x, y itself is skipped, but a pair in which one side differs still counts: x with another
// instance of y is accepted.
tagSCTCCPINFO* getSCTCCPINFO_NotInvolved(tagHCHPID* x, tagHCHPID* y)
{
    if (x == nullptr || y == nullptr)
        return nullptr;
    for (int32_t j = CSS_COUNT - 1; j >= 0; --j) {
        const tagHCHPID* xi = inCssSet(x, j) ? HChpid_instanceInCSS(x, j) : nullptr;
        for (int32_t k = CSS_COUNT - 1; xi != nullptr && k >= 0; --k) {
            const tagHCHPID* yk = inCssSet(y, k) ? HChpid_instanceInCSS(y, k) : nullptr;
            if (yk == nullptr || (xi == x && yk == y))
                continue;
            if (tagSCTCCPINFO* found = ChpidInstanceConnected(xi, yk))
                return found;
        }
    }
    return nullptr;
}

int32_t bMustSetCTCDummyInfo(const tagSCTCCPINFO*)
{
    return 0;
}

int32_t bMustSetCTCDummyPath(const tagSCTCCPINFO*)
{
    return 0;
}

// Checks in two steps: the attachment's CHPID must be a side of the connection, and its control
// unit must serve one of the images on that side. A CTC control unit attached to the right CHPID
// but serving no image here is not owned.
bool SCTCCPInfo_ownsHCuChpid(const tagSCTCCPINFO* connection, const tagHCUCHPID* attachment)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    const tagHCHPID* chpid = attachment->lpHChpid;
    if (chpid != connection->lpCTCChpid && chpid != connection->lpCNCChpid)
        return false;
    OCL images = ocl_new(8);
    SCTCCPInfo_getImageSet(connection, chpid, &images);
    bool owns = false;
    for (int32_t i = 0; i < ocl_size(images) && !owns; ++i)
        owns = SCTCCPInfo_getImageHCu(connection, chpid, reinterpret_cast<const tagHEADER*>(ocl_at(images, i))) ==
               attachment->lpHCu;
    ocl_del(images);
    return owns;
}

namespace {

// True when each existing partition link of the CHPIDs is still in the planned list of its own
// kind. A partition moved from the access to the candidate list gives false, although
// checkCTCConsAffected may still find no connection harmed.
bool everyPartitionLinkStays(OCL chpids, OCL accessParts, OCL candidateParts)
{
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        const auto* chpid = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        for (int32_t l = 0; l < vla_size(chpid->vlaHChpidParts); ++l) {
            const auto* link = reinterpret_cast<const tagHCHPIDPART*>(vla_get(chpid->vlaHChpidParts, l));
            OCL planned = link->ulLinkType == kAccessLink ? accessParts : candidateParts;
            if (ocl_getIndex(planned, reinterpret_cast<intptr_t>(link->lpHPart)) < 0)
                return false;
        }
    }
    return true;
}

// K's instances: for a spanned K, per CSS of its mask the CHPID of its key
// there, and outside the mask an instance whose own mask holds K's CSS.
std::vector<tagHCHPID*> instancesOf(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return {chpid};
    std::vector<tagHCHPID*> found;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        tagHCHPID* instance = nullptr;
        // With CSS 0 and 1 in the mask, those two are looked up by a key made of processor id,
        // CHPID number and CSS; the CSSs after them go the other way and must point back. CSSs
        // without an instance are left out, so the result can be empty.
        if (obuChpidIsSpannedInCSS(chpid, css)) {
            RHKey key;
            RHKey_chpid(key, chpid->lpChpidProc->szProcId, chpid->ulChpid, css);
            tagHOBJ* object = HFind(key);
            instance = object == nullptr ? nullptr : reinterpret_cast<tagHCHPID*>(object);
        } else {
            instance = HChpid_instanceInCSS(chpid, css);
            if (instance != nullptr && !obuChpidIsSpannedInCSS(instance, chpid->ulCssId))
                instance = nullptr;
        }
        if (instance != nullptr)
            found.push_back(instance);
    }
    return found;
}

} // namespace

// Finds a partition that a connection needs but that the planned access and candidate lists would
// both drop. Returns the first one and the CHPID instance concerned, or null if no connection is
// affected. *chpid is written at each match, so it has a meaning only with a non-null result.
tagHPART* checkCTCConsAffected(OCL chpids, OCL accessParts, OCL candidateParts, tagHCHPID** chpid)
{
    LOCALASSERT(chpid != nullptr);
    // If no partition link goes away, no connection can lose its partition, and the walk over the
    // connections is spared.
    if (everyPartitionLinkStays(chpids, accessParts, candidateParts))
        return nullptr;
    const Connections connections;
    for (int32_t c = 0; c < connections.size(); ++c) {
        const tagSCTCCPINFO* connection = connections[c];
        if (connection->bDummy)
            continue;
        for (int32_t i = 0; i < ocl_size(chpids); ++i) {
            bool lookedUp = false;
            for (tagHCHPID* instance : instancesOf(reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i)))) {
                if (instance != connection->lpCTCChpid && instance != connection->lpCNCChpid)
                    continue;
                *chpid = instance;
                OCL images = ocl_new(8);
                // The image set is asked for under the other CHPID; its partitions are the ones
                // compared with the lists planned for this CHPID.
                SCTCCPInfo_getImageSet(connection, SCTCCPInfo_getOtherChpid(connection, instance), &images);
                for (int32_t m = 0; m < ocl_size(images); ++m) {
                    auto* image = reinterpret_cast<tagHEADER*>(ocl_at(images, m));
                    RECORD_CHECK(image, TYPE_HPART);
                    lookedUp = true;
                    // Being in one of the two lists is enough: a partition that moves from access
                    // to candidate keeps the connection, while one missing from both is reported.
                    if (ocl_getIndex(accessParts, reinterpret_cast<intptr_t>(image)) < 0 &&
                        ocl_getIndex(candidateParts, reinterpret_cast<intptr_t>(image)) < 0) {
                        ocl_del(images);
                        return reinterpret_cast<tagHPART*>(image);
                    }
                }
                ocl_del(images);
            }
            // The later CHPIDs of the list are looked at only while this
            // one takes part in the connection with images.
            if (!lookedUp)
                break;
        }
    }
    return nullptr;
}

// Writes the display text of a connection's image. For an HPROC or HCS image it names the CHPID's
// first access partition, prefixed with the CSS: CSS 1 and a partition LP01 give "1.LP01", length
// 2 + 4 = 6. Without an access partition the image's own short name is used, with no prefix.
int32_t SCTC_imageText(const void* image, tagHCHPID* chpid, LPSTR buffer, size_t size)
{
    LOCALASSERT(image != nullptr && buffer != nullptr && size > 2);
    const OBJTYPEID type = static_cast<const tagHEADER*>(image)->type;
    if (type != TYPE_HPROC && type != TYPE_HCS)
        return objectBarText(image, buffer, size, 0x100);
    OCL parts = ocl_new(8);
    int32_t length = 0;
    if (HChpid_HPartSet(chpid, &parts, HCHPIDPART_ACCESS) > 0) {
        std::snprintf(buffer, size, "%X.", static_cast<unsigned>(chpid->ulCssId));
        // The name is written over the prefix's terminator, with the space reduced to match. A
        // size of 3 holds "1." and the terminator, hence the size > 2 demanded above.
        const size_t prefix = std::strlen(buffer);
        length =
            shortNameObjectBarText(reinterpret_cast<const void*>(ocl_at(parts, 0)), buffer + prefix, size - prefix) +
            static_cast<int32_t>(prefix);
    } else {
        length = shortNameObjectBarText(image, buffer, size);
    }
    ocl_del(parts);
    return length;
}

// Returns the first unit of the first string that has units and whose device at index 0 is an SCTC
// device, or null if there is none. The other devices of a string are not looked at.
tagUNIT* SCTC_findSCTCUnit()
{
    OCL strings = ocl_new(16);
    hos_allSet(&strings);
    tagUNIT* found = nullptr;
    for (int32_t i = 0; i < ocl_size(strings) && found == nullptr; ++i) {
        const auto* hos = reinterpret_cast<const tagHOS*>(ocl_at(strings, i));
        OCL devices = ocl_new(8);
        if (hos_HDevSet(hos, &devices) > 0 && HDev_isSCTC(reinterpret_cast<const tagHDEV*>(ocl_at(devices, 0))) &&
            vla_size(hos->vlaUnits) > 0)
            found = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
        ocl_del(devices);
    }
    ocl_del(strings);
    return found;
}

// Callback for op_forAllObjects; result carries the OCL pointer given to SCTCController_allSet. It
// returns 1 whether or not the controller was added.
int32_t SCTCController_allSet_userFunc(tagHEADER* object, void* result)
{
    auto* controller = reinterpret_cast<tagCONTROLLER*>(object);
    if (controller_isPhysicalSCTC(controller))
        addOnce(static_cast<OCL*>(result), controller);
    return 1;
}

int32_t SCTCController_allSet(OCL* result)
{
    LOCALASSERT(result != nullptr && *result != nullptr);
    op_forAllObjects(TYPE_CONTROLLER, SCTCController_allSet_userFunc, result);
    return ocl_size(*result);
}

// Takes down what hangs on the controller before the controller itself: first the strings left
// without devices, then the director sockets of its segments. The controller must hold no host
// control units. Returns 1 if the final deletion succeeded, else 0.
int32_t SCTCController_delete(tagCONTROLLER* controller, HWND window)
{
    OCL hostCus = ocl_new(4);
    const int32_t heldCus = controller_HCuSet(controller, &hostCus);
    ocl_del(hostCus);
    LOCALASSERT(heldCus == 0);
    OCL strings = ocl_new(4);
    // Collected into a set of its own, so that deleting a string does not disturb the walk. This
    // has to happen while the controller still exists, since the strings are found through it.
    controller_hosSet(controller, &strings);
    for (int32_t i = 0; i < ocl_size(strings); ++i) {
        auto* hos = reinterpret_cast<tagHOS*>(ocl_at(strings, i));
        OCL devices = ocl_new(4);
        // A string that still has devices is kept.
        if (hos_HDevSet(hos, &devices) == 0)
            hos_delete(window, hos);
        ocl_del(devices);
    }
    ocl_del(strings);
    OCL segments = ocl_new(4);
    controller_segmentSet(controller, &segments);
    for (int32_t s = 0; s < ocl_size(segments); ++s) {
        OCL links = ocl_new(4);
        segment_dirLinkSet(reinterpret_cast<const tagSEGMENT*>(ocl_at(segments, s)), &links);
        for (int32_t l = 0; l < ocl_size(links); ++l) {
            auto* link = reinterpret_cast<tagDIRLINK*>(ocl_at(links, l));
            tagDIRSOC* socket = link->lpDirSoc;
            // The socket is unplugged before it is destroyed; in the other order the disconnect
            // would work on a destroyed object.
            physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(socket));
            dirSoc_destroy(socket);
        }
        ocl_del(links);
    }
    ocl_del(segments);
    return controller_delete(window, controller) ? 1 : 0;
}
