// A CHPID's attributes and number changed for the dialogs, with every
// instance of a spanned CHPID when asked, and the paths that follow a new
// number.
#include "di/hchpidupd.h"

#include <cstring>
#include <vector>

#include "di/bind.h"
#include "di/chgmtype.h"
#include "di/deleters.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/hostconnect.h"
#include "di/hostupd.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/view.h"
#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/rhcalls.h"
#include "hostfield.h"
#include "hostrecs.h"
#include "hupdone.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace hchpidupd {
namespace {

// The numbers index a view's channel map, so they must stay below this size.
constexpr uint32_t CHPID_MAP_SIZE = 256;

// The leftmost bit is channel subsystem 0: mask 0xA0 includes 0 and 2.
bool spanIncludes(uint8_t mask, uint32_t css)
{
    return (mask & (0x80u >> css)) != 0;
}

// The CHPID, and with allInstances on a spanned one every instance of its
// mask, each logged; the CHPID's own is itself.
std::vector<tagHCHPID*> instancesOf(tagHCHPID* chpid, bool allInstances)
{
    // This way out does not log the CHPID, so the caller must have done so before.
    if (!allInstances || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return {chpid};
    std::vector<tagHCHPID*> instances;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!spanIncludes(chpid->bCssMask, css))
            continue;
        // The search uses the CHPID's present number and mask, so the instances have to be
        // collected before either changes. Each bit in the mask must have an instance, as the
        // check on the next line demands a valid record.
        tagHCHPID* instance = hiHChpid_find(chpid->lpChpidProc->szProcId, css, chpid->ulChpid);
        RECORD_CHECK(instance, TYPE_HCHPID);
        LOCALASSERT(css != chpid->ulCssId || instance == chpid);
        undo_save(&instance->hdr);
        instances.push_back(instance);
    }
    return instances;
}

// Every partition off the CHPID, one link at a time.
int32_t disconnectAll(tagHCHPID* chpid)
{
    // Takes the first link each time and reads the size anew, because a disconnection shortens the
    // list and a running index would skip entries. The loop relies on each successful
    // disconnection removing its link.
    while (vla_size(chpid->vlaHChpidParts) > 0) {
        const auto* link = reinterpret_cast<const tagHCHPIDPART*>(vla_get(chpid->vlaHChpidParts, 0));
        const int32_t rc =
            hu_completeImplied(HChpid_disconnectHPart(chpid, link->lpHPart), "a partition's disconnection");
        if (rh_failed(rc))
            return rc;
    }
    return 0;
}

// True when the values the record takes differ from the CHPID's.
bool recordChanges(const tagHCHPID* c, uint32_t number, const char* description, uint32_t switchPresent,
                   uint32_t switchId, uint32_t managed, const char* ioCluster, uint32_t frameSize, uint32_t pchid,
                   uint32_t pchidPresent, uint32_t spannedCount, uint8_t spanMask, uint32_t osdStacks,
                   uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort, uint32_t iqdFunction)
{
    // Values count even when their flag is not 'Y': another switch ID is a change although no
    // switch is present. HChpid_hasChanged is more lenient there. Type and mode are left out,
    // because HChpid_update has dealt with them before it asks.
    return c->ulChpid != number || !hostfield_equals(c->szLocation, description) ||
           c->eDynamicSwIdPresent != switchPresent || c->ulDynamicSwId != switchId || c->eManaged != managed ||
           !hostfield_equals(c->szIOCluster, ioCluster) || c->ulMFS != frameSize || c->ulIQDFunction != iqdFunction ||
           c->ePCHIDPresent != pchidPresent || c->ulPCHID != pchid || c->ulSpannedCount != spannedCount ||
           c->bCssMask != spanMask || c->eOSDPrio != osdStacks || c->eOccupied != occupied ||
           c->eHCAPresent != hcaPresent || c->ulAdapterId != hcaId || c->ulAdapterPort != hcaPort;
}

