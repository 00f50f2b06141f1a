/*
 * Records, for each pair of ports of one director, whether routes use the connection dynamically
 * or as dedicated, whether it is permitted, and what kind of route it serves. The bits come from
 * walking the routes of the director's host links, a costly step that is put off: changes mark the
 * matrix invalid, and the next query rebuilds it. Where a change touches a single pair, its
 * permission alone is worked out anew. A separate function uses the matrix to extend a set of
 * sockets by everything connected to it.
 */
#include "di/cmatrix.h"

#include <memory>

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/route.h"
#include "di/routecollect.h"
#include "hi/hswitch.h"
#include "objs/utilwin.h"
#include "physrec.h"

namespace {

constexpr int32_t kWaitCursor = 32514; // the system wait cursor

void checkPort(int32_t port)
{
    LOCALASSERT(port >= 0 && port < CMATRIX_PORTS);
}

bool isDirPlug(const tagHEADER* element)
{
    return element->type == TYPE_DIRPORT || element->type == TYPE_DIRLINK;
}

int32_t portAddressOf(const tagHEADER* plug)
{
    const int32_t port = dirPL_dirSoc(plug)->lPortNum;
    checkPort(port);
    return port;
}

// Null, for a socket without a plug, is allowed and counts as not chained.
bool isChainedPort(const tagHEADER* plug)
{
    return plug != nullptr && plug->type == TYPE_DIRPORT &&
           dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(plug)) != nullptr;
}

} // namespace

ConnectionMatrix::ConnectionMatrix(bool allChpids, bool includeManaged)
    : allChpids_(allChpids), includeManaged_(includeManaged), dynamicUse_(CMATRIX_PORTS, CMATRIX_PORTS),
      dedicatedUse_(CMATRIX_PORTS, CMATRIX_PORTS), permitted_(CMATRIX_PORTS, CMATRIX_PORTS),
      managedOnly_(CMATRIX_PORTS, CMATRIX_PORTS), onDefinedRoute_(CMATRIX_PORTS, CMATRIX_PORTS)
{
}

// Setting the same director again does nothing, not even a rebuild. After null, a director must be
// set before the next query, since init() checks it.
void ConnectionMatrix::setDir(tagDIR* dir)
{
    if (dir == dir_)
        return;
    dir_ = dir;
    if (dir == nullptr)
        invalid_ = true;
    else
        init();
}

void ConnectionMatrix::init()
{
    ScopedCursor wait(kWaitCursor);
    RECORD_CHECK(dir_, TYPE_DIR);
    ++initCount_;
    dynamicUse_.clearAll();
    dedicatedUse_.clearAll();
    permitted_.clearAll();
    onDefinedRoute_.clearAll();
    // Managed-only bits are rewritten pair by pair and read only where
    // dynamic use is set.
    OCL hostLinks = ocl_new(64);
    dir_collectHCuChpids(dir_, &hostLinks, !includeManaged_, allChpids_);
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(hostLinks, dir_);
    // The links are needed just to find the routes, so the list goes before the routes are read.
    ocl_del(hostLinks);
    for (int32_t i = 0; i < routes->size(); ++i)
        addRoute(routes->at(i));
    invalid_ = false;
}

void ConnectionMatrix::validate()
{
    if (invalid_)
        init();
}

// Connections have no direction, so both halves of the matrix are kept equal and queries may name
// the ports in either order.
void ConnectionMatrix::setBoth(BitMatrix* matrix, int32_t a, int32_t b, bool value)
{
    matrix->set(a, b, value);
    matrix->set(b, a, value);
}

void ConnectionMatrix::addRoute(const IRoute* route)
{
    // The two ends of a route are skipped, and the elements between them are taken in pairs of
    // entry and exit. A route of six elements gives the pairs 1, 2 and 3, 4; one of two elements
    // gives none.
    for (int32_t i = 1; i < route->size() - 1; i += 2) {
        const tagHEADER* entry = route->at(i);
        const tagHEADER* exit = route->at(i + 1);
        if (entry->type == TYPE_PORT || entry->type == TYPE_LINK)
            continue;
        LOCALASSERT(isDirPlug(entry));
        // A route may pass through several directors, and port numbers mean something here for
        // this one alone.
        if (dirPL_dirSoc(entry)->lpDir != dir_)
            continue;
        const int32_t a = portAddressOf(entry);
        const int32_t b = portAddressOf(exit);
        const bool dynamic = route->isDynamicHop(entry, exit);
        if (dynamic) {
            // The pair counts as managed-only from its first dynamic use until a route from a
            // CHPID that is not managed clears the bit. Later managed routes find the dynamic bit
            // set and so do not raise it again, which makes the result independent of the order of
            // the routes.
            if (!dynamicUse_.test(a, b)) {
                setBoth(&dynamicUse_, a, b, true);
                setBoth(&managedOnly_, a, b, true);
            }
            if (!route->startsAtManagedChpid())
                setBoth(&managedOnly_, a, b, false);
        } else {
            setBoth(&dedicatedUse_, a, b, true);
        }
        if (route->isDefined())
            setBoth(&onDefinedRoute_, a, b, true);
        // Set but never cleared here, so one permitted route is enough when several share the
        // pair.
        if (dir_isConnectionPermitted(entry, exit, !dynamic))
            setBoth(&permitted_, a, b, true);
    }
}

