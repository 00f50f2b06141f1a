// The configuration packages of the open UPKO: each a "DPI " record kept by
// its name, its members "DOI " (OS configurations) and "DCI " (processors)
// kept by package and member name. A get of all answers every package with
// its member counts and, behind it, its members; add, update and delete
// change them inside the unit of work, connect and disconnect change the
// members; a size query answers the package with its size; a transmit
// ("PXI ") of a known package with every field the host needs is kept as
// the package's last transmit outside any unit of work and answered with
// the package. Every name and count of a request is checked before the
// first change; a refusal names the record's field that is wrong.
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hi/rhali.h"
#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

// Offsets count from the first byte of a record, so its four-character type sits at 0. The numbers
// at 160, 164 and 168 are little-endian 32-bit values that answered() fills in.
constexpr uint32_t DPI_NAME = 8, DPI_USER = 48, DPI_DATE = 107, DPI_TIME = 117;
constexpr uint32_t DPI_SIZE_AT = 160, DPI_OBJECTS = 164, DPI_CONTENTS = 168;
constexpr uint32_t MEMBER_SIZE = 80, MEMBER_NAME = 8, MEMBER_PACKAGE = 48;
// A list record holds one object code for all its entries, then their count, then the entries 12
// bytes apart. The second entry therefore starts at 16 + 12 = 28.
constexpr uint32_t CII_CODE = 8, CII_COUNT = 12, CII_ENTRIES = 16, CII_ENTRY = 12;
constexpr uint32_t QUERY_SIZE = 13;
// The target name runs from 781 for 44 bytes, and the six volume bytes that transmit() checks
// follow at 825, ending just before the replace flag at 831.
constexpr uint32_t PXI_PACKAGE = 32, PXI_SPACE = 94, PXI_SPACE_LEN = 6, PXI_STATUS = 780, PXI_TARGET = 781;
constexpr uint32_t PXI_TARGET_LEN = 44, PXI_REPLACE = 831;
// Blocks of 4K a package takes on its own and per member.
constexpr uint32_t BLOCKS_BASE = 12, BLOCKS_PER_MEMBER = 4;
// The host's stamp of every change, as the UPKO's description carries one.
constexpr char STAMP_DATE[] = "2026-04-10";
// Both stamps are fixed, so the same requests give the same package bytes whenever they run.
constexpr char STAMP_TIME[] = "12:00";

// Cuts a longer name and fills a shorter one with blanks. The fixed width keeps joined keys apart:
// without it, package "AB" with member "C" and package "A" with member "BC" would share one key.
std::string padded(const std::string& name)
{
    std::string out = name.substr(0, HRB_NAME_LEN);
    out.resize(HRB_NAME_LEN, ' ');
    return out;
}

std::string packageKey(const std::string& name)
{
    return "DPI " + padded(name);
}

// Every code other than HRB_OPSYS comes out as a processor, so a code taken from a request must be
// checked before it gets here, as configure() does.
const char* memberType(uint32_t code)
{
    return code == HRB_OPSYS ? "DOI " : "DCI ";
}

// The package comes before the member name so that a package's members lie side by side in the
// family. membersOf() depends on that order.
std::string memberKey(uint32_t code, const std::string& package, const std::string& name)
{
    return memberType(code) + padded(package) + padded(name);
}

std::string nameAt(const uint8_t* hrb, uint32_t offset)
{
    return trimmedText(hrb + offset, HRB_NAME_LEN);
}

HomReply noUpko()
{
    return HomReply::failed(HOM_FAILED, "no UPKO is open");
}

// For requests that name the package in the request block or in a "DPI " record. transmit() builds
// its own refusal, because there the name stands in another field.
HomReply notDefined(const std::string& name)
{
    return HomReply::refusedField("DPINAME", "PACKAGE " + name + " IS NOT DEFINED");
}

// The members of a package of one kind, in name order.
std::vector<const HomRecord*> membersOf(HomUpko& upko, uint32_t code, const std::string& package)
{
    // The list holds pointers to the kept records, not copies, so a pointer must not be used once
    // its record has been erased.
    std::vector<const HomRecord*> out;
    const std::string from = memberType(code) + padded(package);
    auto& family = upko.families[memberType(code)];
    // Starts at the first key not below the prefix and stops at the first one that lacks it. As
    // the prefix holds the padded name, package "AB" does not pick up the members of "ABC".
    for (auto it = family.lower_bound(from); it != family.end() && it->first.compare(0, from.size(), from) == 0; ++it)
        out.push_back(&it->second);
    return out;
}

