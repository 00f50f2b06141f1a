// Text drawn from the outline font's glyphs, their coverage mixing the text
// colour into what lies beneath.
#include "outline.h"
#include "raster.h"

namespace plat {

void raster_text(Canvas& c, const PlatDrawRecord& r)
{
    const RECT& box = r.deviceRect;
    if (r.bkMode == OPAQUE)
        for (int y = box.top; y < box.bottom; ++y)
            c.fillRow(y, box.left, box.right, Canvas::opaque(r.bkColor));
    std::shared_ptr<OutlineSize> size = outline_size(r.font);
    bool rotated = r.font.escapement == 2700;
    int pen = 0;
    for (unsigned char ch : r.text) {
        const OutlineGlyph& g = size->glyph(ch);
        for (int gy = 0; gy < g.rows; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                int coverage = g.coverage[static_cast<size_t>(gy) * g.width + gx];
                if (coverage == 0)
                    continue;
                // Along the text and down from the cell's top.
                int along = pen + g.left + gx;
                int down = r.font.ascent - g.top + gy;
                // Turned a quarter clockwise, the text runs down its box.
                int x = rotated ? box.right - 1 - down : box.left + along;
                int y = rotated ? box.top + along : box.top + down;
                c.mix(x, y, r.color, coverage);
            }
        pen += size->advance(ch);
    }
}

} // namespace plat
