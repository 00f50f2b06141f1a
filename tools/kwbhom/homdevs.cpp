// The devices of the UPKO: the general "get all" (those of one device type
// with a filter) with each device's attachments ("DAI ") and its control
// units ("CII ") behind it, and when asked (qualifier 114) in
// compressed groups: devices of consecutive numbers and equal attributes,
// whose attachments differ only in the unit address counting up with the
// device, travel as the first device's record with the number of further
// devices, a "DDI " record of their keys and the first device's
// attachments. Listed devices and the attachments of a device range;
// devices connected to and disconnected from a control unit, with the
// attachments that implies, and their candidate partitions set, both kept
// in link records of the stand-in's own; and the channel-to-channel
// definitions of a CHPID pair, which make the image control units and
// their devices. A range of devices added with one "DVI " record and a
// count, answered with the first device's record and the others as implied
// adds ("IDI "); a ranged update, whose "DVI " record goes to the first
// device and the devices of its "CII " list (texts left empty, zeros, kept)
// and is answered with every device's record.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homlinks.h"
#include "homserver.h"
#include "homwire.h"

namespace homdevs {
namespace {

using namespace homwire;

constexpr uint32_t QUAL_ATTACHMENTS = 92;
constexpr uint32_t QUAL_GROUPS = 114;
// Host layouts.
constexpr uint32_t DVI_KEY = 8;
constexpr uint32_t DVI_GROUP = 104;
constexpr uint32_t DAI_KEY = 8;
constexpr uint32_t DAI_UNIT_ADDRESS = 20;
constexpr uint32_t DAI_GROUP = 30;
constexpr uint32_t DDI_HEADER = 16;
// A filter's device type, and a device's.
constexpr uint32_t DVF_UNIT = 8;
constexpr uint32_t DVI_UNIT = 20;
constexpr uint32_t UNIT_WIDTH = 8;
// A device's control units: the stand-in's link records.
constexpr uint32_t DCU_DEVICE = 8, DCU_CU = 12;
constexpr uint32_t GROUP_MAX = 0xFFFF; // further devices of a group
constexpr uint32_t DVI_KEYED = 12;
constexpr uint32_t DEVICE_SHIFT = 16;
constexpr uint32_t LAST_DEVICE = 0xFFFF;
// The texts of a ranged update that the caller may leave empty (zeros).
struct Field {
    uint32_t offset;
    uint32_t width;
};
constexpr Field KEPT_WHEN_EMPTY[] = {{15, 1}, {20, 8}, {28, 4}, {48, 32}, {80, 10}, {98, 6}};

uint32_t fieldOf(const HomRecord& record, uint32_t offset)
{
    return record.size() >= offset + 4 ? le_get32(record.data() + offset) : 0xFFFFFFFFu;
}

bool asksFor(const uint8_t* hrb, uint32_t qualifier)
{
    for (uint32_t i = 0; i < HRB_QUAL_ENTRIES; ++i)
        if (hrb32(hrb, HRB_QUAL + i * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == qualifier)
            return true;
    return false;
}

// Equal but for the fields a group gives each device of its own.
bool equalBut(const HomRecord& a, const HomRecord& b, std::initializer_list<std::pair<uint32_t, uint32_t>> fields)
{
    if (a.size() != b.size())
        return false;
    for (size_t at = 0; at < a.size(); ++at) {
        bool own = false;
        for (const auto& [from, width] : fields)
            own = own || (at >= from && at < from + width);
        if (!own && a[at] != b[at])
            return false;
    }
    return true;
}

struct Device {
    const HomRecord* dvi;
    std::vector<const HomRecord*> attachments;
    // The control units it is connected to, listed behind it ("CII ").
    std::vector<uint32_t> cus;
    uint32_t key() const { return fieldOf(*dvi, DVI_KEY); }
    uint32_t number() const { return key() >> 16; }
};

// Device k of a group holds what its first device holds.
bool joins(const Device& first, const Device& device, uint32_t k)
{
    if (!first.cus.empty() || !device.cus.empty())
        return false;
    if (device.number() != first.number() + k || device.attachments.size() != first.attachments.size() ||
        device.dvi->size() < DVI_GROUP + 2 || !equalBut(*first.dvi, *device.dvi, {{DVI_KEY, 4}, {DVI_GROUP, 2}}))
        return false;
    for (size_t a = 0; a < first.attachments.size(); ++a) {
        const HomRecord& own = *device.attachments[a];
        const HomRecord& base = *first.attachments[a];
        if (own.size() < DAI_GROUP + 2 || fieldOf(own, DAI_UNIT_ADDRESS) != fieldOf(base, DAI_UNIT_ADDRESS) + k ||
            !equalBut(base, own, {{DAI_KEY, 4}, {DAI_UNIT_ADDRESS, 4}, {DAI_GROUP, 2}}))
            return false;
    }
    return true;
}

void putGroup(const std::vector<Device>& devices, size_t first, size_t count, HomReply& reply)
{
    const auto further = static_cast<uint32_t>(count - 1);
    reply.records.push_back(*devices[first].dvi);
    if (further > 0) {
        // joins() saw every record long enough for its group field.
        le_put16(reply.records.back().data() + DVI_GROUP, static_cast<uint16_t>(further));
        HomRecord ddi(DDI_HEADER + 4 * further, 0);
        std::memcpy(ddi.data(), "DDI ", 4);
        le_put32(ddi.data() + 4, static_cast<uint32_t>(ddi.size()));
        le_put32(ddi.data() + 8, further);
        for (uint32_t k = 1; k <= further; ++k)
            le_put32(ddi.data() + 12 + 4 * k, devices[first + k].key());
        reply.records.push_back(std::move(ddi));
    }
    for (const HomRecord* attachment : devices[first].attachments) {
        reply.records.push_back(*attachment);
        if (further > 0)
            le_put16(reply.records.back().data() + DAI_GROUP, static_cast<uint16_t>(further));
    }
    if (!devices[first].cus.empty())
        reply.records.push_back(ciiRecord(HRB_PCU, devices[first].cus));
}

HomReply allDevices(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    // A filter record ("DVF ") keeps the devices of its device type.
    std::string type;
    for (const HomRecord& r : request.records)
        if (r.size() >= DVF_UNIT + UNIT_WIDTH && std::memcmp(r.data(), "DVF ", 4) == 0)
            type = trimmedText(r.data() + DVF_UNIT, UNIT_WIDTH);
    std::vector<Device> devices;
    for (const auto& [key, dvi] : upko->families["DVI "])
        if (type.empty() ||
            (dvi.size() >= DVI_UNIT + UNIT_WIDTH && trimmedText(dvi.data() + DVI_UNIT, UNIT_WIDTH) == type))
            devices.push_back(Device{&dvi, {}, {}});
    std::sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) { return a.key() < b.key(); });
    {
        std::map<uint32_t, size_t> index;
        for (size_t i = 0; i < devices.size(); ++i)
            index[devices[i].key()] = i;
        for (const auto& [key, link] : upko->families["DCU "]) {
            const auto found = index.find(fieldOf(link, DCU_DEVICE));
            if (found != index.end())
                devices[found->second].cus.push_back(fieldOf(link, DCU_CU));
        }
    }
    if (asksFor(request.hrb, QUAL_ATTACHMENTS)) {
        std::map<uint32_t, size_t> index;
        for (size_t i = 0; i < devices.size(); ++i)
            index[devices[i].key()] = i;
        for (const auto& [key, dai] : upko->families["DAI "]) {
            const auto found = index.find(fieldOf(dai, DAI_KEY));
            if (found != index.end())
                devices[found->second].attachments.push_back(&dai);
        }
    }
    const bool groups = asksFor(request.hrb, QUAL_GROUPS);
    HomReply reply;
    for (size_t i = 0; i < devices.size();) {
        size_t count = 1;
        while (groups && count <= GROUP_MAX && i + count < devices.size() &&
               joins(devices[i], devices[i + count], static_cast<uint32_t>(count)))
            ++count;
        putGroup(devices, i, count, reply);
        i += count;
    }
    return reply;
}

// Channel-to-channel definitions ("CTC ", host layout).
constexpr uint32_t QUAL_CTC = 91;
constexpr uint32_t CTC_SIZE = 252;
constexpr uint32_t CTC_CHPID = 8;
constexpr uint32_t CTC_PROC = 12;
constexpr uint32_t CTC_CU = 28;
constexpr uint32_t CTC_CSS = 32;
constexpr uint32_t CTC_FIRST_DEVICE = 36;
constexpr uint32_t CTC_SERIAL = 40;
constexpr uint32_t CTC_PARTNER_CHPID = 104;
constexpr uint32_t CTC_PARTNER_PROC = 108;
constexpr uint32_t CTC_PARTNER_CSS = 128;
constexpr uint32_t CTC_LINK_ADDRESS = 200;
constexpr uint32_t CTC_UNIT_COUNT = 208;
constexpr uint32_t CTC_DEVICE_TYPE = 212;
constexpr uint32_t CTC_DEVICE_COUNT = 224;
constexpr uint32_t CTC_TWO_BYTE = 228;
// What a definition makes, host layouts.
constexpr uint32_t CUI_SIZE = 124;
constexpr uint32_t COI_SIZE = 52;
constexpr uint32_t CAI_SIZE = 156;
constexpr uint32_t DVI_SIZE = 140;
constexpr uint32_t DAI_SIZE = 72;
constexpr uint32_t ID_WIDTH = 8;
constexpr uint32_t UNIT_ADDRESSES = 256;

// One definition read whole: where it is, what it asks for.
struct CTCImage {
    std::string proc;
    uint32_t css = 0;
    uint32_t chpid = 0;
    uint32_t cu = 0;
    uint32_t firstDevice = 0; // device number
    uint32_t devices = 0;
    uint32_t unitAddresses = 0;
    std::string deviceType;
    std::string serial;
    uint32_t linkAddress = 0;
    uint8_t twoByte = 0;
};

bool knownChpid(HomUpko& upko, const HomRecord& r, uint32_t chpidAt, uint32_t procAt, uint32_t cssAt)
{
    RHKey key;
    RHKey_chpid(key, trimmedText(r.data() + procAt, ID_WIDTH).c_str(), le_get32(r.data() + chpidAt),
                le_get32(r.data() + cssAt));
    return upko.families["CPI "].count(hostKey(key)) != 0;
}

bool readImage(HomUpko& upko, const HomRecord& r, CTCImage& image, HomReply& failure)
{
    if (r.size() < CTC_SIZE || std::memcmp(r.data(), "CTC ", 4) != 0) {
        failure = HomReply::failed(HOM_BAD_INPUT, "a CTC definition is one whole \"CTC \" record per image");
        return false;
    }
    if (!knownChpid(upko, r, CTC_CHPID, CTC_PROC, CTC_CSS) ||
        !knownChpid(upko, r, CTC_PARTNER_CHPID, CTC_PARTNER_PROC, CTC_PARTNER_CSS)) {
        failure = HomReply::failed(HOM_FAILED, "a CHPID of the CTC definition is not defined");
        return false;
    }
    image.proc = trimmedText(r.data() + CTC_PROC, ID_WIDTH);
    image.css = le_get32(r.data() + CTC_CSS);
    image.chpid = le_get32(r.data() + CTC_CHPID);
    image.cu = le_get32(r.data() + CTC_CU);
    image.firstDevice = le_get32(r.data() + CTC_FIRST_DEVICE) >> 16;
    image.devices = le_get32(r.data() + CTC_DEVICE_COUNT);
    image.unitAddresses = le_get32(r.data() + CTC_UNIT_COUNT);
    image.deviceType = trimmedText(r.data() + CTC_DEVICE_TYPE, ID_WIDTH);
    image.serial = trimmedText(r.data() + CTC_SERIAL, 10);
    image.linkAddress = le_get32(r.data() + CTC_LINK_ADDRESS);
    image.twoByte = r[CTC_TWO_BYTE];
    if (image.cu > 0xFFFF || image.unitAddresses == 0 || image.unitAddresses > UNIT_ADDRESSES ||
        image.devices > image.unitAddresses || image.firstDevice + image.devices > 0x10000) {
        failure = HomReply::failed(HOM_BAD_INPUT, line("the CTC definition of control unit %04X asks for %u devices",
                                                       image.cu, image.devices));
        return false;
    }
    if (image.devices > 0 && image.deviceType != "SCTC" && image.deviceType != "BCTC" && image.deviceType != "FCTC") {
        failure = HomReply::failed(HOM_BAD_INPUT, "a CTC device is of type SCTC, BCTC or FCTC");
        return false;
    }
    RHKey cuKey;
    RHKey_cu(cuKey, image.cu);
    const auto& cus = upko.families["CUI "];
    if (const auto found = cus.find(hostKey(cuKey)); found != cus.end()) {
        const std::string type = trimmedText(found->second.data() + 12, ID_WIDTH);
        if (type != "SCTC" && type != "FCTC") {
            failure = HomReply::failed(HOM_FAILED, line("control unit %04X is no CTC control unit", image.cu));
            return false;
        }
    }
    return true;
}

// The records of one image: its control unit, its link to the CHPID, its
// attachment and its devices with theirs.
std::vector<HomRecord> imageRecords(const CTCImage& image)
{
    std::vector<HomRecord> out;
    HomRecord cui = blankRecord("CUI ", CUI_SIZE);
    le_put32(cui.data() + 8, image.cu);
    putText(cui, 12, ID_WIDTH, image.deviceType == "FCTC" ? "FCTC" : "SCTC");
    putText(cui, 20, 4, "");
    std::memset(cui.data() + 24, 'N', 8);
    putText(cui, 32, 32, "");
    putText(cui, 64, 10, image.serial);
    cui[74] = cui[75] = 'N';
    out.push_back(std::move(cui));

    HomRecord coi = blankRecord("COI ", COI_SIZE);
    le_put32(coi.data() + 8, image.chpid);
    putText(coi, 12, ID_WIDTH, image.proc);
    le_put32(coi.data() + 20, image.cu);
    le_put32(coi.data() + 24, image.linkAddress);
    coi[32] = image.twoByte != 0 ? 'Y' : 'N';
    coi[33] = image.twoByte == 'Y' ? 'Y' : 'N';
    le_put32(coi.data() + 36, image.css);
    out.push_back(std::move(coi));

    HomRecord cai = blankRecord("CAI ", CAI_SIZE);
    le_put32(cai.data() + 8, image.cu);
    putText(cai, 12, ID_WIDTH, image.proc);
    le_put32(cai.data() + 20, image.css);
    le_put32(cai.data() + 28, 1);
    le_put32(cai.data() + 32, 1);
    le_put32(cai.data() + 40, image.unitAddresses);
    cai[116] = 'N';
    out.push_back(std::move(cai));

    for (uint32_t k = 0; k < image.devices; ++k) {
        HomRecord dvi = blankRecord("DVI ", DVI_SIZE);
        le_put32(dvi.data() + DVI_KEY, (image.firstDevice + k) << 16);
        dvi[12] = dvi[13] = dvi[14] = 'N';
        putText(dvi, 20, ID_WIDTH, image.deviceType);
        putText(dvi, 28, 4, "");
        out.push_back(std::move(dvi));
        HomRecord dai = blankRecord("DAI ", DAI_SIZE);
        le_put32(dai.data() + DAI_KEY, (image.firstDevice + k) << 16);
        putText(dai, 12, ID_WIDTH, image.proc);
        le_put32(dai.data() + DAI_UNIT_ADDRESS, k);
        le_put32(dai.data() + 40, image.css);
        out.push_back(std::move(dai));
    }
    return out;
}

// Every image checked before any is kept; an existing unit or device of an
// image is joined, kept as it stands and named in the reply all the same.
HomReply defineCTC(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.empty())
        return HomReply::failed(HOM_BAD_INPUT, "a CTC definition carries a \"CTC \" record per image");
    std::vector<CTCImage> images(request.records.size());
    for (size_t i = 0; i < images.size(); ++i)
        if (!readImage(*upko, request.records[i], images[i], failure))
            return failure;
    HomReply reply;
    for (const CTCImage& image : images)
        for (HomRecord& r : imageRecords(image)) {
            const std::string key = recordKey(r);
            auto& family = upko->families[std::string(reinterpret_cast<const char*>(r.data()), 4)];
            reply.records.push_back(family.emplace(key, std::move(r)).first->second);
        }
    return reply;
}

