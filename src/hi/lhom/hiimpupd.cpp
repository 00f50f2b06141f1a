/*
 * Marks what goes away together with a deleted object, and later turns the marks into real changes
 * of the model. Marking walks from an object to its direct dependents and on from those, setting
 * status bits and entering the objects in GstaHiUpdates, which must exist by then. Nothing is
 * destroyed at that stage. The pending bits have to be cleared through the clear functions before
 * the cleanup, which destroys the deleted objects, settles the new ones, drops the array and sets
 * the host state to idle. Status bits are changed after undo_save, so the object's earlier state
 * is recorded first.
 */
#include "hi/hiimpupd.h"

#include <unordered_set>

#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hedt.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kCalculatingMsg = 6946;
constexpr int32_t kPostProcessingMsg = 6947;
// An implied deletion also waits for its acknowledgement. Marking treats an object with either bit
// as already handled.
constexpr uint16_t kImpliedDelete = HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
// The host level from which a switch's internal units are the host's own.
constexpr int32_t kSwitchUnitsLevel = 5;

// The number of MarkingLevel objects alive. Above 0, g_members is filled and must be kept in step
// with GstaHiUpdates.
int32_t g_markDepth = 0;
// While a marking runs, the membership of GstaHiUpdates is kept in a hash
// beside the array, whose own test is a search of it; the array keeps its
// order.
std::unordered_set<const void*> g_members;

// Null is what destroyDeleted leaves in a slot; an entry whose header says TYPE_FREE is no longer
// an object and must not reach HObj_check.
bool live(const void* entry)
{
    return entry != nullptr && static_cast<const tagHEADER*>(entry)->type != TYPE_FREE;
}

// Appends to what the set already holds, without a test for duplicates, and returns the size of
// the whole set, not the number added.
uint32_t appendMarked(STA** set, uint16_t mark)
{
    LOCALASSERT(set != nullptr && *set != nullptr);
    for (uint32_t i = 0; GstaHiUpdates != nullptr && i < sta_size(GstaHiUpdates); ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (live(entry) && (HObj_check(entry)->wStatus & mark) != 0)
            *set = sta_add(*set, entry);
    }
    return sta_size(*set);
}

// The links and attachments that the data interface is never shown.
bool neverAcknowledged(uint32_t type)
{
    return type == TYPE_HDEVOS || type == TYPE_HDEVPROC || type == TYPE_HCHPIDPART || type == TYPE_HCUCHPID ||
           type == TYPE_HCUPROC;
}

// Added objects that have no physical counterpart to be made.
bool addedUnacknowledged(uint32_t type)
{
    return neverAcknowledged(type) || type == TYPE_HOPSYS || type == TYPE_HEDT || type == TYPE_HESOTERIC ||
           type == TYPE_HDEVOSTEMP || type == TYPE_HDEVOSPARM;
}

// The state is saved before the links are cut and the object is destroyed. The slot is set to
// null, not removed, so that the indexes of the cleanup loops stay valid and a later pass skips
// it.
void destroyDeleted(uint32_t index)
{
    tagHOBJ* hobj = HObj_check(sta_at(GstaHiUpdates, index));
    // An object that the data interface is shown must have had its deletion acknowledged by now;
    // links and attachments are exempt.
    LOCALASSERT(neverAcknowledged(hobj->hdr.type) || (hobj->wStatus & HOBJS_DELETE_PENDING_DI_ACK) == 0);
    undo_save(&hobj->hdr);
    HObj_unlinkAll(hobj);
    HObj_destroy(hobj);
    sta_put(GstaHiUpdates, index, nullptr);
}

int32_t clearMark(void* object, uint16_t mark)
{
    tagHOBJ* hobj = HObj_check(object);
    undo_save(&hobj->hdr);
    hobj->wStatus &= static_cast<uint16_t>(~mark);
    return 0;
}

bool resyncOrUpgradeRunning()
{
    return getResyncInProgress() != 0 || objs_getPreResyncUpgradeInProgress() != 0 ||
           objs_getPostResyncUpgradeInProgress() != 0;
}

// Arrays made on demand (a switch's configurations) may not exist yet.
void appendOf(OCL* list, const tagVLA* links)
{
    if (links != nullptr)
        HObj_appendLinks(links, list);
}

