// The LP and OS groups on the host: read from the host's group replies
// (every record checked to lie whole within the reply, a group's member
// records counted against the number it names), changed through the host
// update engine, and restored after a partial refusal.
#include "main/nubo/nubogroups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hifind.h"
#include "hi/hiupko.h"
#include "hi/hopsys.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "main/filmain.h"
#include "main/nubo/nuborecords.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// The buffer holds NUBO_GROUP_DESCRIPTION_LEN characters and a terminator, so width must not
// exceed that. The text is copied out of the reply, which lets a record's strings outlive the
// reply's memory.
std::string field(const uint8_t* at, uint32_t width)
{
    char text[NUBO_GROUP_DESCRIPTION_LEN + 1];
    nuboRec_text(text, at, width);
    return text;
}

// The result is false in every case, so that the walk can trace a refusal and fail in one return
// statement.
bool badGroupData(const char* what, uint64_t offset)
{
    nuboTrace("group reply refused: %s at offset %llu", what, static_cast<unsigned long long>(offset));
    return false;
}

// Owned by the main window's last active pop-up.
void showFailure(int32_t rc)
{
    diDisplayHIError(nullptr, static_cast<uint32_t>(rc));
}

// The buffer at out needs width + 1 bytes. Text longer than width is cut without notice. With
// width 8, "ABC" copies three bytes and ends at out[3], while a text of ten characters copies
// eight and ends at out[8].
void copyText(char* out, const std::string& text, size_t width)
{
    const size_t n = std::min(text.size(), width);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// Runs one of the model's list-all calls on a local set and hands back its pointers. The vector
// refers to the model's own objects, so members from different calls can be compared by address.
template <class Member> std::vector<Member*> fromSet(int32_t (*allSet)(OCL*))
{
    OclTemplate<Member> set(16);
    allSet(set.getOclRef());
    return set.toVector();
}

} // namespace

// Expects each group record to be followed directly by its member records. The callbacks run
// during the walk, before the rest of the reply has been checked. A false result can therefore
// come after groups and members were already handed over, and the caller must drop what it
// collected.
bool nuboGroupReply_walk(const uint8_t* reply, uint32_t kind, bool firstOnly,
                         const std::function<void(const NuboGroupRecord&)>& onGroup,
                         const std::function<void(const NuboMemberRecord&)>& onMember)
{
    const bool partitions = kind == HRB_LPGROUP;
    const char* memberType = partitions ? "PAI " : "OSI ";
    const uint32_t memberMinimum = partitions ? PAI_MIN : OSI_MIN;
    // A reply without data is a good answer when listing all groups, as there may be none. It is
    // refused when one named group was asked for.
    const bool empty = nuboArea_field(reply, HRB_DATA_NR) == 0;
    // Kept in 64 bits, so that adding a record's 32-bit length does not wrap the offset back into
    // the reply.
    uint64_t at = IOBUF_RECORDS_OFFSET;
    // False both for a record of another type and for one that cannot be had at this offset. The
    // loops below simply stop on it, and the check after them tells a broken record from a proper
    // end.
    const auto recordOf = [&](const char* type) {
        const uint8_t* r = nuboArea_record(reply, at);
        return r != nullptr && nuboRec_is(r, type);
    };
    if (firstOnly && (empty || !recordOf("DAGI")))
        return badGroupData("no group record first", at);
    if (empty)
        return true;
    while (recordOf("DAGI")) {
        // The record is fetched again with its minimum length, since the type test alone does not
        // show that the fields read below are there.
        const uint8_t* dagi = nuboArea_record(reply, at, DAGI_MIN);
        if (dagi == nullptr)
            return badGroupData("a group record too short", at);
        // A count too large for a signed number becomes negative here and is refused after the
        // members are read.
        const NuboGroupRecord group{field(dagi + DAGI_NAME, NUBO_GROUP_NAME_LEN),
                                    field(dagi + DAGI_DESC, NUBO_GROUP_DESCRIPTION_LEN),
                                    static_cast<int32_t>(le_get32(dagi + DAGI_NMEMBERS))};
        onGroup(group);
        // The step is the length the record itself gives, not the minimum, so a longer record is
        // passed over whole.
        at += le_get32(dagi + NUBOREC_LENGTH);
        int64_t read = 0;
        while (recordOf(memberType)) {
            const uint8_t* r = nuboArea_record(reply, at, memberMinimum);
            if (r == nullptr)
                return badGroupData("a member record too short", at);
            // An OS member has only a name; its procId stays empty and its cssId 0.
            NuboMemberRecord member{field(r + (partitions ? PAI_PARTITION : OSI_NAME), NUBO_GROUP_NAME_LEN), "", 0};
            if (partitions) {
                member.procId = field(r + PAI_PROCESSOR, NUBO_GROUP_NAME_LEN);
                member.cssId = le_get32(r + PAI_CSS);
            }
            onMember(member);
            ++read;
            at += le_get32(r + NUBOREC_LENGTH);
        }
        // A group that names 3 members but is followed by 2 member records gives read == 2 and is
        // refused, as is one followed by 4. Without this a cut list would look complete, and an
        // update based on it would connect or disconnect the wrong members.
        if (group.memberCount < 0 || read != group.memberCount)
            return badGroupData("a group whose member records do not match its count", at);
        // Whatever follows the first group is neither read nor checked in this mode.
        if (firstOnly)
            return true;
    }
    // A whole record of some other type also ends the walk and is accepted. Just a record that
    // runs past the end of the reply is refused.
    if (at < nuboArea_end(reply) && nuboArea_record(reply, at) == nullptr)
        return badGroupData("a record not whole within the reply", at);
    return true;
}

