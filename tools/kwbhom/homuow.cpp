// The session, the units of work on the open UPKO, the data and message
// gets, the updates and gets that every record family shares until the
// request builders bring handlers of their own, and the single gets and
// getlinks (scope 1): the one record of the key the request block names,
// or code 8 when the UPKO has none.
// A CHPID's delete takes its partition and control-unit connections along.
// The ranged device delete names its first device in the request block and
// the others in a "CII " list; each device goes with its attachments
// ("DAI ") and OS definitions ("ODI ") and is answered with one implied
// delete ("IDI "). A copy makes the source's records again under the names
// its record gives the new object (a processor with its channel
// subsystems, partitions and CHPIDs; a channel subsystem with its
// partitions and CHPIDs, also into a new processor of one, and an SMP
// processor's as a new channel subsystem of another; a partition; an
// OS configuration with its EDTs and esoteric groups; an EDT with its
// groups; a group) and answers them as the copy result; a source the UPKO
// lacks, or a target it has already, is refused whole with code 8. A
// processor, channel-subsystem or partition copy follows its mapping
// record: each CHPID (with its partition links) under its new number, one
// without an entry not at all, each partition under its new name; a record
// that maps a CHPID the source lacks, or two onto one number, is refused
// with code 8 before anything is copied.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homcopymap.h"
#include "homlinks.h"
#include "homopsys.h"
#include "homserver.h"
#include "homstatus.h"
#include "homtypes.h"
#include "homwire.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace {

// The record type of each object code's records.
struct Family {
    uint32_t object;
    char type[5];
};
constexpr Family FAMILIES[] = {
    {HRB_PROC, "PRI "}, {HRB_CSS, "CSSI"}, {HRB_PART, "PAI "},     {HRB_CHPID, "CPI "},
    {HRB_PCU, "CUI "},  {HRB_DEV, "DVI "}, {HRB_OPSYS, "OSI "},    {HRB_SWITCH, "SWI "},
    {HRB_PORT, "POI "}, {HRB_EDT, "EDI "}, {HRB_ESOTERIC, "EGI "},
};

const Family* familyOf(uint32_t object)
{
    for (const Family& f : FAMILIES)
        if (f.object == object)
            return &f;
    return nullptr;
}

std::string nameAt(const uint8_t* hrb, uint32_t field)
{
    return trimmedText(hrb + field, HRB_NAME_LEN);
}
std::string pathName(const uint8_t* hrb, uint32_t field, uint32_t entry)
{
    return nameAt(hrb, field + entry * HRB_ENTRY_SIZE + HRB_PATH_NAME);
}
uint32_t pathNumber(const uint8_t* hrb, uint32_t field, uint32_t entry)
{
    return hrb32(hrb, field + entry * HRB_ENTRY_SIZE + HRB_PATH_NR);
}

// A single get: the request it answers (the second object's code where a
// getlink names one) and the key, in the store's form, that its request
// block names.
struct Single {
    uint32_t function;
    uint32_t object;
    uint32_t second;
    char type[5];
    std::string (*key)(const uint8_t* hrb);
};

