/*
 * Works out from the paper, the printable area, the user's margins and the scale how large a page
 * is in diagram units and where each page lies. The setters end in recalculate(), which derives
 * all sizes anew, and the shared instance from getInstance() also publishes them to the graf
 * globals. Margins and usable sizes start as millimetres; dividing by the scale turns them into
 * diagram units, which preparePrinterDC() maps back to printer pixels.
 */
#include "graf/pgparams.h"

#include <algorithm>

#include <plat/gdi.h>

#include "graf/graf.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"

namespace {

// Show Page Breaks.
constexpr int32_t FLAG_SHOW_PAGE_BREAKS = 27;
// Margins used where the page margins do not apply.
constexpr int32_t PLAIN_MARGIN = 10;

PageParams* g_pageParams = nullptr;

// One page axis: the printer's border, the user's margins and what is left.
struct Axis {
    // The margins and the usable length are in millimetres like this one; origin is in device
    // units, counted from the printable edge.
    int32_t borderMM;
    int32_t origin;
    int32_t nearMargin;
    int32_t farMargin;
    int32_t usable;
};

Axis layOutAxis(int32_t physical, int32_t printableNear, int32_t printableFar, int32_t printableMM, int32_t userNear,
                int32_t userFar, int32_t* farBorderMM)
{
    const double unitsPerMM = double(printableFar - printableNear) / printableMM;
    Axis axis{};
    axis.borderMM = int32_t(printableNear / unitsPerMM);
    // The printer already starts at its border, so only the rest of the user's margin is added: at
    // 10 units per millimetre, a border of 4 and a margin of 10 give an origin of 60. A margin
    // smaller than the border is raised to it and leaves the origin at 0.
    if (axis.borderMM < userNear) {
        axis.origin = int32_t(unitsPerMM * (userNear - axis.borderMM));
        axis.nearMargin = userNear;
    } else {
        axis.nearMargin = axis.borderMM;
    }
    *farBorderMM = int32_t((physical - printableFar) / unitsPerMM);
    axis.farMargin = std::max(*farBorderMM, userFar);
    axis.usable = int32_t(physical / unitsPerMM) - axis.nearMargin - axis.farMargin;
    return axis;
}

int32_t scaled(int32_t value, double scale)
{
    // At 50 % a page of 200 mm holds 400 diagram units; at 100 % one unit is one millimetre.
    return int32_t(value * 100.0 / scale);
}

} // namespace

PageParams& PageParams::getInstance()
{
    if (!g_pageParams)
        g_pageParams = new PageParams();
    return *g_pageParams;
}

PageParams::PageParams()
{
    restoreLetterDefaults();
    recalculate();
}

void PageParams::restoreLetterDefaults()
{
    physicalLeft_ = 0;
    physicalTop_ = 0;
    physicalWidth_ = 216;
    physicalHeight_ = 280;
    printableLeft_ = 2;
    printableTop_ = 2;
    printableRight_ = 213;
    printableBottom_ = 277;
    printableWidthMM_ = 211;
    printableHeightMM_ = 275;
}

void PageParams::setFromPrinter(HDC printerDC)
{
    physicalLeft_ = 0;
    physicalTop_ = 0;
    physicalWidth_ = GetDeviceCaps(printerDC, PHYSICALWIDTH);
    physicalHeight_ = GetDeviceCaps(printerDC, PHYSICALHEIGHT);
    printableLeft_ = GetDeviceCaps(printerDC, PHYSICALOFFSETX);
    printableTop_ = GetDeviceCaps(printerDC, PHYSICALOFFSETY);
    // HORZRES counts only the printable pixels, so the offset turns it into a position on the
    // physical sheet.
    printableRight_ = GetDeviceCaps(printerDC, HORZRES) + printableLeft_;
    printableBottom_ = GetDeviceCaps(printerDC, VERTRES) + printableTop_;
    printableWidthMM_ = GetDeviceCaps(printerDC, HORZSIZE);
    printableHeightMM_ = GetDeviceCaps(printerDC, VERTSIZE);
    const int colours = GetDeviceCaps(printerDC, NUMCOLORS);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so that value is ruled out
    // before the comparison.
    if (colours != -1 && colours <= 2)
        setGbHaveMonochromePrinter(1);
    recalculate();
}

void PageParams::setScale(double percent)
{
    scale_ = percent;
    recalculate();
}

void PageParams::setMarginsOff(int32_t off)
{
    marginsOff_ = off;
    recalculate();
}

void PageParams::setMargins(const RECT& margins)
{
    // Only whole millimetres are kept: 1270 becomes 12, and getMargins() then returns 1200.
    userLeft_ = margins.left / 100;
    userTop_ = margins.top / 100;
    userRight_ = margins.right / 100;
    userBottom_ = margins.bottom / 100;
    recalculate();
}

RECT PageParams::getMargins() const
{
    return RECT{userLeft_ * 100, userTop_ * 100, userRight_ * 100, userBottom_ * 100};
}

