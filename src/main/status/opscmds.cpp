#include "main/status/opscmds.h"

#include <plat/dlg.h>

#include "main/cmdids.h"
#include "main/mainlib.h"
#include "main/status/skelda.h"
#include "main/status/statusres.h"
#include "objs/fatal.h"

int32_t opscmd_operations(UINT id, int32_t* /*validate*/, int32_t* mayValidate)
{
    // Nothing here changes the configuration's definitions.
    *mayValidate = 0;
    HWND owner = main_getMainHwnd();
    switch (id) {
    case IDM_OPS_REFRESH_STATUS:
        skelda_refreshStatus(owner);
        break;
    case IDM_OPS_REFRESH_CLOWDER:
        skelda_refreshSystemImages(owner, true, false);
        break;
    case IDM_OPS_REFRESH_SWITCH_CONFIGS:
        skelda_refreshSwitchConfigs(owner);
        break;
    case IDM_OPS_REFRESH_ALL:
        skelda_refreshAll(owner);
        break;
    case IDM_OPS_SENSE_ALL:
        skelda_senseAll(owner);
        break;
    case IDM_OPS_SENSE_VISIBLE:
        skelda_senseVisible(owner);
        break;
    case IDM_OPS_SENSE_SELECTED:
        skelda_senseSelected(owner);
        break;
    case IDM_OPS_SENSE_CLEAR:
        skelda_clearSensingData(owner);
        break;
    case IDM_OPS_FOCUS_ON_HOST:
        skelda_chooseFocusHost(owner);
        break;
    case IDM_OPS_NEXT_FOCUS_HOST:
        skelda_nextFocusHost(owner);
        break;
    case IDM_OPS_COMMAND:
        skelda_runCommandDialog(owner);
        break;
    case IDM_OPS_PREFERENCES:
        DialogBoxParam(main_getModule(), OPSPREFS_DIALOG, owner, skelda_preferencesDlgProc, 0);
        break;
    default:
        LOCALASSERT(!"an Operations command");
    }
    return 1;
}
