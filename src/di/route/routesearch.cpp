/*
 * Runs route searches and builds the searcher that fits a connection. The public calls set the
 * mode flags, reset the result and then hand over to search(), which the concrete searchers
 * supply; they share stopAtFirst, found and mustPass with it. A full search fills a RouteList and
 * may be filtered by an object, while an existence test reads just the found flag. The factories
 * choose by CHPID type and turn the attachment's flags into a link address and a dynamic switch.
 * The proposal functions do the same with values from the caller and run the search at once.
 */
#include "di/routesearch.h"

#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hsctc.h"
#include "routeparts.h"

namespace {

// Compared with ulAccessMode in getFirstHop, where it lets a CHPID without a cable borrow the path
// of another instance.
constexpr uint32_t CHPID_ACCESS_SPANNED = 4;

// CHPIDs of these types get a ParallelRouteSearcher, which is given neither a link address nor a
// dynamic switch. Both the factory and the proposal function must use this same test, or a
// proposal would be searched differently from the attachment made from it.
bool isParallelType(uint32_t type)
{
    return type == 1 || type == 2 || type == 5 || type == 9;
}

// The director bound to the host switch of the CHPID's dynamic switch
// number; null without that host switch.
tagDIR* dynamicSwitchDir(const tagHCHPID* chpid)
{
    tagHSWITCH* hswitch = HSwitch_find(chpid->ulDynamicSwId);
    return hswitch != nullptr ? hswitch->lpDir : nullptr;
}

std::unique_ptr<IRouteList> runSearch(BaseRouteSearcher* searcher)
{
    auto list = std::make_unique<RouteList>();
    searcher->getRoutes(list.get(), nullptr);
    return list;
}

} // namespace

void BaseRouteSearcher::getRoutes(RouteList* list, const void* through)
{
    // The flags are set anew on each run, so a searcher that has answered hasARoute can still
    // collect routes afterwards.
    stopAtFirst = false;
    found = false;
    // Must be set before search() runs. It does not replace the filter below, which still removes
    // the routes that miss the object.
    mustPass = through != nullptr ? RouteList::throughObject(through) : nullptr;
    list->beginSearch();
    search(list);
    if (through != nullptr)
        list->keepRoutesThrough(through);
    list->resetSearchStart();
}

void BaseRouteSearcher::getRouteElements(RouteList* list)
{
    // The flag is cleared again after the run so that a later getRoutes on the same searcher is a
    // normal search.
    elementsOnly = true;
    getRoutes(list, nullptr);
    elementsOnly = false;
}

void BaseRouteSearcher::getRouteMarks(RouteMarks* marks)
{
    RouteList list;
    // The marks are reachable from search() only during this run. Routes left in the local list
    // are added afterwards, so both ways end in the same marks object.
    marksOut = marks;
    getRoutes(&list, nullptr);
    marksOut = nullptr;
    for (int32_t i = 0; i < list.size(); ++i)
        marks->addRoute(*list.at(i));
}

bool BaseRouteSearcher::hasARoute()
{
    // With stopAtFirst set, a searcher reports through found and need not fill the list; the
    // scratch list only satisfies the signature.
    stopAtFirst = true;
    found = false;
    mustPass = nullptr;
    RouteList scratch;
    search(&scratch);
    return found;
}

