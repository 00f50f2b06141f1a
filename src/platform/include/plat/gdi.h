// Device contexts that record every drawing call, stock objects and the
// built-in font.
//
// The built-in font: every font the platform hands out (the stock fonts and
// the dialog fonts) is one fixed-pitch bitmap font whose character cells are
// PLAT_FONT_CX = 8 pixels wide and PLAT_FONT_CY = 16 pixels high, ascent 12,
// descent 4, no leading. Every character, blank and tab included, is one cell
// wide, so a text of n characters measures 8 n x 16 pixels and layouts are
// the same on every machine. The dialog base units follow from it (8 x 16).
//
// A window's device context (BeginPaint, GetDC) records into the window: the
// records of the last BeginPaint and of the GetDC drawing after it are kept
// (plat_paintRecords). A memory device context keeps its own records until
// it is deleted.
#pragma once

#include <string>
#include <vector>

#include "plat/wm.h"

#define PLAT_FONT_CX 8
#define PLAT_FONT_CY 16
#define PLAT_FONT_ASCENT 12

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
#define OBJ_MEMDC 10

#define TRANSPARENT 1
#define OPAQUE 2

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
// Returns the object of the same kind that was selected before, or null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ object);

// Brushes: solid ones only.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
typedef LOGBRUSH* LPLOGBRUSH;
HBRUSH CreateSolidBrush(COLORREF color);
// The description of a brush (LOGBRUSH): with no buffer the size it needs;
// 0 for a buffer too small or anything that is no brush.
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// Text in the built-in font. A length of -1 means up to the terminator for
// DrawText. Tab stops are pixel positions relative to `origin`; with none
// the stops are every 8 characters.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length);
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabStops, int origin);
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int length, int tabCount, const INT* tabStops);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
// Lines break at line feeds and, with DT_WORDBREAK, between words; an
// ampersand marks the next character (drawn without it) unless DT_NOPREFIX.
// Returns the height of the text.
int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format);
// A brush may be a system colour index + 1.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);

// Lines from the current position, in the pen of the DC.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);

// The mapping values of a DC (kept; drawing records logical coordinates).
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous);
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent);

// One recorded drawing call. Text: the text's cell box, the text colour,
// background colour and mode and the font. Fill: the rectangle, the brush
// colour and the brush. Line: from (left, top) to (right, bottom), the pen's
// colour and the pen.
enum PlatDrawOp { PLAT_DRAW_TEXT, PLAT_DRAW_FILL, PLAT_DRAW_LINE };
struct PlatDrawRecord {
    PlatDrawOp op;
    RECT rect;
    std::string text;
    COLORREF color;
    COLORREF bkColor;
    int bkMode;
    HGDIOBJ object;
};
std::vector<PlatDrawRecord> plat_paintRecords(HWND hwnd);
std::vector<PlatDrawRecord> plat_dcRecords(HDC hdc);
