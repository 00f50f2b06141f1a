#include "hi/hopsys.h"

#include <cstring>

#include "hi/hdevostemp.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/rhcalls.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

tagHOPSYS* checkedHOpsys(const tagHOPSYS* opsys)
{
    return reinterpret_cast<tagHOPSYS*>(HObj_check(opsys, TYPE_HOPSYS));
}

tagHOBJ* saveNewOpsys(const void* record)
{
    const LHOSI* r = static_cast<const LHOSI*>(record);
    char id[sizeof r->szId] = {};
    copyLHText(id, r->szId);
    return reinterpret_cast<tagHOBJ*>(HOpsys_saveNew(id));
}

void copyOpsys(tagHOBJ* object, const void* lh)
{
    auto* opsys = reinterpret_cast<tagHOPSYS*>(object);
    const auto* record = static_cast<const LHOSI*>(lh);
    copyLHText(opsys->szDescription, record->szDescription);
    opsys->ulType = static_cast<uint32_t>(record->ulType);
}

bool opsysNamesMatch(const tagHOBJ* object, const void* record)
{
    const auto* r = static_cast<const LHOSI*>(record);
    return strncmp(reinterpret_cast<const tagHOPSYS*>(object)->szId, r->szId, sizeof r->szId) == 0;
}

tagHOBJ* createLink(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HDevOS_create());
}

void copyNothing(tagHOBJ*, const void*) {}

void copyConsole(tagHOBJ* object, const void* lh)
{
    reinterpret_cast<tagHDEVOS*>(object)->eConsole = static_cast<uint32_t>(static_cast<const LHODI*>(lh)->eConsole);
}

constexpr HObjLoader kOpsysLoader = {
    .type = TYPE_HOPSYS, .lhType = LHT_OSI, .saveNew = saveNewOpsys, .copy = copyOpsys, .namesMatch = opsysNamesMatch};
constexpr HObjLoader kLinkLoader = {TYPE_HDEVOS, LHT_ODI, createLink, copyNothing};
constexpr HObjLoader kConsoleLinkLoader = {TYPE_HDEVOS, LHT_ODI, createLink, copyConsole};

// The entry count comes from the host: it must fit the record before the
// attributes are read.
bool entriesFit(const LHODI* record)
{
    return record->ulEntryCount >= 0 && static_cast<uint32_t>(record->ulEntryCount) <= LHODI_MAX_ENTRIES;
}

} // namespace

int32_t HOpsys_accessAsNew(const char* id, HHObj** out)
{
    LOCALASSERT(id != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HOPSYS, sizeof(LHOSI));
    putLHText(static_cast<LHOSI*>(handle->lpLHObj)->szId, id);
    *out = handle;
    return 0;
}

tagHOPSYS* HOpsys_saveNew(const char* id)
{
    LOCALASSERT(id != nullptr);
    auto* opsys = reinterpret_cast<tagHOPSYS*>(HObj_saveNew(TYPE_HOPSYS));
    putLHText(opsys->szId, id);
    return opsys;
}

int32_t HOpsys_updateFromLHOSI(tagHOPSYS** opsys, const LHOSI* record)
{
    return HObj_updateFromLHAs(opsys, kOpsysLoader, record);
}

int32_t HOpsys_destroy(tagHOPSYS* opsys)
{
    if (opsys == nullptr)
        return 0;
    return HObj_destroy(checkedHOpsys(opsys));
}

int32_t HDevOS_accessAsNew(const tagHDEV* device, const tagHOPSYS* opsys, HHObj** out)
{
    LOCALASSERT(out != nullptr);
    HObj_check(device, TYPE_HDEV);
    checkedHOpsys(opsys);
    HHObj* handle = HHObj_create(TYPE_HDEVOS, sizeof(LHODI));
    auto* record = static_cast<LHODI*>(handle->lpLHObj);
    record->ulDevId = static_cast<int32_t>(device->ulDevId);
    copyLHText(record->szOpsysId, opsys->szId);
    *out = handle;
    return 0;
}

tagHDEVOS* HDevOS_create()
{
    return reinterpret_cast<tagHDEVOS*>(HObj_saveNew(TYPE_HDEVOS));
}

int32_t HDevOS_updateFromLHODI(tagHDEVOS** link, const LHODI* record, bool withConsole)
{
    LOCALASSERT(record != nullptr);
    if (!entriesFit(record))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    return HObj_updateFromLHAs(link, withConsole ? kConsoleLinkLoader : kLinkLoader, record);
}

int32_t HDevOS_loadAndLink(const LHODI* record, tagHDEVOS** made)
{
    LOCALASSERT(record != nullptr);
    if (!entriesFit(record))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    if (!LHObj_partnersKnown(record, LHT_ODI))
        return RH_RC_BAD_HOST_DATA;
    tagHDEVOS* link = nullptr;
    HDevOS_updateFromLHODI(&link, record, true);
    if (made != nullptr)
        *made = link;
    if (link->lpHDev != nullptr)
        return 0;
    HDevOSAttrs attrs;
    HDevOSTemp_attrsFromLHODI(record, &attrs);
    if (HDevOSTemp_find(&attrs) == nullptr)
        HDevOSTemp_create(&attrs);
    return HDevOS_linkLoaded(link, record);
}

int32_t HDevOS_destroy(tagHDEVOS* link)
{
    if (link == nullptr)
        return 0;
    return HObj_destroy(HObj_check(link, TYPE_HDEVOS));
}

int32_t HOpsys_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HOPSYS, set);
}

int32_t HDevOS_allSet(OCL* set)
{
    return HObj_collectLive(TYPE_HDEVOS, set, [](const tagHEADER*) { return true; });
}

int32_t HDevOSTemp_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HDEVOSTEMP, set);
}

int32_t hiHOpsys_HEDTSet(const tagHOPSYS* opsys, OCL* list)
{
    return HObj_appendLinks(checkedHOpsys(opsys)->vlaHEDTs, list);
}

int32_t hiHOpsys_HDevOSSet(const tagHOPSYS* opsys, OCL* list)
{
    HObj_appendLinks(checkedHOpsys(opsys)->vlaHDevOSs, list);
    return HObj_appendLinks(opsys->vlaHDevOSs2, list);
}