// The package as the host answers it: its counts as they stand.
HomRecord answered(HomUpko& upko, const HomRecord& dpi)
{
    // Works on a copy: the kept record still has whatever counts it was stored with, and only the
    // answer shows the computed ones. The record must reach at least 172 bytes, the end of the
    // last number written.
    HomRecord out = dpi;
    const std::string name = trimmedText(dpi.data() + DPI_NAME, HRB_NAME_LEN);
    const auto objects = static_cast<uint32_t>(membersOf(upko, HRB_OPSYS, name).size());
    const auto contents = static_cast<uint32_t>(membersOf(upko, HRB_PROC, name).size());
    le_put32(out.data() + DPI_OBJECTS, objects);
    le_put32(out.data() + DPI_CONTENTS, contents);
    // With two OS configurations and one processor this gives 12 + 4 * 3 = 24 blocks; an empty
    // package still takes 12.
    le_put32(out.data() + DPI_SIZE_AT, BLOCKS_BASE + BLOCKS_PER_MEMBER * (objects + contents));
    return out;
}

HomReply getAll(HomServer& server, const HomRequest&)
{
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return noUpko();
    HomReply reply;
    for (const auto& [key, dpi] : upko->families["DPI "]) {
        reply.records.push_back(answered(*upko, dpi));
        const std::string name = trimmedText(dpi.data() + DPI_NAME, HRB_NAME_LEN);
        // OS configurations go out before processors, each kind in name order, and all of them
        // before the next package.
        for (uint32_t code : {HRB_OPSYS, HRB_PROC})
            for (const HomRecord* member : membersOf(*upko, code, name))
                reply.records.push_back(*member);
    }
    return reply;
}

HomReply querySize(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return noUpko();
    // Another kind of query is refused before the name is looked up, so it gets this answer even
    // for an unknown package.
    if (hrb32(request.hrb, HRB_DPI_QUERY_KIND) != QUERY_SIZE)
        return HomReply::failed(HOM_BAD_INPUT, "a package query asks for its size");
    const std::string name = nameAt(request.hrb, HRB_OBJ_NAME);
    const auto& packages = upko->families["DPI "];
    const auto found = packages.find(packageKey(name));
    if (found == packages.end())
        return notDefined(name);
    HomReply reply;
    reply.records.push_back(answered(*upko, found->second));
    return reply;
}

// Adds (`adding`) or replaces the package the request carries.
HomReply store(HomServer& server, const HomRequest& request, bool adding)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (upko == nullptr)
        return failure;
    // The record count and length are tested before the type is compared, so no byte is read from
    // a record that is absent or too short. The fixed offsets used below rely on the exact length.
    if (request.records.size() != 1 || request.records[0].size() != RH_DPI_SIZE ||
        std::memcmp(request.records[0].data(), "DPI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "the request needs one \"DPI \" record");
    HomRecord dpi = request.records[0];
    const std::string name = trimmedText(dpi.data() + DPI_NAME, HRB_NAME_LEN);
    if (name.empty())
        return HomReply::refusedField("DPINAME", "THE PACKAGE NAME IS REQUIRED");
    if (trimmedText(dpi.data() + DPI_USER, HRB_NAME_LEN).empty())
        return HomReply::refusedField("DPITUSER", "THE TARGET USER ID IS REQUIRED");
    auto& packages = upko->families["DPI "];
    // Looked up before anything is stored, because the assignment below would insert a new package
    // or overwrite an old one without telling them apart.
    const bool known = packages.count(packageKey(name)) != 0;
    if (adding && known)
        return HomReply::refusedField("DPINAME", "PACKAGE " + name + " IS ALREADY DEFINED");
    if (!adding && !known)
        return notDefined(name);
    // The stamps replace any date and time the caller sent, on an add as well as on an update.
    homwire::putText(dpi, DPI_DATE, 10, STAMP_DATE);
    homwire::putText(dpi, DPI_TIME, 5, STAMP_TIME);
    // Only the package's own record is replaced. Its members live in families of their own, so an
    // update leaves them connected.
    packages[packageKey(name)] = dpi;
    HomReply reply;
    reply.records.push_back(answered(*upko, dpi));
    return reply;
}

