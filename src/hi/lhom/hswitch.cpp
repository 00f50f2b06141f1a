#include "hi/hswitch.h"

#include <plat/text.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

bool HSwitch_isLurke(const tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    return lstrcmpi(hswitch->ulSwitchUnit, "6512") == 0 || lstrcmpi(hswitch->ulSwitchUnit, "FCS") == 0;
}

namespace {

std::string upperCase(const char* text, size_t size)
{
    std::string upper(text, strnlen(text, size));
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}

std::map<std::string, SWQInfo>& switchTypes()
{
    static std::map<std::string, SWQInfo> types;
    return types;
}

} // namespace

const SWQInfo* HSwitch_getSWQInfo(const tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    auto found = switchTypes().find(upperCase(hswitch->ulSwitchUnit, sizeof hswitch->ulSwitchUnit));
    return found != switchTypes().end() ? &found->second : nullptr;
}

void SWQInfo_registerStandIn(const char* unitType, int32_t internalPort)
{
    const std::string key = upperCase(unitType, sizeof(tagHSWITCH::ulSwitchUnit));
    switchTypes().erase(key);
    if (internalPort >= 0)
        switchTypes().emplace(key, SWQInfo(internalPort));
}

LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    LPSTR text = RingString(0);
    wsprintf(text, "(%c) %s", static_cast<int>(config->ulLocation), config->szId);
    return text;
}

int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out)
{
    LOCALASSERT(name != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HSWITCHCONFIG, sizeof(LHSCI));
    auto* record = static_cast<LHSCI*>(handle->lpLHObj);
    std::snprintf(record->szId, sizeof record->szId, "%s", name);
    record->ulSwitchNum = static_cast<int32_t>(switchNum);
    record->ulLocation = static_cast<int32_t>(HSWITCHCONFIG_IN_UPKO);
    *out = handle;
    return 0;
}

bool HSwitchConfig_isActive(const tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    return config->ulLocation == HSWITCHCONFIG_IN_SWITCH && strncmp(config->szId, "*Active*", sizeof config->szId) == 0;
}