tagHCU* cuOf(const tagHCUCHPID* link)
{
    return reinterpret_cast<tagHCU*>(HObj_check(link->lpHCu, TYPE_HCU));
}

// What a coupling path takes with it: the sender's CF devices and, when no
// other live coupling pair reaches its control unit, the control unit.
int32_t addCFDependents(tagHCHPID* chpid, OCL* list)
{
    if (!HChpid_isCFsenderType(chpid) || vla_size(chpid->vlaHCuChpids) == 0)
        return 0;
    tagHCU* cu = nullptr;
    if (const int32_t rc = hiCF_getCUAndDevices(chpid, chpid->lpHChpidCF, &cu, list))
        return rc;
    OCL chpids = ocl_new(8);
    hiHCu_HChpidSet_noDels(cu, &chpids);
    int32_t others = 0;
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        const auto* other = reinterpret_cast<const tagHCHPID*>(ocl_at(chpids, i));
        // Counts the other CHPIDs of the control unit whose coupling partner is not deleted. If
        // the only other one has lost its partner, the count is 0 and the control unit goes too.
        if (other != chpid && other != chpid->lpHChpidCF && other->lpHChpidCF != nullptr &&
            !HObj_isDeleted(other->lpHChpidCF))
            ++others;
    }
    ocl_del(chpids);
    if (others == 0)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(cu));
    return 0;
}

// The channel subsystem's, or a single-CSS processor's, own objects.
void addContainerDependents(tagHCP* container, OCL* list)
{
    HCP_HPartSet(container, list);
    HCP_HChpidSet(container, list);
    HCP_HCuProcSet(container, list);
    HCP_HDevProcSet(container, list);
}

// Appends the direct dependents and no deeper ones; hiImpUpd_markImpliedDeletes follows those in
// turn. Objects that are already marked may be among them, since the caller sorts them out.
int32_t collectDependents(void* object, OCL* list)
{
    switch (static_cast<tagHEADER*>(object)->type) {
    case TYPE_HCHPID: {
        auto* chpid = static_cast<tagHCHPID*>(object);
        HChpid_HChpidPartSet(chpid, list);
        HChpid_HCuChpidAllSet(chpid, list);
        if (chpid->lpHChpidCF == nullptr)
            return 0;
        if (const int32_t rc = addCFDependents(chpid, list))
            return rc;
        return addCFDependents(chpid->lpHChpidCF, list);
    }
    case TYPE_HCU:
        HCu_HCuProcSet(static_cast<tagHCU*>(object), list);
        HCu_HCuChpidAllSet(static_cast<tagHCU*>(object), list);
        return 0;
    // The control unit and its devices stay; what may go are their processor attachments that have
    // become ghosts. The link already carries its delete mark when it is followed. The search is
    // narrowed to this one unit and its devices.
    case TYPE_HCUCHPID: {
        tagHCU* cu = cuOf(static_cast<tagHCUCHPID*>(object));
        OCL units = ocl_new(1);
        units = ocl_add(units, reinterpret_cast<intptr_t>(cu));
        HCuProc_ghostSet(units, list);
        ocl_del(units);
        OCL devices = ocl_new(8);
        HCu_HDevSet(cu, &devices);
        HDevProc_ghostSet(devices, list);
        ocl_del(devices);
        return 0;
    }
    case TYPE_HDEV:
        hiHDev_HDevProcSet(static_cast<tagHDEV*>(object), list);
        hiHDev_HDevOSSet(static_cast<tagHDEV*>(object), list);
        return 0;
    case TYPE_HEDT:
        hiHEDT_HEsotericSet(static_cast<tagHEDT*>(object), list);
        return 0;
    case TYPE_HOPSYS:
        hiHOpsys_HEDTSet(static_cast<tagHOPSYS*>(object), list);
        hiHOpsys_HDevOSSet(static_cast<tagHOPSYS*>(object), list);
        return 0;
    case TYPE_HPART:
        HPart_HChpidPartSet(static_cast<tagHPART*>(object), list);
        return 0;
    case TYPE_HPROC: {
        auto* proc = static_cast<tagHPROC*>(object);
        // With several channel subsystems just these are listed, and their contents follow when
        // each is visited in turn. Otherwise the contents hang on the processor's container 0 and
        // are listed directly.
        if (HProc_isXMP(proc))
            HProc_HCSSet(proc, list);
        else
            addContainerDependents(HProc_getHCP(proc, 0), list);
        return 0;
    }
    case TYPE_HCS:
        addContainerDependents(reinterpret_cast<tagHCP*>(object), list);
        return 0;
    case TYPE_HSWITCH: {
        auto* hswitch = static_cast<tagHSWITCH*>(object);
        if (hi_rhomSupports(kSwitchUnitsLevel) != 0) {
            HSwitch_internalHDevSet(hswitch, list);
            HSwitch_internalHCuSet(hswitch, list);
        }
        HSwitch_HPortSet(hswitch, list);
        appendOf(list, hswitch->vlaHSwitchConfigs);
        return 0;
    }
    // Nothing depends on these types, so the recursion ends at them.
    case TYPE_HCHPIDPART:
    case TYPE_HCUPROC:
    case TYPE_HDEVOS:
    case TYPE_HESOTERIC:
    case TYPE_HDEVPROC:
    case TYPE_HPORT:
    case TYPE_HSWITCHCONFIG:
        return 0;
    default:
        LocalAssertFail(__FILE__, __LINE__);
    }
}

