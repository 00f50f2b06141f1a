/*
 * Holds the edited picture of one CU: an entry per CHPID with its link address, and an entry per
 * processor with the attributes of its attachment. Processor entries are made on first use by
 * HCuChpidList::find and filled lazily, from an existing attachment, from another processor's
 * entry or from the host's defaults. Two flags steer this: filled_ covers address and ranges,
 * loaded_ covers protocol and concurrency. The matchesUPKO methods compare the picture with the
 * records, and HCuProcEntry::apply sends an entry that differs.
 */
#include "di/hcuchpidlist.h"

#include <algorithm>

#include "di/dierror.h"
#include "di/dlaformat.h"
#include "di/find.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/hchpid.h"
#include "hi/hiframe.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

template <class T> T* listMember(tagVLA* array, int32_t i, OBJTYPEID type)
{
    auto* record = reinterpret_cast<T*>(vla_get(array, i));
    RECORD_CHECK(record, type);
    return record;
}

bool isSpanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == CHPID_ACCESS_SPAN;
}

// The instances of a spanned CHPID in the other channel subsystems of its
// mask, CSS 0 first; none for a CHPID that is not spanned.
std::vector<tagHCHPID*> otherInstances(tagHCHPID* chpid)
{
    std::vector<tagHCHPID*> instances;
    if (!isSpanned(chpid))
        return instances;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (css == chpid->ulCssId || !obuChpidIsSpannedInCSS(chpid, css))
            continue;
        if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
            instances.push_back(instance);
    }
    return instances;
}

// An address equal to the NOTSET marker still counts as set when the flag says it was given; any
// other value counts without the flag.
bool addressIsSet(uint32_t cuAddr, uint8_t given)
{
    return cuAddr != HCUPROCLINK_CUA_NOTSET || given == HCUPROC_GIVEN_YES;
}

} // namespace

// Records are ordered by type and slot rather than by pointer, so the order does not depend on
// where they lie in memory. Slots are compared only within one type, and both pointers must point
// to a record header.
bool HRecordOrder::operator()(const void* a, const void* b) const
{
    const auto* x = static_cast<const tagHEADER*>(a);
    const auto* y = static_cast<const tagHEADER*>(b);
    if (x->type != y->type)
        return x->type < y->type;
    return op_slotPosition(x) < op_slotPosition(y);
}

// ---- HCuChpidEntry

HCuChpidEntry::HCuChpidEntry(const tagHCUCHPID* link)
    : chpid_(link->lpHChpid), linkAddressPresent_(link->eDLAFlg == 'Y'), twoByte_(link->eDLA2ByteFlg == 'Y'),
      linkAddress_(link->ulDLA)
{
}

HCuChpidEntry::HCuChpidEntry(tagHCHPID* chpid, const tagHCU*, bool linkAddressPresent, uint32_t linkAddress,
                             bool twoByte)
    : chpid_(chpid), linkAddressPresent_(linkAddressPresent), twoByte_(twoByte), linkAddress_(linkAddress)
{
}

bool HCuChpidEntry::matchesUPKO(const tagHCU* hcu) const
{
    const tagHCUCHPID* link = HCuChpid_find(hcu, chpid_);
    if (link == nullptr || (link->eDLAFlg == 'Y') != linkAddressPresent_)
        return false;
    // Without a link address the stored address and width are ignored: a link with flag N and a
    // leftover ulDLA of 5 matches an entry that has no address, whatever number the entry itself
    // holds.
    return !linkAddressPresent_ || (link->ulDLA == linkAddress_ && (link->eDLA2ByteFlg == 'Y') == twoByte_);
}

// False also covers a link that is not on the host as the entry describes it, since no route can
// be judged then; only true is a statement about routes.
bool HCuChpidEntry::hasNoPhysRoute(const tagHCU* hcu) const
{
    if (!matchesUPKO(hcu))
        return false;
    const tagHCUCHPID* link = HCuChpid_find(hcu, chpid_);
    if (HCuChpid_hasARoute(link) != 0)
        return false;
    // Another instance of a spanned CHPID may carry the link instead.
    for (tagHCHPID* instance : otherInstances(chpid_))
        if (HCuChpid_createRouteSearcherVia(link, instance)->hasARoute())
            return false;
    return true;
}

