/*
 * Keeps one line of text about the object under the mouse and draws it in the object bar window. A
 * hover goes through objbar_showHoveredObject(), which looks the object up with
 * objbar_identifyAt() and paints at once; WM_PAINT redraws the same stored text later. Both paths
 * share one static state, so the text and the remembered object have to change together.
 */
#include "main/objbar.h"

#include <cstring>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "di/objbar.h"
#include "graf/graf.h"
#include "graf/hittest.h"
#include "graf/zoom.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

struct ObjBarState {
    char text[OBJBAR_TEXT_SIZE] = {};
    // Compared by address only and not dereferenced in this state, to tell whether the mouse moved
    // on to another object.
    tagHEADER* shown = nullptr;
};

ObjBarState& objBarState()
{
    static ObjBarState s;
    return s;
}

// Grey with a white top line and a dark line above the bottom row, the
// text written over it.
void paintBar(HDC dc, const RECT& rc, int textX)
{
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &rc, face);
    DeleteObject(face);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, rc.left, rc.top, nullptr);
    LineTo(dc, rc.right, rc.top);
    HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    SelectObject(dc, shadow);
    const int h = rc.bottom - rc.top;
    MoveToEx(dc, rc.left, rc.top + h - 1, nullptr);
    LineTo(dc, rc.right, rc.top + h - 1);
    // The old pen goes back before the delete, because a pen still selected into a DC must not be
    // deleted.
    SelectObject(dc, oldPen);
    DeleteObject(shadow);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const char* text = objBarState().text;
    TextOut(dc, textX, 0, text, static_cast<int>(std::strlen(text)));
    SetBkMode(dc, oldMode);
}

} // namespace

void objbar_WM_PAINT(HWND objectBar)
{
    if (getGbPrinting()) {
        // Without this the update region would stay and WM_PAINT would keep coming for as long as
        // printing lasts.
        ValidateRect(objectBar, nullptr);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(objectBar, &ps);
    if (dc) {
        RECT rc;
        GetClientRect(objectBar, &rc);
        paintBar(dc, rc, (rc.bottom - rc.top) / 2);
    }
    EndPaint(objectBar, &ps);
}

tagHEADER* objbar_identifyAt(LPSTR buffer, LPARAM point, HDC dc)
{
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (dc) {
        DPtoLP(dc, &at, 1);
    } else {
        HWND display = main_getHWndDisplay();
        HDC own = GetDC(display);
        paint_initDC(own);
        DPtoLP(own, &at, 1);
        ReleaseDC(display, own);
    }
    // Emptied first, so a point that hits no object leaves an empty text behind.
    buffer[0] = '\0';
    tagHEADER* object = graph_identifyObject(at.x, at.y);
    if (object == nullptr)
        return nullptr;
    if (object->type == TYPE_PATH)
        spanConnectionObjectBarText(object, buffer, OBJBAR_TEXT_SIZE);
    else
        fullObjectBarText(object, buffer, OBJBAR_TEXT_SIZE);
    return object;
}

int32_t objbar_showHoveredObject(LPARAM point)
{
    // The bar would show records that a unit of work is still changing.
    if (!undo_inProgressIsEmpty() || !getOKToPaint())
        return 0;
    ObjBarState& s = objBarState();
    // The lookup writes straight into the stored text, even when the object turns out to be the
    // one already shown.
    tagHEADER* object = point == OBJBAR_CLEAR ? nullptr : objbar_identifyAt(s.text, point, nullptr);
    if (object == s.shown)
        return 0;
    s.shown = object;
    if (object == nullptr)
        s.text[0] = '\0';
    HWND bar = main_getHwndObjBar();
    HDC dc = GetDC(bar);
    if (!dc)
        return 0;
    RECT rc;
    GetClientRect(bar, &rc);
    paintBar(dc, rc, (rc.bottom - rc.top - 2) / 2);
    ReleaseDC(bar, dc);
    return 1;
}

void objbar_clear()
{
    ObjBarState& s = objBarState();
    // Forgetting the object as well makes the next hover over it count as a change and paint
    // again.
    s.text[0] = '\0';
    s.shown = nullptr;
    // A null window handle would make InvalidateRect redraw every window, hence the test.
    if (HWND bar = main_getHwndObjBar())
        InvalidateRect(bar, nullptr, TRUE);
}

LPCSTR objbar_text()
{
    return objBarState().text;
}
