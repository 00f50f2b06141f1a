/*
 * Keeps the table of channel path types and answers questions about a type code from it. The table
 * starts with built-in rows and is replaced as a whole when the host supplies its own.
 * chpidTypeSet_populatePool turns the rows into type objects in the pool, making the objects first
 * and linking partners second. Questions about abilities and partners by code read the table,
 * while the object lookups and the default frame size read the pool, so a new table shows there
 * only after the pool is populated again.
 */
#include "hi/chpidtype.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/rhcalls.h"
#include "hialloc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kLoadingTypesMsg = 6920;
constexpr int32_t kUnrecognisedTypesMsg = 4270;
constexpr int32_t kBusyCursor = 32514; // the system wait cursor
// Hosts from this level on know every type a configuration file may hold.
constexpr int32_t kLevelAllTypes = 12;
// The name a type object keeps when it is made; the update stores it whole.
constexpr size_t kCreatedNameChars = 4;
// A frame size value is read from at most this many characters.
constexpr size_t kMFSChars = 4;

// The built-in rows in table order: name, code, flags, then the partner
// counts and codes, coupling partners first.
const LHCTQ kBuiltIn[] = {
    {"BL", 1, 0, 0, 0, {}},
    {"BY", 2, 0, 0, 0, {}},
    {"CNC", 3, CHPT_SCTC, 0, 1, {4}},
    {"CTC", 4, CHPT_SCTC, 0, 2, {3, 15}},
    {"CVC", 5, 0, 0, 0, {}},
    {"IOC", 6, 0, 0, 0, {}},
    {"CFR", 7, CHPT_CF_RECEIVER, 1, 0, {8}},
    {"CFS", 8, CHPT_CF_SENDER, 1, 0, {7}},
    {"CBY", 9, 0, 0, 0, {}},
    {"YNK", 10, 0, 0, 0, {}},
    {"ISD", 11, 0, 0, 0, {}},
    {"FC", 14, 0, 0, 0, {}},
    {"FCV", 15, CHPT_SCTC, 0, 1, {4}},
    {"CBR", 17, CHPT_CF_RECEIVER, 1, 0, {18}},
    {"CBS", 18, CHPT_CF_SENDER, 1, 0, {17}},
    {"ICR", 19, CHPT_CF_RECEIVER, 1, 0, {20}},
    {"ICS", 20, CHPT_CF_SENDER, 1, 0, {19}},
    {"OSD", 21, CHPT_OSD_PRIO, 0, 0, {}},
    {"OSE", 22, 0, 0, 0, {}},
    {"OSC", 30, 0, 0, 0, {}},
    {"CIB", 32, CHPT_HCA, 0, 0, {}},
    {"OSM", 34, CHPT_OSD_PRIO, 0, 0, {}},
    {"OSX", 33, CHPT_OSD_PRIO, 0, 0, {}},
};

struct TypeTable {
    // The rows are there from the first use, so lookups work before either create function has
    // run.
    std::vector<LHCTQ, HiAllocator<LHCTQ>> types{std::begin(kBuiltIn), std::end(kBuiltIn)};
    bool fromHost = false;
};

TypeTable& current()
{
    static TypeTable set;
    return set;
}

// Null for a code the table lacks. The pointer refers into the table and must not be kept over a
// reload.
const LHCTQ* find(uint32_t code)
{
    for (const LHCTQ& t : current().types) {
        if (t.ulCode == code)
            return &t;
    }
    return nullptr;
}

bool hasFlags(uint32_t code, uint32_t flags)
{
    const LHCTQ* t = find(code);
    // All the flags asked for must be set, not just one of them; an unknown type has none.
    return t != nullptr && (t->ulFlags & flags) == flags;
}

uint32_t typeOf(const tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    return chpid->ulType;
}

// Every live record of the pool to the callback, in pool order.
template <typename T, typename F> void forEach(OBJTYPEID type, F&& each)
{
    // The lambda captures nothing, so it can be passed as a plain function, and the real callback
    // travels through the data pointer. It returns 1 for each record to keep the walk going, so a
    // caller that wants the first match has to test for that itself.
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            (*static_cast<F*>(data))(reinterpret_cast<T*>(record));
            return 1;
        },
        &each);
}

// The index counts in pool order, from 0, and must be below chpidtype_count().
tagHCHPIDTYPE* typeAt(uint32_t index)
{
    tagHCHPIDTYPE* found = nullptr;
    uint32_t at = 0;
    forEach<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE, [&](tagHCHPIDTYPE* t) {
        if (at++ == index)
            found = t;
    });
    LOCALASSERT(found != nullptr);
    return found;
}

