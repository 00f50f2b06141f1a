// The discovery's profile and groups, kept in the open UPKO so that a
// change carries them and a backout restores them: the profile keywords as
// "PRFI" records by keyword (a query of one keyword or of a key group, an
// update of one keyword's value and description), the name of the profile
// data set ("DSI "), and the LP and OS groups as "DAGI" records with their
// members behind the host's fields (a get of one or all with the members'
// "PAI " or "OSI " records, an add, update, delete, connect and
// disconnect of members). Names and texts of a request are only data: they
// reach a message as a `%s` argument.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace homprofile {
namespace {

// profileQuery takes scope 4 as "all keywords of the key group" and any other scope as one
// keyword, while groupGet takes 1 as one group and any other scope as all groups of the kind.
// profileUpdate insists on 1.
constexpr uint32_t SCOPE_ONE = 1;
constexpr uint32_t SCOPE_ALL = 4;
constexpr uint32_t QUAL_PROFILE_NAME = 137;

// The smallest "PRFI" record accepted from a request. It has room for exactly one allowed value,
// 328 + 16 = 344; further allowed values make a kept record longer.
constexpr uint32_t PRFI_SIZE = 344;
constexpr uint32_t PRFI_KEYWORD = 8;
constexpr uint32_t PRFI_KEYWORD_LEN = 24;
constexpr uint32_t PRFI_KEYGROUP = 124;
constexpr uint32_t PRFI_KIND = 132;
constexpr uint32_t PRFI_VALUE_LENGTH = 134;
constexpr uint32_t PRFI_VALUE = 136;
constexpr uint32_t PRFI_VALUE_LEN = 64;
constexpr uint32_t PRFI_DESCRIPTION = 264;
constexpr uint32_t PRFI_DESCRIPTION_LEN = 32;
constexpr uint32_t PRFI_ALLOWED_COUNT = 312;
constexpr uint32_t PRFI_ALLOWED = 328;
constexpr uint32_t PRFI_ALLOWED_LEN = 16;

constexpr uint32_t DSI_SIZE = 92;
constexpr uint32_t DSI_NAME = 8;
constexpr uint32_t DSI_NAME_LEN = 54;

// The host's fields alone. The members follow them at 20 bytes each, so a kept group of three
// members is 80 + 3 * 20 = 140 bytes long.
constexpr uint32_t DAGI_SIZE = 80;
constexpr uint32_t DAGI_NAME = 8;
constexpr uint32_t DAGI_DESCRIPTION = 16;
constexpr uint32_t DAGI_DESCRIPTION_LEN = 32;
constexpr uint32_t DAGI_KIND = 48;
constexpr uint32_t DAGI_COUNT = 52;
// Each member behind the host's fields: name, processor id, CSS.
constexpr uint32_t MEMBER_SIZE = 20;
constexpr uint32_t NAME_LEN = 8;

constexpr uint32_t CX2_CODE = 8;
constexpr uint32_t CX2_PROC = 12;
constexpr uint32_t CX2_PATH = 24;
constexpr uint32_t CX2_COUNT = 128;
constexpr uint32_t CX2_NAME = 132;

// The pattern is used as the format itself, so it must be a literal of this code with exactly one
// `%s`. A result of more than 159 characters is cut.
std::string named(const char* pattern, const std::string& name)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, name.c_str());
    return text;
}

// The sizes are compared first because std::equal reads as many characters of the second text as
// the first one has. The casts keep characters above 0x7F from reaching toupper as negative
// numbers, which it does not accept.
bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Looks at the first record only and gives null if it is absent, of another type or too short. A
// caller that gets a record may therefore read each field below the size it asked for. The pointer
// stays good only as long as the request's records do.
const HomRecord* requestRecord(const HomRequest& request, const char* type, uint32_t size)
{
    if (request.records.empty() || std::memcmp(request.records[0].data(), type, 4) != 0 ||
        request.records[0].size() < size)
        return nullptr;
    return &request.records[0];
}

// Gives the record inside the UPKO, not a copy, so an assignment through the pointer changes the
// profile. The keyword must match in case too, unlike the allowed values, which sameText compares.
HomRecord* keyword(HomUpko& upko, const std::string& name)
{
    for (auto& [key, prfi] : upko.families["PRFI"])
        if (trimmedText(prfi.data() + PRFI_KEYWORD, PRFI_KEYWORD_LEN) == name)
            return &prfi;
    return nullptr;
}

