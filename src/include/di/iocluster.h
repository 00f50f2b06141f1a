// I/O clusters: a cluster is shown as a pseudo-partition of its processor's
// view, a partition record with a cluster name and no host partition.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

bool lpar_isIOCluster(const tagLPAR* lpar);

// Evaluates the I/O cluster membership of every host processor again.
// Stand-in until the clusters' evaluation is built: records
// "HProc_reevaluateAllIOClusters" in the call log.
void HProc_reevaluateAllIOClusters();

// The same for one host processor and its partitions. Stand-in: records
// "HProc_reevaluateIOClusters(<processor id>)" in the call log.
void HProc_reevaluateIOClusters(tagHPROC* hproc);

// The cluster partitions of the view of the container's processor, appended;
// the list's size.
int32_t HCP_getIOClusterLpars(tagHCP* hcp, OCL* list);
// The cluster partition of that name; in BASIC configuration mode (1) any
// cluster partition. Null without one.
tagLPAR* HCP_findIOClusterLpar(tagHCP* hcp, const char* name);
