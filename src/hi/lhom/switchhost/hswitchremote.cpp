#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/hilink.h"
#include "hi/histatusshown.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

constexpr int32_t REMOTE_MSG_GET_MATRICES = 3604;
constexpr int32_t REMOTE_MSG_GET_MATRIX = 3605;
constexpr int32_t REMOTE_MSG_SAVE_MATRIX = 3606;
constexpr int32_t REMOTE_MSG_DELETE_MATRIX = 3607;
constexpr int32_t REMOTE_MSG_ACTIVATE_MATRIX = 3608;
constexpr int32_t REMOTE_MSG_ACTIVATE_UPKO_MATRIX = 3609;
constexpr int32_t REMOTE_MSG_REFRESHING_REMOTE = 3610;
constexpr int32_t REMOTE_MSG_ACTIVE_MATRIX = 3611;
constexpr int32_t REMOTE_MSG_WRITING_REMOTE = 3612;
constexpr int32_t REMOTE_MSG_DELETING_REMOTE = 3613;
constexpr int32_t REMOTE_MSG_READING_REMOTE = 3614;
constexpr int32_t REMOTE_MSG_UPDATING_ACTIVE = 3615;

constexpr uint32_t MATRIX_SCOPE_ALL = 4;
constexpr uint32_t MATRIX_SCOPE_ONE = 1;
constexpr uint32_t QUAL_ACTIVE_MATRIX = 103;
constexpr uint32_t QUAL_MATRIX_FILES = 104;

// The "IFSI" record of a matrix file.
constexpr uint32_t IFSI_ID = 48;
constexpr uint32_t IFSI_DESCRIPTION = 64;
constexpr uint32_t IFSI_DESCRIPTION_LEN = 24;
constexpr uint32_t IFSI_DATE = 96; // month, day, year, hour, minute, second

// The "IFSI" record of a matrix file written.
constexpr int32_t IFSI_SIZE = 144;
constexpr uint32_t IFSI_SWITCH = 8;
constexpr uint32_t IFSI_DEVICE = 16;

// The "SSI " record that has a switch take a UPKO configuration.
constexpr int32_t SSI_SIZE = 1184;
constexpr uint32_t SSI_COUNT = 20;
constexpr uint32_t SSI_SWITCHES = 24;
constexpr uint32_t SSI_OPTIONS = 1048;
constexpr uint32_t SSI_DEVICE = 1052;
constexpr uint32_t SSI_ID = 1056;
constexpr uint32_t SSI_DESCRIPTION = 1064;
constexpr uint32_t SSI_DESCRIPTION_LEN = 24;

constexpr const char* REMOTE_ACTIVE_ID = "*Active*";

// A status text of the catalogue with an id and the switch number.
std::string remoteStatusText(int32_t message, const char* id, uint32_t switchNum)
{
    char text[128];
    std::snprintf(text, sizeof text, RingString(message), id, static_cast<unsigned long>(switchNum));
    return text;
}

std::string trimmedField(const uint8_t* field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n] != 0)
        ++n;
    while (n > 0 && field[n - 1] == ' ')
        --n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

