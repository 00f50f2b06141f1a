// The switches of the UPKO with what hangs on them: a switch added with its
// internal control unit and device, which the host makes along with it and
// answers, and with the ports its type-model's switch query record ("SWQ ")
// spans, uninstalled and each answered as an implied add; the delete of a switch, which takes its ports,
// configurations, internal control unit and device with it and reports each of the last two as an implied change ("IDI
// "); and the ports, switch configurations and port configurations of one switch, read and changed, each change
// answered with the records as kept; two ports chained to each other, a CHPID connected to a port, the connections of
// source ports moved to their targets with each moved port answered with its links (as every port of a switch is when
// its links are asked for), and the update, delete and repeat of a switch configuration.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hi/rhhrb.h"
#include "homopsys.h"
#include "homserver.h"
#include "homwire.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace {

// Host layouts.
constexpr uint32_t SWI_NUMBER = 8;
// 'Y' in either flag byte says that the switch has an internal control unit or device, whose
// number stands at SWI_CU or SWI_DEV. The add and the delete of a switch both look at the flag
// before they use the number.
constexpr uint32_t SWI_CU_FLAG = 68;
constexpr uint32_t SWI_DEV_FLAG = 69;
constexpr uint32_t SWI_CU = 72;
constexpr uint32_t SWI_DEV = 76;
constexpr uint32_t SWI_UNIT = 12, SWI_UNIT_WIDTH = 8, SWI_MODEL = 20, SWI_MODEL_WIDTH = 4;
constexpr uint32_t SWQ_TYPE = 8, SWQ_TYPE_WIDTH = 8, SWQ_MODEL = 16, SWQ_MODEL_WIDTH = 4, SWQ_LOW = 20, SWQ_HIGH = 24;
// The highest port address a switch has.
constexpr uint32_t MAX_PORT = 0xFF;
// A port made here is 60 zero bytes but for type, length, port, switch and the two 'N' flags. Its
// partner field is therefore 0, which reads as not connected.
constexpr uint32_t POI_NEW_LENGTH = 60, POI_NEW_PORT = 8, POI_INSTALLED = 43, POI_OCCUPIED = 44;
// The qualifier of an implied port change: its switch, the first group.
constexpr uint32_t IDI_GROUP_CODE = 28, IDI_GROUP_NUMBER = 40;
constexpr uint32_t CUI_LENGTH = 124;
constexpr uint32_t DVI_LENGTH = 140;
constexpr uint32_t POI_SWITCH = 12;
constexpr uint32_t SCI_SWITCH = 16;
constexpr uint32_t PCI_SWITCH = 12;
constexpr uint32_t PCI_PORT = 8;
constexpr uint32_t PCI_CONFIG = 16;
constexpr uint32_t PCI_BLOCKED = 24;
constexpr uint32_t PCI_DEDICATED = 25;
// One state byte per port address follows: 'A' allowed, 'P' prohibited, 0 where nothing is stated.
// The 256 bytes end at 32 + 256 = 288, inside the 320 of PCI_LENGTH.
constexpr uint32_t PCI_STATES = 32;
constexpr uint32_t PCI_LENGTH = 320;
constexpr uint32_t SCI_LENGTH = 88;
constexpr uint32_t SCI_DESCRIPTION = 24;
constexpr uint32_t SCI_DESCRIPTION_LEN = 32;

// Makes a zeroed record with type, own length and number in its first 12 bytes, so `length` must
// be at least 12. It serves for new records and for short probes from which recordKey() takes the
// key of a stored one.
HomRecord numbered(const char* type, uint32_t length, uint32_t number)
{
    HomRecord r(length, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, length);
    le_put32(r.data() + 8, number);
    return r;
}

// The ports the switch query table gives the type-model of the switch
// record: none for a type the host does not know.
std::vector<HomRecord> portsOfType(const HomUpko& upko, const HomRecord& sw)
{
    std::vector<HomRecord> ports;
    // A record too short to hold unit and model yields no ports, so the switch is still added,
    // just without any.
    if (sw.size() < SWI_MODEL + SWI_MODEL_WIDTH)
        return ports;
    const std::string unit = trimmedText(sw.data() + SWI_UNIT, SWI_UNIT_WIDTH);
    const std::string model = trimmedText(sw.data() + SWI_MODEL, SWI_MODEL_WIDTH);
    const auto types = upko.families.find("SWQ ");
    if (types == upko.families.end())
        return ports;
    for (const auto& [key, swq] : types->second) {
        if (swq.size() < SWQ_HIGH + 4 || trimmedText(swq.data() + SWQ_TYPE, SWQ_TYPE_WIDTH) != unit ||
            trimmedText(swq.data() + SWQ_MODEL, SWQ_MODEL_WIDTH) != model)
            continue;
        // The cap keeps addresses within one byte and lets the loop end: with a high of
        // 0xFFFFFFFF, `p <= high` would hold for every p. A low above the high gives no ports. A
        // low of 4 and a high of 0x13 give 16 ports.
        const uint32_t high = std::min(numberAt(swq, SWQ_HIGH), MAX_PORT);
        for (uint32_t p = numberAt(swq, SWQ_LOW); p <= high; ++p) {
            HomRecord poi = numbered("POI ", POI_NEW_LENGTH, 0);
            le_put32(poi.data() + POI_NEW_PORT, p);
            le_put32(poi.data() + POI_SWITCH, numberAt(sw, SWI_NUMBER));
            poi[POI_INSTALLED] = 'N';
            poi[POI_OCCUPIED] = 'N';
            ports.push_back(poi);
        }
        // The first matching entry in key order decides; a further entry for the same type-model
        // is not merged in.
        break;
    }
    return ports;
}

