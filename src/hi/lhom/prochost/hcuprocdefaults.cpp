/*
 * Supplies the attributes to start from when a control unit is attached to a processor or channel
 * subsystem. An attachment in the model answers first, and otherwise the host is asked. Only if
 * the host names no unit address ranges are they taken from another attachment of the control unit
 * or worked out from its devices and the first channel path.
 */
#include "hi/hcuproc.h"

#include <algorithm>

#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// The channel types whose control units take the device numbers' low byte
// as their first unit address: BL, BY, CVC and CBY.
bool isParallelType(uint32_t code)
{
    return code == 1 || code == 2 || code == 5 || code == 9;
}

// A range counts the addresses after the first one, so 15 stands for 16 addresses and 255 for 256.
constexpr uint32_t PARALLEL_RANGE = 15;
constexpr uint32_t OTHER_RANGE = 255;

const tagHDEV* deviceAt(const tagHCU* cu, int32_t i)
{
    return reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV));
}

uint32_t lowestDeviceNumber(const tagHCU* cu)
{
    uint32_t lowest = 0xFFFFFFFFu;
    // The device number is in the upper 16 bits of ulDevId: 0x01A00000 gives 0x01A0. Without
    // devices the result stays 0xFFFFFFFF, so callers check for devices first.
    for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i)
        lowest = std::min(lowest, deviceAt(cu, i)->ulDevId >> 16);
    return lowest;
}

// The ranges of the control unit's first attachment to another container,
// or null.
const tagHCUPROC* otherAttachment(const tagHCU* cu, tagHCP* container)
{
    const tagHPROC* proc = HCP_getHProc(container);
    const uint32_t cssId = HCP_getCSId(container);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        const auto* a = reinterpret_cast<const tagHCUPROC*>(
            HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHCuProcs, i)), TYPE_HCUPROC));
        // Skipped only if both processor and subsystem match; the same processor with another
        // subsystem counts as another container.
        if (a->lpHProc != proc || a->ulCssId != cssId)
            return a;
    }
    return nullptr;
}

} // namespace

void HCuProcAttrs_setDefaultRanges(tagHCU* cu, tagHCP* container, OCL chpids, HCuProcAttrs* attrs)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(attrs != nullptr);
    if (const tagHCUPROC* other = otherAttachment(cu, container)) {
        // The count comes from a loaded attachment or the file: never more
        // pairs than the slots hold.
        attrs->ulUnitAddrNum = std::min<uint32_t>(other->ulUnitAddrNum, LHCAI_RANGES);
        for (uint32_t i = 0; i < attrs->ulUnitAddrNum; ++i)
            attrs->aRanges[i] = {other->ulUnitAddr[i], other->ulUnitAddrRange[i]};
        return;
    }
    attrs->ulUnitAddrNum = 1;
    // These values stand if there is no channel path to tell the type.
    attrs->aRanges[0] = {0, PARALLEL_RANGE};
    if (ocl_size(chpids) == 0)
        return;
    const auto* chpid =
        reinterpret_cast<const tagHCHPID*>(HObj_check(reinterpret_cast<void*>(ocl_at(chpids, 0)), TYPE_HCHPID));
    const bool parallel = isParallelType(chpid->ulType);
    const auto devices = static_cast<uint32_t>(vla_size(cu->vlaHDevs));
    // Eight devices from 0x01A0 to 0x01A7 give address 0xA0 and range 7 on a parallel type, and
    // address 0 with range 7 on another. With no devices the address is 0 and the type's full
    // range applies.
    attrs->aRanges[0].ulUnitAddr = parallel && devices > 0 ? lowestDeviceNumber(cu) & 0xFFu : 0;
    attrs->aRanges[0].ulUnitAddrRange = devices > 0 ? devices - 1 : (parallel ? PARALLEL_RANGE : OTHER_RANGE);
}

int32_t HCuProc_getDefaultAttrs(tagHCU* cu, tagHCP* container, OCL chpids, HCuProcAttrs* attrs)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(attrs != nullptr);
    if (tagHCUPROC* existing = HCuProc_find(cu, container))
        return HCuProc_getAttrs(existing, attrs);
    LHCAI record{};
    const int32_t rc =
        rhCAI_getlink(HCP_getHProc(container)->szProcId, HCP_getCSId(container), cu->ulCuNumber, 1, &record);
    if (rh_failed(rc))
        return rc;
    // Filled on a copy, so that attrs keeps its content if the record cannot be converted.
    HCuProcAttrs filled = *attrs;
    if (const int32_t copied = HCuProcAttrs_fromLHCAI(&record, &filled))
        return copied;
    if (filled.ulUnitAddrNum == 0)
        HCuProcAttrs_setDefaultRanges(cu, container, chpids, &filled);
    *attrs = filled;
    // The code may be nonzero without being a failure, so it is passed on although attrs is
    // filled.
    return rc;
}
