// The operating-system configurations of the UPKO: the whole tree (each
// configuration followed by its EDTs, each EDT by its esoteric groups), the
// device definitions of one configuration, and the adds and updates of
// configurations, EDTs, esoterics and generic groups answered with the
// records as kept. The definitions of devices to configurations ("ODI ")
// are made, changed and taken away one at a time or for every device and
// configuration of a range, each range checked whole before any record is
// kept; a refused record's index goes back in the error parameter of the
// "ODI " answered. The devices of an esoteric group are kept behind its
// "EGI " record, and an update of the group keeps them. The consoles and
// console-eligible devices of a configuration and a disaster-recovery
// generation are answered from the definitions and the tables the settings
// hold, and so are the names of the parameters its definitions carry.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homopsys.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_TREE = 83;
constexpr uint32_t QUAL_DEFINITIONS = 86;
// Host layouts: the configuration and EDT ids of each record.
constexpr uint32_t OSI_ID = 8;
constexpr uint32_t EDI_ID = 8;
constexpr uint32_t EDI_OPSYS = 12;
constexpr uint32_t EGI_OPSYS = 16;
constexpr uint32_t EGI_EDT = 24;
constexpr uint32_t ODI_OPSYS = 12;
constexpr uint32_t EDT_ID_LEN = 2;
constexpr uint32_t QUAL_DEFAULTS = 68;
constexpr uint32_t QUAL_CONSOLES = 79;
constexpr uint32_t QUAL_ELIGIBLE = 65;
constexpr uint32_t QUAL_GENERATED = 136;
constexpr uint32_t QUAL_DELETED = 138;
constexpr uint32_t QUAL_ALL_GENERICS = 93;
// "ODI ": device, console indicator, subchannel set and its indicator,
// the error parameter, the entries (each with its unchanged indicator and
// value).
constexpr uint32_t ODI_DEVICE = 8;
constexpr uint32_t ODI_CONSOLE = 64;
constexpr uint32_t ODI_SCHS_UNCHANGED = 65;
constexpr uint32_t ODI_COUNT = 72;
constexpr uint32_t ODI_ERROR = 76;
constexpr uint32_t ODI_SCHS = 80;
constexpr uint32_t ODI_ENTRIES = 112;
constexpr uint32_t ODI_ENTRY_SIZE = 92;
// An entry's value is kept in two halves.
constexpr uint32_t ODI_ENTRY_VALUE = 10;
constexpr uint32_t ODI_ENTRY_VALUE2 = 80;
constexpr uint32_t ODI_ENTRY_HALF = 8;
constexpr uint32_t ODI_ENTRY_UNCHANGED = 22;
constexpr uint32_t ODI_MAX_ENTRIES = 128;
constexpr uint32_t DVI_ID = 8;
constexpr uint32_t DVI_UNIT = 20;
constexpr uint32_t EGI_NAME = 8;
constexpr uint32_t ODI_GENERIC = 56;
constexpr uint32_t GGI_OPSYS = 16;
constexpr uint32_t GGI_EDT = 24;
// The devices of an esoteric group behind its host fields: a count, then
// the device ids.
constexpr uint32_t EGI_HOST_SIZE = 44;
constexpr uint32_t EGI_DEVICE_COUNT = 44;
constexpr uint32_t EGI_DEVICES = 48;
// The lists of a range: a count, then 12-byte entries from the first,
// each a name and (for devices) a number behind it.
constexpr uint32_t LIST_CII_COUNT = 12;
constexpr uint32_t LIST_CII_FIRST = 16;
constexpr uint32_t LIST_CXI_COUNT = 24;
constexpr uint32_t LIST_CXI_FIRST = 28;
constexpr uint32_t LIST_ENTRY = 12;
constexpr uint32_t LIST_NUMBER = 8;

std::string textAt(const HomRecord& record, uint32_t offset, uint32_t width)
{
    return record.size() >= offset + width ? trimmedText(record.data() + offset, width) : std::string();
}

