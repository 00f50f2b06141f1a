// The profile keywords, the LP and OS groups and the profile's name, as the
// discovery context reads them from the host.
#include <cstdio>
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nuborecords.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// The key group of the discovery's keywords.
constexpr uint32_t NUBO_KEY_GROUP = 2;

// A text of `length` bytes (at most `width`) of a record.
void lengthText(char* out, size_t size, const uint8_t* field, uint32_t length, uint32_t width)
{
    nuboRec_text(out, size, field, length < width ? length : width);
}

struct GroupKind {
    uint32_t request;
    const char* member;
    uint32_t memberMinimum;
};

constexpr GroupKind GROUP_KINDS[] = {{HRB_LPGROUP, "PAI ", PAI_MIN}, {HRB_OSGROUP, "OSI ", OSI_MIN}};

void memberText(s_NuboGroupMember* member, const uint8_t* record, int kind)
{
    if (kind == NUBO_GROUP_OS) {
        nuboRec_text(member->text, record + OSI_NAME, 8);
        return;
    }
    char partition[9];
    char processor[9];
    nuboRec_text(partition, record + PAI_PARTITION, 8);
    nuboRec_text(processor, record + PAI_PROCESSOR, 8);
    std::snprintf(member->text, sizeof member->text, "%s.%X.%s", processor, le_get32(record + PAI_CSS), partition);
}

} // namespace

int NuboContext::loadPolicies()
{
    deletePolicies();
    uint8_t* reply = nullptr;
    if (nubo_failed(rhIOI_allnltprf(NUBO_KEY_GROUP, &reply)) || reply == nullptr) {
        op_freeMem(reply);
        return -1;
    }
    const uint32_t n = nuboArea_field(reply, HRB_DATA_NR);
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = nuboArea_record(reply, at, PRFI_MIN);
        if (r == nullptr || !nuboRec_is(r, "PRFI")) {
            // A reply the host broke is refused whole.
            nuboTrace("PRFI # %u of %u is not whole in the reply", i + 1, n);
            deletePolicies();
            break;
        }
        auto* p = new s_NuboPrfPolicy;
        nuboRec_text(p->keyword, r + PRFI_KEYWORD, PRFI_KEYWORD_LEN);
        if (r[PRFI_VALUE_LEN] >= 1)
            lengthText(p->value, sizeof p->value, r + PRFI_VALUE, r[PRFI_VALUE_LEN], PRFI_TEXT_LEN);
        if (r[PRFI_HAS_DEFAULT] == 'Y' && r[PRFI_DEFAULT_LEN] != 0)
            lengthText(p->defaultValue, sizeof p->defaultValue, r + PRFI_DEFAULT, r[PRFI_DEFAULT_LEN], PRFI_TEXT_LEN);
        else if (std::strcmp(p->keyword, "AUTO_SUG_LPGROUP") == 0 || std::strcmp(p->keyword, "AUTO_SUG_OSGROUP") == 0)
            std::strcpy(p->defaultValue, "ALL");
        policies_.push_back(p);
        at += le_get32(r + NUBOREC_LENGTH);
    }
    op_freeMem(reply);
    return policies_.empty() ? -1 : 0;
}

const std::vector<s_NuboPrfPolicy*>& NuboContext::explicitPolicies()
{
    explicitPolicies_.clear();
    for (s_NuboPrfPolicy* p : policies_)
        if (p->value[0] != '\0')
            explicitPolicies_.push_back(p);
    return explicitPolicies_;
}

const std::vector<s_NuboPrfPolicy*>& NuboContext::defaultPolicies()
{
    defaultPolicies_.clear();
    for (s_NuboPrfPolicy* p : policies_)
        if (p->value[0] == '\0' && p->defaultValue[0] != '\0')
            defaultPolicies_.push_back(p);
    return defaultPolicies_;
}

std::vector<s_NuboGroup*>& NuboContext::loadGroups(int kind)
{
    LOCALASSERT(kind == NUBO_GROUP_LP || kind == NUBO_GROUP_OS);
    std::vector<s_NuboGroup*>& groups = kind == NUBO_GROUP_LP ? lpGroups_ : osGroups_;
    nubo_deleteAll(groups);
    const GroupKind& k = GROUP_KINDS[kind];
    uint8_t* reply = nullptr;
    if (nubo_failed(rhIOI_allGroups(&reply, k.request)) || reply == nullptr) {
        op_freeMem(reply);
        return groups;
    }
    const uint32_t n = nuboArea_field(reply, HRB_DATA_NR);
    uint64_t at = IOBUF_RECORDS_OFFSET;
    bool refused = false;
    for (uint32_t i = 0; i < n && !refused;) {
        const uint8_t* r = nuboArea_record(reply, at, DAGI_MIN);
        if (r == nullptr || !nuboRec_is(r, "DAGI")) {
            nuboTrace("DAGI expected as record # %u of %u of the groups", i + 1, n);
            refused = true;
            break;
        }
        auto* g = new s_NuboGroup;
        groups.push_back(g);
        nuboRec_text(g->name, r + DAGI_NAME, 8);
        nuboRec_text(g->description, r + DAGI_DESC, 32);
        g->memberCount = le_getI32(r + DAGI_NMEMBERS);
        g->kind = kind;
        at += le_get32(r + NUBOREC_LENGTH);
        ++i;
        // The members follow their group up to the next group or the end.
        for (; i < n; ++i) {
            const uint8_t* m = nuboArea_record(reply, at, NUBOREC_HEADER);
            if (m != nullptr && nuboRec_is(m, "DAGI"))
                break;
            if (m == nullptr || !nuboRec_is(m, k.member) ||
                (m = nuboArea_record(reply, at, k.memberMinimum)) == nullptr) {
                nuboTrace("%s expected as record # %u of %u of the groups", k.member, i + 1, n);
                refused = true;
                break;
            }
            auto* member = new s_NuboGroupMember;
            memberText(member, m, kind);
            g->members.push_back(member);
            at += le_get32(m + NUBOREC_LENGTH);
        }
        if (!refused && static_cast<int64_t>(g->members.size()) != g->memberCount) {
            nuboTrace("group %s names %d members, the reply holds %zu", g->name, g->memberCount, g->members.size());
            refused = true;
        }
    }
    if (refused)
        nubo_deleteAll(groups);
    op_freeMem(reply);
    return groups;
}

const char* NuboContext::profileName()
{
    if (profileName_[0] == '\0') {
        char name[64] = "";
        if (!nubo_failed(rhIOI_NLTProfileName(name)))
            std::snprintf(profileName_, sizeof profileName_, "%s", name);
    }
    return profileName_;
}
