/*
 * Copies a processor, channel subsystem or partition on the host and then builds the physical side
 * that belongs to the copy. The three copy functions share one course: fill a new host record,
 * send it through sendCopy, bind the returned objects to a machine, PCS or LPARs, reevaluate the
 * I/O clusters, and finally reconnect the paths. That order matters, because the reconnection
 * works on paths the binding has to provide first. A null result means that a step failed, with
 * the owner window handed to the calls that can fail. The replacement tests tell which existing
 * subsystems and partitions a copy may take over.
 */
#include "di/hproccopy.h"

#include <vector>

#include <plat/text.h>

#include "di/bind.h"
#include "di/copypaths.h"
#include "di/deleters.h"
#include "di/dierror.h"
#include "di/hiterat.h"
#include "di/hostupd.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/movepaths.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hostfield.h"
#include "hostrecs.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/pstring.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace hproccopy {
namespace {

constexpr uint32_t ACCESS_SPANNED = 4;
constexpr uint32_t HIGHEST_CSS_ID = 7;
// The buffer a saved user-field text is read into holds this many
// characters; a longer text is cut.
constexpr size_t USER_FIELD_TEXT = 254;
constexpr uint16_t ANY_LINK =
    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG | HCHPIDPART_CANDIDATE_DEDICATED;

// Turns a filler of an OCL into a vector. The temporary list ends with this call, and callers loop
// over their own snapshot while they bind or delete objects.
template <class T, class Fill> std::vector<T*> listOf(Fill fill)
{
    OclTemplate<T> list(16);
    fill(list.getOclRef());
    return list.toVector();
}

std::vector<tagHCHPID*> chpidsOf(tagHPROC* proc)
{
    return listOf<tagHCHPID>([proc](OCL* list) { HProc_HChpidSet(proc, list); });
}

// Each non-empty user-field text of the source saved anew into the same
// field of the copy's new record.
void copyUserFields(tagHEADER* const (&from)[20], tagHEADER* (&to)[20])
{
    // Both arrays are taken by reference with their length of 20, so index i means the same field
    // on both sides. A field that is empty in the source leaves the copy's field untouched.
    for (size_t i = 0; i < std::size(from); ++i) {
        const auto* text = reinterpret_cast<const tagPSTR*>(from[i]);
        if (text == nullptr || string_text(text)[0] == '\0')
            continue;
        char buffer[USER_FIELD_TEXT + 1];
        // The size passed includes the terminator lstrcpyn writes: of a text of 300 characters,
        // 254 are kept and the last byte ends the string.
        lstrcpyn(buffer, string_text(text), static_cast<int>(sizeof buffer));
        to[i] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(buffer));
    }
}

// The source of a processor or channel-subsystem copy: a processor, or a
// channel subsystem of one.
struct Source {
    tagHPROC* proc;
    tagHCS* css; // null for a processor
};

// The record type in the header decides how the untyped source is read. A channel subsystem also
// yields its processor, so callers can use proc in both cases; any other type is refused by the
// assertion.
Source sourceOf(void* source)
{
    const auto* header = static_cast<const tagHEADER*>(source);
    LOCALASSERT(header != nullptr);
    if (header->type == TYPE_HCS) {
        auto* css = static_cast<tagHCS*>(source);
        RECORD_CHECK(css->lpHProc, TYPE_HPROC);
        return {css->lpHProc, css};
    }
    LOCALASSERT(header->type == TYPE_HPROC);
    return {static_cast<tagHPROC*>(source), nullptr};
}

tagHOBJ* sendCopy(HHObj* handle, OBJTYPEID type, void* source, int32_t scan, int32_t chpidCount, ChpidMapEntry* chpids,
                  int32_t partCount, const PartitionMapEntry* parts, bool repeat, HWND owner)
{
    // The coupling links both of whose ends are copied are noted before
    // the host makes the copy.
    if (repeat)
        diCollectInternalLinkageInfoForCF(scan, chpids);
    tagHOBJ* copy = nullptr;
    if (!diHISucceeded(owner,
                       hu_copyHObj(handle, &copy, source, scan, chpidCount, chpids, partCount, parts, repeat ? 1 : 0)))
        return nullptr;
    // The host's answer is untyped, and the callers cast it to the record they asked for, so its
    // type is checked here.
    RECORD_CHECK(copy, type);
    return copy;
}