// Gives the object next to the start of a route: upward from a control unit interface, downward
// from a channel path. Null means there is nothing to follow, which includes starts of other
// types.
tagHEADER* BaseRouteSearcher::getFirstHop(const tagHEADER* start)
{
    LOCALASSERT(start != nullptr);
    if (start->type == TYPE_CUINT)
        return cmInt_logSuper(start);
    if (start->type != TYPE_PATH)
        return nullptr;
    const auto* path = reinterpret_cast<const tagPATH*>(start);
    // A path without a cable can still lead somewhere if its CHPID is spanned: the first spanned
    // instance's path is used instead, provided that one is cabled. The caller keeps the original
    // path as its start.
    if (cableSrc_subObj(path, 0) == nullptr) {
        tagHCHPID* chpid = path_findHChpid(path);
        if (chpid == nullptr || chpid->ulAccessMode != CHPID_ACCESS_SPANNED)
            return nullptr;
        path = HChpid_firstSpannedInstance(chpid)->lpPath;
        if (path == nullptr || cableSrc_subObj(path, 0) == nullptr)
            return nullptr;
    }
    tagHEADER* lower = cableSrc_logSub(path, 0);
    if (lower != nullptr && lower->type == TYPE_CUINT) {
        const auto* cuInt = reinterpret_cast<const tagCUINT*>(lower);
        // An interface on a linkage controller is no end point. The hop goes straight across to
        // the channel path at the other side of the linkage, so the caller sees path to path.
        if (controller_isLinkage(cuInt_getController(cuInt)))
            return physrec_hdr(path_otherLinkagePath(path));
    }
    return lower;
}

// Fills two parallel lists: sockets[i] is the director socket at which targets[i] is plugged. For
// a CTC control unit with a source CHPID the targets are partner channel paths, otherwise
// interfaces of the segment. The count is the size of targets, so the caller should pass empty
// lists.
int32_t BaseRouteSearcher::collectRouteTargets(const tagHCU* hostCu, const tagHCHPID* source,
                                               std::vector<tagDIRSOC*>* sockets, std::vector<tagHEADER*>* targets)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    if (HCu_isCTC(hostCu) && source != nullptr) {
        for (int32_t i = 0; i < vla_size(hostCu->vlaHPorts); ++i) {
            tagDIRSOC* socket = reinterpret_cast<const tagHPORT*>(vla_get(hostCu->vlaHPorts, i))->lpDirSoc;
            if (socket == nullptr || socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT)
                continue;
            tagHEADER* upper = cmInt_logSuper(socket->lpDirPL);
            if (upper == nullptr || upper->type != TYPE_PATH)
                continue;
            const tagHCHPID* partner = path_findHChpid(reinterpret_cast<const tagPATH*>(upper));
            // Only a partner that can talk to the source is a target; other channel paths on the
            // control unit's ports are ignored.
            if (partner != nullptr && HChpid_canTalkToCTC(partner, source)) {
                sockets->push_back(socket);
                targets->push_back(upper);
            }
        }
        return static_cast<int32_t>(targets->size());
    }
    OCL cuInts = ocl_new(8);
    segment_cuIntSet(HCu_findSegment(hostCu), &cuInts);
    for (int32_t i = 0; i < ocl_size(cuInts); ++i) {
        auto* cuInt = reinterpret_cast<tagHEADER*>(ocl_at(cuInts, i));
        tagHEADER* upper = cmInt_logSuper(cuInt);
        if (upper == nullptr || upper->type != TYPE_DIRLINK)
            continue;
        LOCALASSERT(cableSrc_subObj(upper, 0) != nullptr);
        // A director link counts only for the first interface below it. If interfaces A and B
        // share one link, with A first, A becomes a target and B does not, so the link is not
        // listed twice.
        if (cableSrc_logSub(upper, 0) == cuInt) {
            sockets->push_back(dirPL_dirSoc(upper));
            targets->push_back(cuInt);
        }
    }
    ocl_del(cuInts);
    return static_cast<int32_t>(targets->size());
}

std::unique_ptr<BaseRouteSearcher> HCuChpid_createRouteSearcher(const tagHCUCHPID* attachment)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    return HCuChpid_createRouteSearcherVia(attachment, attachment->lpHChpid);
}

