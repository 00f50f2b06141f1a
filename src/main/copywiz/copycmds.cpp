/*
 * Starts the copy wizard that fits the selected record: a processor, a channel subsystem or a
 * partition. Each handler takes the command selection, checks its record type, follows it to the
 * underlying object and runs the wizard over the display window. When that object is null no
 * wizard opens, yet the handler still returns 1.
 */
#include "main/copywiz/copycmds.h"

#include "di/machine.h"
#include "main/command.h"
#include "main/copywiz.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

int32_t copycmd_copyProcessor(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_MACHINE);
    if (tagHPROC* proc = machine_firstCurrentHProc(record_as<tagMACHINE>(selected)))
        runCopyProcessorWizard(main_getHWndDisplay(), proc);
    return 1;
}

int32_t copycmd_copyChannelSubsystem(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_PCS);
    if (tagHCS* css = record_as<tagPCS>(selected)->lpHCs)
        runCopyChannelSubsystemWizard(main_getHWndDisplay(), reinterpret_cast<tagHCP*>(css));
    return 1;
}

int32_t copycmd_copyPartition(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_LPAR);
    if (tagHPART* part = record_as<tagLPAR>(selected)->lpHPart)
        runCopyPartitionWizard(main_getHWndDisplay(), part);
    return 1;
}
