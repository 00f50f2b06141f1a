// The new access and candidate lists of one partition over the CHPIDs of
// its processor or channel subsystem: the rules of each CHPID's mode, the
// last partition of a channel subsystem on a spanned CHPID (which leaves
// that channel subsystem, its coupling connection broken and made again on
// another instance), and the host change in one request for the partition
// or one per CHPID.
#include "partchpidrules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "assignapply.h"
#include "di/cfconn.h"
#include "di/deleters.h"
#include "di/gen.h"
#include "di/hchpidupd.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/ctc/cfdlgs.h"
#include "main/macchan.h"
#include "main/partlists.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/obuname.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"

namespace {

// Values of a CHPID's ulAccessMode. These two modes are the only ones macpart_checkChpidMode
// limits; a CHPID in another mode passes there with whatever counts it has.
constexpr uint32_t RULES_MODE_DED = 1;
constexpr uint32_t RULES_MODE_REC = 2;
constexpr char RULES_TRACE_PREFIX[] = "HCHPID:";
// Only the first part of each message has places to fill, so rulesFilled formats that one and the
// rest is appended as it stands.
constexpr char SPAN_TO_SHR_1[] = "Removing partition %s from the access/candidate list of CHPID %s leaves ";
constexpr char SPAN_TO_SHR_2[] = "partitions from only one channel subsystem assigned. ";
constexpr char SPAN_TO_SHR_3[] = "The CHPID mode will be changed from 'SPAN' to 'SHR'.";
constexpr char CF_IMPACT_1[] = "Removing the last partition %s of channel subsystem %lu impacts CF connection %s. ";
constexpr char CF_IMPACT_2[] = "The CF connection will be modified accordingly.";

using ChpidSet = std::unordered_set<const tagHCHPID*>;

// Copies the record pointers once, so later changes to the list are not seen. Identity is the
// pointer: two instances of one spanned CHPID are two different entries.
ChpidSet rulesSetOf(OCL list)
{
    ChpidSet set;
    for (int32_t i = 0, n = ocl_size(list); i < n; ++i)
        set.insert(reinterpret_cast<const tagHCHPID*>(ocl_at(list, i)));
    return set;
}

bool rulesHolds(const ChpidSet& set, const tagHCHPID* chpid)
{
    return set.count(chpid) != 0;
}

// Without allInstances only the lists of this one instance are read, with it those of the CHPID
// across its channel subsystems. Duplicates are left in; newLists drops them.
std::vector<tagHPART*> rulesPartitionsOf(tagHCHPID* chpid, bool access, bool allInstances)
{
    OclTemplate<tagHPART> set(8);
    if (access)
        allInstances ? HChpid_accessHPartSetAllInstances(chpid, set.getOclRef())
                     : HChpid_accessHPartSet(chpid, set.getOclRef());
    else
        allInstances ? HChpid_candidateHPartSetAllInstances(chpid, set.getOclRef())
                     : HChpid_candidateHPartSet(chpid, set.getOclRef());
    return set.toVector();
}

// Answers from the records as they stand now, not from what the user wants, so the answer may
// differ once a host request has gone through.
bool rulesInList(tagHCHPID* chpid, tagHPART* part, bool access)
{
    const std::vector<tagHPART*> parts = rulesPartitionsOf(chpid, access, false);
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// The CHPID's text in messages: its trace name without the type and cut
// at the first blank ("P1.1.2A").
std::string rulesChpidText(const tagHCHPID* chpid)
{
    char name[OBU_NAME_MAX] = {};
    obuGetObjectName(name, chpid);
    std::string text(name);
    // "HCHPID:P1.1.2A shared" becomes "P1.1.2A": the prefix goes first, then everything from the
    // blank. Without a blank, find gives npos and substr keeps the whole text.
    if (text.rfind(RULES_TRACE_PREFIX, 0) == 0)
        text.erase(0, std::strlen(RULES_TRACE_PREFIX));
    return text.substr(0, text.find(' '));
}

// The arguments go through a C variable argument list, so their types must match the format
// exactly: strings as c_str(), and an unsigned long for %lu.
template <class... Args> std::string rulesFilled(const char* format, Args... args)
{
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, format, args...);
    return text;
}

bool rulesConfirmed(HWND window, const std::string& text)
{
    // Starts as a refusal, so that anything but a pressed OK stops the change.
    int pressed = IDCANCEL;
    gen_messageBox(&pressed, window, text.c_str(), hi_caption(), MB_OKCANCEL | MB_ICONEXCLAMATION);
    return pressed == IDOK;
}

// A coupling connection broken off for the partition's channel subsystem,
// to be made again from the instance that stays.
struct QueuedCoupling {
    // Values of both ends, taken before the break. The chpid of this end is already the instance
    // to connect from, which need not be the one that was coupled.
    CFEndValues end;
    CFEndValues partnerEnd;
    bool timingOnly = false;
};

// What the partition's new lists do to one CHPID.
struct Verdict {
    // "Off" means the partition was on that list of the CHPID and the new list no longer holds it.
    bool offAccess = false;
    bool offCandidate = false;
    // Off one list but newly added to the other. The partition still uses the CHPID, so this never
    // counts as leaving.
    bool moved = false;
    // The partition was the CHPID's last of its channel subsystem.
    bool leavesCss = false;
};

// One object serves one pass over the CHPIDs. In the check pass rule only refuses or asks; in the
// apply pass it breaks couplings, and reconnectAll has to follow the host change, since until then
// the broken connections exist only in queued_. The lists are kept as the caller's handles and
// must outlive the object.
class ListsUpdate {
public:
    ListsUpdate(OCL addedAccess, OCL addedCandidate, OCL access, OCL candidate, tagHCP* hcp, tagHPART* part, bool apply,
                HWND window)
        : addedAccess_(addedAccess), addedCandidate_(addedCandidate), access_(access), candidate_(candidate),
          addedAccessSet_(rulesSetOf(addedAccess)), addedCandidateSet_(rulesSetOf(addedCandidate)),
          accessSet_(rulesSetOf(access)), candidateSet_(rulesSetOf(candidate)), hcp_(hcp), part_(part), apply_(apply),
          window_(window)
    {
        ISHCP(hcp);
        LOCALASSERT(part != nullptr && part->hdr.type == TYPE_HPART);
    }

