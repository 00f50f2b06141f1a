// Host switches and their configurations: what the switch model asks of them.
#pragma once

#include <plat/core.h>

#include "objs/records.h"

// Switch configuration locations: in the UPKO, or in the switch itself.
constexpr uint32_t HSWITCHCONFIG_IN_UPKO = 'I';
constexpr uint32_t HSWITCHCONFIG_IN_SWITCH = 'S';

// A fibre-channel switch. Until the host's switch type table is loaded at
// logon this is told by the switch's type, "6512" or "FCS" in any case.
bool HSwitch_isLurke(const tagHSWITCH* hswitch);

// "(I) ID": the location letter and the id, in a scratch string.
LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config);
