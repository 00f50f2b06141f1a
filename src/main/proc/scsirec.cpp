#include "main/scsirec.h"

#include <cstring>
#include <string>

#include "objs/op.h"

namespace {

uint16_t recGet16(const uint8_t* p)
{
    uint16_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void recPut16(uint8_t* p, uint16_t v)
{
    std::memcpy(p, &v, sizeof v);
}

std::string recFieldText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

// The values of the parameter at `at`, which ends at `end`.
bool recReadValues(const uint8_t* base, uint32_t at, uint32_t end, ScsiParm& parm, std::string& error)
{
    uint32_t v = at + SCSIREC_PARM_HEAD;
    for (uint32_t k = 0; k < parm.count; ++k) {
        if (end - v < SCSIREC_VALUE_EXTRA) {
            error = "value " + std::to_string(k) + " of parameter \"" + parm.name + "\" lies beyond the parameter";
            return false;
        }
        const uint32_t length = recGet16(base + v);
        if (length > end - v - SCSIREC_VALUE_EXTRA) {
            error = "value " + std::to_string(k) + " of parameter \"" + parm.name + "\" (" + std::to_string(length) +
                    " bytes) runs beyond the parameter";
            return false;
        }
        parm.values.emplace_back(reinterpret_cast<const char*>(base + v + 2), length);
        v += length + SCSIREC_VALUE_EXTRA;
    }
    return true;
}

} // namespace

bool scsirec_read(const LHOII* record, ScsiDevice& device, std::string& error)
{
    device = ScsiDevice();
    if (record->lLength < static_cast<int32_t>(SCSIREC_HEAD)) {
        error = "LHOIILGTH " + std::to_string(record->lLength) + " is shorter than the record's head";
        return false;
    }
    device.length = static_cast<uint32_t>(record->lLength);
    device.name = recFieldText(record->szDevName, sizeof record->szDevName);
    device.description = recFieldText(record->szDescription, sizeof record->szDescription);
    device.unit = recFieldText(record->szUnit, sizeof record->szUnit);
    const auto* base = reinterpret_cast<const uint8_t*>(record);
    for (uint32_t at = SCSIREC_HEAD; at < device.length;) {
        if (device.length - at < SCSIREC_PARM_HEAD) {
            error = "parameter " + std::to_string(device.parms.size()) + " lies beyond the record";
            return false;
        }
        const auto* head = reinterpret_cast<const LHOIIPARM*>(base + at);
        ScsiParm parm;
        parm.name = recFieldText(head->szName, sizeof head->szName);
        parm.id = head->bId;
        parm.parent = head->bPar;
        parm.type = head->bType;
        parm.compound = head->chCompound;
        parm.length = recGet16(head->abLength);
        parm.count = head->bCount;
        parm.level = head->bLevel;
        if (parm.length < SCSIREC_PARM_HEAD || parm.length > device.length - at) {
            error = "parameter \"" + parm.name + "\" (LHOIDPLEN " + std::to_string(parm.length) +
                    ") does not fit the record";
            return false;
        }
        const bool whole = recReadValues(base, at, at + parm.length, parm, error);
        device.parms.push_back(std::move(parm));
        if (!whole)
            return false;
        at += device.parms.back().length;
    }
    return true;
}

uint32_t scsirec_parmLength(const ScsiParm& parm)
{
    uint64_t length = SCSIREC_PARM_HEAD;
    for (const std::string& value : parm.values)
        length += value.size() + SCSIREC_VALUE_EXTRA;
    return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
}

uint32_t scsirec_deviceLength(const ScsiDevice& device)
{
    uint64_t length = SCSIREC_HEAD;
    for (const ScsiParm& parm : device.parms)
        length += scsirec_parmLength(parm);
    return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
}

bool scsirec_fits(const ScsiParm& parm, bool adding, size_t extra, std::string& error)
{
    const size_t values = parm.values.size() + (adding ? 1 : 0);
    const uint64_t length = scsirec_parmLength(parm) + (adding ? extra + SCSIREC_VALUE_EXTRA : 0);
    if (values > SCSIREC_VALUES_MAX) {
        error = "parameter \"" + parm.name + "\" cannot hold more than 255 values";
        return false;
    }
    if (length > SCSIREC_PARM_MAX) {
        error = "parameter \"" + parm.name + "\" cannot be longer than 65535 bytes";
        return false;
    }
    return true;
}

LHOII* scsirec_build(const ScsiDevice& device, std::string& error)
{
    for (const ScsiParm& parm : device.parms)
        if (!scsirec_fits(parm, false, 0, error))
            return nullptr;
    const uint32_t length = scsirec_deviceLength(device);
    if (length > INT32_MAX) {
        error = "the record cannot be longer than 2147483647 bytes";
        return nullptr;
    }
    auto* base = static_cast<uint8_t*>(op_allocMem(length));
    std::memset(base, 0, length);
    auto* record = reinterpret_cast<LHOII*>(base);
    record->lLength = static_cast<int32_t>(length);
    device.name.copy(record->szDevName, sizeof record->szDevName - 1);
    device.description.copy(record->szDescription, sizeof record->szDescription - 1);
    device.unit.copy(record->szUnit, sizeof record->szUnit - 1);
    uint32_t at = SCSIREC_HEAD;
    for (const ScsiParm& parm : device.parms) {
        auto* head = reinterpret_cast<LHOIIPARM*>(base + at);
        parm.name.copy(head->szName, sizeof head->szName - 1);
        head->bId = parm.id;
        head->bPar = parm.parent;
        head->bType = parm.type;
        head->chCompound = parm.compound;
        recPut16(head->abLength, static_cast<uint16_t>(scsirec_parmLength(parm)));
        // The host's conversion reads as many values as the count says: a
        // compound parameter's typed count cannot promise more than it holds.
        const auto held = static_cast<uint8_t>(parm.values.size());
        head->bCount = parm.type == SCSIREC_TYPE_COMPOUND && parm.count < held ? parm.count : held;
        head->bLevel = parm.level;
        uint32_t v = at + SCSIREC_PARM_HEAD;
        for (const std::string& value : parm.values) {
            recPut16(base + v, static_cast<uint16_t>(value.size()));
            std::memcpy(base + v + 2, value.data(), value.size());
            v += static_cast<uint32_t>(value.size()) + SCSIREC_VALUE_EXTRA;
        }
        at = v;
    }
    return record;
}
