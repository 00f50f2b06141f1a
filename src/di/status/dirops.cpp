#include "di/dirops.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "di/diagstat.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hcustatus.h"
#include "di/hiterat.h"
#include "di/osystem.h"
#include "di/statustext.h"
#include "hi/homcall.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "physrec.h"
#include "relset.h"

#include "statusquery.h"

namespace {

constexpr int32_t MSG_SWITCH_RETRIEVING = 7379;
constexpr char kSwitchNoResponse[] = "None of the Skelda hosts gave a response concerning this switch.";
constexpr char kSwitchQueryName[] = "Query Entity Switch";

// The "ISEQ" record: a header, then entries of one switch device each.
enum : uint32_t {
    ISEQ_COUNT = 8,
    ISEQ_APPL = 16,
    ISEQ_ENTRIES = 32,
    ISEQ_ENTRY = 192,
    ISEQ_E_KEY = 0,
    ISEQ_E_ID = 8,
    ISEQ_E_OPSTATUS = 12,
    ISEQ_E_SCP = 16,
    ISEQ_E_PORTS = 24,
    ISEQ_E_PHYSICAL = 32,
    ISEQ_E_DESCRIPTION = 96,
    ISEQ_E_ECLEVEL = 129,
};
constexpr uint32_t SWITCH_APPL_LEN = 8;

HSwitchStatusInfo readSwitchEntry(const uint8_t* record, uint32_t k)
{
    HSwitchStatusInfo info;
    statusQuery_need(statusQuery_record(record).text(ISEQ_APPL, SWITCH_APPL_LEN, &info.applName));
    const BoundedReader e = statusQuery_entry(record, ISEQ_ENTRIES, ISEQ_ENTRY, k);
    statusQuery_need(e.u32(ISEQ_E_KEY, &info.switchDevice));
    statusQuery_need(e.u32(ISEQ_E_ID, &info.switchId));
    statusQuery_need(e.u32(ISEQ_E_OPSTATUS, &info.opStatus));
    statusQuery_need(e.u32(ISEQ_E_SCP, &info.scpState));
    statusQuery_need(e.u32(ISEQ_E_PORTS, &info.installedPorts));
    statusQuery_need(e.bytes(ISEQ_E_PHYSICAL, &info.physicalData, NODEDESC_SIZE));
    statusQuery_need(e.text(ISEQ_E_DESCRIPTION, 32, &info.description));
    statusQuery_need(e.text(ISEQ_E_ECLEVEL, 7, &info.ecLevel));
    return info;
}

// The switch's own devices, through which the hosts reach it.
std::vector<tagHDEV*> switchDevices(const tagHSWITCH* hswitch)
{
    std::vector<tagHDEV*> devices;
    if (hswitch->lpDir == nullptr)
        return devices;
    RelTemp set;
    dir_internalHDevSet(hswitch->lpDir, set.handle());
    for (int32_t k = 0; k < ocl_size(set.get()); ++k) {
        auto* hdev = reinterpret_cast<tagHDEV*>(ocl_at(set.get(), k));
        RECORD_CHECK(hdev, TYPE_HDEV);
        devices.push_back(hdev);
    }
    return devices;
}

std::vector<const uint8_t*> askSwitches(ScopedQueryCall& call, const std::vector<std::string>& scope,
                                        const std::vector<uint32_t>& keys)
{
    call.setScope(scope);
    call.setObjects(HRB_DEV, keys);
    call.issueCall(0);
    return call.getOutputObjects("ISEQ");
}

void takeSwitchStatus(tagHSWITCH* hswitch, const HSwitchStatusInfo& info)
{
    hswitch->wStatusState = 0;
    hswitch->ulSCPState = info.scpState;
    hswitch->ulOpStatus = info.opStatus;
}

template <class Value> Value listOf(const std::map<std::string, Value>& byHost, const std::string& applName)
{
    const auto found = byHost.find(applName);
    return found != byHost.end() ? found->second : Value{};
}

// The records of the hosts that use the switch device, with that device's
// paths and logical paths as each host reports them.
void querySwitchDevice(tagHSWITCH* hswitch, tagHDEV* hdev, const std::vector<std::string>& scope,
                       std::vector<HSwitchStatusInfo>& infos)
{
    const uint32_t key = HDev_numberKey(hdev);
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_SWITCH, kSwitchQueryName);
    const std::vector<const uint8_t*> records = askSwitches(call, scope, {key});
    if (records.empty())
        throw StatusQueryWarning{kSwitchNoResponse};
    const size_t first = infos.size();
    for (const uint8_t* record : records) {
        if (statusQuery_count(record, ISEQ_COUNT, ISEQ_ENTRIES, ISEQ_ENTRY) != 1)
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        infos.push_back(readSwitchEntry(record, 0));
        if (statusQuery_showsInDiagram(hswitch->lStatusToken, infos.back().applName)) {
            takeSwitchStatus(hswitch, infos.back());
            statusQuery_shownInDiagram();
        }
    }
    std::map<std::string, std::vector<HDevPathStatusInfo>> paths;
    HDev_queryPathStatus(key, scope, paths);
    for (size_t k = first; k < infos.size(); ++k)
        infos[k].paths = listOf(paths, infos[k].applName);
    LOCALASSERT(physrec_count(hdev->vlaHCus) > 0);
    const auto* hcu = reinterpret_cast<const tagHCU*>(vla_get(hdev->vlaHCus, 0));
    std::map<std::string, std::vector<uint32_t>> lpe;
    HCu_queryLpeChpids(hcu->ulCuNumber, scope, lpe);
    for (size_t k = first; k < infos.size(); ++k)
        infos[k].lpeChpids = listOf(lpe, infos[k].applName);
}

