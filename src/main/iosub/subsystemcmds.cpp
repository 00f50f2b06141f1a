#include "main/iosub/subsystemcmds.h"

#include "graf/graf.h"
#include "main/command.h"
#include "main/iosub/subsystemwizard.h"
#include "main/mainlib.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

int32_t subsyscmd_createSubsystem(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // While the flag is set, device interfaces reach every control unit and
    // the save numbers interfaces by the wizard's rules.
    setSubCrtWiz(1);
    SubsystemWizard_runCreate(main_getMainHwnd());
    setSubCrtWiz(0);
    return 1;
}

int32_t subsyscmd_copySubsystem(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_CONTROLLER);
    SubsystemWizard_runCopy(main_getMainHwnd(), record_as<tagCONTROLLER>(selected));
    return 1;
}

int32_t subsyscmd_editSubsystem(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_CONTROLLER);
    SubsystemWizard_runEdit(main_getMainHwnd(), record_as<tagCONTROLLER>(selected));
    return 1;
}
