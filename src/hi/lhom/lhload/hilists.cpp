/*
 * Turns the host's lists of related objects into links of the model. Each list function checks the
 * owner, builds a key for each entry, finds the target by it and either links the two at once or
 * adds a triple to the caller's list for later. CHPIDs and ports may name a partner that has not
 * been read yet; during a refresh such keys wait in the shared missingPeers list until the
 * partner's own list names the owner. Keys still waiting at the end are counted by
 * hiRefresh_unresolvedPeers.
 */
#include "hi/hilists.h"

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/obuname.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

constexpr int32_t TRACE_LISTS = 41200;
constexpr int32_t TRACE_CX2 = 11000;
constexpr int32_t TRACE_PEERS = 10000;
constexpr int32_t LIST_YES = 'Y';

// Traces the reason and hands the code back as a signed value, so that a caller can refuse and
// return in one statement.
int32_t listRefused(uint32_t rc, const char* list, const char* why, uint32_t number)
{
    obuTrace(TRACE_LISTS, __FILE__, __LINE__, "%s list listRefused (%s): entry %lu", list, why,
             static_cast<unsigned long>(number));
    return static_cast<int32_t>(rc);
}

bool listIsA(const tagHOBJ* object, uint32_t type)
{
    return object != nullptr && object->hdr.type == type;
}

// A text of a list record, ended within its field.
template <size_t N> struct ListText {
    char text[N + 1] = {};
    // The array is one byte longer than the field and starts as zeros, so even a field filled to
    // its last byte gives a terminated text.
    explicit ListText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// One found target joined to the owner, or handed back as a triple; a CHPID
// owner's partition is a CHPID-partition link with the entry's number.
int32_t linkTarget(tagHOBJ* owner, tagHOBJ* target, uint32_t qualifier, OCL* triples, bool linkNow)
{
    // Only this pair carries a qualifier. For others, such as a device and a partition, the
    // entry's number is dropped, both in the triple and in the direct link.
    const bool chpidPartition = listIsA(owner, TYPE_HCHPID) && listIsA(target, TYPE_HPART);
    if (!linkNow) {
        // The triple is allocated here and handed over through the list; this code does not free
        // it.
        auto* triple = static_cast<HObjLinkTriple*>(op_allocMem(sizeof(HObjLinkTriple)));
        triple->first = owner;
        triple->second = target;
        triple->qualifier = chpidPartition ? qualifier : 0;
        *triples = ocl_add(*triples, reinterpret_cast<intptr_t>(triple));
        return 0;
    }
    if (chpidPartition)
        return HChpidPart_createAndLink(reinterpret_cast<tagHCHPID*>(owner), reinterpret_cast<tagHPART*>(target),
                                        qualifier);
    return HObjs_link(owner, target);
}

// The entry's object linked, or the list refused when the model lacks it. A
// peer (a CHPID's partner, a port's partner port) may belong to a processor
// or switch read later: during a refresh it is left for the partner's own list.
int32_t linkFound(tagHOBJ* owner, const RHKey& key, uint32_t qualifier, OCL* triples, bool linkNow, const char* list,
                  uint32_t number, bool peer = false)
{
    tagHOBJ* target = HFind(key);
    const bool peerAwaited = peer && hiRefresh_savedLinks().missingPeers != nullptr;
    // This must run for a partner that was found too, since that is what clears the owner's own
    // waiting key. It returns true only for an absent partner, so a found one goes on to be linked
    // below.
    if (peerAwaited && hiLinks_checkMissingPeer(owner, target, key))
        return 0;
    if (target == nullptr)
        return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, list, "object absent", number);
    // A CHPID reaches only the partitions of its own channel subsystem.
    if (listIsA(owner, TYPE_HCHPID) && listIsA(target, TYPE_HPART) &&
        reinterpret_cast<const tagHPART*>(target)->ulCssId != reinterpret_cast<const tagHCHPID*>(owner)->ulCssId)
        return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, list, "partition of another channel subsystem", number);
    return linkTarget(owner, target, qualifier, triples, linkNow);
}

void checkListMode(tagHOBJ* owner, const void* list, OCL* triples, bool linkNow)
{
    HObj_check(owner);
    // The two modes exclude each other: linking at once takes no triple list, and collecting
    // triples needs one.
    LOCALASSERT(list != nullptr && (linkNow ? triples == nullptr : triples != nullptr));
}

