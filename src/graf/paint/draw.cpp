/*
 * Draws lines, polylines, arcs, arrows and small marks through GDI in coordinates up to eight
 * times finer than the caller's. A pass begins with draw_preparePens, which picks a power-of-two
 * scale from the DC's window and builds pens whose widths are measured at that scale, and
 * draw_deletePens ends it. In between, drawing calls take plain units, rescale the DC's window for
 * the length of the call and multiply their coordinates to match. Scale, pens and brushes sit in
 * one global, so a new pass replaces the last one's. The ellipse helpers are pure geometry and
 * need no pass.
 */
#include "graf/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <plat/res.h>
#include <plat/wm.h>

#include "di/viswarn.h"
#include "graf/bands.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MAX_SHIFT = 3;
constexpr int32_t OLD_FAMILY_LIMIT = 32767;
constexpr int32_t LOW_CLAMP_MARGIN = 128;
constexpr int32_t HIGH_CLAMP_MARGIN = 4;
constexpr int32_t MAX_CABLE_POINTS = 6;
constexpr int32_t STAR_WIDTH = 18;
constexpr int32_t STAR_HEIGHT = 19;

// One axis's clamp limits in shifted units.
struct Clamp {
    int32_t origin = 0;
    int32_t low = 0;
    int32_t highEdge = 0;
    int32_t high = 0;

    // Points beyond an edge move to a fixed spot just outside it, and points on the edge stay.
    // With origin 0, extent 1000 and shift 3 the limits are -128 and 8004: 9000 becomes 8004, -5
    // becomes -128 and 8000 is kept.
    int32_t apply(int32_t v) const
    {
        if (v > highEdge)
            return high;
        if (v < origin)
            return low;
        return v;
    }
};

// State of the current pass. Pen widths are in shifted units, so the pens fit only a DC mapped
// with the same shift.
struct Pass {
    int32_t shift = 0;
    bool windowsNT = true;
    POINT origin{0, 0};
    SIZE extent{1, 1};
    Clamp x;
    Clamp y;
    HPEN pens[DRAWPEN_COUNT] = {};
    HPEN warningPens[VISWARN_KINDS] = {};
    HBRUSH warningBrushes[VISWARN_KINDS] = {};
    int32_t connectivityWidth = 0;
};

Pass g_pass;
// Negative asks the platform, 0 forces the old family and a positive value forces NT.
int32_t g_familyForTest = -1;

bool onPaper()
{
    return getGbPrinting() || getGbReportDrawing();
}

bool windowsNT()
{
    return g_familyForTest < 0 ? bWindowsNT() != 0 : g_familyForTest != 0;
}

// Multiplies instead of shifting bits, so negative coordinates scale too: -5 at shift 3 gives -40.
// At shift 0 the value comes back unchanged, which lets callers use one path for both cases.
int32_t shifted(int32_t v)
{
    return static_cast<int32_t>(static_cast<int64_t>(v) * (1 << g_pass.shift));
}

bool clamps()
{
    return !g_pass.windowsNT && !gbDiagonalLines;
}

// The DC mapped in shifted units while it lives, when the pass shifts.
class ShiftedDc {
public:
    // Scales window origin and extent by the same factor, so shifted(v) lands where v did, only
    // with finer steps between. The mapping mode must honour window extents, as MM_ANISOTROPIC
    // does. Do not nest two of these on one DC: the second would scale a mapping that is already
    // scaled.
    explicit ShiftedDc(HDC dc) : dc_(dc), active_(g_pass.shift > 0)
    {
        if (!active_)
            return;
        // Read from the DC at each call and not from the pass, so the mapping in force at the time
        // of drawing counts.
        GetWindowOrgEx(dc, &origin_);
        GetWindowExtEx(dc, &extent_);
        SaveDC(dc);
        SetWindowOrgEx(dc, shifted(origin_.x), shifted(origin_.y), nullptr);
        SetWindowExtEx(dc, shifted(extent_.cx), shifted(extent_.cy), nullptr);
    }
    ~ShiftedDc()
    {
        // Undoes the latest SaveDC, so any save made meanwhile must already be restored, and the
        // caller's pen and brush selected back.
        if (active_)
            RestoreDC(dc_, -1);
    }
    // A copy would restore the DC a second time.
    ShiftedDc(const ShiftedDc&) = delete;
    ShiftedDc& operator=(const ShiftedDc&) = delete;