std::unique_ptr<BaseRouteSearcher> HCuChpid_createRouteSearcherVia(const tagHCUCHPID* attachment,
                                                                   const tagHCHPID* chpid)
{
    RECORD_CHECK(attachment, TYPE_HCUCHPID);
    tagPATH* path = routeParts_path(chpid);
    const bool hasLinkAddress = attachment->eDLAFlg == 'Y';
    // The two-byte flag is passed on only along with a link address, since it says nothing without
    // one.
    if (HChpid_isLurke(chpid))
        return std::make_unique<LurkeRouteSearcher>(physrec_hdr(path), chpid, attachment->lpHCu,
                                                    hasLinkAddress ? attachment->ulDLA : ROUTE_NO_LINK_ADDRESS,
                                                    hasLinkAddress && attachment->eDLA2ByteFlg == 'Y');
    if (isParallelType(chpid->ulType))
        return std::make_unique<ParallelRouteSearcher>(chpid, attachment->lpHCu);
    uint32_t linkAddress = ROUTE_NO_LINK_ADDRESS;
    tagDIR* dynamicDir = nullptr;
    // The link address is used only if the CHPID also names a dynamic switch. That switch may have
    // no director bound, and then the address goes on with a null director, which makes the
    // searcher try candidate directors.
    if (chpid->eDynamicSwIdPresent == 'Y' && hasLinkAddress) {
        linkAddress = attachment->ulDLA;
        dynamicDir = dynamicSwitchDir(chpid);
    }
    return std::make_unique<TamboRouteSearcher>(physrec_hdr(path), attachment->lpHCu, linkAddress, dynamicDir);
}

std::unique_ptr<BaseRouteSearcher> cuIntCu_createRouteSearcher(const tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    // No dynamic switch is known from this side, so the searcher has to work out from the link
    // address which director it applies to.
    return std::make_unique<TamboRouteSearcher>(physrec_hdr(link->lpCuInt), cuIntCu_getHCu(link),
                                                static_cast<uint32_t>(link->lDLA), nullptr);
}

std::unique_ptr<BaseRouteSearcher> HChpidCu_createFloatingRouteSearcher(const tagHCHPID* chpid, const tagHCU* hostCu)
{
    LOCALASSERT(HChpid_isTambo(chpid));
    return std::make_unique<FloatingTamboRouteSearcher>(chpid, hostCu);
}

std::unique_ptr<IRouteList> HCuChpid_getProposedRoutes(const tagHCHPID* chpid, const tagHCU* hostCu,
                                                       bool useLinkAddress, uint32_t linkAddress, bool twoByte)
{
    tagPATH* path = routeParts_path(chpid);
    if (HChpid_isLurke(chpid)) {
        LurkeRouteSearcher searcher(physrec_hdr(path), chpid, hostCu,
                                    useLinkAddress ? linkAddress : ROUTE_NO_LINK_ADDRESS, twoByte);
        return runSearch(&searcher);
    }
    if (isParallelType(chpid->ulType)) {
        ParallelRouteSearcher searcher(chpid, hostCu);
        return runSearch(&searcher);
    }
    // Here the address is dropped when no director is bound to the dynamic switch, so no candidate
    // directors are tried, unlike with the searcher made for an attachment.
    tagDIR* dynamicDir = chpid->eDynamicSwIdPresent == 'Y' && useLinkAddress ? dynamicSwitchDir(chpid) : nullptr;
    TamboRouteSearcher searcher(physrec_hdr(path), hostCu, dynamicDir != nullptr ? linkAddress : ROUTE_NO_LINK_ADDRESS,
                                dynamicDir);
    return runSearch(&searcher);
}

std::unique_ptr<IRouteList> cuIntCu_getProposedRoutes(const tagCUINT* cuInt, const tagHCU* hostCu, int32_t linkAddress,
                                                      const tagDIR* dir)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    // The casts only fit the constructor's parameter types. The director is the caller's choice
    // and may be null.
    TamboRouteSearcher searcher(physrec_hdr(const_cast<tagCUINT*>(cuInt)), hostCu, static_cast<uint32_t>(linkAddress),
                                const_cast<tagDIR*>(dir));
    return runSearch(&searcher);
}
