// Scan conversion of strokes, rectangles, ellipses, arcs and polygons.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "raster.h"

namespace plat {

namespace {

// Draws lines and shapes as single device pixels on a canvas. A shape first collects its pen's
// pixels in a Stroke and normalizes them, then fills its rows with the brush around those pixels,
// and combines the pen's set last. Keeping the two apart matters because a rop2 such as XOR
// depends on what is already there, so brush and pen must not both touch a pixel. Boxes exclude
// their right and bottom edges, and angles are in radians, with this constant as the full turn.
constexpr double kTurn = 6.283185307179586;

// The pixels of a pen's stroke, its pattern counted along it. Only the
// pixels whose dot can reach the drawing's box are kept, so that a stroke
// far longer than the surface costs no more than its visible part.
class Stroke {
public:
    Stroke(const PlatPenState& pen, const RECT& box) : pen_(pen)
    {
        // A dot reaches no further than its width from its centre, so this margin loses no visible
        // pixel. Width 0 counts as 1.
        const int w = std::max(pen.width, 1);
        reach_ = RECT{box.left - w, box.top - w, box.right + w, box.bottom + w};
    }

    // Steps along the longer axis and leaves out the end point, which belongs to the next segment:
    // (0,0) to (3,0) visits x = 0, 1, 2. Equal points give n = 0, so the loop and its divisions by
    // n are skipped.
    void segment(POINT a, POINT b)
    {
        int dx = b.x - a.x;
        int dy = b.y - a.y;
        int n = std::max(std::abs(dx), std::abs(dy));
        for (int i = 0; i < n; ++i) {
            if (on())
                stamp(a.x + plat_mulDivRound(i, dx, n), a.y + plat_mulDivRound(i, dy, n));
            // Gaps and pixels out of reach count as well, so the pattern does not shift with the
            // visible part, and it runs on across corners.
            ++counter_;
        }
    }

    // The pen's dot of its width at a pixel.
    void stamp(int x, int y)
    {
        if (x < reach_.left || x >= reach_.right || y < reach_.top || y >= reach_.bottom)
            return;
        int w = pen_.width;
        if (w <= 1) {
            pixels.push_back(POINT{x, y});
            return;
        }
        // An even width has its centre between pixels; doubling the coordinates keeps the circle
        // test in integers. Width 4 runs from -1 to 2: a corner gives 9 + 9 > 16 and is dropped,
        // leaving 12 pixels.
        int e = w % 2 == 0 ? 1 : 0;
        for (int j = -(w - 1) / 2; j <= w / 2; ++j)
            for (int i = -(w - 1) / 2; i <= w / 2; ++i)
                if ((2 * i - e) * (2 * i - e) + (2 * j - e) * (2 * j - e) <= w * w)
                    pixels.push_back(POINT{x + i, y + j});
    }

    std::vector<POINT> pixels;

private:
    // The lengths alternate pen and gap, in units of the pen's width. PS_DASH at width 2 is 12 on
    // and 4 off, so counter 13 falls in the gap.
    bool on() const
    {
        const int* lengths = nullptr;
        int count = raster_penPattern(pen_.style, lengths);
        if (count == 0)
            return true;
        int w = std::max(pen_.width, 1);
        int period = 0;
        for (int i = 0; i < count; ++i)
            period += lengths[i] * w;
        int m = counter_ % period;
        for (int i = 0; i < count; ++i) {
            if (m < lengths[i] * w)
                return i % 2 == 0;
            m -= lengths[i] * w;
        }
        return true;
    }

