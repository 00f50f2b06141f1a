// Created brushes and the description of a brush.
#include <cstring>

#include "dc.h"

using namespace plat;

HBRUSH CreateSolidBrush(COLORREF color)
{
    // Only the low 24 bits, the red, green and blue, are kept.
    return static_cast<HBRUSH>(gdi_create(GdiObject{OBJ_BRUSH, color & 0x00FFFFFF, false}));
}

// Answers for brushes only. A null out asks for the size needed; a buffer smaller than LOGBRUSH
// gets 0 and is not written.
int GetObject(HGDIOBJ object, int size, LPVOID out)
{
    const GdiObject* o = gdi_object(object);
    if (!o || o->type != OBJ_BRUSH)
        return 0;
    if (!out)
        return static_cast<int>(sizeof(LOGBRUSH));
    if (size < static_cast<int>(sizeof(LOGBRUSH)))
        return 0;
    LOGBRUSH b{o->hollow ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID), o->color, 0};
    std::memcpy(out, &b, sizeof b);
    return static_cast<int>(sizeof b);
}
