#include "main/host/hostcmds.h"

#include "main/host/nltrep.h"
#include "main/host/priming.h"
#include "main/host/procmach.h"
#include "main/host/rusk.h"
#include "main/host/upkodetails.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

int32_t hostcmd_upkoDetails(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // The menu offers the command only with a configuration open.
    LOCALASSERT(fMgmt_getFilesOpen());
    setOKToPaint(0);
    runUPKODetailsDialog(main_getMainHwnd(), fMgmt_getUPKOName());
    setOKToPaint(1);
    return 1;
}

int32_t hostcmd_upkoReports(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    nltrep_runReportDialog(main_getMainHwnd());
    return 1;
}

int32_t hostcmd_upkoCompareReports(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    nltcomp_runCompareDialog(main_getMainHwnd(), fMgmt_getUPKOName());
    return 1;
}

int32_t hostcmd_upkoCompareCssOs(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    nltcompco_runDialog(main_getMainHwnd(), fMgmt_getUPKOName());
    return 1;
}

int32_t hostcmd_shadowProcessors(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    procmach_runShadowProcessors(main_getMainHwnd());
    return 1;
}

int32_t hostcmd_exportStatements(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    runCreateRuskDialog(main_getMainHwnd(), fMgmt_getUPKOName(), TRUE);
    return 1;
}

int32_t hostcmd_primeUpko(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    prime_runWizard();
    return 1;
}
