/*
 * Carries out the menu commands that list control units, by turning the selected object into the
 * controller or segment whose list is shown.
 */
#include "main/connect/conncmds.h"

#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hos.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/culist.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

namespace {

// The internal controller of the switch; the menus offer its entries only
// when there is one.
void listInternalControlUnits(tagDIR* dir)
{
    tagCONTROLLER* internal = dir_findInternalController(dir);
    // The commands that come here rely on the menu having checked for an internal controller, so a
    // missing one is a program error and not a user message.
    LOCALASSERT(internal != nullptr);
    pcuhcu_listControlUnits(main_getHWndDisplay(), internal);
}

} // namespace

// Each case checks the record type before the cast, because the selection arrives as a bare header
// and a wrong type would be read with the wrong layout. A new command needs the same check. The
// result is 1 for every command handled here.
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
    case IDM_POPUP_CUINT_CUS:
        RECORD_CHECK(selected, TYPE_CUINT);
        // An interface has no list of its own here, so its segment's list is shown.
        pcuhcu_listSegmentControlUnits(main_getHWndDisplay(), cuInt_getSegment(reinterpret_cast<tagCUINT*>(selected)));
        return 1;
    case IDM_POPUP_DEVINT_CUS:
        RECORD_CHECK(selected, TYPE_DEVINT);
        pcuhcu_listControlUnits(main_getHWndDisplay(), devInt_getController(reinterpret_cast<tagDEVINT*>(selected)));
        return 1;
    case IDM_POPUP_DIR_CUS:
        RECORD_CHECK(selected, TYPE_DIR);
        listInternalControlUnits(reinterpret_cast<tagDIR*>(selected));
        return 1;
    case IDM_POPUP_DIRLINK_CUS:
        RECORD_CHECK(selected, TYPE_DIRLINK);
        // A link leads to its director first, then to that director's internal controller.
        listInternalControlUnits(dirPL_dirSoc(selected)->lpDir);
        return 1;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}
