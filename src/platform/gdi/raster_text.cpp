// Text drawn in the built-in font's glyphs.
#include "raster.h"

namespace plat {

namespace {

// Whether the glyph of `ch` inks pixel (x, y) of a cell of advance a and
// height c.
bool ink(unsigned char ch, int x, int y, int a, int c)
{
    BYTE row = plat_fontGlyphRow(ch, y * 16 / c);
    return (row >> (7 - x * 8 / a)) & 1;
}

} // namespace

void raster_text(Canvas& c, const PlatDrawRecord& r)
{
    const RECT& box = r.deviceRect;
    if (r.bkMode == OPAQUE)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                c.put(x, y, r.bkColor);
    int cell = r.font.height;
    int advance = plat_fontAdvance(cell);
    bool rotated = r.font.escapement == 2700;
    bool bold = r.font.weight >= 600;
    for (size_t i = 0; i < r.text.size(); ++i) {
        auto ch = static_cast<unsigned char>(r.text[i]);
        int left = static_cast<int>(i) * advance;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < advance; ++x) {
                if (!ink(ch, x, y, advance, cell) && !(bold && x > 0 && ink(ch, x - 1, y, advance, cell)))
                    continue;
                // Turned a quarter clockwise, the text runs down its box.
                if (rotated)
                    c.put(box.right - 1 - y, box.top + left + x, r.color);
                else
                    c.put(box.left + left + x, box.top + y, r.color);
            }
    }
}

} // namespace plat
