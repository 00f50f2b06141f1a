// The connection list: built from the host CHPIDs' CTC attachments and
// their routes, cached until something changes, handed out as counted
// lists.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "di/find.h"
#include "di/route.h"
#include "di/sctc.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "physrec.h"
#include "sctcpriv.h"

namespace {

// The unit of work's flag that it has begun a change on the host.
constexpr uint16_t kUowHostChange = 1;

// The cache owns the records it points to. The lists from SCTC_getAllConnections only borrow those
// pointers, so a record must not be destroyed while such a list is in use; getSCTCUseCount() tells
// how many requests have not been given back.
OCL g_cache = nullptr;
OCL g_handedOut = nullptr;

// CTC side to CNC side to record, for one build.
using PairIndex = std::map<const tagHCHPID*, std::map<const tagHCHPID*, tagSCTCCPINFO*>>;

tagSCTCCPINFO* recordAt(OCL list, int32_t index)
{
    return reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list, index));
}

void freeCache()
{
    if (g_cache != nullptr) {
        for (int32_t i = 0; i < ocl_size(g_cache); ++i)
            SCTCCPInfo_destroy(recordAt(g_cache, i));
        g_cache = ocl_del(g_cache);
    }
    if (g_handedOut != nullptr) {
        for (int32_t i = 0; i < ocl_size(g_handedOut); ++i)
            ocl_del(reinterpret_cast<OCL>(ocl_at(g_handedOut, i)));
        g_handedOut = ocl_del(g_handedOut);
    }
}

// The pair in the pair order, found in the index or created and appended
// to the cache; *created tells which.
tagSCTCCPINFO* getOrCreatePair(PairIndex& index, tagHCHPID* x, tagHCHPID* y, bool* created)
{
    // A CTC-type CHPID goes first, and two others are ordered by SCTC_chpidLess, so both
    // directions share one record. When both are of CTC type no swap is made: (x, y) and (y, x)
    // become two records, which mirrorMerge later brings in line.
    if (!SCTC_isCTCTypeChpid(x) && (SCTC_isCTCTypeChpid(y) || SCTC_chpidLess(y, x)))
        std::swap(x, y);
    tagSCTCCPINFO*& slot = index[x][y];
    *created = slot == nullptr;
    if (slot == nullptr) {
        slot = SCTCCPInfo_new(x, y);
        g_cache = ocl_add(g_cache, reinterpret_cast<intptr_t>(slot));
    }
    return slot;
}

// Creates the pair when needed and admits the attachment into it the first
// time the attachment meets it.
void addPair(PairIndex& index, OCL* seen, const tagHCUCHPID* attachment, tagHCHPID* partner)
{
    bool created = false;
    tagSCTCCPINFO* record = getOrCreatePair(index, attachment->lpHChpid, partner, &created);
    // Several routes of one attachment can end at the same partner; *seen keeps the attachment
    // from being admitted twice into one record.
    if (ocl_getIndex(*seen, reinterpret_cast<intptr_t>(record)) >= 0)
        return;
    *seen = ocl_add(*seen, reinterpret_cast<intptr_t>(record));
    SCTCCPInfo_addImageCu(record, attachment);
}