constexpr Single SINGLES[] = {
    {HRB_GET, HRB_PCU, 0, "CUI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_cu(k, hrb32(h, HRB_OBJ_NR));
         return hostKey(k);
     }},
    {HRB_GET, HRB_DEV, 0, "DVI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_dev(k, hrb32(h, HRB_OBJ_NR));
         return hostKey(k);
     }},
    {HRB_GET, HRB_OPSYS, 0, "OSI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_opsys(k, nameAt(h, HRB_OBJ_NAME).c_str());
         return hostKey(k);
     }},
    {HRB_GET, HRB_EDT, 0, "EDI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_edt(k, pathName(h, HRB_OBJ_PATH, 0).c_str(), nameAt(h, HRB_OBJ_NAME).c_str());
         return hostKey(k);
     }},
    {HRB_GET, HRB_ESOTERIC, 0, "EGI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_esoteric(k, pathName(h, HRB_OBJ_PATH, 0).c_str(), pathName(h, HRB_OBJ_PATH, 1).c_str(),
                        nameAt(h, HRB_OBJ_NAME).c_str());
         return hostKey(k);
     }},
    {HRB_GET, HRB_PORT, 0, "POI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_port(k, pathNumber(h, HRB_OBJ_PATH, 0), hrb32(h, HRB_OBJ_NR));
         return hostKey(k);
     }},
    // Kept under the store's own key: the switch number, then the id.
    {HRB_GET, HRB_SWITCHCON, 0, "SCI ",
     [](const uint8_t* h) {
         std::string key("SCI ");
         key.append(reinterpret_cast<const char*>(h + HRB_OBJ_PATH + HRB_PATH_NR), 4);
         key.append(reinterpret_cast<const char*>(h + HRB_OBJ_NAME), HRB_NAME_LEN);
         return key;
     }},
    {HRB_GETLINK, HRB_PCU, HRB_CHPID, "COI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_cuChpid(k, hrb32(h, HRB_OBJ_NR), pathName(h, HRB_SOBJ_PATH, 0).c_str(), hrb32(h, HRB_SOBJ_NR),
                       pathNumber(h, HRB_SOBJ_PATH, 1));
         return hostKey(k);
     }},
    {HRB_GETLINK, HRB_PCU, HRB_PROC, "CAI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_cuProc(k, hrb32(h, HRB_OBJ_NR), nameAt(h, HRB_SOBJ_NAME).c_str(), pathNumber(h, HRB_SOBJ_PATH, 0));
         return hostKey(k);
     }},
    {HRB_GETLINK, HRB_DEV, HRB_PROC, "DAI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_devProc(k, hrb32(h, HRB_OBJ_NR), nameAt(h, HRB_SOBJ_NAME).c_str(), pathNumber(h, HRB_SOBJ_PATH, 0));
         return hostKey(k);
     }},
    {HRB_GETLINK, HRB_DEV, HRB_OPSYS, "ODI ",
     [](const uint8_t* h) {
         RHKey k;
         RHKey_devOS(k, hrb32(h, HRB_OBJ_NR), nameAt(h, HRB_SOBJ_NAME).c_str());
         return hostKey(k);
     }},
};

HomReply singleGet(HomServer& server, const HomRequest& request)
{
    const uint32_t second = request.log.function == HRB_GETLINK ? hrb32(request.hrb, HRB_SOBJ_CODE) : 0;
    const Single* single = nullptr;
    for (const Single& s : SINGLES)
        if (s.function == request.log.function && s.object == request.log.object && s.second == second)
            single = &s;
    if (!single)
        return HomReply::failed(HOM_FAILED, line("function %u on object %u is not served by this host",
                                                 request.log.function, request.log.object));
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto& records = upko->families[single->type];
    const auto found = records.find(single->key(request.hrb));
    if (found == records.end())
        return HomReply::failed(HOM_FAILED, std::string("the ") + single->type + "record is not defined");
    HomReply reply;
    reply.records.push_back(std::strcmp(single->type, "EGI ") == 0 ? homEsotericHostFields(found->second)
                                                                   : found->second);
    return reply;
}

uint64_t microsecondsNow()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

