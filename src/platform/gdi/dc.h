// Device contexts and GDI objects as the platform keeps them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "plat/gdi.h"
#include "region.h"
#include "surface.h"

namespace plat {

struct GdiObject {
    DWORD type; // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
    COLORREF color;
    bool hollow; // null brush, PS_NULL pen
    int penStyle = PS_SOLID;
    int penWidth = 0;        // logical units
    LOGFONT font{};          // created fonts
    bool deviceFont = false; // stock fonts: PLAT_FONT_EM pixels an em in any mapping
    SIZE size{0, 0};         // bitmaps
    Region region{};         // regions, device pixels
    Surface surface{};       // bitmaps: their pixels
    int hatch = -1;          // brushes: the hatch style, -1 solid
    bool patterned = false;  // pattern brushes: their rows as PlatBrushState has them
    BYTE pattern[8] = {};
    // Fonts: the outline family of the face, found once as the font is made
    // (a list selects its font for each item it measures).
    PlatFontFamily family = PLAT_FONT_SANS;
};

// What a drawing made with the brush records of it.
PlatBrushState gdi_brushState(const GdiObject& brush);
// The brush's colour at a device pixel, the DC's colours given.
COLORREF gdi_brushColorAt(const PlatBrushState& brush, int x, int y, COLORREF textColor, COLORREF bkColor);

// What GetDeviceCaps answers.
struct DcDevice {
    int technology = DT_RASDISPLAY;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzRes = 1024;
    int vertRes = 768;
    int bitsPixel = 32;
    int numColors = -1;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int horzSize = 0; // millimetres; 0: from the resolution
    int vertSize = 0;
};

// Everything SaveDC keeps.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory DCs
    PlatFontState fontState{}; // the selected font as drawn
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    POINT position{0, 0};
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
    bool clipped = false;
    Region clip{};
    bool gray = false; // inside GrayString
};

struct PrintJob; // printjob.cpp

struct DeviceContext {
    HWND hwnd = nullptr;    // window DC: records go to the window
    bool nonClient = false; // GetWindowDC: the whole window, its frame surface
    PlatDcKind kind = PLAT_DC_WINDOW;
    DcDevice device{};
    DcState state{};
    std::vector<DcState> saved;
    int page = 0;
    std::deque<PlatDrawRecord> records; // grows without moving what it holds
    // The whole texts of the TabbedTextOut calls; the records hold their
    // runs between the tabs.
    std::vector<std::string> tabbedTexts;
    Surface pageSurface{};         // printer DCs: the page being drawn
    std::shared_ptr<PrintJob> job; // printer DCs
};

// The mapping in effect: MM_TEXT is one to one whatever the extents hold.
struct Mapping {
    POINT windowOrg;
    SIZE windowExt;
    POINT viewportOrg;
    SIZE viewportExt;
};
Mapping dc_mapping(const DcState& s);
POINT dc_toDevice(const DcState& s, POINT p);
POINT dc_toLogical(const DcState& s, POINT p);
// Lengths (no origins, no signs) between logical units and pixels.
int dc_deviceLengthX(const DcState& s, int logical);
int dc_deviceLengthY(const DcState& s, int logical);
int dc_logicalLengthX(const DcState& s, int device);
int dc_logicalLengthY(const DcState& s, int device);

HDC dc_create(HWND hwnd, PlatDcKind kind, const DcDevice& device);
// The DC behind a handle; null, with a log entry naming `call`, for any
// handle that is none.
DeviceContext* dc_require(HDC hdc, const char* call);
DeviceContext* dc_get(HDC hdc);
int dc_count();
// The surface in device pixels: the window's client area, the memory DC's
// bitmap, the screen.
RECT dc_bounds(const DeviceContext& dc);
// The DC's surface, made or resized to the window's client size for a
// window DC; null for the screen DC, a printer DC outside a page, or when the
// memory cannot be had.
Surface* dc_surface(DeviceContext& dc);
Surface* dc_windowSurface(HWND hwnd);
// The surface of the whole window that WM_NCPAINT draws on, made or resized
// to the window's size.
Surface* dc_frameSurface(HWND hwnd);
// The device clip box: the clip on the surface.
RECT dc_clipBox(const DeviceContext& dc);
// A record made with everything the DC draws with resolved into it.
PlatDrawRecord dc_newRecord(HDC hdc, const DeviceContext& dc, PlatDrawOp op);
void dc_record(HDC hdc, PlatDrawRecord record);
// Records a pen drawing through `points` (logical): its rectangle (the two
// end points of a line, the first two points of a rectangle, ellipse or arc,
// the bounds of a polyline or polygon), the points mapped and their box.
void dc_recordShape(HDC hdc, const DeviceContext& dc, PlatDrawOp op, std::vector<POINT> points);
// The normalized box of two device corners.
RECT dc_box(POINT a, POINT b);
// A DC that has the object selected in its state or a saved one, or null.
HDC dc_holder(HGDIOBJ object);

// The object behind a handle; a brush handle may be a system colour + 1.
const GdiObject* gdi_object(HGDIOBJ object);
// The same, with a log entry naming `call` when there is none or it is not
// of `type` (0: any).
const GdiObject* gdi_require(HGDIOBJ object, DWORD type, const char* call);
GdiObject* gdi_mutable(HGDIOBJ object);
// A created object (a handle of its own until DeleteObject).
HGDIOBJ gdi_create(GdiObject object);
// A new bitmap with these pixels (row by row from the top), or null beyond
// the surface bounds.
HBITMAP gdi_bitmapOf(int width, int height, const std::vector<COLORREF>& pixels);
// A new bitmap of the system's check mark.
HBITMAP gdi_checkMark();
// The 1 x 1 bitmap a memory DC starts with.
HGDIOBJ gdi_defaultBitmap();
int gdi_createdCount(DWORD type);
// A stock object, which no DC's selection keeps alive.
bool gdi_isStock(HGDIOBJ object);
// An entry in the driver's log for a misused handle or object.
void gdi_misuse(const char* call, const void* handle, const char* what);
// A font as it draws when selected with the DC's state.
PlatFontState gdi_fontState(const GdiObject& font, const DcState& s);
PlatPenState gdi_penState(const GdiObject* pen, const DcState& s);

} // namespace plat