// The channel subsystem is written in hexadecimal: procId "P1", cssId 10 and name "LPA" give
// "P1.A.LPA". Kinds other than HRB_LPGROUP show the bare name.
std::string nuboGroupReply_memberText(uint32_t kind, const NuboMemberRecord& member)
{
    if (kind != HRB_LPGROUP)
        return member.name;
    char text[64];
    std::snprintf(text, sizeof text, "%s.%lX.%s", member.procId.c_str(), static_cast<unsigned long>(member.cssId),
                  member.name.c_str());
    return text;
}

const uint32_t NuboLpGroupKind::kind = HRB_LPGROUP;
const uint32_t NuboOsGroupKind::kind = HRB_OSGROUP;

// Goes through the same formatter as the reply records, so a partition reads alike in the list and
// in the trace. Without a processor the first part is empty, as in ".0.LPA".
std::string NuboLpGroupKind::memberText(const tagHPART* member)
{
    return nuboGroupReply_memberText(
        kind, {member->szName, member->lpHProc != nullptr ? member->lpHProc->szProcId : "", member->ulCssId});
}

std::string NuboOsGroupKind::memberText(const tagHOPSYS* member)
{
    return member->szId;
}

// A null result is traced and shown to nobody. Both readers of replies then leave the member out,
// so a group's list can be shorter than the count the host gave for it.
tagHPART* NuboLpGroupKind::find(const NuboMemberRecord& record, const char* groupName)
{
    tagHPART* part = hiHPart_find(record.procId.c_str(), record.cssId, record.name.c_str(), 0);
    if (part == nullptr)
        nuboTrace("unexpected: no HPART found for partition %s in LP group %s",
                  nuboGroupReply_memberText(kind, record).c_str(), groupName);
    return part;
}

tagHOPSYS* NuboOsGroupKind::find(const NuboMemberRecord& record, const char* groupName)
{
    tagHOPSYS* opsys = hiHOpsys_find(record.name.c_str());
    if (opsys == nullptr)
        nuboTrace("unexpected: no HOPSYS found for operating system %s in OS group %s", record.name.c_str(), groupName);
    return opsys;
}

