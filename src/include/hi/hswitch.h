// Host switches and their configurations: what the switch model asks of them.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

// Switch configuration locations: in the UPKO, or in the switch itself.
constexpr uint32_t HSWITCHCONFIG_IN_UPKO = 'I';
constexpr uint32_t HSWITCHCONFIG_IN_SWITCH = 'S';

// A fibre-channel switch. Until the host's switch type table is loaded at
// logon this is told by the switch's type, "6512" or "FCS" in any case.
bool HSwitch_isLurke(const tagHSWITCH* hswitch);

// The type information of a switch type-model. Partial: only the internal
// (CUP) port, and the types are registered by hand until the host's switch
// type table is loaded at logon.
class SWQInfo {
public:
    explicit SWQInfo(int32_t internalPort) : internalPort_(internalPort) {}
    int32_t getInternalPort() const { return internalPort_; }

private:
    int32_t internalPort_;
};
// The information of the switch's type (its unit, in any case), or null.
const SWQInfo* HSwitch_getSWQInfo(const tagHSWITCH* hswitch);
// Registers the type's information; a negative port removes it.
void SWQInfo_registerStandIn(const char* unitType, int32_t internalPort);

// True for the switch's active matrix: location 'S', named "*Active*".
bool HSwitchConfig_isActive(const tagHSWITCHCONFIG* config);

// "(I) ID": the location letter and the id, in a scratch string.
LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config);

struct HHObj;
// A new update handle for a UPKO configuration of the switch number and
// name (cut to 8 characters), for the caller to fill and send. Nothing
// enters the model until the host's reply is loaded. Returns 0.
int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out);
