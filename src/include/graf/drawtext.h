// The fonts of the diagram's texts and whether a text size can still be read
// at the current zoom: texts too small to read are not written at all. Text
// heights are in diagram units. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

// The font classes of the diagram's texts, 0 to 14.
inline constexpr int32_t DRAWTEXT_CLASSES = 15;
// The tallest height the legibility table holds; taller texts read as it.
inline constexpr int32_t DRAWTEXT_MAX_PROBED_HEIGHT = 19;

// The layout gives every class its regular and its small-zoom height after
// each build; heights below 2 are kept as 1. Until then a class has height
// 0 and no font.
void drawtext_setClassHeights(int32_t fontClass, int32_t regular, int32_t smallZoom);
// Every class without height, as before the first build.
void drawtext_clearClassHeights();
// Forgets the screen's legibility answers: a new main window is a new screen
// to probe.
void drawtext_forgetScreenProbes();
// The class's height as set, in the small-zoom set or the regular one.
int32_t drawtext_classHeight(int32_t fontClass, BOOL smallZoom);

// The fonts of one paint, created for the zoom factor; initFonts replaces
// those of an earlier paint.
void drawtext_initFonts(HDC dc, int32_t zoom);
void drawtext_destroyFonts();
// Selects the class's font into the DC (the small-zoom one at zooms below
// 750, or when printing at 50 % or less) and returns the one selected before.
HGDIOBJ drawtext_selectClassFont(int32_t fontClass, HDC dc);

// Whether a text of the height can be read: on paper by the print scale, on
// the screen by the smallest zoom at which the built-in probe finds it at
// least 7 pixels tall. With optimal scaling every height counts as legible
// and the smallest one asked for is recorded. Heights of 0 or less are not
// legible.
BOOL drawtext_heightLegible(int32_t height);
BOOL drawtext_classLegible(int32_t fontClass);
// The smallest zoom at which a text of the height (above 0) is legible on
// the screen: the probe's answer, kept for the run.
int32_t drawtext_legibleZoom(int32_t height);
// The probe: one more than the smallest zoom factor at which an "E" of the
// height is drawn at least 7 pixels tall (2002 when none up to 2000 is).
// It rasterises up to a few thousand tiny pictures; the legibility test
// keeps its answers for the run.
int32_t drawtext_minZoomForHeight(int32_t height);
// A one-line text height capped by the font zoom of the current fonts:
// the smaller of `height` and 5000 / font zoom.
int32_t cd_capTextHeight(int32_t height);

// A font of the height in the device's face; the caller deletes it.
HFONT drawtext_createFont(HDC dc, int32_t height);
// The width of the text in the font, in the DC's logical units; 0 for an
// empty text. The DC keeps the font it had.
int32_t drawtext_textWidth(HDC dc, HFONT font, LPCSTR text);
// "Times New Roman" at the point size for a twips mapping.
HFONT drawtext_createTimesFont(int32_t points, int32_t weight);
// The mapping in which the layout measures texts: isotropic, at twice the
// display's millimetre scale.
void drawtext_setMetricMapping(HDC dc);

// The largest legible font in which every text fits the box's width, the
// box's height being shared by `count` rows; null when none fits. The
// caller deletes it.
HFONT drawtext_fitFont(HDC dc, const LPCSTR* texts, int32_t count, const RECT& box);
// Writes each text centred in its row of the box, in a smaller font where it
// does not fit, shortened with "..." where no legible font fits it whole.
void drawtext_writeRows(HDC dc, const LPCSTR* texts, int32_t count, const RECT& box);