// Shows the status text for as long as the outermost marking runs.
class MarkingLevel {
public:
    // The outermost level fills the hash from the array, so objects entered earlier are known as
    // members. No status text is shown for a device or while a resync or upgrade is running.
    explicit MarkingLevel(const void* object)
    {
        LOCALASSERT(GstaHiUpdates != nullptr);
        const bool outermost = g_markDepth++ == 0;
        if (outermost) {
            g_members.clear();
            for (uint32_t i = 0; i < sta_size(GstaHiUpdates); ++i)
                g_members.insert(sta_at(GstaHiUpdates, i));
        }
        shown_ = outermost && !resyncOrUpgradeRunning() && static_cast<const tagHEADER*>(object)->type != TYPE_HDEV;
        if (shown_)
            msgstack_pushMessage(RingString(kCalculatingMsg));
    }
    // Undoes the constructor on failing paths as well. The hash is emptied with the last level,
    // because the array may change unobserved between markings.
    ~MarkingLevel()
    {
        if (--g_markDepth == 0)
            g_members.clear();
        if (shown_)
            msgstack_popMessage();
    }
    // A copy would lower the depth a second time when it is destroyed.
    MarkingLevel(const MarkingLevel&) = delete;
    MarkingLevel& operator=(const MarkingLevel&) = delete;

private:
    bool shown_;
};

} // namespace

// Marks this one object and enters it in GstaHiUpdates, whichever way membership is tested.
// Dependents are left to hiImpUpd_markImpliedDeletes.
void hiImpUpd_markForImpliedDelete(void* object)
{
    tagHOBJ* hobj = HObj_check(object);
    LOCALASSERT(GstaHiUpdates != nullptr);
    undo_save(&hobj->hdr);
    hobj->wStatus |= kImpliedDelete;
    if (g_markDepth == 0)
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, hobj);
    else if (g_members.insert(hobj).second)
        GstaHiUpdates = sta_add(GstaHiUpdates, hobj);
}

// Marks the dependents of an object, at any depth; the object itself must have been marked by the
// caller. Returns a failing code, HI_RC_IMPLIED_CHANGES when GstaHiUpdates has entries, or 0.
int32_t hiImpUpd_markImpliedDeletes(void* object)
{
    HObj_check(object);
    const MarkingLevel level(object);
    OCL list = ocl_new(16);
    int32_t rc = collectDependents(object, &list);
    // Marked before any is followed, so that an object reached again on
    // another path is neither marked nor followed twice.
    for (int32_t i = 0; rc == 0 && i < ocl_size(list); ++i) {
        void* dependent = reinterpret_cast<void*>(ocl_at(list, i));
        if ((HObj_check(dependent)->wStatus & kImpliedDelete) != 0) {
            // The zero makes the second loop pass over an object that another path has already
            // marked.
            ocl_put(list, i, 0);
            continue;
        }
        hiImpUpd_markForImpliedDelete(dependent);
    }
    for (int32_t i = 0; rc == 0 && i < ocl_size(list); ++i) {
        if (void* dependent = reinterpret_cast<void*>(ocl_at(list, i))) {
            const int32_t marked = hiImpUpd_markImpliedDeletes(dependent);
            // A nested success can return HI_RC_IMPLIED_CHANGES, so the result is not simply
            // compared with 0; just a code in the low 16 bits stops the loop.
            if ((marked & 0xFFFF) != 0)
                rc = marked;
        }
    }
    ocl_del(list);
    if (rc == 0 && sta_size(GstaHiUpdates) > 0)
        hi_setHostState(HISTATE_IMPLIED);
    if (rc != 0)
        return rc;
    return sta_size(GstaHiUpdates) > 0 ? static_cast<int32_t>(HI_RC_IMPLIED_CHANGES) : 0;
}

