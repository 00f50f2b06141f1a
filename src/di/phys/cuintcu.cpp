// Remote-copy links from a CU interface to a secondary control unit.
#include <plat/text.h>

#include <cstring>
#include <set>

#include "cable/cmrec.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/find.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/routecollect.h"
#include "di/routesearch.h"
#include "hextext.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// Null both for a missing control unit and for one without a host CU.
tagHCU* boundHCu(const tagCTRLUNIT* ctrlUnit)
{
    return ctrlUnit != nullptr ? ctrlUnit->lpHCu : nullptr;
}

// "%4.4X" of the value into a scratch string; the empty text for -1.
const char* hex4OrEmpty(int32_t value)
{
    LPSTR text = RingString(0);
    text[0] = '\0';
    // A value of 0x1A gives "001A". hexDigits returns the place behind the last digit, which is
    // where the terminator goes.
    if (value != -1)
        *hexDigits(text, static_cast<uint32_t>(value), 4) = '\0';
    return text;
}

// Adding can hand back a different list, so the caller's handle is written anew each time. The
// result is the size of the whole list, including what it held before the call. The array may be
// null, which adds nothing.
int32_t appendVla(const tagVLA* array, OCL* list)
{
    for (int32_t i = 0; i < physrec_count(array); ++i)
        *list = ocl_add(*list, vla_get(array, i));
    return ocl_size(*list);
}

} // namespace

tagCUINTCU* cuIntCu_find(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t linkAddress)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    if (cuInt == nullptr || hostCu->lpCtrlunit == nullptr)
        return nullptr;
    // The interface's own list holds its links, so that a table of links
    // is not searched through every link of the configuration per record.
    tagCUINTCU* found = nullptr;
    for (int32_t i = 0; i < physrec_count(cuInt->vlaCuIntCuLinks); ++i) {
        auto* link = reinterpret_cast<tagCUINTCU*>(vla_get(cuInt->vlaCuIntCuLinks, i));
        // Several links can have the same control unit and address. The one with the lowest slot
        // position wins, so the answer does not depend on the order within the interface's array.
        if (link->lpCtrlunit == hostCu->lpCtrlunit && link->lDLA == linkAddress &&
            (found == nullptr || op_slotPosition(&link->hdr) < op_slotPosition(&found->hdr)))
            found = link;
    }
    return found;
}

tagHCU* cuIntCu_getHCu(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    RECORD_CHECK(link->lpCtrlunit, TYPE_CTRLUNIT);
    return link->lpCtrlunit->lpHCu;
}

// The source control unit is optional and its absence gives null, while cuIntCu_getHCu insists on
// a target control unit.
tagHCU* cuIntCu_getSourceHCu(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    return boundHCu(link->lpCtrlunitSrc);
}

void cuIntCu_setDLA(tagCUINTCU* link, int32_t address)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    // No two links may share interface, control unit and address. The check runs through all links
    // of the configuration, so it is made only when getInHouse says so.
    if (getInHouse() != 0) {
        for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU)) {
            auto* other = reinterpret_cast<const tagCUINTCU*>(record);
            LOCALASSERT(other == link || other->lpCuInt != link->lpCuInt || other->lpCtrlunit != link->lpCtrlunit ||
                        other->lDLA != address);
        }
    }
    // The save must come before the assignment, here and in the setters below, or it would see the
    // new value instead of the old one.
    physrec_save(link);
    link->lDLA = address;
}

void cuIntCu_setCUADD(tagCUINTCU* link, int32_t value)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    link->lCUADD = value;
}

void cuIntCu_setDEVN(tagCUINTCU* link, int32_t value)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    link->lDEVN = value;
}

void cuIntCu_setDescription(tagCUINTCU* link, const char* text)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    physrec_copyName(link->szDescription, text);
}

const char* cuIntCu_getDEVN(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    return hex4OrEmpty(link->lDEVN);
}

const char* cuIntCu_getPrimarySSID(const tagCUINTCU* link)
{
    const tagHCU* source = cuIntCu_getSourceHCu(link);
    // A link without a source host CU is treated like an SSID of -1 and gives the empty text. The
    // secondary SSID has no such way out, as its host CU must exist.
    return hex4OrEmpty(source != nullptr ? source->lSSID : -1);
}

const char* cuIntCu_getSecondarySSID(const tagCUINTCU* link)
{
    const tagHCU* target = cuIntCu_getHCu(link);
    RECORD_CHECK(target, TYPE_HCU);
    return hex4OrEmpty(target->lSSID);
}

