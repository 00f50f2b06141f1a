// The fonts, cell size and pattern brush that the controls of the port
// matrix editor share: one set for the process, made from the editor's
// device context at its initialisation.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

// The metrics dcfg_getMetric answers.
constexpr int32_t DCFG_METRIC_COLUMN_WIDTH = 1;
constexpr int32_t DCFG_METRIC_ROW_HEIGHT = 2;
constexpr int32_t DCFG_METRIC_LETTER_WIDTH = 3;
constexpr int32_t DCFG_METRIC_LETTER_WIDTH_2 = 4;

// Releases the set made before, then makes the fonts at the DC's text
// height, the minimum and current cell sizes and the pattern brush.
void dcfg_createDrawingResources(HDC dc);
// Deletes what exists of the set; nothing when none was made.
void dcfg_releaseDrawingResources();
// Each selects its font and remembers the one it replaced, which
// dcfg_restoreFont selects again: select and restore go in pairs.
void dcfg_selectCellFont(HDC dc);
void dcfg_selectAttributeFont(HDC dc);
void dcfg_selectLegendFont(HDC dc);
void dcfg_restoreFont(HDC dc);
// The column width, row height or letter width; -1 for any other number.
int32_t dcfg_getMetric(int32_t number);
// Neither goes below the minimum; the row height set is returned.
void dcfg_setColumnWidth(int32_t width);
int32_t dcfg_setRowHeight(int32_t height);
// Blocked ports' cells are painted with it.
HBRUSH dcfg_getPatternBrush();
