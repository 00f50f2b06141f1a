// Scan conversion of strokes, rectangles, ellipses, arcs and polygons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "raster.h"

namespace plat {

namespace {

constexpr double kTurn = 6.283185307179586;

// The pixels of a pen's stroke, its pattern counted along it. Only the
// pixels whose dot can reach the drawing's box are kept, so that a stroke
// far longer than the surface costs no more than its visible part.
class Stroke {
public:
    Stroke(const PlatPenState& pen, const RECT& box) : pen_(pen)
    {
        const int w = std::max(pen.width, 1);
        reach_ = RECT{box.left - w, box.top - w, box.right + w, box.bottom + w};
    }

    void segment(POINT a, POINT b)
    {
        const int64_t dx = static_cast<int64_t>(b.x) - a.x;
        const int64_t dy = static_cast<int64_t>(b.y) - a.y;
        const int64_t n = std::max(std::abs(dx), std::abs(dy));
        // Only the steps whose point can lie inside the reach are walked;
        // the pattern still counts every step.
        double lo = 0;
        double hi = static_cast<double>(n);
        narrow(a.x, dx, n, reach_.left, reach_.right, lo, hi);
        narrow(a.y, dy, n, reach_.top, reach_.bottom, lo, hi);
        const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(lo)) - 1);
        const int64_t last = std::min<int64_t>(n, static_cast<int64_t>(std::ceil(hi)) + 1);
        const int64_t start = counter_;
        for (int64_t i = first; i < last; ++i) {
            counter_ = start + i;
            if (on())
                stamp(static_cast<int>(a.x + along(i, dx, n)), static_cast<int>(a.y + along(i, dy, n)));
        }
        counter_ = start + n;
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
        int e = w % 2 == 0 ? 1 : 0;
        for (int j = -(w - 1) / 2; j <= w / 2; ++j)
            for (int i = -(w - 1) / 2; i <= w / 2; ++i)
                if ((2 * i - e) * (2 * i - e) + (2 * j - e) * (2 * j - e) <= w * w)
                    pixels.push_back(POINT{x + i, y + j});
    }

    std::vector<POINT> pixels;

private:
    // Step i of n along a distance d, rounded half away from zero.
    static int64_t along(int64_t i, int64_t d, int64_t n)
    {
        const int64_t p = i * d;
        return p >= 0 ? (p + n / 2) / n : -((-p + n / 2) / n);
    }
    // Narrows [lo, hi) to the steps whose coordinate from + t * d / n lies
    // in [low, high).
    static void narrow(int from, int64_t d, int64_t n, int low, int high, double& lo, double& hi)
    {
        if (n == 0)
            return;
        if (d == 0) {
            if (from < low || from >= high)
                hi = lo;
            return;
        }
        double t0 = (static_cast<double>(low) - from) * static_cast<double>(n) / static_cast<double>(d);
        double t1 = (static_cast<double>(high) - from) * static_cast<double>(n) / static_cast<double>(d);
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }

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
        int m = static_cast<int>(counter_ % period);
        for (int i = 0; i < count; ++i) {
            if (m < lengths[i] * w)
                return i % 2 == 0;
            m -= lengths[i] * w;
        }
        return true;
    }

    const PlatPenState& pen_;
    RECT reach_;
    int64_t counter_ = 0;
};

// Fills the pixels of row y from x0 to x1 - 1 with the brush, leaving the
// pen's pixels to the pen.
void fillRow(Canvas& c, const PlatDrawRecord& r, const std::vector<POINT>& outline, int y, int x0, int x1)
{
    // The pen's pixels of the row are walked along with x.
    auto pen = std::lower_bound(outline.begin(), outline.end(), POINT{x0, y}, RasterBefore{});
    // A solid brush that sets its colour whatever lies beneath fills the
    // runs between the pen's pixels whole.
    if (r.brush.hatch < 0 && !r.brush.patterned && Canvas::rop2Sets(r.rop2)) {
        const uint32_t pixel = Canvas::rop2Of(0, r.brush.color, r.rop2);
        int from = x0;
        for (; pen != outline.end() && pen->y == y && pen->x < x1; ++pen) {
            c.fillRow(y, from, pen->x, pixel);
            from = pen->x + 1;
        }
        c.fillRow(y, from, x1, pixel);
        return;
    }
    c.eachInRow(y, x0, x1, [&](int x, uint32_t& pixel) {
        while (pen != outline.end() && pen->y == y && pen->x < x)
            ++pen;
        if (pen != outline.end() && pen->y == y && pen->x == x)
            return;
        if (r.brush.hatch < 0 || (x + y) % 8 == 0 || (x - y) % 8 == 0)
            pixel = Canvas::rop2Of(pixel, gdi_brushColorAt(r.brush, x, y, r.textColor, r.bkColor), r.rop2);
    });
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
        POINT corners[] = {{a.left, a.top}, {a.right - 1, a.top}, {a.right - 1, a.bottom - 1}, {a.left, a.bottom - 1}};
        for (int i = 0; i < 4; ++i)
            pen.segment(corners[i], corners[(i + 1) % 4]);
        if (pen.pixels.empty()) // one pixel
            pen.stamp(a.left, a.top);
        raster_normalize(pen.pixels);
    }
    if (!r.brush.null)
        for (int y = std::max(a.top, c.box().top); y < std::min(a.bottom, c.box().bottom); ++y)
            fillRow(c, r, pen.pixels, y, a.left, a.right);
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

