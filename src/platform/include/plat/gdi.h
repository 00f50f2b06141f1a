// Device contexts that record every drawing call, the objects they draw with
// and their fonts.
//
// Fonts: every font is drawn from an outline face metric-compatible with the
// one it names (plat/gdi outline.h: Liberation Sans, Serif or Mono, regular,
// bold from weight 600, italic), grey-scale anti-aliased, each character
// advancing a whole number of pixels without kerning; what GetTextMetrics,
// GetTextExtentPoint32, GetCharWidth and the dialog base units answer is
// what the raster and the PDF draw. A negative height is the character (em)
// height, a positive one the cell height (ascent plus descent, the face's
// internal leading within it); 0 is the stock size. The height goes through
// the DC's y scale when the font is selected. The stock fonts and the
// dialog font are device fonts of PLAT_FONT_EM pixels an em (8 points at 96
// pixels an inch) and PLAT_FONT_CY pixels a cell in any mapping: the fixed
// ones in Liberation Mono, the others in Liberation Sans. An escapement of
// 2700 runs the text downwards (its extent is the unrotated one), any other
// draws unrotated. Characters are those of the code page (plat/codepage.h);
// a control character or one the code page lacks draws the face's box.
//
// Mapping: logical points map to device points by
//   device = round((logical - window origin) x viewport extent / window
//   extent) + viewport origin
// and back the same way with the extents swapped, where round is half away
// from zero (plat_mulDivRound). MM_TEXT maps one unit to one pixel whatever
// the extents hold; MM_TWIPS has window extents (1440, 1440) and viewport
// extents (LOGPIXELSX, -LOGPIXELSY), y growing upwards; MM_ANISOTROPIC uses
// the extents as set; MM_ISOTROPIC does too, but whenever either extent is
// set the viewport extent of the axis with the larger scale is reduced to
// the other axis's scale (plat_mulDivRound of the window extent and the
// other axis's scale), signs kept. Extents of 0 are refused.
//
// Pens: width 0 is one device pixel in any mapping; a wider pen has the
// logical width times |viewport x extent / window x extent|, at least one
// pixel. A styled pen wider than one pixel keeps its pattern, its dash and
// gap lengths multiplied by the width.
//
// Regions are kept in device pixels as sorted spans, so that combinations
// and clips are exact. A pixel belongs to an elliptic region when its
// centre lies inside or on the ellipse inscribed in the region's rectangle.
//
// The raster: every DC also draws onto a 32-bit surface (COLORREF order,
// red in the low byte, alpha 255): a memory DC onto its bitmap (created
// white), a window DC onto the window's surface of its client size (created
// white when first drawn into); the screen DC has none. Everything is
// clipped by the surface, the DC's clip region and the record's clip box.
// The rules, all integer or pixel-centre based so that pictures are exact:
// - Lines: a segment of n = max(|dx|, |dy|) steps sets pixels i = 0 .. n - 1
//   at start + plat_mulDivRound(i, delta, n): the end point is left out, so
//   polylines set their corners once. Patterns count those pixels along
//   the stroke, continued over the segments of one call: PS_DOT 1 on 1 off,
//   PS_DASH 6 on 2 off, PS_DASHDOT 6 on 2 off 1 on 2 off, each length times
//   the pen's width. A pen w pixels wide sets, at each stroke pixel, the
//   offsets (i, j) with (2i - e)^2 + (2j - e)^2 <= w^2, e = 1 for an even w
//   and 0 for an odd one, i and j from -(w - 1) / 2 to w / 2: a round pen.
//   Each pixel of one call is combined once, by the DC's ROP2.
// - Rectangles and ellipses cover the pixels [left, right) x [top, bottom)
//   of their device box (an ellipse: those whose centres lie in it); the pen
//   draws the edge (a rectangle: the closed outline through the corners of
//   that area; an ellipse: its pixels with a side neighbour outside it) and
//   the brush the rest. Arcs are the ellipse's edge pixels whose centres lie
//   counter-clockwise (as the screen shows it) from the ray through the
//   start point to the ray through the end point; equal rays give the whole
//   edge. Polygons fill the pixels whose centres lie inside by the
//   alternate rule, then the pen draws the closed outline. Pen and brush
//   both go through the ROP2; FillRect, text and SetPixel do not.
// - Text: an opaque background fills the text's box, then each glyph's
//   coverage c (0 .. 255) mixes the text colour into the pixel beneath, each
//   channel (text x c + pixel x (255 - c) + 127) / 255; gray output
//   (GrayString) touches only the pixels whose x + y is even.
// - BitBlt copies device pixel for pixel (no stretching) by its raster
//   operation; source pixels outside the source surface are left out.
// A surface is at most PLAT_SURFACE_MAX_SIDE pixels on a side and
// PLAT_SURFACE_MAX_BYTES bytes.
//
// A window's device context (BeginPaint, GetDC) records into the window: the
// records of the last BeginPaint and of the GetDC drawing after it are kept
// (plat_paintRecords). A memory device context keeps its own records until
// it is deleted. Between plat_beginRecordCapture and plat_endRecordCapture
// the records of every DC are collected as well, in order.
//
// Misuse never reaches freed state: a call on a deleted or foreign handle
// fails (0 or null), and so does deleting an object that is selected in a DC
// (or kept by one of its saved states); each is an entry of kind Gdi in the
// driver's log (plat/driver.h). A null handle just fails.
#pragma once

