// The apply of the Assign Partitions dialog: the refusals of the lists, the
// CTC and coupling checks, and the host changes with the coupling and
// physical connections taken off the old instances and put back on the
// instance in the lowest new channel subsystem.
#include "assignapply.h"

#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/cfconn.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/hchpidupd.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/sctc.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/rhkey.h"
#include "main/connect/pathmove.h"
#include "main/ctc/cfdlgs.h"
#include "main/macchan.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/set.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t ASSIGNPARTS_WAIT_CURSOR = 32514;
constexpr uint32_t CF_MESSAGE_CODE = 20484;
constexpr char CF_MESSAGE_ID[] = "TXWG484";
// Link bits for HChpid_HPartSet. The two masks share no bit, so instanceHoldsCF can ask for
// candidate and access partitions in turn.
constexpr uint16_t CANDIDATE_LINKS = 0x10;
constexpr uint16_t ACCESS_LINKS = 0xE0;
// Negative, so that it matches no channel subsystem number when compared as int.
constexpr int NO_CSS = -1;

// Both usages count as coupling facility partitions, the mixed "CF/OS" as well.
bool isCFPartition(const tagHPART* part)
{
    return std::strcmp(part->szUsage, "CF") == 0 || std::strcmp(part->szUsage, "CF/OS") == 0;
}

// Channel subsystem 0 is the top bit, so the leading zeros are the lowest number: 0x30 is 0011
// 0000 and gives 2. An empty mask would count 8 zeros, so it is answered separately.
int lowestCss(uint8_t mask)
{
    return mask == 0 ? NO_CSS : std::countl_zero(mask);
}

// The arguments pass through a C variable argument list: their number, order and types must fit
// the placeholders of the message, and strings must be passed as char pointers.
template <class... Args> std::string filled(int32_t id, Args... args)
{
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, RingString(id), args...);
    return text;
}