    bool active() const { return active_; }
    // The axes' clamp limits in this DC's current mapping.
    Clamp clampX() const { return clampOf(origin_.x, extent_.cx); }
    Clamp clampY() const { return clampOf(origin_.y, extent_.cy); }

private:
    // The upper limit needs its cap on the old family. An extent of 8191 at shift 2 puts the edge
    // at 32764, and the margin of 4 would give 32768, one more than a signed 16-bit coordinate
    // holds.
    Clamp clampOf(int32_t origin, int32_t extent) const
    {
        Clamp c;
        c.origin = shifted(origin);
        c.low = c.origin - LOW_CLAMP_MARGIN;
        c.highEdge = c.origin + shifted(extent);
        c.high = c.highEdge + HIGH_CLAMP_MARGIN;
        if (!g_pass.windowsNT)
            c.high = std::min(c.high, OLD_FAMILY_LIMIT);
        return c;
    }

    HDC dc_;
    bool active_;
    // Filled in only when the shift is active, so the clamp limits mean something only then.
    POINT origin_{0, 0};
    SIZE extent_{1, 1};
};

// A page being printed is no longer empty once a segment meets its clip.
void notePage(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!onPaper())
        return;
    // The clip is compared with the caller's plain coordinates, so this must be given points
    // before they are shifted.
    const RECT clip = paint_getTrivClipRect();
    if (draw_segmentMeetsRect(x1, y1, x2, y2, clip.left, clip.top, clip.right, clip.bottom))
        setEmptyPage(0);
}

void strokes(HDC dc, const POINT* points, int32_t count, HPEN pen)
{
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (int32_t i = 1; i < count; ++i)
        LineTo(dc, points[i].x, points[i].y);
    SelectObject(dc, old);
}

// The pen widths of one pass, in its shifted units.
struct Widths {
    int32_t highlight;  // screen: two pixels; paper: wide
    int32_t heavy;      // screen: two pixels; paper: normal
    int32_t cable;      // the same, but one pixel with s = 0
    int32_t wideOrZero; // screen: one pixel; paper: wide
    int32_t thinOrZero; // screen: one pixel; paper: thin
};

Widths widthsOf(HDC dc)
{
    const int32_t s = g_pass.shift;
    // With s = 0 the heavy pens are one unit wide, the others one pixel.
    if (s == 0)
        return Widths{1, 1, 0, 0, 0};
    const int32_t unit = 1 << s;
    if (!onPaper()) {
        // Two pixels, but never more than two unshifted units. At shift 3 with 10 shifted units to
        // a pixel, two pixels are 20 units and the cap of 16 wins.
        const int32_t two = std::min(draw_pixelsToUnits(dc, 2), 2 * unit);
        return Widths{two, two, two, 0, 0};
    }
    const int32_t wide = draw_penWidth(dc, unit);
    const int32_t normal = draw_penWidth(dc, unit >> 1);
    return Widths{wide, normal, normal, wide, draw_penWidth(dc, s >= 2 ? 1 : 0)};
}