HomReply profileQuery(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord* asked = requestRecord(request, "PRFI", PRFI_SIZE);
    if (!asked)
        return HomReply::failed(HOM_FAILED, "a profile query needs a \"PRFI\" record");
    HomReply reply;
    // Only the key-group byte of the asked record counts here. A group without keywords gives a
    // reply without records, whereas an unknown single keyword below is a failure.
    if (hrb32(request.hrb, HRB_SCOPE) == SCOPE_ALL) {
        for (const auto& [key, prfi] : upko->families["PRFI"])
            if (prfi[PRFI_KEYGROUP] == (*asked)[PRFI_KEYGROUP])
                reply.records.push_back(prfi);
        return reply;
    }
    const std::string name = trimmedText(asked->data() + PRFI_KEYWORD, PRFI_KEYWORD_LEN);
    const HomRecord* found = keyword(*upko, name);
    if (!found)
        return HomReply::failed(HOM_FAILED, named("the profile keyword %s is not defined", name));
    reply.records.push_back(*found);
    return reply;
}

// A keyword of kind "E" takes only its allowed values; an empty value
// gives the keyword its default again.
HomReply profileUpdate(HomServer& server, const HomRequest& request)
{
    // Unlike the group changes this does not go through updatable: the case that no change is open
    // is handled here, by the save further down.
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord* sent = requestRecord(request, "PRFI", PRFI_SIZE);
    if (!sent || hrb32(request.hrb, HRB_SCOPE) != SCOPE_ONE)
        return HomReply::failed(HOM_FAILED, "a profile update needs one \"PRFI\" record");
    const std::string name = trimmedText(sent->data() + PRFI_KEYWORD, PRFI_KEYWORD_LEN);
    HomRecord* kept = keyword(*upko, name);
    if (!kept)
        return HomReply::failed(HOM_FAILED, named("the profile keyword %s is not defined", name));
    const std::string value = trimmedText(sent->data() + PRFI_VALUE, PRFI_VALUE_LEN);
    const uint8_t allowed = (*kept)[PRFI_ALLOWED_COUNT];
    // An empty value skips the check so that a keyword can be set back to its default, and a
    // keyword that lists no allowed values takes any text.
    if ((*kept)[PRFI_KIND] == 'E' && !value.empty() && allowed > 0) {
        bool found = false;
        // The count byte alone does not bound the loop; each entry must also end inside the
        // record. In a record of 344 bytes entry 0 ends at 328 + 16 = 344 and is read, entry 1
        // would end at 360 and stops the loop, even if the count is higher.
        for (uint32_t k = 0; k < allowed && PRFI_ALLOWED + (k + 1) * PRFI_ALLOWED_LEN <= kept->size(); ++k)
            found = found ||
                    sameText(trimmedText(kept->data() + PRFI_ALLOWED + k * PRFI_ALLOWED_LEN, PRFI_ALLOWED_LEN), value);
        if (!found)
            return HomReply::failed(HOM_FAILED, named("the value %s is not allowed for the keyword", value));
    }
    // Starts from the kept record so that kind, key group and allowed values stay as they are;
    // only the value, its length and the description come from the request.
    HomRecord updated = *kept;
    putText(updated, PRFI_VALUE, PRFI_VALUE_LEN, value);
    updated[PRFI_VALUE_LENGTH] = static_cast<uint8_t>(value.size());
    std::memcpy(updated.data() + PRFI_DESCRIPTION, sent->data() + PRFI_DESCRIPTION, PRFI_DESCRIPTION_LEN);
    // The new value has to be in the UPKO before saveCommitted runs, so the old record is held
    // here to put back if the save fails. Otherwise a request answered as failed would still have
    // changed the keyword.
    const HomRecord previous = *kept;
    *kept = updated;
    // Outside a change the keyword is kept at once.
    std::string error;
    if (!server.changeOpen() && !server.saveCommitted(error)) {
        *kept = previous;
        return HomReply::failed(HOM_FAILED, error);
    }
    HomReply reply;
    reply.records.push_back(updated);
    return reply;
}