// Gathers the partitions processor by processor and leaves out those named "*", which therefore
// cannot be offered for assignment. all() does not filter them.
std::vector<tagHPART*> NuboLpGroupKind::candidates()
{
    std::vector<tagHPART*> out;
    for (tagHPROC* proc : fromSet<tagHPROC>(HProc_allSet)) {
        OclTemplate<tagHPART> parts(16);
        HProc_HPartSet(proc, parts.getOclRef());
        for (tagHPART* part : parts.toVector())
            if (std::strcmp(part->szName, "*") != 0)
                out.push_back(part);
    }
    return out;
}

std::vector<tagHOPSYS*> NuboOsGroupKind::candidates()
{
    return all();
}

// The sample groups pick their members by position in this list, "*" partitions included.
std::vector<tagHPART*> NuboLpGroupKind::all()
{
    return fromSet<tagHPART>(HPart_allSet);
}

std::vector<tagHOPSYS*> NuboOsGroupKind::all()
{
    return fromSet<tagHOPSYS>(HOpsys_allSet);
}

// The numbers are zero-based positions in all(). CCCGROUP with {2, 3, 4} takes the third to fifth
// partition; where just four exist it gets the third and fourth.
const std::vector<NuboSampleGroup>& NuboLpGroupKind::samples()
{
    static const std::vector<NuboSampleGroup> groups = {
        {"SCGROUPE", "Empty", {}},        {"BBBGROUP", "COM1", {2}},
        {"AAAGROUP", "COM1, SCLM1", {}},  {"CCCGROUP", "SCLM1, SCLM2, SCLM3, SCLM4", {2, 3, 4}},
        {"SCGROUP2", "SCLM1, SCLM2", {}}, {"SCLGROUP", "SCLM1, SCLM3, SCLM4", {1}},
    };
    return groups;
}

const std::vector<NuboSampleGroup>& NuboOsGroupKind::samples()
{
    static const std::vector<NuboSampleGroup> groups = {
        {"OSGROUPx", "Empty", {}},
        {"OSGROUP1", "os group 10", {2}},
        {"OSGROUP4", "os group 01", {1, 2, 5}},
    };
    return groups;
}

// Replaces the whole list, and a failure leaves it empty. Each group is allocated on its own, so
// its address stays the same when the vector grows; the tab's rows rely on that.
template <class Kind> int32_t NuboGroups<Kind>::loadGroups(GroupList& groups)
{
    groups.clear();
    // Without a host to ask, or with no files open, the sample groups stand in and no host call is
    // made.
    if (getRunningStandalone() || !filmain_filesOpen()) {
        const MemberList all = Kind::all();
        for (const NuboSampleGroup& sample : Kind::samples()) {
            auto group = std::make_unique<Group>();
            copyText(group->name, sample.name, NUBO_GROUP_NAME_LEN);
            copyText(group->description, sample.description, NUBO_GROUP_DESCRIPTION_LEN);
            for (size_t n : sample.members)
                if (n < all.size())
                    group->members.push_back(all[n]);
            groups.push_back(std::move(group));
        }
        return 0;
    }
    // The reply belongs to this method once the call returns, and both the failure path and the
    // normal one release it.
    uint8_t* reply = nullptr;
    const auto rc = static_cast<int32_t>(rhIOI_allGroups(&reply, Kind::kind));
    if (nubo_failed(static_cast<uint32_t>(rc)) || reply == nullptr) {
        op_freeMem(reply);
        return -1;
    }
    const bool whole = nuboGroupReply_walk(
        reply, Kind::kind, false,
        [&](const NuboGroupRecord& record) {
            auto group = std::make_unique<Group>();
            copyText(group->name, record.name, NUBO_GROUP_NAME_LEN);
            copyText(group->description, record.description, NUBO_GROUP_DESCRIPTION_LEN);
            groups.push_back(std::move(group));
        },
        [&](const NuboMemberRecord& record) {
            // The walk hands over a group before its members, so the last group added is the one
            // this member belongs to.
            Group& group = *groups.back();
            if (Member* member = Kind::find(record, group.name))
                group.members.push_back(member);
        });
    // The reply can go now, since the records passed to the callbacks hold copies of their text.
    op_freeMem(reply);
    if (whole)
        return 0;
    // Groups added before the walk met the bad record are dropped, so that no partly read list is
    // shown.
    groups.clear();
    showFailure(RH_RC_BAD_HOST_DATA);
    return -1;
}

