// Host switches and their configurations: what the switch model asks of them.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/lhrec.h"
#include "hi/swqinfo.h"
#include "objs/ocl.h"
#include "objs/records.h"

// Switch configuration locations: in the UPKO, or in the switch itself.
enum E_MAT_LOCATION : uint32_t {
    HSWITCHCONFIG_IN_UPKO = 'I',
    HSWITCHCONFIG_IN_SWITCH = 'S',
};

struct HHObj;

// Empty port and configuration arrays, the number, switch-address flag 'N'.
tagHSWITCH* HSwitch_saveNew(uint32_t switchNum);
// Loads *hswitch, or the switch of the record's number (made when new):
// number, type, model, description, serial, switch-address flag and
// address; the record's internal control-unit and device fields are not
// kept. Returns 0.
int32_t HSwitch_updateFromLHSWI(tagHSWITCH** hswitch, const LHSWI* record);
// Null gives 0; its ports must be gone. Configurations still linked to it
// go with it, so that none is left naming a switch that is no more.
int32_t HSwitch_destroy(tagHSWITCH* hswitch);
// Append to the caller's list, which must exist, and return its size:
// every switch in pool order; the switch's ports in array order.
int32_t HSwitch_allSet(OCL* set);
int32_t HSwitch_HPortSet(const tagHSWITCH* hswitch, OCL* list);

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

// A new update handle for a UPKO configuration of the switch number and
// name (cut to 8 characters), for the caller to fill and send. Nothing
// enters the model until the host's reply is loaded. Returns 0.
int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out);
