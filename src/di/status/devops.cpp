#include "di/devops.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "di/diagstat.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hchpidattr.h"
#include "di/osystem.h"
#include "di/statustext.h"
#include "hi/homcall.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/set.h"
#include "objs/vla.h"
#include "physrec.h"
#include "relset.h"

#include "statusquery.h"

namespace {

constexpr int32_t MSG_DEV_RETRIEVING = 7356;
constexpr int32_t MSG_DEV_NONE_ALLOCATED = 7357;
constexpr int32_t MSG_DEV_TEST_RETRIEVING = 7358;
constexpr int32_t MSG_DEV_SET_RETRIEVING = 7359;
constexpr int32_t MSG_PATH_ONLINE = 4888;
constexpr int32_t MSG_PATH_OFFLINE = 4889;
constexpr char kDevNoResponse[] = "None of the Skelda hosts gave a response concerning this device.";
constexpr char kTestNoResponse[] = "The following CHPIDs gave no response retrieving test path information: \r\n\r\n";

constexpr uint32_t DEV_NUMBER_BITS = 0xFFFF0000u;
constexpr uint32_t SCP_PATH_ONLINE = 0x80000000u;
constexpr uint32_t SCP_PATH_OFFLINE = 0x40000000u;
// The path status that leaves the text to the SCP path bits.
constexpr uint32_t PATH_STATUS_CATEGORY_SCP = 0;
constexpr uint32_t PATH_STATUS_REASON_SCP = 255;

// The "IDDQ" record: a header, then entries of one device each.
enum : uint32_t {
    IDDQ_COUNT = 8,
    IDDQ_APPL = 16,
    IDDQ_ENTRIES = 32,
    IDDQ_ENTRY = 96,
    IDDQ_E_KEY = 0,
    IDDQ_E_SCP = 4,
    IDDQ_E_PHYSICAL = 8,
    IDDQ_E_VOLSER = 40,
    IDDQ_E_GROUP = 48,
    IDDQ_E_TYPE = 52,
    IDDQ_E_MODEL = 60,
    IDDQ_E_DESCRIPTION = 64,
};

// The "IDRQ" record of a device: a count, then entries of one path each.
enum : uint32_t {
    PATHQ_COUNT = 12,
    PATHQ_ENTRIES = 80,
    PATHQ_ENTRY = 152,
    PATHQ_E_CHPID = 8,
    PATHQ_E_REPORTER = 40,
    PATHQ_E_STATUS = 48,
    PATHQ_E_SCP = 52,
};
constexpr uint32_t DEV_APPL_LEN = 8;

HDevStatusInfo readDeviceEntry(const uint8_t* record, uint32_t k)
{
    HDevStatusInfo info;
    statusQuery_need(statusQuery_record(record).text(IDDQ_APPL, DEV_APPL_LEN, &info.applName));
    const BoundedReader e = statusQuery_entry(record, IDDQ_ENTRIES, IDDQ_ENTRY, k);
    statusQuery_need(e.u32(IDDQ_E_KEY, &info.deviceNumber));
    statusQuery_need(e.u32(IDDQ_E_SCP, &info.scpState));
    statusQuery_need(e.bytes(IDDQ_E_PHYSICAL, &info.physicalData, NODEDESC_SIZE));
    statusQuery_need(e.text(IDDQ_E_VOLSER, 6, &info.volser));
    statusQuery_need(e.u32(IDDQ_E_GROUP, &info.deviceGroup));
    statusQuery_need(e.text(IDDQ_E_TYPE, 8, &info.deviceType));
    statusQuery_need(e.text(IDDQ_E_MODEL, 4, &info.deviceModel));
    statusQuery_need(e.text(IDDQ_E_DESCRIPTION, 32, &info.description));
    return info;
}

struct PathEntry {
    std::string reporter;
    HDevPathStatusInfo path;
};

// Every path entry of the one "IDRQ" record the relation query answers.
std::vector<PathEntry> readPathRecord(const std::vector<const uint8_t*>& records)
{
    if (records.size() != 1)
        throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
    const uint32_t count = statusQuery_count(records[0], PATHQ_COUNT, PATHQ_ENTRIES, PATHQ_ENTRY);
    std::vector<PathEntry> entries(count);
    for (uint32_t k = 0; k < count; ++k) {
        const BoundedReader e = statusQuery_entry(records[0], PATHQ_ENTRIES, PATHQ_ENTRY, k);
        statusQuery_need(e.text(PATHQ_E_REPORTER, DEV_APPL_LEN, &entries[k].reporter));
        statusQuery_need(e.u32(PATHQ_E_CHPID, &entries[k].path.chpid));
        statusQuery_need(e.u32(PATHQ_E_STATUS, &entries[k].path.pathStatus));
        statusQuery_need(e.u32(PATHQ_E_SCP, &entries[k].path.scpPathState));
    }
    return entries;
}

std::vector<const uint8_t*> askDevices(QEDStatusCall& call, const std::vector<std::string>& scope,
                                       const std::vector<uint32_t>& keys)
{
    call.setScope(scope);
    call.setObjects(HRB_DEV, keys);
    call.issueCall(0);
    return call.getOutputObjects("IDDQ");
}

void updateDeviceInDiagram(tagHDEV* hdev, const HDevStatusInfo& info)
{
    if (!statusQuery_showsInDiagram(hdev->lStatusToken, info.applName))
        return;
    hdev->wStatusState = 0;
    hdev->ulSCPState = info.scpState;
    statusQuery_shownInDiagram();
}

void queryDeviceStatus(tagHDEV* hdev, std::vector<HDevStatusInfo>& infos)
{
    const std::vector<OSystem*> skelda = OSystem::getSkeldaSystems();
    if (skelda.empty())
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOSTS)};
    RelTemp images;
    HDev_imageAllSet(hdev, images.handle(), nullptr);
    std::vector<std::string> scope;
    for (const OSystem* system : skelda)
        if (set_in(images.get(), reinterpret_cast<intptr_t>(system->getHPP())) != 0)
            scope.push_back(system->applName);
    if (scope.empty())
        throw StatusQueryWarning{RingString(MSG_DEV_NONE_ALLOCATED)};

    const uint32_t key = HDev_numberKey(hdev);
    QEDStatusCall call;
    const std::vector<const uint8_t*> records = askDevices(call, scope, {key});
    if (records.empty())
        throw StatusQueryWarning{kDevNoResponse};
    for (const uint8_t* record : records) {
        if (statusQuery_count(record, IDDQ_COUNT, IDDQ_ENTRIES, IDDQ_ENTRY) != 1)
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        infos.push_back(readDeviceEntry(record, 0));
        updateDeviceInDiagram(hdev, infos.back());
    }
    std::map<std::string, std::vector<HDevPathStatusInfo>> pathsByHost;
    HDev_queryPathStatus(key, scope, pathsByHost);
    for (HDevStatusInfo& info : infos) {
        const auto found = pathsByHost.find(info.applName);
        info.paths = found != pathsByHost.end() ? found->second : std::vector<HDevPathStatusInfo>{};
    }
    std::sort(infos.begin(), infos.end());
}