// ---- HCuProcEntry

HCuProcEntry::HCuProcEntry(HCuChpidList* list, tagHCP* hcp, tagHCU* hcu) : list_(list), hcp_(hcp), cu_(hcu)
{
    ISHCP(hcp);
    RECORD_CHECK(hcu, TYPE_HCU);
    // An existing attachment settles address, managed count and ranges, so the entry starts out
    // filled. Protocol and concurrency are not taken here and wait for loadAttributes. Without an
    // attachment the CU's default address is only a start, and fillDefaults still has to run.
    if (const tagHCUPROC* attachment = HCuProc_find(hcu, hcp)) {
        cuAddr_ = attachment->ulCuAddr;
        cuAddrGiven_ = attachment->bCuAddrGiven;
        mngdChpidCount_ = static_cast<int32_t>(attachment->ulMngdChpidCount);
        copyRangesOf(attachment);
        filled_ = true;
        onHost_ = true;
    } else {
        cuAddr_ = hcu->ulDefaultCuAddr;
        cuAddrGiven_ = hcu->chCuAddrGiven == 'Y' ? HCUPROC_GIVEN_YES : HCUPROC_GIVEN_NO;
    }
    const tagHPROC* proc = HCP_getHProc(hcp);
    std::copy_n(proc->szProcId, sizeof procId_ - 1, procId_);
    cssId_ = HCP_getCSId(hcp);
}

bool HCuProcEntry::cuAddrIsSet() const
{
    return addressIsSet(cuAddr_, cuAddrGiven_);
}

void HCuProcEntry::copyRanges(uint32_t count, const tagHCUPROC_UNITADDRRNG* ranges)
{
    LOCALASSERT(count <= static_cast<uint32_t>(LHCAI_RANGES));
    rangeCount_ = count;
    std::copy_n(ranges, count, ranges_);
}

void HCuProcEntry::copyRangesOf(const tagHCUPROC* attachment)
{
    // The loader refuses more; a record never holds more than its slots.
    rangeCount_ = std::min<uint32_t>(attachment->ulUnitAddrNum, LHCAI_RANGES);
    for (uint32_t i = 0; i < rangeCount_; ++i)
        ranges_[i] = {attachment->ulUnitAddr[i], attachment->ulUnitAddrRange[i]};
}

HCuProcAttrs HCuProcEntry::block() const
{
    HCuProcAttrs attrs{};
    attrs.ulCuAddr = cuAddr_;
    attrs.lMngdChpidCount = mngdChpidCount_;
    attrs.ulProtocol = protocol_;
    attrs.ulUnitAddrNum = rangeCount_;
    std::copy_n(ranges_, rangeCount_, attrs.aRanges);
    attrs.ulConcurrency = ioConLevel_;
    attrs.bCuAddrGiven = cuAddrGiven_;
    return attrs;
}

// The entry's present values go out in attrs as the proposal, and the host's answer comes back in
// it. A failure is displayed here and kept in error_ and errorCode_, so callers need neither show
// it again nor carry the code themselves.
bool HCuProcEntry::askDefaults(tagHCU* cu, OCL chpids, HCuProcAttrs* attrs)
{
    *attrs = block();
    int32_t rc = HCuProc_getDefaultAttrs(cu, hcp_, chpids, attrs);
    // An answer with more ranges than the array holds is turned into a failure here, before
    // copyRanges would stop on its assertion.
    if (!rh_failed(rc) && attrs->ulUnitAddrNum > static_cast<uint32_t>(LHCAI_RANGES))
        rc = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    if (!rh_failed(rc))
        return true;
    diDisplayHIError(nullptr, static_cast<uint32_t>(rc));
    error_ = true;
    errorCode_ = rc;
    return false;
}

// list_->find may add entries during this loop, so the list's container must keep the others where
// they are: the comparison with this and the returned pointer both rest on stable addresses.
const HCuProcEntry* HCuProcEntry::findSiblingCuAddr() const
{
    std::vector<tagHCP*> hcps;
    list_->getHCPs(hcps, nullptr);
    for (tagHCP* hcp : hcps) {
        const HCuProcEntry& sibling = list_->find(hcp);
        if (&sibling != this && sibling.cu_ == cu_ && sibling.cuAddrIsSet())
            return &sibling;
    }
    return nullptr;
}

