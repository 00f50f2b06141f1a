#include "hi/hswitch.h"

#include <plat/text.h>

#include <cstring>
#include <map>
#include <string>

#include "hi/hobj.h"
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
