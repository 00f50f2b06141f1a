// The LP and OS groups that the autoconfiguration policies name: the
// records a policy tab keeps while the dialog is open, read from the host
// (or the sample groups standalone), and added, changed and deleted on the
// host at once inside the dialog's unit of work. A change the host refuses
// half-way is undone as far as the host lets it. Everything is written once
// and instantiated per kind (NuboLpGroupKind, NuboOsGroupKind).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objs/records_host.h"

constexpr size_t NUBO_GROUP_NAME_LEN = 8;
constexpr size_t NUBO_GROUP_DESCRIPTION_LEN = 32;

// One LP group: its partitions, which the group does not own.
struct s_NuboLpGroup {
    char name[NUBO_GROUP_NAME_LEN + 1] = "";
    char description[NUBO_GROUP_DESCRIPTION_LEN + 1] = "";
    std::vector<tagHPART*> members;
};

// One OS group: its OS configurations, not owned.
struct s_NuboOsGroup {
    char name[NUBO_GROUP_NAME_LEN + 1] = "";
    char description[NUBO_GROUP_DESCRIPTION_LEN + 1] = "";
    std::vector<tagHOPSYS*> members;
};

// A group record and a member record of a group reply, as the host sent
// them (texts without trailing blanks); an OS configuration has a name only.
struct NuboGroupRecord {
    std::string name;
    std::string description;
    int32_t memberCount = 0;
};
struct NuboMemberRecord {
    std::string name;
    std::string procId;
    uint32_t cssId = 0;
};

// Walks a group reply of the kind (HRB_LPGROUP, HRB_OSGROUP): each group
// record with the member records behind it, stopping at the first record
// that is not a group record; `firstOnly` stops after the first group and
// refuses a reply that does not begin with one. False when the host's data
// is bad (a record not whole within the reply, a group whose member records
// do not match its count), traced; the callbacks may have run for what came
// before.
bool nuboGroupReply_walk(const uint8_t* reply, uint32_t kind, bool firstOnly,
                         const std::function<void(const NuboGroupRecord&)>& onGroup,
                         const std::function<void(const NuboMemberRecord&)>& onMember);
// A member as the group lists show it: "%s.%lX.%s" of processor, channel
// subsystem and partition, or the OS configuration's name.
std::string nuboGroupReply_memberText(uint32_t kind, const NuboMemberRecord& member);

// A sample group: its members are the n-th entries of the model's list of
// all partitions (OS configurations), taken only where the list has them.
struct NuboSampleGroup {
    const char* name;
    const char* description;
    std::vector<size_t> members;
};

// What the two kinds differ in.
struct NuboLpGroupKind {
    using Group = s_NuboLpGroup;
    using Member = tagHPART;
    static const uint32_t kind;
    static std::string memberText(const tagHPART* member);
    // The model's partition a member record names, or null (traced).
    static tagHPART* find(const NuboMemberRecord& record, const char* groupName);
    // Partitions of every processor, in processor order, without those
    // named "*".
    static std::vector<tagHPART*> candidates();
    // Every host partition of the model (the sample groups take theirs).
    static std::vector<tagHPART*> all();
    static const std::vector<NuboSampleGroup>& samples();
};

struct NuboOsGroupKind {
    using Group = s_NuboOsGroup;
    using Member = tagHOPSYS;
    static const uint32_t kind;
    static std::string memberText(const tagHOPSYS* member);
    static tagHOPSYS* find(const NuboMemberRecord& record, const char* groupName);
    static std::vector<tagHOPSYS*> candidates();
    static std::vector<tagHOPSYS*> all();
    static const std::vector<NuboSampleGroup>& samples();
};

// The operations on the groups of one kind. Host failures are shown to
// the user (the last active popup of the main window owns the box); every
// operation answers 0 or -1.
template <class Kind> struct NuboGroups {
    using Group = typename Kind::Group;
    using Member = typename Kind::Member;
    using GroupList = std::vector<std::unique_ptr<Group>>;
    using MemberList = std::vector<Member*>;

    // Replaces `groups` by the host's groups, or by the sample groups when
    // the program runs standalone or no configuration file is open. A
    // failed read leaves the list empty and shows nothing; bad host data is
    // shown.
    static int32_t loadGroups(GroupList& groups);
    // The host's current members of the group.
    static int32_t readMembers(const char* name, MemberList& members);
    // Creates the group with its members; a failed connect deletes the
    // group again.
    static int32_t addGroup(const char* name, const char* description, const MemberList& members);
    static int32_t deleteGroup(const Group& group);
    // Brings the host's group to the description and members and, on
    // success, the record too; on failure the host's group is restored as
    // far as it can be and the record stays as it was.
    static int32_t updateGroup(Group& group, const char* description, const MemberList& members);
    // Makes the host's members those wanted (connections first);
    // `memberCount` is then the number the host holds.
    static int32_t reconcileMembers(const Group& group, const MemberList& wanted, int32_t& memberCount);
    // The texts of the group's members joined by one blank.
    static std::string memberColumn(const Group& group);
};

extern template struct NuboGroups<NuboLpGroupKind>;
extern template struct NuboGroups<NuboOsGroupKind>;