#include <string>
#include <vector>

#include "plat/wm.h"

// The stock fonts' em and cell heights in pixels.
#define PLAT_FONT_EM 11
#define PLAT_FONT_CY 13

#define PLAT_SURFACE_MAX_SIDE 32767
#define PLAT_SURFACE_MAX_BYTES (256u * 1024u * 1024u)

// round(a x b / c), half away from zero, in 64 bits; c must not be 0.
inline int plat_mulDivRound(int a, int b, int c)
{
    int64_t n = static_cast<int64_t>(a) * b;
    int64_t d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    return static_cast<int>(q);
}
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define TRANSPARENT 1
#define OPAQUE 2

#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFF

// DrawText
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

HGDIOBJ GetStockObject(int index);
HBRUSH GetSysColorBrush(int index);
// Returns the object of the same kind that was selected before, or null. A
// region is selected as the clip (a copy): the result is the clip's kind
// (NULLREGION, SIMPLEREGION, COMPLEXREGION) cast to a handle. A bitmap goes
// into a memory DC only, and into one DC at a time.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects are never deleted; a selected object is not deleted.
BOOL DeleteObject(HGDIOBJ object);

// Brushes: solid ones, the diagonal-cross hatch (lines one pixel wide,
// eight pixels apart along each diagonal, the gaps left as they are) and
// 8 x 8 patterns.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_PATTERN 3
#define HS_DIAGCROSS 5
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
typedef LOGBRUSH* LPLOGBRUSH;
HBRUSH CreateSolidBrush(COLORREF color);
// Only HS_DIAGCROSS is drawn; any other style gives null.
HBRUSH CreateHatchBrush(int style, COLORREF color);
// The brush keeps a copy of the top-left 8 x 8 pixels of the bitmap (which
// may be deleted afterwards): a black pixel paints in the DC's text colour,
// any other in its background colour, aligned to device pixel (0, 0). A
// bitmap smaller than 8 x 8 gives null.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_NULL 5
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

// Fonts (see the top of this header).
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define FF_MODERN 0x30
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;
// A face longer than LF_FACESIZE - 1 characters is cut there.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* font);