RECT PageParams::getMinMargins() const
{
    return RECT{leftBorder_, topBorder_, rightBorder_, bottomBorder_};
}

int32_t PageParams::pageColumnToX(int32_t column, int32_t offset) const
{
    return column * pageWidth_ + leftMargin_ + offset;
}

int32_t PageParams::pageRowToY(int32_t row, int32_t offset) const
{
    return row * pageHeight_ + topMargin_ + offset;
}

int32_t PageParams::xToPageColumn(int32_t x) const
{
    // With a left margin of 10 and a page width of 200, x = 209 is in column 0 and x = 210 in
    // column 1. The division rounds towards 0, so x = 0 gives column 0 as well.
    return (x - leftMargin_) / pageWidth_;
}

int32_t PageParams::yToPageRow(int32_t y) const
{
    return (y - topMargin_) / pageHeight_;
}

int32_t PageParams::marginsInEffect() const
{
    // This switch overrides the three conditions below. The stored margins follow a change of any
    // of them only at the next recalculate().
    if (marginsOff_)
        return 0;
    return getGbPrinting() || getGbReportDrawing() || getGlobalFlag(FLAG_SHOW_PAGE_BREAKS);
}

void PageParams::preparePrinterDC(HDC printerDC, int32_t row, int32_t column) const
{
    SetMapMode(printerDC, MM_ANISOTROPIC);
    // The viewport is the usable area in printer pixels and the window the same area in diagram
    // units, so their ratio carries the scale. The window origin then picks the page.
    SetViewportExtEx(printerDC, int(double(usableWidth_) * (printableRight_ - printableLeft_) / printableWidthMM_),
                     int(double(usableHeight_) * (printableBottom_ - printableTop_) / printableHeightMM_), nullptr);
    SetViewportOrgEx(printerDC, viewportX_, viewportY_, nullptr);
    SetWindowExtEx(printerDC, pageWidth_, pageHeight_, nullptr);
    SetWindowOrgEx(printerDC, leftMargin_ + column * pageWidth_, topMargin_ + row * pageHeight_, nullptr);
}

void PageParams::recalculate()
{
    LOCALASSERT(scale_ > 0);
    // Printable extents of 0 or below would make the units per millimetre 0.
    const bool impossible = physicalLeft_ != 0 || physicalTop_ != 0 || printableLeft_ < physicalLeft_ ||
                            printableTop_ < physicalTop_ || physicalWidth_ <= 0 || physicalHeight_ <= 0 ||
                            printableRight_ > physicalWidth_ || printableBottom_ > physicalHeight_ ||
                            printableWidthMM_ <= 0 || printableHeightMM_ <= 0 || printableRight_ <= printableLeft_ ||
                            printableBottom_ <= printableTop_;
    if (impossible) {
        restoreLetterDefaults();
        userLeft_ = userRight_ = userTop_ = userBottom_ = 0;
    }

    int32_t farBorder = 0;
    const Axis x = layOutAxis(physicalWidth_, printableLeft_, printableRight_, printableWidthMM_, userLeft_, userRight_,
                              &farBorder);
    leftBorder_ = x.borderMM * 100;
    rightBorder_ = farBorder * 100;
    const Axis y = layOutAxis(physicalHeight_, printableTop_, printableBottom_, printableHeightMM_, userTop_,
                              userBottom_, &farBorder);
    topBorder_ = y.borderMM * 100;
    bottomBorder_ = farBorder * 100;
    viewportX_ = x.origin;
    viewportY_ = y.origin;
    usableWidth_ = x.usable;
    usableHeight_ = y.usable;

    leftMargin_ = scaled(x.nearMargin, scale_);
    rightMargin_ = scaled(x.farMargin, scale_);
    topMargin_ = scaled(y.nearMargin, scale_);
    bottomMargin_ = scaled(y.farMargin, scale_);
    pageWidth_ = scaled(usableWidth_, scale_);
    pageHeight_ = scaled(usableHeight_, scale_);
    // Comes after the page size, which therefore does not depend on whether the margins are in
    // effect.
    if (!marginsInEffect())
        leftMargin_ = topMargin_ = rightMargin_ = bottomMargin_ = PLAIN_MARGIN;

    // While a shared instance exists, another one, such as that of the setup sample, must not
    // touch the globals. The null case lets the shared one publish from its constructor, before
    // getInstance() has stored its address.
    if (!g_pageParams || g_pageParams == this) {
        setGPaperWidth(pageWidth_);
        setGPaperLength(pageHeight_);
        setGBorderL(leftMargin_);
        setGBorderR(rightMargin_);
        setGBorderT(topMargin_);
        setGBorderB(bottomMargin_);
        setGnPrintPct(int32_t(scale_));
    }
}

int32_t pgparams_marginsInEffect()
{
    return PageParams::getInstance().marginsInEffect();
}
