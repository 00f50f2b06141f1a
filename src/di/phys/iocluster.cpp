#include "di/iocluster.h"

#include <plat/text.h>

#include "di/view.h"
#include "objs/obuhcp.h"
#include "physrec.h"

namespace {

// Visits the cluster partitions of the view, those of one channel subsystem
// unless anyCss, until the visitor answers false.
template <class Visit> void forEachCluster(const tagVIEW* view, bool anyCss, uint32_t cssId, Visit visit)
{
    for (int32_t i = 0; view != nullptr && i < physrec_count(view->vlaLpars); ++i) {
        auto* lpar = reinterpret_cast<tagLPAR*>(vla_get(view->vlaLpars, i));
        if (lpar_isIOCluster(lpar) && (anyCss || lpar->ulCssId == cssId) && !visit(lpar))
            return;
    }
}

// A processor not yet bound to a machine has no view and so no clusters.
const tagVIEW* viewOf(const tagHPROC* hproc)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    return hproc->lpView != nullptr ? HProc_view(hproc) : nullptr;
}

int32_t appendClusters(const tagVIEW* view, bool anyCss, uint32_t cssId, OCL* list)
{
    forEachCluster(view, anyCss, cssId, [list](tagLPAR* lpar) {
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(lpar));
        return true;
    });
    return ocl_size(*list);
}

} // namespace

bool lpar_isIOCluster(const tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    return lpar->szClusterName[0] != '\0' && lpar->lpHPart == nullptr;
}

int32_t HProc_getIOClusterLpars(const tagHPROC* hproc, OCL* list)
{
    return appendClusters(viewOf(hproc), true, 0, list);
}

int32_t HCP_getIOClusterLpars(tagHCP* hcp, OCL* list)
{
    return appendClusters(viewOf(HCP_getHProc(hcp)), false, HCP_getCSId(hcp), list);
}

tagLPAR* HCP_findIOClusterLpar(tagHCP* hcp, const char* name)
{
    const tagHPROC* proc = HCP_getHProc(hcp);
    const bool basic = proc->ulConfigMode == 1;
    tagLPAR* found = nullptr;
    forEachCluster(viewOf(proc), false, HCP_getCSId(hcp), [&](tagLPAR* lpar) {
        if (basic || lstrcmpi(lpar->szClusterName, name) == 0)
            found = lpar;
        return found == nullptr;
    });
    return found;
}