namespace homcopies {
namespace {

constexpr uint32_t DEVICE_KEY = 8;
constexpr uint32_t DAI_DEVICE = 8;
constexpr uint32_t ODI_DEVICE = 8;
constexpr uint32_t DEVICE_SHIFT = 16;

void dropDevice(HomUpko& upko, const char* type, uint32_t offset, uint32_t device)
{
    auto& records = upko.families[type];
    for (auto it = records.begin(); it != records.end();)
        it = numberAt(it->second, offset) == device ? records.erase(it) : std::next(it);
}

HomReply deleteDevices(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    std::vector<uint32_t> devices{hrb32(request.hrb, HRB_OBJ_NR)};
    if (request.records.size() > 1 || (request.records.size() == 1 && !homListNumbers(request.records[0], devices)))
        return HomReply::failed(HOM_BAD_INPUT, "the device list is not a whole \"CII \" record");
    auto& stored = upko->families["DVI "];
    std::vector<std::string> keys;
    for (uint32_t device : devices) {
        HomRecord probe = blankRecord("DVI ", DEVICE_KEY + 4);
        le_put32(probe.data() + DEVICE_KEY, device);
        keys.push_back(recordKey(probe));
        if (stored.count(keys.back()) == 0)
            return HomReply::failed(HOM_FAILED, line("device %04X is not defined", device >> DEVICE_SHIFT));
    }
    HomReply reply;
    for (size_t i = 0; i < devices.size(); ++i) {
        stored.erase(keys[i]);
        dropDevice(*upko, "DAI ", DAI_DEVICE, devices[i]);
        dropDevice(*upko, "ODI ", ODI_DEVICE, devices[i]);
        reply.records.push_back(impliedDelete(HRB_DEV, devices[i]));
    }
    return reply;
}

// Where a family that names a CHPID keeps its number, processor id and CSS.
struct ChpidNamed {
    const char* type;
    uint32_t cssAt;
};
constexpr uint32_t CHPID_NUMBER = 8;
constexpr uint32_t CHPID_PROC = 12;
constexpr ChpidNamed CHPID_FAMILIES[] = {{"CPI ", 108}, {"CHI ", 32}, {"COI ", 36}};

bool namesChpid(const HomRecord& record, uint32_t cssAt, const std::string& proc, uint32_t css, uint32_t chpid)
{
    return record.size() >= cssAt + 4 && numberAt(record, CHPID_NUMBER) == chpid &&
           trimmedText(record.data() + CHPID_PROC, HRB_NAME_LEN) == proc && numberAt(record, cssAt) == css;
}

// A CHPID named by the request block goes with its partition and control
// unit connections; the host reports no implied change for them.
HomReply deleteChpid(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const std::string proc = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    const uint32_t css = hrb32(request.hrb, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR);
    const uint32_t chpid = hrb32(request.hrb, HRB_OBJ_NR);
    bool found = false;
    for (const auto& [key, record] : upko->families["CPI "])
        found = found || namesChpid(record, CHPID_FAMILIES[0].cssAt, proc, css, chpid);
    if (!found)
        return HomReply::failed(HOM_FAILED, line("CHPID %02X is not defined", chpid));
    for (const ChpidNamed& family : CHPID_FAMILIES) {
        auto& records = upko->families[family.type];
        for (auto it = records.begin(); it != records.end();)
            it = namesChpid(it->second, family.cssAt, proc, css, chpid) ? records.erase(it) : std::next(it);
    }
    return HomReply();
}

// What names a copied object: the fields of its kinds, where each family
// keeps them (0: the family has no such field).
enum Kind { PROC, CSS, PART_NAME, OPSYS, EDT, ESOTERIC_NAME, KINDS };
struct Named {
    const char* type;
    uint32_t at[KINDS];
};
constexpr Named NAMED[] = {
    {"PRI ", {8, 0, 0, 0, 0, 0}},    {"CSSI", {12, 8, 0, 0, 0, 0}},   {"PAI ", {16, 84, 8, 0, 0, 0}},
    {"CPI ", {12, 108, 0, 0, 0, 0}}, {"OSI ", {0, 0, 0, 8, 0, 0}},    {"EDI ", {0, 0, 0, 12, 8, 0}},
    {"EGI ", {0, 0, 0, 16, 24, 8}},  {"CHI ", {12, 32, 20, 0, 0, 0}},
};
constexpr uint32_t WIDTH[KINDS] = {HRB_NAME_LEN, 4, HRB_NAME_LEN, HRB_NAME_LEN, 2, HRB_NAME_LEN};

const Named* namedOf(const std::string& type)
{
    for (const Named& n : NAMED)
        if (type == n.type)
            return &n;
    return nullptr;
}

// The values of some kinds: a text without its padding, or a number's bytes.
using Values = std::map<Kind, std::string>;

std::string valueAt(const HomRecord& record, Kind kind, uint32_t at)
{
    if (record.size() < at + WIDTH[kind])
        return {};
    if (kind == CSS)
        return std::string(record.begin() + at, record.begin() + at + 4);
    return trimmedText(record.data() + at, WIDTH[kind]);
}

std::string number(uint32_t value)
{
    uint8_t bytes[4];
    le_put32(bytes, value);
    return std::string(bytes, bytes + 4);
}

bool matches(const HomRecord& record, const Named& family, const Values& values)
{
    for (const auto& [kind, value] : values)
        if (family.at[kind] == 0 || valueAt(record, kind, family.at[kind]) != value)
            return false;
    return true;
}

void rewrite(HomRecord& record, const Named& family, const Values& values)
{
    for (const auto& [kind, value] : values) {
        const uint32_t at = family.at[kind];
        if (at == 0 || record.size() < at + WIDTH[kind])
            continue;
        if (kind == CSS)
            std::memcpy(record.data() + at, value.data(), 4);
        else
            putText(record, at, WIDTH[kind], value);
    }
}

std::string hrbName(const uint8_t* hrb, uint32_t field)
{
    return trimmedText(hrb + field, HRB_NAME_LEN);
}
std::string sourcePathName(const uint8_t* hrb, uint32_t entry)
{
    return hrbName(hrb, HRB_SOBJ_PATH + entry * HRB_ENTRY_SIZE + HRB_PATH_NAME);
}

// One kind of copy: the families copied and the object that must exist as
// its source (the first family's, unless named).
struct CopyKind {
    uint32_t object;
    const char* target; // the type of the record that names the new object
    std::vector<const char*> families;
    const char* sourceType;
};

// The source's values as the request block names them.
Values sourceValues(const uint8_t* hrb, uint32_t object)
{
    switch (object) {
    case HRB_PROC:
        return {{PROC, hrbName(hrb, HRB_SOBJ_NAME)}};
    case HRB_PART:
        return {{PROC, sourcePathName(hrb, 0)},
                {CSS, number(hrb32(hrb, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR))},
                {PART_NAME, hrbName(hrb, HRB_SOBJ_NAME)}};
    case HRB_CSS:
        return {{PROC, sourcePathName(hrb, 0)}, {CSS, number(hrb32(hrb, HRB_SOBJ_NR))}};
    case HRB_OPSYS:
        return {{OPSYS, hrbName(hrb, HRB_SOBJ_NAME)}};
    case HRB_EDT:
        return {{OPSYS, sourcePathName(hrb, 0)}, {EDT, hrbName(hrb, HRB_SOBJ_NAME)}};
    default: // HRB_ESOTERIC
        return {{OPSYS, sourcePathName(hrb, 0)},
                {EDT, sourcePathName(hrb, 1)},
                {ESOTERIC_NAME, hrbName(hrb, HRB_SOBJ_NAME)}};
    }
}

// Where a record of the CHPIDs' families names its CHPID and partition.
struct ChpidFields {
    const char* type;
    uint32_t cssAt;
    uint32_t partAt; // 0: the family names no partition
};
constexpr ChpidFields CHPID_FIELDS[] = {{"CPI ", 108, 0}, {"CHI ", 32, 20}};
constexpr uint32_t PART_NAME_AT = 8;
constexpr uint32_t CPI_PORT_AT = 224;

const ChpidFields* chpidFieldsOf(const std::string& type)
{
    for (const ChpidFields& f : CHPID_FIELDS)
        if (type == f.type)
            return &f;
    return nullptr;
}

// The mapping record among a copy's records, or null.
const HomRecord* mappingRecord(const HomRequest& request)
{
    for (const HomRecord& record : request.records)
        if (record.size() >= 4 && std::memcmp(record.data(), "SMI ", 4) == 0)
            return &record;
    return nullptr;
}

// Each mapped CHPID must be one of the source's, each new number taken
// once (per channel subsystem when the copy keeps them apart).
std::string mappingError(const HomCopyMap& map, const std::vector<HomRecord>& sourceChpids, bool perCss)
{
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> taken;
    for (const auto& [source, made] : map.chpids) {
        const auto [css, number] = source;
        const uint32_t target = made.number;
        const bool known = std::any_of(sourceChpids.begin(), sourceChpids.end(), [&](const HomRecord& r) {
            return numberAt(r, CHPID_NUMBER) == number && numberAt(r, CHPID_FIELDS[0].cssAt) == css;
        });
        if (!known)
            return line("CHPID %02X of channel subsystem %u is not defined in the source of the copy", number, css);
        const auto [at, fresh] = taken.emplace(std::pair{perCss ? css : 0u, target}, number);
        if (!fresh) {
            char text[96];
            std::snprintf(text, sizeof text, "CHPIDs %02X and %02X are both mapped to CHPID %02X", at->second, number,
                          target);
            return text;
        }
    }
    return {};
}

// A copied record of a mapped copy: its CHPID renumbered and its partition
// renamed as the map says; false when the map leaves its CHPID out.
bool applyMapping(const HomCopyMap& map, const std::string& type, HomRecord& copy, const HomRecord& source)
{
    if (const ChpidFields* fields = chpidFieldsOf(type)) {
        const auto found = map.chpids.find({numberAt(source, fields->cssAt), numberAt(source, CHPID_NUMBER)});
        if (found == map.chpids.end())
            return false;
        const HomCopiedChpid& made = found->second;
        le_put32(copy.data() + CHPID_NUMBER, made.number);
        // A CHPID goes on the port the copy names, or on none.
        if (type == "CPI " && copy.size() >= CPI_PORT_AT + 4) {
            if (made.onPort)
                homSetChpidPort(copy, made.switchNum, made.port);
            else
                le_put32(copy.data() + CPI_PORT_AT, 0);
        }
    }
    const uint32_t partAt = type == "PAI " ? PART_NAME_AT : chpidFieldsOf(type) ? chpidFieldsOf(type)->partAt : 0;
    if (partAt != 0 && copy.size() >= partAt + HRB_NAME_LEN)
        if (const auto renamed = map.partitions.find(trimmedText(source.data() + partAt, HRB_NAME_LEN));
            renamed != map.partitions.end())
            putText(copy, partAt, HRB_NAME_LEN, renamed->second);
    return true;
}

HomReply copyObject(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty() || request.records[0].size() < 8)
        return HomReply::failed(HOM_BAD_INPUT, "a copy carries the record of its new object");
    const HomRecord& target = request.records[0];
    const std::string targetType(target.begin(), target.begin() + 4);
    const uint32_t object = request.log.object;
    // A processor made from a channel subsystem takes its partitions and
    // CHPIDs into its own, only, subsystem.
    const bool intoProcessor = object == HRB_CSS && targetType == "PRI ";
    static const CopyKind KINDS_OF_COPY[] = {
        {HRB_PROC, "PRI ", {"PRI ", "CSSI", "PAI ", "CPI "}, "PRI "},
        {HRB_PART, "PAI ", {"PAI "}, "PAI "},
        {HRB_CSS, "CSSI", {"CSSI", "PAI ", "CPI "}, "PRI "},
        {HRB_OPSYS, "OSI ", {"OSI ", "EDI ", "EGI "}, "OSI "},
        {HRB_EDT, "EDI ", {"EDI ", "EGI "}, "EDI "},
        {HRB_ESOTERIC, "EGI ", {"EGI "}, "EGI "},
    };
    const CopyKind* kind = nullptr;
    for (const CopyKind& k : KINDS_OF_COPY)
        if (k.object == object)
            kind = &k;
    if (!kind || (targetType != kind->target && !intoProcessor))
        return HomReply::failed(HOM_BAD_INPUT, "a copy's record does not name an object of its kind");
    const Values source = sourceValues(request.hrb, object);
    const Named* targetFamily = namedOf(targetType);
    Values made;
    for (const auto& [k, value] : source)
        made[k] = targetFamily->at[k] != 0 ? valueAt(target, k, targetFamily->at[k]) : number(0);
    // The source's own object must be there; the new one must not.
    const Named* sourceFamily = namedOf(kind->sourceType);
    Values sourceKey;
    for (const auto& [k, value] : source)
        if (sourceFamily->at[k] != 0)
            sourceKey[k] = value;
    bool sourceFound = false;
    for (const auto& [key, record] : upko->families[kind->sourceType])
        sourceFound = sourceFound || matches(record, *sourceFamily, sourceKey);
    if (!sourceFound)
        return HomReply::failed(HOM_FAILED, "the source of the copy is not defined");
    Values targetKey;
    for (const auto& [k, value] : made)
        if (targetFamily->at[k] != 0)
            targetKey[k] = value;
    for (const auto& [key, record] : upko->families[targetType])
        if (matches(record, *targetFamily, targetKey))
            return HomReply::failed(HOM_FAILED, "the target of the copy is defined already");
    // A processor, channel subsystem or partition copy takes its CHPIDs and
    // partition names from the mapping record.
    std::optional<HomCopyMap> map;
    if (const HomRecord* smi = mappingRecord(request);
        smi && (object == HRB_PROC || object == HRB_CSS || object == HRB_PART)) {
        std::string error;
        map = homReadCopyMap(*smi, error);
        if (!map)
            return HomReply::failed(HOM_BAD_INPUT, error);
        std::vector<HomRecord> sourceChpids;
        const Named& chpidFamily = *namedOf("CPI ");
        Values owner = source;
        owner.erase(PART_NAME);
        for (const auto& [key, record] : upko->families["CPI "])
            if (matches(record, chpidFamily, owner))
                sourceChpids.push_back(record);
        if (const std::string error = mappingError(*map, sourceChpids, object == HRB_PROC); !error.empty())
            return HomReply::failed(HOM_FAILED, error);
    }
    std::vector<const char*> families = kind->families;
    if (map && object != HRB_PART)
        families.push_back("CHI ");
    // An SMP processor has no channel-subsystem record: copied into a
    // channel subsystem, the target's record is the new one.
    bool sourceHasCss = false;
    if (object == HRB_CSS && !intoProcessor)
        for (const auto& [key, record] : upko->families["CSSI"])
            sourceHasCss = sourceHasCss || matches(record, *namedOf("CSSI"), source);
    const bool targetAsMade = intoProcessor || (object == HRB_CSS && !sourceHasCss);
    std::vector<HomRecord> copies;
    if (targetAsMade)
        copies.push_back(target);
    for (const char* type : families) {
        if (targetAsMade && std::string(type) == "CSSI")
            continue;
        const Named& family = *namedOf(type);
        for (const auto& [key, record] : upko->families[type]) {
            if (!matches(record, family, source))
                continue;
            HomRecord copy = record;
            rewrite(copy, family, made);
            if (map && !applyMapping(*map, type, copy, record))
                continue;
            copies.push_back(std::move(copy));
        }
    }
    HomReply reply;
    for (const HomRecord& copy : copies) {
        std::string error;
        if (!HomStore::put(*upko, copy.data(), static_cast<uint32_t>(copy.size()), error))
            return HomReply::failed(HOM_FAILED, error);
        reply.records.push_back(copy);
    }
    return reply;
}

} // namespace
} // namespace homcopies

