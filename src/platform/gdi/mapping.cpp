// Mapping modes: logical units to device pixels and back.
#include "dc.h"

namespace plat {

namespace {

int magnitude(int v)
{
    return v < 0 ? -v : v;
}

// Zero counts as positive.
int sign(int v)
{
    return v < 0 ? -1 : 1;
}

// The isotropic rule: the viewport extent of the axis with the larger scale
// comes down to the other axis's scale.
void makeIsotropic(DcState& s)
{
    // The scales viewport / window of the two axes are compared by cross-multiplying, which avoids
    // division and its rounding; 64 bits hold the products.
    int64_t sx = int64_t{magnitude(s.viewportExt.cx)} * magnitude(s.windowExt.cy);
    int64_t sy = int64_t{magnitude(s.viewportExt.cy)} * magnitude(s.windowExt.cx);
    if (sx > sy) {
        // A window of 100 by 100 and a viewport of 200 by 50 give sx = 20000 and sy = 5000, so cx
        // becomes 100 x 50 / 100 = 50 and both axes scale alike.
        int cx = plat_mulDivRound(magnitude(s.windowExt.cx), magnitude(s.viewportExt.cy), magnitude(s.windowExt.cy));
        // The sign keeps the axis's direction, and the minimum of 1 keeps a zero extent from
        // becoming a divisor in the conversions.
        s.viewportExt.cx = sign(s.viewportExt.cx) * (cx > 0 ? cx : 1);
    } else if (sy > sx) {
        int cy = plat_mulDivRound(magnitude(s.windowExt.cy), magnitude(s.viewportExt.cx), magnitude(s.windowExt.cx));
        s.viewportExt.cy = sign(s.viewportExt.cy) * (cy > 0 ? cy : 1);
    }
}

// One body for the getters: `member` selects the field of the state and `call` is the name handed
// to dc_require.
template <class T> BOOL read(HDC hdc, T DcState::*member, T* out, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc || !out)
        return FALSE;
    *out = dc->state.*member;
    return TRUE;
}

BOOL setOrigin(HDC hdc, POINT DcState::*member, POINT value, LPPOINT previous, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc)
        return FALSE;
    // The old value is copied out before the new one replaces it. Origins are accepted in every
    // mapping mode.
    if (previous)
        *previous = dc->state.*member;
    dc->state.*member = value;
    return TRUE;
}

// Extents: kept in MM_TEXT (where they do not apply), fixed in MM_TWIPS.
BOOL setExtent(HDC hdc, SIZE DcState::*member, SIZE value, LPSIZE previous, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    // Zero extents are refused because the conversions divide by them.
    if (!dc || value.cx == 0 || value.cy == 0)
        return FALSE;
    DcState& s = dc->state;
    if (previous)
        *previous = s.*member;
    // In MM_TWIPS the call succeeds and reports the old extent, but changes nothing.
    if (s.mapMode == MM_TWIPS)
        return TRUE;
    s.*member = value;
    // Only the viewport extent is adjusted, and it only shrinks, so the order of calls matters.
    // From 1 by 1 extents, window 100 by 50 and then viewport 200 by 50 ends at a viewport of 100
    // by 50; the reverse order ends at 50 by 25.
    if (s.mapMode == MM_ISOTROPIC)
        makeIsotropic(s);
    return TRUE;
}

template <POINT (*Convert)(const DcState&, POINT)> BOOL convert(HDC hdc, LPPOINT points, int count, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc || !points || count < 0)
        return FALSE;
    // The points are converted in place; a count of zero succeeds and changes nothing.
    for (int i = 0; i < count; ++i)
        points[i] = Convert(dc->state, points[i]);
    return TRUE;
}

} // namespace

Mapping dc_mapping(const DcState& s)
{
    // MM_TEXT is one to one whatever extents are stored, but both origins still apply.
    if (s.mapMode == MM_TEXT)
        return Mapping{s.windowOrg, SIZE{1, 1}, s.viewportOrg, SIZE{1, 1}};
    return Mapping{s.windowOrg, s.windowExt, s.viewportOrg, s.viewportExt};
}

