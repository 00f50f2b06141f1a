#include "di/procassign.h"

#include <cstring>

#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/resyncsets.h"
#include "di/view.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace procassign {
namespace {

bool hasPartitions(const tagHPROC* proc)
{
    return proc->vlaHParts != nullptr && vla_size(proc->vlaHParts) > 0;
}

template <class Same> tagMACHINE* findMachine(const tagHPROC* proc, Same same)
{
    for (int32_t m = 0; m < getNMachines(); ++m) {
        tagMACHINE* machine = getLPMachine(m);
        if (machine == nullptr || (hasPartitions(proc) && machine->wStyle == MACHINE_STYLE_MDF))
            continue;
        OclTemplate<tagHPROC> procs(8);
        machine_HProcSet(machine, procs.getOclRef());
        for (int32_t i = 0; i < procs.size(); ++i)
            if (procs.at(i) != proc && same(procs.at(i)))
                return machine;
    }
    return nullptr;
}

tagMACHINE* machineFor(const tagHPROC* proc)
{
    tagMACHINE* machine = nullptr;
    if (proc->szSerial[0] != '\0')
        machine = findMachine(
            proc, [proc](const tagHPROC* other) { return std::strcmp(other->szSerial, proc->szSerial) == 0; });
    if (machine == nullptr && (proc->szNetwork[0] != '\0' || proc->szSystem[0] != '\0'))
        machine = findMachine(proc, [proc](const tagHPROC* other) {
            return std::strcmp(other->szNetwork, proc->szNetwork) == 0 &&
                   std::strcmp(other->szSystem, proc->szSystem) == 0;
        });
    if (machine == nullptr)
        machine = machine_saveNew(MACHINE_STYLE_CORVELL, proc->szProcId);
    return machine;
}

// A machine whose processors have partitions keeps one domain for them all.
void switchPartitionedMachinesToMakersStyle()
{
    for (int32_t m = 0; m < getNMachines(); ++m) {
        tagMACHINE* machine = getLPMachine(m);
        if (machine == nullptr || machine->wStyle == MACHINE_STYLE_CORVELL)
            continue;
        OclTemplate<tagHPROC> procs(8);
        machine_HProcSet(machine, procs.getOclRef());
        for (int32_t i = 0; i < procs.size(); ++i)
            if (hasPartitions(procs.at(i))) {
                machine_changeStyle(machine);
                break;
            }
    }
}

} // namespace
} // namespace procassign

int32_t resync_assignProcessors(int32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = 0;
    for (void* object : resync_addedHObjs()) {
        if (static_cast<tagHEADER*>(object)->type != TYPE_HPROC)
            continue;
        auto* proc = static_cast<tagHPROC*>(object);
        ++*count;
        tagMACHINE* machine = procassign::machineFor(proc);
        if (machine == nullptr)
            return 0;
        HProc_bindToMachine(proc, machine);
    }
    procassign::switchPartitionedMachinesToMakersStyle();
    return 1;
}
