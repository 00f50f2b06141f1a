#include "main/partcmds.h"

#include "di/machine.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "main/chpidsdlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/machpart.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

// The ids of one command on a processor, its numbered channel subsystems
// and a channel subsystem box.
struct ContainerIds {
    UINT processor;
    UINT firstCss;
    UINT box;
    // The command on a processor needs the maker's partitioning style.
    bool makersStyleOnly;
};
constexpr ContainerIds kPartitionIds = {IDM_POPUP_PROC_PARTS, IDM_POPUP_CS0_PARTS, IDM_POPUP_CS_PARTS, true};
constexpr ContainerIds kChpidIds = {IDM_POPUP_PROC_CHPIDS, IDM_POPUP_CS0_CHPIDS, IDM_POPUP_CS_CHPIDS, false};

// The processor or channel subsystem the command names; null when the
// processor has no such channel subsystem, or its machine is not of the
// style the command needs.
tagHCP* partcmdContainer(UINT id, tagHEADER* selected, const ContainerIds& ids)
{
    if (id == ids.box) {
        LOCALASSERT(selected->type == TYPE_PCS);
        return reinterpret_cast<tagHCP*>(record_as<tagPCS>(selected)->lpHCs);
    }
    LOCALASSERT(selected->type == TYPE_MACHINE);
    auto* machine = record_as<tagMACHINE>(selected);
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    if (proc == nullptr)
        return nullptr;
    if (id == ids.processor)
        return !ids.makersStyleOnly || machine_CorvellActive(machine) ? HProc_getHCP(proc, 0) : nullptr;
    const uint32_t cssId = id - ids.firstCss;
    // A numbered item of a channel subsystem the processor no longer has
    // does nothing.
    OclTemplate<tagHCP> css(CSS_COUNT);
    HProc_HCSSet(proc, css.getOclRef());
    for (tagHCP* cs : css.toVector())
        if (HCP_getCSId(cs) == cssId)
            return cs;
    return nullptr;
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
    if (tagHCP* hcp = partcmdContainer(id, selected, kPartitionIds))
        macpart_editPartitions(main_getHWndDisplay(), hcp);
    return 1;
}

int32_t partcmd_editChpids(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr);
    if (tagHCP* hcp = partcmdContainer(id, selected, kChpidIds))
        main_runDlgChpids(main_getHWndDisplay(), hcp);
    return 1;
}
