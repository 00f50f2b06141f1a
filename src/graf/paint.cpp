#include "graf/paint.h"

#include <plat/wm.h>

#include "objs/objs.h"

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