// Answers from the server's settings alone, so it needs no open UPKO.
HomReply profileName(HomServer& server, const HomRequest& request)
{
    if (trimmedText(request.hrb + HRB_OBJ_NAME, HRB_NAME_LEN) != "NLTPROF")
        return HomReply::failed(HOM_FAILED, "only the data set NLTPROF is known");
    HomRecord dsi = blankRecord("DSI ", DSI_SIZE);
    putText(dsi, DSI_NAME, DSI_NAME_LEN, server.settings().profileDataSet);
    // The remaining text fields get empty text. The first begins right behind the name, 8 + 54 =
    // 62, and the last ends at 80 + 10 = 90, inside the 92 bytes.
    putText(dsi, 62, 6, "");
    putText(dsi, 68, 8, "");
    putText(dsi, 76, 3, "");
    putText(dsi, 80, 10, "");
    HomReply reply;
    reply.records.push_back(std::move(dsi));
    return reply;
}

// A group member: a partition (name, processor, CSS) or an OS
// configuration (name only).
struct Member {
    // For an OS configuration proc stays empty and css 0.
    std::string name, proc;
    uint32_t css = 0;
    // Compares all three fields, so partitions of the same name on two processors, or in two
    // channel subsystems, are different members. std::find in groupMembers relies on this.
    bool operator==(const Member&) const = default;
};

std::vector<Member> membersOf(const HomRecord& dagi)
{
    std::vector<Member> out;
    // The record's size decides how many members there are, not the count field. A record of 120
    // bytes has members at 80 and 100; a rest shorter than 20 bytes is passed over.
    for (size_t at = DAGI_SIZE; at + MEMBER_SIZE <= dagi.size(); at += MEMBER_SIZE)
        out.push_back({trimmedText(dagi.data() + at, NAME_LEN), trimmedText(dagi.data() + at + NAME_LEN, NAME_LEN),
                       le_get32(dagi.data() + at + 2 * NAME_LEN)});
    return out;
}

// Builds a new record from the host's fields and the given list, in the list's order; members
// already behind the fields of the passed record are dropped. That record must have at least 80
// bytes.
HomRecord withMembers(const HomRecord& dagi, const std::vector<Member>& members)
{
    HomRecord r(dagi.begin(), dagi.begin() + DAGI_SIZE);
    for (const Member& m : members) {
        r.resize(r.size() + MEMBER_SIZE, 0);
        // Kept as an offset because resize may move the bytes. For the first member the size is
        // now 100, so it starts at 80.
        const uint32_t at = static_cast<uint32_t>(r.size()) - MEMBER_SIZE;
        putText(r, at, NAME_LEN, m.name);
        putText(r, at + NAME_LEN, NAME_LEN, m.proc);
        le_put32(r.data() + at + 2 * NAME_LEN, m.css);
    }
    // The record's own length and the member count must follow each change of the list: two
    // members give 120 and 2.
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    le_put32(r.data() + DAGI_COUNT, static_cast<uint32_t>(members.size()));
    return r;
}

// The record of a member in the UPKO: the "PAI " or "OSI ", or null.
const HomRecord* memberRecord(HomUpko& upko, uint32_t kind, const Member& m)
{
    const bool partition = kind == HRB_LPGROUP;
    for (const auto& [key, r] : upko.families[partition ? "PAI " : "OSI "]) {
        if (trimmedText(r.data() + 8, NAME_LEN) != m.name)
            continue;
        // A configuration is found by its name alone. A partition also needs the same processor
        // and CSS, and the size test makes sure that the four bytes of the CSS at 84 can be read.
        if (!partition ||
            (r.size() >= 88 && trimmedText(r.data() + 16, NAME_LEN) == m.proc && numberAt(r, 84) == m.css))
            return &r;
    }
    return nullptr;
}

// A partition reads as processor, CSS in hexadecimal and name, so LP01 in CSS 1 of PROC1 becomes
// "PROC1.1.LP01".
std::string memberText(uint32_t kind, const Member& m)
{
    if (kind == HRB_OSGROUP)
        return m.name;
    char text[64];
    std::snprintf(text, sizeof text, "%s.%X.%s", m.proc.c_str(), m.css, m.name.c_str());
    return text;
}

