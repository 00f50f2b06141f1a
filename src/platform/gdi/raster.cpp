// The raster's dispatch, its pixel combination, pixels and block transfers.
#include "raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat {

namespace {

bool g_rasterOn = true;

} // namespace

uint32_t Canvas::rop2Of(uint32_t dest, COLORREF pen, int rop2)
{
    uint32_t d = dest & 0x00FFFFFFu;
    uint32_t p = pen & 0x00FFFFFFu;
    switch (rop2) {
    case R2_XORPEN:
        return kOpaque | (p ^ d);
    case R2_NOTXORPEN:
        return kOpaque | (~(p ^ d) & 0x00FFFFFFu);
    case R2_NOT:
        return kOpaque | (~d & 0x00FFFFFFu);
    default:
        return kOpaque | p;
    }
}

bool Canvas::rop2Sets(int rop2)
{
    return rop2 != R2_XORPEN && rop2 != R2_NOTXORPEN && rop2 != R2_NOT;
}

namespace {

// A raster operation's truth table (bits 16 to 23), indexed by source x 2
// + destination (the pattern bit is 0), applied to all bits at once.
uint32_t ropOf(uint32_t source, uint32_t dest, DWORD rop)
{
    uint32_t table = (rop >> 16) & 0xFF;
    if (table == 0xCC) // the source as it is, most blits' operation
        return kOpaque | (source & 0x00FFFFFFu);
    uint32_t out = 0;
    for (int index = 0; index < 4; ++index) {
        if (!((table >> index) & 1u))
            continue;
        uint32_t s = (index & 2) ? source : ~source;
        uint32_t d = (index & 1) ? dest : ~dest;
        out |= s & d;
    }
    return kOpaque | (out & 0x00FFFFFFu);
}

// Sets the pixels from `from` to `to` - 1: the first one, then copies of
// what is set over lengths that double, as the C library's copy stores many
// pixels at a time where the compiler's loop stored one.
void fillPixels(uint32_t* from, uint32_t* to, uint32_t pixel)
{
    const size_t count = static_cast<size_t>(to - from);
    if (count == 0)
        return;
    *from = pixel;
    for (size_t done = 1; done < count;) {
        const size_t more = std::min(done, count - done);
        std::memcpy(from + done, from, more * sizeof *from);
        done += more;
    }
}

void blit(Canvas& c, const PlatDrawRecord& r)
{
    // The source part first: source and destination may be one surface.
    Surface part = raster_blitSource(r);
    const int left = r.deviceRect.left;
    for (int y = 0; y < part.height; ++y) {
        // The source row found once: per pixel its place was computed again,
        // as the pixels written might have been the source's.
        const uint32_t* from = part.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(part.width);
        c.eachInRow(r.deviceRect.top + y, left, left + part.width, [&](int x, uint32_t& pixel) {
            if (uint32_t source = from[x - left])
                pixel = ropOf(source, pixel, r.rop);
        });
    }
}

} // namespace

Canvas::Canvas(Surface& surface, const DcState& state, const PlatDrawRecord& r)
    : surface_(surface), clip_(state.clipped ? &state.clip : nullptr), gray_(r.gray)
{
    box_ = RECT{std::max(0, r.clip.left), std::max(0, r.clip.top), std::min(surface.width, r.clip.right),
                std::min(surface.height, r.clip.bottom)};
}

bool Canvas::allowed(int x, int y) const
{
    if (x < box_.left || y < box_.top || x >= box_.right || y >= box_.bottom)
        return false;
    if (gray_ && ((x + y) & 1))
        return false;
    return !clip_ || rgn_contains(*clip_, x, y);
}

void Canvas::put(int x, int y, COLORREF color)
{
    if (allowed(x, y))
        surface_.at(x, y) = opaque(color);
}

void Canvas::mix(int x, int y, COLORREF color, int coverage)
{
    if (!allowed(x, y))
        return;
    uint32_t& pixel = surface_.at(x, y);
    uint32_t out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t over = (color >> shift) & 0xFF;
        uint32_t under = (pixel >> shift) & 0xFF;
        out |= ((over * coverage + under * (255 - coverage) + 127) / 255) << shift;
    }
    pixel = out;
}

void Canvas::fillRow(int y, int x0, int x1, uint32_t pixel)
{
    if (gray_) {
        eachInRow(y, x0, x1, [&](int, uint32_t& p) { p = pixel; });
        return;
    }
    eachSpanInRow(y, x0, x1, [&](int from, int to) { fillPixels(row(y) + from, row(y) + to, pixel); });
}

void Canvas::combine(int x, int y, COLORREF color, int rop2)
{
    if (allowed(x, y))
        surface_.at(x, y) = rop2Of(surface_.at(x, y), color, rop2);
}