// Expects the DC to be mapped in shifted units already, since the widths are measured through it,
// and the previous handles to be deleted, since they are overwritten here.
void createPens(HDC dc)
{
    const Widths w = widthsOf(dc);
    const bool paper = onPaper();
    const COLORREF mark = getVisWarnColorForWarning(0x200);
    const COLORREF black = RGB(0, 0, 0);
    HPEN* p = g_pass.pens;
    p[DRAWPEN_HIGHLIGHT] = CreatePen(PS_SOLID, w.highlight, mark);
    p[DRAWPEN_HIGHLIGHT_TRUNK] = CreatePen(PS_SOLID, w.heavy, mark);
    // GDI keeps dash and dot patterns only in pens at most one unit wide; the zero width used on
    // screen meets that.
    p[DRAWPEN_HIGHLIGHT_DASHED] = CreatePen(PS_DASH, w.wideOrZero, mark);
    p[DRAWPEN_MARKED_CONNECTION] =
        CreatePen(paper ? PS_SOLID : PS_DOT, w.thinOrZero, paper && getGbHaveMonochromePrinter() ? black : mark);
    p[DRAWPEN_CABLE] = CreatePen(PS_SOLID, w.cable, black);
    p[DRAWPEN_SERIAL] = CreatePen(PS_SOLID, w.thinOrZero, black);
    p[DRAWPEN_SERIAL_TRUNK] = CreatePen(PS_SOLID, w.thinOrZero, black);
    p[DRAWPEN_PERMANENT] = CreatePen(PS_SOLID, w.heavy, black);
    p[DRAWPEN_PERMANENT_TRUNK] = CreatePen(PS_SOLID, w.heavy, black);
    p[DRAWPEN_DASHED] = CreatePen(PS_DASH, w.thinOrZero, black);
    p[DRAWPEN_DOTTED_CONNECTION] = CreatePen(PS_DOT, w.thinOrZero, black);
    g_pass.connectivityWidth = w.thinOrZero;
    for (int32_t i = 0; i < VISWARN_KINDS; ++i) {
        const COLORREF color = getVisWarnColorForIndex(i);
        g_pass.warningPens[i] = CreatePen(PS_SOLID, w.heavy, color);
        g_pass.warningBrushes[i] = CreateSolidBrush(color);
    }
}

int32_t starPixel(int32_t x, int32_t y)
{
    // Three strokes through the centre, 60 degrees apart.
    const double cx = (STAR_WIDTH - 1) / 2.0;
    // The centre is (8.5, 9), between two columns. The upright stroke therefore covers columns 8
    // and 9, both 0.5 away, while column 7 at 1.5 stays white.
    const double cy = (STAR_HEIGHT - 1) / 2.0;
    const double dx = x - cx;
    const double dy = y - cy;
    if (dx * dx + dy * dy > 8.6 * 8.6)
        return 0;
    // The expression below is the pixel's distance from a line through the centre at angle a, so
    // each stroke reaches one pixel to either side of its line.
    constexpr double angles[] = {M_PI / 2, M_PI / 6, 5 * M_PI / 6};
    for (double a : angles)
        if (std::fabs(dx * std::sin(a) - dy * std::cos(a)) <= 1.0)
            return 1;
    return 0;
}

// Keeps the quotient inside the domain of acos and asin; rounding or an offset beyond the rim
// would otherwise give NaN. The axis must not be 0.
double ratio(int32_t offset, int32_t axis)
{
    return std::clamp(static_cast<double>(offset) / axis, -1.0, 1.0);
}

POINT centreOf(const tagDIR* dir)
{
    const RECT& rc = dir->place.rc;
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

} // namespace

// Takes effect at the next draw_preparePens, which copies the answer into the pass.
void draw_setWindowsNTForTest(int32_t family)
{
    g_familyForTest = family;
}

int32_t draw_shift()
{
    return g_pass.shift;
}

// Call before drawing with the pass's pens. Handles obtained from an earlier pass are invalid
// afterwards, because those objects are deleted first.
void draw_preparePens(HDC dc)
{
    draw_deletePens();
    g_pass.windowsNT = windowsNT();
    POINT origin{0, 0};
    SIZE extent{1, 1};
    GetWindowOrgEx(dc, &origin);
    GetWindowExtEx(dc, &extent);
    g_pass.origin = origin;
    g_pass.extent = extent;
    const int32_t d = std::max({extent.cx + origin.x, extent.cx, extent.cy, origin.x, origin.y});
    // NT keeps the full shift. The old family gets the largest shift that holds d within 32767:
    // 4095 * 8 = 32760, 8191 * 4 = 32764 and 16383 * 2 = 32766. Anything larger is drawn
    // unshifted.
    int32_t s = MAX_SHIFT;
    if (!g_pass.windowsNT) {
        if (d > 16383)
            s = 0;
        else if (d > 8191)
            s = 1;
        else if (d > 4095)
            s = 2;
    }
    g_pass.shift = s;
    if (s == 0) {
        createPens(dc);
        return;
    }
    // The pens are measured under the scale that ShiftedDc sets up later. Only distances matter
    // here, so the origin can be zero.
    SaveDC(dc);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, shifted(extent.cx), shifted(extent.cy), nullptr);
    createPens(dc);
    RestoreDC(dc, -1);
}

