// Lines from the current position.
#include "dc.h"

using namespace plat;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    DeviceContext* dc = dc_require(hdc, "MoveToEx");
    if (!dc)
        return FALSE;
    // The old position is handed out before it is replaced; `previous` may be null.
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    DeviceContext* dc = dc_require(hdc, "GetCurrentPositionEx");
    if (!dc || !position)
        return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = dc_require(hdc, "LineTo");
    if (!dc)
        return FALSE;
    // Each line starts where the last call ended, so moving to (0, 0) and drawing to (10, 0) and
    // (10, 5) gives two joined lines.
    POINT from = dc->state.position;
    dc_recordShape(hdc, *dc, PLAT_DRAW_LINE, {from, POINT{x, y}});
    dc->state.position = POINT{x, y};
    return TRUE;
}
