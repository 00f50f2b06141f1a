// Device contexts: their table, their state, their records and the capture.
#include "dc.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "printjob.h"
#include "raster.h"
#include "wnd.h"

namespace plat {

namespace {

std::map<HDC, std::unique_ptr<DeviceContext>>& contexts()
{
    static std::map<HDC, std::unique_ptr<DeviceContext>> m;
    return m;
}

struct Capture {
    bool on = false;
    std::vector<PlatDrawRecord> records;
};

Capture& capture()
{
    static Capture c;
    return c;
}

bool holds(const DcState& s, HGDIOBJ object)
{
    return s.pen == object || s.brush == object || s.font == object || s.bitmap == object;
}

} // namespace

HDC dc_create(HWND hwnd, PlatDcKind kind, const DcDevice& device)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    dc->kind = kind;
    dc->device = device;
    DcState& s = dc->state;
    s.pen = GetStockObject(BLACK_PEN);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.font = GetStockObject(SYSTEM_FONT);
    s.fontState = gdi_fontState(*gdi_object(s.font), s);
    s.bitmap = kind == PLAT_DC_MEMORY ? gdi_defaultBitmap() : nullptr;
    s.textColor = RGB(0, 0, 0);
    s.bkColor = RGB(255, 255, 255);
    HDC h = newHandle<HDC>();
    contexts().emplace(h, std::move(dc));
    return h;
}

DeviceContext* dc_get(HDC hdc)
{
    auto it = contexts().find(hdc);
    return it == contexts().end() ? nullptr : it->second.get();
}

DeviceContext* dc_require(HDC hdc, const char* call)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc && hdc)
        gdi_misuse(call, hdc, "no device context");
    return dc;
}

int dc_count()
{
    return static_cast<int>(contexts().size());
}

HDC dc_holder(HGDIOBJ object)
{
    for (const auto& [h, dc] : contexts()) {
        if (holds(dc->state, object))
            return h;
        for (const DcState& s : dc->saved)
            if (holds(s, object))
                return h;
    }
    return nullptr;
}

RECT dc_bounds(const DeviceContext& dc)
{
    if (dc.kind == PLAT_DC_MEMORY) {
        const GdiObject* bitmap = gdi_object(dc.state.bitmap);
        return bitmap ? RECT{0, 0, bitmap->size.cx, bitmap->size.cy} : RECT{};
    }
    if (dc.kind == PLAT_DC_WINDOW && dc.hwnd && dc.nonClient) {
        Window* w = wnd_get(dc.hwnd);
        return w ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : RECT{};
    }
    if (dc.kind == PLAT_DC_WINDOW && dc.hwnd) {
        Window* w = wnd_get(dc.hwnd);
        SIZE sz = w ? wnd_clientSize(w) : SIZE{0, 0};
        return RECT{0, 0, sz.cx, sz.cy};
    }
    return RECT{0, 0, dc.device.horzRes, dc.device.vertRes};
}

Surface* dc_surface(DeviceContext& dc)
{
    if (dc.kind == PLAT_DC_MEMORY) {
        GdiObject* bitmap = gdi_mutable(dc.state.bitmap);
        return bitmap ? &bitmap->surface : nullptr;
    }
    if (dc.kind == PLAT_DC_PRINTER)
        return dc.pageSurface.width > 0 ? &dc.pageSurface : nullptr;
    if (dc.kind == PLAT_DC_WINDOW && dc.nonClient)
        return dc_frameSurface(dc.hwnd);
    return dc.kind == PLAT_DC_WINDOW ? dc_windowSurface(dc.hwnd) : nullptr;
}

Surface* dc_frameSurface(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return nullptr;
    int width = w->rect.right - w->rect.left;
    int height = w->rect.bottom - w->rect.top;
    if ((w->frame.width != width || w->frame.height != height) && !surface_resize(w->frame, width, height))
        return nullptr;
    return &w->frame;
}

