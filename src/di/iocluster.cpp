#include "di/iocluster.h"

#include <string>

#include "objs/calllog.h"
#include "physrec.h"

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
