/*
 * Handles the window messages of the display: sizing, scrolling and zooming are only logged, while
 * painting just validates the window and logs nothing.
 */
#include "graf/paint.h"

#include <string>

#include <plat/wm.h>

#include "objs/calllog.h"
#include "objs/objs.h"

namespace {

void recordScroll(const char* name, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the scroll code; the thumb position in the high word is not
    // logged.
    calllog_record(std::string(name) + "(" + std::to_string(LOWORD(wParam)) + ", " + std::to_string(lParam) + ")");
}

} // namespace

void paint_WM_SIZE()
{
    calllog_record("paint_WM_SIZE");
}

void paint_WM_PAINT()
{
    // The display is validated, as painting would, so that the loop does not
    // ask again.
    if (HWND display = objs_getHWndDisplay()) {
        PAINTSTRUCT ps;
        BeginPaint(display, &ps);
        EndPaint(display, &ps);
    }
}

void paint_WM_HSCROLL(WPARAM wParam, LPARAM lParam)
{
    recordScroll("paint_WM_HSCROLL", wParam, lParam);
}

void paint_WM_VSCROLL(WPARAM wParam, LPARAM lParam)
{
    recordScroll("paint_WM_VSCROLL", wParam, lParam);
}

void paint_ZoomFitWind()
{
    calllog_record("paint_ZoomFitWind");
}