void HCuProcEntry::fillDefaults(int32_t seed, tagHCU* hcu)
{
    error_ = false;
    // A new seed other than 0 reopens a filled entry; 0, or the seed used last, leaves it as it
    // is.
    if (seed != 0 && seed != seed_) {
        seed_ = seed;
        filled_ = false;
    }
    if (filled_)
        return;
    bool found = false;
    const HCuProcEntry* sibling = nullptr;
    if (const tagHCUPROC* attachment = HCuProc_find(cu_, hcp_)) {
        if (hcu != nullptr && vla_size(hcu->vlaHCuProcs) > 0) {
            const tagHCUPROC* same = HCuProc_find(hcu, hcp_);
            cuAddr_ = (same != nullptr ? same : listMember<tagHCUPROC>(hcu->vlaHCuProcs, 0, TYPE_HCUPROC))->ulCuAddr;
            found = true;
        } else if (hcu == cu_ && suggestedCuAddr_ >= 0) {
            cuAddr_ = static_cast<uint32_t>(suggestedCuAddr_);
            found = true;
        }
        // The seed is scaled by seedFactor_: with seed 2, factor 16 and an attachment address of
        // 1, the entry gets 2 * 16 + 1 = 33. A sum equal to the NOTSET marker is flagged as given,
        // so that it still reads as an address.
        if (!found) {
            // No seed yet (-1) adds nothing.
            cuAddr_ = static_cast<uint32_t>(std::max(seed_, 0) * seedFactor_) + attachment->ulCuAddr;
            if (cuAddr_ == HCUPROCLINK_CUA_NOTSET)
                cuAddrGiven_ = HCUPROC_GIVEN_YES;
            found = true;
        }
        // For another CU, the ranges come from that CU's attachment to the processor. If it has
        // none, the host is asked below, and the address found here is the one to fall back on.
        if (hcu != nullptr && hcu != cu_)
            attachment = HCuProc_find(hcu, hcp_);
        if (attachment != nullptr) {
            copyRangesOf(attachment);
            filled_ = true;
            return;
        }
    } else if ((sibling = findSiblingCuAddr()) != nullptr) {
        cuAddr_ = sibling->cuAddr_;
        found = true;
    }
    // Copies: the host's answer below may also settle siblings' entries.
    const uint32_t savedCuAddr = cuAddr_;
    const int32_t savedMngd = mngdChpidCount_;
    std::vector<tagHCUPROC_UNITADDRRNG> siblingRanges;
    if (sibling != nullptr)
        siblingRanges.assign(sibling->ranges_, sibling->ranges_ + sibling->rangeCount_);
    std::vector<tagHCHPID*> all;
    list_->getChpids(all, nullptr);
    OCL chpids = ocl_new(static_cast<int32_t>(all.size()) + 1);
    for (tagHCHPID* chpid : all)
        if (HChpid_getHCP(chpid) == hcp_)
            chpids = ocl_add(chpids, reinterpret_cast<intptr_t>(chpid));
    HCuProcAttrs attrs{};
    const bool answered = askDefaults(hcu != nullptr ? hcu : cu_, chpids, &attrs);
    ocl_del(chpids);
    if (!answered)
        return;
    cuAddr_ = attrs.ulCuAddr;
    mngdChpidCount_ = attrs.lMngdChpidCount;
    // A protocol and concurrency loaded or set before stay as they are.
    if (!loaded_) {
        protocol_ = attrs.ulProtocol;
        ioConLevel_ = attrs.ulConcurrency;
    }
    copyRanges(attrs.ulUnitAddrNum, attrs.aRanges);
    cuAddrGiven_ = attrs.bCuAddrGiven;
    // The host's address stands only if it is set and getMultiCus() is 0. Otherwise an address
    // found above comes back: with 3 from a sibling and an answer of NOTSET without the flag, the
    // entry keeps 3 and takes the sibling's ranges as well.
    if (!addressIsSet(attrs.ulCuAddr, attrs.bCuAddrGiven) || getMultiCus() != 0) {
        if (found || findSiblingCuAddr() != nullptr) {
            cuAddr_ = savedCuAddr;
            if (cuAddr_ == HCUPROCLINK_CUA_NOTSET)
                cuAddrGiven_ = HCUPROC_GIVEN_YES;
        }
        if (sibling != nullptr)
            copyRanges(static_cast<uint32_t>(siblingRanges.size()), siblingRanges.data());
    }
    // The managed count stays the entry's own, whatever the host proposed.
    mngdChpidCount_ = savedMngd;
    filled_ = true;
    loaded_ = true;
}

