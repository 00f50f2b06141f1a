// Created brushes.
#include <algorithm>

#include "dc.h"

using namespace plat;

namespace plat {

PlatBrushState gdi_brushState(const GdiObject& brush)
{
    PlatBrushState state{brush.color, brush.hollow, brush.hatch};
    state.patterned = brush.patterned;
    std::copy(std::begin(brush.pattern), std::end(brush.pattern), std::begin(state.pattern));
    return state;
}

COLORREF gdi_brushColorAt(const PlatBrushState& brush, int x, int y, COLORREF textColor, COLORREF bkColor)
{
    if (!brush.patterned)
        return brush.color;
    const BYTE row = brush.pattern[((y % 8) + 8) % 8];
    const int bit = 7 - ((x % 8) + 8) % 8;
    return (row >> bit & 1) != 0 ? bkColor : textColor;
}

} // namespace plat

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(gdi_create(GdiObject{OBJ_BRUSH, color & 0x00FFFFFF, false}));
}

HBRUSH CreateHatchBrush(int style, COLORREF color)
{
    if (style != HS_DIAGCROSS)
        return nullptr;
    GdiObject brush{OBJ_BRUSH, color & 0x00FFFFFF, false};
    brush.hatch = style;
    return static_cast<HBRUSH>(gdi_create(std::move(brush)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    const GdiObject* source = gdi_require(bitmap, OBJ_BITMAP, "CreatePatternBrush");
    if (!source)
        return nullptr;
    if (source->surface.width < 8 || source->surface.height < 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject brush{OBJ_BRUSH, 0, false};
    brush.patterned = true;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((source->surface.at(x, y) & 0x00FFFFFFu) != 0)
                brush.pattern[y] = static_cast<BYTE>(brush.pattern[y] | 0x80u >> x);
    return static_cast<HBRUSH>(gdi_create(std::move(brush)));
}
