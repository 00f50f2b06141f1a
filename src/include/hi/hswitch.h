// Host switches and their configurations: what the switch model asks of them.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/swqinfo.h"
#include "objs/records.h"

// Switch configuration locations: in the UPKO, or in the switch itself.
enum E_MAT_LOCATION : uint32_t {
    HSWITCHCONFIG_IN_UPKO = 'I',
    HSWITCHCONFIG_IN_SWITCH = 'S',
};

// A fibre-channel switch: the switch query table's answer for its type, or
// without an entry, its type "6512" or "FCS" in any case.
bool HSwitch_isLurke(const tagHSWITCH* hswitch);

// The switch query table's entry of the switch's type and model, or null.
const SWQInfo* HSwitch_getSWQInfo(const tagHSWITCH* hswitch);

// True for the switch's active matrix: location 'S', named "*Active*".
bool HSwitchConfig_isActive(const tagHSWITCHCONFIG* config);

// "(I) ID": the location letter and the id, in a scratch string.
LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config);

struct HHObj;
// A new update handle for a UPKO configuration of the switch number and
// name (cut to 8 characters), for the caller to fill and send. Nothing
// enters the model until the host's reply is loaded. Returns 0.
int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out);