// A request to the switch itself: through its CUP device, its path the
// switch, the device and the scope entry.
class SwitchCall : public HOMCall {
public:
    SwitchCall(uint32_t function, int32_t message, uint32_t switchNum, uint32_t cupDevice)
        : HOMCall(function, HRB_SWITCHCON, RingString(message), 0)
    {
        uint8_t* path = getHRB() + HRB_OBJ_PATH;
        le_put32(path + HRB_PATH_CODE, HRB_SWITCH);
        le_put32(path + HRB_PATH_NR, switchNum);
        le_put32(path + HRB_ENTRY_SIZE + HRB_PATH_CODE, HRB_DEV);
        le_put32(path + HRB_ENTRY_SIZE + HRB_PATH_NR, cupDevice);
        le_put32(path + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    }
    void setName(const char* id)
    {
        rhCopyBlankPadded(reinterpret_cast<char*>(getHRB() + HRB_OBJ_NAME), id, HRB_NAME_LEN);
    }
    void setScope(uint32_t scope) { le_put32(getHRB() + HRB_SCOPE, scope); }
};

// The file's local date and time as a calendar time.
uint32_t matrixFileTime(const uint8_t* ifsi)
{
    std::tm when{};
    when.tm_mon = static_cast<int>(le_get32(ifsi + IFSI_DATE)) - 1;
    when.tm_mday = static_cast<int>(le_get32(ifsi + IFSI_DATE + 4));
    when.tm_year = static_cast<int>(le_get32(ifsi + IFSI_DATE + 8)) - 1900;
    when.tm_hour = static_cast<int>(le_get32(ifsi + IFSI_DATE + 12));
    when.tm_min = static_cast<int>(le_get32(ifsi + IFSI_DATE + 16));
    when.tm_sec = static_cast<int>(le_get32(ifsi + IFSI_DATE + 20));
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    return t < 0 ? 0 : static_cast<uint32_t>(t);
}

void setSwitchHeld(tagHSWITCHCONFIG* config, const std::string& description, uint32_t timeStamp)
{
    std::snprintf(config->szDescription, sizeof config->szDescription, "%s", description.c_str());
    portConfigSet_setDefConnectionState(&config->portConfigSet, 'N');
    config->ulLocation = HSWITCHCONFIG_IN_SWITCH;
    config->ulTimeStamp = timeStamp;
}

void linkNewConfig(tagHSWITCH* hswitch, tagHSWITCHCONFIG* config)
{
    if (config->lpHSwitch != nullptr)
        return;
    const int32_t linked = HObjs_link(hswitch, config);
    LOCALASSERT(linked == 0);
}

// Asks for one matrix of the switch, by its id or, for "*Active*", the
// active one; the caller issues the call.
void askForMatrix(SwitchCall& call, const char* id)
{
    call.setScope(MATRIX_SCOPE_ONE);
    if (std::strcmp(id, REMOTE_ACTIVE_ID) == 0)
        call.addQueryCode(QUAL_ACTIVE_MATRIX);
    else
        call.setName(id);
}

// The matrix of the id read from the switch: its "ISCI" records in reply
// order, ISCI_SIZE bytes each. Throws the call's code.
std::vector<uint8_t> readMatrix(uint32_t switchNum, uint32_t cupDevice, const char* id, int32_t* count)
{
    SwitchCall call(HRB_GET, REMOTE_MSG_GET_MATRIX, switchNum, cupDevice);
    askForMatrix(call, id);
    call.issueCall(0);
    const std::vector<const uint8_t*> records = call.getOutputObjects("ISCI");
    std::vector<uint8_t> out;
    for (const uint8_t* isci : records) {
        if (le_get32(isci + 4) < ISCI_SIZE)
            throw static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        out.insert(out.end(), isci, isci + ISCI_SIZE);
    }
    *count = static_cast<int32_t>(records.size());
    return out;
}

// Sends the records, after whatever the call holds already.
int32_t sendMatrix(SwitchCall& call, const std::vector<uint8_t>& records)
{
    for (size_t at = 0; at < records.size(); at += ISCI_SIZE)
        std::memcpy(call.appendObject("ISCI", ISCI_SIZE), records.data() + at, ISCI_SIZE);
    return call.issueCall(0);
}

} // namespace

