// The page being printed and whether anything was put on it yet, and the
// tests with which painters decide whether a box or a text falls on it.
// Painters use the tests only while printing or drawing a report page.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/recblocks.h"

// 1 before a page is painted; whatever is put on the page clears it.
int32_t isEmptyPage();
int32_t setEmptyPage(int32_t value);
// 1-based row and column of the page being painted.
int32_t getPageRow();
int32_t setPageRow(int32_t row);
int32_t getPageColumn();
int32_t setPageColumn(int32_t column);

// The box meets the clip vertically and starts left of its right edge;
// callers test the horizontal overlap first, so clip left is not used.
BOOL isOnPage(const DIAGPLACE* object, int32_t clipLeft, int32_t clipTop, int32_t clipRight, int32_t clipBottom);
// The text at x, y in the DC's font and alignment meets the clip; a centred
// or right-aligned text that crosses a page column is on both pages.
BOOL isTextOnPage(HDC dc, LPCSTR text, int32_t x, int32_t y, int32_t clipLeft, int32_t clipTop, int32_t clipRight,
                  int32_t clipBottom);

// While printing or drawing a report page: the page is no longer empty when
// the box, or the text at x, y in the DC's font and alignment, lies on it
// (the trivial clip of the paint).
void pagetest_markBox(const DIAGPLACE* object);
void pagetest_markText(HDC dc, LPCSTR text, int32_t x, int32_t y);
