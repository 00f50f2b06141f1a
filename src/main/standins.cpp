// Stand-ins of functions still to be built; each records its call in
// the call log. Building the real one deletes it here.
#include <string>

#include <plat/wm.h>

#include "main/autoval.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/mouse.h"
#include "main/objbar.h"
#include "objs/calllog.h"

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
int32_t g_reopenResult = 1;
} // namespace

int32_t filmain_reopenCFGFileForUpdate()
{
    calllog_record("filmain_reopenCFGFileForUpdate");
    return g_reopenResult;
}

void filmain_setReopenStandInResult(int32_t result)
{
    g_reopenResult = result;
}

void main_saveAndCloseFiles(int32_t ending)
{
    calllog_record("main_saveAndCloseFiles(" + std::to_string(ending) + ")");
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