// Asks with an empty CHPID list and takes protocol, concurrency and the given flag; the address in
// the answer is not taken over.
void HCuProcEntry::loadAttributes()
{
    error_ = false;
    if (loaded_)
        return;
    HCuProcAttrs attrs{};
    OCL noChpids = ocl_new(1);
    const bool answered = askDefaults(cu_, noChpids, &attrs);
    ocl_del(noChpids);
    if (!answered)
        return;
    protocol_ = attrs.ulProtocol;
    ioConLevel_ = attrs.ulConcurrency;
    cuAddrGiven_ = attrs.bCuAddrGiven;
    // The ranges of a filled entry (its attachment's, or settled already)
    // are not the host's proposal for a new one: taken, they would be sent
    // in place of the attachment's by the next apply.
    if (!filled_)
        copyRanges(attrs.ulUnitAddrNum, attrs.aRanges);
    loaded_ = true;
}

void HCuProcEntry::rereadFromHost()
{
    // A host that answered without making the attachment leaves the ranges
    // as they were.
    if (const tagHCUPROC* attachment = HCuProc_find(cu_, hcp_)) {
        copyRangesOf(attachment);
        onHost_ = true;
    }
    loaded_ = false;
    loadAttributes();
}

uint32_t HCuProcEntry::getCuAddr()
{
    if (getRunningStandalone() == 0)
        fillDefaults(0, cu_);
    return cuAddr_;
}

void HCuProcEntry::setCuAddr(uint32_t cuAddr, bool set)
{
    // The fill comes first because a later one would overwrite the address just set. The flag is
    // kept only for the marker value: setCuAddr(5, true) stores 5 with the flag off, as 5 shows by
    // itself that it is set.
    if (getRunningStandalone() == 0)
        fillDefaults(0, cu_);
    cuAddr_ = cuAddr;
    cuAddrGiven_ = cuAddr == HCUPROCLINK_CUA_NOTSET && set ? HCUPROC_GIVEN_YES : HCUPROC_GIVEN_NO;
}

bool HCuProcEntry::hasCuAddr()
{
    if (getRunningStandalone() == 0)
        loadAttributes();
    // getCuAddr may fill the entry and change cuAddrGiven_, so the flag has to be read after it,
    // which the order of || ensures.
    return getCuAddr() != HCUPROCLINK_CUA_NOTSET || cuAddrGiven_ == HCUPROC_GIVEN_YES;
}

std::vector<tagHCUPROC_UNITADDRRNG> HCuProcEntry::getUARanges()
{
    fillDefaults(0, cu_);
    if (error_)
        return {};
    return {ranges_, ranges_ + rangeCount_};
}

void HCuProcEntry::setUARanges(const std::vector<tagHCUPROC_UNITADDRRNG>& ranges)
{
    LOCALASSERT(ranges.size() <= static_cast<size_t>(LHCAI_RANGES));
    fillDefaults(0, cu_);
    copyRanges(static_cast<uint32_t>(ranges.size()), ranges.data());
}

uint32_t HCuProcEntry::getProtocol()
{
    loadAttributes();
    return protocol_;
}

void HCuProcEntry::setProtocol(uint32_t protocol)
{
    // Once this load has succeeded, later ones return at once and leave the value set here alone;
    // setIOConLevel relies on the same order.
    loadAttributes();
    protocol_ = protocol;
}

uint32_t HCuProcEntry::getIOConLevel()
{
    loadAttributes();
    return ioConLevel_;
}

void HCuProcEntry::setIOConLevel(uint32_t level)
{
    loadAttributes();
    ioConLevel_ = level;
}