// The devices a request names: its own, then those of the "CII " list
// behind it (none for a single device); false when the list is not whole.
bool requestDevices(const HomRequest& request, size_t listAt, std::vector<uint32_t>& devices)
{
    devices.push_back(hrb32(request.hrb, HRB_OBJ_NR));
    return request.records.size() <= listAt || homListNumbers(request.records[listAt], devices);
}

// The attachments of devices to the channel subsystem the request names:
// its device first, then those of the "CII " list behind it (none for a
// single device); one not attached fails the whole read.
HomReply attachmentsOfRange(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    std::vector<uint32_t> devices;
    if (request.records.size() > 1 || !requestDevices(request, 0, devices))
        return HomReply::failed(HOM_BAD_INPUT, "the device list is not a whole \"CII \" record");
    const std::string proc = trimmedText(request.hrb + HRB_SOBJ_NAME, HRB_NAME_LEN);
    const uint32_t css = hrb32(request.hrb, HRB_SOBJ_PATH + HRB_PATH_NR);
    const auto& attachments = upko->families["DAI "];
    HomReply reply;
    for (uint32_t device : devices) {
        RHKey key;
        RHKey_devProc(key, device, proc.c_str(), css);
        const auto found = attachments.find(hostKey(key));
        if (found == attachments.end())
            return HomReply::failed(HOM_FAILED,
                                    line("device %04X is not attached to the channel subsystem", device >> 16));
        reply.records.push_back(found->second);
    }
    return reply;
}

