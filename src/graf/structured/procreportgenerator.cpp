// The processor summary report's tree.
#include "graf/procreportgenerator.h"

#include "di/machine.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "graf/reportnode.h"
#include "graf/rptmac.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "reporttext.h"

// Builds a tree with each processor's full details, its partitions and its channel paths.
// addProcessors runs the loop and calls the lambda with the machine, the owner (machine or channel
// subsystem) and the owner's element. For active machines, the lambda collects the owner's host
// partitions, writes them and deletes the list, which collectHostPartitions hands over to its
// caller. The paths are then fetched according to the owner's type and written by addChpids. The
// root is stored in the result at the end.
void ProcReportGenerator::generate()
{
    ReportNode* root = createReportRoot("proc-summary", "processor-summary-report", "./processor.xsd");
    addReportHeader(root);
    OclTemplate<tagMACHINE> machines(8);
    rpt_mac_collectProcessors(scope, machines.getOclRef());
    addProcessors(root, machines.getOcl(), false,
                  [this](const tagMACHINE* machine, const tagHEADER* owner, ReportNode* element) {
                      if (machine_CorvellActive(machine)) {
                          OCL partitions = collectHostPartitions(owner);
                          addHostPartitions(element->addChild("partitions", "", false), partitions);
                          ocl_del(partitions);
                      }
                      OclTemplate<tagPATH> paths(16);
                      if (owner->type == TYPE_PCS)
                          PCS_pathSet(reinterpret_cast<const tagPCS*>(owner), paths.getOclRef());
                      else
                          machine_pathSet(machine, paths.getOclRef());
                      addChpids(element, paths.getOcl());
                  });
    result->root = root;
}

// Gathers the host partitions bound to the owner's logical partitions. The returned list belongs
// to the caller, who has to release it with ocl_del.
OCL ProcReportGenerator::collectHostPartitions(const tagHEADER* owner)
{
    OclTemplate<tagLPAR> partitions(8);
    if (owner->type == TYPE_MACHINE)
        machine_lparSet(reinterpret_cast<const tagMACHINE*>(owner), partitions.getOclRef());
    else if (owner->type == TYPE_PCS)
        PCS_lparSet(reinterpret_cast<const tagPCS*>(owner), partitions.getOclRef());
    else
        LocalAssertFail(__FILE_NAME__, __LINE__);
    OCL hostPartitions = ocl_new(8);
    for (int32_t i = 0; i < partitions.size(); ++i) {
        const tagLPAR* partition = partitions.at(i);
        LOCALASSERT(partition->hdr.type == TYPE_LPAR);
        const auto bound = reinterpret_cast<intptr_t>(partition->lpHPart);
        // Unbound partitions are skipped and duplicates dropped: two logical partitions bound to
        // the same host partition give one entry. The result of ocl_add is assigned back, so the
        // handle to use is the latest one.
        if (bound != 0 && ocl_getIndex(hostPartitions, bound) < 0)
            hostPartitions = ocl_add(hostPartitions, bound);
    }
    return hostPartitions;
}

// Writes one element per host partition in list order. An empty list leaves the parent element
// without children.
void ProcReportGenerator::addHostPartitions(ReportNode* partitions, OCL hostPartitions)
{
    for (const tagHPART* hostPartition : ocl_records<tagHPART>(hostPartitions)) {
        LOCALASSERT(hostPartition->hdr.type == TYPE_HPART);
        ReportNode* element = partitions->addChild("partition", "", false);
        element->addChild("id", recordText(hostPartition->szName), false);
        // Hexadecimal without padding, so image number 10 is written as "A".
        element->addNumberChild("number", static_cast<int>(hostPartition->ulImageNum), "%1.1X");
        element->addChild("usage", recordText(hostPartition->szUsage), true);
        element->addChild("description", recordText(hostPartition->szDescription), true);
        // User fields are kept on the logical partition, so they are reached through the host
        // record's back pointer; if that is null, there are none to write.
        if (const tagLPAR* bound = hostPartition->lpLpar)
            addUserFields(bound->lpUserFields, element);
    }
}

// The "chpids" element is added even for an owner without paths, unlike in the CHPID report. Each
// path is written with its connections and partitions.
void ProcReportGenerator::addChpids(ReportNode* parent, OCL paths)
{
    ReportNode* chpids = parent->addChild("chpids", "", false);
    // Sorting changes the caller's list in place and is skipped for an empty one.
    if (ocl_size(paths) > 0)
        sort_pathsByPhysicalNumber(paths);
    for (const tagPATH* path : ocl_records<tagPATH>(paths))
        addChpidDetails(path, chpids->addChild("chpid", "", false), CHPID_PART_CONNECTIONS | CHPID_PART_PARTITIONS);
}
