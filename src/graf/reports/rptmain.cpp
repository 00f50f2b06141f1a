/*
 * Draws report text and lines on a printer device context and steps it from page to page. Reports
 * count y downwards in twips while the MM_TWIPS mapping counts upwards, so the drawing functions
 * here negate y on the way out. Fonts, page size, page number and date stamp live in the one
 * ReportPage that rpt_page returns, which the functions share. The fonts must be created before
 * text is drawn or measured, and rpt_newPage sets the mapping again for the page it starts.
 */
#include "graf/rptmain.h"

#include <plat/kernel.h>
#include <plat/print.h>
#include <plat/text.h>

#include "graf/graf.h"
#include "graf/print.h"
#include "objs/obufile.h"
#include "objs/util.h"
#include "rptfont.h"

namespace {

// Twips per ten millimetres: 25 mm make the inch of 1440.
constexpr int32_t TWIPS_PER_10MM = 576;
// A point is 1/72 inch, hence 1440 / 72 twips.
constexpr int32_t POINT_TWIPS = 20;
// The footer takes at most so many characters of the application's name.
constexpr size_t APP_NAME_MAX = 254;

struct ReportFont {
    const char* face;
    int32_t points;
    int32_t weight;
};
// Indexed by the RPT_FONT_ numbers, so the order must follow them.
constexpr ReportFont REPORT_FONTS[RPT_FONT_COUNT] = {
    {"Times New Roman", 10, FW_NORMAL}, {"Times New Roman", 10, FW_BOLD}, {"Arial", 14, FW_BOLD},
    {"Times New Roman", 8, FW_NORMAL},  {"Times New Roman", 8, FW_BOLD},
};

// The device y of a report y in the font: bold is lifted onto the baseline
// of regular text.
int32_t deviceY(int32_t y, int32_t font)
{
    // The raise is the difference of the two ascents: with 180 for regular and 184 for bold it is
    // 4, and bold text at y 1000 goes to device y -996.
    return -(font == RPT_FONT_BOLD ? y - rpt_page().boldRaise : y);
}

TEXTMETRIC metricsOf(HDC dc, int32_t font)
{
    TEXTMETRIC tm{};
    RptFontScope scope(dc, font);
    GetTextMetrics(dc, &tm);
    return tm;
}

// A failed page end or start: the system's text, unless the user cancelled.
bool pageFailed()
{
    // An abort by the user is not an error, so no message appears for it; the result is false
    // either way, and callers return it directly.
    if (!cm_isAborted())
        showLastErrorMessage();
    return false;
}

std::string footerNumber(uint32_t page, int32_t flags)
{
    std::string number;
    if (flags & RPT_FOOTER_ROMAN)
        rpt_romanNumeral(page, number);
    else if (!(flags & RPT_FOOTER_NO_NUMBER))
        number = std::to_string(page);
    return number;
}

// One roman digit from its one-, five- and ten-letter.
void romanDigit(uint32_t digit, char one, char five, char ten, std::string& out)
{
    // Nine and four are written by subtraction, other digits as an optional five-letter and up to
    // three ones: 7 gives vii, 9 gives ix.
    if (digit == 9) {
        out += one;
        out += ten;
    } else if (digit == 4) {
        out += one;
        out += five;
    } else {
        if (digit >= 5)
            out += five;
        out.append(digit % 5, one);
    }
}

} // namespace

ReportPage& rpt_page()
{
    static ReportPage page;
    return page;
}

void rpt_setPageGeometry(HDC dc)
{
    ReportPage& page = rpt_page();
    // HORZSIZE and VERTSIZE are in millimetres: a width of 210 gives 210 * 576 / 10 - 1 = 12095
    // twips. Multiplying before dividing keeps the precision that 576 / 10 would lose.
    page.pageWidth = GetDeviceCaps(dc, HORZSIZE) * TWIPS_PER_10MM / 10 - 1;
    page.pageHeight = GetDeviceCaps(dc, VERTSIZE) * TWIPS_PER_10MM / 10 - 1;
    page.footerX = page.pageWidth - RPT_MARGIN;
    page.footerY = page.pageHeight - RPT_MARGIN;
    SetMapMode(dc, MM_TWIPS);
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
}

void rpt_createFonts(HDC dc)
{
    ReportPage& page = rpt_page();
    // Frees the fonts of an earlier call first, so repeated calls do not leak handles.
    rpt_deleteFonts();
    for (int32_t i = 0; i < RPT_FONT_COUNT; ++i) {
        const ReportFont& f = REPORT_FONTS[i];
        // A negative height asks for the character height without internal leading; 10 points give
        // -200.
        page.fonts[i] = CreateFont(-f.points * POINT_TWIPS, 0, 0, 0, f.weight, 0, 0, 0, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.face);
    }
    const TEXTMETRIC body = metricsOf(dc, RPT_FONT_BODY);
    const TEXTMETRIC bold = metricsOf(dc, RPT_FONT_BOLD);
    page.descent[0] = body.tmDescent;
    page.descent[1] = bold.tmDescent;
    page.boldRaise = bold.tmAscent - body.tmAscent;
    page.avgCharWidth = body.tmAveCharWidth;
}

