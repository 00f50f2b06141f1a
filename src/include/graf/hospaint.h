// The string band's boxes: a string's interface strip, header strip and
// unit grid with its drop shadow, the two heads of a two-headed string, the
// units with their mark and warning fills, the lines from the string
// interfaces up to the lanes, and their texts. The band's entries
// themselves are the paint driver's (graf/painters.h).
// A null record or one of another type is an internal failure.
// User-interface thread only, inside a paint pass.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/records.h"

// What the band's text entry decided for its strings and units: the y
// offsets of up to four unit text lines below a unit's top, the number-only
// mode (a string shows its first device number instead of address and
// type) and whether unit texts are drawn.
struct HosTextLayout {
    int32_t offsets[4] = {4, 7, 10, 13};
    bool numberOnly = false;
    bool unitTexts = false;
};

void hos_paintGraphics(tagHOS* hos, HDC dc);
void hos_paintTwoHeadedGraphics(tagHOS* hos, HDC dc);
void hosInterface_paintGraphics(tagHOSINT* hosInt, HDC dc);
void hosUnit_paintGraphics(tagUNIT* unit, HDC dc);

void hos_paintText(tagHOS* hos, HDC dc, const HosTextLayout& layout);
void hosInterface_paintText(tagHOSINT* hosInt, HDC dc);
// volserColumns: the string's VOLSER columns of 32 labels (0 without any).
void hosUnit_paintText(tagUNIT* unit, HDC dc, const HosTextLayout& layout, int32_t volserColumns);

// Draws text at x, y in the DC's font, cut to width with a trailing "..."
// (only "..." when not even one character fits beside it).
void drawTextEllipsis(HDC dc, const char* text, int32_t x, int32_t y, int32_t width);
// The number of VOLSER columns of 32 labels for count labels.
int32_t hospaint_volserColumns(int32_t count);