Surface* dc_windowSurface(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    if (!w)
        return nullptr;
    SIZE sz = wnd_clientSize(w);
    if ((w->surface.width != sz.cx || w->surface.height != sz.cy) && !surface_resize(w->surface, sz.cx, sz.cy))
        return nullptr;
    return &w->surface;
}

RECT dc_clipBox(const DeviceContext& dc)
{
    RECT bounds = dc_bounds(dc);
    if (!dc.state.clipped)
        return bounds;
    return rgn_box(rgn_combine(dc.state.clip, rgn_rect(bounds), RGN_AND));
}

PlatDrawRecord dc_newRecord(HDC hdc, const DeviceContext& dc, PlatDrawOp op)
{
    const DcState& s = dc.state;
    PlatDrawRecord r{op, RECT{}, "", 0, s.bkColor, s.bkMode, nullptr};
    const GdiObject* pen = gdi_object(s.pen);
    r.pen = gdi_penState(pen, s);
    if (const GdiObject* brush = gdi_object(s.brush))
        r.brush = gdi_brushState(*brush);
    r.font = s.fontState;
    r.textAlign = s.textAlign;
    r.textColor = s.textColor;
    r.rop2 = s.rop2;
    r.clip = dc_clipBox(dc);
    r.gray = s.gray;
    r.dc = hdc;
    r.dcKind = dc.kind;
    r.page = dc.page;
    return r;
}

void dc_record(HDC hdc, PlatDrawRecord record)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc)
        return;
    raster_draw(*dc, record);
    if (capture().on)
        capture().records.push_back(record);
    if (dc->kind != PLAT_DC_WINDOW) {
        dc->records.push_back(std::move(record));
        if (dc->job)
            print_noteRecord(*dc, dc->records.back());
        return;
    }
    Window* w = wnd_get(dc->hwnd);
    if (!w)
        return;
    ++w->drawn;
    if (!dc->nonClient)
        w->paint.push_back(std::move(record));
}

} // namespace plat

using namespace plat;

HDC CreateCompatibleDC(HDC hdc)
{
    DcDevice device;
    if (hdc) {
        DeviceContext* like = dc_require(hdc, "CreateCompatibleDC");
        if (!like)
            return nullptr;
        device = like->device;
    }
    return dc_create(nullptr, PLAT_DC_MEMORY, device);
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = dc_require(hdc, "DeleteDC");
    if (!dc)
        return FALSE;
    if (dc->job)
        print_abandon(*dc);
    contexts().erase(hdc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = dc_require(hdc, "SaveDC");
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level)
{
    DeviceContext* dc = dc_require(hdc, "RestoreDC");
    if (!dc)
        return FALSE;
    int count = static_cast<int>(dc->saved.size());
    int index = level < 0 ? count + level : level - 1;
    if (level == 0 || index < 0 || index >= count)
        return FALSE;
    dc->state = dc->saved[static_cast<size_t>(index)];
    dc->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = dc_require(hdc, "GetDeviceCaps");
    if (!dc)
        return 0;
    const DcDevice& d = dc->device;
    switch (index) {
    case TECHNOLOGY:
        return d.technology;
    case HORZSIZE:
        return d.horzSize ? d.horzSize : plat_mulDivRound(d.horzRes, 254, d.logPixelsX * 10);
    case VERTSIZE:
        return d.vertSize ? d.vertSize : plat_mulDivRound(d.vertRes, 254, d.logPixelsY * 10);
    case HORZRES:
        return d.horzRes;
    case VERTRES:
        return d.vertRes;
    case BITSPIXEL:
        return d.bitsPixel;
    case NUMCOLORS:
        return d.numColors;
    case LOGPIXELSX:
        return d.logPixelsX;
    case LOGPIXELSY:
        return d.logPixelsY;
    case PHYSICALWIDTH:
        return d.physicalWidth;
    case PHYSICALHEIGHT:
        return d.physicalHeight;
    case PHYSICALOFFSETX:
        return d.physicalOffsetX;
    case PHYSICALOFFSETY:
        return d.physicalOffsetY;
    default:
        return 0;
    }
}

namespace {

// A setting of the device context: set returns the old value, and both
// give `failure` for a handle that is no device context.
template <typename T> T setSetting(HDC hdc, T DcState::*setting, T value, T failure, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc)
        return failure;
    T old = dc->state.*setting;
    dc->state.*setting = value;
    return old;
}

template <typename T> T getSetting(HDC hdc, T DcState::*setting, T failure, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    return dc ? dc->state.*setting : failure;
}

bool validAlign(UINT align)
{
    UINT h = align & TA_CENTER;
    UINT v = align & TA_BASELINE;
    return (align & ~(TA_CENTER | TA_BASELINE)) == 0 && h != 4 && v != 16;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return setSetting(hdc, &DcState::textColor, color, CLR_INVALID, "SetTextColor");
}

COLORREF GetTextColor(HDC hdc)
{
    return getSetting(hdc, &DcState::textColor, CLR_INVALID, "GetTextColor");
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return setSetting(hdc, &DcState::bkColor, color, CLR_INVALID, "SetBkColor");
}

COLORREF GetBkColor(HDC hdc)
{
    return getSetting(hdc, &DcState::bkColor, CLR_INVALID, "GetBkColor");
}

int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return setSetting(hdc, &DcState::bkMode, mode, 0, "SetBkMode");
}

