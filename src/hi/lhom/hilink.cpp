/*
 * Joins and separates pairs of model objects by a rule looked up from their two types. HObjs_link
 * and HObjs_unlink take much the same path: check both objects, put them in rank order, find the
 * LinkRule, log both with undo_save, then switch on the rule's kind to the code that edits arrays,
 * references or counts. Linking also asks linkFits before it logs, so a refused pair leaves both
 * objects untouched. The helpers keep the two sides of a link in agreement, and linking a pair
 * twice changes nothing more. LinkArray hides that a long array may go on in a second field, with
 * g_linkArrayLimit deciding when.
 */
#include "hi/hilink.h"

#include <span>
#include <utility>

#include "hi/chpidtype.h"
#include "hi/hdevostemp.h"
#include "hi/hiframe.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "hidevosrepair.h"
#include "linkrules.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuname.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// How many entries an array may hold before append turns to its continuation.
// hiLinks_setArrayLimit can change it; arrays that are already longer are not split.
uint32_t g_linkArrayLimit = HI_LINK_ARRAY_LIMIT;

constexpr int32_t kLinkTrace = 41200;

// The flag fields hold the character itself, so the comparison is with 'Y' and not with 1.
constexpr uint32_t CF_FLAG_YES = 'Y';

// The offset counts bytes from the start of the object and must be that of a uint32_t field in it.
uint32_t u32At(tagHOBJ* object, uint16_t offset)
{
    return *reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(object) + offset);
}

// Arrays store object addresses as integers, so a link is found by identity and not by key or
// name.
intptr_t v(const tagHOBJ* object)
{
    return reinterpret_cast<intptr_t>(object);
}