// Can run before any pass or twice in a row, as the handles are null then and DeleteObject merely
// fails on null. No DC may still have one of these pens or brushes selected.
void draw_deletePens()
{
    for (HPEN& pen : g_pass.pens) {
        DeleteObject(pen);
        pen = nullptr;
    }
    for (int32_t i = 0; i < VISWARN_KINDS; ++i) {
        DeleteObject(g_pass.warningPens[i]);
        DeleteObject(g_pass.warningBrushes[i]);
        g_pass.warningPens[i] = nullptr;
        g_pass.warningBrushes[i] = nullptr;
    }
    // With the shift back at 0, later drawing calls leave the DC's mapping alone until the next
    // pass.
    g_pass.shift = 0;
}

// The pass keeps ownership, so callers must not delete the handle. It is null outside a pass.
HPEN draw_pen(DrawPen pen)
{
    LOCALASSERT(pen >= 0 && pen < DRAWPEN_COUNT);
    return g_pass.pens[pen];
}

HPEN draw_warningPen(int32_t index)
{
    LOCALASSERT(index >= 0 && index < VISWARN_KINDS);
    return g_pass.warningPens[index];
}

// In shifted units, where 0 stands for a one-pixel pen. draw_deletePens leaves the value in place.
int32_t draw_connectivityPenWidth()
{
    return g_pass.connectivityWidth;
}

HBRUSH draw_warningBrush(int32_t index)
{
    LOCALASSERT(index >= 0 && index < VISWARN_KINDS);
    return g_pass.warningBrushes[index];
}

// Converts two points and takes their distance, so the window origin cancels out, and the absolute
// value covers a mirrored axis. Only the horizontal scale is measured.
int32_t draw_pixelsToUnits(HDC dc, int32_t pixels)
{
    POINT p[2] = {{0, 0}, {pixels, 0}};
    DPtoLP(dc, p, 2);
    return std::abs(p[1].x - p[0].x);
}

// Returns a when it spans more than 4 device pixels; otherwise widens it to 4 pixels, up to a cap.
// If a shifted unit is a quarter pixel, a = 8 covers 2 pixels and becomes 16; on paper at shift 3
// the cap is 32.
int32_t draw_penWidth(HDC dc, int32_t a)
{
    POINT p[2] = {{0, 0}, {a, 0}};
    LPtoDP(dc, p, 2);
    if (std::abs(p[1].x - p[0].x) > 4)
        return a;
    const int32_t cap = (onPaper() ? 4 : 2) * (1 << g_pass.shift);
    return std::min(draw_pixelsToUnits(dc, 4), cap);
}

// Uses whatever pen and mapping the DC has, without shifting, clamping or marking the page as
// used.
void draw_plainLine(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void draw_line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, HPEN pen)
{
    notePage(x1, y1, x2, y2);
    ShiftedDc shiftedDc(dc);
    POINT points[2] = {{x1, y1}, {x2, y2}};
    if (shiftedDc.active()) {
        for (POINT& p : points)
            p = POINT{shifted(p.x), shifted(p.y)};
        if (clamps()) {
            // Only the coordinate along the line is clamped, which cannot change its direction. A
            // slanted line is left alone, because moving one end would tilt it.
            if (y1 == y2) {
                const Clamp c = shiftedDc.clampX();
                points[0].x = c.apply(points[0].x);
                points[1].x = c.apply(points[1].x);
            } else if (x1 == x2) {
                const Clamp c = shiftedDc.clampY();
                points[0].y = c.apply(points[0].y);
                points[1].y = c.apply(points[1].y);
            }
        }
    }
    strokes(dc, points, 2, pen);
}