// The CHPID's path goes to the channel its view gives the new number: onto
// the machine's path of that channel when there is one, else the path takes
// the channel. The path's other CHPIDs each move to an unnumbered path.
bool followNumber(tagHCHPID* chpid, HWND owner)
{
    // Expects ulChpid to hold the new number already. A CHPID without a path has nothing to move,
    // which counts as success.
    tagPATH* path = chpid->lpPath;
    if (path == nullptr)
        return true;
    undo_save(&path->hdr);
    tagMACHINE* machine = path->lpMachine;
    // The list is copied before the first detaching, as that changes the path's own list.
    std::vector<tagHCHPID*> others;
    for (int32_t i = 0, n = vla_size(path->vlaPathHChpids); i < n; ++i)
        others.push_back(reinterpret_cast<tagHCHPID*>(vla_get(path->vlaPathHChpids, i)));
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        if (*it == chpid)
            continue;
        HChpid_detachFromPath(*it);
        // Each of the others gets a new path of its own, so they no longer share one with each
        // other either.
        HChpid_bindToPath(*it, path_addToMachine(-1, 0, machine));
    }
    const tagVIEW* view = HChpid_findCurrentView(chpid);
    LOCALASSERT(view != nullptr && chpid->ulChpid < CHPID_MAP_SIZE);
    // The map turns the CHPID number into the channel. If number 20 maps to channel 45, a path 45
    // in the same channel subsystem is looked for on the machine.
    const int32_t channel = view->alChpidMap[chpid->ulChpid];
    tagPATH* target = machine_findPath(machine, chpid->ulCssId, channel);
    // No other path has the channel, so this one can simply take it, and the CHPID stays bound
    // where it is.
    if (target == nullptr || target == path) {
        path_setNumber(path, channel);
        return true;
    }
    // A path can take the CHPID only if it holds none of the same processor yet.
    LOCALASSERT(path_findHChpidForHProc(target, chpid->lpChpidProc) == nullptr);
    HChpid_detachFromPath(chpid);
    // By now the old path is empty: the others were moved above and the CHPID was just detached.
    if (!path_delete(owner, path, 0))
        return false;
    HChpid_bindToPath(chpid, target);
    return true;
}

} // namespace
} // namespace hchpidupd

using namespace hchpidupd;

