// The switches of the UPKO with what hangs on them: a switch added with its
// internal control unit and device, which the host makes along with it and
// answers; the delete of a switch, which takes its ports, configurations,
// internal control unit and device with it and reports each of the last two
// as an implied change ("IDI "); and the ports, switch configurations and
// port configurations of one switch, read and changed, each change answered
// with the records as kept.
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homopsys.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

// Host layouts.
constexpr uint32_t SWI_NUMBER = 8;
constexpr uint32_t SWI_CU_FLAG = 68;
constexpr uint32_t SWI_DEV_FLAG = 69;
constexpr uint32_t SWI_CU = 72;
constexpr uint32_t SWI_DEV = 76;
constexpr uint32_t CUI_LENGTH = 124;
constexpr uint32_t DVI_LENGTH = 140;
constexpr uint32_t POI_SWITCH = 12;
constexpr uint32_t SCI_SWITCH = 16;
constexpr uint32_t PCI_SWITCH = 12;
constexpr uint32_t PCI_CONFIG = 16;

HomRecord numbered(const char* type, uint32_t length, uint32_t number)
{
    HomRecord r(length, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, length);
    le_put32(r.data() + 8, number);
    return r;
}

HomReply addSwitch(HomServer& server, const HomRequest& request)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    if (request.records.size() != 1 || std::memcmp(request.records[0].data(), "SWI ", 4) != 0)
        return HomReply::failed(HOM_BAD_INPUT, "a switch is added with one \"SWI \" record");
    const HomRecord& sw = request.records[0];
    std::vector<HomRecord> made{sw};
    // The internal control unit and device are made with the switch.
    if (sw[SWI_CU_FLAG] == 'Y')
        made.push_back(numbered("CUI ", CUI_LENGTH, numberAt(sw, SWI_CU)));
    if (sw[SWI_DEV_FLAG] == 'Y')
        made.push_back(numbered("DVI ", DVI_LENGTH, numberAt(sw, SWI_DEV)));
    for (const HomRecord& r : made)
        if (upko->families[std::string(r.begin(), r.begin() + 4)].count(recordKey(r)))
            return HomReply::failed(HOM_FAILED, std::string(r.begin(), r.begin() + 3) + " record is defined already");
    HomReply reply;
    for (const HomRecord& r : made) {
        upko->families[std::string(r.begin(), r.begin() + 4)][recordKey(r)] = r;
        reply.records.push_back(r);
    }
    return reply;
}

// Removes the records of `type` whose number at `offset` is `number`.
void dropOf(HomUpko& upko, const char* type, uint32_t offset, uint32_t number)
{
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
    const auto found = switches.find(recordKey(numbered("SWI ", SWI_NUMBER + 4, number)));
    if (found == switches.end())
        return HomReply::failed(HOM_FAILED, line("switch %02X is not defined", number));
    const HomRecord sw = found->second;
    switches.erase(found);
    dropOf(*upko, "POI ", POI_SWITCH, number);
    dropOf(*upko, "SCI ", SCI_SWITCH, number);
    dropOf(*upko, "PCI ", PCI_SWITCH, number);
    HomReply reply;
    if (sw[SWI_CU_FLAG] == 'Y' &&
        upko->families["CUI "].erase(recordKey(numbered("CUI ", CUI_LENGTH, numberAt(sw, SWI_CU)))))
        reply.records.push_back(impliedDelete(HRB_PCU, numberAt(sw, SWI_CU)));
    if (sw[SWI_DEV_FLAG] == 'Y' &&
        upko->families["DVI "].erase(recordKey(numbered("DVI ", DVI_LENGTH, numberAt(sw, SWI_DEV)))))
        reply.records.push_back(impliedDelete(HRB_DEV, numberAt(sw, SWI_DEV)));
    return reply;
}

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
    const std::string config = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME, HRB_NAME_LEN);
    HomReply reply;
    for (const auto& [key, record] : upko->families[type])
        if (numberAt(record, switchAt) == number &&
            (configAt == 0 || (record.size() >= configAt + HRB_NAME_LEN &&
                               trimmedText(record.data() + configAt, HRB_NAME_LEN) == config)))
            reply.records.push_back(record);
    return reply;
}

} // namespace

HomReply homStoreEchoed(HomServer& server, const HomRequest& request, const char* type, bool adding)
{
    HomReply failure;
    HomUpko* upko = server.updatable(failure);
    if (!upko)
        return failure;
    auto& records = upko->families[type];
    std::vector<std::string> keys;
    for (const HomRecord& r : request.records) {
        std::string key, error;
        if (std::memcmp(r.data(), type, 4) != 0)
            return HomReply::failed(HOM_BAD_INPUT,
                                    std::string("a request on \"") + type + "\" records carries another");
        if (!HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error))
            return HomReply::failed(HOM_BAD_INPUT, error);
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

void homAddOpsysSwitchRoutes(HomServer& server)
{
    homAddOpsysRoutes(server);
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
    server.route({HRB_GET, HRB_PORTCON, {}, 4u, HRB_SWITCH, [](HomServer& s, const HomRequest& r) {
                      return ofSwitch(s, r, "PCI ", PCI_SWITCH, PCI_CONFIG);
                  }});
    server.route({HRB_UPDATE, HRB_PORTCON, {}, {}, {}, [](HomServer& s, const HomRequest& r) {
                      return homStoreEchoed(s, r, "PCI ", false);
                  }});
}
