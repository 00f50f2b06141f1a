// The texts and glyphs of a fibre link's composition rows.
#include <algorithm>
#include <iterator>

#include <plat/gdi.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/pcuquery.h"
#include "main/connect/conntexts.h"
#include "main/connect/tambolink.h"

namespace {

constexpr char NO_CABLE[] = " - - - ";

// Set by tambolink_objectRowText and kept until tambolink_clearLinkageNote. Without a clear before
// another link's rows are built it would still tell of the earlier link.
bool g_linkageNote = false;

// The glyph rectangle's inset: a tenth of its width, at least 3 pixels.
int inset(const RECT& r)
{
    // A width of 50 gives 5. At 20 the tenth is only 2, so the minimum of 3 takes over.
    return std::max(3, static_cast<int>((r.right - r.left) / 10));
}

// A pen of the DC's text colour, selected while it lives.
class GlyphPen {
public:
    // The pen is selected in the body, once the initialisers have made it. The pen it displaces is
    // kept for the destructor.
    GlyphPen(HDC dc, int width) : dc_(dc), pen_(CreatePen(PS_SOLID, width, GetTextColor(dc)))
    {
        old_ = SelectObject(dc_, pen_);
    }
    ~GlyphPen()
    {
        // The old pen goes back first, because a pen must not be deleted while it is selected into
        // a DC.
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    // A copy would restore the DC and delete the same pen a second time.
    GlyphPen(const GlyphPen&) = delete;
    GlyphPen& operator=(const GlyphPen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

// A filled polygon in the DC's text colour.
void fillPolygon(HDC dc, const POINT* points, int count)
{
    // Polygon draws its outline with the current pen, so pen and brush are given the same colour.
    GlyphPen pen(dc, 1);
    const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    const HGDIOBJ old = SelectObject(dc, brush);
    Polygon(dc, points, count);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// LineTo leaves out its end point, so a line down to r.bottom ends on the last row inside the
// rectangle.
void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

bool isTrunk(int16_t type)
{
    return type == CABLE_MM_TRUNK || type == CABLE_SM_TRUNK;
}

} // namespace

// A name wins over the type. A null end and an end without a cable both give the dashes; an
// unnamed cable that is neither jumper nor trunk gives an empty text.
std::string tambolink_cableRowText(const tagCMINT* cableEnd)
{
    const tagCABLE* cable = cableEnd != nullptr ? cableEnd->lpCable : nullptr;
    if (cable == nullptr)
        return NO_CABLE;
    if (cable->szName[0] != '\0')
        return cable->szName;
    if (cable->sCableType == CABLE_MM_JUMPER || cable->sCableType == CABLE_SM_JUMPER)
        return "jumper";
    if (isTrunk(cable->sCableType))
        return "trunk";
    return "";
}

// An interface on a linkage controller is shown by the name of the second linkage path, or by its
// own name if there is none. The linkage note is set in both cases.
std::string tambolink_objectRowText(const void* object)
{
    if (object != nullptr && static_cast<const tagHEADER*>(object)->type == TYPE_CUINT) {
        const auto* cuInt = static_cast<const tagCUINT*>(object);
        if (cuInt_onLinkageController(cuInt)) {
            // Both start null, so an entry left unfilled reads as no path.
            tagPATH* paths[2] = {};
            controller_getLinkagePaths(cuInt_getController(cuInt), paths);
            g_linkageNote = true;
            if (paths[1] != nullptr)
                return conntexts_name(paths[1]);
        }
    }
    return conntexts_name(object);
}

bool tambolink_linkageNote()
{
    return g_linkageNote;
}

void tambolink_clearLinkageNote()
{
    g_linkageNote = false;
}

void tambolink_drawPatchportGlyph(HDC dc, const RECT& r, bool backFacesDown)
{
    const int e = inset(r);
    {
        GlyphPen pen(dc, 1);
        // The null brush leaves the inside unpainted. It is a stock object and so needs no delete.
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        // Rectangle leaves out its right and bottom edges. With r.bottom 20 the lowest row drawn
        // is 18, the upper of the two rows that a bar at the bottom fills.
        Rectangle(dc, r.left + e, r.top, r.right - e, r.bottom - 1);
        SelectObject(dc, oldBrush);
    }
    // The bar marks the side the back faces.
    const RECT bar =
        backFacesDown ? RECT{r.left, r.bottom - 2, r.right, r.bottom} : RECT{r.left, r.top, r.right, r.top + 2};
    const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

// A permanent connection is drawn two pixels wide. Only trunks get forked ends; a jumper, another
// type or a missing cable is a plain vertical line.
void tambolink_drawCableGlyph(HDC dc, const RECT& r, const tagCMINT* cableEnd)
{
    const int w = static_cast<int>(r.right - r.left);
    const int h = static_cast<int>(r.bottom - r.top);
    const int x = static_cast<int>(r.left) + w / 2;
    const bool permanent = cableEnd != nullptr && cmInt_isConnectionPermanent(cableEnd);
    GlyphPen pen(dc, permanent ? 2 : 1);
    const tagCABLE* cable = cableEnd != nullptr ? cableEnd->lpCable : nullptr;
    if (cable == nullptr || !isTrunk(cable->sCableType)) {
        line(dc, x, r.top, x, r.bottom);
        return;
    }
    // With a height of 30 each fork is 10 high and reaches 10 to either side of x, and the stem
    // runs through the middle third.
    const int c = h / 3;
    const POINT top[] = {{x - c, r.top}, {x, r.top + c}, {x + c, r.top}};
    const POINT bottom[] = {{x - c, r.bottom}, {x, r.bottom - c}, {x + c, r.bottom}};
    Polyline(dc, top, static_cast<int>(std::size(top)));
    Polyline(dc, bottom, static_cast<int>(std::size(bottom)));
    line(dc, x, r.top + c, x, r.bottom - c);
}

// For a rectangle 60 wide and 31 high at 0,0 the step f is 10 and the corners are (30,0), (50,10),
// (50,20), (30,30), (10,20) and (10,10). The first point is repeated because Polyline does not
// close a figure.
void tambolink_drawConverterGlyph(HDC dc, const RECT& r)
{
    const int w = static_cast<int>(r.right - r.left);
    const int h = static_cast<int>(r.bottom - r.top);
    const int f = (h - 1) / 3;
    const POINT hexagon[] = {
        {r.left + w / 2, r.top},        {r.right - w / 6, r.top + f},       {r.right - w / 6, r.bottom - 1 - f},
        {r.left + w / 2, r.bottom - 1}, {r.left + w / 6, r.bottom - 1 - f}, {r.left + w / 6, r.top + f},
        {r.left + w / 2, r.top},
    };
    GlyphPen pen(dc, 1);
    Polyline(dc, hexagon, static_cast<int>(std::size(hexagon)));
}

// A cup open at the top. Polyline leaves out the last pixel, so the right arm aims one row higher
// to end level with the left.
void tambolink_drawLowerEndGlyph(HDC dc, const RECT& r)
{
    const int e = inset(r);
    const POINT cup[] = {
        {r.left + e, r.top + e}, {r.left + e, r.bottom - 1}, {r.right - e, r.bottom - 1}, {r.right - e, r.top + e - 1}};
    GlyphPen pen(dc, 1);
    Polyline(dc, cup, static_cast<int>(std::size(cup)));
}

// The cup turned over, open at the bottom; its right arm aims one row lower for the same reason.
void tambolink_drawUpperEndGlyph(HDC dc, const RECT& r)
{
    const int e = inset(r);
    const POINT cap[] = {
        {r.left + e, r.bottom - e - 1}, {r.left + e, r.top}, {r.right - e, r.top}, {r.right - e, r.bottom - e}};
    GlyphPen pen(dc, 1);
    Polyline(dc, cap, static_cast<int>(std::size(cap)));
}

void tambolink_drawArrowMarker(HDC dc, const RECT& r, bool pointsRight)
{
    const int w = static_cast<int>(r.right - r.left);
    const int h = static_cast<int>(r.bottom - r.top);
    // In a rectangle 20 wide and 30 high at 0,0 the shaft covers x 0 to 10 and y 10 to 20, and the
    // tip is at (20,15).
    POINT arrow[] = {
        {r.left, r.top + h / 3},    {r.left + w / 2, r.top + h / 3}, {r.left + w / 2, r.top},
        {r.right, r.top + h / 2},   {r.left + w / 2, r.bottom},      {r.left + w / 2, r.bottom - h / 3},
        {r.left, r.bottom - h / 3},
    };
    // Mirrors the points about the middle of the rectangle: with left 0 and right 20 the tip moves
    // from 20 to 0.
    if (!pointsRight)
        for (POINT& p : arrow)
            p.x = r.left + r.right - p.x;
    fillPolygon(dc, arrow, static_cast<int>(std::size(arrow)));
}