std::vector<uint32_t> devicesOfGroup(const HomRecord& egi);

// Each esoteric group answered with its host fields and its devices as a
// "CII " list behind it.
HomReply tree(HomServer& server, const HomRequest&)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    // EDTs by configuration, esoterics by configuration and EDT.
    std::map<std::string, std::vector<const HomRecord*>> edts;
    for (const auto& [key, edi] : upko->families["EDI "])
        edts[textAt(edi, EDI_OPSYS, HRB_NAME_LEN)].push_back(&edi);
    std::map<std::string, std::vector<const HomRecord*>> esoterics;
    for (const auto& [key, egi] : upko->families["EGI "])
        esoterics[textAt(egi, EGI_OPSYS, HRB_NAME_LEN) + "." + textAt(egi, EGI_EDT, EDT_ID_LEN)].push_back(&egi);
    HomReply reply;
    for (const auto& [key, osi] : upko->families["OSI "]) {
        reply.records.push_back(osi);
        const std::string id = textAt(osi, OSI_ID, HRB_NAME_LEN);
        for (const HomRecord* edi : edts[id]) {
            reply.records.push_back(*edi);
            // A group is answered with its host fields, its devices behind.
            for (const HomRecord* egi : esoterics[id + "." + textAt(*edi, EDI_ID, EDT_ID_LEN)]) {
                reply.records.push_back(homEsotericHostFields(*egi));
                if (const std::vector<uint32_t> devices = devicesOfGroup(*egi); !devices.empty())
                    reply.records.push_back(ciiRecord(HRB_DEV, devices));
            }
        }
    }
    return reply;
}

HomReply definitionsOf(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const std::string id = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    HomReply reply;
    for (const auto& [key, odi] : upko->families["ODI "])
        if (textAt(odi, ODI_OPSYS, HRB_NAME_LEN) == id)
            reply.records.push_back(odi);
    return reply;
}

bool isRecord(const HomRecord& record, const char* type, uint32_t minimum)
{
    return record.size() >= minimum && std::memcmp(record.data(), type, 4) == 0;
}

// The entries of a list record, checked to lie inside it.
bool listEntries(const HomRecord& list, uint32_t countAt, uint32_t first, uint32_t& count)
{
    if (list.size() < first)
        return false;
    count = le_get32(list.data() + countAt);
    return count <= (list.size() - first) / LIST_ENTRY;
}

// The devices and configurations of a request: the first of each in the
// request block, the others in its "CII " and "CXI " lists.
struct Range {
    std::vector<uint32_t> devices;
    std::vector<std::string> configurations;
};

bool rangeOf(const HomRequest& request, uint32_t secondCode, Range& range, std::string& error)
{
    range.devices.push_back(hrb32(request.hrb, HRB_OBJ_NR));
    if (secondCode == HRB_OPSYS)
        range.configurations.push_back(trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN));
    else if (secondCode != 0)
        range.configurations.push_back(trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN));
    for (const HomRecord& r : request.records) {
        uint32_t count = 0;
        if (isRecord(r, "CII ", LIST_CII_FIRST)) {
            if (!listEntries(r, LIST_CII_COUNT, LIST_CII_FIRST, count)) {
                error = "a \"CII \" record lists more devices than it holds";
                return false;
            }
            for (uint32_t k = 0; k < count; ++k)
                range.devices.push_back(le_get32(r.data() + LIST_CII_FIRST + k * LIST_ENTRY + LIST_NUMBER));
        } else if (isRecord(r, "CXI ", LIST_CXI_FIRST)) {
            if (!listEntries(r, LIST_CXI_COUNT, LIST_CXI_FIRST, count)) {
                error = "a \"CXI \" record lists more configurations than it holds";
                return false;
            }
            for (uint32_t k = 0; k < count; ++k)
                range.configurations.push_back(trimmedText(r.data() + LIST_CXI_FIRST + k * LIST_ENTRY, HRB_NAME_LEN));
        }
    }
    return true;
}