// Links are undone newest first, so the search runs from the end. An array
// not made yet holds nothing. The records are read in place, the array
// checked once: a refresh that empties a large configuration unlinks every
// member of its longest arrays oldest first, each a search of the whole array.
int32_t lastIndexOf(const tagVLA* array, intptr_t value)
{
    if (array == nullptr)
        return -1;
    // An array that holds longs is read through vla_get; only the other form is viewed as a run of
    // intptr_t records.
    if (vla_holdsLongs(array)) {
        for (int32_t i = vla_size(array) - 1; i >= 0; --i) {
            if (vla_get(array, i) == value)
                return i;
        }
        return -1;
    }
    const std::span<const intptr_t> records = vla_records(array);
    // The test comes before the decrement: a size of 3 visits 2, 1, 0, and an empty array ends at
    // once, so the unsigned index is never used after wrapping.
    for (size_t i = records.size(); i-- > 0;) {
        if (records[i] == value)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Takes out one entry, the last that matches, and tells whether there was one. A null array counts
// as not holding the value, so vla_remove is not reached for it.
bool removeIfPresent(tagVLA* array, intptr_t value)
{
    const int32_t index = lastIndexOf(array, value);
    if (index < 0)
        return false;
    vla_remove(array, index);
    return true;
}

// The object's array, made now when it may be null until first needed; the
// object is logged already.
tagVLA* madeArray(tagHOBJ* object, uint16_t offset)
{
    // This refers to the pointer inside the object, so assigning the new array stores it there.
    tagVLA*& array = linkArrayAt(object, offset);
    if (array == nullptr)
        array = vla_saveNew(0);
    return array;
}

// An array with its continuation, where it has one.
struct LinkArray {
    tagHOBJ* owner;
    uint16_t array;
    // LINK_NO_FIELD when the array has no continuation; second() then gives null without looking
    // into the object.
    uint16_t continuation;

    tagVLA* first() const { return linkArrayAt(owner, array); }
    tagVLA* second() const { return continuation == LINK_NO_FIELD ? nullptr : linkArrayAt(owner, continuation); }

    // The newest entries are in the continuation: it is searched first.
    bool holds(intptr_t value) const { return lastIndexOf(second(), value) >= 0 || lastIndexOf(first(), value) >= 0; }

    // With a limit of 3, the first three values go to the head and the fourth to the tail, which
    // is made at that moment. Without a continuation the head takes every value and the limit does
    // not apply.
    void append(intptr_t value) const
    {
        tagVLA* head = madeArray(owner, array);
        if (continuation == LINK_NO_FIELD || static_cast<uint32_t>(vla_size(head)) < g_linkArrayLimit) {
            vla_append(head, value);
            return;
        }
        tagVLA* tail = madeArray(owner, continuation);
        // The tail has no continuation of its own, so reaching the limit here is fatal and not a
        // cause for another array.
        LOCALASSERT(static_cast<uint32_t>(vla_size(tail)) < g_linkArrayLimit);
        vla_append(tail, value);
    }

    // False when neither array holds the value.
    bool remove(intptr_t value) const { return removeIfPresent(second(), value) || removeIfPresent(first(), value); }
};

// While this holds, linkFits and checkCFDevice leave out checks that need both ends up to date.
bool inRefresh()
{
    return hi_getHostState() == HISTATE_REFRESH;
}

tagHCHPID* asChpid(tagHOBJ* object)
{
    return reinterpret_cast<tagHCHPID*>(object);
}

void checkCouplingPair(tagHOBJ* first, tagHOBJ* second)
{
    LOCALASSERT(HObjs_isCouplingPair(asChpid(first), asChpid(second)));
}

bool isCFDevice(tagHOBJ* device)
{
    return reinterpret_cast<tagHDEV*>(device)->eCFFlag == CF_FLAG_YES;
}

// A link of the kind was checked when it was made, or in a refresh at its
// collection, once the types are the host's.
void checkCFDevice(tagHOBJ* chpid, tagHOBJ* device)
{
    LOCALASSERT(isCFDevice(device));
    if (!inRefresh())
        LOCALASSERT(HChpid_isCFsenderType(asChpid(chpid)));
}

// The CSS ids of a processor's channel subsystems stay in rising order.
void sortChannelSubsystems(tagHPROC* proc)
{
    // The entries are sorted in a copy and then written back over the same positions, so the array
    // keeps its size and only the order changes.
    OCL list = ocl_new(vla_size(proc->vlaHCSs));
    vla_copyToOcl(proc->vlaHCSs, &list);
    HProc_sortHCSs(list);
    for (int32_t i = 0, n = ocl_size(list); i < n; ++i)
        vla_put(proc->vlaHCSs, i, ocl_at(list, i));
    ocl_del(list);
}

// A member linked to a multi-CSS processor is linked to the processor, and
// the CSS its id names must be there: a record naming one the model lacks
// is the host's bad data.
bool holdsMembersCss(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    if ((rule.flags & LINKF_XMP_CSS) == 0)
        return true;
    // The flag tells which of the two is the member; the other is the processor. The id is read
    // from the member at the offset the rule gives.
    const bool memberFirst = (rule.flags & LINKF_MEMBER_FIRST) != 0;
    auto* proc = reinterpret_cast<tagHPROC*>(memberFirst ? second : first);
    if (!HProc_isXMP(proc))
        return true;
    const uint32_t cssId = u32At(memberFirst ? first : second, rule.cssId);
    // A processor with CSS ids 0 and 1 accepts a member naming 1, while one naming 2 runs through
    // the loop and is traced and refused.
    for (int32_t i = 0, n = vla_size(proc->vlaHCSs); i < n; ++i) {
        auto* css = reinterpret_cast<tagHCS*>(HObj_check(reinterpret_cast<void*>(vla_get(proc->vlaHCSs, i)), TYPE_HCS));
        if (css->ulCssId == cssId)
            return true;
    }
    obuTrace(kLinkTrace, __FILE__, __LINE__, "no CSS %lu on processor %s to link to", static_cast<unsigned long>(cssId),
             proc->szProcId);
    return false;
}

// The result is false in every case, so a check in linkFits can trace and refuse in one return
// statement.
bool refusedLink(const char* why, tagHOBJ* first, tagHOBJ* second)
{
    char firstText[OBU_NAME_MAX];
    char secondText[OBU_NAME_MAX];
    obuTrace(kLinkTrace, __FILE__, __LINE__, "link of %s and %s refused: %s", obuGetObjectName(firstText, first),
             obuGetObjectName(secondText, second), why);
    return false;
}

// What a host's records name may not fit the links the model holds: a member
// another owner holds, an object as its own partner, a partner paired with a
// third. Such a pair is the host's bad data and nothing is linked.
bool linkFits(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    if (rule.kind == LINK_REFERENCE) {
        if (!holdsMembersCss(rule, first, second))
            return false;
        const bool memberFirst = (rule.flags & LINKF_MEMBER_FIRST) != 0;
        const tagHOBJ* reference = linkRefAt(memberFirst ? first : second, rule.ref);
        // A null reference means the member is free, and one that already names this owner means
        // the link exists. Both pass; only a third object is refused.
        if (reference != nullptr && reference != (memberFirst ? second : first))
            return refusedLink("held by another", first, second);
    } else if (rule.kind == LINK_PARTNERS) {
        if (first == second)
            return refusedLink("its own partner", first, second);
        // In a refresh a later end's type may still be the old one.
        if ((rule.flags & LINKF_CF_TYPES) != 0 && !inRefresh() &&
            !HObjs_isCouplingPair(asChpid(first), asChpid(second)))
            return refusedLink("no coupling sender and receiver", first, second);
        const tagHOBJ* mine = linkRefAt(first, rule.ref);
        const tagHOBJ* theirs = linkRefAt(second, rule.ref);
        // Two cases pass: both references null, or each naming the other. If A is free but B
        // already names C, the pair is refused, so linkPartners cannot leave C pointing at a lost
        // partner.
        if ((mine != nullptr || theirs != nullptr) && (mine != second || theirs != first))
            return refusedLink("partnered with another", first, second);
    } else if (rule.kind == LINK_CF_DEVICE && !inRefresh()) {
        // In a refresh the device's record and the CHPID's type may come later.
        if (!isCFDevice(second))
            return refusedLink("no coupling-facility device", first, second);
        if (!HChpid_isCFsenderType(asChpid(first)))
            return refusedLink("no coupling sender", first, second);
    }
    return true;
}

// The member's reference decides whether there is work to do. When it is null the member is
// appended to the owner's array and the reference set; when it is set, the link must already be
// complete on both sides.
void linkReference(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    const bool memberFirst = (rule.flags & LINKF_MEMBER_FIRST) != 0;
    tagHOBJ* owner = memberFirst ? second : first;
    tagHOBJ* member = memberFirst ? first : second;
    const LinkArray array{owner, rule.array, rule.continuation};
    tagHOBJ*& reference = linkRefAt(member, rule.ref);
    if (reference == nullptr) {
        // A null reference should mean that the owner's array lacks the member. The search that
        // proves it covers the whole array, so it is made only for rules that ask for it.
        if ((rule.flags & LINKF_UNIQUE) != 0)
            LOCALASSERT(!array.holds(v(member)));
        array.append(v(member));
        reference = owner;
        // Appending puts the new CSS last, so the order has to be restored after each new link.
        if ((rule.flags & LINKF_SORT_CSS) != 0)
            sortChannelSubsystems(reinterpret_cast<tagHPROC*>(owner));
        return;
    }
    LOCALASSERT(reference == owner);
    LOCALASSERT(array.holds(v(member)));
}

void unlinkReference(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    const bool memberFirst = (rule.flags & LINKF_MEMBER_FIRST) != 0;
    tagHOBJ* owner = memberFirst ? second : first;
    tagHOBJ* member = memberFirst ? first : second;
    // Such links are undone wholly by hiDevOS_unlinkDevice; neither the array nor the reference is
    // touched here.
    if ((rule.flags & LINKF_DEVOS_REPAIR) != 0) {
        hiDevOS_unlinkDevice(reinterpret_cast<tagHDEVOS*>(member), reinterpret_cast<tagHDEV*>(owner));
        return;
    }
    const LinkArray array{owner, rule.array, rule.continuation};
    tagHOBJ*& reference = linkRefAt(member, rule.ref);
    // The reference tells whether the link exists. If it names another owner or none, nothing
    // changes, but the array must not hold the member either.
    if (reference == owner) {
        LOCALASSERT(array.remove(v(member)));
        reference = nullptr;
        return;
    }
    LOCALASSERT(!array.holds(v(member)));
}

// Each object lists the other in an array of its own, and no reference field is involved. Only the
// first object's array can have a continuation.
void linkSet(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    const LinkArray firsts{first, rule.array, rule.continuation};
    const LinkArray seconds{second, rule.otherArray, LINK_NO_FIELD};
    const bool probeFirst = (rule.flags & LINKF_PROBE_FIRST) != 0;
    // Both sides are filled and emptied together, so searching either gives the answer. The flag
    // picks the one to search; the other is searched only to confirm a link that was found.
    const bool linked = probeFirst ? firsts.holds(v(second)) : seconds.holds(v(first));
    if (!linked) {
        firsts.append(v(second));
        seconds.append(v(first));
        return;
    }
    LOCALASSERT(probeFirst ? seconds.holds(v(first)) : firsts.holds(v(second)));
}

void unlinkSet(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    const LinkArray firsts{first, rule.array, rule.continuation};
    const LinkArray seconds{second, rule.otherArray, LINK_NO_FIELD};
    // The first side decides: if it held the entry, the second must give up its own, and if not,
    // the second must not hold one.
    if (firsts.remove(v(second))) {
        LOCALASSERT(seconds.remove(v(first)));
        return;
    }
    LOCALASSERT(!seconds.holds(v(first)));
}

void linkPartners(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    tagHOBJ*& mine = linkRefAt(first, rule.ref);
    tagHOBJ*& theirs = linkRefAt(second, rule.ref);
    // Already linked. Past this point both references are null, because linkFits has refused every
    // other combination.
    if (mine == second)
        return;
    mine = second;
    theirs = first;
}

void unlinkPartners(const LinkRule& rule, tagHOBJ* first, tagHOBJ* second)
{
    // Checked also during a refresh.
    if ((rule.flags & LINKF_CF_TYPES) != 0)
        checkCouplingPair(first, second);
    tagHOBJ*& mine = linkRefAt(first, rule.ref);
    tagHOBJ*& theirs = linkRefAt(second, rule.ref);
    // If the two are not partners this changes nothing, so a partnership with a third object
    // survives the call.
    if (mine == second) {
        LOCALASSERT(theirs == first);
        mine = nullptr;
        theirs = nullptr;
        return;
    }
    LOCALASSERT(theirs != first);
}

void linkTemplate(const LinkRule& rule, tagHOBJ* link, tagHOBJ* temp)
{
    tagHOBJ*& reference = linkRefAt(link, rule.ref);
    // The count rises only when the reference is first set, so linking the same pair twice still
    // counts as one user of the template.
    if (reference == nullptr) {
        reference = temp;
        ++reinterpret_cast<tagHDEVOSTEMP*>(temp)->ulRefCount;
        return;
    }
    LOCALASSERT(reference == temp);
}

void unlinkTemplate(const LinkRule& rule, tagHOBJ* link, tagHOBJ* temp)
{
    tagHOBJ*& reference = linkRefAt(link, rule.ref);
    if (reference != temp)
        return;
    auto* t = reinterpret_cast<tagHDEVOSTEMP*>(temp);
    LOCALASSERT(t->ulRefCount > 0);
    // The template lives as long as something refers to it: a count of 2 falls to 1 and it stays,
    // a count of 1 falls to 0 and it is destroyed. It must not be used after that, so the
    // reference is cleared.
    if (--t->ulRefCount == 0)
        HDevOSTemp_destroy(t);
    reference = nullptr;
}

// The pair in link-rank order; equal ranks keep the order given.
void orderByRank(tagHOBJ*& first, tagHOBJ*& second)
{
    if (linkRank(first->hdr.type) > linkRank(second->hdr.type))
        std::swap(first, second);
}

} // namespace

// Each role of the first must be met by the opposite role of the second. A plain sender needs a
// receiver; a type that counts as both needs a partner that is both as well. A first that is
// neither gives false whatever the second is.
bool HObjs_isCouplingPair(const tagHCHPID* first, const tagHCHPID* second)
{
    const bool sender = HChpid_isCFsenderType(first);
    const bool receiver = HChpid_isCFreceiverType(first);
    return (sender || receiver) && (!sender || HChpid_isCFreceiverType(second)) &&
           (!receiver || HChpid_isCFsenderType(second));
}

// Returns the limit that was in force, so a caller can put it back later. Zero is not accepted.
uint32_t hiLinks_setArrayLimit(uint32_t limit)
{
    LOCALASSERT(limit > 0);
    return std::exchange(g_linkArrayLimit, limit);
}

// Returns 0 for a new link and for one that existed, HI_RC_NO_LINK when the two types have no
// rule, and HI_RC_UNEXPECTED_OBJECT_ID when linkFits refuses the pair. The order of the arguments
// matters only for types of equal rank.
int32_t HObjs_link(void* a, void* b)
{
    tagHOBJ* first = HObj_check(a);
    tagHOBJ* second = HObj_check(b);
    orderByRank(first, second);
    const LinkRule* rule = linkRule_find(first->hdr.type, second->hdr.type);
    if (rule == nullptr)
        return HI_RC_NO_LINK;
    if (!linkFits(*rule, first, second))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
    // Both objects are logged before the first change, since undo needs their old contents.
    // madeArray relies on this as well.
    undo_save(&first->hdr);
    undo_save(&second->hdr);
    switch (rule->kind) {
    case LINK_REFERENCE:
        linkReference(*rule, first, second);
        break;
    case LINK_SET:
        linkSet(*rule, first, second);
        break;
    case LINK_PARTNERS:
        linkPartners(*rule, first, second);
        break;
    case LINK_CF_DEVICE:
        // This kind is one-sided: the device goes into the first object's array and nothing is
        // written to the device.
        vla_appendUnique(madeArray(first, rule->array), v(second));
        break;
    case LINK_TEMPLATE_COUNT:
        linkTemplate(*rule, first, second);
        break;
    case LINK_TEMPLATE_PARM:
        vla_appendUnique(madeArray(first, rule->array), v(second));
        break;
    }
    return 0;
}

// Null on either side is accepted as nothing to undo. Unlike in HObjs_link, a pair of types
// without a rule is fatal here and not a return code.
int32_t HObjs_unlink(void* a, void* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    tagHOBJ* first = HObj_check(a);
    tagHOBJ* second = HObj_check(b);
    orderByRank(first, second);
    const LinkRule* rule = linkRule_find(first->hdr.type, second->hdr.type);
    LOCALASSERT(rule != nullptr);
    undo_save(&first->hdr);
    undo_save(&second->hdr);
    switch (rule->kind) {
    case LINK_REFERENCE:
        unlinkReference(*rule, first, second);
        break;
    case LINK_SET:
        unlinkSet(*rule, first, second);
        break;
    case LINK_PARTNERS:
        unlinkPartners(*rule, first, second);
        break;
    case LINK_CF_DEVICE:
        checkCFDevice(first, second);
        // The array may be missing or lack the device; both are passed over quietly.
        removeIfPresent(linkArrayAt(first, rule->array), v(second));
        break;
    case LINK_TEMPLATE_COUNT:
        unlinkTemplate(*rule, first, second);
        break;
    case LINK_TEMPLATE_PARM:
        removeIfPresent(linkArrayAt(first, rule->array), v(second));
        break;
    }
    return 0;
}

// The links go first, so that no other object is left holding the address of one that is
// destroyed.
int32_t hiHObj_isolateLogicallyAndDestroy(void* object)
{
    HObj_check(object);
    HObj_unlinkAll(object);
    return HObj_destroy(object);
}

int32_t hiRemoveDeletedHObjsFromSet(OCL* set)
{
    LOCALASSERT(set != nullptr);
    // Removal moves the next entry into position i, so i advances only when an entry stays. From
    // A, deleted, deleted, B, position 1 is emptied twice, then B is kept there and the result is
    // 2.
    for (int32_t i = 0; i < ocl_size(*set);) {
        if (HObj_isDeleted(reinterpret_cast<void*>(ocl_at(*set, i))))
            ocl_remove_at(set, i);
        else
            ++i;
    }
    return ocl_size(*set);
}