// Works in a fixed order: collect the instances, drop partitions of a managed CHPID, change type
// or mode, send the remaining values, then move paths and bring spanned instances in line. Any
// failure returns false at once and leaves the steps before it done; the records logged with
// undo_save are what a caller has for going back.
bool HChpid_update(tagHCHPID* chpid, uint32_t number, const char* description, uint32_t type, uint32_t mode,
                   uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                   uint32_t frameSize, uint32_t pchid, uint32_t pchidPresent, uint32_t spannedCount, uint8_t& spanMask,
                   uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort,
                   uint32_t iqdFunction, int32_t allInstances, HWND owner)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    undo_save(&chpid->hdr);
    // Kept because the type change and the sending both may renumber the CHPID in place.
    const uint32_t oldNumber = chpid->ulChpid;
    // Must come before any change: later the search would run with the new number and mask and
    // miss the old instances.
    const std::vector<tagHCHPID*> instances = instancesOf(chpid, allInstances == 1);
    if (managed == 'Y') {
        // A managed CHPID has no partition lists of its own.
        for (tagHCHPID* instance : instances)
            if (!diHISucceeded(owner, disconnectAll(instance)))
                return false;
    }
    bool updated = false;
    if (type != chpid->ulType || mode != chpid->ulAccessMode) {
        int32_t cancelled = 0;
        const int32_t rc = chgmtype_updateChpid(chpid, number, description, switchPresent, switchId, type, mode,
                                                managed, ioCluster, pchid, pchidPresent, spannedCount, spanMask,
                                                osdStacks, occupied, hcaPresent, hcaId, hcaPort, owner, &cancelled);
        // A cancelled change is not a host error, so it ends the update without passing the return
        // code on for display.
        if (cancelled != 0)
            return false;
        if (!diHISucceeded(owner, rc))
            return false;
        updated = true;
    }
    // Compared after the type change, which may have taken most values already. The frame size and
    // the IQD function are not passed to chgmtype_updateChpid, so a new frame size given together
    // with a new type still needs this second sending.
    if (recordChanges(chpid, number, description, switchPresent, switchId, managed, ioCluster, frameSize, pchid,
                      pchidPresent, spannedCount, spanMask, osdStacks, occupied, hcaPresent, hcaId, hcaPort,
                      iqdFunction)) {
        HHObj* handle = hupdone_access(chpid, owner);
        if (handle == nullptr)
            return false;
        auto* cpi = hupdone_record<LHCPI>(handle);
        cpi->ulNewChpid = static_cast<int32_t>(number);
        // The working copy's record may predate a type change just made:
        // the type and mode go as the CHPID has them now.
        cpi->ulType = static_cast<int32_t>(chpid->ulType);
        cpi->ulAccessMode = static_cast<int32_t>(chpid->ulAccessMode);
        hostfield_put(cpi->szDescription, description);
        cpi->eDynamicSwIdPresent = static_cast<int32_t>(switchPresent);
        cpi->ulDynamicSwId = static_cast<int32_t>(switchId);
        cpi->ulMFS = static_cast<int32_t>(frameSize);
        cpi->ulIQDFunction = static_cast<int32_t>(iqdFunction);
        cpi->ulSpannedCount = static_cast<int32_t>(spannedCount);
        cpi->bCssMask = spanMask;
        hostrecs_fillCPICluster(cpi, managed, ioCluster);
        cpi->ePCHIDPresent = static_cast<int32_t>(pchidPresent);
        cpi->ulPCHID = static_cast<int32_t>(pchid);
        cpi->eOSDPrio = static_cast<int32_t>(osdStacks);
        cpi->eOccupied = static_cast<int32_t>(occupied);
        cpi->eHCAPresent = static_cast<int32_t>(hcaPresent);
        cpi->ulAdapterId = static_cast<int32_t>(hcaId);
        cpi->ulAdapterPort = static_cast<int32_t>(hcaPort);
        tagHOBJ* back = hupdone_send(handle, TYPE_HCHPID, owner);
        if (back == nullptr)
            return false;
        // The host must hand back the same record, as the pointers in instances and the code below
        // go on using it.
        LOCALASSERT(back == reinterpret_cast<tagHOBJ*>(chpid));
        updated = true;
    }
    // Compared with the old number rather than with the requested one, so it catches a renumbering
    // by either of the two ways above and skips the path work when none took place.
    if (chpid->ulChpid != oldNumber) {
        for (tagHCHPID* instance : instances) {
            // The host renumbered the CHPID it was sent; its instances follow.
            instance->ulChpid = chpid->ulChpid;
            if (!followNumber(instance, owner))
                return false;
        }
    }
    // Runs after the renumbering, so the instances already have the CHPID's new number. It is
    // skipped when nothing was sent.
    if (updated && chpid->ulAccessMode == CHPID_ACCESS_SPAN &&
        !diHISucceeded(owner, di_editCHPID_HandleSpannedCHPIDs(chpid)))
        return false;
    HProc_reevaluateIOClusters(chpid->lpChpidProc);
    return true;
}

// Tells whether the given values would change anything, with dependent values counted only when
// their flag is 'Y'. With no switch before and none asked for, switch ID 5 against a stored 0 is
// no change. The I/O cluster, the PCHID and the adapter values follow the same rule.
bool HChpid_hasChanged(const tagHCHPID* chpid, uint32_t number, const char* description, uint32_t type, uint32_t mode,
                       uint32_t switchPresent, uint32_t switchId, uint32_t managed, const char* ioCluster,
                       uint32_t frameSize, uint32_t iqdFunction, uint32_t pchid, uint32_t pchidPresent,
                       uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId, uint32_t hcaPort)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // Testing the new flag alone is enough: where the stored flag differs from it, the comparison
    // of the flags has already reported a change.
    const auto asked = [](uint32_t flag) { return flag == 'Y'; };
    return chpid->ulChpid != number || !hostfield_equals(chpid->szLocation, description) || chpid->ulType != type ||
           chpid->ulAccessMode != mode || chpid->eDynamicSwIdPresent != switchPresent ||
           (asked(switchPresent) && chpid->ulDynamicSwId != switchId) || chpid->eManaged != managed ||
           (asked(managed) && !hostfield_equals(chpid->szIOCluster, ioCluster)) || chpid->ulMFS != frameSize ||
           chpid->ulIQDFunction != iqdFunction || chpid->ePCHIDPresent != pchidPresent ||
           (asked(pchidPresent) && chpid->ulPCHID != pchid) || chpid->eOSDPrio != osdStacks ||
           chpid->eOccupied != occupied || chpid->eHCAPresent != hcaPresent ||
           (asked(hcaPresent) && (chpid->ulAdapterId != hcaId || chpid->ulAdapterPort != hcaPort));
}