// Bitmaps: 32 bits per pixel, created white. A size beyond the surface
// bounds fails with ERROR_NOT_ENOUGH_MEMORY and allocates nothing. A memory
// DC starts with a bitmap of 1 x 1.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// One plane of 1 bit a pixel only (anything else gives null): each row of
// `bits` is padded to a whole 16-bit word, the high bit first; a set bit is
// white, a clear one black. Null bits give a black bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// The description of a brush (LOGBRUSH), pen (LOGPEN), font (LOGFONT) or
// bitmap (BITMAP): with no buffer the size it needs; 0 for a buffer too
// small or anything else.
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Saves the whole state of the DC (mapping, objects, colours, modes,
// alignment, ROP2, clip, current position); returns the new level (1 for
// the first save), 0 on failure.
int SaveDC(HDC hdc);
// A positive level restores that saved state and drops the later ones; a
// negative one counts back from the last (-1: the last). A level never
// saved fails.
BOOL RestoreDC(HDC hdc, int level);

// Device capabilities, from the DC's device: the display has 96 pixels per
// inch on 1024 x 768 pixels (HORZSIZE and VERTSIZE the millimetres of
// those, rounded), 32 bits per pixel, NUMCOLORS -1 and no PHYSICAL* values
// (0). A memory DC answers as the DC it was made compatible with.
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
int GetDeviceCaps(HDC hdc, int index);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// Text alignment: one horizontal and one vertical choice, applied by TextOut
// and ExtTextOut to the reference point. SetTextAlign returns the previous
// alignment, GDI_ERROR on failure.
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Text in the DC's font; positions and sizes in logical units. A length of
// -1 means up to the terminator for DrawText. Tab stops are positions
// relative to `origin`; with none the stops are every 8 characters.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length);
// ETO_OPAQUE fills `rect` with the background colour first, ETO_CLIPPED
// clips the text to it. Per-character spacing (`dx`) is not supported: a
// spacing array fails.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, const INT* dx);
// Draws grayed with `brush`: the text `data` (length 0: up to the
// terminator) when there is no output routine, else what the routine draws
// at (0, 0) of the DC, which is moved to (x, y) and clipped to the box of
// `width` x `height` (0: the text's extent) for the call. The records are
// marked gray.
typedef BOOL (*GRAYSTRINGPROC)(HDC hdc, LPARAM data, int length);
BOOL GrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int length, int x, int y, int width,
                int height);
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabStops, int origin);
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int length, int tabCount, const INT* tabStops);
// The extent and the metrics of the DC's font in its logical units (the
// device values converted back by the mapping rule).
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
// The advances of the characters first .. last, in logical units.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, INT* widths);
// Lines break at line feeds and, with DT_WORDBREAK, between words; an
// ampersand marks the next character (drawn without it) unless DT_NOPREFIX.
// Returns the height of the text.
int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format);
// A brush may be a system colour index + 1.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
// The dotted focus frame along the inside of the rectangle: every other
// pixel of it inverted, in a checkerboard from its top-left pixel, so that
// drawing it twice leaves the surface as it was. Recorded as up to four
// dotted polylines with R2_NOT; pen, brush, ROP2 and the current position
// of the DC stay as they were. An empty rectangle draws nothing.
BOOL DrawFocusRect(HDC hdc, LPCRECT rect);

// Lines from the current position, in the pen of the DC.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);

// Shapes: outlined with the pen, filled with the brush.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// The arc of the ellipse in the rectangle, counter-clockwise from the ray
// through the start point to the ray through the end point.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// Returns the colour set; GetPixel answers CLR_INVALID outside the surface
// (whatever the clip).
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

// How the pen combines with the surface.
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTXORPEN 10
#define R2_COPYPEN 13
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);

// Block transfers; the raster operation's bits 16 to 23 are its truth table
// over source (0xCC) and destination (0xAA).
#define SRCCOPY 0x00CC0020
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);

