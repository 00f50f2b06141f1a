// The deleters of the processor side: partitions, views, domains,
// machines, channel paths and physical channel subsystems.
#include <cstring>

#include "di/bind.h"
#include "di/deleters.h"
#include "di/emptying.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "di/sctc.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "hostdelete.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "physrec.h"

namespace {

// A reserved partition is known to the host under its substitute name,
// which an earlier deletion may have set already.
bool addressedBySubstitute(const tagHPART* hpart)
{
    return HPart_isReserved(hpart) || hpart->szName[0] == '\xFF';
}

tagHCHPID* firstHChpid(const tagPATH* path)
{
    return reinterpret_cast<tagHCHPID*>(vla_get(path->vlaPathHChpids, 0));
}

} // namespace

// Without a host partition the local record is simply destroyed. Otherwise the host partition goes
// first, and the partition itself only once that deletion has succeeded.
bool lpar_delete(HWND window, tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    char text[RINGSTRING_SIZE];
    fullObjectBarText(lpar, text, sizeof text);
    imt_printf("lpar_delete: %s", text);
    tagHPART* hpart = lpar->lpHPart;
    if (hpart == nullptr) {
        lpar_destroy(lpar);
        return true;
    }
    // The substitute must be in szName before hostDelete_one gets the record, and the record is
    // logged before the overwrite so that undo holds the old name.
    if (addressedBySubstitute(hpart)) {
        char substitute[HPART_SUBSTITUTE_SIZE];
        HPart_substituteName(hpart, substitute);
        undo_save(&hpart->hdr);
        std::memcpy(hpart->szName, substitute, sizeof substitute);
    }
    lpar_unbindHPart(lpar);
    if (!hostDelete_one(window, hpart, 1))
        return false;
    lpar_destroy(lpar);
    return true;
}

// Works from the host inward: the bound host processor, then the view's partitions, then the view.
// Each failure returns at once, and the changed flag is set only after the view is gone.
bool view_delete(HWND window, tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    if (tagHPROC* hproc = view->lpHProc) {
        view_unbindHProc(view);
        if (!hostDelete_one(window, hproc, 1))
            return false;
    }
    if (!view_deleteLpars(window, view))
        return false;
    view_destroy(view);
    setSCTCChanged(1);
    return true;
}

bool domain_delete(HWND window, tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    if (!domain_deleteViews(window, domain))
        return false;
    domain_destroy(domain);
    return true;
}

bool machine_delete(HWND window, tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    for (int32_t i = 0; i < vla_size(machine->vlaPaths); ++i) {
        if (!SCTC_deleteConnectionsOf(window, reinterpret_cast<tagPATH*>(vla_get(machine->vlaPaths, i))))
            return false;
    }
    if (!machine_deleteDomains(window, machine))
        return false;
    machine_disconnectAndDestroy(machine);
    return true;
}

bool path_delete(HWND window, tagPATH* path, int32_t localOnly)
{
    RECORD_CHECK(path, TYPE_PATH);
    // physObj_disconnectPhysically asserts that a path has no connections left, so they are
    // deleted first.
    if (path->lConnCount >= 1) {
        if (!SCTC_deleteConnectionsOf(window, path))
            return false;
        physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(path));
    }
    // Takes the first element each round, so the loop ends only because HChpid_detachFromPath
    // takes it out of this array.
    while (vla_size(path->vlaPathHChpids) > 0) {
        tagHCHPID* hchpid = firstHChpid(path);
        // Read now: the channel path record may be gone after the host deletion, but its processor
        // still needs its clusters re-evaluated.
        tagHPROC* hproc = hchpid->lpChpidProc;
        undo_save(&hchpid->hdr);
        HChpid_detachFromPath(hchpid);
        if (!hostDelete_one(window, hchpid, localOnly ? 0 : 1))
            return false;
        HProc_reevaluateIOClusters(hproc);
    }
    path_destroy(path);
    return true;
}

bool path_deleteForHCP(HWND window, tagPATH* path, tagHCP* hcp, int32_t localOnly)
{
    RECORD_CHECK(path, TYPE_PATH);
    tagMACHINE* machine = path->lpMachine;
    // Counts down because each detach shortens the array: with entries 0, 1, 2 and entry 2 moved
    // away, 1 and 0 keep their places.
    for (int32_t i = vla_size(path->vlaPathHChpids) - 1; i >= 0; --i) {
        auto* hchpid = reinterpret_cast<tagHCHPID*>(vla_get(path->vlaPathHChpids, i));
        if (HChpid_getHCP(hchpid) == hcp)
            continue;
        HChpid_detachFromPath(hchpid);
        // Each channel path of another HCP gets a new path of its own, so path_delete then meets
        // only those of hcp.
        HChpid_bindToPath(hchpid, path_addToMachine(-1, 0, machine));
    }
    return path_delete(window, path, localOnly);
}

bool PCS_delete(HWND window, tagPCS* pcs)
{
    RECORD_CHECK(pcs, TYPE_PCS);
    physrec_save(pcs);
    OCL paths = ocl_new(8);
    // Collected before the detach and the host deletion, which may change what the PCS leads to.
    PCS_pathSet(pcs, &paths);
    tagHCS* hcs = pcs->lpHCs;
    RECORD_CHECK(hcs, TYPE_HCS);
    HCS_detachFromPCS(hcs);
    const bool deleted = hostDelete_one(window, hcs, 1);
    // Runs only after a successful host deletion; a path that still has channel paths on it is
    // kept.
    for (int32_t i = 0; deleted && i < ocl_size(paths); ++i) {
        auto* path = reinterpret_cast<tagPATH*>(ocl_at(paths, i));
        // The host deletion may have taken the path along already.
        if (path->hdr.type == TYPE_PATH && vla_size(path->vlaPathHChpids) == 0)
            path_delete(nullptr, path, 0);
    }
    ocl_del(paths);
    if (deleted)
        PCS_destroy(pcs);
    return deleted;
}