// A port number alone does not say which switch it belongs to, so the switch goes into the first
// group of the implied change.
HomRecord impliedPortAdd(const HomRecord& poi)
{
    HomRecord idi = impliedChange(HRB_ADD, HRB_PORT, numberAt(poi, POI_NEW_PORT));
    le_put32(idi.data() + IDI_GROUP_CODE, HRB_SWITCH);
    le_put32(idi.data() + IDI_GROUP_NUMBER, numberAt(poi, POI_SWITCH));
    return idi;
}

HomReply addSwitch(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    // updatable() yields no UPKO when a change is refused, and `failure` then holds the answer to
    // give. The other changing handlers begin the same way.
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.size() != 1 || std::memcmp(request.records[0].data(), "SWI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "a switch is added with one \"SWI \" record");
    const HomRecord& sw = request.records[0];
    // The switch comes first, then what is made with it. The check, the store and the reply all
    // follow this order.
    std::vector<HomRecord> made{sw};
    // The internal control unit and device are made with the switch.
    if (sw[SWI_CU_FLAG] == 'Y')
        made.push_back(numbered("CUI ", CUI_LENGTH, numberAt(sw, SWI_CU)));
    if (sw[SWI_DEV_FLAG] == 'Y')
        made.push_back(numbered("DVI ", DVI_LENGTH, numberAt(sw, SWI_DEV)));
    // All records are checked before the first is stored, so a control unit number already in use
    // refuses the add without leaving a switch behind. The first three letters of the type open
    // the message, as in "CUI record is defined already".
    for (const HomRecord& r : made)
        if (upko->families[std::string(r.begin(), r.begin() + 4)].count(recordKey(r)))
            return HomReply::failed(HOM_FAILED, std::string(r.begin(), r.begin() + 3) + " record is defined already");
    HomReply reply;
    for (const HomRecord& r : made) {
        upko->families[std::string(r.begin(), r.begin() + 4)][recordKey(r)] = r;
        reply.records.push_back(r);
    }
    // Ports are assigned without the check above, so a "POI " already kept under the same key is
    // replaced. The reply carries an implied add for the port, not its record.
    for (const HomRecord& poi : portsOfType(*upko, sw)) {
        upko->families["POI "][recordKey(poi)] = poi;
        reply.records.push_back(impliedPortAdd(poi));
    }
    return reply;
}

// Removes the records of `type` whose number at `offset` is `number`.
void dropNumbered(HomUpko& upko, const char* type, uint32_t offset, uint32_t number)
{
    // erase() returns the iterator after the removed record, so the walk goes on without touching
    // the erased one. A family that does not exist yet is created empty and nothing is removed.
    auto& records = upko.families[type];
    for (auto it = records.begin(); it != records.end();)
        it = numberAt(it->second, offset) == number ? records.erase(it) : std::next(it);
}

HomReply deleteSwitch(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint32_t number = hrb32(request.hrb, HRB_OBJ_NR);
    auto& switches = upko->families["SWI "];
    // The probe is 12 bytes, just type, length and number, which is enough for the key of a "SWI "
    // record.
    const auto found = switches.find(recordKey(numbered("SWI ", SWI_NUMBER + 4, number)));
    if (found == switches.end())
        return HomReply::failed(HOM_FAILED, line("switch %02X is not defined", number));
    // This has to be a copy: the erase below destroys the stored record, while its flags and
    // numbers are still needed for the control unit and the device.
    const HomRecord sw = found->second;
    switches.erase(found);
    dropNumbered(*upko, "POI ", POI_SWITCH, number);
    dropNumbered(*upko, "SCI ", SCI_SWITCH, number);
    dropNumbered(*upko, "PCI ", PCI_SWITCH, number);
    HomReply reply;
    // An implied delete is reported only if erase() really removed a record. A control unit that
    // was deleted earlier is passed over in silence and the switch delete still succeeds.
    if (sw[SWI_CU_FLAG] == 'Y' &&
        upko->families["CUI "].erase(recordKey(numbered("CUI ", CUI_LENGTH, numberAt(sw, SWI_CU)))))
        reply.records.push_back(impliedDelete(HRB_PCU, numberAt(sw, SWI_CU)));
    if (sw[SWI_DEV_FLAG] == 'Y' &&
        upko->families["DVI "].erase(recordKey(numbered("DVI ", DVI_LENGTH, numberAt(sw, SWI_DEV)))))
        reply.records.push_back(impliedDelete(HRB_DEV, numberAt(sw, SWI_DEV)));
    return reply;
}