// Takes a coupled pair in the order sender, receiver. Each must name the other, the sender must
// have exactly one control unit link, and *cu must be null on entry. The devices are appended to
// the caller's list, which must exist.
int32_t hiCF_getCUAndDevices(tagHCHPID* sender, tagHCHPID* receiver, tagHCU** cu, OCL* devices)
{
    LOCALASSERT(devices != nullptr && *devices != nullptr && cu != nullptr && *cu == nullptr);
    HObj_check(sender, TYPE_HCHPID);
    HObj_check(receiver, TYPE_HCHPID);
    LOCALASSERT(HChpid_isCFsenderType(sender) && HChpid_isCFreceiverType(receiver));
    LOCALASSERT(sender->lpHChpidCF == receiver && receiver->lpHChpidCF == sender);
    LOCALASSERT(vla_size(sender->vlaHCuChpids) == 1);
    const auto* link = reinterpret_cast<const tagHCUCHPID*>(
        HObj_check(reinterpret_cast<void*>(vla_get(sender->vlaHCuChpids, 0)), TYPE_HCUCHPID));
    *cu = cuOf(link);
    appendOf(devices, sender->vlaCFHDevs);
    return 0;
}

uint32_t hiDeletedHObjSet(STA** set)
{
    return appendMarked(set, HOBJS_DELETED);
}

uint32_t hiAddedHObjSet(STA** set)
{
    return appendMarked(set, HOBJS_ADDED);
}

// Clears the bit that destroyDeleted insists on being gone, so it has to run before the cleanup.
int32_t hiHObj_clearDeletePending(void* object)
{
    return clearMark(object, HOBJS_DELETE_PENDING_DI_ACK);
}

// The counterpart for added objects, whose pending bit the cleanup checks before it settles them.
int32_t hiHObj_clearAddPending(void* object)
{
    return clearMark(object, HOBJS_ADD_PENDING_DI_ACK);
}

// Settles the collected updates in two passes. The first destroys the deleted CHPIDs, the second
// the other deleted objects, and it resets new objects to HOBJS_INIT, which drops their added
// mark. Objects that are neither deleted nor new keep their status.
int32_t hiImpUpdate_cleanup()
{
    const bool status = !resyncOrUpgradeRunning();
    if (status)
        msgstack_pushMessage(RingString(kPostProcessingMsg));
    // The count can be taken once, as both passes empty slots but do not shorten the array.
    // Without an array it is 0 and just the host state is reset.
    const uint32_t count = GstaHiUpdates != nullptr ? sta_size(GstaHiUpdates) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (live(entry) && static_cast<tagHEADER*>(entry)->type == TYPE_HCHPID && HObj_isDeleted(entry))
            destroyDeleted(i);
    }
    for (uint32_t i = 0; i < count; ++i) {
        void* entry = sta_at(GstaHiUpdates, i);
        if (!live(entry))
            continue;
        tagHOBJ* hobj = HObj_check(entry);
        if (HObj_isDeleted(hobj)) {
            destroyDeleted(i);
        } else if (HObj_isNew(hobj)) {
            LOCALASSERT(addedUnacknowledged(hobj->hdr.type) || (hobj->wStatus & HOBJS_ADD_PENDING_DI_ACK) == 0);
            undo_save(&hobj->hdr);
            hobj->wStatus = HOBJS_INIT;
        }
    }
    hiImpUpdate_drop();
    if (status)
        msgstack_popMessage();
    return 0;
}

// Forgets the collected updates without touching the objects or their marks, and works without an
// array too.
void hiImpUpdate_drop()
{
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    hi_setHostState(HISTATE_IDLE);
}