// The original is optional: without one, or when it has no LPAR, the partition still gets its new
// LPAR, just without user-field texts.
tagLPAR* newLparLike(tagHPART* part, tagVIEW* view, const tagHPART* original)
{
    tagLPAR* lpar = HPart_bindToNewLpar(part, view);
    if (original != nullptr && original->lpLpar != nullptr)
        copyUserFields(original->lpLpar->lpUserFields, lpar->lpUserFields);
    return lpar;
}

// A spanned CHPID whose new instance became its first instance takes the
// physical connection from the instance that was first before, and its
// coupling partner with it.
void moveToFirstInstances(const std::vector<tagHCHPID*>& chpids, HWND owner)
{
    for (auto it = chpids.rbegin(); it != chpids.rend(); ++it) {
        tagHCHPID* first = *it;
        // Only a CHPID that is now the first of its spanned instances can have taken over that
        // role; later instances leave the connection where it is.
        if (first->ulAccessMode != ACCESS_SPANNED || HChpid_firstSpannedInstance(first) != first)
            continue;
        tagHCHPID* next = nullptr;
        // The former first instance is the nearest one in a higher CSS. For a new instance in CSS
        // 1 with others in CSS 2 and 3, the search stops at CSS 2. An answer that is the CHPID
        // itself does not count.
        for (uint32_t css = first->ulCssId + 1; css <= HIGHEST_CSS_ID && next == nullptr; ++css)
            if (tagHCHPID* instance = HChpid_instanceInCSS(first, css); instance != first)
                next = instance;
        // Nothing can be moved unless the former first instance has a path with at least one
        // connection and the new one has a path to receive it.
        if (next == nullptr || next->lpPath == nullptr || next->lpPath->lConnCount < 1 || first->lpPath == nullptr)
            continue;
        // Both paths are saved before the coupling link and the connections change, so that undo
        // can restore the two ends together.
        undo_save(&next->lpPath->hdr);
        undo_save(&first->lpPath->hdr);
        // The partner is kept in a local because unlinking acts on the very relation it is read
        // from.
        if (tagHCHPID* partner = next->lpHChpidCF) {
            HObjs_unlink(next, partner);
            HObjs_link(partner, first);
        }
        diReconnectPath(owner, next->lpPath, first->lpPath);
    }
}

std::vector<tagHPART*> partsOf(tagHCS* css)
{
    RECORD_CHECK(css, TYPE_HCS);
    OclTemplate<tagHPART> parts(16);
    HCP_HPartSet(reinterpret_cast<tagHCP*>(css), parts.getOclRef());
    return parts.toVector();
}

} // namespace
} // namespace hproccopy

using namespace hproccopy;

int32_t HProc_getNumHCSsForReplacement(tagHPROC* proc, const tagHCS* source)
{
    OclTemplate<tagHCS> list(8);
    HProc_HCSSet(proc, list.getOclRef());
    int32_t count = 0;
    // The source is passed along so that a channel subsystem is not counted as a replacement for
    // itself.
    for (tagHCS* css : list.toVector())
        count += HCS_isAllowedForReplacement(css, source) ? 1 : 0;
    return count;
}

int32_t HProc_getNumHPartsForReplacement(tagHPROC* proc, const tagHPART* source)
{
    OclTemplate<tagHPART> list(16);
    HProc_HPartSet(proc, list.getOclRef());
    int32_t count = 0;
    for (const tagHPART* part : list.toVector())
        count += HPart_isAllowedForReplacement(part, source) ? 1 : 0;
    return count;
}

