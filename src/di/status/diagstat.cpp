#include "di/diagstat.h"

#include <vector>

#include "di/connect.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/viswarn.h"
#include "objs/fatal.h"
#include "objs/records_dir.h"
#include "physrec.h"
#include "relset.h"

namespace {

int32_t g_token = 0;

struct StateBit {
    uint32_t bit;
    uint16_t warning;
};

// The SCP state bits of a device or switch that give a warning; every
// matching entry adds its bit.
constexpr StateBit kDeviceStates[] = {
    {1u << 31, VW_STATUS_ERROR},    // boxed
    {1u << 30, VW_STATUS_ACTIVE},   // not ready
    {1u << 26, VW_STATUS_ACTIVE},   // online
    {1u << 15, VW_STATUS_INACTIVE}, // offline
    {1u << 22, VW_STATUS_INACTIVE}, // pending offline
};

// A switch's operational status, the whole word against the code in its
// top byte.
constexpr StateBit kSwitchOpStates[] = {
    {2u << 24, VW_STATUS_ACTIVE}, // in contention
    {3u << 24, VW_STATUS_ERROR},  // hardware error
    {5u << 24, VW_STATUS_ERROR},  // I/O error
    {4u << 24, VW_STATUS_ERROR},  // system error
};

// The error categories of a CHPID's error status that mean an error, when
// its flag byte is 16; category 32 only with reasons 32 and 48.
constexpr uint32_t kChpidErrorFlag = 16;
constexpr uint32_t kChpidErrorCategories[] = {16, 48, 64, 80, 112, 128, 144};

bool statusUnanswered(uint16_t statusState)
{
    return (statusState & (DIAGSTAT_UNDEFINED | DIAGSTAT_NOT_RESPONDING)) != 0;
}

uint16_t scpStateWarnings(uint32_t scpState)
{
    uint16_t bits = 0;
    for (const StateBit& entry : kDeviceStates)
        if (scpState & entry.bit)
            bits |= entry.warning;
    return bits != 0 ? bits : VW_STATUS_ACTIVE;
}

uint16_t chpidErrorWarnings(uint32_t errorStatus)
{
    if (errorStatus >> 24 != kChpidErrorFlag)
        return 0;
    const uint32_t category = (errorStatus >> 16) & 0xFF;
    const uint32_t reason = (errorStatus >> 8) & 0xFF;
    for (uint32_t error : kChpidErrorCategories)
        if (category == error)
            return VW_STATUS_ERROR;
    return category == 32 && (reason == 32 || reason == 48) ? VW_STATUS_ERROR : 0;
}

uint16_t chpidConfigWarnings(uint32_t configStatus)
{
    switch (configStatus >> 5) {
    case 1:
        return VW_STATUS_ACTIVE;
    case 2:
    case 6:
        return VW_STATUS_INACTIVE;
    default:
        return VW_STATUS_UNKNOWN;
    }
}

uint16_t devicesWarnings(const std::vector<tagHDEV*>& devices)
{
    uint16_t bits = 0;
    for (const tagHDEV* device : devices)
        bits |= HDev_statusWarnings(device);
    return bits;
}

void addStatusWarnings(DIAGPLACE& place, uint16_t bits)
{
    place.wVisWarnings |= static_cast<uint16_t>(bits & VW_STATUS_BITS & getVisWarnOptions(0));
}

template <typename Record> void zeroTokens(OBJTYPEID type)
{
    std::vector<tagHEADER*> objects;
    getAllObjectsOfType(type, objects);
    for (tagHEADER* object : objects)
        reinterpret_cast<Record*>(object)->lStatusToken = 0;
}

} // namespace

int32_t diagramStatus_getToken()
{
    return g_token;
}

int32_t diagramStatus_newToken()
{
    return ++g_token;
}

void diagramStatus_init()
{
    g_token = 1;
    zeroTokens<tagHCHPID>(TYPE_HCHPID);
    zeroTokens<tagHSWITCH>(TYPE_HSWITCH);
    zeroTokens<tagHOS>(TYPE_HOS);
    zeroTokens<tagHDEV>(TYPE_HDEV);
}

uint16_t HDev_statusWarnings(const tagHDEV* hdev)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    if (statusUnanswered(hdev->wStatusState))
        return VW_STATUS_UNKNOWN;
    return scpStateWarnings(hdev->ulSCPState);
}

void path_setStatusWarnings(tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    const tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr || chpid->lStatusToken != g_token)
        return;
    std::vector<tagHDEV*> devices;
    HChpid_representativeSCTCHDevList(chpid, devices);
    uint16_t bits = 0;
    for (const tagHDEV* device : devices)
        if (!(device->wStatusState & DIAGSTAT_UNDEFINED))
            bits |= HDev_statusWarnings(device);
    if (statusUnanswered(chpid->wStatusState))
        bits |= VW_STATUS_UNKNOWN;
    else
        bits |= chpidConfigWarnings(chpid->ulConfigStatus) | chpidErrorWarnings(chpid->ulErrorStatus);
    addStatusWarnings(path->place, bits);
}

void dir_setStatusWarnings(tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    const tagHSWITCH* hswitch = dir->lpHSwitch;
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    if (hswitch->lStatusToken != g_token)
        return;
    uint16_t bits = VW_STATUS_UNKNOWN;
    if (!statusUnanswered(hswitch->wStatusState)) {
        bits = scpStateWarnings(hswitch->ulSCPState);
        for (const StateBit& entry : kSwitchOpStates)
            if (hswitch->ulOpStatus == entry.bit)
                bits |= entry.warning;
    }
    addStatusWarnings(dir->place, bits);
}

void controller_setStatusWarnings(tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RelTemp strings;
    controller_hosSet(controller, strings.handle());
    if (ocl_size(strings.get()) == 0 ||
        reinterpret_cast<const tagHOS*>(ocl_at(strings.get(), 0))->lStatusToken != g_token)
        return;
    std::vector<tagHDEV*> devices;
    if (controller_HDevList(controller, devices) > 0)
        addStatusWarnings(controller->place, devicesWarnings(devices));
}

void unit_setStatusWarnings(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    RECORD_CHECK(unit->lpHos, TYPE_HOS);
    if (unit->lpHos->lStatusToken != g_token)
        return;
    std::vector<tagHDEV*> devices;
    if (unit_HDevList(unit, devices) > 0)
        addStatusWarnings(unit->place, devicesWarnings(devices));
}