    bool apply() const { return apply_; }
    tagHPART* part() const { return part_; }
    std::vector<tagHCHPID*> eligible() const { return macpart_eligibleChpids(hcp_); }
    OCL addedAccess() const { return addedAccess_; }
    OCL addedCandidate() const { return addedCandidate_; }
    OCL access() const { return access_; }
    OCL candidate() const { return candidate_; }

    // The rules of one CHPID; in the apply pass a coupling connection of a
    // CHPID that leaves the channel subsystem is broken and queued.
    bool rule(tagHCHPID* chpid, Verdict* verdict)
    {
        Verdict v;
        // The old state comes from the CHPID's current lists and the new one from the user's, so a
        // CHPID has to be judged before its own host request, not after it.
        const bool wasAccess = rulesInList(chpid, part_, true);
        const bool wasCandidate = rulesInList(chpid, part_, false);
        const bool wantAccess = rulesHolds(accessSet_, chpid);
        const bool wantCandidate = rulesHolds(candidateSet_, chpid);
        v.offAccess = wasAccess && !wantAccess;
        v.offCandidate = wasCandidate && !wantCandidate;
        v.moved = (v.offAccess && rulesHolds(addedCandidateSet_, chpid)) ||
                  (v.offCandidate && rulesHolds(addedAccessSet_, chpid));
        // The counts become those the CHPID would have after the change, over all instances. With
        // two access partitions and no candidate, moving this partition from access to candidate
        // gives 2 - 1 = 1 and 0 + 1 = 1.
        int32_t accessCount = HChpid_accessHPartCountAllInstances(chpid);
        int32_t candidateCount = HChpid_candidateHPartCountAllInstances(chpid);
        accessCount += (wantAccess && !wasAccess ? 1 : 0) - (v.offAccess ? 1 : 0);
        candidateCount += (wantCandidate && !wasCandidate ? 1 : 0) - (v.offCandidate ? 1 : 0);
        if (!macpart_checkChpidMode(chpid, accessCount, candidateCount))
            return false;
        if (v.offAccess || v.offCandidate) {
            // Reached only when this change takes the partition off, so a CHPID that had no
            // partitions before does not raise the box.
            if (accessCount == 0 && candidateCount == 0) {
                gen_messageInfo(
                    RingStringFilled(MSGID_AT_LEAST_ONE_PARTITION_MUST_3286, rulesChpidText(chpid).c_str()).c_str());
                return false;
            }
            // A moved partition stays in the channel subsystem through its other list, so it is
            // left out before the current lists are examined.
            if (!v.moved && macpart_isLastPartitionOfCss(chpid, part_)) {
                v.leavesCss = true;
                if (!leaveCss(chpid))
                    return false;
            }
        }
        *verdict = v;
        return true;
    }

