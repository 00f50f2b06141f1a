// Created pens.
#include "dc.h"

using namespace plat;

// Checks style and width before any pen object is made; the indirect form passes through the same
// checks.
HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_DASHDOT && style != PS_NULL)
        return nullptr;
    if (width < 0)
        return nullptr;
    // The mask drops the colour's top byte: 0x02112233 is kept as 0x00112233.
    GdiObject pen{OBJ_PEN, color & 0x00FFFFFF, style == PS_NULL};
    pen.penStyle = style;
    pen.penWidth = width;
    return gdi_create(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
        return nullptr;
    // Only x carries the width; y is ignored.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}