const HomRecord* deviceOf(HomUpko& upko, uint32_t devId)
{
    for (const auto& [key, dvi] : upko.families["DVI "])
        if (numberAt(dvi, DVI_ID) == devId)
            return &dvi;
    return nullptr;
}

bool opsysDefined(HomUpko& upko, const std::string& id)
{
    for (const auto& [key, osi] : upko.families["OSI "])
        if (textAt(osi, OSI_ID, HRB_NAME_LEN) == id)
            return true;
    return false;
}

uint32_t entriesOf(const HomRecord& odi)
{
    if (odi.size() < ODI_ENTRIES)
        return 0;
    const uint32_t count = std::min(numberAt(odi, ODI_COUNT), ODI_MAX_ENTRIES);
    return std::min<uint32_t>(count, static_cast<uint32_t>((odi.size() - ODI_ENTRIES) / ODI_ENTRY_SIZE));
}

// The definition as sent for one device and configuration; an entry (and
// the subchannel set) marked unchanged keeps what a kept definition has.
HomRecord definitionFor(const HomRecord& sent, uint32_t devId, const std::string& opsysId, const HomRecord* kept)
{
    HomRecord odi = sent;
    le_put32(odi.data() + ODI_DEVICE, devId);
    putText(odi, ODI_OPSYS, HRB_NAME_LEN, opsysId);
    le_put32(odi.data() + ODI_ERROR, 0);
    if (!kept || kept->size() < ODI_ENTRIES)
        return odi;
    if (odi[ODI_SCHS_UNCHANGED] == 'Y')
        le_put32(odi.data() + ODI_SCHS, numberAt(*kept, ODI_SCHS));
    odi[ODI_CONSOLE] = (*kept)[ODI_CONSOLE];
    const uint32_t common = std::min(entriesOf(odi), entriesOf(*kept));
    for (uint32_t i = 0; i < common; ++i) {
        const uint32_t at = ODI_ENTRIES + i * ODI_ENTRY_SIZE;
        if (odi[at + ODI_ENTRY_UNCHANGED] != 'Y')
            continue;
        for (uint32_t half : {ODI_ENTRY_VALUE, ODI_ENTRY_VALUE2})
            std::memcpy(odi.data() + at + half, kept->data() + at + half, ODI_ENTRY_HALF);
    }
    return odi;
}

// A refusal of the record at `index` of the range: the definition sent
// comes back with the index in its error parameter.
HomReply refusedAt(const HomRecord& sent, uint32_t index, const std::string& message)
{
    HomReply reply = HomReply::failed(HOM_FAILED, message);
    HomRecord odi = sent;
    le_put32(odi.data() + ODI_ERROR, index);
    reply.records.push_back(std::move(odi));
    return reply;
}