bool HCuProcEntry::matchesUPKO(tagHCU* hcu, int32_t seed)
{
    const tagHCUPROC* attachment = HCuProc_find(hcu, hcp_);
    // With no attachment, only an entry that still holds nothing matches: no address, no managed
    // CHPIDs, not filled.
    if (attachment == nullptr)
        return cuAddr_ == HCUPROCLINK_CUA_NOTSET && mngdChpidCount_ == 0 && !filled_;
    fillDefaults(seed, hcu);
    if (attachment->ulCuAddr != cuAddr_ || attachment->bCuAddrGiven != cuAddrGiven_ ||
        static_cast<int32_t>(attachment->ulMngdChpidCount) != mngdChpidCount_ ||
        attachment->ulUnitAddrNum != rangeCount_)
        return false;
    for (uint32_t i = 0; i < rangeCount_; ++i)
        if (attachment->ulUnitAddr[i] != ranges_[i].ulUnitAddr ||
            attachment->ulUnitAddrRange[i] != ranges_[i].ulUnitAddrRange)
            return false;
    if (!loaded_)
        return true;
    // Without its cached record the attachment's protocol is unknown: the
    // update that follows sends what the entry says.
    const auto* record = static_cast<const LHCAI*>(HObjToLHObj(attachment));
    return record != nullptr && static_cast<uint32_t>(record->ulProtocol) == protocol_ &&
           static_cast<uint32_t>(record->ulConcurrency) == ioConLevel_;
}

int32_t HCuProcEntry::apply(tagHCU* hcu, const HCuChpidConnEntry* link, int32_t seed)
{
    if (matchesUPKO(hcu))
        return 0;
    fillDefaults(seed, hcu);
    // Both calls start by clearing error_, so running loadAttributes after a failed fill would
    // lose the failure.
    if (!error_)
        loadAttributes();
    if (error_)
        return errorCode_;
    const HCuProcAttrs attrs = block();
    tagHCUPROC* attachment = HCuProc_find(hcu, hcp_);
    // Without an attachment only a link can make one, so a missing link means there is nothing to
    // send and counts as success.
    if (attachment == nullptr)
        return link != nullptr ? HCuProc_connect(hcu, link, &attrs) : 0;
    return HCuProc_update(attachment, &attrs);
}

// ---- HCuChpidList

HCuChpidList::HCuChpidList(tagHCU* hcu) : cu_(hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    for (int32_t i = 0, n = vla_size(hcu->vlaHCuChpids); i < n; ++i)
        add(listMember<tagHCUCHPID>(hcu->vlaHCuChpids, i, TYPE_HCUCHPID));
}

HCuChpidList::HCuChpidList(const HCuChpidList& other)
    : cu_(other.cu_), chpids_(other.chpids_), procs_(other.procs_), oneByte_(other.oneByte_), pending_(other.pending_)
{
    // Copied entries still point to the list they came from. They search it for siblings, so each
    // must be turned to this list, or it would read another list's entries, perhaps after that
    // list's end.
    for (auto& [hcp, entry] : procs_)
        entry.list_ = this;
}

HCuChpidList& HCuChpidList::operator=(const HCuChpidList& other)
{
    if (this == &other)
        return *this;
    cu_ = other.cu_;
    chpids_ = other.chpids_;
    procs_ = other.procs_;
    oneByte_ = other.oneByte_;
    pending_ = other.pending_;
    for (auto& [hcp, entry] : procs_)
        entry.list_ = this;
    return *this;
}

void HCuChpidList::add(const tagHCUCHPID* link)
{
    LOCALASSERT(link->lpHCu == cu_);
    chpids_.insert_or_assign(link->lpHChpid, HCuChpidEntry(link));
}

void HCuChpidList::add(tagHCHPID* hchpid, bool linkAddressPresent, uint32_t linkAddress, bool twoByte)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    // Notes the CHPID's width as it is now, so that getChpidsChangingTo2Byte can later tell a
    // change. remove leaves the note, but only CHPIDs still in the list are reported.
    if (HChpid_uses1ByteDLAs(hchpid))
        oneByte_.insert(hchpid);
    chpids_.insert_or_assign(hchpid, HCuChpidEntry(hchpid, cu_, linkAddressPresent, linkAddress, twoByte));
}

void HCuChpidList::remove(tagHCHPID* hchpid)
{
    chpids_.erase(hchpid);
}