// True means the user refused. No is both the starting value and the default button, so pressing
// Enter, or a box that sets no answer, refuses the change.
bool askNo(HWND dialog, const std::string& text)
{
    int pressed = IDNO;
    gen_messageBox(&pressed, dialog, text.c_str(), hi_caption(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    return pressed != IDYES;
}

void showBox(const std::string& text, bool error)
{
    ScopedCursor busy;
    if (error)
        gen_messageError(text.c_str());
    else
        gen_messageInfo(text.c_str());
}

// The partitions of the lists and what the change does to the group's
// channel subsystems.
struct Plan {
    // Speaks for the whole group: its mode, mask and processor are taken as those of the other
    // CHPIDs too.
    tagHCHPID* first = nullptr;
    tagHPROC* proc = nullptr;
    bool xmp = false;
    // The group's mode before the lists change it.
    uint32_t oldMode = 0;
    // Masks in the layout of assignparts_cssBit, with channel subsystem 0 as 0x80.
    uint8_t oldMask = 0;
    uint8_t newMask = 0;
    bool cfInLists = false;
    bool cssChanged = false;
    int lowestNew = NO_CSS;
};

// Needs at least one CHPID. It has to run before refusedByModeChange, which overwrites the access
// mode that oldMode keeps.
Plan planOf(const std::vector<tagHCHPID*>& chpids, OCL access, OCL candidate)
{
    Plan plan;
    plan.first = chpids.front();
    plan.proc = plan.first->lpChpidProc;
    plan.xmp = HProc_isXMP(plan.first->lpChpidProc);
    plan.oldMode = plan.first->ulAccessMode;
    // A mask of 0 falls back to the CHPID's own channel subsystem: with ulCssId 1 the old mask
    // becomes 0x40.
    plan.oldMask = plan.first->bCssMask != 0 ? plan.first->bCssMask : assignparts_cssBit(plan.first->ulCssId);
    for (OCL list : {access, candidate}) {
        for (tagHPART* part : ocl_records<tagHPART>(list)) {
            // Access and candidate partitions count alike. One partition in channel subsystem 0
            // and one in 2 give 0x80 | 0x20 = 0xA0, so lowestNew is 0.
            plan.newMask |= assignparts_cssBit(part->ulCssId);
            plan.cfInLists = plan.cfInLists || isCFPartition(part);
        }
    }
    // Stays false on a processor that isn't XMP, so assignparts_apply leaves the connections of
    // such CHPIDs where they are.
    plan.cssChanged = plan.xmp && plan.oldMask != plan.newMask;
    plan.lowestNew = lowestCss(plan.newMask);
    return plan;
}

// Mode 1 needs exactly one partition in the access list and none in the candidate list. Mode 2
// allows at most one in the access list and leaves the candidate list free.
bool refusedByMode(const tagHCHPID* first, OCL access, OCL candidate)
{
    const int32_t accessCount = ocl_size(access);
    if (first->ulAccessMode == 1 && (accessCount != 1 || ocl_size(candidate) != 0)) {
        showBox(RingString(MSGID_ONE_PARTITION_MUST_BE_ASSIGNED), false);
        return true;
    }
    if (first->ulAccessMode == 2 && accessCount > 1) {
        showBox(RingString(MSGID_RECONFIGURABLE_CHPID_CANNOT_HAVE_MORE), false);
        return true;
    }
    return false;
}

// Asks when no listed partition is in the first CHPID's own channel subsystem. True means the user
// said No; Yes lets the change go on.
bool ownCssLeftOut(HWND dialog, const Plan& plan)
{
    if (!plan.xmp || (plan.newMask & assignparts_cssBit(plan.first->ulCssId)) != 0)
        return false;
    char name[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(HProc_getHCP(plan.first->lpChpidProc, plan.first->ulCssId), name, sizeof name);
    return askNo(dialog, filled(MSGID_NO_PARTITION_OF_CHANNEL_SUBSYSTEM, name));
}

// There is no question here: a CTC connection that would lose its partition refuses the change
// outright.
bool refusedByCTC(const Plan& plan, OCL chpids, OCL access, OCL candidate)
{
    tagHCHPID* affected = nullptr;
    const tagHPART* part = checkCTCConsAffected(chpids, access, candidate, &affected);
    if (part == nullptr)
        return false;
    // The check may name a partition without naming a CHPID; the message then speaks of the first
    // one of the group.
    const tagHCHPID* chpid = affected != nullptr ? affected : plan.first;
    const char* proc = chpid->lpChpidProc->szProcId;
    if (plan.xmp)
        showBox(filled(MSGID_REMOVING_ACCESS_TO_PARTITION_OF, part->szName, chpid->ulCssId, proc, chpid->ulCssId,
                       chpid->ulChpid),
                true);
    else
        showBox(filled(MSGID_REMOVING_ACCESS_TO_PARTITION_OF_3293, part->szName, proc, chpid->ulChpid), true);
    return true;
}

// Looks at candidate and access partitions, so a coupling facility partition that is merely a
// candidate counts as well.
bool instanceHoldsCF(tagHCHPID* instance)
{
    for (uint16_t links : {CANDIDATE_LINKS, ACCESS_LINKS}) {
        OclTemplate<tagHPART> parts(4);
        HChpid_HPartSet(instance, parts.getOclRef(), links);
        for (tagHPART* part : parts.toVector())
            if (isCFPartition(part))
                return true;
    }
    return false;
}

bool refusedByCF(HWND dialog, const Plan& plan, OCL chpids)
{
    if (!plan.xmp)
        return false;
    tagHCHPID* coupled = checkCFConsAffected(chpids);
    if (coupled == nullptr)
        return false;
    bool cfAtInstances = false;
    // Looks only at channel subsystems in the old mask and stops at the first instance that holds
    // a coupling facility partition.
    for (uint32_t css = 0; css < CSS_COUNT && !cfAtInstances; ++css)
        if (tagHCHPID* instance = HChpid_instanceInCSS(plan.first, css))
            cfAtInstances = (plan.oldMask & assignparts_cssBit(css)) != 0 && instanceHoldsCF(instance);
    if (!plan.cssChanged)
        return false;
    // A change between having and not having a coupling facility partition is refused, and the
    // message is logged in the form of a host message. If both sides agree but the channel
    // subsystems change, the user has to confirm.
    if (cfAtInstances != plan.cfInLists) {
        const std::string text = filled(MSGID_TXWG484IEIT_IS_NOT_POSSIBLE_TO, coupled->lpChpidProc->szProcId,
                                        plan.first->ulCssId, coupled->ulChpid);
        errmess_logFakedHOMMessage(dialog, text.c_str(), CF_MESSAGE_ID, CF_MESSAGE_CODE);
        return true;
    }
    return askNo(dialog, RingString(MSGID_REMOVING_LAST_OR_ADDING_FIRST));
}

// The mode that the new lists ask for: shared over one channel subsystem,
// spanned over several; the question's No refuses.
bool refusedByModeChange(HWND dialog, const Plan& plan)
{
    if (!plan.xmp)
        return false;
    // A mask of 0xA0 has two bits set and asks for spanned; 0x40 has one and asks for shared.
    // Modes other than these two pass through unchanged.
    const bool spanning = std::popcount(plan.newMask) > 1;
    tagHCHPID* first = plan.first;
    uint32_t mode = first->ulAccessMode;
    if (mode == CHPID_ACCESS_SPAN && !spanning) {
        if (askNo(dialog, RingString(MSGID_YOU_SPECIFIED_SPANNED_AS_CHPID)))
            return true;
        mode = CHPID_ACCESS_SHR;
    } else if (mode == CHPID_ACCESS_SHR && spanning) {
        if (askNo(dialog, RingString(MSGID_YOU_SPECIFIED_SHARED_AS_CHPID)))
            return true;
        mode = CHPID_ACCESS_SPAN;
    }
    if (mode != first->ulAccessMode) {
        // The record is saved before the mode is written, so the old mode can come back when the
        // change is undone.
        undo_save(&first->hdr);
        first->ulAccessMode = mode;
    }
    return false;
}

// A coupling connection broken off an old instance, to be made again.
struct KeptCoupling {
    // The partner is kept by processor name, channel subsystem and number instead of by pointer,
    // because records may be deleted between the disconnect and the reconnect.
    CFEndValues end;
    CFEndValues partnerEnd;
    bool timingOnly = false;
    std::string partnerProc;
    uint32_t partnerCss = 0;
    uint32_t partnerNumber = 0;
};

// Per CHPID of the group: its number, kept because the CHPID's own record
// goes when its channel subsystem does, and where its connection was held.
struct Bookkeeping {
    uint32_t number = 0;
    enum class Kind { none, coupling, physical } kind = Kind::none;
    uint32_t css = 0;
    KeptCoupling coupling;
};

// Compares processor and number but not the channel subsystem, so another instance of a group
// CHPID counts as a member too.
bool isGroupMember(const std::vector<tagHCHPID*>& chpids, const tagHCHPID* chpid)
{
    for (const tagHCHPID* member : chpids)
        if (member->lpChpidProc == chpid->lpChpidProc && member->ulChpid == chpid->ulChpid)
            return true;
    return false;
}

bool keepCoupling(HWND dialog, const std::vector<tagHCHPID*>& chpids, const Plan& plan, tagHCHPID* instance,
                  Bookkeeping& entry)
{
    tagHCHPID* partner = instance->lpHChpidCF;
    undo_save(&instance->hdr);
    undo_save(&partner->hdr);
    KeptCoupling& kept = entry.coupling;
    // The values of both ends, and the partner itself, must be read before macchan_breakCoupling
    // takes the connection away, since they are found through it.
    kept.end = assignparts_reconnectValues(instance);
    kept.partnerEnd = assignparts_reconnectValues(partner);
    kept.timingOnly = CF_isTimingOnlyEnd(instance) || CF_isTimingOnlyEnd(partner);
    kept.partnerProc = partner->lpChpidProc->szProcId;
    kept.partnerNumber = partner->ulChpid;
    kept.partnerCss = partner->ulCssId;
    // A partner inside the group moves along to the lowest new channel subsystem. A spanned
    // partner outside it is looked up in its lowest one: mask 0x60 gives 1. Any other partner
    // keeps its own.
    if (isGroupMember(chpids, partner))
        kept.partnerCss = static_cast<uint32_t>(plan.lowestNew);
    else if (partner->ulAccessMode == CHPID_ACCESS_SPAN)
        kept.partnerCss = static_cast<uint32_t>(lowestCss(partner->bCssMask));
    return macchan_breakCoupling(dialog, instance);
}

// Takes the coupling connection off the old instance that holds it, or
// moves a physical one to the CHPID's own path.
bool takeOffConnection(HWND dialog, const std::vector<tagHCHPID*>& chpids, const Plan& plan, tagHCHPID* chpid,
                       Bookkeeping& entry)
{
    // The old instances are those of the old mode: a spanned CHPID that
    // becomes shared still holds its connection in any of them.
    const bool shared = plan.oldMode == CHPID_ACCESS_SHR;
    tagHCHPID* holder = nullptr;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        // A CHPID that was shared is looked up in its own channel subsystem alone; a spanned one
        // in each channel subsystem of the old mask.
        if (shared ? css != chpid->ulCssId : (plan.oldMask & assignparts_cssBit(css)) == 0)
            continue;
        tagHCHPID* instance = assignparts_chpidInCss(chpid->lpChpidProc, css, chpid->ulChpid);
        if (instance == nullptr)
            continue;
        // Read before the coupling is broken, so the test that ends the loop still sees the state
        // from before.
        const bool connected = instance->lpPath != nullptr && instance->lpPath->lConnCount > 0;
        // A coupling connection is broken even if its instance is in the lowest new channel
        // subsystem; reconnect makes it again there.
        if (instance->lpHChpidCF != nullptr) {
            entry.kind = Bookkeeping::Kind::coupling;
            entry.css = css;
            if (!keepCoupling(dialog, chpids, plan, instance, entry))
                return false;
        } else if (connected && static_cast<int>(css) != plan.lowestNew) {
            // A physical connection already in the lowest new channel subsystem stays where it is.
            // Nothing is noted for it, and the test below ends the search.
            entry.kind = Bookkeeping::Kind::physical;
            entry.css = css;
            holder = instance;
        }
        // The kind is tested as well because the disconnect may have cleared lpHChpidCF, and the
        // search must still stop after a coupling was taken off.
        if (connected || instance->lpHChpidCF != nullptr || entry.kind == Bookkeeping::Kind::coupling)
            break;
    }
    // If the CHPID itself holds the physical connection there is nothing to move yet, but the
    // noted kind still makes changeOnHost move it on later.
    if (entry.kind != Bookkeeping::Kind::physical || holder == chpid)
        return true;
    // The move changes both CHPIDs and both paths, so the four records are saved before it.
    undo_save(&chpid->hdr);
    undo_save(&chpid->lpPath->hdr);
    undo_save(&holder->hdr);
    undo_save(&holder->lpPath->hdr);
    return connect_movePathConnection(dialog, holder->lpPath, chpid->lpPath);
}

// The instance of the CHPID of the number in the lowest new channel
// subsystem, by key: once the mode changed to shared, the CHPID's own
// record is no longer the way to it.
tagHCHPID* instanceInLowestNew(const Plan& plan, uint32_t number)
{
    return assignparts_chpidInCss(plan.proc, static_cast<uint32_t>(plan.lowestNew), number);
}

// The physical connection kept on the CHPID's own path moves on to its
// instance in the lowest new channel subsystem.
bool moveOnToLowest(HWND dialog, const Plan& plan, tagHCHPID* chpid)
{
    tagHCHPID* lowest = instanceInLowestNew(plan, chpid->ulChpid);
    // Without a target instance, with the CHPID as its own target, or without a path on either
    // side, there is nothing to move, and this counts as success.
    if (lowest == nullptr || lowest == chpid || chpid->lpPath == nullptr || lowest->lpPath == nullptr)
        return true;
    // The CHPID's own record and path are saved here only if its channel subsystem remains in the
    // new lists.
    if ((plan.newMask & assignparts_cssBit(chpid->ulCssId)) != 0) {
        undo_save(&chpid->hdr);
        undo_save(&chpid->lpPath->hdr);
    }
    return connect_movePathConnection(dialog, chpid->lpPath, lowest->lpPath);
}

bool reconnect(HWND dialog, const Plan& plan, uint32_t number, const KeptCoupling& kept)
{
    tagHCHPID* instance = instanceInLowestNew(plan, number);
    // An instance that is coupled already is left alone; this also covers a connection whose other
    // end has brought it back.
    if (instance == nullptr || instance->lpHChpidCF != nullptr)
        return true;
    // The partner is looked up afresh by name and key, since a pointer from before the host
    // changes may no longer hold.
    tagHPROC* partnerProc = hiHProc_find(kept.partnerProc.c_str());
    tagHCHPID* partner =
        partnerProc != nullptr ? assignparts_chpidInCss(partnerProc, kept.partnerCss, kept.partnerNumber) : nullptr;
    if (partner == nullptr) {
        // The host no longer has the partner the connection was broken
        // off: the unit of work is backed out.
        imt_printf("assignparts: coupling partner %s.%X.%02X not found", kept.partnerProc.c_str(), kept.partnerCss,
                   kept.partnerNumber);
        showBox(filled(MSGID_COUPLING_PARTNER, kept.partnerProc.c_str(), kept.partnerCss, kept.partnerNumber), true);
        return false;
    }
    // Copies, because the bookkeeping is read-only here and the chpid pointers, newCu and the
    // possible swap of the ends belong to this one request.
    CFEndValues end = kept.end;
    CFEndValues partnerEnd = kept.partnerEnd;
    end.chpid = instance;
    partnerEnd.chpid = partner;
    // The control units went with the disconnect unless another CHPID
    // still uses them.
    for (CFEndValues* e : {&end, &partnerEnd})
        e->newCu = e->needsCu && hiHCu_find(e->cuNumber) == nullptr;
    // The host takes the sender as the request's source.
    if (!HChpid_isCFsenderType(instance))
        std::swap(end, partnerEnd);
    return cfdlgs_connectCFChpids(dialog, end, partnerEnd, kept.timingOnly);
}

// The order matters. New instances must exist before partitions are connected to them and physical
// connections moved there. The old instances go after that, so their connections have somewhere to
// move to, and the coupling connections are made last. A false at any step leaves the earlier ones
// done, for the unit of work to take back.
bool changeOnHost(HWND dialog, const std::vector<tagHCHPID*>& chpids, const Plan& plan, OCL set, OCL access,
                  OCL candidate, const std::vector<Bookkeeping>& book)
{
    if (!HChpid_createInstanceFromHChpid(set, access, candidate, plan.oldMask))
        return false;
    if (!HChpid_onlySetHPartConnections(set, access, candidate, plan.first->ulCssId, plan.oldMask, dialog))
        return false;
    for (size_t i = 0; i < chpids.size(); ++i)
        if (book[i].kind == Bookkeeping::Kind::physical && !moveOnToLowest(dialog, plan, chpids[i]))
            return false;
    if (!HChpid_deleteInstances(set, access, candidate, plan.oldMask, 1, dialog))
        return false;
    // The instance is found by the number in the book and not through chpids[i], whose record may
    // have gone with the deleted instances.
    for (size_t i = 0; i < chpids.size(); ++i)
        if (book[i].kind == Bookkeeping::Kind::coupling && !reconnect(dialog, plan, book[i].number, book[i].coupling))
            return false;
    return true;
}

} // namespace

// The returned end has no chpid yet; reconnect sets it once the new instance is known. The partner
// that the call also delivers isn't used.
CFEndValues assignparts_reconnectValues(tagHCHPID* chpid)
{
    CFEndValues end;
    tagHCHPID* partner = nullptr;
    uint32_t deviceKey = 0;
    int32_t deviceCount = 0;
    CF_getReConnectionAttrs(chpid, &partner, &end.cuNumber, &deviceKey, &deviceCount);
    end.needsCu = end.cuNumber != CF_NO_CU;
    // The device number is the upper half of the key: 0x01A00000 gives 0x1A0.
    end.deviceNumber = deviceKey >> 16;
    end.deviceCount = static_cast<uint32_t>(deviceCount);
    return end;
}

// Channel subsystem 0 gives 0x80 and 3 gives 0x10. A number out of range gives 0, which adds
// nothing to a mask and matches none.
uint8_t assignparts_cssBit(uint32_t cssId)
{
    return cssId < CSS_COUNT ? static_cast<uint8_t>(0x80u >> cssId) : 0;
}

// The types listed can't be spanned. A type not listed counts as spannable, so a new one that
// can't be has to be added here.
bool assignparts_isSpannableType(uint32_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
    case 15:
    case 17:
        return false;
    default:
        return true;
    }
}

