#include "marlock.h"

#include <plat/text.h>

#include "di/distart.h"
#include "hi/hiframe.h"
#include "main/filmain_files.h"
#include "main/mainlib.h"
#include "objs/imt.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/profiling.h"

// Windows may end the session after WM_QUERYENDSESSION and still send
// WM_CLOSE, or ask twice: the libraries end once and the trace file is
// written once.
void marlock_shutdown()
{
    MarlockState& s = marlock_state();
    if (s.shutDown)
        return;
    s.shutDown = 1;
    marlock_writeInventory();
    main_saveAndCloseFiles(1);
    setOKToPaint(0);
    main_Terminate();
    // The host interface ends a session that still stands (logoff, the host
    // backing out a change left open) while the data interface can still
    // show what the end answers; the data interface goes after it.
    hi_Term();
    di_Term();
    objs_term();
    profiling_traceAllResults();
    char path[MAX_PATH + 16] = {};
    getUserSpecificApplicationDirectory(path, TRUE);
    lstrcat(path, "imttrace.txt");
    imt_WriteOnCondition("IMTWriteOnExit", path, "w");
}
