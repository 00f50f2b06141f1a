/*
 * Keeps the row and column of a page and whether it is still empty. While printing or drawing a
 * report, the two mark functions clear the empty flag once a box or text falls within the trivial
 * clip rectangle. They never set it, so setEmptyPage() and that rectangle must be set before the
 * painting of a page starts.
 */
#include "graf/pagetest.h"

#include <plat/gdi.h>
#include <plat/text.h>

#include "graf/graf.h"
#include "graf/paint.h"
#include "graf/pgparams.h"
#include "objs/utilwin.h"

namespace {

int32_t g_emptyPage = 0;
int32_t g_pageRow = 0;
int32_t g_pageColumn = 0;

} // namespace

int32_t isEmptyPage()
{
    return g_emptyPage;
}

int32_t setEmptyPage(int32_t value)
{
    g_emptyPage = value;
    return value;
}

int32_t getPageRow()
{
    return g_pageRow;
}

int32_t setPageRow(int32_t row)
{
    g_pageRow = row;
    return row;
}

int32_t getPageColumn()
{
    return g_pageColumn;
}

int32_t setPageColumn(int32_t column)
{
    g_pageColumn = column;
    return column;
}

BOOL isOnPage(const DIAGPLACE* object, int32_t, int32_t clipTop, int32_t clipRight, int32_t clipBottom)
{
    const RECT& rc = object->rc;
    return rc.left < clipRight && rc.top < clipBottom && rc.bottom > clipTop;
}

BOOL isTextOnPage(HDC dc, LPCSTR text, int32_t x, int32_t y, int32_t, int32_t clipTop, int32_t clipRight,
                  int32_t clipBottom)
{
    const int32_t h = util_getTextHeightN(dc, text, lstrlen(text));
    const UINT align = GetTextAlign(dc);
    int32_t top = y;
    // TA_BASELINE contains the TA_BOTTOM bit, as TA_CENTER below contains that of TA_RIGHT, so the
    // wider value is tested first. With h = 20 and y = 100, the text spans 90 to 110 for baseline,
    // 80 to 100 for bottom and 100 to 120 for top.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - h / 2;
    else if (align & TA_BOTTOM)
        top = y - h;
    const int32_t bottom = top + h;

    const PageParams& page = PageParams::getInstance();
    int32_t left = x;
    bool crosses = false;
    if ((align & TA_CENTER) == TA_CENTER) {
        const int32_t w = util_getTextWidth(dc, text);
        left = x - w / 2;
        // Text across a page boundary counts whatever clipRight is: with a boundary at 210, text
        // 20 wide centred on 205 is tested from 194 to 216.
        crosses = page.xToPageColumn(left - 1) < page.xToPageColumn(x + w / 2 + 1);
    } else if (align & TA_RIGHT) {
        left = x - util_getTextWidth(dc, text);
        crosses = page.xToPageColumn(left - 1) < page.xToPageColumn(x + 1);
    }
    return top < clipBottom && bottom > clipTop && (crosses || left < clipRight);
}

void pagetest_markBox(const DIAGPLACE* object)
{
    const RECT clip = paint_getTrivClipRect();
    if ((getGbPrinting() || getGbReportDrawing()) && isOnPage(object, clip.left, clip.top, clip.right, clip.bottom))
        setEmptyPage(0);
}

void pagetest_markText(HDC dc, LPCSTR text, int32_t x, int32_t y)
{
    const RECT clip = paint_getTrivClipRect();
    if ((getGbPrinting() || getGbReportDrawing()) &&
        isTextOnPage(dc, text, x, y, clip.left, clip.top, clip.right, clip.bottom))
        setEmptyPage(0);
}