// The first value of the host's frame size list of the type, 0 when the
// type has none or the list cannot be had.
uint32_t defaultMFS(const LHCTQ& description)
{
    // No built-in row carries this flag, so the built-in table never leads to a host call here.
    if ((description.ulFlags & CHPT_MFS) == 0)
        return 0;
    int32_t count = 0;
    if (rh_failed(hiMFSCount_chpidType(description.ulCode, &count)) || count <= 0)
        return 0;
    char text[HI_MFS_TEXT_SIZE] = {};
    LOCALASSERT(!rh_failed(hiNextMFS(text)));
    // The rest of the list is read so that the host's reply is released.
    for (int32_t i = 1; i < count; ++i) {
        // Starts at 1 because the first value is already in text.
        char rest[HI_MFS_TEXT_SIZE];
        LOCALASSERT(!rh_failed(hiNextMFS(rest)));
    }
    // Cuts the text to four characters before conversion: "00648" becomes "0064" and gives 64.
    // Text with no leading number gives 0.
    text[std::min(kMFSChars, sizeof text - 1)] = '\0';
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

// lstrcpyn counts the ending zero, hence the one added to chars; the size of the field is the
// upper limit.
void setName(tagHCHPIDTYPE* type, const char* name, size_t chars)
{
    lstrcpyn(type->szName, name, static_cast<int>(std::min(chars + 1, sizeof type->szName)));
}

// Leaves an existing object alone. Partners are not set yet, since their objects may still be
// missing: CNC names code 4, whose row comes after its own.
void createMissing(const LHCTQ& description)
{
    if (HChpidType_find(description.ulCode) != nullptr)
        return;
    auto* type = reinterpret_cast<tagHCHPIDTYPE*>(undo_saveNew(TYPE_HCHPIDTYPE));
    LOCALASSERT(type != nullptr);
    type->wStatus = HOBJS_INIT;
    setName(type, description.szName, kCreatedNameChars);
    type->ulCode = description.ulCode;
    type->ulFlags = description.ulFlags;
    type->ulDefaultMFS = defaultMFS(description);
}

void update(const LHCTQ& description)
{
    tagHCHPIDTYPE* type = HChpidType_find(description.ulCode);
    LOCALASSERT(type != nullptr);
    // Both partner groups share one array, coupling partners first, so their sum has to fit it.
    const uint32_t partners = description.ulCouplingCount + description.ulCTCCount;
    LOCALASSERT(description.ulCouplingCount <= LHCTQ_MAX_PARTNERS && partners <= LHCTQ_MAX_PARTNERS);
    // Must come before the first field is changed, so that undo can bring the old values back.
    undo_save(&type->hdr);
    setName(type, description.szName, sizeof type->szName - 1);
    type->ulCode = description.ulCode;
    type->ulFlags = description.ulFlags;
    type->ulCouplingCount = description.ulCouplingCount;
    type->ulCTCCount = description.ulCTCCount;
    // Goes over all slots, not just the used ones, so that partners from an earlier, longer list
    // are cleared. CTC has two, codes 3 and 15: slots 0 and 1 are set and the rest become null.
    for (uint32_t i = 0; i < LHCTQ_MAX_PARTNERS; ++i) {
        tagHCHPIDTYPE* partner = nullptr;
        if (i < partners) {
            partner = HChpidType_find(description.aulPartners[i]);
            // Holds only when each partner code has its object, which is why createMissing runs
            // over the whole table first.
            LOCALASSERT(partner != nullptr);
        }
        type->lpPartners[i] = partner;
    }
    type->ulDefaultMFS = defaultMFS(description);
}

// Online on a host that may not know every type of the file: the types
// CHPIDs use that the host's table lacks are named in a warning; true when
// there are none.
bool hostKnowsTheFilesTypes()
{
    // Standalone there is no host to ask, and the first test keeps the second from being made.
    if (getRunningStandalone() || !rh_failed(hi_rhomSupports(kLevelAllTypes)))
        return true;
    OCL unknown = ocl_new(0);
    HChpidType_unrecognisedSet(&unknown);
    std::string names;
    for (int32_t i = 0; i < ocl_size(unknown); ++i) {
        if (i > 0)
            names += ", ";
        names += reinterpret_cast<const tagHCHPIDTYPE*>(ocl_at(unknown, i))->szName;
    }
    const bool none = ocl_size(unknown) == 0;
    ocl_del(unknown);
    if (none)
        return true;
    const char* format = RingString(kUnrecognisedTypesMsg);
    // The format's length still counts its placeholder, so with the names and the ending zero the
    // text fits.
    std::vector<char> text(std::strlen(format) + names.size() + 1);
    std::snprintf(text.data(), text.size(), format, names.c_str());
    MessageBeep(0);
    // A result of 0 means that the box could not be shown, which is treated as running out of
    // memory.
    if (util_appMessageBox(text.data(), MB_OK | MB_ICONEXCLAMATION) == 0)
        fatalErrOutOfMemory();
    return false;
}

} // namespace

