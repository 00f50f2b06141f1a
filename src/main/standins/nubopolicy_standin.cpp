/*
 * Logs the call and returns 0 without opening a dialog.
 */
#include "nubopolicy_standin.h"

#include "objs/calllog.h"

int32_t editNuboPolicies(HWND /*owner*/)
{
    calllog_record("editNuboPolicies");
    return 0;
}
