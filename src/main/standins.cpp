// Stand-ins of functions still to be built; each records its call in
// the call log. Building the real one deletes it here.
#include <string>

#include <plat/wm.h>

#include "main/autoval.h"
#include "main/filedlg.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/filsave.h"
#include "main/mouse.h"
#include "main/objbar.h"
#include "objs/calllog.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace {

LRESULT recordMouse(const char* name, WPARAM wParam, LPARAM lParam)
{
    calllog_record(std::string(name) + "(" + std::to_string(wParam) + ", " + std::to_string(GET_X_LPARAM(lParam)) +
                   ", " + std::to_string(GET_Y_LPARAM(lParam)) + ")");
    return 0;
}

} // namespace

void filesync_resync(int32_t quiet)
{
    calllog_record("filesync_resync(" + std::to_string(quiet) + ")");
}

void AutoValidate()
{
    calllog_record("AutoValidate");
}

namespace {
int32_t g_saveResult = 1;
int32_t g_retries = 0;
} // namespace

int32_t SaveCFGFile(LPCSTR name, int32_t atClose)
{
    calllog_record(std::string("SaveCFGFile(") + name + ", " + std::to_string(atClose) + ")");
    if (g_saveResult)
        setChanged(0);
    return g_saveResult;
}

int32_t filmain_askRetrySave()
{
    calllog_record("filmain_askRetrySave");
    if (g_retries > 0) {
        --g_retries;
        return 0;
    }
    fMgmt_closeCFGFile();
    setChanged(0);
    return 1;
}

void filsave_setSaveStandInResult(int32_t result)
{
    g_saveResult = result;
}

void filsave_setRetryStandInCount(int32_t retries)
{
    g_retries = retries;
}

BOOL filedlg_selectUPKO(LPSTR /*upkoName*/, LPSTR /*fileName*/)
{
    calllog_record("filedlg_selectUPKO");
    return FALSE;
}

LRESULT mouse_MOUSEMOVE(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_MOUSEMOVE", wParam, lParam);
}

LRESULT mouse_NCMOUSEMOVE(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_NCMOUSEMOVE", wParam, lParam);
}

LRESULT mouse_LBUTTONDOWN(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_LBUTTONDOWN", wParam, lParam);
}

LRESULT mouse_LBUTTONUP(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_LBUTTONUP", wParam, lParam);
}

LRESULT mouse_LBUTTONDBLCLK(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_LBUTTONDBLCLK", wParam, lParam);
}

LRESULT mouse_RBUTTONDOWN(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_RBUTTONDOWN", wParam, lParam);
}

LRESULT mouse_RBUTTONUP(WPARAM wParam, LPARAM lParam)
{
    return recordMouse("mouse_RBUTTONUP", wParam, lParam);
}

void objbar_WM_PAINT(HWND objectBar)
{
    PAINTSTRUCT ps;
    BeginPaint(objectBar, &ps);
    EndPaint(objectBar, &ps);
}