// A read asks for openUpko() rather than updatable(), and so builds its own failure when no UPKO
// is open.
HomReply getSwitch(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t number = hrb32(request.hrb, HRB_OBJ_NR);
    const auto& switches = upko->families["SWI "];
    const auto found = switches.find(recordKey(numbered("SWI ", SWI_NUMBER + 4, number)));
    if (found == switches.end())
        return HomReply::failed(HOM_FAILED, line("switch %02X is not defined", number));
    HomReply reply;
    reply.records.push_back(found->second);
    return reply;
}

// The records of `type` of the switch the first path entry names and,
// where `configAt` is given, of the configuration the second names.
HomReply ofSwitch(HomServer& server, const HomRequest& request, const char* type, uint32_t switchAt,
                  uint32_t configAt = 0)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t number = hrb32(request.hrb, HRB_OBJ_PATH + HRB_PATH_NR);
    // The second path entry starts HRB_ENTRY_SIZE after the first. It is read in any case but
    // compared only when `configAt` is given. An offset of 0 can stand for "no configuration"
    // because the type field lies there.
    const std::string config = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN);
    HomReply reply;
    // The answer comes in key order, and a switch without matching records gives a successful,
    // empty reply.
    for (const auto& [key, record] : upko->families[type])
        if (numberAt(record, switchAt) == number &&
            (configAt == 0 || (record.size() >= configAt + HRB_NAME_LEN &&
                               trimmedText(record.data() + configAt, HRB_NAME_LEN) == config)))
            reply.records.push_back(record);
    return reply;
}

} // namespace

// Adds or updates the records of one type and answers them as stored. An update replaces the whole
// record, so fields the request leaves at zero become zero in the store too.
HomReply homStoreEchoed(HomServer& server, const HomRequest& request, const char* type, bool adding)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    auto& records = upko->families[type];
    // The first pass only checks and gathers keys; the second one stores. If the third of five
    // records is refused, the first two have not been written.
    std::vector<std::string> keys;
    for (const HomRecord& r : request.records) {
        std::string key, error;
        if (std::memcmp(r.data(), type, 4) != 0)
            return HomReply::failed(HOM_BAD_INPUT,
                                    std::string("a request on \"") + type + "\" records carries another");
        if (!HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
        // One test covers both cases: an add fails when the key exists (true == true), an update
        // when it does not (false == false). Keys are compared with the store alone, so of two
        // records with one key in a request the later one stays.
        if (adding == (records.count(key) != 0))
            return HomReply::failed(HOM_FAILED, std::string("the ") + type +
                                                    (adding ? "record is defined already" : "record is not defined"));
        keys.push_back(std::move(key));
    }
    HomReply reply;
    for (size_t i = 0; i < keys.size(); ++i) {
        records[keys[i]] = request.records[i];
        reply.records.push_back(request.records[i]);
    }
    return reply;
}

