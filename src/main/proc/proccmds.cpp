#include "main/proccmds.h"

#include "di/machine.h"
#include "main/command.h"
#include "main/csdlgs.h"
#include "main/macproc.h"
#include "main/macproccheck.h"
#include "main/mainlib.h"
#include "main/procdlgs.h"
#include "main/scsitest.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

int32_t proccmd_createProcessor(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    macproc_newProcessor(main_getMainHwnd(), nullptr);
    return 1;
}

int32_t proccmd_editProcessor(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_MACHINE);
    auto* machine = reinterpret_cast<tagMACHINE*>(selected);
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    RECORD_CHECK(proc, TYPE_HPROC);
    macproc_editProcessorAttributes(main_getHWndDisplay(), machine, proc);
    return 1;
}

int32_t proccmd_editChannelSubsystem(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_PCS);
    if (tagHCS* css = record_as<tagPCS>(selected)->lpHCs)
        cs_runEditCSDialog(main_getHWndDisplay(), reinterpret_cast<tagHCP*>(css));
    return 1;
}

int32_t proccmd_checkConfig(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    macproc_runCheckConfig(main_getMainHwnd());
    return 1;
}

int32_t proccmd_tolvarSupport(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    macproc_runTolvarSupport(main_getMainHwnd(), nullptr);
    return 1;
}

int32_t proccmd_porvaneSupport(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    macproc_runPorvaneSupport(main_getMainHwnd(), nullptr);
    return 1;
}

int32_t proccmd_scsiTest(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    macproc_runScsiTestDialog(main_getMainHwnd());
    return 1;
}
