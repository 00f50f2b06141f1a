/*
 * Builds GDI fonts for numbered text classes, decides whether a text height can be read, and
 * writes rows of text shrunk or shortened to fit a box. Class heights come first;
 * drawtext_initFonts then makes a regular and a small-zoom font from them, and
 * drawtext_selectClassFont picks between the two. On screen, legibility rests on a probe that
 * draws a letter into a bitmap and counts its rows, with the result cached per height. Heights,
 * fonts, font zoom and cache are file-level state shared by these functions.
 */
#include "graf/drawtext.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "graf/graf.h"
#include "graf/pgparams.h"
#include "graf/zoom.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

// The small-zoom fonts take over below this font zoom.
constexpr int32_t SMALL_ZOOM_BELOW = 750;
constexpr int32_t ROTATED_CLASS = 14;
constexpr int32_t BOLD_CLASS = 12;
// A text is legible on paper when the print scale times its height reaches
// this.
constexpr double PRINT_LEGIBLE = 50.0;
// The probe: an "E" of the height must cover this many pixel rows.
constexpr int32_t PROBE_ROWS = 7;
constexpr int32_t PROBE_SIDE = 20;
constexpr int32_t PROBE_MAX_ZOOM = 2000;

// A height of 0 marks a class that is not set, and createClassFont then makes no font for it.
int32_t g_heights[DRAWTEXT_CLASSES] = {};
int32_t g_smallHeights[DRAWTEXT_CLASSES] = {};
HFONT g_fonts[DRAWTEXT_CLASSES] = {};
HFONT g_smallFonts[DRAWTEXT_CLASSES] = {};
int32_t g_fontZoom = 1;
// The smallest legible screen zoom per height; 0 until probed.
int32_t g_minZoom[DRAWTEXT_MAX_PROBED_HEIGHT + 1] = {};

LPCSTR faceOf(HDC dc)
{
    // A plotter draws with its own stroke font.
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER ? "Modern" : "Arial";
}

