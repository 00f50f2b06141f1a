/*
 * Turns a device list into a CII list of the ids from the second device on and keeps the first id
 * beside it, type-checking each device it reads.
 */
#include "hi/hdevothers.h"

#include <cstring>

#include "hi/hobj.h"
#include "hi/rhcui.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"

namespace {

// Room for the entries in groups of four, 16 bytes each.
constexpr size_t GROUP_BYTES = 64;

} // namespace

HDevOthersList::HDevOthersList(OCL devices)
{
    const int32_t n = ocl_size(devices);
    LOCALASSERT(n >= 1);
    const auto others = static_cast<uint32_t>(n - 1);
    // With 5 others, 5 / 4 * 64 adds 64 bytes to the LHCII itself; up to 3 others add none.
    bytes_.assign(others / 4 * GROUP_BYTES + sizeof(LHCII), 0);
    LHCII* list = get();
    std::memcpy(list->szType, "CII", 4);
    list->lObjCode = HRB_DEV;
    list->ulCount = others;
    firstId_ = deviceAt(devices, 0)->ulDevId;
    for (uint32_t i = 0; i < others; ++i)
        set_LHCII_OBJ_NR(list, i, deviceAt(devices, static_cast<int32_t>(i + 1))->ulDevId);
}

const tagHDEV* HDevOthersList::deviceAt(OCL devices, int32_t i)
{
    return reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(ocl_at(devices, i)), TYPE_HDEV));
}
