// Host switches and their configurations: what the switch model asks of them.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/swqinfo.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct LHSCI;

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

// The configurations' records: a new one with its id (the location is the
// caller's), and its end once it is unlinked from its switch.
tagHSWITCHCONFIG* HSwitchConfig_saveNew(uint32_t switchNum, LPCSTR id);
int32_t HSwitchConfig_destroy(tagHSWITCHCONFIG* config);
// Loads a UPKO configuration (found by key when *config is null, made when
// new) from its record: id, description, default state, location 'I'.
int32_t HSwitchConfig_updateFromLHSCI(tagHSWITCHCONFIG** config, const LHSCI* record);
// Reloads the configuration's set from its ports' records (LHPCI*), found
// by the first record's key when *config is null; an empty list changes
// nothing. RH_RC_BAD_HOST_DATA when a record named no port (the others
// are loaded), else 0.
int32_t HSwitchConfig_updateFromLHPCIs(tagHSWITCHCONFIG** config, OCL records);
int32_t HSwitchConfig_allSet(OCL* set);
// A walk of the LHPCI cache: appends the cached record itself to the list
// (an OCL*) when it is of the switch number and configuration id; goes on.
int32_t addLHPCIToOcl_callback(void* record, void* list, void* switchNum, void* id);
// The switch's first configuration of the location with exactly this id.
tagHSWITCHCONFIG* HSwitchConfig_find(const tagHSWITCH* hswitch, LPCSTR id, E_MAT_LOCATION location);

// True for the switch's active matrix: location 'S', named "*Active*";
// false for null.
bool HSwitchConfig_isActive(const tagHSWITCHCONFIG* config);

// "(I) ID": the location letter and the id, in a scratch string.
LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config);

struct HHObj;
// A new update handle for a UPKO configuration of the switch number and
// name (cut to 8 characters), for the caller to fill and send. Nothing
// enters the model until the host's reply is loaded. Returns 0.
int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out);
