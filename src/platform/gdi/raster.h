// The raster under the recording device contexts: records drawn onto
// surfaces by the rules in plat/gdi.h.
#pragma once

#include <algorithm>
#include <vector>

#include "dc.h"

namespace plat {

// Draws the record onto its DC's surface, unless rasterising is off.
void raster_draw(DeviceContext& dc, const PlatDrawRecord& r);
// Whether rasterising is on (plat_setRaster).
bool raster_isOn();

// One drawing's view of a surface: what it may touch and how it combines.
class Canvas {
public:
    Canvas(Surface& surface, const DcState& state, const PlatDrawRecord& r);
    bool allowed(int x, int y) const;
    // Sets a pixel as it is (no ROP2).
    void put(int x, int y, COLORREF color);
    // Mixes `color` into a pixel by a coverage of 0 .. 255 (no ROP2).
    void mix(int x, int y, COLORREF color, int coverage);
    // Combines a pixel with `color` by the ROP2.
    void combine(int x, int y, COLORREF color, int rop2);
    // Combines each pixel of the set once (the set is sorted and made unique).
    void combineSet(std::vector<POINT>& pixels, COLORREF color, int rop2);
    const RECT& box() const { return box_; }
    // Calls fn(x, pixel) for each pixel of row y from x0 to x1 - 1 that the
    // drawing may touch, in x order: the box, the gray mask and the clip are
    // looked at once a row, where allowed() looks at them once a pixel.
    template <class Fn> void eachInRow(int y, int x0, int x1, Fn fn);
    // Sets the pixels of row y from x0 to x1 - 1 that the drawing may touch
    // to `pixel`: a run at a time where no gray mask skips every other.
    void fillRow(int y, int x0, int x1, uint32_t pixel);
    // A pixel set as it is, and combined by a ROP2.
    static uint32_t opaque(COLORREF color) { return kOpaque | (color & 0x00FFFFFFu); }
    static uint32_t rop2Of(uint32_t dest, COLORREF color, int rop2);
    // Whether the ROP2 sets the colour as it is, whatever the pixel was.
    static bool rop2Sets(int rop2);

private:
    // Calls span(from, to) for each run of row y from x0 to x1 - 1 inside
    // the box and the clip, in x order.
    template <class Fn> void eachSpanInRow(int y, int x0, int x1, Fn span);
    uint32_t* row(int y)
    {
        return surface_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(surface_.width);
    }

    Surface& surface_;
    const Region* clip_;
    RECT box_;
    bool gray_;
};

template <class Fn> void Canvas::eachSpanInRow(int y, int x0, int x1, Fn span)
{
    if (y < box_.top || y >= box_.bottom)
        return;
    x0 = std::max(x0, static_cast<int>(box_.left));
    x1 = std::min(x1, static_cast<int>(box_.right));
    if (!clip_) {
        if (x0 < x1)
            span(x0, x1);
        return;
    }
    if (const std::vector<Span>* spans = rgn_rowSpans(*clip_, y))
        for (const Span& s : *spans) {
            const int from = std::max(x0, s.x0);
            const int to = std::min(x1, s.x1);
            if (from < to)
                span(from, to);
        }
}

template <class Fn> void Canvas::eachInRow(int y, int x0, int x1, Fn fn)
{
    eachSpanInRow(y, x0, x1, [&](int from, int to) {
        uint32_t* pixels = row(y);
        // Under the gray mask only the pixels of even x + y are drawn.
        const int step = gray_ ? 2 : 1;
        for (int x = gray_ && ((from + y) & 1) ? from + 1 : from; x < to; x += step)
            fn(x, pixels[x]);
    });
}

// The order of a sorted pixel set: by row, then column (an object, so that
// the sorts and searches inline it).
struct RasterBefore {
    bool operator()(const POINT& a, const POINT& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
// Sorts a pixel set by row, then column, without repeats.
void raster_normalize(std::vector<POINT>& pixels);

// The on and off lengths of a pen style's pattern (times the pen's width,
// starting with on); 0 for a solid pen.
int raster_penPattern(int style, const int*& lengths);
// The source pixels of a blit, the size of its destination: alpha 0 where
// the source has none.
Surface raster_blitSource(const PlatDrawRecord& r);

// The strokes and shapes (raster_shapes.cpp) and text (raster_text.cpp).
void raster_line(Canvas& c, const PlatDrawRecord& r);
void raster_shape(Canvas& c, const PlatDrawRecord& r);
void raster_text(Canvas& c, const PlatDrawRecord& r);

} // namespace plat