tagHOBJ* listFind(const RHKey& key)
{
    return HFind(key);
}

} // namespace

// Notes an absent partner, or settles an earlier note when the partner is there. Say CHPID A names
// B before B is read: B's key is added and the result is true, so the link is skipped. When B's
// list later names A, A is found, B's own key is taken off the list, and false lets the caller
// make the link from B's side.
bool hiLinks_checkMissingPeer(tagHOBJ* owner, tagHOBJ* found, const RHKey& key)
{
    OCL& missing = hiRefresh_savedLinks().missingPeers;
    LOCALASSERT(missing != nullptr);
    char ownerText[OBU_NAME_MAX];
    char otherText[OBU_NAME_MAX];
    obuGetObjectName(ownerText, owner);
    if (found == nullptr) {
        // The caller's key is a local variable, so the list needs a block of its own, which is
        // freed when the peer is resolved.
        auto* block = static_cast<RHKey*>(op_allocMem(RHKEY_SIZE));
        *block = key;
        missing = ocl_add(missing, reinterpret_cast<intptr_t>(block));
        obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer added:");
        obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer source object    : %s", ownerText);
        obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer target object key: %s", obuGetKeyName(otherText, &key));
        return true;
    }
    // The key sought is the owner's, not the one passed in: the partner's earlier list noted the
    // owner as missing.
    RHKey own;
    HObj_RHKeyOf(owner, own);
    for (int32_t i = 0; i < ocl_size(missing); ++i) {
        auto* waiting = reinterpret_cast<RHKey*>(ocl_at(missing, i));
        if (waiting != nullptr && std::memcmp(waiting->ab, own.ab, RHKEY_SIZE) == 0) {
            op_freeMem(waiting);
            // The slot is set to null and stays in the list, so every walk over the list has to
            // skip null entries.
            ocl_put(missing, i, 0);
            obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer resolved:");
            obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer source object: %s", ownerText);
            obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer target object: %s",
                     obuGetObjectName(otherText, found));
            break;
        }
    }
    return false;
}

// Counts and traces the peers still awaited. It makes sense only after all lists are read, because
// until then a waiting key may still be resolved.
int32_t hiRefresh_unresolvedPeers()
{
    const OCL missing = hiRefresh_savedLinks().missingPeers;
    int32_t count = 0;
    for (int32_t i = 0; i < ocl_size(missing); ++i) {
        const auto* waiting = reinterpret_cast<const RHKey*>(ocl_at(missing, i));
        if (waiting == nullptr)
            continue;
        char text[OBU_NAME_MAX];
        obuTrace(TRACE_PEERS, __FILE__, __LINE__, "missing peer never read: %s", obuGetKeyName(text, waiting));
        ++count;
    }
    return count;
}

void hiLinks_provideCFDevice(tagHDEV** device, uint32_t number)
{
    LOCALASSERT(device != nullptr);
    // An absent device is made from a record that holds just the number and three flags, the rest
    // being zero. The new object comes back through the caller's pointer.
    if (*device == nullptr) {
        LHDVI record{};
        record.ulDevId = static_cast<int32_t>(number);
        record.eCFFlag = LIST_YES;
        record.eMultExpFlag = 'N';
        record.eGroupDevFlag = 'N';
        HDev_updateFromLHDVI(device, &record);
    }
    HObj_check(*device, TYPE_HDEV);
    // The placeholder mark is set on a device that already existed as well as on a new one, so the
    // old status is saved for undo first.
    undo_save(&(*device)->hdr);
    (*device)->wStatus |= HOBJS_CF_PLACEHOLDER;
}

