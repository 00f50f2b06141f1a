// The profile keywords, the LP and OS groups and the profile's name, as the
// discovery context reads them from the host.
#include <cstdio>
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nubogroups.h"
#include "main/nubo/nuboprofile.h"
#include "main/nubo/nuborecords.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

// The key group of the discovery's keywords.
constexpr uint32_t NUBO_KEY_GROUP = 2;

} // namespace

int NuboContext::loadPolicies()
{
    deletePolicies();
    uint8_t* reply = nullptr;
    std::vector<NuboPrfiRecord> records;
    const bool read = !nubo_failed(rhIOI_allnltprf(NUBO_KEY_GROUP, &reply)) && reply != nullptr &&
                      nuboProfile_readReply(reply, &records);
    op_freeMem(reply);
    if (!read)
        return -1;
    for (const NuboPrfiRecord& r : records) {
        auto* p = new s_NuboPrfPolicy;
        std::snprintf(p->keyword, sizeof p->keyword, "%s", r.keyword.c_str());
        std::snprintf(p->value, sizeof p->value, "%s", r.value.c_str());
        if (!r.defaultValue.empty())
            std::snprintf(p->defaultValue, sizeof p->defaultValue, "%s", r.defaultValue.c_str());
        else if (r.keyword == "AUTO_SUG_LPGROUP" || r.keyword == "AUTO_SUG_OSGROUP")
            std::strcpy(p->defaultValue, "ALL");
        policies_.push_back(p);
    }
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
    const uint32_t request = kind == NUBO_GROUP_LP ? HRB_LPGROUP : HRB_OSGROUP;
    uint8_t* reply = nullptr;
    if (nubo_failed(rhIOI_allGroups(&reply, request)) || reply == nullptr) {
        op_freeMem(reply);
        return groups;
    }
    const bool whole = nuboGroupReply_walk(
        reply, request, false,
        [&](const NuboGroupRecord& record) {
            auto* g = new s_NuboGroup;
            std::snprintf(g->name, sizeof g->name, "%s", record.name.c_str());
            std::snprintf(g->description, sizeof g->description, "%s", record.description.c_str());
            g->memberCount = record.memberCount;
            g->kind = kind;
            groups.push_back(g);
        },
        [&](const NuboMemberRecord& record) {
            if (groups.empty())
                return;
            auto* member = new s_NuboGroupMember;
            std::snprintf(member->text, sizeof member->text, "%s", nuboGroupReply_memberText(request, record).c_str());
            groups.back()->members.push_back(member);
        });
    // A reply the host broke is refused whole.
    if (!whole)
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