    // The queued coupling connections made again, in order; the diagram is
    // built anew when all stand.
    bool reconnectAll()
    {
        // Works on copies, so the queued values stay as taken when a connection fails. The queue
        // is emptied only after the last one succeeds.
        for (const QueuedCoupling& q : queued_) {
            CFEndValues end = q.end;
            CFEndValues partnerEnd = q.partnerEnd;
            // The control units went with the disconnect unless another
            // CHPID still uses them.
            for (CFEndValues* e : {&end, &partnerEnd})
                e->newCu = e->needsCu && hiHCu_find(e->cuNumber) == nullptr;
            // The host takes the sender as the request's source.
            if (!HChpid_isCFsenderType(end.chpid))
                std::swap(end, partnerEnd);
            // The first failure ends the run: later entries are not tried and no build is marked.
            if (!cfdlgs_connectCFChpids(window_, end, partnerEnd, q.timingOnly))
                return false;
        }
        queued_.clear();
        uow_markForBuild();
        return true;
    }

    bool removeFromCss(tagHCHPID* chpid) { return macpart_removeChpidFromCss(window_, chpid, part_->ulCssId); }

    // The CHPID's complete new lists over all its instances, each partition
    // once.
    void newLists(tagHCHPID* chpid, const Verdict& v, OclTemplate<tagHPART>& access,
                  OclTemplate<tagHPART>& candidate) const
    {
        // One turn for each list. If A and B have access and B moves to candidate, access becomes
        // {A} and candidate gains B, while the partitions of other instances are carried over.
        for (const bool isAccess : {true, false}) {
            std::vector<tagHPART*> parts = rulesPartitionsOf(chpid, isAccess, true);
            std::vector<tagHPART*> unique;
            for (tagHPART* p : parts)
                if (std::find(unique.begin(), unique.end(), p) == unique.end() &&
                    (p != part_ || !(isAccess ? v.offAccess : v.offCandidate)))
                    unique.push_back(p);
            // Adds the partition where the user wants it, unless it was there already and came
            // through the copy above.
            if (rulesHolds(isAccess ? accessSet_ : candidateSet_, chpid) &&
                std::find(unique.begin(), unique.end(), part_) == unique.end())
                unique.push_back(part_);
            for (tagHPART* p : unique)
                (isAccess ? access : candidate).add(p);
        }
    }

    HWND window() const { return window_; }

private:
    // The CHPID instance that holds the coupling connection: the CHPID, or
    // for a spanned one the first instance with a partner.
    static tagHCHPID* couplingHolder(tagHCHPID* chpid)
    {
        // The CHPID's own connection wins; the other instances are searched only when it has none
        // and is spanned.
        if (chpid->lpHChpidCF != nullptr)
            return chpid;
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            return nullptr;
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
                instance != nullptr && instance->lpHChpidCF != nullptr)
                return instance;
        return nullptr;
    }