// The port connections and moves and the configurations' changes, named
// apart from the switches' own handlers above.
namespace homports {

// Host layouts; beyond the host's own fields the stand-in keeps a port's
// partner in its "POI " record, and a CHPID's port in its "CPI " record,
// each as switch * 256 + port + 1 (0: none).
constexpr uint32_t POI_PORT = 8, POI_NAME = 16, POI_NAME_WIDTH = 24, POI_PARTNER = 48;
constexpr uint32_t POI_SIZE = 60;
constexpr uint32_t CPI_CHPID = 8, CPI_PROC = 12, CPI_CSS = 108, CPI_PORT = 224;
// The port entries from CUI_PORTS on are 4 bytes wide and hold the plain switch * 256 + port,
// without the + 1 of the partner and CHPID fields.
constexpr uint32_t CUI_CU = 8, CUI_PORT_COUNT = 84, CUI_PORTS = 88;
constexpr uint32_t SCI_ID = 8;
constexpr uint32_t CXI_CODE = 8, CXI_KEY = 12, CXI_KEY_NR = 20, CXI_COUNT = 24, CXI_ENTRIES = 28;
// An entry is a blank padded name followed by a number at offset 8, 12 bytes in all. CXI_LISTED is
// the least number of entries a built record has room for.
constexpr uint32_t CXI_ENTRY = 12, CXI_ENTRY_NR = 8, CXI_LISTED = 4;
constexpr uint32_t QUAL_PORT_LINKS = 83;

// switch * 256 + port, as the control units' port entries name a port.
using PortId = uint32_t;

uint32_t get32(const HomRecord& r, uint32_t at)
{
    // A field beyond the end of the record reads as 0, so a short record looks like one where the
    // field was not set.
    return r.size() >= at + 4 ? le_get32(r.data() + at) : 0;
}

void put32(HomRecord& r, uint32_t at, uint32_t value)
{
    // Growing also rewrites the length field at offset 4, which has to agree with the real size.
    // Setting CPI_PORT in a 200 byte record makes it 228 bytes long, with zeros between. The
    // growth may move the bytes, so pointers into the record do not outlive this call.
    if (r.size() < at + 4) {
        r.resize(at + 4, 0);
        le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    }
    le_put32(r.data() + at, value);
}

// Looks a port up through a probe record with the same key fields: id 0x0512 becomes switch 5,
// port 0x12. The result points into the map and stays valid while other records are added, until
// this one is erased or the map replaced; null means not defined.
HomRecord* portRecord(HomUpko& upko, PortId id)
{
    HomRecord probe(POI_SIZE, 0);
    std::memcpy(probe.data(), "POI ", 4);
    le_put32(probe.data() + 4, POI_SIZE);
    le_put32(probe.data() + POI_PORT, id & 0xFFu);
    le_put32(probe.data() + POI_SWITCH, id >> 8);
    auto& ports = upko.families["POI "];
    const auto found = ports.find(recordKey(probe));
    return found == ports.end() ? nullptr : &found->second;
}

PortId portOf(const HomRecord& poi)
{
    return get32(poi, POI_SWITCH) << 8 | (get32(poi, POI_PORT) & 0xFFu);
}

// The value is as stored, one more than the partner's PortId, with 0 for none. Callers test for 0
// before they subtract 1.
uint32_t partnerOf(const HomRecord& poi)
{
    return get32(poi, POI_PARTNER);
}

HomReply notDefined(PortId id)
{
    return HomReply::failed(HOM_FAILED, line("port %02X.%02X is not defined", id >> 8, id & 0xFFu));
}

// A port to port connection, the block naming one port as object and the
// other as second object.
HomReply chainPorts(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint8_t* hrb = request.hrb;
    // The switch comes from the first path entry and the port from the object number. Switch 2
    // with port 0x10 gives 0x210.
    const PortId a = hrb32(hrb, HRB_OBJ_PATH + HRB_PATH_NR) << 8 | (hrb32(hrb, HRB_OBJ_NR) & 0xFFu);
    const PortId b = hrb32(hrb, HRB_SOBJ_PATH + HRB_PATH_NR) << 8 | (hrb32(hrb, HRB_SOBJ_NR) & 0xFFu);
    HomRecord* pa = portRecord(*upko, a);
    HomRecord* pb = portRecord(*upko, b);
    if (pa == nullptr)
        return notDefined(a);
    if (pb == nullptr)
        return notDefined(b);
    if (request.log.function == HRB_CONNECT) {
        if (a == b)
            return HomReply::failed(HOM_FAILED, "a port is not connected to itself");
        // Both ends have to be free, because the link is written on both sides and would otherwise
        // overwrite half of another one.
        if (partnerOf(*pa) != 0 || partnerOf(*pb) != 0)
            return HomReply::failed(HOM_FAILED, "the port is connected to another port already");
        // The + 1 keeps switch 0, port 0 apart from "none". With a = 0x210 and b = 0x305, port a
        // stores 0x306 and port b stores 0x211.
        put32(*pa, POI_PARTNER, b + 1);
        put32(*pb, POI_PARTNER, a + 1);
    } else {
        // Only HRB_CONNECT and HRB_DISCONNECT are routed here, so this branch is the disconnect.
        // The two ports must be linked to each other; being linked to some other port is refused.
        if (partnerOf(*pa) != b + 1)
            return HomReply::failed(HOM_FAILED, "the ports are not connected");
        put32(*pa, POI_PARTNER, 0);
        put32(*pb, POI_PARTNER, 0);
    }
    return HomReply{};
}

// A CHPID connected to or disconnected from a port: the CHPID as object
// under its processor and CSS, the port as second object under its switch.
HomReply chpidOnPort(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint8_t* hrb = request.hrb;
    const uint32_t chpid = hrb32(hrb, HRB_OBJ_NR);
    const std::string proc = trimmedText(hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    const uint32_t css = hrb32(hrb, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR);
    const PortId port = hrb32(hrb, HRB_SOBJ_PATH + HRB_PATH_NR) << 8 | (hrb32(hrb, HRB_SOBJ_NR) & 0xFFu);
    // The port is looked up only to prove that it exists. The connection itself is kept in the
    // "CPI " record, and the port's record stays as it is.
    if (portRecord(*upko, port) == nullptr)
        return notDefined(port);
    // The record is found by comparing CHPID number, CSS and processor over the whole family, not
    // by key. The same CHPID number may occur under several processors or channel subsystems, so
    // all three must agree.
    for (auto& [key, cpi] : upko->families["CPI "]) {
        if (get32(cpi, CPI_CHPID) != chpid || get32(cpi, CPI_CSS) != css ||
            trimmedText(cpi.data() + CPI_PROC, HRB_NAME_LEN) != proc)
            continue;
        const uint32_t current = get32(cpi, CPI_PORT);
        if (request.log.function == HRB_CONNECT) {
            if (current != 0)
                return HomReply::failed(HOM_FAILED, "the CHPID is connected to a port already");
            put32(cpi, CPI_PORT, port + 1);
        } else {
            // A CHPID on another port, or on none (0), is refused: `port + 1` is at least 1 here,
            // so 0 cannot match.
            if (current != port + 1)
                return HomReply::failed(HOM_FAILED, "the CHPID is not connected to the port");
            put32(cpi, CPI_PORT, 0);
        }
        return HomReply{};
    }
    return HomReply::failed(HOM_FAILED, "the CPI record is not defined");
}

// One "CXI " record listing numbers under an object code, a key and a key
// number; at least four entries' room, as the host sends them.
HomRecord linkRecord(uint32_t code, const std::string& key, uint32_t keyNr, const std::vector<uint32_t>& numbers)
{
    // One number gives 28 + 12 * 4 = 76 bytes, five give 28 + 12 * 5 = 88. CXI_COUNT tells how
    // many entries are in use; the spare ones stay zero.
    const uint32_t size = CXI_ENTRIES + CXI_ENTRY * static_cast<uint32_t>(std::max<size_t>(numbers.size(), CXI_LISTED));
    HomRecord r(size, 0);
    std::memcpy(r.data(), "CXI ", 4);
    le_put32(r.data() + 4, size);
    le_put32(r.data() + CXI_CODE, code);
    // The key is padded with blanks and cut at HRB_NAME_LEN. An empty key leaves the field all
    // blank.
    std::memset(r.data() + CXI_KEY, ' ', HRB_NAME_LEN);
    std::memcpy(r.data() + CXI_KEY, key.data(), std::min<size_t>(key.size(), HRB_NAME_LEN));
    le_put32(r.data() + CXI_KEY_NR, keyNr);
    le_put32(r.data() + CXI_COUNT, static_cast<uint32_t>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i) {
        uint8_t* entry = r.data() + CXI_ENTRIES + CXI_ENTRY * i;
        std::memset(entry, ' ', HRB_NAME_LEN);
        le_put32(entry + CXI_ENTRY_NR, numbers[i]);
    }
    return r;
}

// Each port's "POI " followed by its links: CHPIDs by processor and CSS
// ("CX2 "), control units, the partner port. What names the ports is
// indexed once for all of them.
void answerPorts(HomUpko& upko, const std::vector<PortId>& ids, std::vector<HomRecord>& out)
{
    // Both families are walked once and sorted by port, so the answer for a whole switch does not
    // scan them again for each port.
    const std::set<PortId> wanted(ids.begin(), ids.end());
    std::map<PortId, std::map<std::pair<std::string, uint32_t>, std::vector<HomListEntry>>> chpids;
    // The test for 0 must come before `port - 1`, which would wrap around for a CHPID without a
    // port. The inner map groups by processor and CSS, so each such pair becomes one "CX2 "
    // record.
    for (const auto& [key, cpi] : upko.families["CPI "])
        if (const uint32_t port = get32(cpi, CPI_PORT); port != 0 && wanted.count(port - 1) != 0)
            chpids[port - 1][{trimmedText(cpi.data() + CPI_PROC, HRB_NAME_LEN), get32(cpi, CPI_CSS)}].push_back(
                {"", get32(cpi, CPI_CHPID)});
    std::map<PortId, std::vector<uint32_t>> cus;
    // No 1 is taken off here, since these entries hold the plain PortId.
    for (const auto& [key, cui] : upko.families["CUI "])
        for (uint32_t i = 0, n = get32(cui, CUI_PORT_COUNT); i < n; ++i)
            if (wanted.count(get32(cui, CUI_PORTS + 4 * i)) != 0)
                cus[get32(cui, CUI_PORTS + 4 * i)].push_back(get32(cui, CUI_CU));
    // The order of `ids` is the order of the answer. Each id must name a port in the store,
    // because the record found is used without a test; both callers take their ids from stored
    // ports or check them first.
    for (PortId id : ids) {
        const HomRecord* poi = portRecord(upko, id);
        out.push_back(*poi);
        for (const auto& [owner, entries] : chpids[id])
            out.push_back(cx2Record(HRB_CHPID, owner.first, owner.second, entries));
        if (!cus[id].empty())
            out.push_back(linkRecord(HRB_PCU, "", 0, cus[id]));
        // The partner goes out with its switch as key number and its port as the single entry: a
        // stored 0x211 becomes switch 2, port 0x10.
        if (const uint32_t partner = partnerOf(*poi))
            out.push_back(linkRecord(HRB_PORT, "", (partner - 1) >> 8, {(partner - 1) & 0xFFu}));
    }
}

// All ports of a switch, each with its links.
HomReply portsWithLinks(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const uint32_t number = hrb32(request.hrb, HRB_OBJ_PATH + HRB_PATH_NR);
    std::vector<PortId> ids;
    // Shorter "POI " records are left out: portRecord() builds its probe with POI_SIZE bytes, and
    // the links are answered for records of at least that size.
    for (const auto& [key, poi] : upko->families["POI "])
        if (get32(poi, POI_SWITCH) == number && poi.size() >= POI_SIZE)
            ids.push_back(portOf(poi));
    HomReply reply;
    answerPorts(*upko, ids, reply.records);
    return reply;
}

// Each source's connections go to its target at once, so that pairs may
// exchange their connections; names come as the request's records give
// them.
HomReply moveConnections(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty() || request.records.size() % 2 != 0)
        return HomReply::failed(HOM_BAD_INPUT, "ports are moved in pairs of \"POI \" records");
    std::map<PortId, PortId> target;
    std::vector<PortId> listed;
    // All changes go into a copy that replaces the UPKO at the end. A failure part way, such as an
    // undefined port in the last pair, therefore leaves the UPKO as it was.
    HomUpko trial = *upko;
    for (size_t i = 0; i < request.records.size(); ++i) {
        const HomRecord& r = request.records[i];
        if (r.size() < POI_SIZE || std::memcmp(r.data(), "POI ", 4) != 0)
            return HomReply::failed(HOM_BAD_INPUT, "ports are moved in pairs of \"POI \" records");
        const PortId id = portOf(r);
        HomRecord* stored = portRecord(trial, id);
        if (stored == nullptr)
            return notDefined(id);
        // Source and target both take the name their own record in the request gives. For a port
        // listed twice, the name in the later record stands.
        std::memcpy(stored->data() + POI_NAME, r.data() + POI_NAME, POI_NAME_WIDTH);
        // Records at even positions are sources, those at odd positions their targets. The records
        // A, B, B, A give A -> B and B -> A, an exchange.
        if (i % 2 == 1)
            target[portOf(request.records[i - 1])] = id;
        // A port that is both source and target is listed once, where it first appears, and so is
        // answered once.
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
    }
    // Ports that are not a source map to themselves. The mapping is applied once per connection,
    // so in an exchange what moves from A to B is not carried back to A.
    const auto moved = [&](PortId id) { return target.count(id) ? target[id] : id; };
    // The stored value is taken down to a PortId for the lookup and raised by 1 again for the
    // store; CHPIDs without a port are skipped.
    for (auto& [key, cpi] : trial.families["CPI "])
        if (const uint32_t port = get32(cpi, CPI_PORT))
            put32(cpi, CPI_PORT, moved(port - 1) + 1);
    for (auto& [key, cui] : trial.families["CUI "])
        for (uint32_t i = 0, n = get32(cui, CUI_PORT_COUNT); i < n; ++i)
            put32(cui, CUI_PORTS + 4 * i, moved(get32(cui, CUI_PORTS + 4 * i)));
    // Links are gathered as (lower, higher) pairs, so one whose two ends are both listed counts
    // once. The old ends are noted before any partner field changes.
    std::set<std::pair<PortId, PortId>> chains;
    for (PortId id : listed)
        if (const uint32_t partner = partnerOf(*portRecord(trial, id)))
            chains.insert({std::min(id, partner - 1), std::max(id, partner - 1)});
    // All old links are cleared before the first new one is written. Done link by link, clearing a
    // later link could wipe out a partner just set. With A-X and B-Y and an exchange of A and B,
    // all four are cleared, then X-B and Y-A are set.
    for (const auto& [a, b] : chains) {
        put32(*portRecord(trial, a), POI_PARTNER, 0);
        put32(*portRecord(trial, b), POI_PARTNER, 0);
    }
    for (const auto& [a, b] : chains) {
        HomRecord* pa = portRecord(trial, moved(a));
        HomRecord* pb = portRecord(trial, moved(b));
        if (pa == nullptr || pb == nullptr)
            return HomReply::failed(HOM_FAILED, "a moved connection names a port that is not defined");
        put32(*pa, POI_PARTNER, moved(b) + 1);
        put32(*pb, POI_PARTNER, moved(a) + 1);
    }
    *upko = std::move(trial);
    // The answer is built from the UPKO after the change, so each listed port shows the links it
    // has now.
    HomReply reply;
    answerPorts(*upko, listed, reply.records);
    return reply;
}

std::string objectName(const HomRequest& request, uint32_t field)
{
    return trimmedText(request.hrb + field, HRB_NAME_LEN);
}

// Tells whether a record belongs to one configuration of one switch. The offsets are parameters
// because "SCI " and "PCI " records keep switch and name at different places. A record too short
// for the name does not match.
bool ofConfig(const HomRecord& r, uint32_t switchAt, uint32_t idAt, uint32_t switchNum, const std::string& id)
{
    return get32(r, switchAt) == switchNum && r.size() >= idAt + HRB_NAME_LEN &&
           trimmedText(r.data() + idAt, HRB_NAME_LEN) == id;
}

// A configuration goes with its port configurations.
HomReply deleteConfig(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    const uint32_t switchNum = hrb32(request.hrb, HRB_OBJ_PATH + HRB_PATH_NR);
    const std::string id = objectName(request, HRB_OBJ_NAME);
    auto& configs = upko->families["SCI "];
    // The count tells "nothing found" from success after the loop. With none erased the request
    // fails before the port configurations are touched.
    size_t erased = 0;
    for (auto it = configs.begin(); it != configs.end();)
        it = ofConfig(it->second, SCI_SWITCH, SCI_ID, switchNum, id) ? (++erased, configs.erase(it)) : std::next(it);
    if (erased == 0)
        return HomReply::failed(HOM_FAILED, "the SCI record is not defined");
    auto& ports = upko->families["PCI "];
    for (auto it = ports.begin(); it != ports.end();)
        it = ofConfig(it->second, PCI_SWITCH, PCI_CONFIG, switchNum, id) ? ports.erase(it) : std::next(it);
    return HomReply{};
}

// Overwrites the whole name field, so no rest of a longer old name remains. The record must
// already reach to `at` + HRB_NAME_LEN, since nothing is resized here.
void putName(HomRecord& r, uint32_t at, const std::string& name)
{
    std::memset(r.data() + at, ' ', HRB_NAME_LEN);
    std::memcpy(r.data() + at, name.data(), std::min<size_t>(name.size(), HRB_NAME_LEN));
}

// The new configuration repeats the source with its port configurations.
HomReply repeatConfig(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    // The second object names the source and its switch, the object the new configuration. Both
    // are looked for under that one switch, so the copy stays on the switch of its source.
    const uint32_t switchNum = hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_NR);
    const std::string source = objectName(request, HRB_SOBJ_NAME);
    const std::string made = objectName(request, HRB_OBJ_NAME);
    auto& configs = upko->families["SCI "];
    const HomRecord* base = nullptr;
    // The loop runs to the end even after the source is found, since a configuration of the new
    // name may come later in key order. Repeating a configuration onto its own name ends as
    // "defined already".
    for (const auto& [key, r] : configs) {
        if (ofConfig(r, SCI_SWITCH, SCI_ID, switchNum, made))
            return HomReply::failed(HOM_FAILED, "the SCI record is defined already");
        if (ofConfig(r, SCI_SWITCH, SCI_ID, switchNum, source))
            base = &r;
    }
    if (base == nullptr)
        return HomReply::failed(HOM_FAILED, "the SCI record is not defined");
    HomRecord copy = *base;
    putName(copy, SCI_ID, made);
    // The copies are gathered first and stored later, so the loop does not walk a map that is
    // being added to.
    std::vector<HomRecord> portCopies;
    for (const auto& [key, r] : upko->families["PCI "])
        if (ofConfig(r, PCI_SWITCH, PCI_CONFIG, switchNum, source)) {
            portCopies.push_back(r);
            putName(portCopies.back(), PCI_CONFIG, made);
        }
    // The keys are taken after the new name is in place. The reply holds the new "SCI " alone; its
    // port configurations are stored but not answered.
    configs[recordKey(copy)] = copy;
    for (const HomRecord& r : portCopies)
        upko->families["PCI "][recordKey(r)] = r;
    HomReply reply;
    reply.records.push_back(copy);
    return reply;
}