// To be called after the permission between two ports has changed. An invalid matrix needs
// nothing, as the next query rebuilds it anyway.
void ConnectionMatrix::setDirty(int32_t a, int32_t b)
{
    checkPort(a);
    checkPort(b);
    if (invalid_)
        return;
    const tagHEADER* plugA = getDirSoc(a)->lpDirPL;
    const tagHEADER* plugB = getDirSoc(b)->lpDirPL;
    // With a chained port, the change can affect routes beyond this pair, so the whole matrix is
    // rebuilt at the next query.
    if (isChainedPort(plugA) || isChainedPort(plugB)) {
        invalid_ = true;
        return;
    }
    // Permission is recorded for used pairs alone. A used pair has a plug at both ends, which the
    // assertion below relies on.
    if (!isUsed(a, b))
        return;
    LOCALASSERT(plugA != nullptr && plugB != nullptr);
    setBoth(&permitted_, a, b, dir_isConnectionPermitted(plugA, plugB, dedicatedUse_.test(a, b)));
}

bool ConnectionMatrix::isUsedDynamic(int32_t a, int32_t b)
{
    validate();
    return dynamicUse_.test(a, b);
}

bool ConnectionMatrix::isUsedDedicated(int32_t a, int32_t b)
{
    validate();
    return dedicatedUse_.test(a, b);
}

bool ConnectionMatrix::isPermitted(int32_t a, int32_t b)
{
    validate();
    return permitted_.test(a, b);
}

bool ConnectionMatrix::isManagedOnly(int32_t a, int32_t b)
{
    validate();
    return managedOnly_.test(a, b);
}

bool ConnectionMatrix::isOnDefinedRoute(int32_t a, int32_t b)
{
    validate();
    return onDefinedRoute_.test(a, b);
}

bool ConnectionMatrix::isUsed(int32_t a, int32_t b)
{
    validate();
    return dynamicUse_.test(a, b) || dedicatedUse_.test(a, b);
}

// Goes through the host switch to find the socket, so the director must be tied to a switch that
// has this port; each link on the way is checked.
tagDIRSOC* ConnectionMatrix::getDirSoc(int32_t port) const
{
    RECORD_CHECK(dir_, TYPE_DIR);
    checkPort(port);
    RECORD_CHECK(dir_->lpHSwitch, TYPE_HSWITCH);
    tagHPORT* hostPort = HPort_find(dir_->lpHSwitch, static_cast<uint32_t>(port));
    RECORD_CHECK(hostPort, TYPE_HPORT);
    RECORD_CHECK(hostPort->lpDirSoc, TYPE_DIRSOC);
    return hostPort->lpDirSoc;
}

int32_t cMatrix_impliedDirSocSet(ConnectionMatrix* matrix, OCL sockets, OCL* out)
{
    LOCALASSERT(matrix != nullptr && out != nullptr && ocl_size(*out) == 0);
    const tagDIR* dir = matrix->getDir();
    RECORD_CHECK(dir, TYPE_DIR);
    const SWQInfo* type = dir->lpHSwitch != nullptr ? HSwitch_getSWQInfo(dir->lpHSwitch) : nullptr;
    // Without type information this is -1, which equals no port, so no port is left out below.
    const int32_t internalPort = type != nullptr ? type->getInternalPort() : -1;
    // Marks the ports already in the result, so that none is added twice, even if connections form
    // a ring.
    BitMatrix taken(1, CMATRIX_PORTS);
    for (int32_t i = 0; i < ocl_size(sockets); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(ocl_at(sockets, i));
        RECORD_CHECK(socket, TYPE_DIRSOC);
        checkPort(socket->lPortNum);
        taken.setBit(socket->lPortNum, true);
        *out = ocl_add(*out, ocl_at(sockets, i));
    }
    // The list grows while it is walked, and its size is read anew on each pass, so added sockets
    // are followed in turn. Starting with port 4, where 4 is used with 7 and 7 with 9, the result
    // is 4, 7, 9.
    for (int32_t i = 0; i < ocl_size(*out); ++i) {
        const int32_t s = reinterpret_cast<const tagDIRSOC*>(ocl_at(*out, i))->lPortNum;
        for (int32_t j = 0; j < CMATRIX_PORTS; ++j) {
            if (j == internalPort || taken.testBit(j) || !matrix->isUsed(s, j))
                continue;
            taken.setBit(j, true);
            *out = ocl_add(*out, reinterpret_cast<intptr_t>(matrix->getDirSoc(j)));
        }
    }
    return ocl_size(*out);
}