    // False means the user declined or the disconnect failed, and rule then stops the whole pass.
    // The questions belong to the check pass, so the apply pass does not ask them again.
    bool leaveCss(tagHCHPID* chpid)
    {
        tagHCHPID* coupled = couplingHolder(chpid);
        if (!apply_) {
            const std::string name = rulesChpidText(chpid);
            // Spanned into two channel subsystems, the CHPID is left with one once this one goes,
            // which is what turns SPAN into SHR. From three or more it stays spanned and no
            // question is needed.
            if (obuNumCssSpanned(chpid) == 2 &&
                !rulesConfirmed(window_, rulesFilled(SPAN_TO_SHR_1, part_->szName, name.c_str()) + SPAN_TO_SHR_2 +
                                             SPAN_TO_SHR_3))
                return false;
            // Without a coupling the mode question was the only one to ask.
            if (coupled == nullptr)
                return true;
            const std::string connection =
                "(" + rulesChpidText(coupled) + " <--> " + rulesChpidText(coupled->lpHChpidCF) + ")";
            return rulesConfirmed(window_, rulesFilled(CF_IMPACT_1, part_->szName,
                                                       static_cast<unsigned long>(part_->ulCssId), connection.c_str()) +
                                               CF_IMPACT_2);
        }
        if (coupled == nullptr)
            return true;
        QueuedCoupling q;
        if (!macpart_disconnectCF(window_, coupled, part_->ulCssId, &q.end, &q.partnerEnd, &q.timingOnly))
            return false;
        // Queued only after the break succeeded, so reconnectAll never makes a connection again
        // that was not broken here.
        queued_.push_back(q);
        return true;
    }

    OCL addedAccess_;
    OCL addedCandidate_;
    OCL access_;
    OCL candidate_;
    ChpidSet addedAccessSet_;
    ChpidSet addedCandidateSet_;
    ChpidSet accessSet_;
    ChpidSet candidateSet_;
    tagHCP* hcp_;
    tagHPART* part_;
    bool apply_;
    HWND window_;
    // Filled by leaveCss in the apply pass only, in the order the CHPIDs were ruled.
    std::vector<QueuedCoupling> queued_;
};

// Sends the complete lists for a single CHPID, not the difference, so newLists has to carry over
// every partition that stays, those of other channel subsystems included.
bool macpart_setChpidPartitions(const ListsUpdate& u, tagHCHPID* chpid, const Verdict& v)
{
    OclTemplate<tagHCHPID> one(1);
    one.add(chpid);
    OclTemplate<tagHPART> access(8);
    OclTemplate<tagHPART> candidate(8);
    u.newLists(chpid, v, access, candidate);
    return HChpid_setHPartConnections(one.getOcl(), access.getOcl(), candidate.getOcl(), chpid->ulCssId, 0,
                                      chpid->bCssMask, u.window());
}

} // namespace

bool macpart_checkChpidMode(const tagHCHPID* chpid, int32_t accessCount, int32_t candidateCount)
{
    // The counts are those after the change. A dedicated CHPID going from one access partition to
    // none is refused just as one going to two.
    if (chpid->ulAccessMode == RULES_MODE_DED && (accessCount != 1 || candidateCount != 0)) {
        gen_messageInfo(RingString(MSGID_ONE_PARTITION_MUST_BE_ASSIGNED));
        return false;
    }
    // Candidates are not limited here: one access partition with several candidates passes, a
    // second access partition does not.
    if (chpid->ulAccessMode == RULES_MODE_REC && accessCount > 1) {
        gen_messageInfo(RingString(MSGID_RECONFIGURABLE_CHPID_CANNOT_HAVE_MORE));
        return false;
    }
    return true;
}