// Resets the table only; type objects already in the pool stay as they are.
void chpidTypeSet_createBuiltIn()
{
    TypeTable& set = current();
    set.types.assign(std::begin(kBuiltIn), std::end(kBuiltIn));
    set.fromHost = false;
}

int32_t chpidTypeSet_createFromHOST()
{
    ScopedCursor busy(kBusyCursor);
    msgstack_pushMessage(RingString(kLoadingTypesMsg));
    std::vector<LHCTQ> types;
    const int32_t code = rhCTQ_getAll(&types);
    // Popped before the code is judged, so the message goes away on failure too.
    msgstack_popMessage();
    TypeTable& set = current();
    if (rh_failed(code)) {
        // On failure the rows stay as they were, and only the mark that they are the host's is
        // taken away.
        set.fromHost = false;
        return code;
    }
    // Copied row by row because the two vectors use different allocators and cannot be assigned to
    // each other.
    set.types.assign(types.begin(), types.end());
    set.fromHost = true;
    return code;
}

bool chpidTypeSet_isFromHost()
{
    return current().fromHost;
}

uint32_t chpidTypeSet_count()
{
    return static_cast<uint32_t>(current().types.size());
}

// The reference holds only until the table is next replaced.
const LHCTQ& chpidTypeSet_at(uint32_t index)
{
    LOCALASSERT(index < chpidTypeSet_count());
    return current().types[index];
}

// An unknown code gives an empty text, never null. The text belongs to the table, so it must be
// copied to outlast a reload.
const char* chpidtype_ultoa(uint32_t code)
{
    const LHCTQ* t = find(code);
    return t == nullptr ? "" : t->szName;
}

uint32_t chpidtype_atoul(const char* name)
{
    for (const LHCTQ& t : current().types) {
        // Case does not matter: "cnc" finds CNC and gives 3. The 0 returned for an unknown name is
        // the code of no built-in row.
        if (lstrcmpi(t.szName, name) == 0)
            return t.ulCode;
    }
    return 0;
}

bool HChpidtype_canParticipateInSCTC(uint32_t code)
{
    return hasFlags(code, CHPT_SCTC);
}

bool HChpidtype_canParticipateInMFS(uint32_t code)
{
    return hasFlags(code, CHPT_MFS);
}

bool HChpidtype_canHaveHcaAttributes(uint32_t code)
{
    return hasFlags(code, CHPT_HCA);
}

bool HChpid_isCFreceiverType(const tagHCHPID* chpid)
{
    return hasFlags(typeOf(chpid), CHPT_CF_RECEIVER);
}

bool HChpid_isCFsenderType(const tagHCHPID* chpid)
{
    return hasFlags(typeOf(chpid), CHPT_CF_SENDER);
}

bool HChpid_isPeerCFType(const tagHCHPID* chpid)
{
    // Asks for both roles in one type. CFR has only the receiver's flag and CFS only the sender's,
    // so neither counts as a peer.
    return hasFlags(typeOf(chpid), CHPT_CF_RECEIVER | CHPT_CF_SENDER);
}

bool HChpid_isMFSType(const tagHCHPID* chpid)
{
    return hasFlags(typeOf(chpid), CHPT_MFS);
}

bool HChpid_isOSDPRIOType(const tagHCHPID* chpid)
{
    return hasFlags(typeOf(chpid), CHPT_OSD_PRIO);
}

bool HChpid_isHcaType(const tagHCHPID* chpid)
{
    return hasFlags(typeOf(chpid), CHPT_HCA);
}

bool HChpid_isLurke(const tagHCHPID* chpid)
{
    // Compares the code itself, so the answer does not depend on which table is loaded.
    return typeOf(chpid) == CHPID_TYPE_LURKE;
}

bool HChpid_isCFreceiverTypeForCFsenderType(const tagHCHPID* chpid, uint32_t senderCode)
{
    uint32_t type = typeOf(chpid);
    const LHCTQ* sender = find(senderCode);
    if (sender == nullptr)
        return false;
    // Only the coupling partners at the front of the array are looked at. For sender code 8 that
    // is the single code 7, so a CHPID of type 7 gives true.
    for (uint32_t i = 0; i < sender->ulCouplingCount && i < LHCTQ_MAX_PARTNERS; ++i) {
        if (sender->aulPartners[i] == type)
            return true;
    }
    return false;
}

