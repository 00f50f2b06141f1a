/*
 * Creates an 8-point Courier New font from the stock GUI font's attributes; the caller must free
 * it with DeleteObject.
 */
#include "main/fixedfont.h"

#include <plat/text.h>

namespace {

constexpr int kFixedFontPoints = 8;

} // namespace

HFONT fixedfont_create()
{
    LOGFONT font = {};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    HDC screen = GetDC(nullptr);
    // Negative means character height: at 96 dots per inch, 8 * 96 / 72 gives -10.
    font.lfHeight = -(kFixedFontPoints * GetDeviceCaps(screen, LOGPIXELSY) / 72);
    ReleaseDC(nullptr, screen);
    font.lfWidth = 0;
    font.lfWeight = FW_MEDIUM;
    font.lfItalic = 0;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyn(font.lfFaceName, "Courier New", LF_FACESIZE);
    return CreateFontIndirect(&font);
}