HCuChpidEntry* HCuChpidList::find(tagHCHPID* hchpid)
{
    const auto at = chpids_.find(hchpid);
    return at != chpids_.end() ? &at->second : nullptr;
}

// Unlike the CHPID lookup, which answers null, this one makes a missing entry, so even a plain
// question can enlarge procs_.
HCuProcEntry& HCuChpidList::find(tagHCP* hcp)
{
    auto at = procs_.find(hcp);
    if (at == procs_.end())
        at = procs_.emplace(hcp, HCuProcEntry(this, hcp, cu_)).first;
    return at->second;
}

// Appends to chpids without clearing it, so the returned count includes what the caller already
// had in it.
int32_t HCuChpidList::getChpids(std::vector<tagHCHPID*>& chpids, const tagCUINT* cuInterface) const
{
    for (const auto& [chpid, entry] : chpids_) {
        if (cuInterface != nullptr) {
            const tagHCHPID* tested = isSpanned(chpid) ? HChpid_firstSpannedInstance(chpid) : chpid;
            if (!HCu_isHChpidDefinedViaCuInt(cu_, tested, cuInterface, entry.hasLinkAddress(), entry.getLinkAddress(),
                                             entry.isTwoByte()))
                continue;
        }
        chpids.push_back(chpid);
    }
    return static_cast<int32_t>(chpids.size());
}

int32_t HCuChpidList::getHCPs(std::vector<tagHCP*>& hcps, const tagCUINT* cuInterface) const
{
    auto append = [&hcps](tagHCHPID* chpid) {
        tagHCP* hcp = HChpid_getHCP(chpid);
        if (std::find(hcps.begin(), hcps.end(), hcp) == hcps.end())
            hcps.push_back(hcp);
    };
    std::vector<tagHCHPID*> chpids;
    getChpids(chpids, cuInterface);
    for (tagHCHPID* chpid : chpids) {
        append(chpid);
        // A spanned CHPID brings in the processors of its other instances too: one instance in CSS
        // 0 and one in CSS 1 add two HCPs, each listed once.
        for (tagHCHPID* instance : otherInstances(chpid))
            append(instance);
    }
    return static_cast<int32_t>(hcps.size());
}

int32_t HCuChpidList::getChpidsChangingTo2Byte(std::vector<tagHCHPID*>& chpids) const
{
    for (const auto& [chpid, entry] : chpids_)
        if (entry.isTwoByte() && oneByte_.count(chpid) != 0)
            chpids.push_back(chpid);
    return static_cast<int32_t>(chpids.size());
}

bool HCuChpidList::matchesUPKO()
{
    for (const auto& [chpid, entry] : chpids_)
        if (!entry.matchesUPKO(cu_))
            return false;
    // The first loop finds entries without an equal link; this one finds links whose CHPID was
    // removed from the list.
    for (int32_t i = 0, n = vla_size(cu_->vlaHCuChpids); i < n; ++i)
        if (chpids_.count(listMember<tagHCUCHPID>(cu_->vlaHCuChpids, i, TYPE_HCUCHPID)->lpHChpid) == 0)
            return false;
    std::vector<tagHCP*> hcps;
    getHCPs(hcps, nullptr);
    for (tagHCP* hcp : hcps)
        if (!find(hcp).matchesUPKO(cu_, 0))
            return false;
    return true;
}

void HCuChpidList::setCu(tagHCU* hcu)
{
    if (hcu == cu_)
        return;
    RECORD_CHECK(hcu, TYPE_HCU);
    cu_ = hcu;
    std::vector<tagHCP*> hcps;
    getHCPs(hcps, nullptr);
    for (tagHCP* hcp : hcps) {
        HCuProcEntry& entry = find(hcp);
        // Same choice as in the HCuProcEntry constructor: the attachment's address if there is
        // one, else the CU's default.
        if (const tagHCUPROC* attachment = HCuProc_find(hcu, hcp))
            entry.setCuAddr(attachment->ulCuAddr, attachment->bCuAddrGiven == HCUPROC_GIVEN_YES);
        else
            entry.setCuAddr(hcu->ulDefaultCuAddr, hcu->chCuAddrGiven == 'Y');
    }
}
