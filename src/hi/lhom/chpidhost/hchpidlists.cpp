// The partition lists of CHPIDs set as a whole: those of one or more CHPIDs
// of a processor and CSS (a spanned one's instances included), or one
// partition's place in the lists of several CHPIDs.
#include <algorithm>
#include <bit>
#include <vector>

#include "chpidlinks.h"
#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"

namespace {

using chpidhost::PartitionLink;

constexpr uint32_t LINK_CANDIDATE = 1;
constexpr uint32_t LINK_ACCESS = 2;

uint8_t cssBit(uint32_t css)
{
    // CSS 0 gives 0x80 and CSS 2 gives 0x20; a CSS above 7 would give no bit.
    return static_cast<uint8_t>(0x80u >> css);
}

// The CHPID's instance in a CSS as it will be under the new mask (and, when
// it becomes spanned, the spanned mode); the CHPID keeps its own.
tagHCHPID* instanceUnder(tagHCHPID* chpid, uint32_t css, uint8_t mask, bool spanned)
{
    // The new mask and mode are lent to the CHPID for one lookup, with no undo save. Nothing may
    // return between setting and restoring them, or the CHPID would keep values the host has not
    // accepted.
    const uint8_t keptMask = chpid->bCssMask;
    const uint32_t keptMode = chpid->ulAccessMode;
    chpid->bCssMask = mask;
    if (spanned)
        chpid->ulAccessMode = CHPID_ACCESS_SPAN;
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
    chpid->bCssMask = keptMask;
    chpid->ulAccessMode = keptMode;
    return instance;
}

// Skips null, so callers can pass a lookup's result straight in, and keeps the order of first
// arrival. The CHPIDs of one call may share an instance, which must not be filled twice.
void addOnce(std::vector<tagHCHPID*>& list, tagHCHPID* instance)
{
    if (instance == nullptr)
        return;
    for (const tagHCHPID* kept : list)
        if (kept == instance)
            return;
    list.push_back(instance);
}

// Two lists rather than one, since an instance can lose its links without getting new ones. Each
// holds an instance at most once.
struct Instances {
    std::vector<tagHCHPID*> toClear;
    std::vector<tagHCHPID*> toFill;
};

// Which instances of the CHPID lose their links and which get the records'
// partitions of their CSS; `noted` has the bit of each CSS the records name.
void instancesOf(tagHCHPID* chpid, uint8_t mask, uint8_t noted, Instances& out)
{
    // A mask of 0xC0 has two bits and means spanned; 0x80 has one and does not.
    const bool spanned = std::popcount(mask) > 1;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        const uint8_t bit = cssBit(css);
        // The CHPID's own CSS is cleared and filled whatever the masks say. With the CHPID in CSS
        // 0, mask 0xC0 and noted 0x80, CSS 0 goes into both lists and the instance in CSS 1 is
        // only cleared.
        if (css == chpid->ulCssId) {
            addOnce(out.toClear, chpid);
            addOnce(out.toFill, chpid);
        } else if ((mask & bit) != 0) {
            tagHCHPID* instance = instanceUnder(chpid, css, mask, spanned);
            addOnce(out.toClear, instance);
            if ((noted & bit) != 0)
                addOnce(out.toFill, instance);
        } else if ((noted & bit) != 0) {
            // For a CSS the records name but the mask lacks, the CHPID's present mode picks the
            // lookup and no mask is lent.
            addOnce(out.toFill, chpid->ulAccessMode == CHPID_ACCESS_SPAN
                                    ? HChpid_instanceInCSS(chpid, css)
                                    : hiHChpid_find(chpidhost::procOf(chpid)->szProcId, css, chpid->ulChpid));
        }
    }
}

void appendLinks(std::vector<PartitionLink>& links, uint32_t chpidId, OCL partitions, uint32_t linkType)
{
    for (int32_t i = 0, n = ocl_size(partitions); i < n; ++i)
        links.push_back(chpidhost::partitionLink(chpidId, chpidhost::partitionAt(partitions, i), linkType));
}

std::vector<LHCHI> recordsOf(const std::vector<PartitionLink>& links)
{
    std::vector<LHCHI> records;
    for (const PartitionLink& link : links)
        records.push_back(link.record);
    return records;
}

// The list may be null when the records name their CHPIDs themselves. The context is freed whether
// or not the call worked.
int32_t sendRange(const std::vector<LHCHI>& records, const LHCX2* list, uint32_t cssId)
{
    rhCtxt* ctxt = nullptr;
    const auto rc =
        static_cast<int32_t>(rhCHI_setRange(&ctxt, static_cast<uint32_t>(records.size()), records.data(), list, cssId));
    rhCtxt_free(&ctxt);
    return rc;
}

bool holds(OCL list, const void* object)
{
    return ocl_getIndex(list, reinterpret_cast<intptr_t>(object)) >= 0;
}

// A CHPID's partitions of one list over all its instances, with the
// partition taken out or put in as the lists say.
std::vector<tagHPART*> partitionsAfter(tagHCHPID* chpid, tagHPART* partition, bool access, OCL add, OCL remove)
{
    // The list is passed by address because it may be replaced as it grows; it is deleted below
    // once its members are copied out.
    OCL current = ocl_new(8);
    if (access)
        HChpid_accessHPartSetAllInstances(chpid, &current);
    else
        HChpid_candidateHPartSetAllInstances(chpid, &current);
    std::vector<tagHPART*> partitions;
    for (int32_t i = 0, n = ocl_size(current); i < n; ++i) {
        tagHPART* member = chpidhost::partitionAt(current, i);
        // Only the given partition can be dropped, and only when the remove list names this CHPID.
        // From A and B with B to be removed, A stays.
        if (member != partition || !holds(remove, chpid))
            partitions.push_back(member);
    }
    ocl_del(current);
    // A partition that is already a member is not added twice. A CHPID in both the add and the
    // remove list loses the partition above and gets it back here, at the end.
    if (holds(add, chpid) && std::find(partitions.begin(), partitions.end(), partition) == partitions.end())
        partitions.push_back(partition);
    return partitions;
}

} // namespace

