// Bitmaps as objects.
#include "dc.h"

using namespace plat;

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!dc_require(hdc, "CreateCompatibleBitmap"))
        return nullptr;
    GdiObject bitmap{OBJ_BITMAP, 0, false};
    if (!surface_allocate(bitmap.surface, width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bitmap.size = SIZE{width, height};
    return gdi_create(std::move(bitmap));
}

// Accepts monochrome bitmaps only and expands each bit to a full pixel.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || bitsPerPixel != 1 || width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject bitmap{OBJ_BITMAP, 0, false};
    if (!surface_allocate(bitmap.surface, width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const auto* rows = static_cast<const BYTE*>(bits);
    // Each row of the source is padded to 16 bits: 16 pixels take 2 bytes, 17 take 4.
    const size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte, so x = 10 is read from byte 1,
            // shifted right by 5. With null bits every pixel counts as clear.
            const bool set =
                rows && (rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x) / 8] >> (7 - x % 8) & 1) != 0;
            bitmap.surface.at(x, y) = set ? kWhitePixel : kOpaque;
        }
    bitmap.size = SIZE{width, height};
    return gdi_create(std::move(bitmap));
}

namespace plat {

HBITMAP gdi_bitmapOf(int width, int height, const std::vector<COLORREF>& pixels)
{
    GdiObject bitmap{OBJ_BITMAP, 0, false};
    // The pixels must fill width * height exactly; a mismatch fails like a lack of memory.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        !surface_allocate(bitmap.surface, width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The top byte of each colour is replaced by the opaque mark.
    for (size_t i = 0; i < pixels.size(); ++i)
        bitmap.surface.pixels[i] = kOpaque | (pixels[i] & 0x00FFFFFFu);
    bitmap.size = SIZE{width, height};
    return gdi_create(std::move(bitmap));
}

// A tick of two strokes, two pixels wide, in the check mark's box.
HBITMAP gdi_checkMark()
{
    LONG size = GetMenuCheckMarkDimensions();
    int width = LOWORD(size);
    int height = HIWORD(size);
    // The tick is drawn in black on an all-white ground.
    HBITMAP mark = gdi_bitmapOf(width, height, std::vector<COLORREF>(static_cast<size_t>(width) * height, 0xFFFFFF));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mark);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // In a box of 16 by 16 the points are (3, 8), (7, 12) and (13, 4).
    const POINT tick[] = {
        {width * 3 / 16, height / 2}, {width * 7 / 16, height * 3 / 4}, {width * 13 / 16, height / 4}};
    Polyline(dc, tick, 3);
    // The old pen goes back before the new one is deleted, so the context never holds a deleted
    // pen.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The bitmap passes to the caller, who has to delete it.
    return mark;
}

} // namespace plat