// The default matrix of a new configuration: every port of the switch
// allowed to each other port, but where a listed configuration prohibits
// the pair. Answered and kept as its "SCI " and one "PCI " per port.
HomReply genDefaultMatrix(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty() || std::memcmp(request.records[0].data(), "SCI ", 4) != 0 ||
        request.records[0].size() < SCI_DESCRIPTION + SCI_DESCRIPTION_LEN)
        return HomReply::failed(HOM_BAD_INPUT, "a default matrix is asked with one \"SCI \" record");
    const uint32_t switchNum = hrb32(request.hrb, HRB_OBJ_PATH + HRB_PATH_NR);
    const std::string id = objectName(request, HRB_OBJ_NAME);
    for (const auto& [key, r] : upko->families["SCI "])
        if (ofConfig(r, SCI_SWITCH, SCI_ID, switchNum, id))
            return HomReply::failed(HOM_FAILED, "the SCI record is defined already");
    // The configurations whose prohibitions carry over, as pairs of switch number and name. With
    // none listed, every pair of ports comes out allowed.
    std::set<std::pair<uint32_t, std::string>> listed;
    for (size_t i = 1; i < request.records.size(); ++i) {
        const HomRecord& cxi = request.records[i];
        const uint32_t count = get32(cxi, CXI_COUNT);
        // The size test stands first so that the subtraction in the last condition cannot wrap. A
        // record of 76 bytes has room for (76 - 28) / 12 = 4 entries, and a higher count is
        // refused before any entry is read.
        if (cxi.size() < CXI_ENTRIES || std::memcmp(cxi.data(), "CXI ", 4) != 0 ||
            count > (cxi.size() - CXI_ENTRIES) / CXI_ENTRY)
            return HomReply::failed(HOM_BAD_INPUT, "a listed configuration is one \"CXI \" record");
        for (uint32_t k = 0; k < count; ++k)
            listed.emplace(get32(cxi, CXI_KEY_NR), trimmedText(cxi.data() + CXI_ENTRIES + k * CXI_ENTRY, HRB_NAME_LEN));
    }
    // Pairs of port addresses without their switch: prohibitions of all listed configurations are
    // merged, whichever switch they belong to. Each pair has a direction, so 'P' at byte 9 of port
    // 5 gives (5, 9) but not (9, 5).
    std::set<std::pair<uint32_t, uint32_t>> prohibited;
    for (const auto& [key, r] : upko->families["PCI "]) {
        if (r.size() < PCI_STATES + 256 ||
            !listed.count({get32(r, PCI_SWITCH), trimmedText(r.data() + PCI_CONFIG, HRB_NAME_LEN)}))
            continue;
        for (uint32_t j = 0; j < 256; ++j)
            if (r[PCI_STATES + j] == 'P')
                prohibited.emplace(get32(r, PCI_PORT), j);
    }
    std::vector<uint32_t> ports;
    // The limit of 256 keeps the index PCI_STATES + other inside the record further down: the
    // highest is 32 + 255 = 287 of 320 bytes.
    for (const auto& [key, r] : upko->families["POI "])
        if (get32(r, POI_SWITCH) == switchNum && get32(r, POI_PORT) < 256)
            ports.push_back(get32(r, POI_PORT));
    HomReply reply;
    HomRecord config = request.records[0];
    // The record is brought to exactly SCI_LENGTH, padded with zeros or cut, and its length field
    // set to match.
    config.resize(SCI_LENGTH, 0);
    le_put32(config.data() + 4, SCI_LENGTH);
    reply.records.push_back(config);
    for (uint32_t port : ports) {
        HomRecord r = numbered("PCI ", PCI_LENGTH, port);
        le_put32(r.data() + PCI_SWITCH, switchNum);
        putName(r, PCI_CONFIG, id);
        r[PCI_BLOCKED] = 'N';
        r[PCI_DEDICATED] = 'N';
        // The port's own byte stays 0, as do those of addresses the switch has no port for. With
        // ports 4, 5 and 6 and (4, 6) prohibited, the record of port 4 has 'A' at 5 and 'P' at 6.
        for (uint32_t other : ports)
            if (other != port)
                r[PCI_STATES + other] = prohibited.count({port, other}) ? 'P' : 'A';
        reply.records.push_back(r);
    }
    // What was answered is also what is kept; the first four bytes of each record select its
    // family. Storing comes last, after every check that can refuse the request.
    for (const HomRecord& r : reply.records)
        upko->families[std::string(reinterpret_cast<const char*>(r.data()), 4)][recordKey(r)] = r;
    return reply;
}

} // namespace homports