bool macpart_isLastPartitionOfCss(tagHCHPID* chpid, tagHPART* part)
{
    // A CHPID not spanned into the partition's channel subsystem has nothing to leave there, so
    // the answer is no even if the partition is its only one.
    if (part->lpHProc != chpid->lpChpidProc || !obuChpidIsSpannedInCSS(chpid, part->ulCssId))
        return false;
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, part->ulCssId);
    if (instance == nullptr)
        return false;
    // Reads the instance's current lists, so it must be asked before the host takes the partition
    // off; afterwards the partition would no longer be found.
    std::vector<tagHPART*> parts = rulesPartitionsOf(instance, true, false);
    const std::vector<tagHPART*> candidates = rulesPartitionsOf(instance, false, false);
    parts.insert(parts.end(), candidates.begin(), candidates.end());
    return parts.size() == 1 && parts.front() == part;
}

bool macpart_removeChpidFromCss(HWND window, tagHCHPID* chpid, uint32_t cssId)
{
    // Looked up before any spanning is changed, as are the instances that stay, so the search sees
    // the CHPID as it was.
    tagHCHPID* leaving = HChpid_instanceInCSS(chpid, cssId);
    std::vector<tagHCHPID*> staying;
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (css != cssId && obuChpidIsSpannedInCSS(chpid, css))
            if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
                staying.push_back(instance);
    for (tagHCHPID* instance : staying) {
        // Each record is saved for undo before it is touched; the same order holds for the leaving
        // instance, its HCP and its path below.
        undo_save(&instance->hdr);
        obuSetChpidSpannedIn(instance, cssId, false);
    }
    // With no instance or no path bound there is no binding to delete, and the spanning change
    // alone is the whole work.
    if (leaving == nullptr || leaving->lpPath == nullptr)
        return true;
    tagHCP* hcp = HChpid_getHCP(leaving);
    undo_save(&leaving->hdr);
    undo_save(reinterpret_cast<tagHEADER*>(hcp));
    undo_save(&leaving->lpPath->hdr);
    // The host's update took the channel subsystem out already.
    return path_deleteForHCP(window, leaving->lpPath, hcp, 1);
}

bool macpart_disconnectCF(HWND window, tagHCHPID* coupled, uint32_t cssId, CFEndValues* end, CFEndValues* partnerEnd,
                          bool* timingOnly)
{
    // The instance must be coupled, as the partner is used without a test; couplingHolder returns
    // only such instances. Pointer and values are read before macchan_breakCoupling undoes the
    // connection.
    tagHCHPID* partner = coupled->lpHChpidCF;
    undo_save(&coupled->hdr);
    undo_save(&partner->hdr);
    *end = assignparts_reconnectValues(coupled);
    *partnerEnd = assignparts_reconnectValues(partner);
    *timingOnly = CF_isTimingOnlyEnd(coupled) || CF_isTimingOnlyEnd(partner);
    end->chpid = coupled;
    partnerEnd->chpid = partner;
    // The instance that leaves hands its end to the lowest one that stays.
    if (coupled->ulCssId == cssId)
        for (uint32_t css = 0; css < CSS_COUNT; ++css)
            if (css != cssId && obuChpidIsSpannedInCSS(coupled, css)) {
                // For a CHPID spanned into 0, 2 and 3 that leaves 0, the new end is the instance
                // in 2. A coupled instance outside the leaving channel subsystem keeps its end.
                if (tagHCHPID* instance = HChpid_instanceInCSS(coupled, css))
                    end->chpid = instance;
                break;
            }
    return macchan_breakCoupling(window, coupled);
}

