// The object table: stock objects, created objects and their selection.
#include "dc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "outline.h"
#include "plat/driver.h"
#include "wnd.h"

namespace plat {

namespace {

constexpr int kStockCount = 20;
constexpr int kSysColorCount = 25;

struct Objects {
    GdiObject stock[kStockCount]{};
    bool present[kStockCount]{};
    GdiObject sysBrush[kSysColorCount]{};
    GdiObject defaultBitmap{OBJ_BITMAP, 0, false};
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
        stock[f].deviceFont = true;
        stock[f].font.lfHeight = -PLAT_FONT_EM;
        stock[f].font.lfWeight = FW_NORMAL;
        bool fixed = f == OEM_FIXED_FONT || f == ANSI_FIXED_FONT || f == SYSTEM_FIXED_FONT || f == DEVICE_DEFAULT_FONT;
        stock[f].font.lfPitchAndFamily = fixed ? FIXED_PITCH : DEFAULT_PITCH;
        stock[f].family = outline_family(stock[f].font.lfFaceName, stock[f].font.lfPitchAndFamily);
        present[f] = true;
    }
    for (int i = 0; i < kSysColorCount; ++i)
        sysBrush[i] = GdiObject{OBJ_BRUSH, GetSysColor(i), false};
    defaultBitmap.size = SIZE{1, 1};
    surface_allocate(defaultBitmap.surface, 1, 1);
}

Objects& objects()
{
    static Objects o;
    return o;
}

HGDIOBJ handleOf(GdiObject& o)
{
    return &o;
}

bool isSysColorIndex(HGDIOBJ object)
{
    auto index = reinterpret_cast<uintptr_t>(object);
    return index >= 1 && index <= kSysColorCount;
}

} // namespace

GdiObject* gdi_mutable(HGDIOBJ object)
{
    Objects& o = objects();
    if (!object)
        return nullptr;
    if (isSysColorIndex(object))
        object = handleOf(o.sysBrush[reinterpret_cast<uintptr_t>(object) - 1]);
    for (int i = 0; i < kSysColorCount; ++i)
        if (object == handleOf(o.sysBrush[i])) {
            // The colour follows the system colour as it is now.
            o.sysBrush[i].color = GetSysColor(i);
            return &o.sysBrush[i];
        }
    if (gdi_isStock(object))
        return static_cast<GdiObject*>(object);
    auto it = o.created.find(object);
    return it == o.created.end() ? nullptr : it->second.get();
}

const GdiObject* gdi_object(HGDIOBJ object)
{
    return gdi_mutable(object);
}

bool gdi_isStock(HGDIOBJ object)
{
    Objects& o = objects();
    if (object == handleOf(o.defaultBitmap))
        return true;
    for (int i = 0; i < kStockCount; ++i)
        if (o.present[i] && object == handleOf(o.stock[i]))
            return true;
    for (GdiObject& b : o.sysBrush)
        if (object == handleOf(b))
            return true;
    return false;
}

void gdi_misuse(const char* call, const void* handle, const char* what)
{
    char line[160];
    std::snprintf(line, sizeof line, "GDI %s: %s %p", call, what, handle);
    plat_logUser(PlatLogKind::Gdi, line);
}

const GdiObject* gdi_require(HGDIOBJ object, DWORD type, const char* call)
{
    const GdiObject* o = gdi_object(object);
    if (!o) {
        if (object)
            gdi_misuse(call, object, "no object");
        return nullptr;
    }
    if (type && o->type != type) {
        gdi_misuse(call, object, "an object of another kind");
        return nullptr;
    }
    return o;
}

HGDIOBJ gdi_create(GdiObject object)
{
    auto h = newHandle<HGDIOBJ>();
    objects().created.emplace(h, std::make_unique<GdiObject>(std::move(object)));
    return h;
}

HGDIOBJ gdi_defaultBitmap()
{
    return handleOf(objects().defaultBitmap);
}

