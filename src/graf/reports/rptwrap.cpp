// Word wrap of report texts, with page breaks, and the user fields of an
// object.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "graf/rptmain.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "rptfont.h"

namespace {

// Before a line at y: when it would reach textBottom, the footer, a new
// page and y at its top; false when the page could not be started.
bool makeRoomForLine(HDC dc, int32_t& y)
{
    const ReportPage& page = rpt_page();
    if (y + page.lineHeight[RPT_FONT_BODY] < page.textBottom)
        return true;
    rpt_pageFooter(dc, 0);
    if (!rpt_newPage(dc))
        return false;
    y = page.topMargin;
    return true;
}

// The words of `text` from (x0, y), each followed by a blank, a line
// ending before a word that comes within reserve + rightMargin of `limit`.
// The y of the last line, or 0 when a page could not be started.
int32_t wrapWordsOf(HDC dc, std::string_view text, int32_t x0, int32_t y, int32_t font, int32_t reserve, int32_t limit,
                    int32_t& widest)
{
    const ReportPage& page = rpt_page();
    const int32_t advance = page.lineHeight[font == RPT_FONT_BOLD ? RPT_FONT_BOLD : RPT_FONT_BODY];
    int32_t x = x0;
    bool first = true;
    size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos)
            break;
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        if (!first && reserve + x + page.rightMargin + rptFontWidth(dc, font, word) >= limit) {
            widest = std::max(widest, x - x0);
            x = x0;
            y += advance;
            if (!makeRoomForLine(dc, y))
                return 0;
        }
        first = false;
        x += rpt_textOut(dc, x, y, std::string(word) + ' ', font);
    }
    widest = std::max(widest, x - x0);
    return y;
}

bool hasValue(const tagPSTR* field)
{
    return field && *string_text(field);
}

std::string userFieldTitle(int32_t index)
{
    const char* title = getSZUserFieldTitle(index);
    return std::string(title, strnlen(title, OBJS_USER_FIELD_TITLE_SIZE - 1));
}

} // namespace

int32_t rpt_wrapWords(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve, int32_t limit, int32_t& widest)
{
    return wrapWordsOf(dc, rpt_page().scratch, x0, y, font, reserve, limit, widest);
}

int32_t rpt_wrapText(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve)
{
    int32_t widest = 0;
    return rpt_wrapWords(dc, x0, y, font, reserve, rpt_page().pageWidth, widest);
}

int32_t rpt_wrapTextMeasured(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve, int32_t limit,
                             int32_t& widest)
{
    widest = 0;
    return rpt_wrapWords(dc, x0, y, font, reserve, limit, widest);
}

int32_t rpt_countUserFields(tagPSTR* const* fields)
{
    int32_t count = 0;
    for (int32_t i = 0; fields && i < RPT_USER_FIELDS; ++i)
        count += hasValue(fields[i]) ? 1 : 0;
    return count;
}

bool rpt_printUserFields(HDC dc, tagPSTR* const* fields, int32_t x0, int32_t& y)
{
    if (!fields)
        return false;
    const ReportPage& page = rpt_page();
    int32_t titleWidth = 0;
    bool any = false;
    for (int32_t i = 0; i < RPT_USER_FIELDS; ++i)
        if (hasValue(fields[i])) {
            any = true;
            titleWidth = std::max(titleWidth, rptFontWidth(dc, RPT_FONT_BODY, userFieldTitle(i) + ": "));
        }
    if (!any)
        return false;
    const int32_t valueX = x0 + titleWidth + page.indent / 4;
    for (int32_t i = 0; i < RPT_USER_FIELDS; ++i) {
        if (!hasValue(fields[i]))
            continue;
        rpt_textOut(dc, x0, y, userFieldTitle(i) + ":", RPT_FONT_BODY);
        int32_t widest = 0;
        y = wrapWordsOf(dc, string_text(fields[i]), valueX, y, RPT_FONT_BODY, page.indent, page.pageWidth, widest);
        if (y == 0)
            return false;
        y += page.lineHeight[RPT_FONT_BODY];
    }
    return true;
}
