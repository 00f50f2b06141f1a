// I/O clusters: a cluster is shown as a pseudo-partition of its processor's
// view, a partition record with a cluster name and no host partition. The
// pseudo-partitions follow the managed CHPIDs: they are made, renamed and
// removed only by the re-evaluation.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

// The name a BASIC processor's cluster takes when its managed CHPIDs agree
// on none.
constexpr const char IOCLUSTER_DEFAULT_NAME[] = "IOCLUSTR";

bool lpar_isIOCluster(const tagLPAR* lpar);

// Brings the processor's cluster partitions in line with its managed CHPIDs:
// in BASIC mode (1) one for the processor, in LPAR mode (2) one per channel
// subsystem and cluster name, none in any other mode or while the
// configuration's dynamic channel management data need refreshing (which
// also takes the managed state from the CHPIDs and the managed counts from
// every CU-processor attachment).
void HProc_reevaluateIOClusters(tagHPROC* hproc);
// The same for every host processor not marked deleted.
void HProc_reevaluateAllIOClusters();

// Appended: the cluster partitions of the processor's view; the list's size.
int32_t HProc_getIOClusterLpars(const tagHPROC* hproc, OCL* list);
// Appended: those of the container's channel subsystem in the view of its
// processor; the list's size.
int32_t HCP_getIOClusterLpars(tagHCP* hcp, OCL* list);
// The cluster partition of the container's channel subsystem of that name;
// in BASIC configuration mode (1) any of them. Null without one.
tagLPAR* HCP_findIOClusterLpar(tagHCP* hcp, const char* name);