void rpt_deleteFonts()
{
    for (HFONT& font : rpt_page().fonts) {
        if (font)
            DeleteObject(font);
        // The cleared handle lets the function run again without deleting a font twice.
        font = nullptr;
    }
}

int32_t rpt_lineHeight(HDC dc, int32_t font)
{
    const TEXTMETRIC tm = metricsOf(dc, font);
    return tm.tmHeight + tm.tmExternalLeading;
}

void rpt_takeDateTime()
{
    char stamp[32] = "";
    util_getDateStamp(stamp);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char time[16];
    wsprintf(time, " %02d:%02d", now.wHour, now.wMinute);
    // The stamp is kept, so the footers show one moment however long the printing takes.
    rpt_page().dateTime = std::string(stamp) + time;
}

int32_t rpt_textOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font)
{
    RptFontScope scope(dc, font);
    TextOut(dc, x, deviceY(y, font), text.c_str(), static_cast<int>(text.size()));
    return rptFontWidth(dc, font, text);
}

int32_t rpt_tabbedTextOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, int32_t tabCount,
                          const INT* tabStops, int32_t tabOrigin)
{
    RptFontScope scope(dc, font);
    const LONG extent = TabbedTextOut(dc, x, deviceY(y, font), text.c_str(), static_cast<int>(text.size()), tabCount,
                                      tabStops, tabOrigin);
    // The low word of the result is the width, the high word the height.
    return LOWORD(extent);
}

void rpt_clippedTextOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, const RECT& rect)
{
    RptFontScope scope(dc, font);
    const RECT device{rect.left, -rect.top, rect.right, -rect.bottom};
    ExtTextOut(dc, x, deviceY(y, font), ETO_CLIPPED, &device, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void rpt_moveTo(HDC dc, int32_t x, int32_t y)
{
    MoveToEx(dc, x, -y, nullptr);
}

void rpt_lineTo(HDC dc, int32_t x, int32_t y)
{
    LineTo(dc, x, -y);
}

void rpt_rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    rpt_moveTo(dc, left, top);
    rpt_lineTo(dc, right, top);
    rpt_lineTo(dc, right, bottom);
    rpt_lineTo(dc, left, bottom);
    rpt_lineTo(dc, left, top);
}

bool rpt_newPage(HDC dc)
{
    ReportPage& page = rpt_page();
    // The first page has no predecessor to end, so the page number and count stay as they are;
    // later calls end the current page before they start a new one.
    if (page.firstPagePending) {
        page.firstPagePending = false;
    } else {
        const bool ended = EndPage(dc) > 0;
        print_resetPageDC(dc);
        if (!ended || cm_isAborted())
            return pageFailed();
        ++page.pageNumber;
        print_countPage();
    }
    if (StartPage(dc) <= 0)
        return pageFailed();
    // A started page has the device's own mapping again.
    rpt_setPageGeometry(dc);
    return true;
}

void rpt_pageFooter(HDC dc, int32_t flags)
{
    // No number together with number only leaves nothing to print.
    if ((flags & (RPT_FOOTER_NO_NUMBER | RPT_FOOTER_NUMBER_ONLY)) == (RPT_FOOTER_NO_NUMBER | RPT_FOOTER_NUMBER_ONLY))
        return;
    const ReportPage& page = rpt_page();
    const std::string number = footerNumber(page.pageNumber, flags);
    std::string right;
    if (flags & RPT_FOOTER_NUMBER_ONLY)
        right = number;
    else if (flags & RPT_FOOTER_NO_NUMBER)
        right = page.dateTime;
    else
        right = page.dateTime + "  " + number;
    const UINT align = SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    rpt_textOut(dc, page.footerX, page.footerY, right, RPT_FONT_BODY);
    SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
    rpt_textOut(dc, page.leftMargin, page.footerY, std::string(graf_getAppName()).substr(0, APP_NAME_MAX),
                RPT_FONT_BODY);
    SetTextAlign(dc, align);
}

void rpt_twipsFooter(HDC dc, int32_t flags)
{
    SetMapMode(dc, MM_TWIPS);
    rpt_pageFooter(dc, flags);
}

bool rpt_romanNumeral(uint32_t n, std::string& text)
{
    text.clear();
    // Numbers from 1000 give false and an empty text; 0 gives true and an empty text as well. 49
    // becomes xlix.
    if (n >= 1000)
        return false;
    romanDigit(n / 100, 'c', 'd', 'm', text);
    romanDigit(n / 10 % 10, 'x', 'l', 'c', text);
    romanDigit(n % 10, 'i', 'v', 'x', text);
    return true;
}