// All partitions of the channel subsystem must be replaceable, since they go with it; one that is
// not rules it out. A subsystem without partitions qualifies, unless it is the source itself.
bool HCS_isAllowedForReplacement(tagHCS* css, const tagHCS* source)
{
    if (css == source)
        return false;
    for (const tagHPART* part : partsOf(css))
        if (!HPart_isAllowedForReplacement(part, nullptr))
            return false;
    return true;
}

// One replaceable partition is enough here, in contrast to HCS_isAllowedForReplacement, so a
// subsystem without partitions gives false.
bool HCS_hasHPartForReplacement(tagHCS* css, const tagHPART* source)
{
    for (const tagHPART* part : partsOf(css))
        if (HPart_isAllowedForReplacement(part, source))
            return true;
    return false;
}

tagHPROC* HProc_copy(const char* procId, const char* machineName, const char* description, const char* serial,
                     const char* type, const char* model, const char* supportLevel, uint32_t configMode,
                     uint32_t numberOfCSs, const char* networkName, const char* cpcName, const char* localSystemName,
                     void* source, int32_t scan, int32_t chpidCount, ChpidMapEntry* chpids, bool repeat, HWND owner)
{
    const Source from = sourceOf(source);
    char ecLevel[sizeof LHPRI{}.szECLevel];
    // The lookups that can fail, for the EC level and the source's host record, come before the
    // machine is saved and the new record opened.
    if (!hostrecs_lookUpECLevel(ecLevel, type, model, supportLevel, owner))
        return nullptr;
    const LHPRI* original = nullptr;
    // hostrecs_fillPRI leaves the three XMP numbers alone, so for an XMP source they are fetched
    // from its host record and put in after the fill. For other sources original stays null and
    // the new record keeps what it came with.
    if (HProc_isXMP(from.proc)) {
        void* record = nullptr;
        if (!diHISucceeded(owner, HObj_getLHObj(from.proc, &record, lh_cacheOfHObjType(TYPE_HPROC))))
            return nullptr;
        original = static_cast<const LHPRI*>(record);
    }
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, machineName);
    if (machine == nullptr)
        return nullptr;
    LOCALASSERT(machine->hdr.type == TYPE_MACHINE);
    HHObj* handle = nullptr;
    HProc_accessAsNew(procId, &handle);
    auto* pri = static_cast<LHPRI*>(handle->lpLHObj);
    hostrecs_fillPRI(pri, procId, description, serial, type, model, ecLevel, supportLevel, configMode, numberOfCSs,
                     networkName, cpcName, localSystemName);
    if (original != nullptr) {
        pri->lXMP188 = original->lXMP188;
        pri->lXMP196 = original->lXMP196;
        pri->lXMP200 = original->lXMP200;
    }
    auto* copy = reinterpret_cast<tagHPROC*>(
        sendCopy(handle, TYPE_HPROC, source, scan, chpidCount, chpids, 0, nullptr, repeat, owner));
    if (copy == nullptr)
        return nullptr;
    HProc_bindToMachine(copy, machine);
    // Channel subsystems that already have a PCS are left as they are; a second binding would give
    // them another one.
    for (tagHCS* css : listOf<tagHCS>([copy](OCL* list) { HProc_HCSSet(copy, list); }))
        if (css->lpPcs == nullptr)
            HCS_bindToNewPCS(css);
    for (tagHPART* part : listOf<tagHPART>([copy](OCL* list) { HProc_HPartSet(copy, list); })) {
        const bool reserved = HPart_isReserved(part);
        // Chooses where to look for the partition each copy came from. A channel-subsystem source
        // fixes the CSS id. For a processor source, a reserved partition is sought by its own CSS
        // id and image number, any other with zero for both: a reserved one in CSS 2 with image
        // number 5 is looked up with 2 and 5, a named one with 0 and 0.
        const uint32_t cssId = from.css != nullptr ? from.css->ulCssId : reserved ? part->ulCssId : 0;
        const tagHPART* sourcePart =
            hiHPart_find(from.proc->szProcId, cssId, part->szName, reserved ? part->ulImageNum : 0);
        newLparLike(part, HProc_view(copy), sourcePart);
    }
    for (tagHCHPID* chpid : chpidsOf(copy))
        HChpid_bindToMachine(chpid, machine, false);
    HProc_reevaluateIOClusters(copy);
    // The connections are converted when source and copy differ in having
    // several channel subsystems.
    const bool conversion = repeat && (from.css == nullptr ? HProc_isXMP(from.proc) != HProc_isXMP(copy)
                                                           : !(from.css->ulCssId == 0 && !HProc_isXMP(copy)));
    // For a processor source, XMP to non-XMP or the reverse converts, and two of the same kind do
    // not. For a channel-subsystem source, only CSS 0 copied to a non-XMP processor goes without
    // conversion; CSS 1 to that processor, or CSS 0 to an XMP one, converts. Without repeat there
    // is no conversion.
    diReconnectForRepeatOrUpgrade(copy, scan, chpids, repeat, conversion, false, from.css == nullptr, owner);
    // The user fields of the processor as a whole are taken over only when all of it was the
    // source, not one channel subsystem.
    if (from.css == nullptr && from.proc->lpView != nullptr)
        copyUserFields(HProc_view(from.proc)->lpUserFields, HProc_view(copy)->lpUserFields);
    return copy;
}