void Canvas::combineSet(std::vector<POINT>& pixels, COLORREF color, int rop2)
{
    raster_normalize(pixels);
    for (const POINT& p : pixels)
        combine(p.x, p.y, color, rop2);
}

void raster_normalize(std::vector<POINT>& pixels)
{
    // A pen's pixels come a segment at a time, each in its own order, and
    // lie in rows fewer than they are: counted into their rows, only each
    // row's few pixels are sorted, not the whole set (every outline drawn).
    const auto [low, high] =
        std::minmax_element(pixels.begin(), pixels.end(), [](const POINT& a, const POINT& b) { return a.y < b.y; });
    const size_t rows = pixels.empty() ? 0 : static_cast<size_t>(static_cast<int64_t>(high->y) - low->y) + 1;
    if (rows > pixels.size() || rows < 2) {
        std::sort(pixels.begin(), pixels.end(), RasterBefore{});
    } else {
        const int top = low->y;
        std::vector<size_t> start(rows + 1, 0);
        for (const POINT& p : pixels)
            ++start[static_cast<size_t>(p.y - top) + 1];
        for (size_t r = 1; r <= rows; ++r)
            start[r] += start[r - 1];
        std::vector<POINT> sorted(pixels.size());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const POINT& p : pixels)
            sorted[next[static_cast<size_t>(p.y - top)]++] = p;
        for (size_t r = 0; r < rows; ++r)
            std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(start[r]),
                      sorted.begin() + static_cast<std::ptrdiff_t>(start[r + 1]),
                      [](const POINT& a, const POINT& b) { return a.x < b.x; });
        pixels.swap(sorted);
    }
    pixels.erase(std::unique(pixels.begin(), pixels.end(),
                             [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }),
                 pixels.end());
}

Surface raster_blitSource(const PlatDrawRecord& r)
{
    Surface part;
    DeviceContext* source = dc_get(r.source);
    Surface* from = source ? dc_surface(*source) : nullptr;
    if (!from)
        return part;
    part.width = r.deviceRect.right - r.deviceRect.left;
    part.height = r.deviceRect.bottom - r.deviceRect.top;
    part.pixels.assign(static_cast<size_t>(part.width) * static_cast<size_t>(part.height), 0);
    // Each row's part inside the source copied as one run.
    const POINT at = r.device[2];
    const int64_t x0 = std::max<int64_t>(0, -static_cast<int64_t>(at.x));
    const int64_t x1 = std::min<int64_t>(part.width, static_cast<int64_t>(from->width) - at.x);
    for (int y = 0; y < part.height && x0 < x1; ++y) {
        const int64_t sy = static_cast<int64_t>(at.y) + y;
        if (sy < 0 || sy >= from->height)
            continue;
        const uint32_t* run = &from->at(static_cast<int>(at.x + x0), static_cast<int>(sy));
        std::copy(run, run + (x1 - x0), &part.at(static_cast<int>(x0), y));
    }
    return part;
}

void raster_draw(DeviceContext& dc, const PlatDrawRecord& r)
{
    if (!g_rasterOn)
        return;
    Surface* surface = dc_surface(dc);
    if (!surface)
        return;
    Canvas c(*surface, dc.state, r);
    switch (r.op) {
    case PLAT_DRAW_TEXT:
        raster_text(c, r);
        break;
    case PLAT_DRAW_FILL: {
        // Only the part inside the drawing's box can change a pixel: a
        // rectangle far larger than the surface costs no more than the box.
        const RECT& box = c.box();
        const bool solid = !r.brush.patterned;
        const uint32_t color = Canvas::opaque(r.brush.color);
        for (int y = std::max(r.deviceRect.top, box.top); y < std::min(r.deviceRect.bottom, box.bottom); ++y) {
            if (solid)
                c.fillRow(y, r.deviceRect.left, r.deviceRect.right, color);
            else
                c.eachInRow(y, r.deviceRect.left, r.deviceRect.right, [&](int x, uint32_t& pixel) {
                    pixel = Canvas::opaque(gdi_brushColorAt(r.brush, x, y, r.textColor, r.bkColor));
                });
        }
        break;
    }
    case PLAT_DRAW_LINE:
    case PLAT_DRAW_POLYLINE:
        raster_line(c, r);
        break;
    case PLAT_DRAW_POLYGON:
    case PLAT_DRAW_RECTANGLE:
    case PLAT_DRAW_ELLIPSE:
    case PLAT_DRAW_ARC:
        raster_shape(c, r);
        break;
    case PLAT_DRAW_PIXEL:
        c.put(r.device[0].x, r.device[0].y, r.color);
        break;
    case PLAT_DRAW_BLIT:
        blit(c, r);
        break;
    }
}

bool raster_isOn()
{
    return g_rasterOn;
}

} // namespace plat

using namespace plat;

void plat_setRaster(bool on)
{
    g_rasterOn = on;
}
