/*
 * Recognises a device record that stands for a further exposure of another device and files its
 * number in the base device's list instead of making an object. The base must already be in the
 * model and keep exposures.
 */
#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/lhload.h"
#include "hi/lhreply.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/vla.h"

namespace {

constexpr int32_t EXPOSURE_YES = 'Y';

int32_t exposureRefused(uint32_t rc, const LHDVI* record, const char* why)
{
    obuTrace(LHLOAD_TRACE, __FILE__, __LINE__, "exposure %04lX exposureRefused: %s",
             static_cast<unsigned long>(record->ulDevId), why);
    return static_cast<int32_t>(rc);
}

} // namespace

bool LHDVI_isExposureMember(const LHDVI* record)
{
    LOCALASSERT(record != nullptr);
    // The number comparison keeps the base itself out: with base 100, device 101 counts as an
    // exposure, while device 100 loads as an ordinary device.
    return (record->eMultExpFlag == EXPOSURE_YES || record->eGroupDevFlag == EXPOSURE_YES) &&
           record->ulBaseDevId != record->ulDevId;
}

int32_t LHDVI_addToBaseDevice(const LHDVI* record)
{
    LOCALASSERT(LHDVI_isExposureMember(record));
    RHKey key;
    RHKey_dev(key, static_cast<uint32_t>(record->ulBaseDevId));
    tagHOBJ* found = HFind(key);
    if (found == nullptr || found->hdr.type != TYPE_HDEV)
        return exposureRefused(HI_RC_UNEXPECTED_OBJECT_ID, record, "its base is not in the model");
    auto* base = reinterpret_cast<tagHDEV*>(found);
    if (!HDev_hasExposures(base) || base->vlaExposures == nullptr)
        return exposureRefused(HI_RC_UNEXPECTED_OUTPUT, record, "its base keeps no exposures");
    // Appended uniquely because one load can bring the same record in more than one pass.
    vla_appendUnique(base->vlaExposures, static_cast<uint32_t>(record->ulDevId));
    return 0;
}
