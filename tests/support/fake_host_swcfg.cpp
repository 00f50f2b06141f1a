// The fake host's switch configurations, in the UPKO and in the switches'
// own memory, and the port names the switches hold.
#include <cstdio>
#include <cstring>
#include <vector>

#include "objs/op.h"
#include "objs/recblocks.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/fake_host.h"
#include "support/fake_host_text.h"

namespace kwbtest {

namespace {

using fakelog::hex;
using fakelog::quoted;

std::string switchText(const tagHSWITCH* hswitch)
{
    return hex(hswitch != nullptr ? hswitch->ulSwitchNum : 0u);
}

void copyText(char* to, size_t size, const char* from)
{
    std::snprintf(to, size, "%s", from != nullptr ? from : "");
}

tagHSWITCHCONFIG* modelConfig(const tagHSWITCH* hswitch, const std::string& name, uint32_t location)
{
    for (int32_t i = 0; hswitch->vlaHSwitchConfigs != nullptr && i < vla_size(hswitch->vlaHSwitchConfigs); ++i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        if (config->ulLocation == location && name == config->szId)
            return config;
    }
    return nullptr;
}

void storeSet(FakeHost::RemoteConfig* remote, const tagPORTCONFIGSET* set)
{
    remote->set.resize(sizeof(tagPORTCONFIGSET));
    std::memcpy(remote->set.data(), set, sizeof(tagPORTCONFIGSET));
}

// The switch's active matrix, made when the switch has none yet.
FakeHost::RemoteConfig* activeOf(FakeHost& host, uint32_t switchNum)
{
    if (FakeHost::RemoteConfig* active = host.remoteConfig(switchNum, "*Active*"))
        return active;
    host.remoteConfigs.push_back({switchNum, "*Active*", "", {}});
    return &host.remoteConfigs.back();
}

} // namespace

tagHSWITCHCONFIG* FakeHost::joinNewConfig(tagHSWITCH* hswitch, const char* name, const char* description,
                                          uint32_t location, uint32_t defaultState)
{
    auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(undo_saveNew(TYPE_HSWITCHCONFIG));
    // At rest, as the host-object library leaves one it made.
    config->wStatus = HOBJS_INIT;
    copyText(config->szId, sizeof config->szId, name);
    copyText(config->szDescription, sizeof config->szDescription, description);
    config->ulLocation = location;
    config->portConfigSet.ulDefaultState = defaultState;
    for (int32_t& partner : config->portConfigSet.alPartners)
        partner = -1;
    config->lpHSwitch = hswitch;
    undo_save(&hswitch->hdr);
    if (hswitch->vlaHSwitchConfigs == nullptr)
        hswitch->vlaHSwitchConfigs = vla_saveNew(4);
    vla_append(hswitch->vlaHSwitchConfigs, reinterpret_cast<intptr_t>(config));
    return config;
}

FakeHost::RemoteConfig* FakeHost::remoteConfig(uint32_t switchNum, const std::string& name)
{
    for (RemoteConfig& remote : remoteConfigs)
        if (remote.switchNum == switchNum && remote.name == name)
            return &remote;
    return nullptr;
}

int32_t FakeHost::HSwitchConfig_setToDefault(tagHSWITCH* hswitch, LPCSTR name, LPCSTR description, OCL configs)
{
    std::string args = switchText(hswitch) + "," + quoted(name);
    for (int32_t i = 0; i < ocl_size(configs); ++i) {
        auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(ocl_at(configs, i));
        args += "," + switchText(config->lpHSwitch) + ":" + config->szId;
    }
    int32_t code = 0;
    if (scripted("HSwitchConfig_setToDefault", args, &code))
        return code;
    joinNewConfig(hswitch, name, description, 'I', 'A');
    return 0;
}

int32_t FakeHost::HSwitchConfig_updatePortConfigs(tagHSWITCHCONFIG* config, const tagPORTCONFIGSET* set)
{
    int32_t code = 0;
    if (scripted("HSwitchConfig_updatePortConfigs", switchText(config->lpHSwitch) + "," + quoted(config->szId), &code))
        return code;
    undo_save(&config->hdr);
    config->portConfigSet = *set;
    return 0;
}

int32_t FakeHost::HSwitch_refreshSwitchConfigsRemote(tagHSWITCH* hswitch, uint32_t cupDevice)
{
    int32_t code = 0;
    if (scripted("HSwitch_refreshSwitchConfigsRemote", switchText(hswitch) + "," + hex(cupDevice), &code))
        return code;
    std::vector<tagHSWITCHCONFIG*> gone;
    for (int32_t i = 0; hswitch->vlaHSwitchConfigs != nullptr && i < vla_size(hswitch->vlaHSwitchConfigs); ++i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        if (config->ulLocation == 'S' && std::strcmp(config->szId, "*Active*") != 0 &&
            remoteConfig(hswitch->ulSwitchNum, config->szId) == nullptr)
            gone.push_back(config);
    }
    for (tagHSWITCHCONFIG* config : gone) {
        undo_save(&hswitch->hdr);
        vla_removeObj(hswitch->vlaHSwitchConfigs, reinterpret_cast<intptr_t>(config));
        undo_save(&config->hdr);
        op_delete(&config->hdr);
    }
    if (modelConfig(hswitch, "*Active*", 'S') == nullptr)
        joinNewConfig(hswitch, "*Active*", "", 'S', 'N');
    for (const RemoteConfig& remote : remoteConfigs) {
        if (remote.switchNum != hswitch->ulSwitchNum || remote.name == "*Active*")
            continue;
        tagHSWITCHCONFIG* config = modelConfig(hswitch, remote.name, 'S');
        if (config == nullptr)
            config = joinNewConfig(hswitch, remote.name.c_str(), remote.description.c_str(), 'S', 'N');
        undo_save(&config->hdr);
        copyText(config->szDescription, sizeof config->szDescription, remote.description.c_str());
        config->ulTimeStamp = remote.timeStamp;
    }
    return 0;
}

int32_t FakeHost::HSwitch_createOrUpdateConfigRemote(tagHSWITCH* hswitch, uint32_t cupDevice, LPCSTR name,
                                                     LPCSTR description, const tagPORTCONFIGSET* set,
                                                     const std::vector<std::string>& names)
{
    int32_t code = 0;
    if (scripted("HSwitch_createOrUpdateConfigRemote",
                 switchText(hswitch) + "," + hex(cupDevice) + "," + quoted(name) + (set ? ",set" : "") +
                     (names.empty() ? "" : ",names"),
                 &code))
        return code;
    RemoteConfig* remote = remoteConfig(hswitch->ulSwitchNum, name);
    if (remote == nullptr) {
        RemoteConfig made;
        if (const RemoteConfig* active = remoteConfig(hswitch->ulSwitchNum, "*Active*"))
            made = *active;
        made.switchNum = hswitch->ulSwitchNum;
        made.name = name;
        remoteConfigs.push_back(made);
        remote = &remoteConfigs.back();
    }
    remote->description = description != nullptr ? description : "";
    if (set != nullptr)
        storeSet(remote, set);
    if (!names.empty())
        remoteNames[hswitch->ulSwitchNum] = names;
    return 0;
}

int32_t FakeHost::HSwitchConfig_deleteRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    int32_t code = 0;
    if (scripted("HSwitchConfig_deleteRemote",
                 switchText(config->lpHSwitch) + "," + hex(cupDevice) + "," + quoted(config->szId), &code))
        return code;
    const RemoteConfig* remote = remoteConfig(config->lpHSwitch->ulSwitchNum, config->szId);
    if (remote == nullptr)
        return kAbsent;
    remoteConfigs.erase(remoteConfigs.begin() + (remote - remoteConfigs.data()));
    return 0;
}

