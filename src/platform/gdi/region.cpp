// Span arithmetic of regions.
#include "region.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Builds regions as rows of pixel spans, combines them and answers questions about them. The
// rectangle, ellipse and combination builders hand their rows from top to bottom to append, which
// drops empty rows and merges equal neighbours. The queries lean on that form: the row lookup
// searches the bands by halves, and the kind test counts bands and spans. Nothing is shared
// between calls, and inputs are left unchanged.
RECT normalized(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// Appends a band, merging it into the last one when they touch and agree.
void append(Region& out, int y0, int y1, std::vector<Span> spans)
{
    // Combinations pass the gaps between bands too, and those end here. Only the last band is
    // compared, so callers must append in ascending y.
    if (spans.empty() || y0 >= y1)
        return;
    if (!out.bands.empty() && out.bands.back().y1 == y0 && out.bands.back().spans == spans) {
        out.bands.back().y1 = y1;
        return;
    }
    out.bands.push_back(Band{y0, y1, std::move(spans)});
}

bool keep(bool inA, bool inB, int mode)
{
    switch (mode) {
    case RGN_AND:
        return inA && inB;
    case RGN_OR:
        return inA || inB;
    case RGN_DIFF:
        return inA && !inB;
    default:
        return inA;
    }
}

// The spans of one row set under the combination, by a sweep over the edges.
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode)
{
    // Membership can change only at an edge, so testing the left end of each piece settles it
    // whole. With a = {0,10}, b = {5,15} and RGN_DIFF the edges are 0, 5, 10, 15; only the piece
    // from 0 to 5 is in a alone, giving {0,5}.
    std::vector<int> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        edges.push_back(s.x0);
        edges.push_back(s.x1);
    }
    for (const Span& s : b) {
        edges.push_back(s.x0);
        edges.push_back(s.x1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Span> out;
    size_t ia = 0;
    size_t ib = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        int x = edges[i];
        while (ia < a.size() && a[ia].x1 <= x)
            ++ia;
        while (ib < b.size() && b[ib].x1 <= x)
            ++ib;
        bool inA = ia < a.size() && a[ia].x0 <= x;
        bool inB = ib < b.size() && b[ib].x0 <= x;
        if (!keep(inA, inB, mode))
            continue;
        // Pieces that meet must join, or the same pixels could have two different span lists and
        // append would fail to merge equal rows.
        if (!out.empty() && out.back().x1 == x)
            out.back().x1 = edges[i + 1];
        else
            out.push_back(Span{x, edges[i + 1]});
    }
    return out;
}

// The caller's index i only moves forward, so y must not fall from one call to the next. The
// static empty list keeps the returned reference valid after the call.
const std::vector<Span>& spansAt(const Region& r, size_t& i, int y)
{
    static const std::vector<Span> none;
    while (i < r.bands.size() && r.bands[i].y1 <= y)
        ++i;
    return i < r.bands.size() && r.bands[i].y0 <= y ? r.bands[i].spans : none;
}

} // namespace

Region rgn_rect(const RECT& rect)
{
    RECT r = normalized(rect);
    Region out;
    if (r.left < r.right)
        append(out, r.top, r.bottom, {Span{r.left, r.right}});
    return out;
}

// A pixel counts when its centre lies within the ellipse. For the box 0,0,4,4 and y = 0, dy is
// -0.75 and half about 1.32, so x0 = ceil(0.18) = 1 and x1 = floor(2.82) + 1 = 3: pixels 1 and 2.
bool rgn_ellipseRow(const RECT& rect, int y, int& x0, int& x1)
{
    RECT r = normalized(rect);
    if (r.left >= r.right || r.top >= r.bottom || y < r.top || y >= r.bottom)
        return false;
    double cx = (r.left + r.right) / 2.0;
    double cy = (r.top + r.bottom) / 2.0;
    double a = (r.right - r.left) / 2.0;
    double dy = (y + 0.5 - cy) / ((r.bottom - r.top) / 2.0);
    if (dy * dy > 1.0)
        return false;
    double half = a * std::sqrt(1.0 - dy * dy);
    x0 = static_cast<int>(std::ceil(cx - half - 0.5));
    x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
    return x0 < x1;
}

Region rgn_ellipse(const RECT& rect)
{
    RECT r = normalized(rect);
    Region out;
    for (int y = r.top; y < r.bottom; ++y) {
        int x0 = 0;
        int x1 = 0;
        if (rgn_ellipseRow(r, y, x0, x1))
            append(out, y, y + 1, {Span{x0, x1}});
    }
    return out;
}

Region rgn_combine(const Region& a, const Region& b, int mode)
{
    // Cutting at the band edges of both regions leaves strips in which neither changes, so one
    // span combination serves all rows of a strip.
    std::vector<int> ys;
    for (const Region* r : {&a, &b})
        for (const Band& band : r->bands) {
            ys.push_back(band.y0);
            ys.push_back(band.y1);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t ia = 0;
    size_t ib = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<Span>& sa = spansAt(a, ia, ys[i]);
        const std::vector<Span>& sb = spansAt(b, ib, ys[i]);
        append(out, ys[i], ys[i + 1], combineSpans(sa, sb, mode));
    }
    return out;
}

RECT rgn_box(const Region& r)
{
    if (r.bands.empty())
        return RECT{0, 0, 0, 0};
    // Band order gives top and bottom at once, but any band may reach furthest left or right.
    RECT box{r.bands.front().spans.front().x0, r.bands.front().y0, r.bands.front().spans.back().x1, r.bands.back().y1};
    for (const Band& band : r.bands) {
        box.left = std::min(box.left, band.spans.front().x0);
        box.right = std::max(box.right, band.spans.back().x1);
    }
    return box;
}

int rgn_kind(const Region& r)
{
    if (r.bands.empty())
        return NULLREGION;
    return r.bands.size() == 1 && r.bands.front().spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

const std::vector<Span>* rgn_rowSpans(const Region& r, int y)
{
    // Finds the first band ending below y; if it starts below y as well, the row falls in a gap.
    // The pointer leads into r and lasts only while its bands stay unchanged.
    auto band = std::upper_bound(r.bands.begin(), r.bands.end(), y, [](int v, const Band& b) { return v < b.y1; });
    return band == r.bands.end() || band->y0 > y ? nullptr : &band->spans;
}

bool rgn_contains(const Region& r, int x, int y)
{
    const std::vector<Span>* spans = rgn_rowSpans(r, y);
    if (!spans)
        return false;
    for (const Span& s : *spans)
        if (s.x0 <= x && x < s.x1)
            return true;
    return false;
}

} // namespace plat
