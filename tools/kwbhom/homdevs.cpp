// The devices of the UPKO: the general "get all" with each device's
// attachments ("DAI ") behind it, and when asked (qualifier 114) in
// compressed groups: devices of consecutive numbers and equal attributes,
// whose attachments differ only in the unit address counting up with the
// device, travel as the first device's record with the number of further
// devices, a "DDI " record of their keys and the first device's
// attachments.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "hi/rhhrb.h"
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
constexpr uint32_t GROUP_MAX = 0xFFFF; // further devices of a group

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
    uint32_t key() const { return fieldOf(*dvi, DVI_KEY); }
    uint32_t number() const { return key() >> 16; }
};

// Device k of a group holds what its first device holds.
bool joins(const Device& first, const Device& device, uint32_t k)
{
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
}

HomReply allDevices(HomServer& server, const HomRequest& request)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    std::vector<Device> devices;
    for (const auto& [key, dvi] : upko->families["DVI "])
        devices.push_back(Device{&dvi, {}});
    std::sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) { return a.key() < b.key(); });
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

} // namespace
} // namespace homdevs

void homAddDeviceRoutes(HomServer& server)
{
    server.route({HRB_GET, HRB_DEV, {}, 4u, HRB_NOO, homdevs::allDevices});
}
