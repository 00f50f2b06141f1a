/*
 * Command handlers that open the cabinet and patchport dialogs. The edit handlers take the current
 * selection and check its kind before casting it to the record type the dialog expects. The
 * handlers return 1 whatever the dialog answers.
 */
#include "main/cabinet/cabcmds.h"

#include "di/cmint.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/ppattrs.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

int32_t cabcmd_createCabinet(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // An ID other than IDM_CREATE_GENERAL_BOX creates a cabinet.
    main_createCabinet(main_getMainHwnd(), id == IDM_CREATE_GENERAL_BOX);
    return 1;
}

int32_t cabcmd_editCabinet(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_CABINET);
    main_editCabinet(main_getHWndDisplay(), reinterpret_cast<tagCABINET*>(selected));
    return 1;
}

int32_t panel_editPatchportAttributes(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    // The null test comes first, so physObj_isPatchport is not called without a selection.
    LOCALASSERT(selected != nullptr && physObj_isPatchport(selected));
    main_editPatchportAttributes(main_getHWndDisplay(), reinterpret_cast<tagCONNECTOR*>(selected));
    return 1;
}
