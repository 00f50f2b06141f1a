// The route queries: each chooses the searcher of its connection, runs it
// and answers with the routes, a truth value or a count. No query changes
// the model; a spanned CHPID's other instances are tried through searchers
// made for them.
#include <memory>

#include "di/route.h"
#include "di/routesearch.h"
#include "di/sctcinfo.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

// The type in the header picks the factory: TYPE_HCUCHPID goes to the attachment searcher, and
// whatever else arrives must be TYPE_CUINTCU. A bare CHPID record is not accepted here, because it
// has a meaning only together with the control unit after it; forEachSearcher handles that pair
// itself before calling this.
std::unique_ptr<BaseRouteSearcher> entrySearcher(const tagHEADER* entry)
{
    LOCALASSERT(entry != nullptr);
    if (entry->type == TYPE_HCUCHPID)
        return HCuChpid_createRouteSearcher(reinterpret_cast<const tagHCUCHPID*>(entry));
    RECORD_CHECK(entry, TYPE_CUINTCU);
    return cuIntCu_createRouteSearcher(reinterpret_cast<const tagCUINTCU*>(entry));
}

// Stops at the first attachment that passes the test, which matters because the tests run whole
// route searches. An empty collection gives 0, so a control unit or CHPID without attachments has
// neither missing nor unpermitted routes.
template <class Test> int32_t anyAttachment(const tagVLA* attachments, Test test)
{
    for (int32_t i = 0; i < vla_size(attachments); ++i)
        if (test(reinterpret_cast<const tagHCUCHPID*>(vla_get(attachments, i))))
            return 1;
    return 0;
}

// The attachment of the control unit that uses the CHPID, or null.
const tagHCUCHPID* attachmentOf(const tagHCU* hostCu, const tagHCHPID* chpid)
{
    for (int32_t i = 0; i < vla_size(hostCu->vlaHCuChpids); ++i) {
        const auto* attachment = reinterpret_cast<const tagHCUCHPID*>(vla_get(hostCu->vlaHCuChpids, i));
        // Compares record addresses, so another instance of the same spanned CHPID does not match.
        // carriedByOtherInstance depends on this to look up one particular instance.
        if (attachment->lpHChpid == chpid)
            return attachment;
    }
    return nullptr;
}

// A missing route of a spanned CHPID's attachment is carried by another
// instance of the CHPID: the attachment's values through that instance, or
// the control unit's own attachment to an instance in view.
bool carriedByOtherInstance(const tagHCUCHPID* attachment)
{
    tagHCHPID* chpid = attachment->lpHChpid;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        // The CHPID's own subsystem is skipped because its caller has already searched that route
        // without success. For a CHPID of subsystem 0 spanned into 0 and 2, just subsystem 2 is
        // tried.
        if (css == chpid->ulCssId || !obuChpidIsSpannedInCSS(chpid, css))
            continue;
        tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance == nullptr || instance == chpid)
            continue;
        // An instance without its channel path has no route of its own.
        if (instance->lpPath != nullptr && HCuChpid_createRouteSearcherVia(attachment, instance)->hasARoute())
            return true;
        // The second chance is the control unit's own attachment to the instance, searched with
        // that attachment's link address instead of the first one's. Unlike the first attempt, it
        // counts only if the instance is in the current view.
        const tagHCUCHPID* other = attachmentOf(attachment->lpHCu, instance);
        if (other != nullptr && HChpid_inCurrentView(instance) && HCuChpid_hasARoute(other))
            return true;
    }
    return false;
}

// The searcher of each entry of a CU-CHPID list, in entry order.
template <class Run> void forEachSearcher(OCL hostLinks, Run run)
{
    const int32_t count = ocl_size(hostLinks);
    for (int32_t i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const tagHEADER*>(ocl_at(hostLinks, i));
        LOCALASSERT(entry != nullptr);
        // A CHPID entry takes two places in the list: the CHPID and then its control unit. The
        // inner increment consumes the second, so the list [attachment, CHPID, control unit]
        // yields two searchers. A CHPID in the last place breaks the assertion.
        if (entry->type == TYPE_HCHPID) {
            LOCALASSERT(i + 1 < count);
            const auto* hostCu = reinterpret_cast<const tagHCU*>(ocl_at(hostLinks, ++i));
            RECORD_CHECK(hostCu, TYPE_HCU);
            run(*HChpidCu_createFloatingRouteSearcher(reinterpret_cast<const tagHCHPID*>(entry), hostCu));
            continue;
        }
        run(*entrySearcher(entry));
    }
}

} // namespace

std::unique_ptr<IRouteList> HCuChpids_getRoutes(OCL hostLinks, const void* through)
{
    // One list serves all the searchers, so the routes of later entries are gathered with those of
    // earlier ones, in entry order.
    auto list = std::make_unique<RouteList>();
    forEachSearcher(hostLinks, [&](BaseRouteSearcher& searcher) { searcher.getRoutes(list.get(), through); });
    return list;
}

std::unique_ptr<RouteMarks> HCuChpids_getRouteMarks(OCL hostLinks)
{
    auto marks = std::make_unique<RouteMarks>();
    forEachSearcher(hostLinks, [&](BaseRouteSearcher& searcher) { searcher.getRouteMarks(marks.get()); });
    return marks;
}

