/*
 * Answers lookups that start from control units, CU interfaces or connection targets: which
 * processors they reach, which units hang together through shared devices, and which ones match an
 * id or a link. The reach functions collect CHPIDs into a temporary set and pass it to one shared
 * helper, which turns it into processor or CSS records. The vector-based functions append to the
 * caller's vector and return its whole size, so entries present before the call are counted too.
 * Units found by SSID can serve as the input of the SAID and link searches.
 */
#include "di/reach.h"

#include <algorithm>
#include <set>

#include "di/find.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/routesearch.h"
#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "physrec.h"
#include "relset.h"

namespace {

// The search also covers what the caller had in the vector beforehand, and the first position of a
// record is kept.
void appendOnce(std::vector<tagHCP*>& vector, tagHCP* hcp)
{
    if (std::find(vector.begin(), vector.end(), hcp) == vector.end())
        vector.push_back(hcp);
}

// The processors or CSSs of the CHPIDs, managed ones left out; a spanned one
// also gives its processor's records of every CSS of its mask.
void appendContainersOf(OCL chpids, std::vector<tagHCP*>& vector)
{
    rel_forEachIn<tagHCHPID>(chpids, [&vector](tagHCHPID* chpid) {
        if (chpid->eManaged == 'Y')
            return;
        appendOnce(vector, HChpid_getHCP(chpid));
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            return;
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            if (!obuChpidIsSpannedInCSS(chpid, css))
                continue;
            rel_forEach<tagHCP>(chpid->lpChpidProc->vlaHCSs, [&](tagHCP* record) {
                // A CHPID spanned over CSS 0 and 2 adds the records with those ids and passes over
                // id 1; appendOnce absorbs a record that HChpid_getHCP already gave.
                if (HCP_getCSId(record) == css)
                    appendOnce(vector, record);
            });
        }
    });
}

} // namespace

int32_t connTarg_reachableHCPSet(const void* target, std::vector<tagHCP*>& vector)
{
    RelTemp chpids;
    connTarg_HChpidSet(target, chpids.handle());
    appendContainersOf(chpids.get(), vector);
    return static_cast<int32_t>(vector.size());
}

int32_t cuInt_reachableHCPSet(const tagCUINT* cuInt, std::vector<tagHCP*>& vector)
{
    RelTemp chpids;
    cuInt_HChpidSet(cuInt, chpids.handle());
    appendContainersOf(chpids.get(), vector);
    return static_cast<int32_t>(vector.size());
}

int32_t HCu_reachableHCPSet(const tagHCU* hcu, std::vector<tagHCP*>& vector)
{
    RelTemp chpids;
    HCu_reachableHChpidSet(hcu, chpids.handle());
    appendContainersOf(chpids.get(), vector);
    RelTemp attached;
    HCu_HCPSet(hcu, attached.handle());
    // Attached processors come after the ones reached through CHPIDs, and one found both ways
    // stays at its earlier place.
    rel_forEachIn<tagHCP>(attached.get(), [&vector](tagHCP* hcp) { appendOnce(vector, hcp); });
    return static_cast<int32_t>(vector.size());
}

void HCu_getLCUInfo(const tagHCU* hcu, OCL* cus, OCL* devices)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    // Units and devices share this one set, as both are told apart by address alone. It ends the
    // walk, since units and devices refer to each other in circles.
    std::set<const void*> seen{hcu};
    if (cus != nullptr)
        *cus = ocl_add(*cus, reinterpret_cast<intptr_t>(hcu));
    OCL work = ocl_new(16);
    HCu_HDevSet(hcu, &work);
    // The list grows while it is walked, so its size is read again on each turn. If unit A has
    // devices d1 and d2, and d1 is also on unit B with d3, then handling d1 brings in B and queues
    // d3; the result is A, B and d1, d2, d3.
    for (int32_t i = 0; i < ocl_size(work); ++i) {
        const auto* device = reinterpret_cast<const tagHDEV*>(ocl_at(work, i));
        if (!seen.insert(device).second)
            continue;
        if (devices != nullptr)
            *devices = ocl_add(*devices, reinterpret_cast<intptr_t>(device));
        rel_forEach<const tagHCU>(device->vlaHCus, [&](const tagHCU* other) {
            if (!seen.insert(other).second)
                return;
            if (cus != nullptr)
                *cus = ocl_add(*cus, reinterpret_cast<intptr_t>(other));
            HCu_HDevSet(other, &work);
        });
    }
    ocl_del(work);
}

int32_t HCu_findBySSID(int32_t ssid, std::vector<tagHCU*>& vector)
{
    // The value -1 matches nothing, so records that carry -1 themselves are not returned.
    if (ssid != -1)
        for (tagHEADER* record : op_recordsOf(TYPE_HCU))
            if (reinterpret_cast<tagHCU*>(record)->lSSID == ssid)
                vector.push_back(reinterpret_cast<tagHCU*>(record));
    return static_cast<int32_t>(vector.size());
}

int32_t cuInt_findBySAID(const std::vector<tagHCU*>& hcus, int32_t said, std::vector<tagCUINT*>& vector)
{
    if (said == -1)
        return static_cast<int32_t>(vector.size());
    // Controllers in record order, each once: the order carries no meaning
    // but must not depend on addresses.
    std::vector<tagCONTROLLER*> controllers;
    // Two units of one controller would otherwise give that controller's interfaces twice.
    for (const tagHCU* hcu : hcus) {
        tagCONTROLLER* controller = HCu_findController(hcu);
        if (controller != nullptr && std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
            controllers.push_back(controller);
    }
    for (const tagCONTROLLER* controller : controllers) {
        RelTemp cuInts;
        controller_cuIntSet(controller, cuInts.handle());
        rel_forEachIn<tagCUINT>(cuInts.get(), [&vector, said](tagCUINT* cuInt) {
            if (cuInt->lSAID == said)
                vector.push_back(cuInt);
        });
    }
    return static_cast<int32_t>(vector.size());
}

namespace {

// 1 permitted and defined, 2 only permitted, 3 only defined, 4 neither.
int routeClass(IRoute* route)
{
    const bool permitted = route->isPermitted();
    const bool defined = route->isDefined();
    return permitted ? (defined ? 1 : 2) : (defined ? 3 : 4);
}

} // namespace

int32_t HCu_findByLink(const std::vector<tagHCU*>& hcus, const tagCUINT* cuInt, int32_t linkAddress,
                       std::vector<tagHCU*>& vector)
{
    // Worse than the ranks 1 to 4, so the first unit with a route is taken. Ranks 3, 2, 2, 4 leave
    // the second and third unit: the 2 clears the list, the equal 2 joins it, the 4 is dropped.
    int best = 5;
    std::vector<tagHCU*> found;
    for (tagHCU* hcu : hcus) {
        RECORD_CHECK(hcu, TYPE_HCU);
        if (std::find(found.begin(), found.end(), hcu) != found.end())
            continue;
        std::unique_ptr<IRouteList> routes = cuIntCu_getProposedRoutes(cuInt, hcu, linkAddress, nullptr);
        if (routes == nullptr || routes->size() == 0)
            continue;
        // The first proposed route alone decides the unit's rank.
        const int rank = routeClass(routes->at(0));
        if (rank < best) {
            best = rank;
            found.clear();
        }
        if (rank == best)
            found.push_back(hcu);
    }
    // Collected apart from the caller's vector, because clearing for a better rank must not wipe
    // entries that were there before.
    vector.insert(vector.end(), found.begin(), found.end());
    return static_cast<int32_t>(vector.size());
}
