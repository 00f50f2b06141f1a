/*
 * Computes how far right a span must move so that it no longer straddles two page columns; zero
 * means leave it.
 */
#include "graf/pagebreak.h"

#include "graf/pgparams.h"

int32_t snk_pageBreakShiftX(int32_t left, int32_t right)
{
    if (!pgparams_marginsInEffect())
        return 0;
    const PageParams& page = PageParams::getInstance();
    // The 2 is one unit of border on each side; a span wider than a page would straddle wherever
    // it stood.
    if (right - left + 2 > page.getPageWidth())
        return 0;
    const int32_t column = page.xToPageColumn(right + 1);
    if (page.xToPageColumn(left - 1) >= column)
        return 0;
    return page.pageColumnToX(column, 0) + 1 - left;
}
