/*
 * Brings a CU's CHPID links and processor attachments on the host in line with an edited
 * HCuChpidList. HCu_setHChpidConnections keeps a fixed order: links that are gone or changed are
 * disconnected, managed CHPID counts are lowered, new links are connected singly or as a batch,
 * and attributes that still differ are sent last. A failure stops the work and leaves the earlier
 * steps done. The other entry points disconnect sets of links or change the attributes of existing
 * attachments directly.
 */
#include "di/hcuchpidapply.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "di/cmint.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/hcuchpidlist.h"
#include "di/hiterat.h"
#include "di/hportconn.h"
#include "di/objname.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/hchpid.h"
#include "hi/hcuchpidset.h"
#include "hi/hsctc.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/set.h"
#include "objs/status.h"
#include "objs/vla.h"

namespace {

// The status line says what runs while it runs.
class StatusMessage {
public:
    StatusMessage(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        msgstack_pushMessage(text);
    }
    // The destructor takes off the topmost message, so these objects must end in reverse order of
    // their making. A block around a request ends its message before the result is looked at.
    ~StatusMessage() { msgstack_popMessage(); }
    StatusMessage(const StatusMessage&) = delete;
    StatusMessage& operator=(const StatusMessage&) = delete;
};

template <class T> T* applyMember(tagVLA* array, int32_t i, OBJTYPEID type)
{
    auto* record = reinterpret_cast<T*>(vla_get(array, i));
    RECORD_CHECK(record, type);
    return record;
}

bool holds(tagVLA* array, const void* record)
{
    for (int32_t i = 0, n = vla_size(array); i < n; ++i)
        if (reinterpret_cast<const void*>(vla_get(array, i)) == record)
            return true;
    return false;
}

// A failed request of the list: shown on the window unless the entry that
// asked the host has shown it already.
bool failed(HWND window, int32_t rc, bool shown = false)
{
    if (window != nullptr && !shown)
        diDisplayHIError(window, static_cast<uint32_t>(rc));
    return false;
}

// The caller owns the request: one sent alone is released with op_freeMem, one put in the batch
// goes with ocl_deepDelete.
HCuChpidConnEntry* linkRequest(const HCuChpidEntry& entry)
{
    auto* request = static_cast<HCuChpidConnEntry*>(op_allocMem(sizeof(HCuChpidConnEntry)));
    request->chpid = entry.getChpid();
    request->eDLAFlg = entry.hasLinkAddress() ? 'Y' : 'N';
    request->ulDLA = entry.getLinkAddress();
    request->eDLA2ByteFlg = entry.isTwoByte() ? 'Y' : 'N';
    return request;
}

// The switch ports of the new link's proposed routes that enter the CU's
// segment, connected to the CU where it lacks them. The last code, 0 when
// nothing was sent.
int32_t HCu_connectPortsForChpid(tagHCU* cu, const tagSEGMENT* segment, const HCuChpidConnEntry* request)
{
    std::vector<tagCUINT*> entering;
    {
        std::unique_ptr<IRouteList> routes = HCuChpid_getProposedRoutes(request->chpid, cu, request->eDLAFlg == 'Y',
                                                                        request->ulDLA, request->eDLA2ByteFlg == 'Y');
        for (int32_t r = 0; routes != nullptr && r < routes->size(); ++r) {
            IRoute* route = routes->at(r);
            for (int32_t e = 0; e < route->size(); ++e) {
                tagHEADER* element = route->at(e);
                if (element->type != TYPE_CUINT)
                    continue;
                auto* cuInt = reinterpret_cast<tagCUINT*>(element);
                if (cuInt_findSegment(cuInt) == segment)
                    entering.push_back(cuInt);
            }
        }
    }
    int32_t rc = 0;
    for (tagCUINT* cuInt : entering) {
        const tagHEADER* upper = cmInt_logSuper(cuInt);
        if (upper == nullptr || upper->type != TYPE_DIRLINK)
            continue;
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRLINK*>(upper)->lpDirSoc;
        tagHPORT* port = socket != nullptr ? socket->lpHPort : nullptr;
        // cu->vlaHPorts is read anew for each interface, so a port that two routes share is left
        // out once the first turn has put it there.
        if (port == nullptr || holds(cu->vlaHPorts, port))
            continue;
        rc = HCu_connectHPort(cu, port);
        if (rh_failed(rc))
            return rc;
    }
    return rc;
}

} // namespace