HomReply HomReply::failed(uint32_t rc, const std::string& message, uint32_t reason)
{
    HomReply reply;
    reply.returnCode = rc;
    reply.reasonCode = reason;
    reply.messages.push_back(message);
    return reply;
}

HomReply HomReply::refusedField(const std::string& field, const std::string& message)
{
    HomReply reply = failed(HOM_FAILED, message);
    reply.field = field;
    return reply;
}

HomServer::HomServer(HomSettings settings) : settings_(std::move(settings))
{
    addRoutes();
    homAddLinkRoutes(*this);
    homAddControlUnitRoutes(*this);
    homAddProcessorRoutes(*this);
    homAddChpidRoutes(*this);
    homAddOpsysSwitchRoutes(*this);
    homAddSwitchMemoryRoutes(*this);
    homAddDeviceRoutes(*this);
    homAddTextRoutes(*this);
    homAddScsiRoutes(*this);
    homAddReportRoutes(*this);
    homAddUpkoRoutes(*this);
    homAddNuboRoutes(*this);
    homAddProfileRoutes(*this);
    homAddPromptRoutes(*this);
    homAddCouplingRoutes(*this);
    homAddPackageRoutes(*this);
    homAddTypeRoutes(*this);
    homAddStatusRoutes(*this);
}