namespace {

void homAddPortRoutes(HomServer& server)
{
    using namespace homports;
    // One handler serves both functions and tells them apart by the function in the request.
    for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route({function, HRB_PORT, {}, {}, {}, chainPorts});
    server.route({HRB_SET, HRB_PORT, {}, {}, {}, moveConnections});
    for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route({function, HRB_CHPID, {}, {}, {}, chpidOnPort, HRB_PORT});
    // `false` means update: the configuration must be defined already.
    server.route({HRB_UPDATE, HRB_SWITCHCON, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return homStoreEchoed(s, r, "SCI ", false);
                  }});
    server.route({HRB_DELETE, HRB_SWITCHCON, {}, {}, {}, deleteConfig});
    server.route({HRB_REPEAT, HRB_SWITCHCON, {}, {}, {}, repeatConfig});
    server.route({HRB_SET, HRB_SWITCHCON, {}, {}, {}, genDefaultMatrix});
}

} // namespace

void homSetChpidPort(HomRecord& cpi, uint32_t switchNum, uint32_t port)
{
    // Uses the same form as chpidOnPort(), so its results can be read and moved alike: switch 1
    // with port 0x2A is stored as 0x12B. It overwrites an earlier connection and does not look
    // whether the port is defined.
    homports::put32(cpi, homports::CPI_PORT, (switchNum << 8 | (port & 0xFFu)) + 1);
}

