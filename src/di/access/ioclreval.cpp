// The re-evaluation of a processor's I/O clusters from its managed CHPIDs.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/connect.h"
#include "di/hiterat.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/osystem.h"
#include "di/view.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace ioclreval {
namespace {

constexpr uint32_t MODE_BASIC = 1;
constexpr uint32_t MODE_LPAR = 2;
// Counts the terminating zero, so a name has at most one character less.
constexpr size_t CLUSTER_NAME_SIZE = sizeof(tagLPAR{}.szClusterName);

std::string clusterOf(const tagHCHPID* chpid)
{
    // Reads no further than the name can be long, so a field without a terminating zero is
    // handled, and the result compares equal to a name that setName stored.
    return std::string(chpid->szIOCluster, strnlen(chpid->szIOCluster, CLUSTER_NAME_SIZE - 1));
}

// A BASIC processor's cluster: the active clowder's when the image on the
// processor belongs to it, else the one name all managed CHPIDs share.
std::string basicClusterName(tagHPROC* proc, const std::vector<tagHCHPID*>& managed)
{
    const OSystem* image = OSystem::find(&proc->hdr);
    if (image != nullptr && !image->clowderName.empty() && image->clowderName == OSystem::getActiveClowderName())
        return image->clowderName.substr(0, CLUSTER_NAME_SIZE - 1);
    // Two CHPIDs naming PLEXA give PLEXA. PLEXA beside PLEXB, or beside a CHPID without a name,
    // gives the default name, as does an empty list.
    std::string name;
    for (const tagHCHPID* chpid : managed) {
        const std::string own = clusterOf(chpid);
        if (own.empty() || (!name.empty() && own != name)) {
            name.clear();
            break;
        }
        name = own;
    }
    return name.empty() ? std::string(IOCLUSTER_DEFAULT_NAME) : name;
}

void setName(tagLPAR* lpar, const std::string& name)
{
    std::strncpy(lpar->szClusterName, name.c_str(), CLUSTER_NAME_SIZE - 1);
    // strncpy writes no terminating zero when the name fills the field, so it is set here.
    lpar->szClusterName[CLUSTER_NAME_SIZE - 1] = '\0';
}

// Makes an invisible LPAR record that stands for the cluster. Name and CSS number are filled in
// before the record joins the view and the view is sorted. The processor must have a view.
tagLPAR* createCluster(tagHCP* hcp, const std::string& name)
{
    tagVIEW* view = HProc_view(HCP_getHProc(hcp));
    LOCALASSERT(view != nullptr);
    tagLPAR* lpar = lpar_saveNew();
    lpar->lVisible = 0;
    setName(lpar, name);
    lpar->ulCssId = HCP_getCSId(hcp);
    lpar_joinToView(lpar, view);
    view_sortLpars(view);
    return lpar;
}

tagLPAR* checkedLpar(tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    return lpar;
}

// Dynamic channel management data that need refreshing are not trusted:
// no CHPID stays managed and no attachment keeps a managed count.
void dropManagedState(const std::vector<tagHCHPID*>& managed)
{
    for (tagHCHPID* chpid : managed) {
        undo_save(&chpid->hdr);
        std::memset(chpid->szIOCluster, 0, sizeof chpid->szIOCluster);
        chpid->eManaged = 'N';
    }
    std::vector<tagHCUPROC*> attachments;
    // These are the attachments of all processors, not just of the one whose CHPIDs were passed
    // in. Those with a count of zero are skipped, which saves their undo copies.
    getAllObjectsOfType(TYPE_HCUPROC, attachments);
    for (tagHCUPROC* attachment : attachments) {
        if (attachment->ulMngdChpidCount == 0)
            continue;
        undo_save(&attachment->hdr);
        attachment->ulMngdChpidCount = 0;
    }
}

} // namespace
} // namespace ioclreval

// Collects in kept the clusters the managed CHPIDs call for, finding or making each one, and
// destroys the processor's others at the end. In LPAR mode, CHPIDs naming A, A and B with clusters
// A and C present keep A, create B and destroy C. Without managed CHPIDs no cluster stays.
void HProc_reevaluateIOClusters(tagHPROC* hproc)
{
    using namespace ioclreval;
    RECORD_CHECK(hproc, TYPE_HPROC);
    // A processor not yet bound to a machine has nowhere to show a cluster.
    if (hproc->lpView == nullptr)
        return;
    std::vector<tagLPAR*> kept;
    OclTemplate<tagHCHPID> managedList(32);
    HProc_getManagedHChpids(hproc, managedList.getOclRef());
    std::vector<tagHCHPID*> managed = managedList.toVector();
    if (hproc->ulConfigMode == MODE_BASIC && !managed.empty()) {
        const std::string name = basicClusterName(hproc, managed);
        tagHCP* hcp = HProc_getHCP(hproc, 0);
        OclTemplate<tagLPAR> clusters(4);
        if (HCP_getIOClusterLpars(hcp, clusters.getOclRef()) > 0) {
            // A BASIC processor has one cluster: the first is reused and renamed if needed, and
            // further ones fall to the removal below because they are not in kept.
            tagLPAR* lpar = checkedLpar(clusters.at(0));
            if (name != lpar->szClusterName) {
                // The old name is saved only when an undo step is already under way.
                if (!undo_inProgressIsEmpty())
                    undo_save(&lpar->hdr);
                setName(lpar, name);
            }
            kept.push_back(lpar);
        } else {
            kept.push_back(createCluster(hcp, name));
        }
    } else if (hproc->ulConfigMode == MODE_LPAR) {
        for (tagHCHPID* chpid : managed) {
            const std::string name = clusterOf(chpid);
            if (name.empty()) {
                // A managed CHPID of an LPAR processor names its cluster;
                // one read from a damaged file joins none.
                imt_printf("HProc_reevaluateIOClusters: %s CHPID %02X managed without a cluster", hproc->szProcId,
                           chpid->ulChpid);
                continue;
            }
            tagHCP* hcp = HProc_getHCP(hproc, chpid->ulCssId);
            tagLPAR* lpar = HCP_findIOClusterLpar(hcp, name.c_str());
            // A new cluster joins the view at once, so a following CHPID with the same name can
            // find it. The same record may stand in kept twice, which does no harm to the search
            // below.
            kept.push_back(lpar != nullptr ? checkedLpar(lpar) : createCluster(hcp, name));
        }
    }
    // Must come before the removal: with kept emptied, the clusters found or made just above are
    // destroyed too.
    if (objs_getDCMNeedsRefreshing()) {
        dropManagedState(managed);
        kept.clear();
    }
    OclTemplate<tagLPAR> all(8);
    // Fetched only now, so that the list reflects the clusters created above; the loop runs over a
    // copy because lpar_destroy takes records away.
    HProc_getIOClusterLpars(hproc, all.getOclRef());
    for (tagLPAR* lpar : all.toVector())
        if (std::find(kept.begin(), kept.end(), lpar) == kept.end())
            lpar_destroy(lpar);
}

void HProc_reevaluateAllIOClusters()
{
    std::vector<tagHEADER*> procs;
    getAllObjectsOfType(TYPE_HPROC, procs);
    for (tagHEADER* record : procs) {
        auto* proc = reinterpret_cast<tagHPROC*>(record);
        // Deleted processors can still be among the records of the type and are passed over.
        if (!HObj_isDeleted(proc))
            HProc_reevaluateIOClusters(proc);
    }
}