// One request for the partition. In the apply pass all CHPIDs are ruled first, which breaks the
// couplings, then the host changes, then the leaving instances are unbound and last the couplings
// are made again from the instances that stay.
bool HPart_updateHChpidConnections(OCL addedAccess, OCL addedCandidate, OCL access, OCL candidate, tagHCP* hcp,
                                   tagHPART* part, int32_t apply, HWND window)
{
    imt_printf("%s: entry", "HPart_updateHChpidConnections");
    ListsUpdate u(addedAccess, addedCandidate, access, candidate, hcp, part, apply != 0, window);
    OclTemplate<tagHCHPID> concerned(16);
    // Guards against adding a CHPID twice, for instance one that is in both the access and the
    // candidate list.
    ChpidSet inConcerned;
    OclTemplate<tagHCHPID> offAccess(8);
    OclTemplate<tagHCHPID> offCandidate(8);
    for (OCL list : {access, candidate})
        for (tagHCHPID* chpid : ocl_records<tagHCHPID>(list))
            if (inConcerned.insert(chpid).second)
                concerned.add(chpid);
    std::vector<tagHCHPID*> leaving;
    for (tagHCHPID* chpid : u.eligible()) {
        Verdict v;
        if (!u.rule(chpid, &v))
            return false;
        // A CHPID the partition left completely is in neither new list, so it gets into the
        // request only here.
        if ((v.offAccess || v.offCandidate) && !v.moved && inConcerned.insert(chpid).second)
            concerned.add(chpid);
        if (v.offAccess)
            offAccess.add(chpid);
        if (v.offCandidate)
            offCandidate.add(chpid);
        if (v.leavesCss)
            leaving.push_back(chpid);
    }
    // The check pass ends here: up to this point it has only judged and asked.
    if (!u.apply())
        return true;
    // The partition comes off the lists of the CHPIDs it leaves, not of
    // every CHPID it stays on.
    if (!HPart_setHChpidConnections(part, concerned.getOcl(), addedAccess, addedCandidate, offAccess.getOcl(),
                                    offCandidate.getOcl(), static_cast<uint8_t>(part->ulCssId), window))
        return false;
    // Runs after the request, while reconnectAll waits until every leaving instance is gone.
    for (tagHCHPID* chpid : leaving)
        if (!u.removeFromCss(chpid))
            return false;
    return u.reconnectAll();
}

// One request per CHPID: first those with an addition, then those that only lose the partition. A
// failure returns at once, with the requests already sent left to the caller.
bool HChpid_updateHPartConnections(OCL addedAccess, OCL addedCandidate, OCL access, OCL candidate, tagHCP* hcp,
                                   tagHPART* part, int32_t apply, HWND window)
{
    imt_printf("%s: entry", "HChpid_updateHPartConnections");
    ListsUpdate u(addedAccess, addedCandidate, access, candidate, hcp, part, apply != 0, window);
    if (!u.apply()) {
        for (tagHCHPID* chpid : u.eligible()) {
            Verdict v;
            if (!u.rule(chpid, &v))
                return false;
        }
        return true;
    }
    // CHPIDs already changed on the host. Ruling one again would compare the new lists with
    // themselves, and one in both added lists would be sent twice.
    ChpidSet sent;
    for (OCL added : {addedAccess, addedCandidate})
        for (tagHCHPID* chpid : ocl_records<tagHCHPID>(added)) {
            if (sent.count(chpid) != 0)
                continue;
            // Judged right before its own request. Coming off one list while added to the other is
            // a move, so a CHPID in this loop does not leave its channel subsystem.
            Verdict v;
            if (!u.rule(chpid, &v) || !macpart_setChpidPartitions(u, chpid, v))
                return false;
            sent.insert(chpid);
        }
    for (tagHCHPID* chpid : u.eligible()) {
        if (sent.count(chpid) != 0)
            continue;
        Verdict v;
        if (!u.rule(chpid, &v))
            return false;
        // Neither added nor taken off: the CHPID's lists stay as they are and need no request.
        if (!v.offAccess && !v.offCandidate)
            continue;
        // The host request comes first; the instance is unbound only after it succeeded.
        if (!macpart_setChpidPartitions(u, chpid, v) || (v.leavesCss && !u.removeFromCss(chpid)))
            return false;
    }
    return u.reconnectAll();
}
