// How the diagram is cut into printed pages: the printer's page and printable
// area, the print scale and the user's margins give the size and margins of
// one page in diagram units. The one instance is the diagram's page geometry
// and copies its results into the diagram settings (graf/graf.h); dialogs
// keep private instances to try out values. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/core.h>

class PageParams {
public:
    // Created on first use; lives until process end.
    static PageParams& getInstance();

    // A letter-size portrait page whose device unit is one millimetre.
    PageParams();

    // Takes the geometry of the printer's device context.
    void setFromPrinter(HDC printerDC);
    // Percent; must be above 0.
    void setScale(double percent);
    void setMarginsOff(int32_t off);
    // Left, top, right, bottom in hundredths of a millimetre.
    void setMargins(const RECT& margins);
    RECT getMargins() const;
    // The borders the printer cannot print on, in hundredths of a millimetre.
    RECT getMinMargins() const;

    double getScale() const { return scale_; }
    int32_t getUsableWidthMM() const { return usableWidth_; }
    int32_t getUsableHeightMM() const { return usableHeight_; }
    int32_t getPageWidth() const { return pageWidth_; }
    int32_t getPageHeight() const { return pageHeight_; }
    int32_t getLeftMargin() const { return leftMargin_; }
    int32_t getTopMargin() const { return topMargin_; }
    int32_t getRightMargin() const { return rightMargin_; }
    int32_t getBottomMargin() const { return bottomMargin_; }

    int32_t pageColumnToX(int32_t column, int32_t offset) const;
    int32_t pageRowToY(int32_t row, int32_t offset) const;
    int32_t xToPageColumn(int32_t x) const;
    int32_t yToPageRow(int32_t y) const;

    // Margins apply while printing or drawing a report page, else only while
    // page breaks are shown; never while they are switched off.
    int32_t marginsInEffect() const;

    // Maps the diagram page at row and column onto the usable area of the
    // sheet.
    void preparePrinterDC(HDC printerDC, int32_t row, int32_t column) const;

    // Recomputes the page from the printer, the scale, the margins and
    // whether they are in effect.
    void recalculate();

private:
    void restoreLetterDefaults();

    int32_t physicalLeft_ = 0;
    int32_t physicalTop_ = 0;
    int32_t physicalWidth_ = 0;
    int32_t physicalHeight_ = 0;
    int32_t printableLeft_ = 0;
    int32_t printableTop_ = 0;
    int32_t printableRight_ = 0;
    int32_t printableBottom_ = 0;
    int32_t printableWidthMM_ = 0;
    int32_t printableHeightMM_ = 0;
    int32_t leftBorder_ = 0; // hundredths of a millimetre
    int32_t topBorder_ = 0;
    int32_t rightBorder_ = 0;
    int32_t bottomBorder_ = 0;
    double scale_ = 100.0;
    int32_t userLeft_ = 0; // millimetres
    int32_t userRight_ = 0;
    int32_t userTop_ = 0;
    int32_t userBottom_ = 0;
    int32_t usableWidth_ = 0;
    int32_t usableHeight_ = 0;
    int32_t viewportX_ = 0;
    int32_t viewportY_ = 0;
    int32_t pageWidth_ = 0;
    int32_t pageHeight_ = 0;
    int32_t leftMargin_ = 0;
    int32_t topMargin_ = 0;
    int32_t rightMargin_ = 0;
    int32_t bottomMargin_ = 0;
    int32_t marginsOff_ = 0;
};

// Whether the diagram's page geometry has its margins in effect.
int32_t pgparams_marginsInEffect();
