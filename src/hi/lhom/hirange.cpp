/*
 * Reads a given number of device records from the host and brings the model up to date with them.
 * A record for an exposure adds its id to its base device's list; any other goes through
 * HDev_updateFromLHDVI. The last base seen is remembered between records, and every way out
 * releases the host's list.
 */
#include "hi/hilink.h"

#include "hi/hdev.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhload.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

// The base device of an exposure record; null when the model lacks it or it
// keeps no exposures, which the host's records then got wrong.
tagHDEV* baseOf(uint32_t baseId)
{
    RHKey key;
    RHKey_dev(key, baseId);
    tagHOBJ* found = HFind(key);
    if (found == nullptr)
        return nullptr;
    auto* base = reinterpret_cast<tagHDEV*>(HObj_check(found, TYPE_HDEV));
    LOCALASSERT(base->ulDevId == baseId);
    return base->vlaExposures != nullptr ? base : nullptr;
}

// Ends the host's list and passes on the code that caused the failure; the result of the release
// does not replace it.
int32_t failed(int32_t rc)
{
    rhDVI_release();
    return rc;
}

} // namespace

int32_t hiHDevs_applyRangeRecords(uint32_t n)
{
    tagHDEV* base = nullptr;
    for (uint32_t i = 1; i <= n; ++i) {
        ROItem* item = ll_newRecord(&lhDVICache);
        auto* record = static_cast<LHDVI*>(item->lpLHObj);
        const int32_t rc = rhDVI_next(record);
        if (rh_failed(rc)) {
            // Nothing valid was read into the new entry, so it is handed back and does not stay in
            // the cache.
            ll_giveBackHead(item, &lhDVICache);
            return failed(rc);
        }
        if (LHDVI_isExposureMember(record)) {
            const auto baseId = static_cast<uint32_t>(record->ulBaseDevId);
            // Exposures that follow their base need no search: after device 100, records 101 and
            // 102 naming base 100 use the remembered pointer. A different base id leads to a new
            // lookup.
            if (base == nullptr || base->ulDevId != baseId)
                base = baseOf(baseId);
            if (base == nullptr)
                return failed(RH_RC_BAD_HOST_DATA);
            // An id that is already listed is not added twice, so reading the same range again is
            // harmless.
            vla_appendUnique(base->vlaExposures, static_cast<uint32_t>(record->ulDevId));
            continue;
        }
        tagHDEV* device = nullptr;
        const int32_t loaded = HDev_updateFromLHDVI(&device, record);
        if (loaded != 0)
            return failed(loaded);
        if (HDev_hasExposures(device)) {
            LOCALASSERT(device->ulDevId == static_cast<uint32_t>(record->ulDevId));
            base = device;
        }
        device->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
    }
    LOCALASSERT(rhDVI_release() == 0);
    return 0;
}