void testDevicePaths(uint32_t deviceKey, const std::string& applName, const std::vector<uint32_t>& chpids,
                     std::vector<HDevPathStatusInfo>& paths)
{
    QRDCall call;
    call.setScope({applName});
    call.setRelatedCHPIDs(chpids, true);
    le_put32(call.getHRB() + HRB_OBJ_NR, deviceKey);
    call.issueCall(0);
    std::vector<uint32_t> answered;
    for (const PathEntry& entry : readPathRecord(call.getOutputObjects("IDRQ"))) {
        if (entry.reporter != applName)
            continue;
        answered.push_back(entry.path.chpid);
        const auto path = std::find_if(paths.begin(), paths.end(),
                                       [&](const HDevPathStatusInfo& p) { return p.chpid == entry.path.chpid; });
        if (path != paths.end()) {
            path->scpPathState = entry.path.scpPathState;
            path->pathStatus = entry.path.pathStatus;
        }
    }
    std::string silent;
    for (uint32_t chpid : chpids) {
        if (std::find(answered.begin(), answered.end(), chpid) != answered.end())
            continue;
        const auto path =
            std::find_if(paths.begin(), paths.end(), [&](const HDevPathStatusInfo& p) { return p.chpid == chpid; });
        if (path == paths.end())
            continue;
        char text[8];
        std::snprintf(text, sizeof text, "%02X ", chpid & 0xFF);
        silent += text;
        paths.erase(path);
    }
    if (!silent.empty())
        throw StatusQueryWarning{kTestNoResponse + silent};
}

// The devices asked in a diagram refresh, by number key: several devices
// may share a key, and the host's answer for it is every one's.
using AskedDevices = std::unordered_map<uint32_t, std::vector<tagHDEV*>>;