// The escapement, in tenths of a degree, is also passed as the orientation, so the letters turn
// together with their line. A width of 0 leaves the proportions to GDI.
HFONT createFont(int32_t height, int32_t escapement, int32_t weight, DWORD charSet, LPCSTR face)
{
    return CreateFont(height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

HFONT createClassFont(int32_t fontClass, int32_t height, LPCSTR face)
{
    // GDI would read a height of 0 as a request for its default size, so an unset class gets no
    // font instead.
    if (height <= 0)
        return nullptr;
    return createFont(height, fontClass == ROTATED_CLASS ? 2700 : 0, fontClass == BOLD_CLASS ? FW_BOLD : FW_NORMAL,
                      ANSI_CHARSET, face);
}

void checkClass(int32_t fontClass)
{
    LOCALASSERT(fontClass >= 0 && fontClass < DRAWTEXT_CLASSES);
}

// Heights of 0 or below become 1, so a class that was set never looks like a cleared one.
int32_t storedHeight(int32_t height)
{
    return height < 2 ? 1 : height;
}

SIZE extentOf(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

bool fitsWidth(HDC dc, const std::string& text, int32_t width)
{
    return extentOf(dc, text).cx <= width;
}

// Writes text i of count centred in its row of the box in the DC's font.
void writeCentred(HDC dc, const std::string& text, int32_t row, int32_t count, const RECT& box)
{
    const SIZE size = extentOf(dc, text);
    const int32_t height = box.bottom - box.top;
    const int32_t x = (box.right - box.left - size.cx) / 2 + box.left;
    // In a box 100 high, row 1 of 2 has its middle at 1.5 * 100 / 2 = 75; a text 20 high then
    // starts 65 below the top of the box.
    const int32_t y = static_cast<int32_t>((row + 0.5) * height / count) + box.top - size.cy / 2;
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

HFONT fitOne(HDC dc, const std::string& text, const RECT& row)
{
    LPCSTR texts[] = {text.c_str()};
    return drawtext_fitFont(dc, texts, 1, row);
}

// Whether the probe's black ink covers a pixel: the glyphs are anti-aliased,
// so a pixel more than half covered counts, as the eye reads it.
bool probeInked(COLORREF pixel)
{
    return GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128;
}

// The first and last rows of the probe bitmap that hold a black pixel span
// at least the rows a legible text needs.
bool probeTallEnough(HDC dc)
{
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t y = 0; y < PROBE_SIDE; ++y)
        for (int32_t x = 0; x < PROBE_SIDE; ++x)
            if (probeInked(GetPixel(dc, x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // Ink from row 3 to row 9 gives 9 - 3 + 1 = 7 and passes; an empty bitmap leaves first at -1
    // and fails.
    return first >= 0 && last - first + 1 >= PROBE_ROWS;
}

void setOnePixelPerUnit(HDC dc)
{
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, which GDI
    // adjusts to keep both axes equal.
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 1000, 1000, nullptr);
}

} // namespace

void drawtext_clearClassHeights()
{
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c) {
        g_heights[c] = 0;
        g_smallHeights[c] = 0;
    }
}

void drawtext_forgetScreenProbes()
{
    std::fill(std::begin(g_minZoom), std::end(g_minZoom), 0);
}

void drawtext_setClassHeights(int32_t fontClass, int32_t regular, int32_t smallZoom)
{
    checkClass(fontClass);
    // Fonts already built keep their old height until drawtext_initFonts runs again, while
    // drawtext_classLegible sees the new small height at once.
    g_heights[fontClass] = storedHeight(regular);
    g_smallHeights[fontClass] = storedHeight(smallZoom);
}

int32_t drawtext_classHeight(int32_t fontClass, BOOL smallZoom)
{
    checkClass(fontClass);
    return smallZoom ? g_smallHeights[fontClass] : g_heights[fontClass];
}

void drawtext_initFonts(HDC dc, int32_t zoom)
{
    // The old fonts must be deleted before their handles are overwritten, or they would leak.
    drawtext_destroyFonts();
    g_fontZoom = zoom;
    const LPCSTR face = faceOf(dc);
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c) {
        g_fonts[c] = createClassFont(c, g_heights[c], face);
        g_smallFonts[c] = createClassFont(c, g_smallHeights[c], face);
    }
}

void drawtext_destroyFonts()
{
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c) {
        DeleteObject(g_fonts[c]);
        DeleteObject(g_smallFonts[c]);
        g_fonts[c] = nullptr;
        g_smallFonts[c] = nullptr;
    }
}

HGDIOBJ drawtext_selectClassFont(int32_t fontClass, HDC dc)
{
    checkClass(fontClass);
    const bool onPaper = getGbPrinting() || getGbReportDrawing();
    // Zoom 749 takes the small font and 750 the regular one; on paper a print percentage of 50 or
    // less takes the small font at any zoom.
    const bool small = g_fontZoom < SMALL_ZOOM_BELOW || (onPaper && getGnPrintPct() <= 50);
    return SelectObject(dc, small ? g_smallFonts[fontClass] : g_fonts[fontClass]);
}

BOOL drawtext_heightLegible(int32_t height)
{
    // Layout heights nothing bounds reach here: a text without height is
    // never legible, and one taller than the table reads as its tallest.
    if (height <= 0)
        return FALSE;
    // Under optimal scaling each positive height passes and the smallest is recorded. The stored
    // value is only lowered here, so it has to start above the heights to be measured.
    if (getGbOptimalScaling()) {
        if (height < getGnSmallestFontHeight())
            setGnSmallestFontHeight(height);
        return TRUE;
    }
    if (getGbPrinting() || getGbReportDrawing())
        return PageParams::getInstance().getScale() * height >= PRINT_LEGIBLE;
    return g_fontZoom >= drawtext_legibleZoom(height);
}

int32_t drawtext_legibleZoom(int32_t height)
{
    LOCALASSERT(height > 0);
    const int32_t probed = std::clamp(height, 1, DRAWTEXT_MAX_PROBED_HEIGHT);
    // The probe is slow, so it runs once per height until the cache is forgotten. Its result is at
    // least 1, so 0 cannot be mistaken for a cached zoom.
    if (!g_minZoom[probed])
        g_minZoom[probed] = drawtext_minZoomForHeight(probed);
    return g_minZoom[probed];
}

BOOL drawtext_classLegible(int32_t fontClass)
{
    checkClass(fontClass);
    return drawtext_heightLegible(g_smallHeights[fontClass]);
}

// Raises the zoom step by step until the letter is tall enough and returns one step more: success
// at 310 gives 311, and no success gives 2002. The global zoom factor changes while this runs and
// is put back at the end.
int32_t drawtext_minZoomForHeight(int32_t height)
{
    LOCALASSERT(height > 0);

    HWND mainWindow = graf_getHWndMain();
    HDC screen = GetDC(mainWindow);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, PROBE_SIDE, PROBE_SIDE);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ISOTROPIC);
    SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    const int32_t savedZoom = getZoomFactor();
    const RECT all{0, 0, PROBE_SIDE, PROBE_SIDE};

    // A height of 10 starts at zoom 300. A height of 1 starts at 3000, already past
    // PROBE_MAX_ZOOM, so a single round runs.
    int32_t zoom = 3000 / height;
    bool found = false;
    for (;;) {
        setOnePixelPerUnit(dc);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        setZoomFactor(zoom);
        paint_initDC(dc);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        HFONT font = createFont(height, 0, FW_NORMAL, ANSI_CHARSET, "arial");
        HGDIOBJ oldFont = SelectObject(dc, font);
        TextOut(dc, 0, 0, "E", 1);
        SelectObject(dc, oldFont);
        DeleteObject(font);
        // GetPixel takes logical coordinates, so the mapping used for drawing has to be replaced
        // before rows can be counted as pixels.
        setOnePixelPerUnit(dc);
        found = probeTallEnough(dc);
        if (found || zoom + 1 > PROBE_MAX_ZOOM)
            break;
        ++zoom;
    }
    // A height that no zoom makes legible lands past the greatest zoom.
    if (!found)
        zoom = PROBE_MAX_ZOOM + 1;

    setZoomFactor(savedZoom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(mainWindow, screen);
    return zoom + 1;
}