void homAddOpsysSwitchRoutes(HomServer& server)
{
    homAddOpsysRoutes(server);
    homAddPortRoutes(server);
    server.route({HRB_ADD, HRB_SWITCH, {}, {}, {}, addSwitch});
    server.route({HRB_DELETE, HRB_SWITCH, {}, {}, {}, deleteSwitch});
    server.route({HRB_GET, HRB_SWITCH, {}, 1u, {}, getSwitch});
    server.route({HRB_GET, HRB_PORT, {}, 4u, HRB_SWITCH, [](HomServer& s, const HomRequest& r) {
                      return ofSwitch(s, r, "POI ", POI_SWITCH);
                  }});
    server.route({HRB_UPDATE, HRB_PORT, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return homStoreEchoed(s, r, "POI ", false);
                  }});
    server.route({HRB_GET, HRB_SWITCHCON, {}, 4u, HRB_SWITCH, [](HomServer& s, const HomRequest& r) {
                      return ofSwitch(s, r, "SCI ", SCI_SWITCH);
                  }});
    server.route({HRB_ADD, HRB_SWITCHCON, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return homStoreEchoed(s, r, "SCI ", true);
                  }});
    // The one get here that also filters by configuration, because PCI_CONFIG is passed on and the
    // second path entry is compared.
    server.route({HRB_GET, HRB_PORTCON, {}, 4u, HRB_SWITCH, [](HomServer& s, const HomRequest& r) {
                      return ofSwitch(s, r, "PCI ", PCI_SWITCH, PCI_CONFIG);
                  }});
    server.route({HRB_UPDATE, HRB_PORTCON, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return homStoreEchoed(s, r, "PCI ", false);
                  }});
    // Also a get of a switch's ports, told apart from the plain one above by its qualifier. It
    // answers the links along with each port.
    server.route({HRB_GET, HRB_PORT, homports::QUAL_PORT_LINKS, 4u, HRB_SWITCH, homports::portsWithLinks});
}