void collectPairs(PairIndex& index, tagHCHPID* chpid)
{
    if (chpid->lpPath == nullptr)
        return;
    tagHCHPID* checked = chpid;
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
        checked = HChpid_firstSpannedInstance(chpid);
        if (checked->lpPath == nullptr)
            return;
    }
    if (!SCTC_entryPortMatchesCabling(checked))
        return;
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        auto* attachment = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        LOCALASSERT(attachment->lpHChpid == chpid);
        const tagHCU* hostCu = attachment->lpHCu;
        if (!HCu_isCTC(hostCu) || hostCu->lpCtrlunit == nullptr)
            continue;
        OCL seen = ocl_new(4);
        const std::unique_ptr<IRouteList> routes = HCuChpid_getRoutes(attachment, nullptr);
        for (int32_t r = 0; r < routes->size(); ++r) {
            tagHCHPID* found = SCTC_routePartner(routes->at(r));
            if (found == nullptr)
                continue;
            tagHCHPID* partner = found;
            bool handled = false;
            if (found->ulAccessMode == CHPID_ACCESS_SPAN) {
                bool matched = false;
                for (int32_t g = 0; g < vla_size(hostCu->vlaHCuProcs); ++g) {
                    auto* definition = reinterpret_cast<const tagHCUPROC*>(vla_get(hostCu->vlaHCuProcs, g));
                    // The upper four bits of the CUADD select the channel subsystem: 0x23 gives
                    // css 2, and the partner becomes its instance in CSS 2. Without an instance
                    // there the partner stays as it is. Only definitions for the processor of
                    // chpid count.
                    const uint32_t css = (definition->ulCuAddr >> 4) & 0xF;
                    if (css > 8 || definition->lpHProc != chpid->lpChpidProc)
                        continue;
                    matched = true;
                    if (partner->ulCssId != css)
                        if (tagHCHPID* instance = HChpid_instanceInCSS(partner, css))
                            partner = instance;
                }
                // With a matching definition, the cabling is tested on the CHPID as the route
                // found it, not on the instance chosen. If that test fails or no definition
                // matched, the test below decides on the partner itself.
                if (matched && SCTC_entryPortMatchesCabling(found)) {
                    addPair(index, &seen, attachment, partner);
                    handled = true;
                }
            }
            if (!handled && SCTC_entryPortMatchesCabling(partner))
                addPair(index, &seen, attachment, partner);
        }
        ocl_del(seen);
    }
}

void forgetInIndex(PairIndex& index, const tagSCTCCPINFO* record)
{
    // Looks under both orders of the two CHPIDs and compares the record pointer, so a mirror
    // record stored under the reversed key stays in the index.
    for (auto [a, b] : {std::pair{record->lpCTCChpid, record->lpCNCChpid}, {record->lpCNCChpid, record->lpCTCChpid}}) {
        auto outer = index.find(a);
        if (outer == index.end())
            continue;
        auto inner = outer->second.find(b);
        if (inner != outer->second.end() && inner->second == record)
            outer->second.erase(inner);
    }
}

void removeStrangeConnections(PairIndex& index)
{
    for (int32_t i = 0; i < ocl_size(g_cache);) {
        tagSCTCCPINFO* record = recordAt(g_cache, i);
        // A record is created before its attachment is admitted, so it can end up with no image
        // control unit on either side; such a record is dropped. After a removal i stays, since
        // the next record has moved into its place.
        if (record->nCTCImageCus > 0 || record->nCNCImageCus > 0) {
            ++i;
            continue;
        }
        // Must come before the destroy: addDummies searches the index later and would otherwise
        // get a pointer to a destroyed record.
        forgetInIndex(index, record);
        ocl_remove_at(&g_cache, i);
        SCTCCPInfo_destroy(record);
    }
}

// Adds to `to`'s side of the CHPID every image control unit of `from`'s
// side of the same CHPID.
void mergeSide(tagSCTCCPINFO* to, const tagHCHPID* toChpid, const tagSCTCCPINFO* from, bool fromCtcSide)
{
    const int32_t count = fromCtcSide ? from->nCTCImageCus : from->nCNCImageCus;
    tagHCUPROC* const* images = fromCtcSide ? from->lpCTCImageCuProcs : from->lpCNCImageCuProcs;
    for (int32_t i = 0; i < count; ++i)
        SCTCCPInfo_addImageCuProc(to, toChpid, images[i]);
}

using ChpidPair = std::pair<const tagHCHPID*, const tagHCHPID*>;

