/*
 * Command handlers that open the crossbar switch dialogs for creating, configuring and editing.
 * The last two act on the current selection, which must be a TYPE_SWITCH record. Each returns 1
 * whatever the dialog's outcome and leaves the validate arguments untouched.
 */
#include "main/command.h"
#include "main/connect/crossbar.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records.h"

namespace {

tagSWITCH* selectedSwitch()
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_SWITCH);
    return reinterpret_cast<tagSWITCH*>(selected);
}

} // namespace

int32_t crossbar_createCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    crossbar_create(main_getMainHwnd());
    return 1;
}

int32_t crossbar_configsCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    crossbr_runConfigs(selectedSwitch(), main_getHWndDisplay());
    return 1;
}

int32_t crossbar_editCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    crossbar_edit(main_getHWndDisplay(), selectedSwitch());
    return 1;
}