// A null processor stands for all of them; otherwise disconnecting, connecting and the final
// attribute update keep to the one given.
bool HCu_setHChpidConnections(HCuChpidList& list, int32_t seed, tagHCP* processor, HWND window)
{
    tagHCU* cu = list.getCu();
    const tagSEGMENT* segment = HCu_findSegment(cu);
    LOCALASSERT(segment != nullptr);
    auto within = [processor](tagHCHPID* chpid) { return processor == nullptr || HChpid_getHCP(chpid) == processor; };

    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        // Taken before any link is disconnected, while the attachments that hold these addresses
        // are still there. list.find makes the processor's entry when it is missing, and that
        // entry copies the attachment at that moment.
        tagHCUPROC* attachment = applyMember<tagHCUPROC>(cu->vlaHCuProcs, i, TYPE_HCUPROC);
        if (attachment->ulCuAddr != HCUPROCLINK_CUA_NOTSET || attachment->bCuAddrGiven == HCUPROC_GIVEN_YES)
            list.find(HCuProc_getHCP(attachment)).setSuggestedCuAddr(static_cast<int32_t>(attachment->ulCuAddr));
    }

    // The links are only collected here, because disconnecting during the walk would change the
    // array being walked.
    OCL gone = ocl_new(4);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuChpids); i < n; ++i) {
        tagHCUCHPID* link = applyMember<tagHCUCHPID>(cu->vlaHCuChpids, i, TYPE_HCUCHPID);
        if (!within(link->lpHChpid))
            continue;
        // A link whose address was edited counts as gone too. With link address 1A on the host and
        // 1B in the list, matchesUPKO is false, the link is disconnected here, and the connect
        // loop further down finds no link and sends 1B.
        const HCuChpidEntry* entry = list.find(link->lpHChpid);
        if (entry == nullptr || !entry->matchesUPKO(cu))
            gone = ocl_add(gone, reinterpret_cast<intptr_t>(link));
    }
    if (ocl_size(gone) > 0) {
        StatusMessage status("Disconnecting %d CHPID(s) from CU %4.4X...", ocl_size(gone), cu->ulCuNumber);
        // Shows its own failure.
        if (!HCuChpidSet_disconnect(gone, window)) {
            ocl_del(gone);
            return false;
        }
    }
    ocl_del(gone);

    // Every processor's count, also outside `processor`: the host refuses
    // fewer managed CHPIDs than it still counts.
    std::vector<tagHCP*> hcps;
    list.getHCPs(hcps, nullptr);
    for (tagHCP* hcp : hcps) {
        tagHCUPROC* attachment = HCuProc_find(cu, hcp);
        HCuProcEntry& entry = list.find(hcp);
        // Only a count that goes down needs the early update. With 3 on the host and 1 wanted, 0
        // is sent here and the last loop can raise it to 1; with 1 on the host and 3 wanted,
        // nothing is sent until that loop.
        if (attachment == nullptr || entry.getMngdChpidCount() >= static_cast<int64_t>(attachment->ulMngdChpidCount))
            continue;
        HCuProcAttrs attrs{};
        int32_t rc = 0;
        {
            StatusMessage status("Getting attributes for CU %4.4X to processor %s...", cu->ulCuNumber,
                                 entry.getProcId());
            rc = HCuProc_getAttrs(attachment, &attrs);
        }
        if (rh_failed(rc))
            return failed(window, rc);
        attrs.lMngdChpidCount = 0;
        {
            StatusMessage status("Updating attributes for CU %4.4X to processor %s...", cu->ulCuNumber,
                                 entry.getProcId());
            rc = HCuProc_update(attachment, &attrs);
        }
        if (rh_failed(rc))
            return failed(window, rc);
    }

    OCL batch = ocl_new(4);
    std::vector<tagHCHPID*> chpids;
    list.getChpids(chpids, nullptr);
    for (tagHCHPID* chpid : chpids) {
        if (!within(chpid) || HCuChpid_find(cu, chpid) != nullptr)
            continue;
        HCuChpidConnEntry* request = linkRequest(*list.find(chpid));
        int32_t rc = 0;
        {
            StatusMessage status("Updating port links on CU %4.4X...", cu->ulCuNumber);
            rc = HCu_connectPortsForChpid(cu, segment, request);
        }
        tagHCP* hcp = HChpid_getHCP(chpid);
        HCuProcEntry& entry = list.find(hcp);
        // The first CHPID of a processor not yet attached travels with the entry's attributes when
        // the entry is filled, so the attachment is made with them. Once it exists, later CHPIDs
        // of that processor join the batch, as do those whose entry was never filled.
        if (!rh_failed(rc) && HCuProc_find(cu, hcp) == nullptr && !entry.matchesUPKO(cu) && entry.isFilled()) {
            {
                StatusMessage status("Connecting CU %4.4X to processor %s...", cu->ulCuNumber, entry.getProcId());
                rc = entry.apply(cu, request, seed);
            }
            op_freeMem(request);
        } else if (!rh_failed(rc)) {
            batch = ocl_add(batch, reinterpret_cast<intptr_t>(request));
        } else {
            op_freeMem(request);
        }
        if (rh_failed(rc)) {
            // Requests still waiting in the batch are dropped unsent. When the entry failed to get
            // its defaults, askDefaults has already displayed the failure, so hasError keeps it
            // from being shown twice.
            ocl_deepDelete(batch);
            return failed(window, rc, entry.hasError());
        }
    }
    if (ocl_size(batch) > 0) {
        int32_t rc = 0;
        {
            StatusMessage status("Connecting %d CHPID(s) to CU %4.4X...", ocl_size(batch), cu->ulCuNumber);
            rc = HCu_connectHChpidSet(cu, batch);
        }
        ocl_deepDelete(batch);
        if (rh_failed(rc))
            return failed(window, rc);
    } else {
        ocl_del(batch);
    }

    for (tagHCP* hcp : hcps) {
        if (processor != nullptr && hcp != processor)
            continue;
        HCuProcEntry& entry = list.find(hcp);
        // Runs after the links are in place, so that attachments made by the batch are seen too.
        // The seed is passed so that a new one recalculates the entry before it is compared.
        if (entry.matchesUPKO(cu, seed))
            continue;
        int32_t rc = 0;
        {
            StatusMessage status("Updating connection attributes for CU %4.4X to %s...", cu->ulCuNumber,
                                 HCP_getId(hcp));
            rc = entry.apply(cu, nullptr, seed);
        }
        if (rh_failed(rc))
            return failed(window, rc, entry.hasError());
    }

    return segment_updateHPortConnections(segment, window);
}

