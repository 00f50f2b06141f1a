// The operating-system side of the UPKO: the configurations with their EDTs
// and esoterics (in a refresh, or only into the caches for a production
// file), then the device-to-OS definitions of every configuration, which
// the upgrade that reloads them reads the same way.
#include <cstring>
#include <memory>

#include "hi/hdevostemp.h"
#include "hi/hedt.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hilists.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/hiupdate.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/hopsyshost.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "readstep.h"

namespace {

using hirefresh::formatted;
using hirefresh::slot;
using hirefresh::Step;

constexpr int32_t kCacheOnlyMsg = 6968;
constexpr int32_t kOpsysMsg = 6969;
constexpr int32_t kOpsysProcessingMsg = 6970;
constexpr int32_t kDevOSMsg = 6971;
constexpr int32_t kUpgradeDevOSMsg = 6972;
constexpr int32_t kDevOSProcessingMsg = 6973;
constexpr int32_t kUpgradeDevOSProcessingMsg = 6974;
constexpr int32_t kUpgradeMsg = 6988;
constexpr int32_t kUpgradeTableMsg = 6989;
// A definition's further devices, with the first, in one list.
constexpr int32_t kGroupCapacity = 128;

// Host data the model cannot take: traced, and the code that refuses it.
int32_t refusedOSData(uint32_t code, const char* what, const char* name, unsigned long number)
{
    obuTrace(10000, __FILE__, __LINE__, "OS data refused: %s ('%s', %lu)", what, name, number);
    return static_cast<int32_t>(code);
}

uint32_t liveCount(OBJTYPEID type)
{
    return static_cast<uint32_t>(op_recordsOf(type).size());
}

// The OS reply released on every path; its release cannot fail.
struct OpsysReply {
    ~OpsysReply() { LOCALASSERT(rhOSI_release() == 0); }
};

int32_t readEsoteric(tagHEDT* edt, bool cacheOnly)
{
    auto* record = slot<LHEGI>(lhEGICache);
    LHCII* devices = nullptr;
    int32_t rc = rhOSI_nextEGI(record, &devices);
    const std::unique_ptr<LHCII, void (*)(LHCII*)> freed(devices, [](LHCII* list) { op_freeMem(list); });
    if (rh_failed(rc) || cacheOnly)
        return rc;
    tagHESOTERIC* esoteric = nullptr;
    if (rc = HEsoteric_updateFromLHEGI(&esoteric, record); rh_failed(rc))
        return rc;
    if (esoteric->lpHEDT != nullptr)
        return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "esoteric read twice", esoteric->szName, 0);
    if (rc = HObjs_link(esoteric, edt); rh_failed(rc) || devices == nullptr)
        return rc;
    return hiLinks_fromCII(reinterpret_cast<tagHOBJ*>(esoteric), devices, nullptr, true);
}

int32_t readOpsysTree(uint32_t count, bool cacheOnly, const Step* step, uint32_t* edts, uint32_t* esoterics)
{
    int32_t rc = 0;
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        if (step != nullptr)
            step->at(i);
        auto* record = slot<LHOSI>(lhOSICache);
        uint32_t edtCount = 0;
        if (rc = rhOSI_nextOSI(record, &edtCount); rh_failed(rc))
            break;
        *edts += edtCount;
        tagHOPSYS* opsys = nullptr;
        if (!cacheOnly)
            rc = HOpsys_updateFromLHOSI(&opsys, record);
        if (!rh_failed(rc))
            rc = hiRefresh_readEDTs(opsys, edtCount, cacheOnly, esoterics);
    }
    return rc;
}

