#include "main/partcmds.h"

#include "di/machine.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

// The processor or channel subsystem the command names; null when the
// processor has no such channel subsystem, or its machine is not of the
// maker's partitioning style (601).
tagHCP* partcmdContainer(UINT id, tagHEADER* selected)
{
    if (id == IDM_POPUP_CS_PARTS) {
        LOCALASSERT(selected->type == TYPE_PCS);
        return reinterpret_cast<tagHCP*>(record_as<tagPCS>(selected)->lpHCs);
    }
    LOCALASSERT(selected->type == TYPE_MACHINE);
    auto* machine = record_as<tagMACHINE>(selected);
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    if (proc == nullptr)
        return nullptr;
    if (id == IDM_POPUP_PROC_PARTS)
        return machine_CorvellActive(machine) ? HProc_getHCP(proc, 0) : nullptr;
    return HProc_getHCP(proc, id - IDM_POPUP_CS0_PARTS);
}

} // namespace

int32_t partcmd_editPartition(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_LPAR);
    auto* lpar = record_as<tagLPAR>(selected);
    tagMACHINE* machine = lpar_findMachine(lpar);
    if (machine != nullptr && !machine_CorvellActive(machine))
        macproc_editProcessor(main_getHWndDisplay(), machine, lpar->lpView);
    else
        machpart_editPartition(main_getHWndDisplay(), lpar);
    return 1;
}

int32_t partcmd_editPartitions(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr);
    if (tagHCP* hcp = partcmdContainer(id, selected))
        macpart_editPartitions(main_getHWndDisplay(), hcp);
    return 1;
}
