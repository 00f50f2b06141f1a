// I/O clusters: a cluster is shown as a pseudo-partition of its processor's
// view, a partition record with a cluster name and no host partition.
#pragma once

#include "objs/records.h"

bool lpar_isIOCluster(const tagLPAR* lpar);

// Evaluates the I/O cluster membership of every host processor again.
// Stand-in until the clusters' evaluation is built: records
// "HProc_reevaluateAllIOClusters" in the call log.
void HProc_reevaluateAllIOClusters();

// The same for one host processor and its partitions. Stand-in: records
// "HProc_reevaluateIOClusters(<processor id>)" in the call log.
void HProc_reevaluateIOClusters(tagHPROC* hproc);