    // Held by reference, so the record's pen must outlive the stroke.
    const PlatPenState& pen_;
    RECT reach_;
    int counter_ = 0;
};

// Fills the pixels of row y from x0 to x1 - 1 with the brush, leaving the
// pen's pixels to the pen.
void fillRow(Canvas& c, const PlatDrawRecord& r, const std::vector<POINT>& outline, int y, int x0, int x1)
{
    for (int x = x0; x < x1; ++x)
        if (!raster_holds(outline, x, y))
            c.combine(x, y, r.brush.color, r.rop2);
}

bool hasPen(const PlatDrawRecord& r)
{
    return r.pen.style != PS_NULL;
}

void rectangle(Canvas& c, const PlatDrawRecord& r)
{
    RECT a = r.deviceRect;
    if (a.left >= a.right || a.top >= a.bottom)
        return;
    Stroke pen(r.pen, c.box());
    if (hasPen(r)) {
        // The corners are the last pixels inside the box: a box 4 by 3 at the origin ends at
        // (3,2), and its four sides visit 10 pixels.
        POINT corners[] = {{a.left, a.top}, {a.right - 1, a.top}, {a.right - 1, a.bottom - 1}, {a.left, a.bottom - 1}};
        for (int i = 0; i < 4; ++i)
            pen.segment(corners[i], corners[(i + 1) % 4]);
        // With all four corners equal, the segments stamp nothing. An outline wholly out of reach
        // also gets here, and stamp then refuses the pixel.
        if (pen.pixels.empty()) // one pixel
            pen.stamp(a.left, a.top);
        raster_normalize(pen.pixels);
    }
    if (!r.brush.null)
        for (int y = a.top; y < a.bottom; ++y)
            fillRow(c, r, pen.pixels, y, a.left, a.right);
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

// The rows of the ellipse in a box: x0 .. x1 - 1 of each, none when x0 >= x1.
struct EllipseRows {
    RECT box;
    std::vector<int> x0;
    std::vector<int> x1;
    explicit EllipseRows(const RECT& b) : box(b)
    {
        for (int y = b.top; y < b.bottom; ++y) {
            int from = 0;
            int to = 0;
            // An empty row still gets its entry, so that y - box.top stays the index of row y.
            if (!rgn_ellipseRow(b, y, from, to))
                from = to = 0;
            x0.push_back(from);
            x1.push_back(to);
        }
    }
    bool inside(int x, int y) const
    {
        // edge asks about the rows just above and below the box, which have no entry.
        if (y < box.top || y >= box.bottom)
            return false;
        size_t i = static_cast<size_t>(y - box.top);
        return x >= x0[i] && x < x1[i];
    }
    bool edge(int x, int y) const
    {
        return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    }
};

// Device y grows downwards, so it is negated: angles run anticlockwise from the right within one
// turn, and a point straight above the centre is at a quarter turn.
double angleOf(double x, double y, double cx, double cy)
{
    double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + kTurn : a;
}

// An arc needs at least four device points, the third giving its start and the fourth its end; it
// is never filled.
void ellipse(Canvas& c, const PlatDrawRecord& r, bool arc)
{
    RECT b = r.deviceRect;
    if (b.left >= b.right || b.top >= b.bottom)
        return;
    EllipseRows rows(b);
    double cx = (b.left + b.right) / 2.0;
    double cy = (b.top + b.bottom) / 2.0;
    double start = 0;
    double sweep = kTurn;
    if (arc) {
        start = angleOf(r.device[2].x, r.device[2].y, cx, cy);
        // The added turn keeps the fmod argument from going negative: from 270 to 90 degrees is 90
        // - 270 + 360 = 180.
        sweep = std::fmod(angleOf(r.device[3].x, r.device[3].y, cx, cy) - start + kTurn, kTurn);
        // Equal start and end directions mean the whole ellipse, not an empty arc.
        if (sweep == 0)
            sweep = kTurn;
    }
    Stroke pen(r.pen, c.box());
    if (hasPen(r))
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                if (!rows.edge(x, y))
                    continue;
                if (arc && std::fmod(angleOf(x + 0.5, y + 0.5, cx, cy) - start + kTurn, kTurn) > sweep)
                    continue;
                // The pixels come row by row rather than along the curve, so they are stamped
                // without the pen's pattern.
                pen.stamp(x, y);
            }
    raster_normalize(pen.pixels);
    if (!arc && !r.brush.null)
        for (int y = b.top; y < b.bottom; ++y) {
            size_t i = static_cast<size_t>(y - b.top);
            fillRow(c, r, pen.pixels, y, rows.x0[i], rows.x1[i]);
        }
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

void polygon(Canvas& c, const PlatDrawRecord& r)
{
    const std::vector<POINT>& p = r.device;
    Stroke pen(r.pen, c.box());
    if (hasPen(r))
        for (size_t i = 0; i < p.size(); ++i)
            pen.segment(p[i], p[(i + 1) % p.size()]);
    raster_normalize(pen.pixels);
    if (!r.brush.null) {
        std::vector<double> crossings;
        for (int y = r.deviceRect.top; y < r.deviceRect.bottom; ++y) {
            // Vertices are whole numbers, so a row's centre never meets one: no vertex is counted
            // twice, and a horizontal edge never reaches the division below.
            double yc = y + 0.5;
            crossings.clear();
            for (size_t i = 0; i < p.size(); ++i) {
                const POINT& a = p[i];
                const POINT& b = p[(i + 1) % p.size()];
                if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
                    crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings pair up as entry and exit, the even-odd rule. A pixel is filled
            // when its centre lies between them: crossings 2.0 and 5.0 fill x = 2 to 4.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                fillRow(c, r, pen.pixels, y, static_cast<int>(std::ceil(crossings[k] - 0.5)),
                        static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
        }
    }
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

} // namespace

// Returns the number of lengths, or 0 for a pen drawn without gaps, in which case lengths is left
// untouched.
int raster_penPattern(int style, const int*& lengths)
{
    static const int dot[] = {1, 1};
    static const int dash[] = {6, 2};
    static const int dashDot[] = {6, 2, 1, 2};
    switch (style) {
    case PS_DOT:
        lengths = dot;
        return 2;
    case PS_DASH:
        lengths = dash;
        return 2;
    case PS_DASHDOT:
        lengths = dashDot;
        return 4;
    default:
        return 0;
    }
}

void raster_line(Canvas& c, const PlatDrawRecord& r)
{
    if (!hasPen(r))
        return;
    Stroke pen(r.pen, c.box());
    // The last point stays undrawn because segment leaves out its end. Fewer than two points draw
    // nothing.
    for (size_t i = 0; i + 1 < r.device.size(); ++i)
        pen.segment(r.device[i], r.device[i + 1]);
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

void raster_shape(Canvas& c, const PlatDrawRecord& r)
{
    switch (r.op) {
    case PLAT_DRAW_RECTANGLE:
        rectangle(c, r);
        break;
    case PLAT_DRAW_ELLIPSE:
        ellipse(c, r, false);
        break;
    case PLAT_DRAW_ARC:
        ellipse(c, r, true);
        break;
    // Every other op is drawn as a closed polygon.
    default:
        polygon(c, r);
        break;
    }
}

} // namespace plat