int32_t readForCache(const char* prefix)
{
    const OpsysReply reply;
    const uint32_t opsyss = liveCount(TYPE_HOPSYS);
    const uint32_t edts = liveCount(TYPE_HEDT);
    const uint32_t esoterics = liveCount(TYPE_HESOTERIC);
    if (opsyss == 0 && edts == 0 && esoterics == 0)
        return 0;
    char status[512];
    std::snprintf(status, sizeof status, RingString(kCacheOnlyMsg), prefix != nullptr ? prefix : "",
                  static_cast<unsigned long>(opsyss), static_cast<unsigned long>(edts),
                  static_cast<unsigned long>(esoterics));
    hiRefresh_setStatusMessage(status);
    uint32_t count = 0;
    if (const auto rc = static_cast<int32_t>(rhOSI_all(&count)); rh_failed(rc))
        return rc;
    if (count != opsyss)
        return refusedOSData(HI_RC_UNEXPECTED_NUMOF_OBJECTS, "OS configurations counted", "", count);
    uint32_t edtsRead = 0;
    uint32_t esotericsRead = 0;
    if (const int32_t rc = readOpsysTree(count, true, nullptr, &edtsRead, &esotericsRead); rh_failed(rc))
        return rc;
    if (edtsRead != edts)
        return refusedOSData(HI_RC_UNEXPECTED_NUMOF_OBJECTS, "EDTs counted", "", edtsRead);
    if (esotericsRead != esoterics)
        return refusedOSData(HI_RC_UNEXPECTED_NUMOF_OBJECTS, "esoterics counted", "", esotericsRead);
    return 0;
}

int32_t readForRefresh()
{
    const OpsysReply reply;
    uint32_t count = 0;
    hiRefresh_setStatusMessage(RingString(kOpsysMsg));
    const auto rc = static_cast<int32_t>(rhOSI_all(&count));
    if (rh_failed(rc))
        return rc;
    const Step step(RingString(kOpsysMsg), RingString(kOpsysProcessingMsg), count, 1);
    uint32_t edts = 0;
    uint32_t esoterics = 0;
    return readOpsysTree(count, false, &step, &edts, &esoterics);
}

// The definitions' reply released on every path, its code not looked at.
struct DefinitionReply {
    ~DefinitionReply() { rhODI_release(); }
};

// One definition made the link of its device to the configuration, its
// device list's further devices given links of their own, all of them the
// template of its attributes.
int32_t readDefinition(tagHOPSYS* opsys, HDevOSAttrs& attrs)
{
    auto* record = slot<LHODI>(lhODICache);
    LHCII* devices = nullptr;
    int32_t rc = rhODI_next(record, &devices);
    const std::unique_ptr<LHCII, void (*)(LHCII*)> freed(devices, [](LHCII* list) { op_freeMem(list); });
    if (rh_failed(rc))
        return rc;
    const size_t nameLength = std::strlen(opsys->szId);
    if (std::strncmp(record->szOpsysId, opsys->szId, nameLength) != 0)
        return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "definition of another OS configuration", opsys->szId,
                             static_cast<uint32_t>(record->ulDevId));
    tagHDEV* device = hiHDev_find(static_cast<uint32_t>(record->ulDevId));
    if (device == nullptr)
        return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "definition of a device the model lacks", opsys->szId,
                             static_cast<uint32_t>(record->ulDevId));
    if (rc = HDevOSTemp_checkedAttrsFromLHODI(record, &attrs); rh_failed(rc))
        return rc;
    tagHDEVOS* link = nullptr;
    if (rc = HDevOS_updateFromLHODI(&link, record, true); rh_failed(rc))
        return rc;
    if (link->lpHDev != nullptr || link->lpHOpsys != nullptr)
        return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "definition read twice", opsys->szId, device->ulDevId);
    if (rc = HObjs_link(link, opsys); rh_failed(rc))
        return rc;
    if (rc = HObjs_link(link, device); rh_failed(rc))
        return rc;
    OCL links = ocl_new(kGroupCapacity);
    links = ocl_add(links, reinterpret_cast<intptr_t>(link));
    if (devices != nullptr)
        rc = hiRefresh_linkDeviceOSGroup(link, devices, &links);
    if (!rh_failed(rc))
        HDevOSSet_setTemplate(links, &attrs, static_cast<uint32_t>(record->ulSCHS));
    ocl_del(links);
    return rc;
}