// The listed devices: the request's device last, those of the "CII " list
// behind it first (none for a single device), each with its attachments
// when asked. A device not defined fails the whole read.
HomReply listedDevices(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    std::vector<uint32_t> devices;
    if (request.records.size() > 1 || (request.records.size() == 1 && !homListNumbers(request.records[0], devices)))
        return HomReply::failed(HOM_BAD_INPUT, "the device list is not a whole \"CII \" record");
    devices.push_back(hrb32(request.hrb, HRB_OBJ_NR));
    const auto& dvis = upko->families["DVI "];
    HomReply reply;
    for (uint32_t device : devices) {
        RHKey key;
        RHKey_dev(key, device);
        const auto found = dvis.find(hostKey(key));
        if (found == dvis.end())
            return HomReply::failed(HOM_FAILED, line("device %04X is not defined", device >> 16));
        reply.records.push_back(found->second);
        if (!asksFor(request.hrb, QUAL_ATTACHMENTS))
            continue;
        for (const auto& [k, dai] : upko->families["DAI "])
            if (fieldOf(dai, DAI_KEY) == device)
                reply.records.push_back(dai);
    }
    return reply;
}

// The stand-in's own link records.
constexpr uint32_t DCU_SIZE = 16;
constexpr uint32_t DPL_SIZE = 32;