// Connect makes definitions, putlink makes or changes them; every record
// of the range is checked before any is kept.
HomReply defineDevices(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const auto sent = std::find_if(request.records.begin(), request.records.end(),
                                   [](const HomRecord& r) { return isRecord(r, "ODI ", ODI_ENTRIES); });
    if (sent == request.records.end())
        return HomReply::failed(HOM_BAD_INPUT, "a definition request carries an \"ODI \" record");
    Range range;
    std::string error;
    if (!rangeOf(request, HRB_OPSYS, range, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    auto& definitions = upko->families["ODI "];
    std::vector<HomRecord> records;
    for (const std::string& opsysId : range.configurations)
        for (uint32_t devId : range.devices) {
            const auto index = static_cast<uint32_t>(records.size());
            if (!opsysDefined(*upko, opsysId))
                return refusedAt(*sent, index, "OS configuration " + opsysId + " is not defined");
            if (!deviceOf(*upko, devId))
                return refusedAt(*sent, index, line("device %04X is not defined", devId >> 16));
            HomRecord probe = definitionFor(*sent, devId, opsysId, nullptr);
            const auto kept = definitions.find(recordKey(probe));
            const bool known = kept != definitions.end();
            if (request.log.function == HRB_CONNECT && known)
                return refusedAt(*sent, index,
                                 line("device %04X is defined to the configuration already", devId >> 16));
            records.push_back(known ? definitionFor(*sent, devId, opsysId, &kept->second) : std::move(probe));
        }
    for (const HomRecord& odi : records)
        definitions[recordKey(odi)] = odi;
    HomReply reply;
    reply.records.push_back(records.front());
    return reply;
}

HomReply undefineDevices(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    Range range;
    std::string error;
    if (!rangeOf(request, HRB_OPSYS, range, error))
        return HomReply::failed(HOM_BAD_INPUT, error);
    auto& definitions = upko->families["ODI "];
    std::vector<std::string> keys;
    for (const std::string& opsysId : range.configurations)
        for (uint32_t devId : range.devices) {
            HomRecord probe(ODI_ENTRIES, 0);
            std::memcpy(probe.data(), "ODI ", 4);
            le_put32(probe.data() + 4, ODI_ENTRIES);
            le_put32(probe.data() + ODI_DEVICE, devId);
            putText(probe, ODI_OPSYS, HRB_NAME_LEN, opsysId);
            std::string key = recordKey(probe);
            if (!definitions.count(key))
                return HomReply::failed(HOM_FAILED,
                                        line("device %04X is not defined to the configuration", devId >> 16));
            keys.push_back(std::move(key));
        }
    for (const std::string& key : keys)
        definitions.erase(key);
    return HomReply();
}

// The definition of the key, or (asked for the defaults) one made from
// the device type's defaults.
HomReply definitionOrDefaults(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t devId = hrb32(request.hrb, HRB_OBJ_NR);
    const std::string opsysId = trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN);
    for (const auto& [key, odi] : upko->families["ODI "])
        if (numberAt(odi, ODI_DEVICE) == devId && textAt(odi, ODI_OPSYS, HRB_NAME_LEN) == opsysId) {
            HomReply reply;
            reply.records.push_back(odi);
            return reply;
        }
    bool defaults = false;
    for (uint32_t i = 0; i < HRB_QUAL_ENTRIES; ++i)
        defaults |= hrb32(request.hrb, HRB_QUAL + i * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == QUAL_DEFAULTS;
    const HomRecord* device = deviceOf(*upko, devId);
    const auto& table = server.settings().definitionDefaults;
    const auto found = device ? table.find(textAt(*device, DVI_UNIT, 8)) : table.end();
    if (!defaults || found == table.end() || !isRecord(found->second, "ODI ", ODI_ENTRIES))
        return HomReply::failed(HOM_FAILED, "the ODI record is not defined");
    HomReply reply;
    reply.records.push_back(definitionFor(found->second, devId, opsysId, nullptr));
    return reply;
}

// The consoles of a configuration, or its devices of a type that may be
// one, as their device records.
HomReply consoleDevices(HomServer& server, const HomRequest& request, bool eligible)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const std::string opsysId = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    const auto& types = server.settings().consoleEligibleTypes;
    HomReply reply;
    for (const auto& [key, odi] : upko->families["ODI "]) {
        if (textAt(odi, ODI_OPSYS, HRB_NAME_LEN) != opsysId || odi.size() <= ODI_CONSOLE)
            continue;
        const HomRecord* device = deviceOf(*upko, numberAt(odi, ODI_DEVICE));
        if (!device)
            continue;
        const bool chosen = eligible ? std::count(types.begin(), types.end(), textAt(*device, DVI_UNIT, 8)) > 0
                                     : odi[ODI_CONSOLE] == 'Y';
        if (chosen)
            reply.records.push_back(*device);
    }
    return reply;
}

std::vector<uint32_t> devicesOfGroup(const HomRecord& egi)
{
    std::vector<uint32_t> devices;
    const uint32_t count = numberAt(egi, EGI_DEVICE_COUNT);
    if (egi.size() < EGI_DEVICES || count > (egi.size() - EGI_DEVICES) / 4)
        return devices;
    for (uint32_t k = 0; k < count; ++k)
        devices.push_back(le_get32(egi.data() + EGI_DEVICES + 4 * k));
    return devices;
}

void setDevicesOfGroup(HomRecord& egi, const std::vector<uint32_t>& devices)
{
    egi.resize(EGI_DEVICES + 4 * devices.size());
    le_put32(egi.data() + 4, static_cast<uint32_t>(egi.size()));
    le_put32(egi.data() + EGI_DEVICE_COUNT, static_cast<uint32_t>(devices.size()));
    for (size_t k = 0; k < devices.size(); ++k)
        le_put32(egi.data() + EGI_DEVICES + 4 * k, devices[k]);
}

bool groupIs(const HomRecord& egi, const std::string& opsysId, const std::string& edtId, const std::string& name)
{
    return textAt(egi, EGI_OPSYS, HRB_NAME_LEN) == opsysId && textAt(egi, EGI_EDT, EDT_ID_LEN) == edtId &&
           (name.empty() || textAt(egi, EGI_NAME, HRB_NAME_LEN) == name);
}

// An update of groups, which carries their host fields alone, keeps the
// devices held behind them.
HomReply updateGroups(HomServer& server, const HomRequest& request)
{
    std::map<std::string, std::vector<uint32_t>> held;
    if (HomUpko* upko = server.openUpko()) {
        const auto& groups = upko->families["EGI "];
        for (const HomRecord& r : request.records) {
            std::string key, error;
            if (!HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error))
                continue;
            if (const auto found = groups.find(key); found != groups.end())
                held[key] = devicesOfGroup(found->second);
        }
    }
    HomReply reply = homStoreEchoed(server, request, "EGI ", false);
    if (reply.returnCode != HOM_OK)
        return reply;
    auto& groups = server.openUpko()->families["EGI "];
    for (const auto& [key, devices] : held)
        if (!devices.empty())
            setDevicesOfGroup(groups[key], devices);
    return reply;
}

