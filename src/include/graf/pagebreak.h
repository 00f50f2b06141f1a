// Spans of the diagram against the page breaks of the printed pages.
#pragma once

#include <cstdint>

#include "graf/pgparams.h"

// The distance by which the span [left, right] must move right so that it
// does not cross a page column's boundary; 0 when it need not or cannot
// (wider than a page), and always 0 while the page margins are not in
// effect.
int32_t snk_pageBreakShiftX(int32_t left, int32_t right);
// The same for a span whose right end costs a walk to find (a controller's
// interface tables, a processor's paths): found only while the margins are
// in effect.
template <class Right> int32_t snk_pageBreakShiftXOf(int32_t left, Right right)
{
    return pgparams_marginsInEffect() ? snk_pageBreakShiftX(left, right()) : 0;
}
// The distance by which the span [top, bottom] must move down so that it
// does not cross a page row's boundary; 0 when it need not or cannot (taller
// than a page), and always 0 while the page margins are not in effect.
int32_t snk_pageBreakShiftY(int32_t top, int32_t bottom);