void draw_polyline(HDC dc, const POINT* points, int32_t count, HPEN pen)
{
    if (count <= 0)
        return;
    // Done before ShiftedDc, while the points are still in plain units. A single point has no
    // segment and marks nothing.
    for (int32_t i = 1; i < count; ++i)
        notePage(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    ShiftedDc shiftedDc(dc);
    if (!shiftedDc.active()) {
        HGDIOBJ old = SelectObject(dc, pen);
        Polyline(dc, points, count);
        SelectObject(dc, old);
        return;
    }
    const Clamp cx = shiftedDc.clampX();
    const Clamp cy = shiftedDc.clampY();
    HGDIOBJ old = SelectObject(dc, pen);
    for (int32_t i = 0; i < count; ++i) {
        POINT p{shifted(points[i].x), shifted(points[i].y)};
        // Both axes are clamped here, point by point, unlike in draw_line.
        if (clamps())
            p = POINT{cx.apply(p.x), cy.apply(p.y)};
        if (i == 0)
            MoveToEx(dc, p.x, p.y, nullptr);
        else
            LineTo(dc, p.x, p.y);
    }
    SelectObject(dc, old);
}

// Trunk pens are recognised by handle, so the pen must come from the current pass for the forks to
// appear.
void draw_cablePolyline(HDC dc, const POINT* points, int32_t count, HPEN pen, BOOL forkAtStart, BOOL forkAtEnd)
{
    // Outside a pass the stored pens are null, and without the null test a null pen would match
    // them.
    const bool trunk =
        pen && (pen == g_pass.pens[DRAWPEN_SERIAL_TRUNK] || pen == g_pass.pens[DRAWPEN_HIGHLIGHT_TRUNK] ||
                pen == g_pass.pens[DRAWPEN_PERMANENT_TRUNK]);
    if (!trunk || count < 2) {
        draw_polyline(dc, points, count, pen);
        return;
    }
    LOCALASSERT(count <= MAX_CABLE_POINTS);
    // The forks move the end points, and the caller's array is const. A trunk cable may have at
    // most 6 points.
    POINT copy[MAX_CABLE_POINTS];
    std::copy(points, points + count, copy);
    // Two strokes meet 3 units into the line from its end.
    auto fork = [&](POINT& end, const POINT& next) {
        // The fork follows y alone. For an end at (100, 50) whose neighbour is lower at (100, 90),
        // strokes run from (98, 51) and (102, 51) to (100, 54), and the cable then starts at (100,
        // 54) instead of running between the prongs.
        const int32_t d = end.y < next.y ? 1 : -1;
        const POINT tip{end.x, end.y + 4 * d};
        draw_line(dc, end.x - 2, end.y + d, tip.x, tip.y, pen);
        draw_line(dc, end.x + 2, end.y + d, tip.x, tip.y, pen);
        end = tip;
    };
    if (forkAtStart)
        fork(copy[0], copy[1]);
    if (forkAtEnd)
        fork(copy[count - 1], copy[count - 2]);
    draw_polyline(dc, copy, count, pen);
}

void draw_arc(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
              int32_t xEnd, int32_t yEnd, HPEN pen)
{
    // The box and both radial points need the same scale, or the arc would start and end at other
    // angles.
    ShiftedDc shiftedDc(dc);
    HGDIOBJ old = SelectObject(dc, pen);
    Arc(dc, shifted(left), shifted(top), shifted(right), shifted(bottom), shifted(xStart), shifted(yStart),
        shifted(xEnd), shifted(yEnd));
    SelectObject(dc, old);
}

// Edges count as inside, and left <= right and top <= bottom are expected. A zero-length segment
// within the rectangle meets it.
BOOL draw_segmentMeetsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t left, int32_t top, int32_t right,
                           int32_t bottom)
{
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
        (y1 > bottom && y2 > bottom))
        return FALSE;
    // 64-bit products, since 32-bit coordinates multiplied together could overflow.
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    const int64_t f = (int64_t(top) - y1) * dx;
    const int64_t e = (int64_t(left) - x1) * dy;
    const int64_t g = (int64_t(right) - x1) * dy;
    const int64_t h = (int64_t(bottom) - y1) * dx;
    // Each product pair tells on which side of the line a corner lies; the segment meets the
    // rectangle when the line parts two opposite corners. For the square 0..10, (0,15)-(15,0)
    // gives f=-225, e=0, g=-150, h=-75 and meets it. (0,25)-(25,0) gives -625, 0, -250, -375 and
    // misses, though it passes the quick test above.
    return ((f < e) == (g < h)) || ((h < e) == (g < f));
}