// The names a list record ("CII ") of the request carries, with their
// object code; false when the record does not hold its entries.
bool listed(const HomRecord& cii, std::vector<std::pair<uint32_t, std::string>>& out)
{
    // The entries are appended to what `out` already holds, so a caller can gather several records
    // into one list. This length check also keeps the subtraction below from going under zero.
    if (cii.size() < CII_ENTRIES || std::memcmp(cii.data(), "CII ", 4) != 0)
        return false;
    const uint32_t code = numberAt(cii, CII_CODE);
    const uint32_t count = numberAt(cii, CII_COUNT);
    // Divides the room instead of multiplying the count, since a huge count times 12 could wrap in
    // 32 bits. A record of 40 bytes has room for (40 - 16) / 12 = 2 entries, so a count of 3 is
    // refused.
    if (count > (cii.size() - CII_ENTRIES) / CII_ENTRY)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        out.emplace_back(code, trimmedText(cii.data() + CII_ENTRIES + i * CII_ENTRY, HRB_NAME_LEN));
    return true;
}

HomReply erase(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (upko == nullptr)
        return failure;
    // The package named in the request block comes first, and the list records add further ones
    // behind it.
    std::vector<std::pair<uint32_t, std::string>> names{{HRB_DPI, nameAt(request.hrb, HRB_OBJ_NAME)}};
    for (const HomRecord& r : request.records)
        if (!listed(r, names))
            return HomReply::failed(HOM_BAD_INPUT, "a package list record does not hold its entries");
    auto& packages = upko->families["DPI "];
    // Every name is looked up before the first erase, so one unknown package refuses the request
    // with nothing removed.
    for (const auto& [code, name] : names)
        if (packages.count(packageKey(name)) == 0)
            return notDefined(name);
    // A name given twice does no harm: the second pass finds neither the package nor any members.
    for (const auto& [code, name] : names) {
        packages.erase(packageKey(name));
        for (uint32_t kind : {HRB_OPSYS, HRB_PROC}) {
            auto& family = upko->families[memberType(kind)];
            // The members are collected before the first one goes, so erasing does not disturb the
            // search. Removing them with the package means that a later package of the same name
            // starts empty.
            for (const HomRecord* member : membersOf(*upko, kind, name))
                family.erase(memberKey(kind, name, trimmedText(member->data() + MEMBER_NAME, HRB_NAME_LEN)));
        }
    }
    return HomReply();
}

// Connects (`connecting`) or disconnects the request's objects: the second
// object and the one each list record names.
HomReply configure(HomServer& server, const HomRequest& request, bool connecting)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (upko == nullptr)
        return failure;
    const std::string package = nameAt(request.hrb, HRB_OBJ_NAME);
    if (upko->families["DPI "].count(packageKey(package)) == 0)
        return notDefined(package);
    std::vector<std::pair<uint32_t, std::string>> objects{
        {hrb32(request.hrb, HRB_SOBJ_CODE), nameAt(request.hrb, HRB_SOBJ_NAME)}};
    for (const HomRecord& r : request.records)
        if (!listed(r, objects))
            return HomReply::failed(HOM_BAD_INPUT, "a package list record does not hold its entries");
    // Holds the keys this request has already asked to connect. The families cannot show a repeat,
    // because nothing is stored until all the objects have passed.
    std::set<std::string> keys;
    for (const auto& [code, name] : objects) {
        // Has to come before the first use of memberType(), which would take an unknown code for a
        // processor.
        if ((code != HRB_OPSYS && code != HRB_PROC) || name.empty())
            return HomReply::failed(HOM_BAD_INPUT, "a package holds OS configurations and processors");
        const std::string key = memberKey(code, package, name);
        const bool member = upko->families[memberType(code)].count(key) != 0;
        // If a new member is listed twice, the first insert succeeds and the second reports a
        // duplicate, which refuses the whole request. A disconnect keeps no such set: a repeated
        // name passes, and its second erase finds nothing.
        if (connecting && (member || !keys.insert(key).second))
            return HomReply::failed(HOM_FAILED, name + " IS ALREADY IN PACKAGE " + package);
        if (!connecting && !member)
            return HomReply::failed(HOM_FAILED, name + " IS NOT IN PACKAGE " + package);
    }
    for (const auto& [code, name] : objects) {
        auto& family = upko->families[memberType(code)];
        if (!connecting) {
            family.erase(memberKey(code, package, name));
            continue;
        }
        // The member record is built here from the names alone; a connect request brings no member
        // records.
        HomRecord member = blankRecord(memberType(code), MEMBER_SIZE);
        homwire::putText(member, MEMBER_NAME, HRB_NAME_LEN, name);
        homwire::putText(member, MEMBER_NAME + HRB_NAME_LEN, 32, "");
        homwire::putText(member, MEMBER_PACKAGE, HRB_NAME_LEN, package);
        family[memberKey(code, package, name)] = member;
    }
    return HomReply();
}