// Members whose own record is no longer in the UPKO are left out of the answer, though the kept
// group still lists them. With three members kept and one record gone, the head says length 80 and
// count 2, and two records follow. In an answer with several groups that count tells where the
// next head begins.
void answerGroup(HomUpko& upko, uint32_t kind, const HomRecord& dagi, HomReply& reply)
{
    std::vector<HomRecord> members;
    for (const Member& m : membersOf(dagi))
        if (const HomRecord* r = memberRecord(upko, kind, m))
            members.push_back(*r);
    HomRecord head(dagi.begin(), dagi.begin() + DAGI_SIZE);
    le_put32(head.data() + 4, DAGI_SIZE);
    le_put32(head.data() + DAGI_COUNT, static_cast<uint32_t>(members.size()));
    reply.records.push_back(std::move(head));
    reply.records.insert(reply.records.end(), members.begin(), members.end());
}

std::string groupName(const uint8_t* hrb)
{
    return trimmedText(hrb + HRB_OBJ_NAME, HRB_NAME_LEN);
}

HomReply groupGet(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t kind = request.log.object;
    HomReply reply;
    if (hrb32(request.hrb, HRB_SCOPE) == SCOPE_ONE) {
        const HomRecord* dagi = homGroup(*upko, kind, groupName(request.hrb));
        if (!dagi)
            return HomReply::failed(HOM_FAILED, named("the group %s is not defined", groupName(request.hrb)));
        answerGroup(*upko, kind, *dagi, reply);
        return reply;
    }
    // No group of the kind is not a failure here: the reply just has no records.
    for (const auto& [key, dagi] : upko->families["DAGI"])
        if (numberAt(dagi, DAGI_KIND) == kind)
            answerGroup(*upko, kind, dagi, reply);
    return reply;
}

HomReply groupChange(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint32_t kind = request.log.object;
    const uint32_t function = request.log.function;
    const std::string name = groupName(request.hrb);
    // May be null. Delete and update need the group to exist, add needs it not to.
    HomRecord* kept = homGroup(*upko, kind, name);
    if (function == HRB_DELETE) {
        if (!kept)
            return HomReply::failed(HOM_FAILED, named("the group %s is not defined", name));
        std::string key, error;
        // The key is worked out into its own string before the erase, which destroys the record
        // that kept points to; kept must not be used after it.
        HomStore::keyOf(kept->data(), static_cast<uint32_t>(kept->size()), key, error);
        upko->families["DAGI"].erase(key);
        return HomReply();
    }
    const HomRecord* sent = requestRecord(request, "DAGI", DAGI_SIZE);
    // The group is named twice, in the request block and in the record, and both names must agree.
    // Delete has returned before this and needs no record.
    if (!sent || trimmedText(sent->data() + DAGI_NAME, NAME_LEN) != name || name.empty())
        return HomReply::failed(HOM_FAILED, "a group change needs the group's \"DAGI\" record");
    HomReply reply;
    if (function == HRB_ADD) {
        if (kept)
            return HomReply::failed(HOM_FAILED, named("the group %s is defined already", name));
        // Cut to the host's fields, so members sent along with an add are not taken over; they
        // come in through connect. The kind is set from the request's object, whatever the record
        // says, and withMembers sets length 80 and count 0.
        HomRecord dagi(sent->begin(), sent->begin() + DAGI_SIZE);
        le_put32(dagi.data() + DAGI_KIND, kind);
        dagi = withMembers(dagi, {});
        std::string error;
        if (!HomStore::put(*upko, dagi.data(), static_cast<uint32_t>(dagi.size()), error))
            return HomReply::failed(HOM_FAILED, error);
        return reply;
    }
    if (!kept)
        return HomReply::failed(HOM_FAILED, named("the group %s is not defined", name));
    // An update takes over the description only. Name and kind, by which homGroup finds the group,
    // and the members stay.
    std::memcpy(kept->data() + DAGI_DESCRIPTION, sent->data() + DAGI_DESCRIPTION, DAGI_DESCRIPTION_LEN);
    return reply;
}