int32_t readDefinitionsOf(tagHOPSYS* opsys, bool refreshing, HDevOSAttrs& attrs)
{
    const DefinitionReply reply;
    const std::string status = formatted(RingString(refreshing ? kDevOSMsg : kUpgradeDevOSMsg), opsys->szId);
    hiRefresh_setStatusMessage(status.c_str());
    uint32_t count = 0;
    int32_t rc = static_cast<int32_t>(rhODI_allOS(opsys->szId, &count));
    if (rh_failed(rc))
        return rc;
    const std::string title =
        formatted(RingString(refreshing ? kDevOSProcessingMsg : kUpgradeDevOSProcessingMsg), opsys->szId);
    const Step step(status.c_str(), title.c_str(), count, 10);
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        step.at(i);
        rc = readDefinition(opsys, attrs);
    }
    return rc;
}

} // namespace

int32_t hiRefresh_readOSConfigs(bool cacheOnly, const char* prefix)
{
    return cacheOnly ? readForCache(prefix) : readForRefresh();
}

int32_t hiRefresh_readEDTs(tagHOPSYS* opsys, uint32_t count, bool cacheOnly, uint32_t* esoterics)
{
    LOCALASSERT(esoterics != nullptr && (cacheOnly || opsys != nullptr));
    int32_t rc = 0;
    for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
        auto* record = slot<LHEDI>(lhEDICache);
        uint32_t esotericCount = 0;
        if (rc = rhOSI_nextEDI(record, &esotericCount); rh_failed(rc))
            break;
        *esoterics += esotericCount;
        tagHEDT* edt = nullptr;
        if (!cacheOnly) {
            if (rc = HEDT_updateFromLHEDI(&edt, record); rh_failed(rc))
                break;
            if (edt->lpHOpsys != nullptr)
                return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "EDT read twice", edt->szId, 0);
            if (rc = HObjs_link(edt, opsys); rh_failed(rc))
                break;
        }
        for (uint32_t e = 0; e < esotericCount && !rh_failed(rc); ++e)
            rc = readEsoteric(edt, cacheOnly);
    }
    return rc;
}

int32_t hiRefresh_readDeviceOSData()
{
    OCL opsyss = ocl_new(8);
    HOpsys_allSet(&opsyss);
    const bool refreshing = hi_getHostState() == HISTATE_REFRESH;
    // One attribute record serves every definition: it is large.
    const auto attrs = std::make_unique<HDevOSAttrs>();
    int32_t rc = 0;
    for (int32_t i = 0; i < ocl_size(opsyss) && !rh_failed(rc); ++i) {
        auto* opsys = reinterpret_cast<tagHOPSYS*>(HObj_check(reinterpret_cast<void*>(ocl_at(opsyss, i)), TYPE_HOPSYS));
        rc = readDefinitionsOf(opsys, refreshing, *attrs);
    }
    rhODI_release();
    ocl_del(opsyss);
    return rc;
}

int32_t hiRefresh_linkDeviceOSGroup(tagHDEVOS* first, const LHCII* list, OCL* links)
{
    HObj_check(first, TYPE_HDEVOS);
    LOCALASSERT(first->lpHOpsys != nullptr && list != nullptr && links != nullptr);
    if (storageDescriptor(list->szType) != 1)
        return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "device list of another kind", first->lpHOpsys->szId, 0);
    if (list->lObjCode != HRB_DEV)
        return 0;
    for (uint32_t i = 0; i < list->ulCount; ++i) {
        const uint32_t number = list->aEntries[i].ulNr;
        tagHDEV* device = hiHDev_find(number);
        if (device == nullptr)
            return refusedOSData(HI_RC_UNEXPECTED_OBJECT_ID, "grouped device the model lacks", first->lpHOpsys->szId,
                                 number);
        tagHDEVOS* link = HDevOS_create();
        link->eConsole = first->eConsole;
        if (const int32_t rc = HObjs_link(link, first->lpHOpsys); rh_failed(rc))
            return rc;
        if (const int32_t rc = HObjs_link(link, device); rh_failed(rc))
            return rc;
        *links = ocl_add(*links, reinterpret_cast<intptr_t>(link));
    }
    return 0;
}

int32_t hiUpgradeReloadHDevOSs()
{
    hiRefresh_setStatusMessage(RingString(kUpgradeMsg));
    HDevOS_destroyAll();
    hitable_create();
    hitable_fill(RingString(kUpgradeTableMsg));
    const int32_t rc = hiRefresh_readDeviceOSData();
    hitable_destroy();
    hiRefresh_setStatusMessage(nullptr);
    return rc;
}
