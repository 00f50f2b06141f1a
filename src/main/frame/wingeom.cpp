/*
 * Reads window rectangles on the screen and converts them to client coordinates where a caller or
 * MoveWindow needs them.
 */
#include "wingeom.h"

#include "di/genwin.h"

RECT wingeom_windowRect(HWND hwnd)
{
    // Zeroed, so that a failed GetWindowRect gives an empty rectangle.
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT wingeom_rectInParent(HWND hwnd)
{
    RECT r = wingeom_windowRect(hwnd);
    // A dialog is placed on the screen: its owner, which GetParent gives,
    // has no say in its coordinates.
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        gen_rcScreenToClient(GetParent(hwnd), &r);
    return r;
}

RECT wingeom_childRect(HWND hwnd, HWND child)
{
    RECT r = wingeom_windowRect(child);
    gen_rcScreenToClient(hwnd, &r);
    return r;
}

RECT wingeom_dlgItemRect(HWND hwnd, int id)
{
    return wingeom_childRect(hwnd, GetDlgItem(hwnd, id));
}

void wingeom_move(HWND hwnd, int x, int y, int width, int height)
{
    MoveWindow(hwnd, x, y, width, height, FALSE);
}

void wingeom_moveTo(HWND hwnd, int x, int y)
{
    const RECT r = wingeom_windowRect(hwnd);
    wingeom_move(hwnd, x, y, r.right - r.left, r.bottom - r.top);
}

void wingeom_setSize(HWND hwnd, int width, int height)
{
    // MoveWindow takes a child's position in its parent's client coordinates; with the screen
    // position the child would jump when it is resized.
    const RECT r = wingeom_rectInParent(hwnd);
    wingeom_move(hwnd, r.left, r.top, width, height);
}
