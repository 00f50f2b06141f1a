// Stand-ins of functions still to be built; each records its call in
// the call log. Building the real one deletes it here.
#include <string>

#include <plat/wm.h>

#include "main/filmain.h"
#include "main/volserdlg.h"
#include "objs/calllog.h"

int32_t reconcileVOLSERs(HWND /*owner*/, int32_t* closeAfter)
{
    calllog_record("reconcileVOLSERs");
    *closeAfter = 0;
    return 1;
}