void querySwitchStatus(tagHSWITCH* hswitch, std::vector<HSwitchStatusInfo>& infos)
{
    const std::vector<OSystem*> skelda = OSystem::getSkeldaSystems();
    if (skelda.empty())
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOSTS)};
    bool hasHost = false;
    for (tagHDEV* hdev : switchDevices(hswitch)) {
        std::vector<std::string> scope;
        for (const OSystem* system : skelda)
            if (HSwitch_findHDevForImage(hswitch, statusQuery_processorOfImage(system->getHPP())) == hdev)
                scope.push_back(system->applName);
        if (scope.empty())
            continue;
        hasHost = true;
        querySwitchDevice(hswitch, hdev, scope, infos);
    }
    if (!hasHost)
        throw StatusQueryWarning{RingString(MSGID_NO_SKELDA_HOST_ON_SWITCH)};
    std::sort(infos.begin(), infos.end());
}

using AskedSwitches = std::unordered_map<uint32_t, std::vector<tagHSWITCH*>>;

void refreshSwitchesFromFocus(const OSystem& focus, const std::vector<uint32_t>& keys, const AskedSwitches& asked)
{
    ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_SWITCH, kSwitchQueryName);
    const uint8_t* record = statusQuery_focusRecord(askSwitches(call, {focus.applName}, keys));
    if (record == nullptr)
        return;
    // Every entry is looked up before any is taken, so that a reply naming
    // a device not asked leaves all as unknown.
    const uint32_t count = statusQuery_count(record, ISEQ_COUNT, ISEQ_ENTRIES, ISEQ_ENTRY);
    std::vector<std::pair<const std::vector<tagHSWITCH*>*, HSwitchStatusInfo>> answers;
    for (uint32_t k = 0; k < count; ++k) {
        HSwitchStatusInfo info = readSwitchEntry(record, k);
        const auto found = asked.find(info.switchDevice);
        if (found == asked.end())
            throw HI_RC_UNEXPECTED_OBJECT_ID;
        answers.emplace_back(&found->second, std::move(info));
    }
    for (const auto& [switches, info] : answers)
        for (tagHSWITCH* hswitch : *switches)
            takeSwitchStatus(hswitch, info);
}

} // namespace

std::string HSwitchStatusInfo::getOpStatusString() const
{
    return HSwitchOpStatus_getString(opStatus);
}

std::vector<std::string> HSwitchStatusInfo::getSCPStateStrings() const
{
    return SCPState_getStrings(scpState);
}

bool HSwitchStatusInfo::operator<(const HSwitchStatusInfo& other) const
{
    if (switchDevice != other.switchDevice)
        return switchDevice < other.switchDevice;
    return statusQuery_before(applName, other.applName);
}

bool HSwitch_getStatusInfo(tagHSWITCH* hswitch, std::vector<HSwitchStatusInfo>& infos, HWND owner)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    const StatusQueryLine line(RingString(MSG_SWITCH_RETRIEVING));
    return statusQuery_run(owner, [&] { querySwitchStatus(hswitch, infos); });
}

bool HSwitchSet_refreshDiagramStatus(std::vector<tagHSWITCH*>& hswitches)
{
    const OSystem* focus = OSystem::getFocusHost();
    LOCALASSERT(focus != nullptr && focus->getHPP() != nullptr);
    const StatusQueryLine line(RingString(MSG_SWITCH_RETRIEVING));
    std::vector<uint32_t> keys;
    AskedSwitches asked;
    for (tagHSWITCH* hswitch : hswitches) {
        hswitch->wStatusState = DIAGSTAT_UNDEFINED;
        for (const tagHDEV* hdev : switchDevices(hswitch)) {
            if (!statusQuery_deviceReachedBy(hdev, focus->getHPP()))
                continue;
            std::vector<tagHSWITCH*>& same = asked[HDev_numberKey(hdev)];
            if (same.empty())
                keys.push_back(HDev_numberKey(hdev));
            same.push_back(hswitch);
            hswitch->wStatusState = DIAGSTAT_NOT_RESPONDING;
            break;
        }
    }
    if (keys.empty())
        return true;
    return statusQuery_run(di_boxOwner(), [&] { refreshSwitchesFromFocus(*focus, keys, asked); });
}