POINT dc_toDevice(const DcState& s, POINT p)
{
    Mapping m = dc_mapping(s);
    // The window origin is taken off before scaling and the viewport origin added after it. In
    // MM_TWIPS at 96 pixels an inch with zero origins, (1440, 1440) becomes (96, -96).
    return POINT{plat_mulDivRound(p.x - m.windowOrg.x, m.viewportExt.cx, m.windowExt.cx) + m.viewportOrg.x,
                 plat_mulDivRound(p.y - m.windowOrg.y, m.viewportExt.cy, m.windowExt.cy) + m.viewportOrg.y};
}

POINT dc_toLogical(const DcState& s, POINT p)
{
    Mapping m = dc_mapping(s);
    // The inverse of dc_toDevice up to rounding: at 96 pixels an inch, 10 twips become 1 pixel,
    // which comes back as 15 twips.
    return POINT{plat_mulDivRound(p.x - m.viewportOrg.x, m.windowExt.cx, m.viewportExt.cx) + m.windowOrg.x,
                 plat_mulDivRound(p.y - m.viewportOrg.y, m.windowExt.cy, m.viewportExt.cy) + m.windowOrg.y};
}

int dc_deviceLengthX(const DcState& s, int logical)
{
    Mapping m = dc_mapping(s);
    // Lengths use neither the origins nor the signs of the extents, so a height stays positive
    // even where the y axis is flipped.
    return plat_mulDivRound(logical, magnitude(m.viewportExt.cx), magnitude(m.windowExt.cx));
}

int dc_deviceLengthY(const DcState& s, int logical)
{
    Mapping m = dc_mapping(s);
    return plat_mulDivRound(logical, magnitude(m.viewportExt.cy), magnitude(m.windowExt.cy));
}

int dc_logicalLengthX(const DcState& s, int device)
{
    Mapping m = dc_mapping(s);
    // At 96 pixels an inch in MM_TWIPS, 10 pixels are 10 x 1440 / 96 = 150 units.
    return plat_mulDivRound(device, magnitude(m.windowExt.cx), magnitude(m.viewportExt.cx));
}

int dc_logicalLengthY(const DcState& s, int device)
{
    Mapping m = dc_mapping(s);
    return plat_mulDivRound(device, magnitude(m.windowExt.cy), magnitude(m.viewportExt.cy));
}

} // namespace plat

using namespace plat;

int SetMapMode(HDC hdc, int mode)
{
    DeviceContext* dc = dc_require(hdc, "SetMapMode");
    if (!dc)
        return 0;
    // An unknown mode leaves the state alone and returns 0, as a missing DC does.
    if (mode != MM_TEXT && mode != MM_TWIPS && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return 0;
    DcState& s = dc->state;
    int old = s.mapMode;
    s.mapMode = mode;
    // The isotropic and anisotropic modes set no extents here: they start from those of the mode
    // before, and the isotropic rule is first applied when an extent is set.
    if (mode == MM_TEXT) {
        s.windowExt = SIZE{1, 1};
        s.viewportExt = SIZE{1, 1};
    } else if (mode == MM_TWIPS) {
        s.windowExt = SIZE{1440, 1440};
        // 1440 units make an inch; the negative y extent makes logical y grow upward.
        s.viewportExt = SIZE{dc->device.logPixelsX, -dc->device.logPixelsY};
    }
    return old;
}

int GetMapMode(HDC hdc)
{
    DeviceContext* dc = dc_require(hdc, "GetMapMode");
    return dc ? dc->state.mapMode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return setOrigin(hdc, &DcState::windowOrg, POINT{x, y}, previous, "SetWindowOrgEx");
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin)
{
    return read(hdc, &DcState::windowOrg, origin, "GetWindowOrgEx");
}

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return setExtent(hdc, &DcState::windowExt, SIZE{cx, cy}, previous, "SetWindowExtEx");
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE extent)
{
    return read(hdc, &DcState::windowExt, extent, "GetWindowExtEx");
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return setOrigin(hdc, &DcState::viewportOrg, POINT{x, y}, previous, "SetViewportOrgEx");
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    return read(hdc, &DcState::viewportOrg, origin, "GetViewportOrgEx");
}

BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous)
{
    return setExtent(hdc, &DcState::viewportExt, SIZE{cx, cy}, previous, "SetViewportExtEx");
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE extent)
{
    return read(hdc, &DcState::viewportExt, extent, "GetViewportExtEx");
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count)
{
    return convert<dc_toDevice>(hdc, points, count, "LPtoDP");
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count)
{
    return convert<dc_toLogical>(hdc, points, count, "DPtoLP");
}