// Hands out the text inside the controller record itself, not a scratch copy, so it lives and
// changes with that record. The secondary serial does the same with the host CU.
const char* cuIntCu_getPrimarySerial(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    return cuInt_getController(link->lpCuInt)->szSerial;
}

const char* cuIntCu_getSecondarySerial(const tagCUINTCU* link)
{
    const tagHCU* target = cuIntCu_getHCu(link);
    RECORD_CHECK(target, TYPE_HCU);
    return target->szCuSerial;
}

const char* cuIntCu_getLink(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    RECORD_CHECK(link->lpCuInt, TYPE_CUINT);
    LPSTR text = RingString(0);
    const int32_t said = link->lpCuInt->lSAID;
    if (said == -1)
        std::memcpy(text, "????", 4);
    else
        hexDigits(text, static_cast<uint32_t>(said), 4);
    // The address and CUADD follow the first four characters of the SAID.
    auto orZero = [](int32_t value) { return static_cast<uint32_t>(value == -1 ? 0 : value); };
    // hexDigits returns the end of what it wrote, here text + 6, where the CUADD digits go on. The
    // terminator after them closes the whole text, since the pieces before it are written without
    // one.
    char* const cuadd = hexDigits(text + 4, orZero(link->lDLA), 2);
    *hexDigits(cuadd, orZero(link->lCUADD), 2) = '\0';
    return text;
}

// Both conditions are needed: a route must exist, and the logical upper end must be another CU
// interface rather than, say, a director link.
bool cuIntCu_isPointToPoint(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    return cuIntCu_hasARoute(link) && cmrec_type(cmInt_logSuper(link->lpCuInt)) == TYPE_CUINT;
}

// The last element of a route is the CU interface it arrives at. Gathering these in a set makes
// several routes to the same interface count as one target. Entries already in the caller's set
// are part of the returned size.
int32_t cuIntCu_getTargetCuInts(const tagCUINTCU* link, OCL* set)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutesForOne(link, nullptr);
    for (int32_t r = 0; r < routes->size(); ++r) {
        const IRoute* route = routes->at(r);
        LOCALASSERT(route->size() > 0);
        tagHEADER* last = route->at(route->size() - 1);
        RECORD_CHECK(last, TYPE_CUINT);
        *set = set_add(*set, reinterpret_cast<intptr_t>(last));
    }
    return ocl_size(*set);
}

// Gives an interface only when the routes agree on exactly one; no target and several targets both
// give null.
tagCUINT* cuIntCu_getTargetCuInt(const tagCUINTCU* link)
{
    OCL targets = set_new(0);
    tagCUINT* result = nullptr;
    if (cuIntCu_getTargetCuInts(link, &targets) == 1)
        result = reinterpret_cast<tagCUINT*>(ocl_at(targets, 0));
    ocl_del(targets);
    return result;
}

int32_t cuInt_getCuIntCus(const tagCUINT* cuInt, OCL* list)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    return appendVla(cuInt->vlaCuIntCuLinks, list);
}

int32_t HCu_getCuIntCus(const tagHCU* hostCu, OCL* list)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    return appendVla(hostCu->lpCtrlunit != nullptr ? hostCu->lpCtrlunit->vlaCuCuIntLinks : nullptr, list);
}

// Lists the links in which this CU is the source, while HCu_getCuIntCus lists those in which it is
// the target. A host CU without a control unit adds nothing to either list.
int32_t HCu_getSourceCuIntCus(const tagHCU* hostCu, OCL* list)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    return appendVla(hostCu->lpCtrlunit != nullptr ? hostCu->lpCtrlunit->vlaCuCuIntLinksSrc : nullptr, list);
}

// Appends the remote-copy links that touch this interface and have no route. The result counts the
// whole vector, including entries from earlier calls.
int32_t cuInt_getCuIntCusToDisconnect(const tagCUINT* cuInt, std::vector<tagCUINTCU*>* links)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    OCL cuInts = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(cuInt));
    OCL hostLinks = set_new(0);
    cuIntSet_collectHCuChpids(cuInts, &hostLinks, true);
    for (int32_t i = 0; i < ocl_size(hostLinks); ++i) {
        auto* link = reinterpret_cast<tagCUINTCU*>(ocl_at(hostLinks, i));
        // The collected set can hold other host links as well, so the type in the header is tested
        // before the record is used as a remote-copy link.
        if (link->hdr.type == TYPE_CUINTCU && !cuIntCu_hasARoute(link))
            links->push_back(link);
    }
    ocl_del(hostLinks);
    ocl_del(cuInts);
    return static_cast<int32_t>(links->size());
}

