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
constexpr int32_t REMOTE_MSG_DELETE_MATRIX = 3607;
constexpr int32_t REMOTE_MSG_ACTIVATE_UPKO_MATRIX = 3609;
constexpr int32_t REMOTE_MSG_REFRESHING_REMOTE = 3610;
constexpr int32_t REMOTE_MSG_ACTIVE_MATRIX = 3611;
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
        SwitchCall call(HRB_GET, REMOTE_MSG_GET_MATRIX, hswitch->ulSwitchNum, cupDevice);
        askForMatrix(call, config->szId);
        call.issueCall(0);
        const std::vector<const uint8_t*> records = call.getOutputObjects("ISCI");
        for (const uint8_t* isci : records) {
            if (le_get32(isci + 4) < ISCI_SIZE)
                return RH_RC_BAD_HOST_DATA;
        }
        // A pair the switch does not describe counts as prohibited; the
        // read prepares the set without an undo record.
        tagPORTCONFIGSET& set = config->portConfigSet;
        std::memset(set.aulAllow, 0, sizeof set.aulAllow);
        std::memset(set.aulProhibit, 0xFF, sizeof set.aulProhibit);
        bool allTaken = true;
        for (const uint8_t* isci : records) {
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