// Mapping (see the top of this header).
#define MM_TEXT 1
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// Regions, in device pixels. The kinds a region call answers:
#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_DIFF 4
#define RGN_COPY 5
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(LPCRECT rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// `dest` takes the combination of the two sources (RGN_COPY: the first).
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
int GetRgnBox(HRGN region, LPRECT box);
// The DC keeps a copy of the region as its clip; null removes the clip.
int SelectClipRgn(HDC hdc, HRGN region);
// The clip becomes its intersection with the rectangle (logical units).
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// The box of what can be drawn on (the clip on the DC's surface), in logical
// units.
int GetClipBox(HDC hdc, LPRECT box);

// One recorded drawing call, the same for every DC. `rect` holds logical
// coordinates as the call gave them: text: the text's box; fill, rectangle,
// ellipse, arc: the rectangle; line: from (left, top) to (right, bottom);
// blit: the destination; polyline, polygon: the bounds of the points;
// pixel: the point and the point + 1. `color` is the text colour of a text,
// the brush colour of a fill, the pen colour of a line or shape and the
// colour of a pixel; `object` the font, brush or pen behind it. `points`
// are the call's logical points and `device` the same after mapping (a
// blit's third point is its source point, mapped in the source DC);
// `deviceRect` is the drawing's box in device pixels. `clip` is the device
// clip box. Everything the drawing is made with is resolved into the record.
enum PlatDrawOp {
    PLAT_DRAW_TEXT,
    PLAT_DRAW_FILL,
    PLAT_DRAW_LINE,
    PLAT_DRAW_POLYLINE,
    PLAT_DRAW_POLYGON,
    PLAT_DRAW_RECTANGLE,
    PLAT_DRAW_ELLIPSE,
    PLAT_DRAW_ARC,
    PLAT_DRAW_PIXEL,
    PLAT_DRAW_BLIT
};
enum PlatDcKind { PLAT_DC_WINDOW, PLAT_DC_MEMORY, PLAT_DC_PRINTER };
struct PlatPenState {
    int style = PS_SOLID;
    int width = 1; // device pixels
    COLORREF color = 0;
};
struct PlatBrushState {
    COLORREF color = 0;
    bool null = false;
    int hatch = -1; // -1 solid
    // A pattern brush: its rows, the high bit the leftmost pixel, a set bit
    // in the background colour and a clear one in the text colour.
    bool patterned = false;
    BYTE pattern[8] = {};
};
enum PlatFontFamily { PLAT_FONT_SANS, PLAT_FONT_SERIF, PLAT_FONT_MONO };
struct PlatFontState {
    std::string face;
    int height = PLAT_FONT_CY; // device cell height
    int weight = FW_NORMAL;
    int escapement = 0;
    PlatFontFamily family = PLAT_FONT_SANS;
    bool italic = false;
    int em = PLAT_FONT_EM; // device pixels an em
    int ascent = 10;       // device pixels above the baseline
};
struct PlatDrawRecord {
    PlatDrawOp op;
    RECT rect;
    std::string text;
    COLORREF color;
    COLORREF bkColor;
    int bkMode;
    HGDIOBJ object;
    std::vector<POINT> points{};
    std::vector<POINT> device{};
    RECT deviceRect{};
    PlatPenState pen{};
    PlatBrushState brush{};
    PlatFontState font{};
    UINT textAlign = TA_LEFT | TA_TOP;
    COLORREF textColor = 0;
    int rop2 = R2_COPYPEN;
    RECT clip{};
    bool gray = false;
    HDC source = nullptr; // blit
    DWORD rop = 0;        // blit
    HDC dc = nullptr;
    PlatDcKind dcKind = PLAT_DC_WINDOW;
    int page = 0; // printer DC: the page index
};
std::vector<PlatDrawRecord> plat_paintRecords(HWND hwnd);
std::vector<PlatDrawRecord> plat_dcRecords(HDC hdc);
// Collects the records of every DC drawn on until the end; a new begin
// starts afresh.
void plat_beginRecordCapture();
std::vector<PlatDrawRecord> plat_endRecordCapture();
// Rasterising on (the default) or off, for measuring the recording alone;
// surfaces then stay as they are.
void plat_setRaster(bool on);
// Writes the surface of a DC, bitmap or window as an 8-bit RGBA PNG file
// (a host path), through a temporary file beside it that is renamed: a
// failure returns FALSE with the last error and leaves no file.
BOOL plat_writePng(HDC hdc, const char* path);
BOOL plat_writePng(HWND hwnd, const char* path);
BOOL plat_writePngBitmap(HBITMAP bitmap, const char* path);
// Created objects alive now, by kind (OBJ_PEN, OBJ_BRUSH, OBJ_FONT,
// OBJ_BITMAP, OBJ_REGION; OBJ_DC counts DCs of every kind).
int plat_gdiLiveCount(DWORD kind);