HomRecord deviceCuLink(uint32_t device, uint32_t cu)
{
    HomRecord r = blankRecord("DCU ", DCU_SIZE);
    le_put32(r.data() + DCU_DEVICE, device);
    le_put32(r.data() + DCU_CU, cu);
    return r;
}

HomRecord devicePartitionLink(uint32_t device, const std::string& proc, uint32_t css, const std::string& name)
{
    HomRecord r = blankRecord("DPL ", DPL_SIZE);
    le_put32(r.data() + 8, device);
    putText(r, 12, ID_WIDTH, proc);
    le_put32(r.data() + 20, css);
    putText(r, 24, ID_WIDTH, name);
    return r;
}

bool defined(HomUpko& upko, const char* type, const RHKey& key)
{
    return upko.families[type].count(hostKey(key)) != 0;
}

// Connecting devices to a control unit links each to it and attaches it
// wherever the unit is attached (unit address: the device number's low
// byte), answered with the devices and the attachments made; disconnecting
// takes the links and the attachments that no other unit of the device
// gives. Every device is checked before any changes.
HomReply controlUnitRange(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    std::vector<uint32_t> devices;
    if (request.records.size() > 1 || !requestDevices(request, 0, devices))
        return HomReply::failed(HOM_BAD_INPUT, "the device list is not a whole \"CII \" record");
    const uint32_t cu = hrb32(request.hrb, HRB_SOBJ_NR);
    const bool connect = request.log.function == HRB_CONNECT;
    RHKey cuKey;
    RHKey_cu(cuKey, cu);
    if (!defined(*upko, "CUI ", cuKey))
        return HomReply::failed(HOM_FAILED, line("control unit %04X is not defined", cu));
    auto& links = upko->families["DCU "];
    for (uint32_t device : devices) {
        RHKey key;
        RHKey_dev(key, device);
        if (!defined(*upko, "DVI ", key))
            return HomReply::failed(HOM_FAILED, line("device %04X is not defined", device >> 16));
        if ((links.count(recordKey(deviceCuLink(device, cu))) != 0) == connect)
            return HomReply::failed(HOM_FAILED, line(connect ? "device %04X is connected to control unit %04X already"
                                                             : "device %04X is not connected to control unit %04X",
                                                     device >> 16, cu));
    }
    // Where the unit is attached: processor and CSS.
    std::vector<std::pair<std::string, uint32_t>> places;
    for (const auto& [key, cai] : upko->families["CAI "])
        if (numberAt(cai, 8) == cu)
            places.emplace_back(trimmedText(cai.data() + 12, ID_WIDTH), numberAt(cai, 20));
    auto& attachments = upko->families["DAI "];
    HomReply reply;
    for (uint32_t device : devices) {
        HomRecord link = deviceCuLink(device, cu);
        if (!connect) {
            links.erase(recordKey(link));
            continue;
        }
        links[recordKey(link)] = link;
        RHKey key;
        RHKey_dev(key, device);
        reply.records.push_back(upko->families["DVI "].at(hostKey(key)));
    }
    for (uint32_t device : devices)
        for (const auto& [proc, css] : places) {
            RHKey key;
            RHKey_devProc(key, device, proc.c_str(), css);
            if (!connect) {
                // Kept while another unit of the device is attached there.
                bool given = false;
                for (const auto& [k, l] : links)
                    for (const auto& [ck, cai] : upko->families["CAI "])
                        given = given || (numberAt(l, 8) == device && numberAt(cai, 8) == numberAt(l, 12) &&
                                          trimmedText(cai.data() + 12, ID_WIDTH) == proc && numberAt(cai, 20) == css);
                if (!given)
                    attachments.erase(hostKey(key));
                continue;
            }
            if (attachments.count(hostKey(key)) != 0)
                continue;
            HomRecord dai = blankRecord("DAI ", DAI_SIZE);
            le_put32(dai.data() + DAI_KEY, device);
            putText(dai, 12, ID_WIDTH, proc);
            le_put32(dai.data() + DAI_UNIT_ADDRESS, (device >> 16) & 0xFF);
            le_put32(dai.data() + 40, css);
            reply.records.push_back(attachments[hostKey(key)] = dai);
        }
    return reply;
}

