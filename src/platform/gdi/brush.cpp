// Created brushes.
#include "dc.h"

using namespace plat;

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(gdi_create(GdiObject{OBJ_BRUSH, color & 0x00FFFFFF, false}));
}