bool assignparts_spansCss(tagHCHPID* chpid)
{
    return HProc_isXMP(chpid->lpChpidProc) &&
           (chpid->ulAccessMode == CHPID_ACCESS_SHR || chpid->ulAccessMode == CHPID_ACCESS_SPAN) &&
           assignparts_isSpannableType(chpid->ulType);
}

// The key takes the number before the channel subsystem, the reverse of this function's
// parameters; both are uint32_t, so the compiler wouldn't notice a swap. Nothing found, or a
// record of another type, gives null.
tagHCHPID* assignparts_chpidInCss(tagHPROC* proc, uint32_t cssId, uint32_t number)
{
    RHKey key;
    RHKey_chpid(key, proc->szProcId, number, cssId);
    tagHOBJ* found = HFind(key);
    auto* header = reinterpret_cast<tagHEADER*>(found);
    return header != nullptr && header->type == TYPE_HCHPID ? reinterpret_cast<tagHCHPID*>(header) : nullptr;
}

// Needs at least one CHPID. It marks the unit of work for a build but neither opens nor ends one,
// so that is left to the caller, as is backing out when false comes back after changes have begun.
bool assignparts_apply(HWND dialog, const std::vector<tagHCHPID*>& chpids, OCL access, OCL candidate)
{
    ScopedCursor wait(ASSIGNPARTS_WAIT_CURSOR);
    const Plan plan = planOf(chpids, access, candidate);
    if (ocl_size(access) == 0 && ocl_size(candidate) == 0) {
        showBox(RingString(MSGID_AT_LEAST_ONE_PARTITION_MUST), false);
        return false;
    }
    if (refusedByMode(plan.first, access, candidate))
        return false;
    OclTemplate<tagHCHPID> set(static_cast<int32_t>(chpids.size()));
    for (tagHCHPID* chpid : chpids)
        set.add(chpid);
    // The checks run from left to right and stop at the first refusal. The mode change stands last
    // because it writes to the record, which the earlier refusals must leave untouched.
    if (ownCssLeftOut(dialog, plan) || refusedByCTC(plan, set.getOcl(), access, candidate) ||
        refusedByCF(dialog, plan, set.getOcl()) || refusedByModeChange(dialog, plan))
        return false;
    std::vector<Bookkeeping> book(chpids.size());
    for (size_t i = 0; i < chpids.size(); ++i)
        book[i].number = chpids[i]->ulChpid;
    // The old mode from the plan is used, as the record may carry the new mode by now. CHPIDs of
    // other modes keep their connections untouched.
    const bool sharedOrSpanned = plan.oldMode == CHPID_ACCESS_SHR || plan.oldMode == CHPID_ACCESS_SPAN;
    if (plan.cssChanged && sharedOrSpanned)
        for (size_t i = 0; i < chpids.size(); ++i)
            if (!takeOffConnection(dialog, chpids, plan, chpids[i], book[i]))
                return false;
    if (!changeOnHost(dialog, chpids, plan, set.getOcl(), access, candidate, book))
        return false;
    uow_markForBuild();
    return true;
}