int32_t FakeHost::HSwitchConfig_refreshPortConfigsRemote(tagHSWITCHCONFIG* config, uint32_t cupDevice,
                                                         std::vector<std::string>* names)
{
    int32_t code = 0;
    if (scripted("HSwitchConfig_refreshPortConfigsRemote",
                 switchText(config->lpHSwitch) + "," + hex(cupDevice) + "," + quoted(config->szId) +
                     (names != nullptr ? ",names" : ""),
                 &code))
        return code;
    const RemoteConfig* remote = remoteConfig(config->lpHSwitch->ulSwitchNum, config->szId);
    if (remote == nullptr)
        return kAbsent;
    undo_save(&config->hdr);
    if (remote->set.size() == sizeof(tagPORTCONFIGSET))
        std::memcpy(&config->portConfigSet, remote->set.data(), sizeof(tagPORTCONFIGSET));
    config->portConfigSet.ulDefaultState = 'N';
    if (names != nullptr) {
        auto it = remoteNames.find(config->lpHSwitch->ulSwitchNum);
        *names = it != remoteNames.end() ? it->second : std::vector<std::string>(256);
    }
    return 0;
}

int32_t FakeHost::HSwitchConfig_activateFromUPKO(tagHSWITCHCONFIG* config, uint32_t cupDevice)
{
    int32_t code = 0;
    if (scripted("HSwitchConfig_activateFromUPKO",
                 switchText(config->lpHSwitch) + "," + hex(cupDevice) + "," + quoted(config->szId), &code))
        return code;
    storeSet(activeOf(*this, config->lpHSwitch->ulSwitchNum), &config->portConfigSet);
    return 0;
}

int32_t FakeHost::HSwitch_activateMatrix(tagHSWITCH* hswitch, uint32_t cupDevice, const tagPORTCONFIGSET* set,
                                         const std::vector<std::string>& names)
{
    int32_t code = 0;
    if (scripted("HSwitch_activateMatrix", switchText(hswitch) + "," + hex(cupDevice) + (names.empty() ? "" : ",names"),
                 &code))
        return code;
    storeSet(activeOf(*this, hswitch->ulSwitchNum), set);
    if (!names.empty())
        remoteNames[hswitch->ulSwitchNum] = names;
    return 0;
}

} // namespace kwbtest