void refreshDevicesFromFocus(const OSystem& focus, const std::vector<uint32_t>& keys, const AskedDevices& asked)
{
    QEDStatusCall call;
    const uint8_t* record = statusQuery_focusRecord(askDevices(call, {focus.applName}, keys));
    if (record == nullptr)
        return;
    // Every entry is looked up before any is taken, so that a reply naming
    // a device not asked leaves all as unknown.
    const uint32_t count = statusQuery_count(record, IDDQ_COUNT, IDDQ_ENTRIES, IDDQ_ENTRY);
    std::vector<std::pair<const std::vector<tagHDEV*>*, uint32_t>> answers;
    for (uint32_t k = 0; k < count; ++k) {
        const HDevStatusInfo info = readDeviceEntry(record, k);
        const auto found = asked.find(info.deviceNumber);
        if (found == asked.end())
            throw HI_RC_UNEXPECTED_OBJECT_ID;
        answers.emplace_back(&found->second, info.scpState);
    }
    for (const auto& [devices, scpState] : answers)
        for (tagHDEV* hdev : *devices) {
            hdev->ulSCPState = scpState;
            hdev->wStatusState = 0;
        }
}

} // namespace

std::string HDevPathStatusInfo::getStateString() const
{
    const uint32_t category = (pathStatus >> 16) & 0xFF;
    const uint32_t reason = (pathStatus >> 8) & 0xFF;
    if (category == PATH_STATUS_CATEGORY_SCP && reason == PATH_STATUS_REASON_SCP) {
        if (scpPathState & SCP_PATH_ONLINE)
            return RingString(MSG_PATH_ONLINE);
        if (scpPathState & SCP_PATH_OFFLINE)
            return RingString(MSG_PATH_OFFLINE);
    }
    return errorStatus_getString(pathStatus);
}

std::vector<std::string> HDevStatusInfo::getStateStrings() const
{
    return SCPState_getStrings(scpState);
}

bool HDevStatusInfo::operator<(const HDevStatusInfo& other) const
{
    return statusQuery_before(applName, other.applName);
}

uint32_t HDev_numberKey(const tagHDEV* hdev)
{
    return hdev->ulDevId & DEV_NUMBER_BITS;
}

void HDev_queryPathStatus(uint32_t deviceKey, const std::vector<std::string>& scope,
                          std::map<std::string, std::vector<HDevPathStatusInfo>>& pathsByHost)
{
    QRDCall call;
    call.setScope(scope);
    le_put32(call.getHRB() + HRB_OBJ_NR, deviceKey);
    call.issueCall(0);
    for (PathEntry& entry : readPathRecord(call.getOutputObjects("IDRQ")))
        pathsByHost[entry.reporter].push_back(entry.path);
}

bool HDev_getStatusInfo(tagHDEV* hdev, std::vector<HDevStatusInfo>& infos, HWND owner)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    const StatusQueryLine line(RingString(MSG_DEV_RETRIEVING));
    return statusQuery_run(owner, [&] { queryDeviceStatus(hdev, infos); });
}

bool HDev_testPaths(uint32_t deviceKey, const std::string& applName, const std::vector<uint32_t>& chpids,
                    std::vector<HDevPathStatusInfo>& paths, HWND owner)
{
    const StatusQueryLine line(RingString(MSG_DEV_TEST_RETRIEVING));
    return statusQuery_run(owner, [&] { testDevicePaths(deviceKey, applName, chpids, paths); });
}

bool HDevSet_refreshDiagramStatus(std::vector<tagHDEV*>& hdevs)
{
    const OSystem* focus = OSystem::getFocusHost();
    LOCALASSERT(focus != nullptr && focus->getHPP() != nullptr);
    const StatusQueryLine line(RingString(MSG_DEV_SET_RETRIEVING));
    const int32_t token = diagramStatus_getToken();
    std::vector<uint32_t> keys;
    AskedDevices asked;
    // Consecutive devices linked alike reach the same images.
    const tagHDEV* decided = nullptr;
    bool reached = false;
    for (tagHDEV* hdev : hdevs) {
        hdev->lStatusToken = token;
        hdev->wStatusState = DIAGSTAT_UNDEFINED;
        hdev->ulSCPState = 0;
        if (decided == nullptr || !statusQuery_reachedAlike(hdev, decided)) {
            reached = statusQuery_deviceReachedBy(hdev, focus->getHPP());
            decided = hdev;
        }
        if (!reached)
            continue;
        hdev->wStatusState = DIAGSTAT_NOT_RESPONDING;
        std::vector<tagHDEV*>& same = asked[HDev_numberKey(hdev)];
        if (same.empty())
            keys.push_back(HDev_numberKey(hdev));
        same.push_back(hdev);
    }
    if (keys.empty())
        return true;
    return statusQuery_run(di_boxOwner(), [&] { refreshDevicesFromFocus(*focus, keys, asked); });
}