// Asks the host for one group. The caller's list is replaced after the reply has passed every
// check; on failure it keeps its old contents and the user has been told.
template <class Kind> int32_t NuboGroups<Kind>::readMembers(const char* name, MemberList& members)
{
    uint8_t* reply = nullptr;
    const auto rc = static_cast<int32_t>(rhIOI_getGroup(&reply, name, Kind::kind));
    if (nubo_failed(static_cast<uint32_t>(rc)) || reply == nullptr) {
        // A call that succeeded but brought no reply has no error code of its own to show, so it
        // is reported as bad host data.
        showFailure(nubo_failed(static_cast<uint32_t>(rc)) ? rc : RH_RC_BAD_HOST_DATA);
        op_freeMem(reply);
        return -1;
    }
    MemberList read;
    const bool whole = nuboGroupReply_walk(
        reply, Kind::kind, true, [](const NuboGroupRecord&) {},
        [&](const NuboMemberRecord& record) {
            if (Member* member = Kind::find(record, name))
                read.push_back(member);
        });
    op_freeMem(reply);
    if (!whole) {
        showFailure(RH_RC_BAD_HOST_DATA);
        return -1;
    }
    members = std::move(read);
    return 0;
}

namespace {

// Sends all members in one host call. A disconnect of 0 connects them to the group and 1 takes
// them out of it.
template <class Member>
int32_t connect(const char* name, const std::vector<Member*>& members, uint32_t kind, int32_t disconnect)
{
    OclTemplate<Member> list(static_cast<int32_t>(members.size()));
    for (Member* member : members)
        list.add(member);
    return hi_connectGroup(name, list.getOcl(), kind, disconnect);
}

} // namespace

// Takes two host calls, first the empty group and then its members. If the second is refused the
// new group is deleted again, so that none is left without its members. The result is -1 even when
// that deletion works.
template <class Kind>
int32_t NuboGroups<Kind>::addGroup(const char* name, const char* description, const MemberList& members)
{
    if (const int32_t rc = hi_addGroup(name, description, Kind::kind); nubo_failed(static_cast<uint32_t>(rc))) {
        showFailure(rc);
        return -1;
    }
    if (members.empty())
        return 0;
    if (const int32_t rc = connect(name, members, Kind::kind, 0); nubo_failed(static_cast<uint32_t>(rc))) {
        showFailure(rc);
        Group added;
        copyText(added.name, name, NUBO_GROUP_NAME_LEN);
        // The deletion reads nothing but the name, so a group with only its name filled in will
        // do. It shows its own message if it fails.
        deleteGroup(added);
        return -1;
    }
    return 0;
}

template <class Kind> int32_t NuboGroups<Kind>::deleteGroup(const Group& group)
{
    if (const int32_t rc = hi_delGroup(group.name, Kind::kind); nubo_failed(static_cast<uint32_t>(rc))) {
        showFailure(rc);
        return -1;
    }
    return 0;
}