// The members a connect or disconnect names: the second object, then one
// per "CX2 " record.
bool namedMembers(const HomRequest& request, uint32_t kind, std::vector<Member>& out, std::string& error)
{
    const uint32_t code = kind == HRB_LPGROUP ? HRB_PART : HRB_OPSYS;
    const uint8_t* hrb = request.hrb;
    if (hrb32(hrb, HRB_SOBJ_CODE) != code) {
        error = "the first member is not of the group's kind";
        return false;
    }
    Member first{trimmedText(hrb + HRB_SOBJ_NAME, HRB_NAME_LEN), "", 0};
    if (code == HRB_PART) {
        // The path's first entry names the processor; the number in the entry after it, one
        // HRB_ENTRY_SIZE further, is the CSS.
        first.proc = trimmedText(hrb + HRB_SOBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
        first.css = hrb32(hrb, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR);
    }
    out.push_back(first);
    for (const HomRecord& r : request.records) {
        // One record that does not fit refuses the whole request, as skipping it would connect or
        // disconnect fewer members than were asked for.
        if (std::memcmp(r.data(), "CX2 ", 4) != 0 || r.size() < CX2_NAME + NAME_LEN || numberAt(r, CX2_CODE) != code ||
            numberAt(r, CX2_COUNT) != 1) {
            error = "a further member is not one whole \"CX2 \" record of the group's kind";
            return false;
        }
        Member m{trimmedText(r.data() + CX2_NAME, NAME_LEN), "", 0};
        if (code == HRB_PART) {
            m.proc = trimmedText(r.data() + CX2_PROC, NAME_LEN);
            m.css = numberAt(r, CX2_PATH + HRB_PATH_NR);
        }
        out.push_back(m);
    }
    return true;
}

HomReply groupMembers(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint32_t kind = request.log.object;
    const std::string name = groupName(request.hrb);
    HomRecord* kept = homGroup(*upko, kind, name);
    if (!kept)
        return HomReply::failed(HOM_FAILED, named("the group %s is not defined", name));
    std::vector<Member> named_;
    std::string error;
    if (!namedMembers(request, kind, named_, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    // The changes are made on this copy and written back after the loop, so a request that fails
    // at its third member leaves the group as it was.
    std::vector<Member> members = membersOf(*kept);
    const bool connect = request.log.function == HRB_CONNECT;
    for (const Member& m : named_) {
        // Searched anew for each member, since push_back and erase make earlier iterators invalid.
        // The list already holds the changes of this request, so a member named twice in one
        // connect is refused the second time as "a member already".
        const auto at = std::find(members.begin(), members.end(), m);
        // Only connect asks for the member's own record; a member whose record is gone can still
        // be disconnected.
        if (connect && !memberRecord(*upko, kind, m))
            return HomReply::failed(HOM_FAILED, named("%s is not defined", memberText(kind, m)));
        if (connect && at != members.end())
            return HomReply::failed(HOM_FAILED, named("%s is a member already", memberText(kind, m)));
        if (!connect && at == members.end())
            return HomReply::failed(HOM_FAILED, named("%s is not a member", memberText(kind, m)));
        if (connect)
            members.push_back(m);
        else
            members.erase(at);
    }
    *kept = withMembers(*kept, members);
    return HomReply();
}

} // namespace
} // namespace homprofile

// The kind is part of the search, so an LP group and an OS group of the same name are told apart.
// The pointer leads into the UPKO's family and is good until that record is erased.
HomRecord* homGroup(HomUpko& upko, uint32_t kind, const std::string& name)
{
    using homprofile::DAGI_KIND;
    for (auto& [key, dagi] : upko.families["DAGI"])
        if (homwire::numberAt(dagi, DAGI_KIND) == kind && homwire::trimmedText(dagi.data() + 8, 8) == name)
            return &dagi;
    return nullptr;
}

void homAddProfileRoutes(HomServer& server)
{
    using namespace homprofile;
    server.route({HRB_QUERY, HRB_NLTPROF, {}, {}, {}, profileQuery});
    server.route({HRB_UPDATE, HRB_NLTPROF, {}, {}, {}, profileUpdate});
    server.route({HRB_QUERY, HRB_DATA, QUAL_PROFILE_NAME, {}, {}, profileName});
    // The handlers read kind and function from the request again, so one handler serves several
    // routes. groupChange takes any function but delete and add as an update, and groupMembers any
    // but connect as a disconnect; a further function routed to them needs its own branch there.
    for (uint32_t kind : {HRB_LPGROUP, HRB_OSGROUP}) {
        server.route({HRB_GET, kind, {}, {}, {}, groupGet});
        for (uint32_t function : {HRB_ADD, HRB_UPDATE, HRB_DELETE})
            server.route({function, kind, {}, {}, {}, groupChange});
        for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
            server.route({function, kind, {}, {}, {}, groupMembers});
    }
}