// Only neighbouring links of one CU share a request. Links of CUs A, A, B, A make three requests,
// and if the second fails, the first stays carried out and the third is not sent. An empty set
// returns true without a request.
bool HCuChpidSet_disconnect(OCL links, HWND window)
{
    const int32_t n = ocl_size(links);
    for (int32_t start = 0; start < n;) {
        const auto* first = reinterpret_cast<const tagHCUCHPID*>(ocl_at(links, start));
        RECORD_CHECK(first, TYPE_HCUCHPID);
        // One request per run of links of one CU: the host disconnects a
        // CU's CHPIDs together, and the caller's order is kept.
        OCL run = ocl_new(4);
        int32_t end = start;
        // The first turn adds the link at start itself, so end always ends up past start and the
        // outer loop advances.
        for (; end < n; ++end) {
            const auto* link = reinterpret_cast<const tagHCUCHPID*>(ocl_at(links, end));
            RECORD_CHECK(link, TYPE_HCUCHPID);
            if (link->lpHCu != first->lpHCu)
                break;
            run = ocl_add(run, reinterpret_cast<intptr_t>(link->lpHChpid));
        }
        const int32_t rc = HCu_disconnectHChpidSet(first->lpHCu, run);
        ocl_del(run);
        if (rh_failed(rc))
            return failed(window, rc);
        start = end;
    }
    return true;
}