std::unique_ptr<IRouteList> HCuChpids_getRoutesForOne(const void* hostLink, const void* through)
{
    auto list = std::make_unique<RouteList>();
    // The link is untyped, so it must point to a record that starts with a header. A lone CHPID
    // fails the type check in entrySearcher.
    entrySearcher(static_cast<const tagHEADER*>(hostLink))->getRoutes(list.get(), through);
    return list;
}

std::unique_ptr<IRouteList> HCuChpid_getRouteElements(const tagHCUCHPID* attachment)
{
    auto list = std::make_unique<RouteList>();
    HCuChpid_createRouteSearcher(attachment)->getRouteElements(list.get());
    return list;
}

std::unique_ptr<IRouteList> HCuChpid_getRoutes(const tagHCUCHPID* attachment, const void* through)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    return HCuChpids_getRoutesForOne(attachment, through);
}

std::unique_ptr<IRouteList> SCTCCPInfo_getRoutes(const tagSCTCCPINFO* connection)
{
    auto list = std::make_unique<RouteList>();
    // The CTC side is searched before the CNC side, which fixes the order of the routes. A side
    // without an attachment is passed over, so the result may hold the routes of one side or none.
    for (const tagHCHPID* chpid : {SCTCCPInfo_getCTCChpid(connection), SCTCCPInfo_getCNCChpid(connection)}) {
        if (const tagHCUCHPID* attachment = SCTCCPInfo_findHCuChpid(connection, chpid))
            HCuChpid_createRouteSearcher(attachment)->getRoutes(list.get(), nullptr);
    }
    return list;
}

int32_t HCuChpid_hasARoute(const tagHCUCHPID* attachment)
{
    return HCuChpid_createRouteSearcher(attachment)->hasARoute() ? 1 : 0;
}

bool cuIntCu_hasARoute(const tagCUINTCU* link)
{
    return cuIntCu_createRouteSearcher(link)->hasARoute();
}

bool HChpidCu_hasAFloatingRoute(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    return HChpidCu_createFloatingRouteSearcher(chpid, hostCu)->hasARoute();
}

bool HCu_isHChpidDefinedViaCuInt(const tagHCU* hostCu, const tagHCHPID* chpid, const tagCUINT* cuInt,
                                 bool useLinkAddress, uint32_t linkAddress, bool twoByte)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    // Works on a proposed connection, so the CHPID needs no attachment to the control unit yet.
    // The filter runs after the search: routes that reach the control unit through another
    // interface do not count.
    std::unique_ptr<IRouteList> routes =
        HCuChpid_getProposedRoutes(chpid, hostCu, useLinkAddress, linkAddress, twoByte);
    routes->keepRoutesThrough(cuInt);
    return routes->size() > 0;
}

bool HCu_hasChpidsDefinedViaCuInt(const tagHCU* hostCu, const tagCUINT* cuInt)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    RECORD_CHECK(cuInt, TYPE_CUINT);
    // In contrast to HCu_isHChpidDefinedViaCuInt, this looks at attachments that exist and takes
    // the link address from each of them.
    return anyAttachment(hostCu->vlaHCuChpids, [&](const tagHCUCHPID* attachment) {
               return HCuChpid_getRoutes(attachment, cuInt)->size() > 0;
           }) != 0;
}

int32_t HCuChpid_isPermitted(const tagHCUCHPID* attachment)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    // One permitted route is enough, even if others are not permitted. An attachment without
    // routes also gives 0, so the two unpermitted queries below report it as well.
    std::unique_ptr<IRouteList> routes = HCuChpid_getRoutes(attachment, nullptr);
    for (int32_t i = 0; i < routes->size(); ++i)
        if (routes->at(i)->isPermitted())
            return 1;
    return 0;
}

int32_t HCu_hasMissingRoutes(const tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    return anyAttachment(hostCu->vlaHCuChpids, [](const tagHCUCHPID* attachment) {
        const tagHCHPID* chpid = attachment->lpHChpid;
        // Attachments outside the current view are never reported as missing. The cheaper direct
        // search comes first, and other instances are tried only for a spanned CHPID whose own
        // search failed.
        if (!HChpid_inCurrentView(chpid) || HCuChpid_hasARoute(attachment))
            return false;
        return chpid->ulAccessMode != CHPID_ACCESS_SPAN || !carriedByOtherInstance(attachment);
    });
}

int32_t HChpid_hasMissingRoutes(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // Stricter than HCu_hasMissingRoutes: there is no view filter and no fallback to other
    // instances, so a spanned CHPID is reported even if another instance carries the route.
    return anyAttachment(chpid->vlaHCuChpids,
                         [](const tagHCUCHPID* attachment) { return HCuChpid_hasARoute(attachment) == 0; });
}

int32_t HCu_hasUnpermittedRoutes(const tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    return anyAttachment(hostCu->vlaHCuChpids, [](const tagHCUCHPID* attachment) {
        // Attachments out of view are skipped here, while the CHPID query below tests each
        // attachment of its CHPID.
        return HChpid_inCurrentView(attachment->lpHChpid) && HCuChpid_isPermitted(attachment) == 0;
    });
}

int32_t HChpid_hasUnpermittedRoutes(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return anyAttachment(chpid->vlaHCuChpids,
                         [](const tagHCUCHPID* attachment) { return HCuChpid_isPermitted(attachment) == 0; });
}
