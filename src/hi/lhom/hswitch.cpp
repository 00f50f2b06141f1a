#include "hi/hswitch.h"

#include <plat/text.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

bool HSwitch_isLurke(const tagHSWITCH* hswitch)
{
    if (const SWQInfo* info = HSwitch_getSWQInfo(hswitch))
        return info->isLurke();
    return lstrcmpi(hswitch->ulSwitchUnit, "6512") == 0 || lstrcmpi(hswitch->ulSwitchUnit, "FCS") == 0;
}

const SWQInfo* HSwitch_getSWQInfo(const tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    const auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
    return SWQInfo::find(SWQInfo_typeModel(text(hswitch->ulSwitchUnit, sizeof hswitch->ulSwitchUnit),
                                           text(hswitch->ulSwitchModel, sizeof hswitch->ulSwitchModel)));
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
