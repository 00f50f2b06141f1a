// The partitions of CHPIDs for the dialogs: access and candidate lists, and
// the instances of spanned CHPIDs that follow the channel subsystems whose
// partitions use them; aggregation passed through to the host interface.
#include <array>
#include <vector>

#include "di/bind.h"
#include "di/deleters.h"
#include "di/dierror.h"
#include "di/hchpidupd.h"
#include "di/hostupd.h"
#include "di/join2.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hpart.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/set.h"
#include "objs/undo.h"

namespace hchpidparts {
namespace {

using CssMarks = std::array<bool, CSS_COUNT>;

// The vector is a snapshot: callers can loop over it while links or paths change, without the
// indexes of the list shifting beneath them. Each member's record type is checked on the way, so a
// list of the wrong kind stops here. The caller names the type to match T.
template <class T> std::vector<T*> membersOf(OCL list, OBJTYPEID type)
{
    std::vector<T*> members;
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        auto* member = reinterpret_cast<T*>(ocl_at(list, i));
        RECORD_CHECK(member, type);
        members.push_back(member);
    }
    return members;
}

std::vector<tagHPART*> partsOf(OCL list)
{
    return membersOf<tagHPART>(list, TYPE_HPART);
}

std::vector<tagHCHPID*> chpidsOf(OCL list)
{
    return membersOf<tagHCHPID>(list, TYPE_HCHPID);
}

// A temporary list, deleted on every way out.
class TempList {
public:
    TempList() : list_(set_new(8)) {}
    ~TempList() { ocl_del(list_); }
    TempList(const TempList&) = delete;
    TempList& operator=(const TempList&) = delete;
    OCL get() const { return list_; }
    // For functions that fill a list through its address. Whatever list stands here at the end is
    // the one deleted.
    OCL* handle() { return &list_; }

private:
    OCL list_;
};

// Looks a record up by its address, so two records with equal contents are still different
// members.
bool holds(OCL list, const void* member)
{
    return ocl_getIndex(list, reinterpret_cast<intptr_t>(member)) >= 0;
}

// Channel subsystem 0 is the leftmost bit: 0 gives 0x80, 2 gives 0x20, 7 gives 0x01.
uint8_t cssBit(uint32_t css)
{
    return static_cast<uint8_t>(0x80u >> css);
}

// The channel subsystems the partitions of both lists are in; each
// partition logged when asked.
CssMarks cssUsedBy(OCL access, OCL candidate, bool logged)
{
    CssMarks used{};
    for (OCL list : {access, candidate})
        for (tagHPART* part : partsOf(list)) {
            // Logging is for the caller that goes on to change records; the one that only deletes
            // instances asks without it.
            if (logged)
                undo_save(&part->hdr);
            // Guards the array index on the next line.
            LOCALASSERT(part->ulCssId < CSS_COUNT);
            used[part->ulCssId] = true;
        }
    return used;
}

int32_t linked(int32_t rc)
{
    return hu_completeImplied(rc, "a CHPID's partition link");
}

// The links of one list brought in line: those not wanted go, then those
// missing come with the link type.
int32_t alignList(tagHCHPID* chpid, OCL current, OCL wanted, uint32_t linkType, bool adding)
{
    // One call does only one half of the work, so that the caller can run the removals of both
    // lists before any addition. The first failure ends the loop, and links already changed stay
    // changed.
    if (!adding) {
        for (tagHPART* part : partsOf(current))
            if (!holds(wanted, part))
                if (const int32_t rc = linked(HChpid_disconnectHPart(chpid, part)); rh_failed(rc))
                    return rc;
        return 0;
    }
    // Partitions in both lists are left alone. The comparison uses the list as it was read before
    // the removals, which is enough because a removed partition was not wanted in this list
    // anyway.
    for (tagHPART* part : partsOf(wanted))
        if (!holds(current, part))
            if (const int32_t rc = linked(HChpid_connectHPart(chpid, part, linkType)); rh_failed(rc))
                return rc;
    return 0;
}

constexpr uint32_t LINK_CANDIDATE = 1;
constexpr uint32_t LINK_ACCESS = 2;

} // namespace
} // namespace hchpidparts

using namespace hchpidparts;