// The candidate partitions of devices in each CSS that a "PL2 " record
// names: the listed ones become the device's there, or are added to them
// (qualifier 88). Each device must be attached in each CSS named.
HomReply partitionRange(HomServer& server, const HomRequest& request)
{
    constexpr uint32_t QUAL_ADD_ONLY = 88;
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    struct Lists {
        std::string proc;
        uint32_t css;
        std::vector<std::string> names;
    };
    std::vector<Lists> lists;
    size_t at = 0;
    for (; at < request.records.size() && std::memcmp(request.records[at].data(), "PL2 ", 4) == 0; ++at) {
        const HomRecord& r = request.records[at];
        const uint32_t count = numberAt(r, 16);
        if (r.size() < RH_PL2_BASE || count > (r.size() - RH_PL2_BASE) / ID_WIDTH)
            return HomReply::failed(HOM_BAD_INPUT, "a partition list is not a whole \"PL2 \" record");
        Lists l{trimmedText(r.data() + 8, ID_WIDTH), numberAt(r, 32), {}};
        for (uint32_t n = 0; n < count; ++n)
            l.names.push_back(trimmedText(r.data() + RH_PL2_BASE + ID_WIDTH * n, ID_WIDTH));
        lists.push_back(std::move(l));
    }
    std::vector<uint32_t> devices;
    if (lists.empty() || request.records.size() > at + 1 || !requestDevices(request, at, devices))
        return HomReply::failed(HOM_BAD_INPUT, "a partition range is \"PL2 \" records and a \"CII \" list");
    for (uint32_t device : devices)
        for (const Lists& l : lists) {
            RHKey key;
            RHKey_devProc(key, device, l.proc.c_str(), l.css);
            if (!defined(*upko, "DAI ", key))
                return HomReply::failed(HOM_FAILED,
                                        line("device %04X is not attached to the channel subsystem", device >> 16));
        }
    const bool addOnly = asksFor(request.hrb, QUAL_ADD_ONLY);
    auto& kept = upko->families["DPL "];
    for (uint32_t device : devices)
        for (const Lists& l : lists) {
            if (!addOnly)
                for (auto it = kept.begin(); it != kept.end();)
                    it = numberAt(it->second, 8) == device && trimmedText(it->second.data() + 12, ID_WIDTH) == l.proc &&
                                 numberAt(it->second, 20) == l.css
                             ? kept.erase(it)
                             : std::next(it);
            for (const std::string& name : l.names) {
                HomRecord link = devicePartitionLink(device, l.proc, l.css, name);
                kept[recordKey(link)] = link;
            }
        }
    return {};
}