// The UPKO of a change of groups and the devices it moves, every one of
// them defined; null with the failure otherwise.
HomUpko* groupChange(HomServer& server, const HomRequest& request, Range& range, HomReply& failure)
{
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return nullptr;
    std::string error;
    if (!rangeOf(request, 0, range, error)) {
        failure = HomReply::failed(HOM_BAD_INPUT, error);
        return nullptr;
    }
    for (uint32_t devId : range.devices)
        if (!deviceOf(*upko, devId)) {
            failure = HomReply::failed(HOM_FAILED, line("device %04X is not defined", devId >> 16));
            return nullptr;
        }
    return upko;
}

// The devices join or leave the group that the request's second object
// names under its EDT and configuration.
HomReply groupRange(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    Range range;
    HomUpko* upko = groupChange(server, request, range, failure);
    if (!upko)
        return failure;
    const std::string name = trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN);
    const std::string edtId = trimmedText(request.hrb + HRB_SOBJ_PATH + HRB_PATH_NAME, EDT_ID_LEN);
    const std::string opsysId = trimmedText(request.hrb + HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN);
    for (auto& [key, egi] : upko->families["EGI "]) {
        if (!groupIs(egi, opsysId, edtId, name))
            continue;
        std::vector<uint32_t> devices = devicesOfGroup(egi);
        for (uint32_t devId : range.devices) {
            const auto at = std::find(devices.begin(), devices.end(), devId);
            if (request.log.function == HRB_CONNECT && at == devices.end())
                devices.push_back(devId);
            else if (request.log.function == HRB_DISCONNECT && at != devices.end())
                devices.erase(at);
        }
        setDevicesOfGroup(egi, devices);
        return HomReply();
    }
    return HomReply::failed(HOM_FAILED, "esoteric " + name + " is not defined");
}