int32_t HSwitch_refreshSwitchConfigsRemoteOnHost(tagHSWITCH* hswitch, uint32_t cupDevice)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    const HIStatusShown shown(REMOTE_MSG_REFRESHING_REMOTE, hswitch->ulSwitchNum);
    bool activeFound = false;
    std::map<std::string, tagHSWITCHCONFIG*> known;
    std::set<tagHSWITCHCONFIG*> candidates;
    const int32_t n = hswitch->vlaHSwitchConfigs == nullptr ? 0 : vla_size(hswitch->vlaHSwitchConfigs);
    for (int32_t i = n - 1; i >= 0; --i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        if (config->ulLocation != HSWITCHCONFIG_IN_SWITCH)
            continue;
        if (std::strcmp(config->szId, REMOTE_ACTIVE_ID) == 0) {
            activeFound = true;
            continue;
        }
        known[config->szId] = config;
        candidates.insert(config);
    }
    try {
        SwitchCall call(HRB_GET, REMOTE_MSG_GET_MATRICES, hswitch->ulSwitchNum, cupDevice);
        call.setScope(MATRIX_SCOPE_ALL);
        call.addQueryCode(QUAL_MATRIX_FILES);
        call.issueCall(0);
        for (const uint8_t* ifsi : call.getOutputObjects("IFSI")) {
            if (le_get32(ifsi + 4) < IFSI_DATE + 24)
                return RH_RC_BAD_HOST_DATA;
        }
        for (const uint8_t* ifsi : call.getOutputObjects("IFSI")) {
            const std::string id = trimmedField(ifsi + IFSI_ID, HRB_NAME_LEN);
            tagHSWITCHCONFIG* config = nullptr;
            if (const auto found = known.find(id); found != known.end()) {
                config = found->second;
                undo_save(&config->hdr);
                candidates.erase(config);
            } else {
                config = HSwitchConfig_saveNew(hswitch->ulSwitchNum, id.c_str());
            }
            setSwitchHeld(config, trimmedField(ifsi + IFSI_DESCRIPTION, IFSI_DESCRIPTION_LEN), matrixFileTime(ifsi));
            linkNewConfig(hswitch, config);
        }
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
    for (tagHSWITCHCONFIG* gone : candidates)
        hiHObj_isolateLogicallyAndDestroy(gone);
    if (!activeFound) {
        tagHSWITCHCONFIG* active = HSwitchConfig_saveNew(hswitch->ulSwitchNum, REMOTE_ACTIVE_ID);
        setSwitchHeld(active, RingString(REMOTE_MSG_ACTIVE_MATRIX), 0);
        linkNewConfig(hswitch, active);
    }
    return 0;
}

int32_t HSwitchConfig_deleteRemoteOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    const auto* hswitch = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
    const HIStatusShown shown(remoteStatusText(REMOTE_MSG_DELETING_REMOTE, config->szId, hswitch->ulSwitchNum).c_str());
    try {
        SwitchCall call(HRB_DELETE, REMOTE_MSG_DELETE_MATRIX, hswitch->ulSwitchNum, cupDevice);
        call.setName(config->szId);
        call.setScope(MATRIX_SCOPE_ONE);
        call.addQueryCode(QUAL_MATRIX_FILES);
        return call.issueCall(0);
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

int32_t HSwitchConfig_refreshPortConfigsRemoteOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                     std::vector<std::string>* names)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    const auto* hswitch = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
    const HIStatusShown shown(remoteStatusText(REMOTE_MSG_READING_REMOTE, config->szId, hswitch->ulSwitchNum).c_str());
    try {
        int32_t count = 0;
        const std::vector<uint8_t> records = readMatrix(hswitch->ulSwitchNum, cupDevice, config->szId, &count);
        // A pair the switch does not describe counts as prohibited; the
        // read prepares the set without an undo record.
        tagPORTCONFIGSET& set = config->portConfigSet;
        std::memset(set.aulAllow, 0, sizeof set.aulAllow);
        std::memset(set.aulProhibit, 0xFF, sizeof set.aulProhibit);
        bool allTaken = true;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* isci = records.data() + static_cast<size_t>(i) * ISCI_SIZE;
            allTaken = portConfigSet_applyISCI(&set, isci) && allTaken;
            // The names list may be shorter than the switch's addresses.
            const uint32_t port = le_get32(isci + ISCI_PORT);
            if (names != nullptr && port < names->size())
                (*names)[port] = trimmedField(isci + ISCI_NAME, ISCI_NAME_SIZE);
        }
        return allTaken ? 0 : RH_RC_BAD_HOST_DATA;
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

