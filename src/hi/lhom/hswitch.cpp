#include "hi/hswitch.h"

#include <plat/text.h>

#include <cstring>
#include <string>

#include "hi/hobj.h"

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