bool HChpidtype_hasSCTCPartner(uint32_t code, uint32_t partner)
{
    // A type that takes no part in CTC (a fibre-channel source behind a CTC
    // control unit) has no partners rather than failing.
    const LHCTQ* own = find(code);
    // Both types need the flag, but that is not enough: CNC and FCV both have it, yet CNC lists
    // only code 4, so the two are no partners.
    if (own == nullptr || (own->ulFlags & CHPT_SCTC) == 0 || !HChpidtype_canParticipateInSCTC(partner))
        return false;
    // Both partner groups count; a host table may list a type in either.
    uint32_t end = std::min<uint32_t>(own->ulCouplingCount + own->ulCTCCount, LHCTQ_MAX_PARTNERS);
    // The end is capped at the array's size, as a host row's counts are not checked when the table
    // is loaded.
    for (uint32_t i = 0; i < end; ++i) {
        if (own->aulPartners[i] == partner)
            return true;
    }
    return false;
}

bool HChpid_canTalkToCTC(const tagHCHPID* chpid, const tagHCHPID* partner)
{
    // Only the first CHPID's partner list is searched; the other side's list is not consulted.
    return HChpidtype_hasSCTCPartner(typeOf(chpid), typeOf(partner));
}

bool chpidTypeSet_populatePool()
{
    // A file that brought its own type objects keeps them until a host
    // table comes.
    if (!chpidTypeSet_isFromHost() && chpidtype_count() > 0)
        return true;
    // Asked before any object is made or changed, so a refusal leaves the pool as it was.
    if (!hostKnowsTheFilesTypes())
        return false;
    // All objects exist before any partner is resolved.
    for (const LHCTQ& description : current().types)
        createMissing(description);
    for (const LHCTQ& description : current().types)
        update(description);
    return true;
}

// Adds to what the caller's list already holds, and the size returned includes those earlier
// entries.
int32_t HChpidType_allSet(OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set); // proves that the list exists before the walk
    forEach<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE,
                           [&](tagHCHPIDTYPE* t) { *set = ocl_add(*set, reinterpret_cast<intptr_t>(t)); });
    return ocl_size(*set);
}

tagHCHPIDTYPE* HChpidType_find(uint32_t code)
{
    tagHCHPIDTYPE* found = nullptr;
    forEach<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE, [&](tagHCHPIDTYPE* t) {
        // The walk does not stop at a match, so the test for null is what keeps the first object
        // with the code.
        if (found == nullptr && t->ulCode == code)
            found = t;
    });
    return found;
}

int32_t HChpidType_unrecognisedSet(OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    // The codes in use are gathered in a first walk, so that the second can test each type object
    // without going over the CHPIDs again. A type is reported only when a CHPID uses it and the
    // table lacks it; a used code without a type object is not reported.
    std::set<uint32_t, std::less<>, HiAllocator<uint32_t>> used;
    forEach<tagHCHPID>(TYPE_HCHPID, [&](tagHCHPID* c) { used.insert(c->ulType); });
    forEach<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE, [&](tagHCHPIDTYPE* t) {
        if (find(t->ulCode) == nullptr && used.count(t->ulCode) != 0)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(t));
    });
    return ocl_size(*set);
}

uint32_t HChpidType_getNumPartnerTypes(const tagHCHPIDTYPE* type)
{
    LOCALASSERT(type != nullptr && type->hdr.type == TYPE_HCHPIDTYPE);
    return type->ulCouplingCount + type->ulCTCCount;
}

tagHCHPIDTYPE* HChpidType_getPartnerType(const tagHCHPIDTYPE* type, uint32_t index)
{
    // Coupling partners have the lower indexes and CTC partners follow. For the built-in CTC type,
    // with no coupling partners and two CTC partners, index 1 gives the object of code 15.
    LOCALASSERT(index < HChpidType_getNumPartnerTypes(type) && index < LHCTQ_MAX_PARTNERS);
    return type->lpPartners[index];
}

uint32_t chpidtype_count()
{
    uint32_t count = 0;
    forEach<tagHCHPIDTYPE>(TYPE_HCHPIDTYPE, [&](tagHCHPIDTYPE*) { ++count; });
    return count;
}

const char* chpidtype_ultoaByIndex(uint32_t index)
{
    // The name is copied into a ring buffer, so the caller holds no pointer into the pool object.
    char* text = RingString(0);
    lstrcpyn(text, typeAt(index)->szName, RINGSTRING_SIZE);
    return text;
}

uint32_t HChpid_getDefaultMFS(const tagHCHPID* chpid)
{
    // Reads the value stored when the pool was populated, so no host call is made; a type without
    // an object gives 0.
    const tagHCHPIDTYPE* type = HChpidType_find(typeOf(chpid));
    return type == nullptr ? 0 : type->ulDefaultMFS;
}