void draw_arrow(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t direction)
{
    if (direction < 1 || direction > 4)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    ShiftedDc shiftedDc(dc);
    left = shifted(left);
    top = shifted(top);
    right = shifted(right);
    bottom = shifted(bottom);
    const int32_t cx = (left + right) / 2;
    const int32_t cy = (top + bottom) / 2;
    // Sized after the shorter side, multiplying before dividing to keep precision. A shifted box
    // of 0..100 each way gives k = 404, half length a = 40, head length m = 32 and half head width
    // w = 20.
    const int32_t k = 4 * std::min(right - left + 1, bottom - top + 1);
    const int32_t a = k / 10;
    const int32_t m = a * 4 / 5;
    const int32_t w = k / 20;
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    auto line = [dc](int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
        MoveToEx(dc, xa, ya, nullptr);
        LineTo(dc, xb, yb);
    };
    // The head sits at the larger y for 1, the smaller x for 2 and the larger x for 3; 4 is a bare
    // horizontal shaft.
    switch (direction) {
    case 1:
        line(cx, cy + a, cx, cy - a);
        line(cx - w, cy + a - m, cx, cy + a);
        line(cx + w, cy + a - m, cx, cy + a);
        break;
    case 2:
        line(cx - a, cy, cx + a, cy);
        line(cx - a + m, cy - w, cx - a, cy);
        line(cx - a + m, cy + w, cx - a, cy);
        break;
    case 3:
        line(cx - a, cy, cx + a, cy);
        line(cx + a - m, cy - w, cx + a, cy);
        line(cx + a - m, cy + w, cx + a, cy);
        break;
    default:
        line(cx - a, cy, cx + a, cy);
        break;
    }
    SelectObject(dc, old);
}