bool isDVI(const HomRecord& r)
{
    return r.size() >= DVI_KEYED && std::memcmp(r.data(), "DVI ", 4) == 0;
}

// The device of the key with the record's other fields.
HomRecord deviceKeyed(const HomRecord& dvi, uint32_t key)
{
    HomRecord r = dvi;
    le_put32(r.data() + DVI_KEY, key);
    return r;
}

HomReply addDeviceRange(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.size() != 1 || !isDVI(request.records[0]))
        return HomReply::failed(HOM_BAD_INPUT, "a range of devices is added with one \"DVI \" record");
    const HomRecord& first = request.records[0];
    const uint32_t count = std::max(1u, hrb32(request.hrb, HRB_OBJ_COUNT));
    const uint32_t key = fieldOf(first, DVI_KEY);
    const uint32_t number = key >> DEVICE_SHIFT;
    if (count - 1 > LAST_DEVICE - number)
        return HomReply::failed(HOM_FAILED, line("a range of %u devices from %04X passes device FFFF", count, number));
    std::vector<HomRecord> made;
    for (uint32_t k = 0; k < count; ++k)
        made.push_back(deviceKeyed(first, key + (k << DEVICE_SHIFT)));
    HomReply reply = homStoreRange(*upko, "DVI ", made, true);
    if (reply.returnCode != HOM_OK)
        return reply;
    reply.records.push_back(made[0]);
    for (uint32_t k = 1; k < count; ++k)
        reply.records.push_back(impliedChange(HRB_ADD, HRB_DEV, fieldOf(made[k], DVI_KEY)));
    return reply;
}

