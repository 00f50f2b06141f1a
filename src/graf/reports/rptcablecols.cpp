// The cable columns of the printed reports' connection walks.
#include "di/cable.h"
#include "graf/rptmain.h"
#include "objs/msgcat.h"
#include "rptfont.h"

namespace {

std::string cablecols_text(const void* cableEnd, uint32_t form)
{
    char text[RINGSTRING_SIZE] = {};
    cable_show(cableEnd, text, sizeof text, form);
    return text;
}

} // namespace

// Prints nothing and adds no page reference for a null end or one without a defined cable, so
// walks may call it for whatever they reach. The end must begin with a tagHEADER. The caller's
// text alignment is restored.
void rpt_printCableColumns(HDC dc, const void* cableEnd, int32_t xCable, int32_t y)
{
    if (cableEnd == nullptr || !cable_defined(cableEnd))
        return;
    const int32_t a = rpt_page().indent;
    const UINT alignment = GetTextAlign(dc);
    SetTextAlign(dc, TA_RIGHT);
    rpt_textOut(dc, xCable, y, cablecols_text(cableEnd, CABLE_TEXT_LABEL), RPT_FONT_BODY);
    SetTextAlign(dc, TA_LEFT);
    const std::string length = cablecols_text(cableEnd, CABLE_TEXT_LENGTH);
    rpt_textOut(dc, xCable + a, y, length.empty() ? "???" : length, RPT_FONT_BODY);
    // Multiplying first keeps the half indent in whole numbers: an indent of 145 gives 2175 / 10 =
    // 217.
    rpt_textOut(dc, xCable + a * 15 / 10, y, cablecols_text(cableEnd, CABLE_TEXT_TYPE), RPT_FONT_BODY);
    SetTextAlign(dc, alignment);
    rpt_addPageRef(static_cast<const tagHEADER*>(cableEnd), false, 0);
}

int32_t rpt_switchCableColumn(HDC dc)
{
    const ReportPage& page = rpt_page();
    // The sample text reserves the width of two such names in the body font.
    return page.leftMargin + page.indent * 7 / 2 + 22 * page.avgCharWidth +
           rptFontWidth(dc, RPT_FONT_BODY, "FR9 SD9 ") + 6 * page.indent;
}
