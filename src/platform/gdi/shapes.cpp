// Shapes, fills, pixels and block transfers.
#include <algorithm>

#include "dc.h"

namespace plat {

// Turns drawing calls into records and passes them to dc_record. Each record holds the caller's
// points, the same points mapped to device pixels, and a box in both systems. Line and outline
// shapes go through dc_recordShape, while fills, pixels, transfers and focus frames fill in their
// own records. Handles are checked before a record is begun, so a refused call records nothing.
// GetPixel is the exception that reads the surface instead of recording.
RECT dc_box(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

// Reads the first point before looping, so the list must not be empty. Right and bottom are the
// largest coordinates themselves, not one past them.
RECT bounds(const std::vector<POINT>& points)
{
    RECT r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Keeps the order, so device[i] is always the mapped points[i]; dc_recordShape picks its corners
// by index.
std::vector<POINT> mapped(const DcState& s, const std::vector<POINT>& points)
{
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const POINT& p : points)
        out.push_back(dc_toDevice(s, p));
    return out;
}

BOOL recordBox(HDC hdc, PlatDrawOp op, int left, int top, int right, int bottom, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc)
        return FALSE;
    dc_recordShape(hdc, *dc, op, {POINT{left, top}, POINT{right, bottom}});
    return TRUE;
}

BOOL recordPoints(HDC hdc, PlatDrawOp op, const POINT* points, int count, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    // At least two points are required, which also meets the need of bounds for a non-empty list.
    if (!dc || !points || count < 2)
        return FALSE;
    dc_recordShape(hdc, *dc, op, std::vector<POINT>(points, points + count));
    return TRUE;
}

} // namespace

void dc_recordShape(HDC hdc, const DeviceContext& dc, PlatDrawOp op, std::vector<POINT> points)
{
    PlatDrawRecord r = dc_newRecord(hdc, dc, op);
    bool twoPoint = op == PLAT_DRAW_LINE || op == PLAT_DRAW_RECTANGLE || op == PLAT_DRAW_ELLIPSE || op == PLAT_DRAW_ARC;
    // Two-point shapes keep their corners as given, so left may exceed right here. An arc carries
    // four points, but only the first two span its box; the start and end points may lie far
    // outside and must not widen it.
    r.rect = twoPoint ? RECT{points[0].x, points[0].y, points[1].x, points[1].y} : bounds(points);
    r.color = r.pen.color;
    r.object = dc.state.pen;
    r.device = mapped(dc.state, points);
    r.deviceRect = op == PLAT_DRAW_ARC ? dc_box(r.device[0], r.device[1]) : bounds(r.device);
    // Moved only now, because the rectangle and the device points above are worked out from this
    // list.
    r.points = std::move(points);
    dc_record(hdc, std::move(r));
}

} // namespace plat