// A transmit request's fields that must not be blank, with the names the
// host gives them.
struct PxiRequired {
    uint32_t offset;
    uint32_t width;
    const char* field;
    const char* message;
};
// The order decides which refusal the caller sees, as the check stops at the first blank field:
// with both the space and the target user blank, PXISPAC is named.
constexpr PxiRequired PXI_REQUIRED[] = {
    {72, 8, "PXITHLQ", "THE HIGH LEVEL QUALIFIER IS REQUIRED"}, {94, 6, "PXISPAC", "THE SPACE IS REQUIRED"},
    {100, 8, "PXIDSC1", "DESCRIPTOR FIELD 1 IS REQUIRED"},      {108, 8, "PXIDSC2", "DESCRIPTOR FIELD 2 IS REQUIRED"},
    {764, 8, "PXITUSER", "THE TARGET USER ID IS REQUIRED"},     {772, 8, "PXITNODE", "THE TARGET NODE ID IS REQUIRED"},
    {781, 44, "PXITUPKO", "THE TARGET UPKO NAME IS REQUIRED"},
};

HomReply transmit(HomServer& server, const HomRequest& request)
{
    // Asks only for an open UPKO, not for an updatable one as the changing handlers do, so a
    // transmit needs no unit of work.
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return noUpko();
    if (request.records.size() != 1 || request.records[0].size() != RH_PXI_SIZE ||
        std::memcmp(request.records[0].data(), "PXI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "the request needs one \"PXI \" record");
    const HomRecord& pxi = request.records[0];
    const std::string name = trimmedText(pxi.data() + PXI_PACKAGE, HRB_NAME_LEN);
    const auto& packages = upko->families["DPI "];
    const auto found = packages.find(packageKey(name));
    if (found == packages.end())
        return HomReply::refusedField("PXIPXID", "PACKAGE " + name + " IS NOT DEFINED");
    for (const PxiRequired& r : PXI_REQUIRED)
        if (trimmedText(pxi.data() + r.offset, r.width).empty())
            return HomReply::refusedField(r.field, r.message);
    const std::string space = trimmedText(pxi.data() + PXI_SPACE, PXI_SPACE_LEN);
    // The table check has already refused a blank space field, which this loop would let through.
    // The unsigned type matters because std::isdigit is undefined for negative values other than
    // EOF.
    for (unsigned char c : space)
        if (!std::isdigit(c))
            return HomReply::refusedField("PXISPAC", "THE SPACE IS NOT A NUMBER OF BLOCKS");
    // The status is a character, '1' for an attended target and '2' for an unattended one. It
    // decides which of the two checks below applies.
    const uint8_t status = pxi[PXI_STATUS];
    if (status != '1' && status != '2')
        return HomReply::refusedField("PXISTAT", "THE TARGET IS NEITHER ATTENDED NOR UNATTENDED");
    if (status == '2' && pxi[PXI_REPLACE] != 'Y' && pxi[PXI_REPLACE] != 'N')
        return HomReply::refusedField("PXIREPL", "REPLACE IS NEITHER Y NOR N");
    // An attended target must leave both the replace flag and the volume blank; either one filled
    // in is refused under the volume's field name.
    if (status == '1' && (pxi[PXI_REPLACE] != ' ' || trimmedText(pxi.data() + PXI_TARGET + PXI_TARGET_LEN, 6) != ""))
        return HomReply::refusedField("PXITVOL", "AN ATTENDED TARGET TAKES NO VOLUME");
    std::string error;
    // Comes after all the checks, so a refused transmit leaves the one kept before as it was. The
    // key carries only the package name, which gives each package a single entry.
    if (!server.keepOutsideChange(pxi, "PXI " + padded(name), error))
        return HomReply::failed(HOM_FAILED, error);
    HomReply reply;
    reply.records.push_back(answered(*upko, found->second));
    return reply;
}

} // namespace

void homAddPackageRoutes(HomServer& server)
{
    server.route({HRB_GET, HRB_DPI, {}, {}, {}, getAll});
    server.route({HRB_QUERY, HRB_DPI, {}, {}, {}, querySize});
    // Add and update share store(), and connect and disconnect share configure(); the small
    // lambdas only fix the flag that tells each pair apart.
    server.route({HRB_ADD, HRB_DPI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return store(s, r, true); }});
    server.route(
        {HRB_UPDATE, HRB_DPI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return store(s, r, false); }});
    server.route({HRB_DELETE, HRB_DPI, {}, {}, {}, erase});
    server.route({HRB_XMIT, HRB_DPI, {}, {}, {}, transmit});
    server.route(
        {HRB_CONNECT, HRB_DPI, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return configure(s, r, true); }});
    server.route({HRB_DISCONNECT, HRB_DPI, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return configure(s, r, false);
                  }});
}