void HomServer::addRoutes()
{
    const auto canOnly = [](HomServer&, const HomRequest&) {
        return HomReply::failed(HOM_FAILED, "no reply is prepared for this query");
    };
    const HomRoute base[] = {
        {HRB_SETUP, HRB_SESSION, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return s.setup(r); }},
        {HRB_TERMINATE, HRB_SESSION, {}, {}, {}, [](HomServer&, const HomRequest&) { return HomReply(); }},
        {HRB_OPEN, HRB_UPKO, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return s.open(r); }},
        {HRB_CLOSE, HRB_UPKO, {}, {}, {}, [](HomServer& s, const HomRequest&) { return s.close(); }},
        {HRB_INITCHANGE, HRB_UPKO, {}, {}, {}, [](HomServer& s, const HomRequest&) { return s.initChange(); }},
        {HRB_COMMIT, HRB_UPKO, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return s.commit(r); }},
        {HRB_BACKOUT, HRB_UPKO, {}, {}, {}, [](HomServer& s, const HomRequest&) { return s.backout(); }},
        {HRB_DGET, HRB_DATA, {}, {}, {}, [](HomServer& s, const HomRequest&) { return s.dataGet(); }},
        {HRB_MGET, HRB_MSG, {}, {}, {}, [](HomServer& s, const HomRequest&) { return s.messageGet(); }},
        {HRB_INT_TEST,
         HRB_PROC,
         QUAL_ABEND,
         {},
         {},
         [](HomServer&, const HomRequest&) {
             return HomReply::failed(HOM_FAILED, "the host component ended abnormally", HOM_REASON_ABEND);
         }},
        {HRB_SCOPED_QUERY, {}, {}, {}, {}, canOnly},
        {HRB_ACT_STATUS, HRB_SASI, {}, {}, {}, canOnly},
    };
    // Tried before the family gets, which answer every record. A getlink
    // reads one record whatever its scope.
    for (const Single& single : SINGLES)
        routes_.push_back({single.function,
                           single.object,
                           {},
                           single.function == HRB_GETLINK ? std::nullopt : std::optional<uint32_t>(1u),
                           {},
                           singleGet});
    for (const Family& f : FAMILIES) {
        for (uint32_t function : {HRB_ADD, HRB_UPDATE, HRB_DELETE})
            routes_.push_back(
                {function, f.object, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return s.familyUpdate(r); }});
        routes_.push_back(
            {HRB_GET, f.object, {}, {}, {}, [](HomServer& s, const HomRequest& r) { return s.familyGet(r); }});
    }
    routes_.insert(routes_.end(), std::begin(base), std::end(base));
    // Before the family delete, which would take no device without its record.
    routes_.insert(routes_.begin(), HomRoute{HRB_DELETE, HRB_DEV, {}, {}, {}, homcopies::deleteDevices});
    routes_.insert(routes_.begin(), HomRoute{HRB_DELETE, HRB_CHPID, {}, {}, {}, homcopies::deleteChpid});
    for (uint32_t object : {HRB_PROC, HRB_PART, HRB_CSS, HRB_OPSYS, HRB_EDT, HRB_ESOTERIC})
        routes_.insert(routes_.begin(), HomRoute{HRB_COPY, object, {}, {}, {}, homcopies::copyObject});
}