// The devices leave every group of the configuration and join the groups
// of the request's "EGI " records.
HomReply setGroups(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    Range range;
    HomUpko* upko = groupChange(server, request, range, failure);
    if (!upko)
        return failure;
    const std::string opsysId = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    std::set<std::string> chosen;
    for (const HomRecord& r : request.records)
        if (isRecord(r, "EGI ", EGI_HOST_SIZE))
            chosen.insert(textAt(r, EGI_EDT, EDT_ID_LEN) + "." + textAt(r, EGI_NAME, HRB_NAME_LEN));
    const std::set<uint32_t> moving(range.devices.begin(), range.devices.end());
    for (auto& [key, egi] : upko->families["EGI "]) {
        if (!groupIs(egi, opsysId, textAt(egi, EGI_EDT, EDT_ID_LEN), ""))
            continue;
        std::vector<uint32_t> devices = devicesOfGroup(egi);
        devices.erase(std::remove_if(devices.begin(), devices.end(), [&](uint32_t d) { return moving.count(d) > 0; }),
                      devices.end());
        if (chosen.count(textAt(egi, EGI_EDT, EDT_ID_LEN) + "." + textAt(egi, EGI_NAME, HRB_NAME_LEN)))
            devices.insert(devices.end(), range.devices.begin(), range.devices.end());
        setDevicesOfGroup(egi, devices);
    }
    return HomReply();
}

// Every generic of the UPKO, whatever its OS configuration.
HomReply allGenerics(HomServer& server, const HomRequest&)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    for (const auto& [key, ggi] : upko->families["GGI "])
        reply.records.push_back(ggi);
    return reply;
}

// The path entry's name, empty where the request has none of that code.
std::string pathNamed(const HomRequest& request, uint32_t entry, uint32_t code)
{
    const uint32_t at = HRB_OBJ_PATH + entry * HRB_ENTRY_SIZE;
    return hrb32(request.hrb, at + HRB_PATH_CODE) == code ? trimmedText(request.hrb + at + HRB_PATH_NAME, HRB_NAME_LEN)
                                                          : std::string();
}

// The generics of one OS configuration, of one of its EDTs where the
// request names it.
HomReply genericsOf(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const std::string opsys = pathNamed(request, 0, HRB_OPSYS);
    const std::string edt = pathNamed(request, 1, HRB_EDT);
    HomReply reply;
    for (const auto& [key, ggi] : upko->families["GGI "])
        if (textAt(ggi, GGI_OPSYS, HRB_NAME_LEN) == opsys && (edt.empty() || textAt(ggi, GGI_EDT, EDT_ID_LEN) == edt))
            reply.records.push_back(ggi);
    return reply;
}

// The devices of one generic of an OS configuration: those its definitions
// to the configuration name.
HomReply devicesOfGeneric(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const std::string opsys = pathNamed(request, 0, HRB_OPSYS);
    const std::string generic = pathNamed(request, 1, HRB_GENERIC);
    std::set<uint32_t> devices;
    for (const auto& [key, odi] : upko->families["ODI "])
        if (textAt(odi, ODI_OPSYS, HRB_NAME_LEN) == opsys && textAt(odi, ODI_GENERIC, HRB_NAME_LEN) == generic)
            devices.insert(numberAt(odi, ODI_DEVICE));
    HomReply reply;
    for (const auto& [key, dvi] : upko->families["DVI "])
        if (devices.count(numberAt(dvi, DVI_ID)) > 0)
            reply.records.push_back(dvi);
    return reply;
}

HomReply generation(HomServer& server, const HomRequest& request)
{
    if (!server.openUpko())
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    HomReply reply;
    if (hrb32(request.hrb, HRB_QUAL + HRB_ENTRY_SIZE + HRB_QUAL_CODE) != QUAL_DELETED)
        reply.records = server.settings().generatedOpsys;
    return reply;
}

} // namespace