void draw_accessMark(HDC dc, const RECT& box, int32_t shape, BOOL filled, BOOL highlighted)
{
    if (shape < 0 || shape > 4)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    const int32_t inset = isVerticalViewMode() ? 4 : 2;
    const int32_t cx = (box.left + box.right) / 2;
    const int32_t cy = (box.top + box.bottom) / 2;
    const int32_t r = std::min(box.right - box.left - inset, box.bottom - box.top) / 3;
    // Must leave before ShiftedDc exists, because draw_bitmapMark converts plain units through the
    // DC's own mapping.
    if (shape == 3) {
        draw_bitmapMark(dc, cx - r, cy - r, 2 * r, 2 * r);
        return;
    }
    HBRUSH brush = highlighted ? paint_markBrush() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    ShiftedDc shiftedDc(dc);
    const int32_t x = shifted(cx);
    const int32_t y = shifted(cy);
    const int32_t rs = shifted(r);
    // The halving happens in plain units, before the scale: r = 5 at shift 3 gives rs = 40 and in
    // = 40 - 16 = 24.
    const int32_t in = rs - shifted(r / 2);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // A filled square is black throughout, so highlighting does not show on it; the other shapes
    // keep the brush around a black core.
    HGDIOBJ oldBrush = SelectObject(dc, shape == 0 && filled ? black : brush);
    switch (shape) {
    case 0:
        Rectangle(dc, x - rs, y - rs, x + rs, y + rs);
        break;
    case 1:
        Rectangle(dc, x - rs, y - rs, x + rs, y + rs);
        if (filled) {
            SelectObject(dc, black);
            Rectangle(dc, x - in, y - in, x + in, y + in);
        }
        break;
    case 2:
        Ellipse(dc, x - rs, y - rs, x + rs, y + rs);
        if (filled) {
            SelectObject(dc, black);
            Ellipse(dc, x - in, y - in, x + in, y + in);
        }
        break;
    default: {
        const POINT diamond[] = {{x, y - rs}, {x + rs, y}, {x, y + rs}, {x - rs, y}};
        Polygon(dc, diamond, 4);
        if (filled) {
            SelectObject(dc, black);
            Ellipse(dc, x - in, y - in, x + in, y + in);
        }
        break;
    }
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void draw_registerBitmaps()
{
    PlatImage star{STAR_WIDTH, STAR_HEIGHT, {}};
    star.pixels.reserve(STAR_WIDTH * STAR_HEIGHT);
    for (int32_t y = 0; y < STAR_HEIGHT; ++y)
        for (int32_t x = 0; x < STAR_WIDTH; ++x)
            star.pixels.push_back(starPixel(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // Module and id must match those draw_bitmapMark loads with, and registration must come first.
    plat_registerBitmap(graf_resourceModule(), nullptr, DRAW_STAR_BITMAP, star);
}

void draw_bitmapMark(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height)
{
    POINT box[2] = {{x, y}, {x + width, y + height}};
    // Needs the caller's mapping, so it has to precede the switch to MM_TEXT. A box that rounds to
    // no pixels draws nothing.
    LPtoDP(dc, box, 2);
    const SIZE size{std::abs(box[1].x - box[0].x), std::abs(box[1].y - box[0].y)};
    if (size.cx <= 0 || size.cy <= 0)
        return;
    HBITMAP star = static_cast<HBITMAP>(LoadImage(graf_resourceModule(), MAKEINTRESOURCE(DRAW_STAR_BITMAP),
                                                  IMAGE_BITMAP, size.cx, size.cy, LR_LOADTRANSPARENT));
    if (!star)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, star);
    // The blits work in device pixels.
    SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // On a mirrored axis the second corner has the smaller device coordinate.
    const POINT topLeft{std::min(box[0].x, box[1].x), std::min(box[0].y, box[1].y)};
    // Invert, and, invert: white leaves the picture, black blackens it.
    for (DWORD rop : {SRCINVERT, SRCAND, SRCINVERT})
        BitBlt(dc, topLeft.x, topLeft.y, size.cx, size.cy, source, 0, 0, rop);
    RestoreDC(dc, -1);
    // A bitmap cannot be deleted while selected into a DC, hence this order.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(star);
}

void draw_checkMark(HDC dc, int32_t x, int32_t y)
{
    HBITMAP check = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECK));
    if (!check)
        return;
    const LONG size = GetMenuCheckMarkDimensions();
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, check);
    // The size is in pixels but is passed in the DC's units, so the copy is one to one only where
    // a unit is a pixel.
    BitBlt(dc, x, y, LOWORD(size), HIWORD(size), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(check);
}

// Height of the rim above the axis at offset x from the centre, truncated: ax = 10, ay = 7, x = 6
// gives 7 * 0.8 = 5.6, so 5. Offsets beyond the rim give 0.
int32_t ellipse_yAtX(int32_t ax, int32_t ay, int32_t x)
{
    // A director of half-width 0 has no rim to meet.
    if (ax == 0)
        return 0;
    return static_cast<int32_t>(ay * std::sin(std::acos(ratio(x, ax))));
}

int32_t ellipse_xAtY(int32_t ax, int32_t ay, int32_t y)
{
    // Without this, 0 / 0 would give NaN, which has no defined conversion to an integer.
    if (ay == 0)
        return 0;
    return static_cast<int32_t>(ax * std::cos(std::asin(ratio(y, ay))));
}

// Point on the half of the rim with the larger y. If x lies outside the ellipse it is kept, and y
// falls back to the centre's height.
POINT ellipse_linkPoint(const tagDIR* dir, int32_t x)
{
    const POINT c = centreOf(dir);
    return POINT{x, c.y + ellipse_yAtX(dir->lHalfWidth, dir->lHalfHeight, x - c.x)};
}

// Mirror image of ellipse_linkPoint, on the half with the smaller y.
POINT ellipse_portPoint(const tagDIR* dir, int32_t x)
{
    const POINT c = centreOf(dir);
    return POINT{x, c.y - ellipse_yAtX(dir->lHalfWidth, dir->lHalfHeight, x - c.x)};
}

void ellipse_polygon(POINT* points, int32_t count, int32_t width, int32_t height, int32_t left, int32_t top)
{
    if (count <= 0)
        return;
    const double rx = width / 2.0;
    const double ry = height / 2.0;
    // Whole degrees only: 5 points are 72 apart, while 7 get 51 and leave a last gap of 54.
    // Starting at 270 puts the first point at the top centre.
    const int32_t step = 360 / count;
    int32_t angle = 270;
    for (int32_t i = 0; i < count; ++i, angle += step) {
        const double radians = angle * 1.2566 / 72;
        points[i].x = left + static_cast<int32_t>(static_cast<int32_t>(std::cos(radians) * rx) + rx);
        // The inner cast drops the fraction towards the centre. With height 10 the first offset is
        // just short of -5 and becomes -4, so the point lies at top + 1.
        points[i].y = top + static_cast<int32_t>(static_cast<int32_t>(std::sin(radians) * ry) + ry);
    }
}