int GetBkMode(HDC hdc)
{
    return getSetting(hdc, &DcState::bkMode, 0, "GetBkMode");
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    if (!validAlign(align))
        return GDI_ERROR;
    return setSetting(hdc, &DcState::textAlign, align, static_cast<UINT>(GDI_ERROR), "SetTextAlign");
}

UINT GetTextAlign(HDC hdc)
{
    return getSetting(hdc, &DcState::textAlign, static_cast<UINT>(GDI_ERROR), "GetTextAlign");
}

int SetROP2(HDC hdc, int rop2)
{
    if (rop2 != R2_NOT && rop2 != R2_XORPEN && rop2 != R2_NOTXORPEN && rop2 != R2_COPYPEN)
        return 0;
    return setSetting(hdc, &DcState::rop2, rop2, 0, "SetROP2");
}

int GetROP2(HDC hdc)
{
    return getSetting(hdc, &DcState::rop2, 0, "GetROP2");
}

std::vector<PlatDrawRecord> plat_paintRecords(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w ? std::vector<PlatDrawRecord>(w->paint.begin(), w->paint.end()) : std::vector<PlatDrawRecord>{};
}

std::vector<PlatDrawRecord> plat_dcRecords(HDC hdc)
{
    DeviceContext* dc = dc_get(hdc);
    return dc ? std::vector<PlatDrawRecord>(dc->records.begin(), dc->records.end()) : std::vector<PlatDrawRecord>{};
}

void plat_beginRecordCapture()
{
    capture().on = true;
    capture().records.clear();
}

namespace {

// For looking at in tests: the surfaces drawn on during a capture, as
// <KWB_PNG_DIR>/capture-N-K.png.
void writeCaptureSurfaces(const std::vector<PlatDrawRecord>& records)
{
    const char* dir = std::getenv("KWB_PNG_DIR");
    if (!dir || !*dir)
        return;
    static int captures = 0;
    ++captures;
    std::vector<HDC> drawn;
    for (const PlatDrawRecord& r : records)
        if (std::find(drawn.begin(), drawn.end(), r.dc) == drawn.end())
            drawn.push_back(r.dc);
    for (size_t k = 0; k < drawn.size(); ++k) {
        if (!dc_get(drawn[k]))
            continue;
        std::string path = std::string(dir) + "/capture-" + std::to_string(captures) + "-" + std::to_string(k) + ".png";
        plat_writePng(drawn[k], path.c_str());
    }
}

} // namespace

std::vector<PlatDrawRecord> plat_endRecordCapture()
{
    capture().on = false;
    std::vector<PlatDrawRecord> out;
    out.swap(capture().records);
    writeCaptureSurfaces(out);
    return out;
}
