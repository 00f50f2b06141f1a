#include "di/iocluster.h"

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
