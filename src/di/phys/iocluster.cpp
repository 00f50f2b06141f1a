#include "di/iocluster.h"

#include <string>

#include <plat/text.h>

#include "di/view.h"
#include "objs/calllog.h"
#include "objs/obuhcp.h"
#include "physrec.h"

namespace {

template <class Visit> void forEachCluster(tagHCP* hcp, Visit visit)
{
    const tagVIEW* view = HProc_view(HCP_getHProc(hcp));
    for (int32_t i = 0; view != nullptr && i < physrec_count(view->vlaLpars); ++i) {
        auto* lpar = reinterpret_cast<tagLPAR*>(vla_get(view->vlaLpars, i));
        if (lpar_isIOCluster(lpar) && !visit(lpar))
            return;
    }
}

} // namespace

bool lpar_isIOCluster(const tagLPAR* lpar)
{
    PHYSREC_CHECK(lpar, TYPE_LPAR);
    return lpar->szClusterName[0] != '\0' && lpar->lpHPart == nullptr;
}

void HProc_reevaluateAllIOClusters()
{
    calllog_record("HProc_reevaluateAllIOClusters");
}

void HProc_reevaluateIOClusters(tagHPROC* hproc)
{
    PHYSREC_CHECK(hproc, TYPE_HPROC);
    calllog_record(std::string("HProc_reevaluateIOClusters(") + hproc->szProcId + ")");
}

int32_t HCP_getIOClusterLpars(tagHCP* hcp, OCL* list)
{
    forEachCluster(hcp, [list](tagLPAR* lpar) {
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(lpar));
        return true;
    });
    return ocl_size(*list);
}

tagLPAR* HCP_findIOClusterLpar(tagHCP* hcp, const char* name)
{
    const bool basic = HCP_getHProc(hcp)->ulConfigMode == 1;
    tagLPAR* found = nullptr;
    forEachCluster(hcp, [&](tagLPAR* lpar) {
        if (basic || lstrcmpi(lpar->szClusterName, name) == 0)
            found = lpar;
        return found == nullptr;
    });
    return found;
}
