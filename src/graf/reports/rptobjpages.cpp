// The top of the text page of a report of one object a page.
#include "rptobjpages.h"

#include "di/objbar.h"
#include "objs/obj.h"
#include "rptmacshared.h"

// Starts y at the top margin whatever the caller passed in, and moves it down past each thing
// printed, so the caller can go on from it.
bool rpt_printObjectHeading(HDC dc, tagHEADER* object, const std::vector<std::string>& lines, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x = page.leftMargin + page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    y = page.topMargin;
    rpt_addPageRef(object, true, 0);
    rpt_textOut(dc, page.leftMargin, y, rptmac_partsText(object, OBJBAR_SERIAL), RPT_FONT_TITLE);
    y += rpt_lineHeight(dc, RPT_FONT_TITLE) + line;
    if (const std::string serial = rptmac_serialText(object); !serial.empty()) {
        rpt_textOut(dc, x, y, serial, RPT_FONT_BODY);
        y += line;
    }
    for (const std::string& text : lines) {
        rpt_textOut(dc, x, y, text, RPT_FONT_BODY);
        y += line;
    }
    y += line;
    if (rpt_printUserFields(dc, obj_userFieldsPtr(object), x, y))
        y += line;
    // Only a true result from rpt_printUserFields adds the extra blank line, so a y of 0 left by
    // that call stays 0 and is read here as failure.
    return y != 0;
}
