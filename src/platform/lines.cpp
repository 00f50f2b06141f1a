// Lines and the mapping values of device contexts.
#include "dc.h"

using namespace plat;

namespace {

template <class T> BOOL replace(HDC hdc, T DeviceContext::*member, T value, T* previous)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->*member;
    dc->*member = value;
    return TRUE;
}

template <class T> BOOL read(HDC hdc, T DeviceContext::*member, T* out)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc || !out)
        return FALSE;
    *out = dc->*member;
    return TRUE;
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return replace(hdc, &DeviceContext::position, POINT{x, y}, previous);
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    return read(hdc, &DeviceContext::position, position);
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc)
        return FALSE;
    const GdiObject* pen = gdi_object(dc->pen);
    RECT line{dc->position.x, dc->position.y, x, y};
    dc_record(hdc, PlatDrawRecord{PLAT_DRAW_LINE, line, "", pen ? pen->color : 0, 0, 0, dc->pen});
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return replace(hdc, &DeviceContext::windowOrg, POINT{x, y}, previous);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin)
{
    return read(hdc, &DeviceContext::windowOrg, origin);
}

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return replace(hdc, &DeviceContext::windowExt, SIZE{cx, cy}, previous);
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE extent)
{
    return read(hdc, &DeviceContext::windowExt, extent);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return replace(hdc, &DeviceContext::viewportOrg, POINT{x, y}, previous);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    return read(hdc, &DeviceContext::viewportOrg, origin);
}

BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return replace(hdc, &DeviceContext::viewportExt, SIZE{cx, cy}, previous);
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE extent)
{
    return read(hdc, &DeviceContext::viewportExt, extent);
}
