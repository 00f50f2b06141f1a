// The processor report limiter, shared by the processor summary and the
// CHPID report.
#include "graf/procreportlimiter.h"

#include "di/find.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "di/view.h"
#include "graf/reportoptions.h"
#include "hi/hcu.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

constexpr int32_t PROC_ALL_KINDS = 0x1f;
constexpr uint32_t PROC_COUPLING_FACILITY = 'Y';

} // namespace

ProcReportLimiter::ProcReportLimiter(ReportOptions* options) : ReportLimiter(options, PROC_LIMITER_KINDS) {}

bool ProcReportLimiter::accepts(const void* hostProcessor)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    const auto* proc = static_cast<const tagHPROC*>(hostProcessor);
    RECORD_CHECK(proc, TYPE_HPROC);
    matchedKinds_ = 0;
    const tagMACHINE* machine = HProc_machine(proc);
    OclTemplate<tagPATH> paths(16);
    if (machine_isXMP(machine)) {
        OclTemplate<tagPCS> subsystems(4);
        machine_PCSSet(machine, subsystems.getOclRef());
        for (int32_t i = 0; i < subsystems.size(); ++i) {
            LOCALASSERT(subsystems.at(i)->hdr.type == TYPE_PCS);
            PCS_pathSet(subsystems.at(i), paths.getOclRef());
        }
    } else {
        machine_pathSet(machine, paths.getOclRef());
    }
    for (int32_t i = 0; i < paths.size(); ++i)
        markControllersOfPath(paths.at(i));
    matchedKinds_ |= limitationMatch(proc);
    return (matchedKinds_ | unrestrictedKinds) == PROC_ALL_KINDS;
}

void ProcReportLimiter::markControllersOfPath(const tagPATH* path)
{
    if ((unrestrictedKinds & LIMIT_BIT_CONTROLLERS) != 0)
        return;
    const tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr)
        return;
    OclTemplate<tagHCU> units(8);
    HChpid_HCuSet(chpid, units.getOclRef());
    for (int32_t i = 0; i < units.size(); ++i) {
        const tagHCU* unit = units.at(i);
        RECORD_CHECK(unit, TYPE_HCU);
        if (unit->eCFFlag == PROC_COUPLING_FACILITY)
            continue;
        if (const tagCONTROLLER* controller = HCu_findController(unit))
            matchedKinds_ |= limitationMatch(controller);
    }
}