bool HChpid_setHPartLists(tagHCHPID* chpid, OCL access, OCL candidate, HWND owner)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    TempList currentAccess;
    TempList currentCandidate;
    // Both current lists are read before the first change, so all four steps compare with the same
    // starting state. With access A, B and candidate C, and B, C and A wanted, A and C are
    // disconnected first, then C comes back as access and A as candidate; B is never touched.
    HChpid_accessHPartSet(chpid, currentAccess.handle());
    HChpid_candidateHPartSet(chpid, currentCandidate.handle());
    // Removals first, so that a partition moving between the lists is free.
    int32_t rc = alignList(chpid, currentAccess.get(), access, LINK_ACCESS, false);
    if (!rh_failed(rc))
        rc = alignList(chpid, currentCandidate.get(), candidate, LINK_CANDIDATE, false);
    if (!rh_failed(rc))
        rc = alignList(chpid, currentAccess.get(), access, LINK_ACCESS, true);
    if (!rh_failed(rc))
        rc = alignList(chpid, currentCandidate.get(), candidate, LINK_CANDIDATE, true);
    // A failed step skips the ones after it, and its code arrives here unchanged.
    return diHISucceeded(owner, rc);
}

bool HChpid_onlySetHPartConnections(OCL chpids, OCL access, OCL candidate, uint32_t cssId, uint8_t oldSpanMask,
                                    HWND owner)
{
    return diHISucceeded(owner,
                         hu_completeImplied(hiHChpid_setHPartConnections(chpids, access, candidate, cssId, oldSpanMask),
                                            "the partition lists of CHPIDs"));
}

// With spanning 1 the order is fixed: instances for newly used channel subsystems are made first,
// then the partitions are connected, and last the instances no longer used are deleted.
// oldSpanMask must be the mask from before the change, since both the making and the deleting
// compare with it. If the making fails, nothing is sent.
bool HChpid_setHPartConnections(OCL chpids, OCL access, OCL candidate, uint32_t cssId, int32_t spanning,
                                uint8_t oldSpanMask, HWND owner)
{
    if (spanning == 1 && !HChpid_createInstanceFromHChpid(chpids, access, candidate, oldSpanMask))
        return false;
    const bool set = HChpid_onlySetHPartConnections(chpids, access, candidate, cssId, oldSpanMask, owner);
    // With spanning the instances no longer used go whatever the host said;
    // its failure was shown.
    if (spanning == 1)
        return HChpid_deleteInstances(chpids, access, candidate, oldSpanMask, 0, owner);
    return set;
}

bool HPart_setHChpidConnections(tagHPART* partition, OCL chpids, OCL accessAdd, OCL candidateAdd, OCL accessRemove,
                                OCL candidateRemove, uint8_t cssId, HWND owner)
{
    return diHISucceeded(owner,
                         hu_completeImplied(hiHPart_setHChpidConnections(partition, chpids, accessAdd, candidateAdd,
                                                                         accessRemove, candidateRemove, cssId),
                                            "the CHPIDs of a partition"));
}

bool HChpid_createInstanceFromHChpid(OCL chpids, OCL access, OCL candidate, uint8_t oldSpanMask)
{
    LOCALASSERT(chpids != nullptr && access != nullptr && candidate != nullptr);
    const std::vector<tagHCHPID*> all = chpidsOf(chpids);
    if (all.empty())
        return true;
    // The first CHPID speaks for all: new instances are bound to its machine, and its access mode
    // is given to the whole list when nothing is spanned.
    tagMACHINE* machine = HChpid_machine(all[0]);
    LOCALASSERT(machine != nullptr);
    undo_save(&machine->hdr);
    const CssMarks used = cssUsedBy(access, candidate, true);
    uint8_t mask = 0;
    uint32_t count = 0;
    // Partitions in channel subsystems 0 and 2 give mask 0xA0 and count 2. With partitions in just
    // one, or in none, the count ends as 0, and the CHPIDs get mask 0 and keep an access mode
    // instead of the spanned one.
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (used[css]) {
            mask |= cssBit(css);
            ++count;
        }
    // One channel subsystem spans nothing.
    if (count == 1)
        count = 0;
    const uint32_t mode = count != 0 ? CHPID_ACCESS_SPAN : all[0]->ulAccessMode;
    // Every CHPID carries its new count, mask and mode before the first instance is requested
    // below.
    for (tagHCHPID* chpid : all) {
        undo_save(&chpid->hdr);
        chpid->ulSpannedCount = count;
        chpid->bCssMask = count != 0 ? mask : 0;
        chpid->ulAccessMode = mode;
    }
    for (tagHCHPID* chpid : all)
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            if (!used[css])
                continue;
            tagHCHPID* instance = nullptr;
            if (rh_failed(hiHChpid_createInstanceFromHChpid(&instance, chpid, css)))
                return false;
            // The CHPID itself and instances from the old mask already have their place, so only
            // new instances go on to be bound. With old mask 0x80 and subsystems 0 and 2 now used,
            // only the instance in 2 is bound.
            if (css == chpid->ulCssId || (oldSpanMask & cssBit(css)) != 0)
                continue;
            LOCALASSERT(instance != nullptr && chpid->lpPath != nullptr);
            HChpid_bindToMachine(instance, machine, false);
            path_collectHChpids(instance->lpPath);
            // The path is logged after the binding, when lpPath is the path the instance ended up
            // on, and before its interface type is changed.
            undo_save(&instance->lpPath->hdr);
            instance->lpPath->lInterfaceType = chpid->lpPath->lInterfaceType;
        }
    return true;
}