// Each record with its mirror further down the list (its two CHPIDs the
// other way round), in the list's order: the places of the records by their
// CHPIDs spare comparing every two records.
void mirrorMerge()
{
    const int32_t n = ocl_size(g_cache);
    std::map<ChpidPair, std::vector<int32_t>> places;
    for (int32_t i = 0; i < n; ++i) {
        const tagSCTCCPINFO* record = recordAt(g_cache, i);
        places[{record->lpCTCChpid, record->lpCNCChpid}].push_back(i);
    }
    for (int32_t k = 0; k + 1 < n; ++k) {
        tagSCTCCPINFO* a = recordAt(g_cache, k);
        auto mirrors = places.find({a->lpCNCChpid, a->lpCTCChpid});
        if (mirrors == places.end())
            continue;
        for (int32_t l : mirrors->second) {
            // Skips the record itself, which is its own mirror when a CHPID is connected to
            // itself, and pairs already handled from the lower place.
            if (l <= k)
                continue;
            tagSCTCCPINFO* b = recordAt(g_cache, l);
            // The CTC side of a and the CNC side of b belong to the same CHPID. After the first
            // two calls b holds the images of both, so the two calls back give a the same set.
            // With {1, 2} in a and {2, 3} in b, b becomes {2, 3, 1} and a {1, 2, 3}, as long as no
            // side is full.
            mergeSide(b, b->lpCNCChpid, a, true);
            mergeSide(b, b->lpCTCChpid, a, false);
            mergeSide(a, a->lpCNCChpid, b, true);
            mergeSide(a, a->lpCTCChpid, b, false);
        }
    }
}

// The two CHPIDs in either order as one key.
ChpidPair unordered(const tagHCHPID* x, const tagHCHPID* y)
{
    return std::less<const tagHCHPID*>()(x, y) ? ChpidPair{x, y} : ChpidPair{y, x};
}

// A dummy for each record's first spanned instances that no record of the
// list as collected joins.
void addDummies(PairIndex& index)
{
    // Taken before the loop, because getOrCreatePair appends the dummies to the same list; the
    // loop thus visits collected records only, as its assertion demands.
    const int32_t n = ocl_size(g_cache);
    std::set<ChpidPair> joined;
    for (int32_t i = 0; i < n; ++i)
        joined.insert(unordered(recordAt(g_cache, i)->lpCTCChpid, recordAt(g_cache, i)->lpCNCChpid));
    for (int32_t i = 0; i < n; ++i) {
        const tagSCTCCPINFO* record = recordAt(g_cache, i);
        LOCALASSERT(!record->bDummy);
        tagHCHPID* a = HChpid_firstSpannedInstance(record->lpCTCChpid);
        tagHCHPID* b = HChpid_firstSpannedInstance(record->lpCNCChpid);
        // When both CHPIDs are already first instances, (a, b) is the record's own pair and is
        // found here, so no dummy arises.
        if (joined.contains(unordered(a, b)) || !SCTC_entryPortMatchesCabling(a))
            continue;
        bool created = false;
        bSetDummyFlag(getOrCreatePair(index, a, b, &created), 1);
    }
}

void collectAll()
{
    OCL chpids = ocl_new(64);
    HChpid_allSet(&chpids);
    obuTrace(kSctcTrace, __FILE__, __LINE__, "   collectAll - loop over %d CHPIDs with function collectPairs",
             ocl_size(chpids));
    PairIndex index;
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        if (HChpidtype_canParticipateInSCTC(chpid->ulType))
            collectPairs(index, chpid);
    }
    ocl_del(chpids);
    obuTrace(kSctcTrace, __FILE__, __LINE__, "   collectAll - remove 'strange' connections");
    // The order matters. Merging first would fill an empty record from its mirror and keep it, and
    // dummies, which are given no image control units here, would be dropped if the removal came
    // after them.
    removeStrangeConnections(index);
    mirrorMerge();
    addDummies(index);
}

