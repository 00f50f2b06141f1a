#include "hi/hiscsi.h"

#include <cstring>

#include "hi/hichange.h"
#include "objs/fatal.h"

namespace {

constexpr const char* PARM_TYPE_NAMES[] = {"ODTPCHAR", "ODTPNUM",  "ODTPHEX",       "ODTPSTR",  "ODTPASCII_STR",
                                           "ODTPENUM", "ODTPCMPD", "ODTPASCII_CHR", "ODTPALNUM"};
constexpr uint32_t PARM_TYPE_COUNT = sizeof PARM_TYPE_NAMES / sizeof PARM_TYPE_NAMES[0];

// Walks the device's parameters until `stop` says so; the parameter it
// stopped at, or null, and the number walked in *walked.
template <typename Stop> LHOIIPARM* walk(LHOII* device, Stop stop, int32_t* walked)
{
    LOCALASSERT(device != nullptr);
    int32_t n = 0;
    LHOIIPARM* parm = LhoiiGetParmArea(device);
    for (; parm != nullptr && !stop(parm, n); parm = LhoiiGetNextParm(device, parm))
        ++n;
    if (walked != nullptr)
        *walked = n;
    return parm;
}

} // namespace

uint32_t hi_LhoiiGetSCSIDevice(const char* name, const char* opsysId, LHOII** device, LHCII** configs)
{
    return rhOII_get(name, opsysId, device, configs);
}

uint32_t hi_LhoiiGetAllSCSIDevices(const char* opsysId, uint32_t* count)
{
    return rhOII_getAll(opsysId, count);
}

uint32_t hi_LhoiiFreeAllSCSIDevices()
{
    return rhOII_freeAll();
}

uint32_t hi_LhoiiGetIterator(RHScsiIterator* iterator)
{
    return rhOII_getIterator(iterator);
}

uint32_t hi_LhoiiIterNext(RHScsiIterator* iterator, LHOII** device, LHCII** configs)
{
    return rhOII_IterNext(iterator, device, configs);
}

uint32_t hi_LhoiiIterSetPos(RHScsiIterator* iterator, uint32_t position)
{
    return rhOII_IterSetPos(iterator, position);
}

uint32_t hi_LhouiGetAllSCSIUnits(uint32_t* count)
{
    return rhOUI_getAll(count);
}

uint32_t hi_LhouiFreeAllSCSIUnits()
{
    return rhOUI_freeAll();
}

uint32_t hi_LhouiGetIterator(RHScsiIterator* iterator)
{
    return rhOUI_getIterator(iterator);
}

uint32_t hi_LhouiIterNext(RHScsiIterator* iterator, LHOUI** type)
{
    return rhOUI_IterNext(iterator, type);
}

const char* hi_LhouiGetEnumVal(const LHOUI* type, const LHOUIENTRY* entry, uint32_t index)
{
    return rhOUI_GetEnumVal(type, entry, index);
}

uint8_t* hi_LhoiiGetFirstValue(LHOIIPARM* parm)
{
    return LhoiiGetValueArea(parm);
}

uint8_t* hi_LhoiiGetNextValue(LHOIIPARM* parm, uint8_t* value)
{
    return LhoiiGetNextValue(parm, value);
}

int32_t hi_LhoiiAddSCSIDevice(const LHOII* device)
{
    return inHostChange([&] { return rhOII_add(device); });
}

int32_t hi_LhoiiUpdateSCSIDevice(const LHOII* device)
{
    return inHostChange([&] { return rhOII_update(device); });
}

int32_t hi_LhoiiDeleteSCSIDevice(const LHOII* device)
{
    LOCALASSERT(device != nullptr);
    return inHostChange([&] { return rhOII_delete(device->szDevName); });
}

int32_t hi_LhoiiConnectSCSIDevice(const char* name, const char* opsysId)
{
    return inHostChange([&] { return rhOII_connect(name, opsysId); });
}

int32_t hi_LhoiiDisconnectSCSIDevice(const char* name, const char* opsysId)
{
    return inHostChange([&] { return rhOII_disconnect(name, opsysId); });
}

int32_t hi_LhoiiNumParms(LHOII* device)
{
    int32_t n = 0;
    walk(
        device, [](LHOIIPARM*, int32_t) { return false; }, &n);
    return n;
}

LHOIIPARM* hi_LhoiiGetParmByIndex(LHOII* device, int32_t index)
{
    return walk(
        device, [index](LHOIIPARM*, int32_t n) { return n == index; }, nullptr);
}

LHOIIPARM* hi_LhoiiGetParmByName(LHOII* device, const char* name)
{
    LOCALASSERT(name != nullptr);
    return walk(
        device, [name](LHOIIPARM* parm, int32_t) { return strncmp(parm->szName, name, sizeof parm->szName) == 0; },
        nullptr);
}

const char* hi_GetParmTypeName(uint32_t type)
{
    const uint32_t code = type & 0xFF;
    return code >= 1 && code <= PARM_TYPE_COUNT ? PARM_TYPE_NAMES[code - 1] : "unknown parameter type";
}

const uint8_t* hi_LhouiGetDefault(const LHOUI* type, const LHOUIENTRY* entry)
{
    LOCALASSERT(type != nullptr && entry != nullptr);
    if (entry->lDefaultOffset <= 0 || entry->lDefaultOffset >= type->lLength)
        return nullptr;
    return reinterpret_cast<const uint8_t*>(type) + entry->lDefaultOffset;
}