HomUpko* HomServer::openUpko()
{
    return upkoName_.empty() ? nullptr : store_.find(upkoName_);
}

HomUpko* HomServer::updatable(HomReply& failure)
{
    HomUpko* upko = openUpko();
    if (!upko)
        failure = HomReply::failed(HOM_FAILED, "no UPKO open");
    else if (!changeOpen())
        failure = HomReply::failed(HOM_FAILED, "no change open");
    return upko && changeOpen() ? upko : nullptr;
}

void HomServer::endSession()
{
    if (HomUpko* upko = openUpko(); upko && snapshot_)
        *upko = *snapshot_;
    snapshot_.reset();
    discovery_ = {};
    upkoName_.clear();
    pendingOutput_.clear();
    pendingMessages_.clear();
    key_ = 0;
}

HomReply HomServer::setup(const HomRequest& request)
{
    if (request.records.empty() || std::memcmp(request.records[0].data(), "HSI ", 4) != 0 ||
        request.records[0].size() < HSI_LENGTH)
        return HomReply::failed(HOM_BAD_INPUT, "the session setup needs an \"HSI \" record");
    HomRecord hsi(request.records[0].begin(), request.records[0].begin() + HSI_LENGTH);
    le_put32(hsi.data() + 4, HSI_LENGTH);
    hsi[16] = static_cast<uint8_t>(settings_.environment);
    le_put32(hsi.data() + 20, settings_.hostKind);
    le_put32(hsi.data() + 24, settings_.majorVersion);
    le_put32(hsi.data() + 28, settings_.minorVersion);
    le_put32(hsi.data() + 32, settings_.features);
    // A key of its own for every session, never 0.
    std::random_device random;
    do
        key_ = random() ^ (++keys_ * 0x9E3779B9u);
    while (key_ == 0);
    HomReply reply;
    reply.records.push_back(std::move(hsi));
    return reply;
}