// The update's record over a device's stored one: everything but the key,
// and the texts only where the update gives them.
HomRecord applied(const HomRecord& update, const HomRecord& stored)
{
    HomRecord r = update;
    std::memcpy(r.data() + DVI_KEY, stored.data() + DVI_KEY, 4);
    for (const Field& f : KEPT_WHEN_EMPTY) {
        if (f.offset + f.width > r.size() || f.offset + f.width > stored.size())
            continue;
        if (std::all_of(r.begin() + f.offset, r.begin() + f.offset + f.width, [](uint8_t b) { return b == 0; }))
            std::memcpy(r.data() + f.offset, stored.data() + f.offset, f.width);
    }
    return r;
}

// Device updates: a ranged one with its list, else each record as it
// stands; every device must be defined.
HomReply updateDevices(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    std::vector<uint32_t> listed;
    const bool ranged = request.records.size() == 2 && isDVI(request.records[0]) &&
                        std::memcmp(request.records[1].data(), "CII ", 4) == 0;
    if (ranged && !homListNumbers(request.records[1], listed))
        return HomReply::failed(HOM_BAD_INPUT, "the \"CII \" list of a ranged device update overruns its record");
    if (!ranged && (request.records.empty() || !std::all_of(request.records.begin(), request.records.end(), isDVI)))
        return HomReply::failed(HOM_BAD_INPUT, "a device update of \"DVI \" records");
    std::vector<HomRecord> changed;
    if (!ranged) {
        changed = request.records;
    } else {
        const HomRecord& update = request.records[0];
        std::vector<uint32_t> keys{fieldOf(update, DVI_KEY)};
        keys.insert(keys.end(), listed.begin(), listed.end());
        const auto& devices = upko->families["DVI "];
        for (uint32_t key : keys) {
            const auto found = devices.find(recordKey(deviceKeyed(update, key)));
            if (found == devices.end())
                return HomReply::failed(HOM_FAILED,
                                        line("device %04X of the range is not defined", key >> DEVICE_SHIFT));
            changed.push_back(applied(update, found->second));
        }
    }
    HomReply reply = homStoreRange(*upko, "DVI ", changed, false);
    if (reply.returnCode == HOM_OK)
        reply.records = std::move(changed);
    return reply;
}

} // namespace
} // namespace homdevs

void homAddDeviceRoutes(HomServer& server)
{
    server.route({HRB_ADD, HRB_DEV, {}, 1u, {}, homdevs::addDeviceRange});
    server.route({HRB_UPDATE, HRB_DEV, {}, {}, {}, homdevs::updateDevices});
    server.route({HRB_GET, HRB_DEV, {}, 4u, HRB_NOO, homdevs::allDevices});
    server.route({HRB_SET, HRB_CHPID, homdevs::QUAL_CTC, {}, {}, homdevs::defineCTC});
    // A single device's get is the list of one, and a single attachment's
    // getlink the range of one.
    server.route({HRB_GET, HRB_DEV, {}, 1u, {}, homdevs::listedDevices});
    for (uint32_t function : {HRB_CONNECT, HRB_DISCONNECT})
        server.route({function, HRB_DEV, {}, {}, {}, homdevs::controlUnitRange, HRB_PCU});
    server.route({HRB_SET, HRB_DEV, {}, {}, HRB_PROC, homdevs::partitionRange});
    server.route({HRB_GETLINK, HRB_DEV, {}, {}, {}, homdevs::attachmentsOfRange, HRB_PROC});
}
