/*
 * Carries out the commands that save, close and copy configuration files or end the program. The
 * first three switch painting off around the file work and on again afterwards, so a new early
 * return between the two calls would leave it off. Each handler returns 1 whatever the outcome.
 */
#include "main/filecmds.h"

#include <plat/wm.h>

#include "di/distart.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/zoom.h"
#include "main/dlgaccess.h"
#include "main/filmain_files.h"
#include "main/filsave.h"
#include "main/mainlib.h"
#include "main/nmv.h"
#include "main/pcuhcu.h"
#include "objs/oglobals.h"

int32_t filecmd_save(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    nmv_updatePreviousView();
    filmain_save();
    setOKToPaint(1);
    // The conversion of the predecessor's files goes on with the next one.
    if (getPimbrelConversion())
        PostMessage(main_getMainHwnd(), WM_COMMAND, FILECMD_OPEN_SPECIAL, 0);
    return 1;
}

int32_t filecmd_close(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setPreviousView(0);
    nmv_updatePreviousView();
    setShowHide(0);
    setOKToPaint(0);
    dlg_resetAccessState();
    // Painting has to be allowed again before the diagram is rebuilt and fitted; a zero result
    // skips both steps.
    if (filmain_close()) {
        setOKToPaint(1);
        diagram_build();
        paint_ZoomFitWind();
    }
    setOKToPaint(1);
    di_clearCache();
    pcuhcu_freeCachedLists();
    return 1;
}

int32_t filecmd_copyFiles(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    setOKToPaint(0);
    filmain_copyConfigFiles();
    setOKToPaint(1);
    return 1;
}

int32_t filecmd_exit(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // Posting lets this handler return before the main window starts to close.
    PostMessage(main_getMainHwnd(), WM_CLOSE, 0, 0);
    return 1;
}
