#include "di/portops.h"

#include <algorithm>
#include <cstdio>

#include "di/find.h"
#include "di/osystem.h"
#include "hi/homcall.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "physrec.h"

#include "statusquery.h"

namespace {

constexpr char kPortRetrieving[] = "Retrieving port status information...";
constexpr char kPortNoResponse[] = "None of the Skelda hosts gave a response concerning this port.";
constexpr char kPortQueryName[] = "Query Interface Switch";

// The query is about the ports behind one device (the switch's, through
// which the host reaches it) of the host.
constexpr uint32_t ISIQ_PATH_DEVICE = HRB_OBJ_PATH + HRB_PATH_CODE;
constexpr uint32_t ISIQ_PATH_DEVICE_KEY = HRB_OBJ_PATH + HRB_PATH_NR;
constexpr uint32_t ISIQ_PATH_HOST = HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE;
constexpr uint32_t ISIQ_DEVICE_NUMBER_BITS = 0xFFFF0000u;

// The "ISIQ" record: a header, then entries of one port each.
enum : uint32_t {
    ISIQ_COUNT = 8,
    ISIQ_APPL = 16,
    ISIQ_SWITCH_DEVICE = 24,
    ISIQ_ENTRIES = 32,
    ISIQ_ENTRY = 160,
    ISIQ_E_PORT = 0,
    ISIQ_E_ADDRESS = 4,
    ISIQ_E_CHAIN = 8,
    ISIQ_E_STATUS = 12,
    ISIQ_E_CONNECTED = 16,
    ISIQ_E_TYPE = 20,
    ISIQ_E_NAME = 24,
    ISIQ_E_PHYSICAL = 80,
    ISIQ_E_PATH_TO = 112,
};
constexpr uint32_t ISIQ_APPL_LEN = 8;
constexpr uint32_t ISIQ_NAME_LEN = 24;

struct PortStatusCode {
    uint32_t code;
    int32_t id;
};
constexpr PortStatusCode kPortStatusCodes[] = {{0x00010000u, 4955}, {0x00020000u, 4952}, {0x00080000u, 4951},
                                               {0x00100000u, 4953}, {0x00400000u, 4954}, {0x00800000u, 4950}};

HPortStatusInfo readPortRecord(const uint8_t* record)
{
    const BoundedReader r = statusQuery_record(record);
    HPortStatusInfo info;
    statusQuery_need(r.text(ISIQ_APPL, ISIQ_APPL_LEN, &info.applName));
    statusQuery_need(r.u32(ISIQ_SWITCH_DEVICE, &info.switchDevice));
    const BoundedReader e = statusQuery_entry(record, ISIQ_ENTRIES, ISIQ_ENTRY, 0);
    statusQuery_need(e.u32(ISIQ_E_PORT, &info.portNumber));
    statusQuery_need(e.u32(ISIQ_E_ADDRESS, &info.portAddress));
    statusQuery_need(e.u32(ISIQ_E_CHAIN, &info.chainFlags));
    statusQuery_need(e.u32(ISIQ_E_STATUS, &info.status));
    statusQuery_need(e.u32(ISIQ_E_CONNECTED, &info.connectedPort));
    statusQuery_need(e.u32(ISIQ_E_TYPE, &info.portType));
    statusQuery_need(e.text(ISIQ_E_NAME, ISIQ_NAME_LEN, &info.portName));
    statusQuery_need(e.bytes(ISIQ_E_PHYSICAL, &info.physicalData, NODEDESC_SIZE));
    statusQuery_need(e.bytes(ISIQ_E_PATH_TO, &info.physicalPathTo, NODEDESC_SIZE));
    return info;
}

// The records of one system about the port behind the device it reaches
// the switch through; appended as they come. False when it sent none.
bool askPortOfSystem(const OSystem& system, const tagHDEV* device, const tagHPORT* hport,
                     std::vector<HPortStatusInfo>& infos)
{
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_PORT, kPortQueryName);
    call.setScope({system.applName});
    call.setObjects(HRB_PORT, std::vector<uint32_t>{hport->ulPortNum});
    le_put32(call.getHRB() + ISIQ_PATH_DEVICE, HRB_DEV);
    le_put32(call.getHRB() + ISIQ_PATH_DEVICE_KEY, device->ulDevId & ISIQ_DEVICE_NUMBER_BITS);
    le_put32(call.getHRB() + ISIQ_PATH_HOST, HRB_SCOPE_OBJ);
    call.issueCall(0);
    const std::vector<const uint8_t*> records = call.getOutputObjects("ISIQ");
    for (const uint8_t* record : records) {
        if (statusQuery_count(record, ISIQ_COUNT, ISIQ_ENTRIES, ISIQ_ENTRY) != 1)
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        infos.push_back(readPortRecord(record));
    }
    return !records.empty();
}

void queryPortStatus(const tagHPORT* hport, std::vector<HPortStatusInfo>& infos)
{
    const std::vector<OSystem*> systems = OSystem::getSkeldaSystems();
    if (systems.empty())
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOSTS)};
    bool switchKnown = false;
    bool answered = false;
    // Every system is asked: the one that uses the port may come late.
    for (const OSystem* system : systems) {
        const tagHDEV* device =
            HSwitch_findHDevForImage(hport->lpHSwitch, statusQuery_processorOfImage(system->getHPP()));
        if (device == nullptr)
            continue;
        switchKnown = true;
        answered = askPortOfSystem(*system, device, hport, infos) || answered;
    }
    if (!switchKnown)
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOST_ON_SWITCH)};
    if (!answered)
        throw StatusQueryWarning{kPortNoResponse};
    std::sort(infos.begin(), infos.end(), [](const HPortStatusInfo& a, const HPortStatusInfo& b) {
        return statusQuery_before(a.applName, b.applName);
    });
}

} // namespace

std::vector<std::string> status_getStrings(uint32_t status, uint32_t chainFlags, uint32_t connectedPort)
{
    std::vector<std::string> texts;
    for (const PortStatusCode& code : kPortStatusCodes)
        if (status == code.code)
            texts.emplace_back(RingString(code.id));
    if (status & PORTSTATUS_BLOCKED)
        texts.emplace_back(RingString(4956));
    if (chainFlags & PORTSTATUS_CHAINED)
        texts.emplace_back(RingString(4958));
    if (status & PORTSTATUS_CONNECTED) {
        char address[16];
        std::snprintf(address, sizeof address, "%02X", connectedPort);
        texts.emplace_back(std::string(RingString(4957)) + address);
    }
    if (texts.empty())
        texts.emplace_back(RingString(5005));
    return texts;
}

std::vector<std::string> HPortStatusInfo::getStatusStrings() const
{
    return status_getStrings(status, chainFlags, connectedPort);
}

std::string HPortStatusInfo::getstrTXRXType() const
{
    switch ((status & PORTSTATUS_TXRX_MASK) >> PORTSTATUS_TXRX_SHIFT) {
    case 3:
        return RingString(4904);
    case 4:
        return RingString(4900);
    default:
        return RingString(4949);
    }
}

std::string HPortStatusInfo::getstrType() const
{
    return portType >= 1 && portType <= 8 ? RingString(static_cast<int32_t>(4960 + portType - 1)) : RingString(4948);
}

bool HPort_getStatusInfo(tagHPORT* hport, std::vector<HPortStatusInfo>& infos, HWND owner)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    RECORD_CHECK(hport->lpHSwitch, TYPE_HSWITCH);
    const StatusQueryLine line(kPortRetrieving);
    return statusQuery_run(owner, [&] { queryPortStatus(hport, infos); });
}