void refreshCache()
{
    // While a unit of work that has begun a host change is in progress, each request marks the
    // cache as changed, so it is rebuilt whenever no list is out.
    if (!undo_inProgressIsEmpty() && (undo_getInProgressFlags() & kUowHostChange) != 0)
        setSCTCChanged(1);
    if (!getSCTCChanged() && g_cache != nullptr)
        return;
    // Handed-out lists point at the cached records: serve them until every
    // list is back, and rebuild at the first request after that.
    if (getSCTCUseCount() > 0 && g_cache != nullptr) {
        obuTrace(kSctcTrace, __FILE__, __LINE__, "   SCTC_refreshCache - %d lists out, rebuild deferred",
                 getSCTCUseCount());
        return;
    }
    freeCache();
    g_cache = ocl_new(32);
    collectAll();
    setSCTCChanged(0);
}

} // namespace

// Drops the cache and marks it changed, so the next request builds it. Lists still recorded as
// handed out are deleted too and must not be used or released afterwards.
void SCTC_init()
{
    setSCTCChanged(1);
    freeCache();
}

// On entry *list must be null; on return it is a new list of the cached records whose two CHPIDs
// are both in the current view. The caller gives it back with SCTC_releaseAll and must not destroy
// the records.
int32_t SCTC_getAllConnections(OCL* list)
{
    LOCALASSERT(list != nullptr && *list == nullptr);
    refreshCache();
    *list = ocl_new(ocl_size(g_cache));
    for (int32_t i = 0; i < ocl_size(g_cache); ++i) {
        tagSCTCCPINFO* record = recordAt(g_cache, i);
        if (HChpid_inCurrentView(record->lpCTCChpid) && HChpid_inCurrentView(record->lpCNCChpid))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    }
    if (g_handedOut == nullptr)
        g_handedOut = ocl_new(16);
    g_handedOut = ocl_add(g_handedOut, reinterpret_cast<intptr_t>(*list));
    setSCTCUseCount(getSCTCUseCount() + 1);
    return ocl_size(*list);
}

// Hands out the cache itself, without copy or filter, so the caller must neither change nor delete
// the list.
int32_t SCTC_getAllConnectionsIgnoreCV(OCL* list)
{
    LOCALASSERT(list != nullptr && *list == nullptr);
    refreshCache();
    setSCTCUseCount(getSCTCUseCount() + 1);
    *list = g_cache;
    return ocl_size(g_cache);
}

void SCTC_releaseAll(OCL* list)
{
    if (getCannotContinue())
        return;
    LOCALASSERT(list != nullptr && getSCTCUseCount() > 0);
    setSCTCUseCount(getSCTCUseCount() - 1);
    // The cache is recognised by its pointer and stays alive; only the caller's pointer is
    // cleared. No rebuild can have replaced it in the meantime, because refreshCache defers while
    // the use count is above zero.
    if (*list == g_cache) {
        *list = nullptr;
        return;
    }
    const int32_t at = g_handedOut == nullptr ? -1 : ocl_getIndex(g_handedOut, reinterpret_cast<intptr_t>(*list));
    LOCALASSERT(at >= 0);
    ocl_remove_at(&g_handedOut, at);
    *list = ocl_del(*list);
}

bool SCTC_isCTCTypeChpid(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return chpid->ulType == 4;
}

// Orders by processor ID, then by CHPID number. The channel subsystem is not compared, so two
// CHPIDs with the same number on one processor rank as equal and neither is less.
bool SCTC_chpidLess(const tagHCHPID* a, const tagHCHPID* b)
{
    const int order = std::strcmp(a->lpChpidProc->szProcId, b->lpChpidProc->szProcId);
    return order != 0 ? order < 0 : a->ulChpid < b->ulChpid;
}

int32_t SCTC_createConnection(tagHCHPID* x, tagHCHPID* y, tagSCTCCPINFO** connection)
{
    LOCALASSERT(connection != nullptr);
    const tagSCTCCPINFO* dummy = HChpid_firstSpannedInstance(x) == x && HChpid_firstSpannedInstance(y) == y
                                     ? getDummySCTCCPINFO(x, y, nullptr)
                                     : nullptr;
    *connection = dummy != nullptr ? SCTCCPInfo_new(dummy->lpCTCChpid, dummy->lpCNCChpid) : SCTCCPInfo_new(x, y);
    SCTCCPInfo_recompute(*connection);
    return 1;
}
