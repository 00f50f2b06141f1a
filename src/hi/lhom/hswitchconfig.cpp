/*
 * Keeps switch configurations: it creates, loads, finds, names and destroys them. An LHSCI record
 * brings the configuration's id, description and default connection state through kConfigLoader;
 * LHPCI records then fill its port set and need a configuration that is already in the model. A
 * configuration is told apart by its location as well as its id. It must be unlinked from its
 * switch before it is destroyed.
 */
#include "hi/hswitch.h"

#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "hi/hhobj.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

tagHOBJ* saveNewConfig(const void* record)
{
    const auto* r = static_cast<const LHSCI*>(record);
    return reinterpret_cast<tagHOBJ*>(HSwitchConfig_saveNew(static_cast<uint32_t>(r->ulSwitchNum), r->szId));
}

void copyConfig(tagHOBJ* object, const void* record)
{
    auto* c = reinterpret_cast<tagHSWITCHCONFIG*>(object);
    const auto* r = static_cast<const LHSCI*>(record);
    copyLHText(c->szId, r->szId);
    copyLHText(c->szDescription, r->szDescription);
    portConfigSet_setDefConnectionState(&c->portConfigSet, static_cast<uint8_t>(r->ulDefaultState));
    // Whatever comes in by an LHSCI record is marked with this location, the same one
    // HSwitchConfig_updateFromLHPCIs puts in its key when it looks the configuration up.
    c->ulLocation = HSWITCHCONFIG_IN_UPKO;
}

constexpr HObjLoader kConfigLoader = {TYPE_HSWITCHCONFIG, LHT_SCI, saveNewConfig, copyConfig};

} // namespace

tagHSWITCHCONFIG* HSwitchConfig_saveNew(uint32_t, LPCSTR id)
{
    LOCALASSERT(id != nullptr);
    auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(HObj_saveNew(TYPE_HSWITCHCONFIG));
    // A longer id is cut to the field's size less one, so the stored text is always terminated.
    std::snprintf(config->szId, sizeof config->szId, "%s", id);
    return config;
}

int32_t HSwitchConfig_destroy(tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    LOCALASSERT(config->lpHSwitch == nullptr);
    return HObj_destroy(config);
}

int32_t HSwitchConfig_updateFromLHSCI(tagHSWITCHCONFIG** config, const LHSCI* record)
{
    LOCALASSERT(config != nullptr);
    // The loader works on a plain object pointer, so it gets a local copy. The pointer is written
    // back whatever the return code, and the caller thus sees an object created by the call.
    auto* object = reinterpret_cast<tagHOBJ*>(*config);
    const int32_t rc = HObj_updateFromLH(&object, kConfigLoader, record);
    *config = reinterpret_cast<tagHSWITCHCONFIG*>(object);
    return rc;
}

int32_t HSwitchConfig_updateFromLHPCIs(tagHSWITCHCONFIG** config, OCL records)
{
    LOCALASSERT(config != nullptr);
    if (ocl_size(records) == 0)
        return 0;
    const auto* first = reinterpret_cast<const LHPCI*>(ocl_at(records, 0));
    // Without a configuration from the caller, the first record's switch number and id find it.
    // The later records are not compared with that key, so the caller has to pass records of one
    // configuration, such as addLHPCIToOcl_callback collects.
    if (*config == nullptr) {
        RHKey key;
        RHKey_switchConfig(key, static_cast<uint32_t>(first->lField4), first->szConfigId, HSWITCHCONFIG_IN_UPKO);
        *config = reinterpret_cast<tagHSWITCHCONFIG*>(HFind(key));
        LOCALASSERT(*config != nullptr);
    }
    HObj_check(*config, TYPE_HSWITCHCONFIG);
    // The state must be saved for undo before the port set below is changed.
    undo_save(&(*config)->hdr);
    tagPORTCONFIGSET* set = &(*config)->portConfigSet;
    // A record that names no port is the host's fault: the others still load.
    const bool firstTaken = portConfigSet_applyLHPCI(set, first);
    // Bad host data is reported if either step met a record it could not take, but the ports
    // already loaded stay in the set.
    return portConfigSet_loadLHPCIs(set, records) && firstTaken ? 0 : RH_RC_BAD_HOST_DATA;
}

int32_t HSwitchConfig_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HSWITCHCONFIG, set);
}

// Collects the records of one configuration into the caller's list. It returns 1 for a match and
// for a mismatch alike, and the list holds the record pointers themselves, not copies, so the
// records must outlive it.
int32_t addLHPCIToOcl_callback(void* record, void* list, void* switchNum, void* id)
{
    const auto* r = static_cast<const LHPCI*>(record);
    // The switch number travels inside the pointer argument itself and is never dereferenced.
    if (static_cast<uint32_t>(r->lField4) == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(switchNum)) &&
        strncmp(r->szConfigId, static_cast<const char*>(id), sizeof r->szConfigId) == 0) {
        OCL* target = static_cast<OCL*>(list);
        *target = ocl_add(*target, reinterpret_cast<intptr_t>(record));
    }
    return 1;
}

tagHSWITCHCONFIG* HSwitchConfig_find(const tagHSWITCH* hswitch, LPCSTR id, E_MAT_LOCATION location)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    LOCALASSERT(id != nullptr);
    if (hswitch->vlaHSwitchConfigs == nullptr)
        return nullptr;
    for (int32_t i = 0, n = vla_size(hswitch->vlaHSwitchConfigs); i < n; ++i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        // The same id can stand at two locations, so the id alone would not pick the right
        // configuration.
        if (config->ulLocation == location && strncmp(config->szId, id, sizeof config->szId) == 0)
            return config;
    }
    return nullptr;
}

LPCSTR HSwitchConfig_getTaggedId(const tagHSWITCHCONFIG* config)
{
    HObj_check(config, TYPE_HSWITCHCONFIG);
    LPSTR text = RingString(0);
    // The location value is itself a character code: a location of 'X' and the id "MAIN" would
    // give "(X) MAIN".
    wsprintf(text, "(%c) %s", static_cast<int>(config->ulLocation), config->szId);
    return text;
}

int32_t HSwitchConfig_accessAsNew(uint32_t switchNum, LPCSTR name, HHObj** out)
{
    LOCALASSERT(name != nullptr && out != nullptr);
    // Only a handle with a record of id and switch number is built here; no configuration object
    // is created in the model.
    HHObj* handle = HHObj_create(TYPE_HSWITCHCONFIG, sizeof(LHSCI));
    auto* record = static_cast<LHSCI*>(handle->lpLHObj);
    std::snprintf(record->szId, sizeof record->szId, "%s", name);
    record->ulSwitchNum = static_cast<int32_t>(switchNum);
    *out = handle;
    return 0;
}

bool HSwitchConfig_isActive(const tagHSWITCHCONFIG* config)
{
    if (config == nullptr)
        return false;
    HObj_check(config, TYPE_HSWITCHCONFIG);
    // Both conditions count: a configuration named "*Active*" at another location is not the
    // active one.
    return config->ulLocation == HSWITCHCONFIG_IN_SWITCH && strncmp(config->szId, "*Active*", sizeof config->szId) == 0;
}
