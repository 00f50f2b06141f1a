#include "main/connect/conncmds.h"

#include "di/find.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/culist.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

int32_t conncmd_listControlUnits(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    switch (id) {
    case IDM_POPUP_PCU_CUS:
        RECORD_CHECK(selected, TYPE_CONTROLLER);
        pcuhcu_listControlUnits(main_getHWndDisplay(), reinterpret_cast<tagCONTROLLER*>(selected));
        return 1;
    case IDM_POPUP_SEG_CUS:
        RECORD_CHECK(selected, TYPE_SEGMENT);
        pcuhcu_listSegmentControlUnits(main_getHWndDisplay(), reinterpret_cast<tagSEGMENT*>(selected));
        return 1;
    case IDM_POPUP_DIR_CUS: {
        RECORD_CHECK(selected, TYPE_DIR);
        tagCONTROLLER* internal = dir_findInternalController(reinterpret_cast<tagDIR*>(selected));
        // The menu offers the entry only with an internal controller.
        LOCALASSERT(internal != nullptr);
        pcuhcu_listControlUnits(main_getHWndDisplay(), internal);
        return 1;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}