// The rows of the ellipse in a box: x0 .. x1 - 1 of each, none when x0 >= x1.
// Only the rows from `first` to `last` - 1 are kept (those that can reach
// the drawing's box: an ellipse from a damaged file may be of any size);
// the others are worked out when asked for.
struct EllipseRows {
    RECT box;
    int first;
    std::vector<int> x0;
    std::vector<int> x1;
    EllipseRows(const RECT& b, int from, int last) : box(b), first(std::max(b.top, from))
    {
        for (int y = first; y < std::min(b.bottom, last); ++y) {
            int left = 0;
            int right = 0;
            row(y, left, right);
            x0.push_back(left);
            x1.push_back(right);
        }
    }
    void row(int y, int& left, int& right) const
    {
        if (!rgn_ellipseRow(box, y, left, right))
            left = right = 0;
    }
    bool inside(int x, int y) const
    {
        if (y < box.top || y >= box.bottom)
            return false;
        if (y >= first && static_cast<size_t>(y - first) < x0.size()) {
            size_t i = static_cast<size_t>(y - first);
            return x >= x0[i] && x < x1[i];
        }
        int left = 0;
        int right = 0;
        row(y, left, right);
        return x >= left && x < right;
    }
    bool edge(int x, int y) const
    {
        return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    }
};

double angleOf(double x, double y, double cx, double cy)
{
    double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + kTurn : a;
}

void ellipse(Canvas& c, const PlatDrawRecord& r, bool arc)
{
    RECT b = r.deviceRect;
    if (b.left >= b.right || b.top >= b.bottom)
        return;
    // Pen pixels are stamped up to the pen's width away from the outline.
    const int reach = std::max(1, static_cast<int>(r.pen.width)) + 1;
    const RECT& clip = c.box();
    const int top = std::max(b.top, clip.top - reach);
    const int bottom = std::min(b.bottom, clip.bottom + reach);
    const int left = std::max(b.left, clip.left - reach);
    const int right = std::min(b.right, clip.right + reach);
    EllipseRows rows(b, top - 1, bottom + 1);
    double cx = (b.left + b.right) / 2.0;
    double cy = (b.top + b.bottom) / 2.0;
    double start = 0;
    double sweep = kTurn;
    if (arc) {
        start = angleOf(r.device[2].x, r.device[2].y, cx, cy);
        sweep = std::fmod(angleOf(r.device[3].x, r.device[3].y, cx, cy) - start + kTurn, kTurn);
        if (sweep == 0)
            sweep = kTurn;
    }
    Stroke pen(r.pen, c.box());
    if (hasPen(r))
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                if (!rows.edge(x, y))
                    continue;
                if (arc && std::fmod(angleOf(x + 0.5, y + 0.5, cx, cy) - start + kTurn, kTurn) > sweep)
                    continue;
                pen.stamp(x, y);
            }
    raster_normalize(pen.pixels);
    if (!arc && !r.brush.null)
        for (int y = top; y < bottom; ++y) {
            int from = 0;
            int to = 0;
            rows.row(y, from, to);
            fillRow(c, r, pen.pixels, y, from, to);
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
        for (int y = std::max(r.deviceRect.top, c.box().top); y < std::min(r.deviceRect.bottom, c.box().bottom); ++y) {
            double yc = y + 0.5;
            crossings.clear();
            for (size_t i = 0; i < p.size(); ++i) {
                const POINT& a = p[i];
                const POINT& b = p[(i + 1) % p.size()];
                // In doubles: a polygon's corners may lie far off the page.
                if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
                    crossings.push_back(a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) /
                                                  (static_cast<double>(b.y) - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                fillRow(c, r, pen.pixels, y, static_cast<int>(std::ceil(crossings[k] - 0.5)),
                        static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
        }
    }
    c.combineSet(pen.pixels, r.pen.color, r.rop2);
}

} // namespace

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
    default:
        polygon(c, r);
        break;
    }
}

} // namespace plat
