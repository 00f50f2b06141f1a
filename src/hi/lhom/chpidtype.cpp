#include "hi/chpidtype.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <plat/text.h>

#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/rhcalls.h"
#include "hialloc.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kLoadingTypesMsg = 6920;
constexpr int32_t kBusyCursor = 32514; // the system wait cursor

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
    std::vector<LHCTQ, HiAllocator<LHCTQ>> types{std::begin(kBuiltIn), std::end(kBuiltIn)};
    bool fromHost = false;
};

TypeTable& current()
{
    static TypeTable set;
    return set;
}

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
    return t != nullptr && (t->ulFlags & flags) == flags;
}

uint32_t typeOf(const tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    return chpid->ulType;
}

} // namespace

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
    msgstack_popMessage();
    TypeTable& set = current();
    if (rh_failed(code)) {
        set.fromHost = false;
        return code;
    }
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

const LHCTQ& chpidTypeSet_at(uint32_t index)
{
    LOCALASSERT(index < chpidTypeSet_count());
    return current().types[index];
}

const char* chpidtype_ultoa(uint32_t code)
{
    const LHCTQ* t = find(code);
    return t == nullptr ? "" : t->szName;
}

uint32_t chpidtype_atoul(const char* name)
{
    for (const LHCTQ& t : current().types) {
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
    return typeOf(chpid) == CHPID_TYPE_LURKE;
}

bool HChpid_isCFreceiverTypeForCFsenderType(const tagHCHPID* chpid, uint32_t senderCode)
{
    uint32_t type = typeOf(chpid);
    const LHCTQ* sender = find(senderCode);
    if (sender == nullptr)
        return false;
    for (uint32_t i = 0; i < sender->ulCouplingCount && i < LHCTQ_MAX_PARTNERS; ++i) {
        if (sender->aulPartners[i] == type)
            return true;
    }
    return false;
}

bool HChpid_canTalkToCTC(const tagHCHPID* chpid, const tagHCHPID* partner)
{
    // A type that takes no part in CTC (a fibre-channel source behind a CTC
    // control unit) has no partners rather than failing.
    const LHCTQ* own = find(typeOf(chpid));
    if (own == nullptr || (own->ulFlags & CHPT_SCTC) == 0)
        return false;
    uint32_t type = typeOf(partner);
    if (!HChpidtype_canParticipateInSCTC(type))
        return false;
    // Both partner groups count; a host table may list a type in either.
    uint32_t end = std::min<uint32_t>(own->ulCouplingCount + own->ulCTCCount, LHCTQ_MAX_PARTNERS);
    for (uint32_t i = 0; i < end; ++i) {
        if (own->aulPartners[i] == type)
            return true;
    }
    return false;
}

bool chpidTypeSet_populatePool()
{
    calllog_record("chpidTypeSet_populatePool");
    return true;
}
