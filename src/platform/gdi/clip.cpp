// Region objects and the clip of device contexts.
#include "dc.h"

using namespace plat;

namespace {

HRGN createRegion(Region region)
{
    GdiObject o{OBJ_REGION, 0, false};
    o.region = std::move(region);
    return gdi_create(std::move(o));
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return createRegion(rgn_rect(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return createRegion(rgn_ellipse(RECT{left, top, right, bottom}));
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode)
{
    if (mode != RGN_AND && mode != RGN_OR && mode != RGN_DIFF && mode != RGN_COPY)
        return RGN_ERROR;
    const GdiObject* a = gdi_require(source1, OBJ_REGION, "CombineRgn");
    const GdiObject* b = mode == RGN_COPY ? a : gdi_require(source2, OBJ_REGION, "CombineRgn");
    if (!gdi_require(dest, OBJ_REGION, "CombineRgn") || !a || !b)
        return RGN_ERROR;
    Region result = mode == RGN_COPY ? a->region : rgn_combine(a->region, b->region, mode);
    GdiObject* out = gdi_mutable(dest);
    out->region = std::move(result);
    return rgn_kind(out->region);
}

int GetRgnBox(HRGN region, LPRECT box)
{
    const GdiObject* o = gdi_require(region, OBJ_REGION, "GetRgnBox");
    if (!o || !box)
        return RGN_ERROR;
    *box = rgn_box(o->region);
    return rgn_kind(o->region);
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    DeviceContext* dc = dc_require(hdc, "SelectClipRgn");
    if (!dc)
        return RGN_ERROR;
    DcState& s = dc->state;
    if (!region) {
        s.clipped = false;
        s.clip = Region{};
        return SIMPLEREGION;
    }
    const GdiObject* o = gdi_require(region, OBJ_REGION, "SelectClipRgn");
    if (!o)
        return RGN_ERROR;
    s.clipped = true;
    s.clip = o->region;
    return rgn_kind(s.clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = dc_require(hdc, "IntersectClipRect");
    if (!dc)
        return RGN_ERROR;
    DcState& s = dc->state;
    Region rect = rgn_rect(dc_box(dc_toDevice(s, POINT{left, top}), dc_toDevice(s, POINT{right, bottom})));
    // Without a clip the rectangle is the clip; the surface bounds apply when drawing.
    s.clip = s.clipped ? rgn_combine(s.clip, rect, RGN_AND) : rect;
    s.clipped = true;
    return rgn_kind(s.clip);
}

int GetClipBox(HDC hdc, LPRECT box)
{
    DeviceContext* dc = dc_require(hdc, "GetClipBox");
    if (!dc || !box)
        return RGN_ERROR;
    RECT device = dc_clipBox(*dc);
    POINT topLeft = dc_toLogical(dc->state, POINT{device.left, device.top});
    POINT bottomRight = dc_toLogical(dc->state, POINT{device.right, device.bottom});
    *box = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (!dc->state.clipped)
        return SIMPLEREGION;
    return rgn_kind(rgn_combine(dc->state.clip, rgn_rect(dc_bounds(*dc)), RGN_AND));
}