HomReply HomServer::open(const HomRequest& request)
{
    const std::string name = trimmedText(request.hrb + HRB_USE_UPKO, HRB_USE_UPKO_LEN);
    if (!store_.find(name))
        return HomReply::failed(HOM_FAILED, "UPKO " + name + " is not defined");
    if (changeOpen())
        backout();
    upkoName_ = name;
    if (request.hrb[HRB_INITCHANGE_FLAG] == 'Y')
        snapshot_ = *openUpko();
    return HomReply();
}

HomReply HomServer::close()
{
    if (!openUpko())
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    if (changeOpen())
        backout();
    upkoName_.clear();
    return HomReply();
}

HomReply HomServer::initChange()
{
    HomUpko* upko = openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    // A change opened together with this request counts as this one.
    if (!changeOpen())
        snapshot_ = *upko;
    return HomReply();
}

HomReply HomServer::commit(const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = updatable(failure);
    if (!upko)
        return failure;
    HomReply reply;
    // The accepted proposals become objects of the UPKO; a failed save
    // takes them back and keeps them pending.
    const std::optional<HomUpko> before = discovery_.pending.empty() ? std::nullopt : std::optional<HomUpko>(*upko);
    const HomDiscovery discovery = discovery_;
    HomFabric fabric = fabric_;
    std::string error;
    if (!homCommitProposals(*this, *upko, fabric, error) ||
        (!settings_.storeFile.empty() && !store_.save(settings_.storeFile, error)) ||
        (!settings_.fabricFile.empty() && fabric != fabric_ && !homSaveFabric(settings_.fabricFile, fabric, error))) {
        // Not committed: the change stays open, so that a backout still
        // brings the UPKO back as it was.
        if (before)
            *upko = *before;
        discovery_ = discovery;
        return HomReply::failed(HOM_FAILED, error);
    }
    fabric_ = std::move(fabric);
    snapshot_.reset();
    // The token: the UPKO's name, then a time stamp that grows with every
    // commit, big-endian.
    lastStamp_ = std::max(lastStamp_ + 1, microsecondsNow());
    rhCopyBlankPadded(reinterpret_cast<char*>(reply.ptok), upkoName_.c_str(), 8);
    be_put32(reply.ptok + 8, static_cast<uint32_t>(lastStamp_ >> 32));
    be_put32(reply.ptok + 12, static_cast<uint32_t>(lastStamp_));
    reply.hasPtok = true;
    if (request.hrb[HRB_COMMIT_INITCHANGE] == 'Y')
        snapshot_ = *openUpko();
    return reply;
}