int32_t HSwitchConfig_activateFromUPKOOnHost(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    const auto* hswitch = reinterpret_cast<const tagHSWITCH*>(HObj_check(config->lpHSwitch, TYPE_HSWITCH));
    const HIStatusShown shown(REMOTE_MSG_UPDATING_ACTIVE, hswitch->ulSwitchNum);
    try {
        // The UPKO's configuration names its switch itself: no path entries.
        HOMCall call(HRB_ACTIVATE, HRB_SWITCHCON, RingString(REMOTE_MSG_ACTIVATE_UPKO_MATRIX), 0);
        rhCopyBlankPadded(reinterpret_cast<char*>(call.getHRB() + HRB_OBJ_NAME), config->szId, HRB_NAME_LEN);
        uint8_t* ssi = call.appendObject("SSI ", SSI_SIZE);
        le_put32(ssi + SSI_COUNT, 1);
        le_put32(ssi + SSI_SWITCHES, hswitch->ulSwitchNum);
        ssi[SSI_OPTIONS] = 'Y';
        ssi[SSI_OPTIONS + 1] = 'N';
        le_put32(ssi + SSI_DEVICE, cupDevice);
        rhCopyBlankPadded(reinterpret_cast<char*>(ssi + SSI_ID), config->szId, HRB_NAME_LEN);
        rhCopyBlankPadded(reinterpret_cast<char*>(ssi + SSI_DESCRIPTION), config->szDescription, SSI_DESCRIPTION_LEN);
        return call.issueCall(0);
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

int32_t HSwitch_createOrUpdateConfigRemoteOnHost(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR id, LPCSTR description,
                                                 const tagPORTCONFIGSET* set, const std::vector<std::string>& names)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr && description != nullptr);
    const HIStatusShown shown(remoteStatusText(REMOTE_MSG_WRITING_REMOTE, id, hswitch->ulSwitchNum).c_str());
    try {
        // A new file starts as the active matrix.
        const char* base = HSwitchConfig_find(hswitch, id, HSWITCHCONFIG_IN_SWITCH) != nullptr ? id : REMOTE_ACTIVE_ID;
        int32_t count = 0;
        std::vector<uint8_t> records = readMatrix(hswitch->ulSwitchNum, cupDevice, base, &count);
        portConfigSet_toISCIs(records.data(), count, set, names);
        SwitchCall call(HRB_SAVE, REMOTE_MSG_SAVE_MATRIX, hswitch->ulSwitchNum, cupDevice);
        call.setName(id);
        call.setScope(MATRIX_SCOPE_ONE);
        call.addQueryCode(QUAL_MATRIX_FILES);
        uint8_t* ifsi = call.appendObject("IFSI", IFSI_SIZE);
        le_put32(ifsi + IFSI_SWITCH, hswitch->ulSwitchNum);
        le_put32(ifsi + IFSI_DEVICE, cupDevice);
        le_put32(ifsi + IFSI_DEVICE + 4, 1);
        le_put32(ifsi + IFSI_DEVICE + 8, 1);
        rhCopyBlankPadded(reinterpret_cast<char*>(ifsi + IFSI_ID), id, HRB_NAME_LEN);
        rhCopyBlankPadded(reinterpret_cast<char*>(ifsi + IFSI_DESCRIPTION), description, IFSI_DESCRIPTION_LEN);
        return sendMatrix(call, records);
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

int32_t HSwitch_activateMatrixOnHost(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                     const std::vector<std::string>& names)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    const HIStatusShown shown(REMOTE_MSG_UPDATING_ACTIVE, hswitch->ulSwitchNum);
    try {
        int32_t count = 0;
        std::vector<uint8_t> records = readMatrix(hswitch->ulSwitchNum, cupDevice, REMOTE_ACTIVE_ID, &count);
        portConfigSet_toISCIs(records.data(), count, set, names);
        SwitchCall call(HRB_ACTIVATE, REMOTE_MSG_ACTIVATE_MATRIX, hswitch->ulSwitchNum, cupDevice);
        return sendMatrix(call, records);
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}
