// Bitmaps as objects.
#include "dc.h"

using namespace plat;

namespace {

constexpr int kMaxSide = 32767;

} // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!dc_require(hdc, "CreateCompatibleBitmap") || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide)
        return nullptr;
    GdiObject bitmap{OBJ_BITMAP, 0, false};
    bitmap.size = SIZE{width, height};
    return gdi_create(std::move(bitmap));
}