tagHCS* HCS_copy(const char* procId, uint32_t cssId, const char* description, int32_t maxDevs0, int32_t maxDevs1,
                 int32_t maxDevs2, int32_t maxDevs3, void* source, int32_t scan, int32_t chpidCount,
                 ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts, bool repeat, HWND owner)
{
    const Source from = sourceOf(source);
    if (tagHCS* existing = hiHCS_find(procId, cssId)) {
        // The wizard offers only what may be replaced.
        LOCALASSERT(HCS_isAllowedForReplacement(existing, from.css));
        // The physical side of the subsystem being replaced goes first; when that deletion fails,
        // the function ends before the host is sent anything.
        if (existing->lpPcs != nullptr && !PCS_delete(owner, existing->lpPcs))
            return nullptr;
    }
    HHObj* handle = nullptr;
    HCS_accessAsNew(cssId, procId, &handle);
    auto* cssi = static_cast<LHCSSI*>(handle->lpLHObj);
    hostrecs_fillCSSI(cssi, cssId, description, maxDevs0, maxDevs1, maxDevs2, maxDevs3);
    // The fill takes no processor id, so the key field is completed here, before the record is
    // sent.
    hostfield_put(cssi->szProcId, procId);
    auto* css = reinterpret_cast<tagHCS*>(
        sendCopy(handle, TYPE_HCS, source, scan, chpidCount, chpids, partCount, parts, repeat, owner));
    if (css == nullptr)
        return nullptr;
    HCS_bindToNewPCS(css);
    tagHPROC* proc = css->lpHProc;
    RECORD_CHECK(proc, TYPE_HPROC);
    for (int32_t i = 0; i < partCount; ++i) {
        tagHPART* target =
            hiHPart_find(proc->szProcId, cssId, parts[i].targetPartName, static_cast<uint32_t>(parts[i].partNumber));
        // Map entries without a partition in the copy are skipped, and so are partitions that
        // already have an LPAR, which must not get a second one.
        if (target == nullptr || target->lpLpar != nullptr)
            continue;
        // A processor given as source has no channel subsystem of its own in Source, so its
        // partitions are looked up under CSS 0.
        const tagHPART* original = hiHPart_find(from.proc->szProcId, from.css != nullptr ? from.css->ulCssId : 0,
                                                parts[i].sourcePartName, static_cast<uint32_t>(parts[i].partNumber));
        newLparLike(target, HProc_view(proc), original);
    }
    const std::vector<tagHCHPID*> all = chpidsOf(proc);
    // The list covers the whole processor, not just the new subsystem; the missing path is what
    // marks a CHPID as still to be bound.
    for (tagHCHPID* chpid : all)
        if (chpid->lpPath == nullptr)
            HChpid_bindToMachine(chpid, HProc_machine(proc), false);
    HProc_reevaluateIOClusters(proc);
    std::vector<tagHCHPID*> own;
    for (tagHCHPID* chpid : all)
        if (chpid->ulCssId == cssId)
            own.push_back(chpid);
    // This has to follow the binding above: moveToFirstInstances passes over a first instance that
    // has no path yet.
    moveToFirstInstances(own, owner);
    // Same means that the CSS id does not change: CSS 1 to CSS 1, or a non-XMP processor to CSS 0.
    // CSS 0 to CSS 2 is not the same, and its connections are converted when repeat is set.
    const bool same = from.css == nullptr ? !HProc_isXMP(from.proc) && cssId == 0 : from.css->ulCssId == cssId;
    diReconnectForRepeatOrUpgrade(css, scan, chpids, repeat, repeat && !same, false, false, owner);
    return css;
}

