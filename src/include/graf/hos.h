// The string boxes of the string band: a string's interfaces side by side
// from the running x, its units below them in rows of its type's columns
// (one column per head for a two-headed string, one unit per row for a
// string of the 6649 tape kind), each unit one VOLSER row high per four
// labels. Unit heights count from y 0 under the interfaces; the band's y
// comes later. User-interface thread only, inside one diagram build.
#pragma once

#include <cstdint>

#include "objs/records.h"

// The layout fields of a two-headed string (tagHOS::alLayout); all 0 for
// any other string.
constexpr int32_t HOS_LAYOUT_FIRST_HALF_UNITS = 0;
constexpr int32_t HOS_LAYOUT_FIRST_HALF_RIGHT = 1;
constexpr int32_t HOS_LAYOUT_SECOND_HALF_LEFT = 2;

// Places the string, its interfaces and units from x and raises
// gnStringFloor to its lowest unit; returns the x after it. A string inside
// a director is never placed here (an internal failure).
int32_t graf_hos_place(tagHOS* hos, int32_t x);
// Moves a placed string with its interfaces and units by dx; returns the
// new right edge, or 0 for a string that is not placed (left as it is).
int32_t graf_hos_offset(tagHOS* hos, int32_t dx);
// The width of the interface row for c columns: two interface pitches per
// column, widened by four fifths for every further VOLSER column (32
// labels each) while the labels are shown.
int32_t graf_hos_interfaceWidth(const tagHOS* hos, int32_t columns);
