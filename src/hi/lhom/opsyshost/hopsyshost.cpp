/*
 * Performs the host operations around an OS configuration: membership of devices in its esoterics,
 * its console devices, generics and the reload of configurations. Changes begin a unit of work
 * before anything else is altered. For esoterics the model is then changed ahead of the request,
 * and the host's code is returned as it came.
 */
#include "hi/hopsyshost.h"

#include "hi/conslist.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhload.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "hi/rhopsys.h"
#include "objs/fatal.h"
#include "objs/vla.h"
#include "setmember.h"

namespace {

typedef uint32_t (*EsotericRange)(tagHESOTERIC* esoteric, OCL hdevs);
// HObjs_link and HObjs_unlink both fit this shape, so one routine serves connecting and
// disconnecting.
typedef int32_t (*ModelChange)(void* a, void* b);

// The model first, then the host, as the range requests expect the groups
// to stand; the caller's unit of work takes back a refused change.
int32_t changeEsoteric(tagHESOTERIC* esoteric, OCL hdevs, ModelChange change, EsotericRange request)
{
    HObj_check(esoteric, TYPE_HESOTERIC);
    // An empty set succeeds without beginning a unit of work or asking the host.
    if (ocl_size(hdevs) == 0)
        return 0;
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    for (int32_t i = 0, n = ocl_size(hdevs); i < n; ++i)
        LOCALASSERT(change(esoteric, setMemberOf<tagHDEV>(hdevs, i, TYPE_HDEV)) == 0);
    return static_cast<int32_t>(request(esoteric, hdevs));
}

} // namespace

void HDev_leaveHEsoterics(tagHDEV* hdev, const tagHOPSYS* opsys)
{
    HObj_check(hdev, TYPE_HDEV);
    // Walked from the end because unlinking shortens this very list. If entries 0 and 1 both had
    // to go, a forward walk would remove 0, find the old 1 moved to its place and step past it.
    for (int32_t i = vla_size(hdev->vlaHEsoterics) - 1; i >= 0; --i) {
        auto* esoteric = reinterpret_cast<tagHESOTERIC*>(
            HObj_check(reinterpret_cast<void*>(vla_get(hdev->vlaHEsoterics, i)), TYPE_HESOTERIC));
        const tagHEDT* edt = esoteric->lpHEDT;
        if (edt != nullptr && edt->lpHOpsys == opsys)
            LOCALASSERT(HObjs_unlink(hdev, esoteric) == 0);
    }
}

int32_t hiHOpsys_consoleDevSetOnHost(tagHOPSYS* opsys, int32_t eligible, OCL* list)
{
    HObj_check(opsys, TYPE_HOPSYS);
    LOCALASSERT(list != nullptr);
    ocl_size(*list);
    // The request is made with 2 for eligible devices and with 1 for the consoles themselves; the
    // same choice picks the list read from the entry.
    const int32_t rc = consList_create(opsys, eligible ? 2 : 1);
    if (rc == 0) {
        const ConsListEntry* entry = consList_next();
        LOCALASSERT(entry != nullptr && entry->lpHOpsys == opsys);
        OCL chosen = eligible ? entry->oclEligible : entry->oclConsoles;
        // The entry belongs to the console list, so its devices are added to the caller's list
        // before consList_destroy, which also runs after a failure.
        ocl_addOcl(list, chosen);
    }
    consList_destroy();
    return rc;
}

int32_t HOpsys_updateGenericOnHost(const LHGGI* lhggi)
{
    LOCALASSERT(lhggi != nullptr);
    // The request takes a record it may write to, while the caller's is const, so it works on a
    // copy and anything written there is dropped.
    LHGGI copy = *lhggi;
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    return static_cast<int32_t>(rhGGI_update(&copy));
}

int32_t hiHOpsysGen()
{
    if (const auto rc = static_cast<int32_t>(rhOSI_repeat(0))) {
        // With any nonzero code the copied result is not loaded, so it is released here.
        rhCpy_release();
        return rc;
    }
    tagHOBJ* opsys = nullptr;
    return LHOBJ_loadCopyResult(&opsys, TYPE_HOPSYS);
}

// Replaces the membership and does not add to it: afterwards the devices are in the given
// esoterics only, as far as this configuration goes. An empty list of esoterics takes them out of
// all of its esoterics.
int32_t HEsotericSet_setHDevConnectionsOnHost(tagHOPSYS* opsys, OCL esoterics, OCL hdevs)
{
    HObj_check(opsys, TYPE_HOPSYS);
    ocl_size(esoterics);
    if (ocl_size(hdevs) == 0)
        return 0;
    if (const auto rc = static_cast<int32_t>(hiUOWBeginHOMUpdate()))
        return rc;
    // Leaving must come before linking, or the new links would be removed together with the old
    // ones.
    for (int32_t k = 0, m = ocl_size(hdevs); k < m; ++k)
        HDev_leaveHEsoterics(setMemberOf<tagHDEV>(hdevs, k, TYPE_HDEV), opsys);
    for (int32_t k = 0, m = ocl_size(hdevs); k < m; ++k)
        for (int32_t i = 0, n = ocl_size(esoterics); i < n; ++i)
            LOCALASSERT(HObjs_link(setMemberOf<tagHESOTERIC>(esoterics, i, TYPE_HESOTERIC),
                                   setMemberOf<tagHDEV>(hdevs, k, TYPE_HDEV)) == 0);
    return static_cast<int32_t>(rhDVI_setESOConnections(opsys, esoterics, hdevs));
}

int32_t HEsoteric_connectHDevSetOnHost(tagHESOTERIC* esoteric, OCL hdevs)
{
    return changeEsoteric(esoteric, hdevs, HObjs_link, rhDVI_connectESORange);
}

int32_t HEsoteric_disconnectHDevSetOnHost(tagHESOTERIC* esoteric, OCL hdevs)
{
    return changeEsoteric(esoteric, hdevs, HObjs_unlink, rhDVI_disconESORange);
}
