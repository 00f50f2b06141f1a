// Stock objects, device contexts and their records.
#include "dc.h"

#include <map>
#include <memory>

#include "plat/wm.h"
#include "wnd.h"

namespace plat {

namespace {

constexpr int kStockCount = 20;
constexpr int kSysColorCount = 25;

// Holds every GDI object. Stock objects and system brushes sit in fixed arrays and their addresses
// serve as handles, so an Objects must never be copied or moved once handles are out. Objects made
// at run time are owned by the created map under handles from newHandle.
struct Objects {
    GdiObject stock[kStockCount]{};
    // The stock indexes have gaps; only entries marked here count as objects.
    bool present[kStockCount]{};
    GdiObject sysBrush[kSysColorCount]{};
    std::map<HGDIOBJ, std::unique_ptr<GdiObject>> created;
    Objects();
};

Objects::Objects()
{
    auto brush = [this](int i, COLORREF c, bool hollow = false) {
        stock[i] = GdiObject{OBJ_BRUSH, c, hollow};
        present[i] = true;
    };
    auto pen = [this](int i, COLORREF c, bool hollow = false) {
        stock[i] = GdiObject{OBJ_PEN, c, hollow};
        present[i] = true;
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, RGB(192, 192, 192));
    brush(GRAY_BRUSH, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, RGB(0, 0, 0));
    brush(NULL_BRUSH, 0, true);
    pen(WHITE_PEN, RGB(255, 255, 255));
    pen(BLACK_PEN, RGB(0, 0, 0));
    pen(NULL_PEN, 0, true);
    for (int f : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT,
                  DEFAULT_GUI_FONT}) {
        stock[f] = GdiObject{OBJ_FONT, 0, false};
        present[f] = true;
    }
    // The system colours are read once, when the table is first used, and the brushes keep those
    // values.
    for (int i = 0; i < kSysColorCount; ++i)
        sysBrush[i] = GdiObject{OBJ_BRUSH, GetSysColor(i), false};
}

Objects& objects()
{
    static Objects o;
    return o;
}

std::map<HDC, std::unique_ptr<DeviceContext>>& contexts()
{
    static std::map<HDC, std::unique_ptr<DeviceContext>> m;
    return m;
}

HGDIOBJ handleOf(GdiObject& o)
{
    return &o;
}

} // namespace

// Makes a device context with the usual defaults: black pen, white brush, system font, black text
// on white. It lives in the contexts map until DeleteDC removes it.
HDC dc_create(HWND hwnd, bool memory)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    dc->memory = memory;
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->font = GetStockObject(SYSTEM_FONT);
    dc->textColor = RGB(0, 0, 0);
    dc->bkColor = RGB(255, 255, 255);
    HDC h = newHandle<HDC>();
    contexts().emplace(h, std::move(dc));
    return h;
}

// The pointer stays owned by the map and is good only until the context is deleted; null means an
// unknown handle.
DeviceContext* dc_get(HDC hdc)
{
    auto it = contexts().find(hdc);
    return it == contexts().end() ? nullptr : it->second.get();
}

// A memory context keeps its own records. Any other passes them to its window's paint list, where
// they outlast the context. With an unknown context or window the record is dropped.
void dc_record(HDC hdc, PlatDrawRecord record)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc)
        return;
    if (dc->memory) {
        dc->records.push_back(std::move(record));
        return;
    }
    if (Window* w = wnd_get(dc->hwnd))
        w->paint.push_back(std::move(record));
}

// Resolves a handle to its object, or null.
const GdiObject* gdi_object(HGDIOBJ object)
{
    Objects& o = objects();
    auto index = reinterpret_cast<uintptr_t>(object);
    // Win32 lets a brush be given as a system colour index plus one, so the small values are tried
    // as such first: COLOR_WINDOW is 5, passed as 6, and gives sysBrush[5].
    if (index >= 1 && index <= kSysColorCount)
        return &o.sysBrush[index - 1];
    for (int i = 0; i < kStockCount; ++i)
        if (o.present[i] && object == handleOf(o.stock[i]))
            return &o.stock[i];
    for (GdiObject& b : o.sysBrush)
        if (object == handleOf(b))
            return &b;
    auto it = o.created.find(object);
    return it == o.created.end() ? nullptr : it->second.get();
}

