// Spans of the diagram against the page breaks of the printed pages.
#pragma once

#include <cstdint>

// The distance by which the span [left, right] must move right so that it
// does not cross a page column's boundary; 0 when it need not or cannot
// (wider than a page), and always 0 while the page margins are not in
// effect.
int32_t snk_pageBreakShiftX(int32_t left, int32_t right);
// The distance by which the span [top, bottom] must move down so that it
// does not cross a page row's boundary; 0 when it need not or cannot (taller
// than a page), and always 0 while the page margins are not in effect.
int32_t snk_pageBreakShiftY(int32_t top, int32_t bottom);