bool HCu_setHChpidConnections(HCuChpidList& list, tagHCP* processor, HWND window)
{
    return HCu_setHChpidConnections(list, 0, processor, window);
}

bool HCu_updateHCPConnections(tagHCU* cu, OCL processors, const HCuProcAttrs* block, HWND window)
{
    OCL attached = set_new(4);
    HCu_HCPSet(cu, &attached);
    for (int32_t i = 0, n = ocl_size(processors); i < n; ++i)
        LOCALASSERT(set_in(attached, ocl_at(processors, i)) != 0);
    ocl_del(attached);
    int32_t rc = HCu_updateHProcSet(cu, processors, block);
    // A CTC unit needs the second call as well, and both share rc, so false can also mean that the
    // update went through and the fetch did not.
    if (!rh_failed(rc) && HCu_isCTC(cu))
        rc = hiFetchHDevProcSemilite(processors, cu);
    if (rh_failed(rc)) {
        diDisplayHIError(window, static_cast<uint32_t>(rc));
        return false;
    }
    return true;
}

bool HCu_updateCuProcAttrs(tagHCU* cu, OCL processors, const uint32_t* ranges, uint32_t cuAddr, uint32_t protocol,
                           uint32_t ioConLevel, int32_t mngdChpidCount, HWND window)
{
    LOCALASSERT(ranges != nullptr && ranges[0] <= static_cast<uint32_t>(LHCAI_RANGES));
    HCuProcAttrs block{};
    block.ulCuAddr = cuAddr;
    block.lMngdChpidCount = mngdChpidCount;
    block.ulProtocol = protocol;
    block.ulUnitAddrNum = ranges[0];
    // ranges holds a count followed by pairs, and the second number of a pair goes out less one.
    // The input {1, 0, 256} sets ulUnitAddrNum to 1 and aRanges[0] to {0, 255}.
    for (uint32_t i = 0; i < ranges[0]; ++i)
        block.aRanges[i] = {ranges[1 + 2 * i], ranges[2 + 2 * i] - 1};
    block.ulConcurrency = ioConLevel;
    // The caller gives no CU-address-set flag: each attachment keeps its own,
    // so the processors go in one request per flag.
    OCL given = ocl_new(4);
    OCL notGiven = ocl_new(4);
    for (int32_t i = 0, n = ocl_size(processors); i < n; ++i) {
        auto* hcp = reinterpret_cast<tagHCP*>(ocl_at(processors, i));
        const tagHCUPROC* attachment = HCuProc_find(cu, hcp);
        OCL& group = attachment != nullptr && attachment->bCuAddrGiven == HCUPROC_GIVEN_YES ? given : notGiven;
        group = ocl_add(group, reinterpret_cast<intptr_t>(hcp));
    }
    bool done = true;
    // The pairs copy the list handles, so they can only be made once both lists are complete, as
    // ocl_add hands back the list to use from then on. After a failure the other group is skipped,
    // and an empty group sends nothing.
    for (auto [group, flag] : {std::pair{notGiven, HCUPROC_GIVEN_NO}, std::pair{given, HCUPROC_GIVEN_YES}}) {
        if (!done || ocl_size(group) == 0)
            continue;
        block.bCuAddrGiven = flag;
        done = HCu_updateHCPConnections(cu, group, &block, window);
    }
    ocl_del(given);
    ocl_del(notGiven);
    return done;
}