// Stores a copy of the object; the handle stays valid until DeleteObject erases it.
HGDIOBJ gdi_create(const GdiObject& object)
{
    auto h = newHandle<HGDIOBJ>();
    objects().created.emplace(h, std::make_unique<GdiObject>(object));
    return h;
}

} // namespace plat

using namespace plat;

// Null for an index outside the table and also for a gap inside it.
HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index >= kStockCount || !objects().present[index])
        return nullptr;
    return handleOf(objects().stock[index]);
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return nullptr;
    return handleOf(objects().sysBrush[index]);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = dc_get(hdc);
    const GdiObject* o = gdi_object(object);
    // gdi_object accepts a colour index plus one, but that form is only for calls that take a
    // brush, not for selecting, so values up to kSysColorCount are turned away here.
    if (!dc || !o || reinterpret_cast<uintptr_t>(object) <= kSysColorCount)
        return nullptr;
    HGDIOBJ* slot = o->type == OBJ_PEN ? &dc->pen : o->type == OBJ_BRUSH ? &dc->brush : &dc->font;
    HGDIOBJ old = *slot;
    *slot = object;
    // Callers keep the old handle to select it back when they are done.
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Created objects go; stock and system objects stay.
    if (objects().created.erase(object))
        return TRUE;
    // Reports success for a stock or system object without removing it, and FALSE for a handle
    // nobody knows.
    return gdi_object(object) != nullptr;
}

// Objects are looked up first, then device contexts; 0 means the handle is neither.
DWORD GetObjectType(HGDIOBJ object)
{
    if (const GdiObject* o = gdi_object(object))
        return o->type;
    if (DeviceContext* dc = dc_get(reinterpret_cast<HDC>(object)))
        return dc->memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

// The given context is ignored. The new one has no window, so what is drawn on it stays in its own
// records.
HDC CreateCompatibleDC(HDC)
{
    return dc_create(nullptr, true);
}

// Frees the context together with its records; an unknown handle gives FALSE.
BOOL DeleteDC(HDC hdc)
{
    return contexts().erase(hdc) > 0;
}

namespace {

// Colours made by RGB leave the top byte zero, so this value cannot be mistaken for one of them.
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

// A setting of the device context: set returns the old value, and both
// give `failure` for a handle that is no device context.
template <typename T> T setSetting(HDC hdc, T DeviceContext::*setting, T value, T failure)
{
    DeviceContext* dc = dc_get(hdc);
    if (!dc)
        return failure;
    T old = dc->*setting;
    dc->*setting = value;
    return old;
}

template <typename T> T getSetting(HDC hdc, T DeviceContext::*setting, T failure)
{
    DeviceContext* dc = dc_get(hdc);
    return dc ? dc->*setting : failure;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return setSetting(hdc, &DeviceContext::textColor, color, kInvalidColor);
}

COLORREF GetTextColor(HDC hdc)
{
    return getSetting(hdc, &DeviceContext::textColor, kInvalidColor);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return setSetting(hdc, &DeviceContext::bkColor, color, kInvalidColor);
}

COLORREF GetBkColor(HDC hdc)
{
    return getSetting(hdc, &DeviceContext::bkColor, kInvalidColor);
}

int SetBkMode(HDC hdc, int mode)
{
    // Neither mode is 0, so 0 is free to mean failure, both for a wrong mode and for an unknown
    // context.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return setSetting(hdc, &DeviceContext::bkMode, mode, 0);
}

int GetBkMode(HDC hdc)
{
    return getSetting(hdc, &DeviceContext::bkMode, 0);
}

// The brush may also be a system colour index plus one, as gdi_object resolves both forms. A
// hollow brush succeeds without leaving a record.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    const GdiObject* o = gdi_object(brush);
    if (!dc_get(hdc) || !rect || !o || o->type != OBJ_BRUSH)
        return 0;
    if (!o->hollow)
        dc_record(hdc, PlatDrawRecord{PLAT_DRAW_FILL, *rect, "", o->color, 0, 0, brush});
    return 1;
}

// Returns a copy and leaves the window's list as it is; an unknown window gives an empty one.
std::vector<PlatDrawRecord> plat_paintRecords(HWND hwnd)
{
    Window* w = wnd_get(hwnd);
    return w ? w->paint : std::vector<PlatDrawRecord>{};
}

std::vector<PlatDrawRecord> plat_dcRecords(HDC hdc)
{
    DeviceContext* dc = dc_get(hdc);
    return dc ? dc->records : std::vector<PlatDrawRecord>{};
}
