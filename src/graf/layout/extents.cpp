/*
 * Turns the furthest x and y a drawing reaches into page counts and a diagram size, and works out
 * the heights and widths of the title and footers around it. The titled heights build on each
 * other: the footnote height takes the printed footer height, the title block's bottom the title's
 * y. A stored snapshot of the page parameters is compared with a fresh one to tell whether they
 * have changed since.
 */
#include "graf/extents.h"

#include <algorithm>
#include <cstring>

#include <plat/gdi.h>

#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pgparams.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

PageParamsSnapshot g_snapshot;
// The title's top in its block when the block starts at the diagram's top.
constexpr int32_t TITLE_CENTRED = (TITLE_HEIGHT - TITLE_HEIGHT / 2) / 2;

// Whether the title and the footers are printed with the pages: a report's
// diagrams are printed without them.
bool titledPages(bool pages)
{
    return pages && !getGbReportDrawing();
}

int32_t textWidth(HDC dc, LPCSTR text, int32_t height)
{
    if (!text || !*text)
        return 0;
    // The font serves this one measurement and is deleted again below, so repeated calls leave no
    // GDI objects behind.
    HFONT font = drawtext_createFont(dc, height);
    const int32_t width = drawtext_textWidth(dc, font, text);
    DeleteObject(font);
    return width;
}

} // namespace

int32_t snk_printedFooterHeight()
{
    const int32_t percent = std::max(getGnPrintPct(), 1);
    // 400 / percent rounded up and capped at 19: 100 % gives 4, 30 % gives 14, 20 % would give 20
    // and gets 19. The lower limit of 1 on the percentage keeps the division from failing on 0.
    return std::min((400 + percent - 1) / percent, 19);
}

int32_t snk_footnoteHeight(bool pages)
{
    return titledPages(pages) ? std::max(FOOTNOTE_HEIGHT, 3 * snk_printedFooterHeight()) : FOOTNOTE_HEIGHT;
}

int32_t snk_titleY(bool pages)
{
    // The top border counts for a report's pages too, as this tests pages alone and not
    // titledPages.
    return std::max(TITLE_CENTRED, pages ? getGBorderT() : 0);
}

int32_t snk_titleBlockBottom(bool pages)
{
    // The block moves down as far as the border pushes the title; with the title at TITLE_CENTRED
    // this is plain TITLE_HEIGHT.
    return titledPages(pages) ? snk_titleY(pages) - TITLE_CENTRED + TITLE_HEIGHT : TITLE_HEIGHT;
}

// A negative x or y leaves that direction's extent as it was. Without margins in effect both page
// counts still go back to 1.
void snk_setExtents(int32_t x, int32_t y)
{
    const PageParams& page = PageParams::getInstance();
    if (x >= 0 && x < page.getLeftMargin())
        LocalAssertFail("snake1", __LINE__);
    if (y >= 0 && y < page.getTopMargin())
        LocalAssertFail("snake1", __LINE__);
    if (page.marginsInEffect()) {
        // With a left margin of 10 and pages 100 wide, x 109 gives one page and x 110 gives two.
        if (x >= 0)
            setGPagesX((x - page.getLeftMargin()) / page.getPageWidth() + 1);
        if (y >= 0)
            setGPagesY((y - page.getTopMargin()) / page.getPageHeight() + 1);
        setGlDiagramWidth(page.getLeftMargin() + page.getPageWidth() * getGPagesX() + page.getRightMargin());
        setGlDiagramHt(page.getTopMargin() + page.getPageHeight() * getGPagesY() + page.getBottomMargin());
        return;
    }
    setGPagesX(1);
    setGPagesY(1);
    if (x >= 0)
        setGlDiagramWidth(x + page.getRightMargin());
    if (y >= 0)
        setGlDiagramHt(y + page.getBottomMargin());
}

int32_t snk_titleWidth()
{
    HWND window = graf_getHWndDisplay();
    HDC dc = GetDC(window);
    // The window's DC gets back its own mapping before it is released, so the metric mapping holds
    // for the measuring alone.
    const int32_t saved = SaveDC(dc);
    drawtext_setMetricMapping(dc);
    const int32_t width =
        std::max({textWidth(dc, getChartTitle(), TITLE_HEIGHT / 2), textWidth(dc, getChartFoot1(), FOOTNOTE_HEIGHT / 3),
                  textWidth(dc, getChartFoot2(), FOOTNOTE_HEIGHT / 3)});
    RestoreDC(dc, saved);
    ReleaseDC(window, dc);
    return width;
}

PageParamsSnapshot PageParamsSnapshot::capture()
{
    const PageParams& page = PageParams::getInstance();
    PageParamsSnapshot s;
    s.pageWidth = page.getPageWidth();
    s.pageHeight = page.getPageHeight();
    s.leftMargin = page.getLeftMargin();
    s.rightMargin = page.getRightMargin();
    s.topMargin = page.getTopMargin();
    s.bottomMargin = page.getBottomMargin();
    s.marginsInEffect = page.marginsInEffect() ? 1 : 0;
    return s;
}

bool PageParamsSnapshot::equals(const PageParamsSnapshot& other) const
{
    if (marginsInEffect != other.marginsInEffect || leftMargin != other.leftMargin ||
        rightMargin != other.rightMargin || topMargin != other.topMargin || bottomMargin != other.bottomMargin)
        return false;
    // The page size counts only with margins in effect; snk_setExtents does not use it otherwise.
    return !marginsInEffect || (pageWidth == other.pageWidth && pageHeight == other.pageHeight);
}

void snk_storePageParams()
{
    g_snapshot = PageParamsSnapshot::capture();
}

bool snk_pageParamsChanged()
{
    return !PageParamsSnapshot::capture().equals(g_snapshot);
}
