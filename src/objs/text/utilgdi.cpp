// The older drawing calls, over the platform's current ones.
#include "objs/utilwin.h"

#include <plat/gdi.h>

namespace {

// Puts x in the low half and y in the high half. Going through uint32_t keeps the sign of x out of
// y's half: x = -1, y = 2 gives 0x00000002FFFFFFFF.
uint64_t packed(LONG x, LONG y)
{
    return uint64_t{static_cast<uint32_t>(x)} | (uint64_t{static_cast<uint32_t>(y)} << 32);
}

// The setter is a template argument, so one body serves both origins. The result is the previous
// origin, not the new one.
template <BOOL (*Set)(HDC, int, int, LPPOINT)> uint64_t setPoint(HDC dc, int32_t x, int32_t y)
{
    POINT previous{0, 0};
    Set(dc, x, y, &previous);
    return packed(previous.x, previous.y);
}

// Same as setPoint, for calls that report a SIZE.
template <BOOL (*Set)(HDC, int, int, LPSIZE)> uint64_t setSize(HDC dc, int32_t x, int32_t y)
{
    SIZE previous{0, 0};
    Set(dc, x, y, &previous);
    return packed(previous.cx, previous.cy);
}

} // namespace

BOOL MoveTo(HDC dc, int32_t x, int32_t y)
{
    return MoveToEx(dc, x, y, nullptr);
}

// Draws the right and bottom edges at x + width and y + height themselves: x = 10 and width = 5
// use columns 10 and 15. The current position ends where it began, at x, y.
void DrawRectWithLines(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height)
{
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + width, y);
    LineTo(dc, x + width, y + height);
    LineTo(dc, x, y + height);
    LineTo(dc, x, y);
}

uint64_t SetWindowOrg(HDC dc, int32_t x, int32_t y)
{
    return setPoint<SetWindowOrgEx>(dc, x, y);
}

uint64_t SetWindowExt(HDC dc, int32_t x, int32_t y)
{
    return setSize<SetWindowExtEx>(dc, x, y);
}

uint64_t SetViewportOrg(HDC dc, int32_t x, int32_t y)
{
    return setPoint<SetViewportOrgEx>(dc, x, y);
}

uint64_t SetViewportExt(HDC dc, int32_t x, int32_t y)
{
    return setSize<SetViewportExtEx>(dc, x, y);
}

uint64_t GetWindowOrg(HDC dc)
{
    POINT p{0, 0};
    GetWindowOrgEx(dc, &p);
    return packed(p.x, p.y);
}

uint64_t GetWindowExt(HDC dc)
{
    SIZE s{0, 0};
    GetWindowExtEx(dc, &s);
    return packed(s.cx, s.cy);
}

uint64_t GetViewportOrg(HDC dc)
{
    POINT p{0, 0};
    GetViewportOrgEx(dc, &p);
    return packed(p.x, p.y);
}

uint64_t GetViewportExt(HDC dc)
{
    SIZE s{0, 0};
    GetViewportExtEx(dc, &s);
    return packed(s.cx, s.cy);
}