// Links a device to its control units, or a CHPID or esoteric to its devices. Any other object
// code returns 0 with nothing linked. A refusal stops at the failing entry, and the links or
// triples made for the entries before it remain.
int32_t hiLinks_fromCII(tagHOBJ* owner, const LHCII* list, OCL* triples, bool linkNow)
{
    checkListMode(owner, list, triples, linkNow);
    for (uint32_t i = 0; i < list->ulCount; ++i) {
        const uint32_t number = list->aEntries[i].ulNr;
        RHKey key;
        tagHOBJ* target = nullptr;
        if (list->lObjCode == HRB_PCU) {
            if (!listIsA(owner, TYPE_HDEV))
                return listRefused(HI_RC_UNEXPECTED_OUTPUT, "CII", "control units of no device", number);
            RHKey_cu(key, number);
            target = listFind(key);
        } else if (list->lObjCode == HRB_DEV) {
            if (!listIsA(owner, TYPE_HCHPID) && !listIsA(owner, TYPE_HESOTERIC))
                return listRefused(HI_RC_UNEXPECTED_OUTPUT, "CII", "devices of no CHPID or esoteric", number);
            RHKey_dev(key, number);
            target = listFind(key);
            if (listIsA(owner, TYPE_HCHPID)) {
                auto* device = reinterpret_cast<tagHDEV*>(target);
                // For a CHPID an absent device is no error, as it is created here. The absence
                // test below therefore refuses just control units and the devices of an esoteric.
                hiLinks_provideCFDevice(&device, number);
                target = reinterpret_cast<tagHOBJ*>(device);
            }
        } else {
            return 0;
        }
        if (target == nullptr)
            return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CII", "object absent", number);
        if (const int32_t rc = linkTarget(owner, target, 0, triples, linkNow))
            return rc;
    }
    return 0;
}

// Links an owner to the partitions or CHPIDs of one processor, or to the ports of one switch. The
// list's head names the container once and the entries are looked up inside it. An owner of a kind
// the code does not fit ends the call with 0, without a trace.
int32_t hiLinks_fromCXI(tagHOBJ* owner, const LHCXI* list, OCL* triples, bool linkNow)
{
    checkListMode(owner, list, triples, linkNow);
    const int32_t code = list->lObjCode;
    if (code != HRB_PART && code != HRB_CHPID && code != HRB_PORT)
        return 0;
    const ListText procId(list->szKey);
    RHKey key;
    tagHCP* container = nullptr;
    // For ports the head's number is the switch number; the processor id in szKey is not used. The
    // container stays null on this path, and only the partition and CHPID branches read it.
    if (code == HRB_PORT) {
        RHKey_switch(key, list->ulKeyNr);
        if (!listIsA(listFind(key), TYPE_HSWITCH))
            return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CXI", "switch absent", list->ulKeyNr);
    } else {
        RHKey_proc(key, procId.text);
        tagHOBJ* proc = listFind(key);
        if (!listIsA(proc, TYPE_HPROC))
            return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CXI", "processor absent", 0);
        // Such a processor's lists name their channel subsystem ("CX2").
        if (HProc_isXMP(reinterpret_cast<tagHPROC*>(proc)))
            return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CXI", "processor of several channel subsystems", 0);
        container = reinterpret_cast<tagHCP*>(proc);
    }
    for (uint32_t i = 0; i < list->ulCount; ++i) {
        const LHCX2ENTRY& entry = list->aEntries[i];
        uint32_t qualifier = 0;
        if (code == HRB_PART) {
            if (!listIsA(owner, TYPE_HCHPID) && !listIsA(owner, TYPE_HDEV))
                return 0;
            RHKey_part(key, procId.text, ListText(entry.szName).text, HCP_getCSId(container), 0);
            // The entry's number serves as the qualifier of a CHPID-partition link; the partition
            // itself is found by name.
            qualifier = entry.ulNr;
        } else if (code == HRB_CHPID) {
            if (!listIsA(owner, TYPE_HCHPID) && !listIsA(owner, TYPE_HPORT))
                return 0;
            RHKey_chpid(key, procId.text, entry.ulNr, HCP_getCSId(container));
        } else {
            if (!listIsA(owner, TYPE_HCU) && !listIsA(owner, TYPE_HPORT))
                return 0;
            RHKey_port(key, list->ulKeyNr, entry.ulNr);
        }
        // Peers are two objects of the same kind, CHPID with CHPID or port with port. A port that
        // names a CHPID is not one, so an absent CHPID refuses the list there.
        const bool peer =
            (code == HRB_CHPID && listIsA(owner, TYPE_HCHPID)) || (code == HRB_PORT && listIsA(owner, TYPE_HPORT));
        if (const int32_t rc = linkFound(owner, key, qualifier, triples, linkNow, "CXI", entry.ulNr, peer))
            return rc;
    }
    return 0;
}