HFONT drawtext_createFont(HDC dc, int32_t height)
{
    return createFont(height, 0, FW_NORMAL, ANSI_CHARSET, faceOf(dc));
}

int32_t drawtext_textWidth(HDC dc, HFONT font, LPCSTR text)
{
    if (!text || !*text)
        return 0;
    HGDIOBJ old = SelectObject(dc, font);
    const int32_t width = LOWORD(GetTextExtent(dc, text, int32_t(std::strlen(text))));
    SelectObject(dc, old);
    return width;
}

HFONT drawtext_createTimesFont(int32_t points, int32_t weight)
{
    // 12 points ask for -240; the minus sign makes GDI match the character height instead of the
    // cell height.
    return createFont(-20 * points, 0, weight, ANSI_CHARSET, "Times New Roman");
}

void drawtext_setMetricMapping(HDC dc)
{
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    // One unit becomes 2 mm: at 96 pixels per inch the stored value is 960, and 2000 * 960 / 254 =
    // 7559 pixels span 1000 units. graf_setHWndDisplay must have measured the display before.
    SetViewportExtEx(dc, 2000 * getGlcxInchX10() / 254, 2000 * getGlcyInchX10() / 254, nullptr);
}

int32_t cd_capTextHeight(int32_t height)
{
    // A zoom below 1 would divide by 0; such fonts cap nothing.
    if (g_fontZoom < 1)
        return height;
    return std::min(height, 5000 / g_fontZoom);
}

HFONT drawtext_fitFont(HDC dc, const LPCSTR* texts, int32_t count, const RECT& box)
{
    if (count <= 0)
        return nullptr;
    const int32_t width = box.right - box.left;
    // A box 60 high with 3 texts starts at 20; at font zoom 500 the cap 6000 / 500 lowers that to
    // 12.
    int32_t height = (box.bottom - box.top) / count;
    if (height > 6000 / g_fontZoom)
        height = 6000 / g_fontZoom;
    HFONT found = nullptr;
    // Going down one unit at a time makes the first fit the tallest. The result is null once a
    // height is no longer legible; a font that is found belongs to the caller, who must delete it.
    for (; height > 0 && !found && drawtext_heightLegible(height); --height) {
        HFONT font = drawtext_createFont(dc, height);
        HGDIOBJ old = SelectObject(dc, font);
        bool fits = true;
        for (int32_t i = 0; i < count && fits; ++i)
            fits = fitsWidth(dc, texts[i], width);
        SelectObject(dc, old);
        if (fits)
            found = font;
        else
            DeleteObject(font);
    }
    return found;
}

void drawtext_writeRows(HDC dc, const LPCSTR* texts, int32_t count, const RECT& box)
{
    // The texts must be readable, so no height is merely recorded here.
    const int32_t optimal = getGbOptimalScaling();
    setGbOptimalScaling(0);
    const int32_t width = box.right - box.left;
    const int32_t height = box.bottom - box.top;
    for (int32_t i = 0; i < count; ++i) {
        std::string text = texts[i];
        if (fitsWidth(dc, text, width)) {
            writeCentred(dc, text, i, count, box);
            continue;
        }
        // Both edges are computed from the full height, so rounding leaves no gaps: 100 over 3
        // rows gives 0 to 33, 33 to 66 and 66 to 100.
        const RECT row{box.left, box.top + height * i / count, box.right, box.top + height * (i + 1) / count};
        HFONT font = fitOne(dc, text, row);
        if (!font && text.size() > 3) {
            // "ABCDEF" becomes "ABCD...", and each further round drops the letter before the dots,
            // down to "A...". A text that still does not fit is left out.
            text.replace(text.size() - 2, 2, "...");
            font = fitOne(dc, text, row);
            while (!font && text.size() > 4) {
                text.erase(text.size() - 4, 1);
                font = fitOne(dc, text, row);
            }
        }
        if (!font)
            continue;
        HGDIOBJ old = SelectObject(dc, font);
        writeCentred(dc, text, i, count, box);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    setGbOptimalScaling(optimal);
}