bool HomServer::saveCommitted(std::string& error) const
{
    if (settings_.storeFile.empty())
        return true;
    if (!snapshot_)
        return store_.save(settings_.storeFile, error);
    HomStore committed = store_;
    committed.define(upkoName_) = *snapshot_;
    return committed.save(settings_.storeFile, error);
}

bool HomServer::keepOutsideChange(const HomRecord& record, const std::string& key, std::string& error)
{
    HomUpko* upko = openUpko();
    if (upko == nullptr || record.size() < 4) {
        error = "no UPKO is open";
        return false;
    }
    const std::string family(record.begin(), record.begin() + 4);
    upko->families[family][key] = record;
    if (snapshot_)
        snapshot_->families[family][key] = record;
    return saveCommitted(error);
}

HomReply HomServer::backout()
{
    HomReply failure;
    HomUpko* upko = updatable(failure);
    if (!upko)
        return failure;
    *upko = std::move(*snapshot_);
    snapshot_.reset();
    discovery_.pending.clear();
    return HomReply();
}

HomReply HomServer::dataGet()
{
    if (pendingOutput_.empty())
        return HomReply::failed(HOM_FAILED, "no output data is waiting");
    HomReply reply;
    reply.records = pendingOutput_;
    return reply;
}

// The messages stay until the next request, so that they can be fetched
// again, as the output can.
HomReply HomServer::messageGet()
{
    HomReply reply;
    reply.records = pendingMessages_;
    return reply;
}

HomReply HomServer::familyUpdate(const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = updatable(failure);
    if (!upko)
        return failure;
    const Family* family = familyOf(request.log.object);
    auto& records = upko->families[family->type];
    // Every record is checked before the first is applied.
    std::vector<std::string> keys;
    for (const HomRecord& r : request.records) {
        std::string key, error;
        if (std::memcmp(r.data(), family->type, 4) != 0)
            return HomReply::failed(HOM_BAD_INPUT, "a \"" + std::string(r.begin(), r.begin() + 4) +
                                                       "\" record in a request on \"" + family->type + "\" records");
        if (!HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
        const bool known = records.count(key) != 0;
        if (request.log.function == HRB_ADD && known)
            return HomReply::failed(HOM_FAILED, std::string("the ") + family->type + "record is defined already");
        if (request.log.function != HRB_ADD && !known)
            return HomReply::failed(HOM_FAILED, std::string("the ") + family->type + "record is not defined");
        keys.push_back(std::move(key));
    }
    HomReply reply;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (request.log.function == HRB_DELETE) {
            records.erase(keys[i]);
        } else {
            records[keys[i]] = request.records[i];
            // The host answers an add or update with the record as kept.
            reply.records.push_back(request.records[i]);
        }
    }
    return reply;
}

HomReply HomServer::familyGet(const HomRequest& request)
{
    HomUpko* upko = openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    for (const auto& [key, record] : upko->families[familyOf(request.log.object)->type])
        reply.records.push_back(record);
    return reply;
}