namespace {

// A route passes a director dynamically at one of its entry and exit pairs
// (elements 1 and 2, 3 and 4, ...; the last element is the CU interface).
bool hasDynamicHop(const IRoute* route)
{
    // With six elements j takes 1 and 3, giving the pairs (1,2) and (3,4). With two elements, a
    // direct connection, the loop does not run and the answer is false.
    for (int32_t j = 1; j < route->size() - 2; j += 2) {
        if (route->isDynamicHop(route->at(j), route->at(j + 1)))
            return true;
    }
    return false;
}

// Collects port numbers that would work as link addresses, one socket at a time. A null otherCuInt
// or director means no restriction. The sets drop a port number met twice and keep the results in
// ascending order.
struct DlaSearch {
    const tagCUINT* cuInt;
    const tagHCU* hostCu;
    const tagCUINT* otherCuInt;
    const tagDIR* director;
    std::set<int32_t> candidates;
    std::set<int32_t> preferred;

    void examine(const tagDIRSOC* socket)
    {
        RECORD_CHECK(socket, TYPE_DIRSOC);
        if (director != nullptr && socket->lpDir != director)
            return;
        // The port number of the socket is tried as the link address, so the routes are those a
        // link would get and no link record is needed.
        std::unique_ptr<IRouteList> routes = cuIntCu_getProposedRoutes(cuInt, hostCu, socket->lPortNum, socket->lpDir);
        if (otherCuInt != nullptr)
            routes->keepRoutesThrough(otherCuInt);
        bool dynamic = false;
        for (int32_t r = 0; r < routes->size() && !dynamic; ++r)
            dynamic = hasDynamicHop(routes->at(r));
        if (!dynamic)
            return;
        candidates.insert(socket->lPortNum);
        // A port is preferred if it leads to a single route and that route is defined. It has
        // passed the dynamic test above, so preferred is always a subset of candidates.
        if (routes->size() == 1 && routes->at(0)->isDefined())
            preferred.insert(socket->lPortNum);
    }
};

} // namespace

// Appends the link addresses that are possible from this interface to the host CU. If the
// interface does not lead to a director link, nothing is added and the vector's present size is
// returned.
int32_t cuIntCu_getValidDLAs(const tagCUINT* cuInt, const tagHCU* hostCu, const tagCUINT* otherCuInt,
                             const tagDIR* director, std::vector<int32_t>* addresses)
{
    tagHEADER* upper = cmInt_logSuper(cuInt);
    if (cmrec_type(upper) != TYPE_DIRLINK)
        return static_cast<int32_t>(addresses->size());
    const tagDIRSOC* ourSocket = cmrec_as<tagDIRLINK>(upper)->lpDirSoc;
    RECORD_CHECK(ourSocket, TYPE_DIRSOC);
    const tagDIR* ourDir = ourSocket->lpDir;
    const tagSEGMENT* segment = HCu_findSegment(hostCu);
    LOCALASSERT(segment != nullptr);

    OCL links = set_new(0);
    // A given target interface narrows the search to its own director link, and to nothing if it
    // has none. Otherwise all director links of the host CU's segment are tried.
    if (otherCuInt != nullptr) {
        tagHEADER* otherUpper = cmInt_logSuper(otherCuInt);
        if (cmrec_type(otherUpper) == TYPE_DIRLINK)
            links = set_add(links, reinterpret_cast<intptr_t>(otherUpper));
    } else {
        segment_dirLinkSet(segment, &links);
    }
    DlaSearch search{cuInt, hostCu, otherCuInt, director, {}, {}};
    std::set<const tagDIR*> reached;
    for (int32_t i = 0; i < ocl_size(links); ++i) {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRLINK*>(ocl_at(links, i))->lpDirSoc;
        search.examine(socket);
        // Remembers which directors the target is attached to; the second pass over chained
        // directors needs this.
        reached.insert(socket->lpDir);
    }
    ocl_del(links);

    std::vector<tagDIR*> chained;
    dir_getChainedDirs(ourDir, &chained);
    for (const tagDIR* dir : chained) {
        // A chained director matters only if the target hangs on it. For such a director, the
        // ports returned for the pair of directors are examined like the target's own sockets.
        if (reached.count(dir) == 0)
            continue;
        std::vector<tagDIRPORT*> ports;
        dir_getDirPortsToDir(ourDir, dir, &ports);
        for (const tagDIRPORT* port : ports)
            search.examine(port->lpDirSoc);
    }
    // Preferred addresses replace the candidates and are not merged with them: candidates 10 and
    // 22 with 22 preferred yield only 22.
    const std::set<int32_t>& result = search.preferred.empty() ? search.candidates : search.preferred;
    addresses->insert(addresses->end(), result.begin(), result.end());
    return static_cast<int32_t>(addresses->size());
}
