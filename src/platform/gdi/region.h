// Regions as sorted spans of device pixels: exact combination and clipping.
#pragma once

#include <vector>

#include "plat/gdi.h"

namespace plat {

// Pixels x0 .. x1 - 1 of a row.
struct Span {
    int x0;
    int x1;
    bool operator==(const Span&) const = default;
};

// Rows y0 .. y1 - 1, all with the same spans (sorted, apart, not empty).
struct Band {
    int y0;
    int y1;
    std::vector<Span> spans;
};

// Bands sorted by y, apart, none empty, and no two touching bands with the
// same spans; so two equal pixel sets have equal bands.
struct Region {
    std::vector<Band> bands;
};

Region rgn_rect(const RECT& r);
Region rgn_ellipse(const RECT& r);
// RGN_AND, RGN_OR, RGN_DIFF; anything else gives `a`.
Region rgn_combine(const Region& a, const Region& b, int mode);
// The bounds; an empty region has an empty box at (0, 0).
RECT rgn_box(const Region& r);
// NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
int rgn_kind(const Region& r);
bool rgn_contains(const Region& r, int x, int y);
// The spans of row y (sorted, apart), or null where the region has none.
const std::vector<Span>* rgn_rowSpans(const Region& r, int y);
// The pixels x0 .. x1 - 1 of row y that lie in the ellipse inscribed in
// `r`; false when the row has none.
bool rgn_ellipseRow(const RECT& r, int y, int& x0, int& x1);

} // namespace plat
