#include "hi/hswitch.h"

#include <plat/text.h>

#include "hi/hobj.h"
#include "objs/msgcat.h"

bool HSwitch_isLurke(const tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    return lstrcmpi(hswitch->ulSwitchUnit, "6512") == 0 || lstrcmpi(hswitch->ulSwitchUnit, "FCS") == 0;
}

LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    LPSTR text = RingString(0);
    wsprintf(text, "(%c) %s", static_cast<int>(config->ulLocation), config->szId);
    return text;
}
