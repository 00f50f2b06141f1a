#include "di/diagstat.h"

#include <unordered_map>
#include <vector>

#include "di/connect.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/viswarn.h"
#include "objs/fatal.h"
#include "objs/records_dir.h"
#include "physrec.h"
#include "relset.h"

namespace {

struct StatusStamp {
    int32_t token;
    uint16_t bits;
};

int32_t g_token = 0;

std::unordered_map<const void*, StatusStamp>& statusTable()
{
    static std::unordered_map<const void*, StatusStamp> table;
    return table;
}

// The object's bits when they belong to the current token, else 0.
uint16_t currentBits(const void* hostObject)
{
    if (hostObject == nullptr)
        return 0;
    const auto found = statusTable().find(hostObject);
    if (found == statusTable().end() || found->second.token != g_token)
        return 0;
    return found->second.bits;
}

void addBits(DIAGPLACE& place, uint16_t bits)
{
    place.wVisWarnings |= static_cast<uint16_t>(bits & DIAGSTAT_BITS & getVisWarnOptions(0));
}

uint16_t listBits(OCL list)
{
    uint16_t bits = 0;
    rel_forEachIn<void>(list, [&](void* hostObject) { bits |= currentBits(hostObject); });
    return bits;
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
    statusTable().clear();
    zeroTokens<tagHCHPID>(TYPE_HCHPID);
    zeroTokens<tagHSWITCH>(TYPE_HSWITCH);
    zeroTokens<tagHOS>(TYPE_HOS);
    zeroTokens<tagHDEV>(TYPE_HDEV);
}

void diagstat_setStatus(const void* hostObject, uint16_t bits)
{
    LOCALASSERT(hostObject != nullptr);
    statusTable()[hostObject] = StatusStamp{g_token, static_cast<uint16_t>(bits & DIAGSTAT_BITS)};
}

uint16_t diagstat_currentStatus(const void* hostObject)
{
    return currentBits(hostObject);
}

void diagstat_markPath(tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    addBits(path->place, currentBits(path_findHChpid(path)));
}

void diagstat_markDirector(tagDIR* dir)
{
    PHYSREC_CHECK(dir, TYPE_DIR);
    addBits(dir->place, currentBits(dir->lpHSwitch));
}

void diagstat_markController(tagCONTROLLER* controller)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    RelTemp hostCus;
    controller_HCuSet(controller, hostCus.handle());
    addBits(controller->place, listBits(hostCus.get()));
}

void diagstat_markUnit(tagUNIT* unit)
{
    PHYSREC_CHECK(unit, TYPE_UNIT);
    RelTemp hostDevices;
    unit_HDevSet(unit, hostDevices.handle());
    addBits(unit->place, listBits(hostDevices.get()));
}