// Does the work of hiLinks_fromCXI for processors with or without channel subsystems, and for
// partitions and CHPIDs only. The caller's partition list helps to give a partition key its image
// number.
int32_t hiLinks_fromCX2(tagHOBJ* owner, const LHCX2* list, OCL* triples, bool linkNow, OCL partitions)
{
    checkListMode(owner, list, triples, linkNow);
    char text[OBU_NAME_MAX];
    obuTrace(TRACE_CX2, __FILE__, __LINE__, "(%s) lpHObjLinkSource=%s", "newLinksFromCX2",
             obuGetObjectName(text, owner));
    obuTrace(TRACE_CX2, __FILE__, __LINE__, "(%s) lpLHCX2=%s", "newLinksFromCX2", ListText(list->szKey).text);
    const int32_t code = list->lObjCode;
    if (code != HRB_PART && code != HRB_CHPID)
        return 0;
    const ListText procId(list->szKey);
    tagHPROC* proc = hiHProc_find(procId.text);
    if (proc == nullptr)
        return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CX2", "processor absent", 0);
    auto* container = reinterpret_cast<tagHCP*>(proc);
    // With several channel subsystems the head's number picks one, which must be in the model.
    // Otherwise the processor itself is the container and that number is ignored.
    if (HProc_isXMP(proc)) {
        RHKey key;
        RHKey_cs(key, procId.text, list->ulKeyNr);
        tagHOBJ* cs = listFind(key);
        if (!listIsA(cs, TYPE_HCS))
            return listRefused(HI_RC_UNEXPECTED_OBJECT_ID, "CX2", "channel subsystem absent", list->ulKeyNr);
        container = reinterpret_cast<tagHCP*>(cs);
    }
    const uint32_t cssId = HCP_getCSId(container);
    for (uint32_t i = 0; i < list->ulCount; ++i) {
        const LHCX2ENTRY& entry = list->aEntries[i];
        RHKey key;
        uint32_t qualifier = 0;
        if (code == HRB_PART) {
            if (!listIsA(owner, TYPE_HCHPID) && !listIsA(owner, TYPE_HDEV))
                return 0;
            const ListText name(entry.szName);
            uint32_t image = 0;
            for (int32_t k = 0; k < ocl_size(partitions); ++k) {
                const auto* part = reinterpret_cast<const tagHPART*>(ocl_at(partitions, k));
                // A partition name can recur in another channel subsystem or processor, so all
                // three must agree before the image number is taken. With no match the image stays
                // 0, and the key is built with that.
                if (part->ulCssId == cssId && part->lpHProc == proc && strncmp(part->szName, name.text, 8) == 0) {
                    image = part->ulImageNum;
                    break;
                }
            }
            RHKey_part(key, procId.text, name.text, cssId, image);
            qualifier = entry.ulNr;
        } else {
            if (!listIsA(owner, TYPE_HCHPID) && !listIsA(owner, TYPE_HPORT))
                return 0;
            RHKey_chpid(key, procId.text, entry.ulNr, cssId);
        }
        const bool peer = code == HRB_CHPID && listIsA(owner, TYPE_HCHPID);
        if (const int32_t rc = linkFound(owner, key, qualifier, triples, linkNow, "CX2", entry.ulNr, peer))
            return rc;
    }
    return 0;
}

// Finds the CHPID named by the list's first entry without linking anything. Unlike hiLinks_fromCX2
// it treats a missing processor, channel subsystem or CHPID as a plain null result and traces no
// refusal.
tagHCHPID* hiLinks_firstChpidOfCX2(tagHOBJ* owner, const LHCX2* list)
{
    LOCALASSERT(list != nullptr);
    // The count has to be tested before the first entry is read further down.
    if (!listIsA(owner, TYPE_HCHPID) || list->lObjCode != HRB_CHPID || list->ulCount == 0)
        return nullptr;
    const ListText procId(list->szKey);
    tagHPROC* proc = hiHProc_find(procId.text);
    if (proc == nullptr)
        return nullptr;
    uint32_t cssId = 0;
    if (HProc_isXMP(proc)) {
        RHKey key;
        RHKey_cs(key, procId.text, list->ulKeyNr);
        if (!listIsA(listFind(key), TYPE_HCS))
            return nullptr;
        // The id is taken from the head only for a processor of several channel subsystems; for
        // others the key uses 0.
        cssId = list->ulKeyNr;
    }
    RHKey key;
    RHKey_chpid(key, procId.text, list->aEntries[0].ulNr, cssId);
    tagHOBJ* chpid = listFind(key);
    return listIsA(chpid, TYPE_HCHPID) ? reinterpret_cast<tagHCHPID*>(chpid) : nullptr;
}
