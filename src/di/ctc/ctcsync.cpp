/*
 * Walks the live CHPIDs of the current view and links uncabled, unswitched ones directly to a
 * partner whose control unit definitions point back at them. For one CHPID at a time the live
 * control units are gathered and handed to syncLinkByCu until one yields a link.
 * CTCsync_cuAddrsMatch supplies the address test in both directions. The path pointer is passed
 * down by address, because a spanned CHPID is linked at its first instance's path.
 */
#include "di/ctcsync.h"

#include <cstring>

#include "di/connect.h"
#include "di/hiterat.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "sctcpriv.h"

namespace {

constexpr uint16_t kAllPartLists =
    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;

bool syncCabled(const tagPATH* path)
{
    return path->lConnCount > 0;
}

tagPATH* syncBoundPath(const tagHCHPID* chpid)
{
    LOCALASSERT(chpid->lpPath != nullptr);
    return chpid->lpPath;
}

// The channel path of the first spanned instance, which must have one.
tagPATH* syncFirstInstancePath(tagHCHPID* chpid)
{
    tagHCHPID* first = HChpid_firstSpannedInstance(chpid);
    LOCALASSERT(first != nullptr);
    return syncBoundPath(first);
}

// Whether the CUADD names a live partition of the CHPID as the partner
// addresses it, or is 255 towards a CHPID without partitions to name.
bool syncCuAddrFits(uint32_t cuAddr, const tagHCHPID* chpid)
{
    // In other access modes the set stays empty, and then kNoCuAddr is the one address that fits.
    // The same holds for a shared CHPID whose partitions are all deleted.
    OCL parts = ocl_new(16);
    if (chpid->ulAccessMode == CHPID_ACCESS_SHR || chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
        HChpid_HPartSet(chpid, &parts, kAllPartLists);
        hiRemoveDeletedHObjsFromSet(&parts);
    }
    bool fits = ocl_size(parts) == 0 && cuAddr == kNoCuAddr;
    for (int32_t i = 0; i < ocl_size(parts) && !fits; ++i) {
        const auto* part = reinterpret_cast<const tagHPART*>(ocl_at(parts, i));
        LOCALASSERT(part->eImageNumPresent == 'Y');
        uint32_t number = part->ulImageNum;
        // The factor 16 leaves room for the image number below the CSS: image number 3 in CSS 2 is
        // addressed as 3 + 16 * 2 = 35.
        if (HProc_isXMP(part->lpHProc) && HChpid_isLurke(chpid))
            number += 16 * part->ulCssId;
        fits = number == cuAddr;
    }
    ocl_del(parts);
    return fits;
}

// The set is filtered through the local copy of the handle, so callers must go on with the handle
// returned.
OCL syncLive(OCL set)
{
    hiRemoveDeletedHObjsFromSet(&set);
    return set;
}

// The first live, uncabled, unswitched partner whose CTC control unit
// carries u's serial and addresses h's partitions; links the paths and
// answers true. *p may move to h's first spanned instance's path.
bool syncLinkByCu(tagHCHPID* h, const tagHCU* u, tagPATH** p)
{
    OCL same = ocl_new(8);
    hiHCu_allSetBySerial(&same, u->szCuSerial);
    same = syncLive(same);
    bool linked = false;
    for (int32_t i = 0; i < ocl_size(same) && !linked; ++i) {
        const auto* v = reinterpret_cast<const tagHCU*>(ocl_at(same, i));
        if (v == u || !HCu_isCTC(v) || vla_size(v->vlaHCuChpids) == 0)
            continue;
        // The attachment at index 0 alone decides which CHPID is tried for v.
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(v->vlaHCuChpids, 0));
        tagHCHPID* d = link->lpHChpid;
        if (HObj_isDeleted(link) || HObj_isDeleted(d) || d == h)
            continue;
        if (!HChpid_canTalkToCTC(h, d) || !HChpid_inCurrentView(d))
            continue;
        tagPATH* q = syncBoundPath(d);
        if (syncCabled(q) || d->lpHPort != nullptr || !CTCsync_cuAddrsMatch(h, u, d, v) ||
            !canConnectPaths(*p, q, nullptr))
            continue;
        // A move of *p outlasts this candidate: later partners, and the caller's later control
        // units, are tested against the first instance's path.
        if (h->ulAccessMode == CHPID_ACCESS_SPAN) {
            *p = syncFirstInstancePath(h);
            if (syncCabled(*p))
                continue;
        }
        if (d->ulAccessMode == CHPID_ACCESS_SPAN) {
            q = syncFirstInstancePath(d);
            if (syncCabled(q))
                continue;
        }
        // Asked again because either path may have been exchanged since the first check, and two
        // spanned CHPIDs could even end at the same path.
        if (*p == q || !canConnectPaths(*p, q, nullptr))
            continue;
        LOCALASSERT(path_connectSCTCPath(*p, q));
        linked = true;
    }
    ocl_del(same);
    return linked;
}

} // namespace

// Tests each address defined in u against d and each one in v against h, pair by pair; a single
// misfit refuses the partner. If either list is empty, nothing is compared and the answer is true.
bool CTCsync_cuAddrsMatch(const tagHCHPID* h, const tagHCU* u, const tagHCHPID* d, const tagHCU* v)
{
    for (int32_t i = 0; i < vla_size(u->vlaHCuProcs); ++i) {
        const auto* ofU = reinterpret_cast<const tagHCUPROC*>(vla_get(u->vlaHCuProcs, i));
        LOCALASSERT(HCu_isCTC(ofU->lpHCu));
        for (int32_t j = 0; j < vla_size(v->vlaHCuProcs); ++j) {
            const auto* ofV = reinterpret_cast<const tagHCUPROC*>(vla_get(v->vlaHCuProcs, j));
            LOCALASSERT(HCu_isCTC(ofV->lpHCu));
            if (!syncCuAddrFits(ofU->ulCuAddr, d) || !syncCuAddrFits(ofV->ulCuAddr, h))
                return false;
        }
    }
    return true;
}

int32_t diCTCsync_connectPointToPoint()
{
    OCL chpids = ocl_new(256);
    HChpid_allSet(&chpids);
    chpids = syncLive(chpids);
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        auto* h = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        if (!HChpid_inCurrentView(h) || !HChpidtype_canParticipateInSCTC(h->ulType))
            continue;
        tagPATH* p = syncBoundPath(h);
        // Read afresh for each CHPID, so that the state left by links made earlier in this walk
        // counts.
        if (syncCabled(p) || h->lpHPort != nullptr)
            continue;
        OCL cus = ocl_new(8);
        for (int32_t j = 0; j < vla_size(h->vlaHCuChpids); ++j)
            cus = ocl_add(cus, reinterpret_cast<intptr_t>(
                                   reinterpret_cast<const tagHCUCHPID*>(vla_get(h->vlaHCuChpids, j))->lpHCu));
        cus = syncLive(cus);
        for (int32_t j = 0; j < ocl_size(cus); ++j) {
            const auto* u = reinterpret_cast<const tagHCU*>(ocl_at(cus, j));
            // Partners are looked up by serial, so a control unit without one is passed over. The
            // first link made ends the search for this CHPID.
            if (u->szCuSerial[0] != '\0' && HCu_isCTC(u) && syncLinkByCu(h, u, &p))
                break;
        }
        ocl_del(cus);
    }
    ocl_del(chpids);
    return 0;
}