// Brings the host's members to the wanted list by sending the differences. With A and B on the
// host and B and C wanted, it connects C and then disconnects A. memberCount receives the number
// of members the host holds afterwards, or 0 if that cannot be read; updateGroup needs it to
// restore the description.
template <class Kind>
int32_t NuboGroups<Kind>::reconcileMembers(const Group& group, const MemberList& wanted, int32_t& memberCount)
{
    // The comparison starts from what the host holds now, not from group.members. That also makes
    // this method fit for undoing an update that got only part of the way.
    MemberList current;
    if (readMembers(group.name, current) != 0) {
        memberCount = 0;
        return -1;
    }
    const auto lacking = [](const MemberList& from, const MemberList& in) {
        MemberList out;
        for (Member* member : from)
            if (std::find(in.begin(), in.end(), member) == in.end())
                out.push_back(member);
        return out;
    };
    // Connections first, so that a refused disconnect leaves no member lost.
    const MemberList changes[] = {lacking(wanted, current), lacking(current, wanted)};
    // The index serves twice: it picks the list of changes and is the disconnect flag passed to
    // the host.
    for (int32_t disconnect = 0; disconnect < 2; ++disconnect) {
        const MemberList& change = changes[disconnect];
        if (change.empty())
            continue;
        if (const int32_t rc = connect(group.name, change, Kind::kind, disconnect);
            nubo_failed(static_cast<uint32_t>(rc))) {
            showFailure(rc);
            // The connections may already be in place when the disconnect is refused, so the
            // members are read again to get the true count.
            MemberList held;
            memberCount = readMembers(group.name, held) == 0 ? static_cast<int32_t>(held.size()) : 0;
            return -1;
        }
    }
    memberCount = static_cast<int32_t>(wanted.size());
    return 0;
}

// Changes the description first, then the members. The group in memory is left alone until both
// have succeeded, because its old values are what the restoring below sends back. A refused update
// returns -1 even if everything was restored.
template <class Kind>
int32_t NuboGroups<Kind>::updateGroup(Group& group, const char* description, const MemberList& members)
{
    auto memberCount = static_cast<int32_t>(group.members.size());
    // An unchanged description costs no host call, and then needs no restoring either.
    const bool describe = std::strcmp(description, group.description) != 0;
    if (describe) {
        if (const int32_t rc = hi_updateGroup(group.name, description, static_cast<uint32_t>(memberCount), Kind::kind);
            nubo_failed(static_cast<uint32_t>(rc))) {
            showFailure(rc);
            return -1;
        }
    }
    if (reconcileMembers(group, members, memberCount) == 0) {
        group.members = members;
        if (describe)
            copyText(group.description, description, NUBO_GROUP_DESCRIPTION_LEN);
        return 0;
    }
    // The old description goes back together with the count the failed reconciliation reported, as
    // the number of members may have changed by then.
    if (describe) {
        if (const int32_t rc =
                hi_updateGroup(group.name, group.description, static_cast<uint32_t>(memberCount), Kind::kind);
            nubo_failed(static_cast<uint32_t>(rc))) {
            showFailure(rc);
            char text[160];
            std::snprintf(text, sizeof text,
                          "cannot reverse change of group description (%s --> %s),\nplease adjust manually later",
                          group.description, description);
            gen_messageError(text);
        }
    }
    // The old member list is now the wanted one. If no member was changed, both differences are
    // empty and nothing is sent beyond the read.
    int32_t restored = 0;
    if (reconcileMembers(group, group.members, restored) != 0)
        gen_messageError("cannot reverse change of group members,\nplease adjust manually later");
    return -1;
}

// Members are separated by single blanks, with none before the first; a group without members
// gives an empty text.
template <class Kind> std::string NuboGroups<Kind>::memberColumn(const Group& group)
{
    std::string text;
    for (size_t k = 0; k < group.members.size(); ++k)
        text += (k == 0 ? "" : " ") + Kind::memberText(group.members[k]);
    return text;
}

// The member functions are defined in this source file, so other files can link only to the kinds
// instantiated here. A further kind needs its own line.
template struct NuboGroups<NuboLpGroupKind>;
template struct NuboGroups<NuboOsGroupKind>;
