// Bitmaps as objects.
#include "dc.h"

using namespace plat;

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!dc_require(hdc, "CreateCompatibleBitmap"))
        return nullptr;
    GdiObject bitmap{OBJ_BITMAP, 0, false};
    // The surface is allocated before the handle is created, so a failure returns null with the
    // error set and no handle left behind.
    if (!surface_allocate(bitmap.surface, width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bitmap.size = SIZE{width, height};
    return gdi_create(std::move(bitmap));
}