std::vector<std::string> homOpsysParameterNames(HomUpko& upko, const std::string& opsysId)
{
    // What every configuration of the stand-in offers before any definition
    // carries a parameter.
    std::vector<std::string> names{"OFFLINE", "DYNAMIC", "LOCANY", "SHARED", "UIRATE"};
    for (const auto& [key, odi] : upko.families["ODI "]) {
        if (textAt(odi, ODI_OPSYS, HRB_NAME_LEN) != opsysId)
            continue;
        for (uint32_t i = 0; i < entriesOf(odi); ++i) {
            const std::string name = trimmedText(odi.data() + ODI_ENTRIES + i * ODI_ENTRY_SIZE, ODI_ENTRY_VALUE);
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

HomRecord homEsotericHostFields(const HomRecord& egi)
{
    HomRecord group(egi.begin(), egi.begin() + std::min<size_t>(egi.size(), EGI_HOST_SIZE));
    if (group.size() >= 8)
        le_put32(group.data() + 4, static_cast<uint32_t>(group.size()));
    return group;
}

void homAddOpsysRoutes(HomServer& server)
{
    server.route({HRB_GET, HRB_OPSYS, QUAL_TREE, 4u, {}, tree});
    server.route({HRB_GET, HRB_DEV, QUAL_DEFINITIONS, 4u, HRB_OPSYS, definitionsOf});
    struct Family {
        uint32_t object;
        const char* type;
    };
    for (uint32_t function : {HRB_CONNECT, HRB_PUTLINK})
        server.route({function, HRB_DEV, {}, {}, {}, defineDevices, HRB_OPSYS});
    server.route({HRB_DISCONNECT, HRB_DEV, {}, {}, {}, undefineDevices, HRB_OPSYS});
    server.route({HRB_GETLINK, HRB_DEV, {}, {}, {}, definitionOrDefaults, HRB_OPSYS});
    for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route({function, HRB_DEV, {}, {}, {}, groupRange, HRB_ESOTERIC});
    server.route({HRB_SET, HRB_DEV, {}, {}, HRB_OPSYS, setGroups});
    server.route({HRB_GET, HRB_DEV, QUAL_CONSOLES, 4u, HRB_OPSYS,
                  [](HomServer& s, const HomRequest& r) { return consoleDevices(s, r, false); }});
    server.route({HRB_GET, HRB_DEV, QUAL_ELIGIBLE, 4u, HRB_OPSYS,
                  [](HomServer& s, const HomRequest& r) { return consoleDevices(s, r, true); }});
    server.route({HRB_REPEAT, HRB_OPSYS, QUAL_GENERATED, {}, {}, generation});
    server.route({HRB_GET, HRB_GENERIC, {}, 4u, HRB_OPSYS, genericsOf});
    server.route({HRB_GET, HRB_DEV, {}, 4u, HRB_OPSYS, devicesOfGeneric, std::nullopt, HRB_GENERIC});
    server.route({HRB_GET, HRB_GENERIC, QUAL_ALL_GENERICS, 4u, {}, allGenerics});
    for (const Family& f : {Family{HRB_OPSYS, "OSI "}, Family{HRB_EDT, "EDI "}, Family{HRB_ESOTERIC, "EGI "},
                            Family{HRB_GENERIC, "GGI "}}) {
        const char* type = f.type;
        server.route({HRB_ADD, f.object, {}, {}, {}, [type](HomServer& s, const HomRequest& r) {
                          return homStoreEchoed(s, r, type, true);
                      }});
        server.route({HRB_UPDATE, f.object, {}, {}, {}, [type](HomServer& s, const HomRequest& r) {
                          return homStoreEchoed(s, r, type, false);
                      }});
    }
    server.route({HRB_UPDATE, HRB_ESOTERIC, {}, {}, {}, updateGroups});
}