tagHPART* HPart_copy(const char* procId, uint32_t cssId, const char* partName, const char* description,
                     uint32_t imageNumPresent, uint32_t imageNum, const char* usage, tagHPART* source, int32_t scan,
                     int32_t chpidCount, ChpidMapEntry* chpids, int32_t partCount, const PartitionMapEntry* parts,
                     bool repeat, HWND owner)
{
    RECORD_CHECK(source, TYPE_HPART);
    tagHPROC* proc = hiHProc_find(procId);
    LOCALASSERT(proc != nullptr);
    tagHCP* hcp = HProc_getHCP(proc, cssId);
    for (tagHPART* reserved : listOf<tagHPART>([hcp](OCL* list) { HCP_HPartSet(hcp, list); })) {
        // A reserved partition is recognised by its image number alone, as the copy may bring a
        // different name.
        if (!HPart_isReserved(reserved) || reserved->ulImageNum != imageNum)
            continue;
        // The copy takes the place the reserved partition holds.
        LOCALASSERT(HPart_isAllowedForReplacement(reserved, source));
        // As in HCS_copy, the physical side of what is replaced is deleted before the sending, and
        // a failure there ends the copy.
        if (reserved->lpLpar != nullptr && !lpar_delete(owner, reserved->lpLpar))
            return nullptr;
        break;
    }
    HHObj* handle = nullptr;
    HPart_accessAsNew(partName, procId, cssId, &handle);
    hostrecs_fillPAI(static_cast<LHPAI*>(handle->lpLHObj), partName, description, imageNumPresent, imageNum, usage);
    auto* part = reinterpret_cast<tagHPART*>(
        sendCopy(handle, TYPE_HPART, source, scan, chpidCount, chpids, partCount, parts, repeat, owner));
    if (part == nullptr)
        return nullptr;
    // The source partition is at hand, so its user fields are taken directly, without the search
    // by name the other two copies need.
    newLparLike(part, HProc_view(proc), source);
    // ANY_LINK takes in CHPIDs from the access list and from the three candidate lists, so those
    // for which the partition is merely a candidate are bound as well.
    const std::vector<tagHCHPID*> usable =
        listOf<tagHCHPID>([part](OCL* list) { HPart_HChpidSet(part, list, ANY_LINK); });
    for (tagHCHPID* chpid : usable)
        if (chpid->lpPath == nullptr)
            HChpid_bindToMachine(chpid, HProc_machine(proc), false);
    HProc_reevaluateIOClusters(proc);
    moveToFirstInstances(usable, owner);
    // Image 3 in CSS 0 copied to image 3 in CSS 0 needs no conversion, even on another processor.
    // Image 3 moved to CSS 1 converts, and image 3 copied to image 5 converts and also sets the
    // flag for a changed image number. Both flags stay false without repeat.
    const bool sameImage = source->ulImageNum == part->ulImageNum;
    const bool conversion = repeat && !(sameImage && source->ulCssId == part->ulCssId);
    diReconnectForRepeatOrUpgrade(part, scan, chpids, repeat, conversion, repeat && !sameImage, false, owner);
    return part;
}