// An instance goes when its channel subsystem is in oldSpanMask but no longer used by a partition
// of either list. With old mask 0xE0 and subsystems 0 and 2 used, only the instance in 1 goes. An
// empty CHPID list is a success.
bool HChpid_deleteInstances(OCL chpids, OCL access, OCL candidate, uint8_t oldSpanMask, int32_t firstFlag, HWND owner)
{
    LOCALASSERT(chpids != nullptr && access != nullptr && candidate != nullptr);
    const std::vector<tagHCHPID*> all = chpidsOf(chpids);
    if (all.empty())
        return true;
    const CssMarks used = cssUsedBy(access, candidate, false);
    int32_t oldCount = 0;
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        oldCount += (oldSpanMask & cssBit(css)) != 0 ? 1 : 0;
    const bool wasSpanned = oldCount > 1;
    for (tagHCHPID* chpid : all) {
        // Instances are gathered first and deleted afterwards, because the search for them goes
        // through the CHPID, which may itself be one of those to delete.
        std::vector<tagHCHPID*> unused;
        for (uint32_t css = 0; css < CSS_COUNT; ++css) {
            if ((oldSpanMask & cssBit(css)) == 0 || used[css])
                continue;
            if (css == chpid->ulCssId) {
                unused.push_back(chpid);
                continue;
            }
            // The instance is found under the mask the CHPID had.
            undo_save(&chpid->hdr);
            // The CHPID may already carry the new mask and mode, under which an instance about to
            // go would not be covered. The old ones are set just for the search and put back right
            // after it.
            const uint8_t mask = chpid->bCssMask;
            const uint32_t mode = chpid->ulAccessMode;
            chpid->bCssMask = oldSpanMask;
            if (wasSpanned)
                chpid->ulAccessMode = CHPID_ACCESS_SPAN;
            tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
            chpid->bCssMask = mask;
            chpid->ulAccessMode = mode;
            if (instance != nullptr)
                unused.push_back(instance);
        }
        // Each CHPID starts again with the caller's flag, and after its first deleted path the
        // others get 1. An instance without a path is skipped and does not use the first flag up.
        int32_t flag = firstFlag;
        for (tagHCHPID* instance : unused) {
            tagHCP* hcp = HChpid_getHCP(instance);
            undo_save(&instance->hdr);
            undo_save(reinterpret_cast<tagHEADER*>(hcp));
            tagPATH* path = instance->lpPath;
            if (path == nullptr)
                continue;
            undo_save(&path->hdr);
            // A failure stops the work for all remaining CHPIDs; paths deleted before it stay
            // deleted.
            if (!path_deleteForHCP(owner, path, hcp, flag))
                return false;
            flag = 1;
        }
    }
    return true;
}

bool HChpid_aggregateQuery(tagHCHPID* target, uint32_t newType, OCL sources, OCL* affected, HWND owner)
{
    return diHISucceeded(owner, hiHChpid_aggregateQuery(target, newType, sources, affected));
}

bool HChpid_aggregate(tagHCHPID* target, OCL sources, HWND owner)
{
    return diHISucceeded(owner, hu_completeImplied(hiHChpid_aggregate(target, sources), "an aggregation of CHPIDs"));
}
