// The raster under the recording device contexts: records drawn onto
// surfaces by the rules in plat/gdi.h.
#pragma once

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
    // Combines a source pixel with the pixel by a block transfer's operation.
    void transfer(int x, int y, uint32_t source, DWORD rop);
    // Combines each pixel of the set once (the set is sorted and made unique).
    void combineSet(std::vector<POINT>& pixels, COLORREF color, int rop2);
    const RECT& box() const { return box_; }

private:
    Surface& surface_;
    const Region* clip_;
    RECT box_;
    bool gray_;
};

// Sorts a pixel set by row, then column, without repeats.
void raster_normalize(std::vector<POINT>& pixels);
// Whether a sorted pixel set holds the pixel.
bool raster_holds(const std::vector<POINT>& sorted, int x, int y);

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