// Gives all the CHPIDs the same partitions. The records are written for the first CHPID alone, and
// the host gets the numbers of the others in a separate list. The model is touched only after the
// host has accepted the request.
int32_t hiHChpid_setHPartConnections(OCL chpids, OCL accessPartitions, OCL candidatePartitions, uint32_t cssId,
                                     uint8_t cssMask)
{
    LOCALASSERT(chpids != nullptr && accessPartitions != nullptr && candidatePartitions != nullptr);
    const int32_t n = ocl_size(chpids);
    LOCALASSERT(n > 0);
    tagHCHPID* first = chpidhost::chpidAt(chpids, 0);
    const tagHPROC* proc = chpidhost::procOf(first);
    std::vector<PartitionLink> links;
    appendLinks(links, first->ulChpid, accessPartitions, LINK_ACCESS);
    appendLinks(links, first->ulChpid, candidatePartitions, LINK_CANDIDATE);
    std::vector<LHCHI> records = recordsOf(links);
    if (records.empty()) {
        // Only a spanned CHPID may be left with no partition at all.
        LOCALASSERT(first->ulAccessMode == CHPID_ACCESS_SPAN);
        // The range needs one record: the CHPID with no partition says
        // "none".
        LHCHI none{};
        none.ulChpid = static_cast<int32_t>(first->ulChpid);
        copyLHText(none.szProcId, proc->szProcId);
        none.ulCssId = static_cast<int32_t>(first->ulCssId);
        records.push_back(none);
    }
    // Collects the CSSs that the partitions belong to: partitions in CSS 0 and CSS 1 give 0xC0.
    uint8_t noted = 0;
    for (const PartitionLink& link : links) {
        LOCALASSERT(link.partition->lpHProc == first->lpChpidProc);
        noted |= cssBit(link.partition->ulCssId);
    }
    // Only numbers are kept; processor and CSS are taken from the first CHPID, so all of them must
    // share these.
    std::vector<uint32_t> others;
    for (int32_t i = 1; i < n; ++i)
        others.push_back(chpidhost::chpidAt(chpids, i)->ulChpid);

    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    // The temporary ChpidList lives until the whole expression ends, so the pointer from get()
    // holds for the length of the call.
    const int32_t rc =
        others.empty() ? sendRange(records, nullptr, cssId)
                       : sendRange(records, chpidhost::ChpidList(proc->szProcId, first->ulCssId, others).get(), cssId);
    if (rh_failed(rc))
        return rc;
    Instances instances;
    // All instances are found before any link is cleared, while the model is still as it was.
    for (int32_t i = 0; i < n; ++i)
        instancesOf(chpidhost::chpidAt(chpids, i), cssMask, noted, instances);
    // All clearing comes before any filling, so that no new link is cleared again.
    for (tagHCHPID* instance : instances.toClear)
        chpidhost::clearPartitionLinks(instance);
    for (tagHCHPID* instance : instances.toFill)
        if (const int32_t filled = chpidhost::fillPartitionLinks(instance, links))
            return filled;
    // The code may be nonzero without being a failure, so the caller gets it as the host gave it.
    return rc;
}

// Puts one partition into, or takes it out of, the lists of several CHPIDs. The host sets lists as
// a whole, so the complete lists each CHPID will have are sent, not just the change.
int32_t hiHPart_setHChpidConnections(tagHPART* partition, OCL chpids, OCL accessAdd, OCL candidateAdd, OCL accessRemove,
                                     OCL candidateRemove, uint32_t cssId)
{
    HObj_check(partition, TYPE_HPART);
    const int32_t n = ocl_size(chpids);
    if (n == 0)
        return 0;
    // The links are kept per CHPID because they are needed again after the call, when clearing has
    // emptied the lists they were worked out from.
    std::vector<std::vector<PartitionLink>> linksOf(static_cast<size_t>(n));
    std::vector<LHCHI> records;
    for (int32_t i = 0; i < n; ++i) {
        tagHCHPID* chpid = chpidhost::chpidAt(chpids, i);
        const std::vector<tagHPART*> access = partitionsAfter(chpid, partition, true, accessAdd, accessRemove);
        const std::vector<tagHPART*> candidate =
            partitionsAfter(chpid, partition, false, candidateAdd, candidateRemove);
        // A CHPID with both lists empty would add no record, and the request would not mention it.
        LOCALASSERT(!access.empty() || !candidate.empty());
        auto& links = linksOf[static_cast<size_t>(i)];
        for (tagHPART* member : access)
            links.push_back(chpidhost::partitionLink(chpid->ulChpid, member, LINK_ACCESS));
        for (tagHPART* member : candidate)
            links.push_back(chpidhost::partitionLink(chpid->ulChpid, member, LINK_CANDIDATE));
        for (const PartitionLink& link : links)
            records.push_back(link.record);
    }
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    const int32_t rc = sendRange(records, nullptr, cssId);
    if (rh_failed(rc))
        return rc;
    for (int32_t i = 0; i < n; ++i) {
        tagHCHPID* chpid = chpidhost::chpidAt(chpids, i);
        chpidhost::clearPartitionLinks(chpid);
        if (const int32_t filled = chpidhost::fillPartitionLinks(chpid, linksOf[static_cast<size_t>(i)]))
            return filled;
    }
    return rc;
}