using namespace plat;

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    DeviceContext* dc = dc_require(hdc, "FillRect");
    const GdiObject* o = gdi_require(brush, OBJ_BRUSH, "FillRect");
    if (!dc || !rect || !o)
        return 0;
    // A hollow brush paints nothing, yet the call counts as a success.
    if (o->hollow)
        return 1;
    PlatDrawRecord r = dc_newRecord(hdc, *dc, PLAT_DRAW_FILL);
    r.rect = *rect;
    r.color = o->color;
    r.object = brush;
    r.brush = gdi_brushState(*o);
    // Must follow the copy of the brush state, which would otherwise put the brush's own hatch
    // back.
    r.brush.hatch = -1;
    r.points = {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}};
    r.device = {dc_toDevice(dc->state, r.points[0]), dc_toDevice(dc->state, r.points[1])};
    // Sorted again after mapping, since the mapping or the caller may have the corners the other
    // way round.
    r.deviceRect = dc_box(r.device[0], r.device[1]);
    dc_record(hdc, std::move(r));
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return recordBox(hdc, PLAT_DRAW_RECTANGLE, left, top, right, bottom, "Rectangle");
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return recordBox(hdc, PLAT_DRAW_ELLIPSE, left, top, right, bottom, "Ellipse");
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    return recordPoints(hdc, PLAT_DRAW_POLYGON, points, count, "Polygon");
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    return recordPoints(hdc, PLAT_DRAW_POLYLINE, points, count, "Polyline");
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    DeviceContext* dc = dc_require(hdc, "Arc");
    if (!dc)
        return FALSE;
    dc_recordShape(hdc, *dc, PLAT_DRAW_ARC,
                   {POINT{left, top}, POINT{right, bottom}, POINT{xStart, yStart}, POINT{xEnd, yEnd}});
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = dc_require(hdc, "SetPixel");
    if (!dc)
        return CLR_INVALID;
    PlatDrawRecord r = dc_newRecord(hdc, *dc, PLAT_DRAW_PIXEL);
    r.rect = RECT{x, y, x + 1, y + 1};
    r.color = color & 0x00FFFFFF;
    r.points = {POINT{x, y}};
    r.device = {dc_toDevice(dc->state, r.points[0])};
    // Built from the mapped point rather than a mapped rectangle, so the pixel covers exactly one
    // device pixel whatever the scale.
    r.deviceRect = RECT{r.device[0].x, r.device[0].y, r.device[0].x + 1, r.device[0].y + 1};
    dc_record(hdc, std::move(r));
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = dc_require(hdc, "GetPixel");
    Surface* surface = dc ? dc_surface(*dc) : nullptr;
    if (!surface)
        return CLR_INVALID;
    POINT p = dc_toDevice(dc->state, POINT{x, y});
    // Surface pixels carry alpha 255 on top. Masking it off yields a plain COLORREF and keeps
    // white, stored as 0xFFFFFFFF, from reading as CLR_INVALID.
    return surface->contains(p.x, p.y) ? surface->at(p.x, p.y) & 0x00FFFFFFu : CLR_INVALID;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    DeviceContext* dc = dc_require(dest, "BitBlt");
    DeviceContext* src = dc_require(source, "BitBlt");
    // Just these three raster operations are accepted; any other fails before a record is made.
    if (!dc || !src || (rop != SRCCOPY && rop != SRCAND && rop != SRCINVERT))
        return FALSE;
    PlatDrawRecord r = dc_newRecord(dest, *dc, PLAT_DRAW_BLIT);
    r.rect = RECT{x, y, x + width, y + height};
    r.points = {POINT{x, y}, POINT{x + width, y + height}, POINT{xSource, ySource}};
    // The third point belongs to the source and is mapped with the source's state, the other two
    // with the destination's. Only the source origin is kept, as the extent comes from the
    // destination corners.
    r.device = {dc_toDevice(dc->state, r.points[0]), dc_toDevice(dc->state, r.points[1]),
                dc_toDevice(src->state, r.points[2])};
    r.deviceRect = dc_box(r.device[0], r.device[1]);
    r.source = source;
    r.rop = rop;
    dc_record(dest, std::move(r));
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, LPCRECT rect)
{
    DeviceContext* dc = dc_require(hdc, "DrawFocusRect");
    if (!dc || !rect)
        return FALSE;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    // An empty rectangle has no frame to draw, and that is still a success.
    if (width <= 0 || height <= 0)
        return TRUE;
    // Each run starts on a pixel of the checkerboard and stops before the
    // next side's pixels, so that no pixel is inverted twice.
    const auto run = [hdc, dc](POINT from, POINT to) {
        if (from.x == to.x && from.y == to.y)
            return;
        PlatDrawRecord r = dc_newRecord(hdc, *dc, PLAT_DRAW_POLYLINE);
        // Replaces the pen and mode taken from the context, so the frame looks the same whatever
        // is selected. Inverting also means that drawing the same frame again removes it.
        r.pen = PlatPenState{PS_DOT, 1, RGB(0, 0, 0)};
        r.rop2 = R2_NOT;
        r.points = {from, to};
        r.device = {dc_toDevice(dc->state, from), dc_toDevice(dc->state, to)};
        r.rect = RECT{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        r.deviceRect = dc_box(r.device[0], r.device[1]);
        r.color = r.pen.color;
        dc_record(hdc, std::move(r));
    };
    const RECT& b = *rect;
    run(POINT{b.left, b.top}, POINT{b.right, b.top});
    if (height > 1) {
        // The checkerboard holds pixels whose offsets from the top left corner add up to an even
        // number. With height 4 the bottom row is at offset 3, so the run starts at column 1, as 1
        // + 3 is even.
        const int start = b.left + (height - 1) % 2;
        if (start < b.right)
            run(POINT{start, b.bottom - 1}, POINT{b.right, b.bottom - 1});
    }
    // Offset 0 belongs to the top side and offset 1 is off the board in the left column, so that
    // side starts at 2. The right column starts at 1 when its own offset is odd, as with width 4,
    // else at 2. Both stop before the bottom row, and a width of 1 has no separate right side.
    if (height > 2) {
        if (b.top + 2 < b.bottom - 1)
            run(POINT{b.left, b.top + 2}, POINT{b.left, b.bottom - 1});
        const int start = b.top + ((width - 1) % 2 == 1 ? 1 : 2);
        if (width > 1 && start < b.bottom - 1)
            run(POINT{b.right - 1, start}, POINT{b.right - 1, b.bottom - 1});
    }
    return TRUE;
}
