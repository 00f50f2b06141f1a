#include "graf/pagebreak.h"

#include "graf/pgparams.h"

int32_t snk_pageBreakShiftX(int32_t left, int32_t right)
{
    // The span is widened by one unit on each side and lands one unit inside
    // the next page.
    if (!pgparams_marginsInEffect())
        return 0;
    const PageParams& page = PageParams::getInstance();
    if (right - left + 2 > page.getPageWidth())
        return 0;
    const int32_t column = page.xToPageColumn(right + 1);
    if (page.xToPageColumn(left - 1) >= column)
        return 0;
    return page.pageColumnToX(column, 0) + 1 - left;
}

int32_t snk_pageBreakShiftY(int32_t top, int32_t bottom)
{
    if (!pgparams_marginsInEffect())
        return 0;
    const PageParams& page = PageParams::getInstance();
    if (bottom - top > page.getPageHeight())
        return 0;
    const int32_t row = page.yToPageRow(bottom);
    if (page.yToPageRow(top) >= row)
        return 0;
    return page.pageRowToY(row, 0) - top;
}
