#include "main/procdlgs.h"

#include <plat/dlg.h>
#include <plat/wm.h>

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

int32_t g_result = 0;

std::string idOf(const tagHPROC* proc)
{
    return proc == nullptr ? "none" : proc->szProcId;
}

} // namespace

void standins_setProcdlgsAnswer(int32_t result)
{
    g_result = result;
}

int32_t macproc_runTolvarSupport(HWND /*owner*/, tagHPROC* proc)
{
    calllog_record("macproc_runTolvarSupport(" + idOf(proc) + ")");
    return g_result;
}

int32_t macproc_runPorvaneSupport(HWND /*owner*/, tagHPROC* proc)
{
    calllog_record("macproc_runPorvaneSupport(" + idOf(proc) + ")");
    return g_result;
}

INT_PTR assignHProcsLoadProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        calllog_record("assignHProcsLoadProc(OK)");
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        calllog_record("assignHProcsLoadProc(Cancel)");
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}
