// Created brushes.
#include "dc.h"

using namespace plat;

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