PlatFontState gdi_fontState(const GdiObject& font, const DcState& s)
{
    const LOGFONT& f = font.font;
    PlatFontState state;
    state.face = font.deviceFont ? "System" : f.lfFaceName;
    state.weight = f.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(f.lfWeight);
    state.escapement = f.lfEscapement;
    state.italic = f.lfItalic != 0;
    state.family = font.family;
    int h = f.lfHeight < 0 ? -f.lfHeight : f.lfHeight;
    if (font.deviceFont || h == 0) {
        outline_resolve(state, 0, true);
        return state;
    }
    outline_resolve(state, std::max(1, dc_deviceLengthY(s, h)), f.lfHeight < 0);
    return state;
}

PlatPenState gdi_penState(const GdiObject* pen, const DcState& s)
{
    PlatPenState p;
    if (!pen)
        return p;
    p.style = pen->hollow ? PS_NULL : pen->penStyle;
    p.width = pen->penWidth == 0 ? 1 : dc_deviceLengthX(s, pen->penWidth);
    if (p.width < 1)
        p.width = 1;
    p.color = pen->color;
    return p;
}

int gdi_createdCount(DWORD type)
{
    int n = 0;
    for (const auto& [h, o] : objects().created)
        n += o->type == type;
    return n;
}

} // namespace plat

using namespace plat;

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
    DeviceContext* dc = dc_require(hdc, "SelectObject");
    const GdiObject* o = gdi_require(object, 0, "SelectObject");
    if (!dc || !o)
        return nullptr;
    if (isSysColorIndex(object)) {
        gdi_misuse("SelectObject", object, "a system colour index");
        return nullptr;
    }
    DcState& s = dc->state;
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
    case OBJ_PEN:
        slot = &s.pen;
        break;
    case OBJ_BRUSH:
        slot = &s.brush;
        break;
    case OBJ_FONT:
        slot = &s.font;
        s.fontState = gdi_fontState(*o, s);
        break;
    case OBJ_BITMAP: {
        HDC holder = dc_holder(object);
        if (dc->kind != PLAT_DC_MEMORY || (holder && holder != hdc && !gdi_isStock(object))) {
            gdi_misuse("SelectObject", object, "a bitmap that cannot go into this DC");
            return nullptr;
        }
        slot = &s.bitmap;
        break;
    }
    case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(SelectClipRgn(hdc, object)));
    default:
        return nullptr;
    }
    HGDIOBJ old = *slot;
    *slot = object;
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    Objects& o = objects();
    auto it = o.created.find(object);
    if (it == o.created.end()) {
        if (gdi_object(object))
            return TRUE; // stock and system objects stay
        if (object)
            gdi_misuse("DeleteObject", object, "no object");
        return FALSE;
    }
    if (dc_holder(object)) {
        gdi_misuse("DeleteObject", object, "an object selected in a DC");
        return FALSE;
    }
    o.created.erase(it);
    return TRUE;
}

namespace {

template <typename T> int describe(const T& value, int size, LPVOID out)
{
    if (!out)
        return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(out, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

} // namespace

int GetObject(HGDIOBJ object, int size, LPVOID out)
{
    const GdiObject* o = gdi_require(object, 0, "GetObject");
    if (!o)
        return 0;
    switch (o->type) {
    case OBJ_BRUSH:
        return describe(LOGBRUSH{o->hollow      ? static_cast<UINT>(BS_NULL)
                                 : o->patterned ? static_cast<UINT>(BS_PATTERN)
                                                : static_cast<UINT>(BS_SOLID),
                                 o->color, 0},
                        size, out);
    case OBJ_PEN:
        return describe(LOGPEN{static_cast<UINT>(o->hollow ? PS_NULL : o->penStyle), POINT{o->penWidth, 0}, o->color},
                        size, out);
    case OBJ_FONT:
        return describe(o->font, size, out);
    case OBJ_BITMAP:
        return describe(BITMAP{0, o->size.cx, o->size.cy, o->size.cx * 4, 1, 32, nullptr}, size, out);
    default:
        return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object)
{
    if (const GdiObject* o = gdi_object(object))
        return o->type;
    if (DeviceContext* dc = dc_get(reinterpret_cast<HDC>(object)))
        return dc->kind == PLAT_DC_MEMORY ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

int plat_gdiLiveCount(DWORD kind)
{
    return kind == OBJ_DC ? dc_count() : gdi_createdCount(kind);
}
