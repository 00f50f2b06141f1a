// The printed cable reports, one table each: page, heading, five-row
// grouping and footer rules shared.
#include "graf/rptcab.h"

#include <cstdio>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/objname.h"
#include "di/sort.h"
#include "graf/cablereportgenerator.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptlab.h"
#include "graf/rptmain.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"

namespace {

// Column positions in twips from the printable area's left edge.
constexpr int32_t USED_FROM_HEADING = 864;
// The From and To headings stand 576 twips to the right of the text below them (864 against 288,
// 7775 against 7199). The other headings share the position of their column.
constexpr int32_t USED_FROM = 288;
constexpr int32_t USED_ID = 4147;
constexpr int32_t USED_LENGTH = 4895;
constexpr int32_t USED_TYPE = 5039;
constexpr int32_t USED_PAGES = 7055;
constexpr int32_t USED_TO_HEADING = 7775;
constexpr int32_t USED_TO = 7199;
constexpr int32_t USED_LOSS_A = 10079;
constexpr int32_t USED_LOSS_B = 10827;
constexpr int32_t UNUSED_ID = 2419;
constexpr int32_t UNUSED_LENGTH = 3167;
constexpr int32_t UNUSED_TYPE = 3311;
constexpr int32_t UNUSED_LAST_USE = 4751;
constexpr int32_t ROWS_PER_GROUP = 5;
constexpr uint32_t UNUSED_CABLES = 0xF4;

using CabHeadings = void (*)(HDC dc, int32_t y);
using CabRow = void (*)(HDC dc, const void* item, int32_t y);

// Leaves the device context left-aligned whatever it was before. With TA_RIGHT, x is the right
// edge of the text, so ID, length and loss values line up at their ends.
void cab_text(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, UINT align)
{
    SetTextAlign(dc, align);
    rpt_textOut(dc, x, y, text, font);
    SetTextAlign(dc, TA_LEFT);
}

std::string cab_cableText(const tagCABLE* cable, uint32_t part)
{
    char text[RINGSTRING_SIZE] = "";
    cable_listText(cable, text, sizeof text, part);
    return text;
}

// Exactly zero counts as no value. Others are rounded to two decimals: 3.456 gives "3.46", and
// 0.001 gives "0.00" rather than "n/a".
std::string cab_loss(float value)
{
    if (value == 0.0f)
        return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(value));
    return text;
}

void cab_usedHeadings(HDC dc, int32_t y)
{
    cab_text(dc, USED_FROM_HEADING, y, "From", RPT_FONT_BOLD, TA_LEFT);
    cab_text(dc, USED_ID, y, "ID", RPT_FONT_BOLD, TA_RIGHT);
    cab_text(dc, USED_LENGTH, y, "Len", RPT_FONT_BOLD, TA_RIGHT);
    cab_text(dc, USED_TYPE, y, "Type", RPT_FONT_BOLD, TA_LEFT);
    cab_text(dc, USED_PAGES, y, "Page #", RPT_FONT_BOLD, TA_RIGHT);
    cab_text(dc, USED_TO_HEADING, y, "To", RPT_FONT_BOLD, TA_LEFT);
    // One right-aligned heading covers both loss columns, since it ends where the values of column
    // B end.
    cab_text(dc, USED_LOSS_B, y, "db Loss A & B", RPT_FONT_BOLD, TA_RIGHT);
}

// The item must be a cable end (tagCMINT). cab_printTable passes untyped pointers, so the row
// function has to match the list it is given.
void cab_usedRow(HDC dc, const void* item, int32_t y)
{
    const auto* end = static_cast<const tagCMINT*>(item);
    const RptLabNames names = rpt_lab_names(end);
    cab_text(dc, USED_FROM, y, names.upper, RPT_FONT_BODY, TA_LEFT);
    cab_text(dc, USED_ID, y, cab_cableText(end->lpCable, CABLE_TEXT_LABEL), RPT_FONT_BODY, TA_RIGHT);
    cab_text(dc, USED_LENGTH, y, cab_cableText(end->lpCable, CABLE_TEXT_LENGTH), RPT_FONT_BODY, TA_RIGHT);
    cab_text(dc, USED_TYPE, y, cab_cableText(end->lpCable, CABLE_TEXT_TYPE), RPT_FONT_BODY, TA_LEFT);
    cab_text(dc, USED_PAGES, y, rpt_getPageRef(&end->hdr), RPT_FONT_BODY, TA_RIGHT);
    cab_text(dc, USED_TO, y, nameObjectBarTextPtr(end), RPT_FONT_BODY, TA_LEFT);
    // Loss values are printed just for serial ends that have a cable; in other rows both columns
    // stay blank.
    if (cmInt_isSerial(end) && end->lpCable != nullptr) {
        cab_text(dc, USED_LOSS_A, y, cab_loss(end->lpCable->fLossA), RPT_FONT_BODY, TA_RIGHT);
        cab_text(dc, USED_LOSS_B, y, cab_loss(end->lpCable->fLossB), RPT_FONT_BODY, TA_RIGHT);
    }
}

void cab_unusedHeadings(HDC dc, int32_t y)
{
    cab_text(dc, UNUSED_ID, y, "ID", RPT_FONT_BOLD, TA_RIGHT);
    cab_text(dc, UNUSED_LENGTH, y, "Len", RPT_FONT_BOLD, TA_RIGHT);
    cab_text(dc, UNUSED_TYPE, y, "Type", RPT_FONT_BOLD, TA_LEFT);
    cab_text(dc, UNUSED_LAST_USE, y, "Last Use", RPT_FONT_BOLD, TA_LEFT);
}

// The item must be a tagCABLE here, not a cable end as in cab_usedRow.
void cab_unusedRow(HDC dc, const void* item, int32_t y)
{
    const auto* cable = static_cast<const tagCABLE*>(item);
    cab_text(dc, UNUSED_ID, y, cab_cableText(cable, CABLE_TEXT_LABEL), RPT_FONT_BODY, TA_RIGHT);
    cab_text(dc, UNUSED_LENGTH, y, cab_cableText(cable, CABLE_TEXT_LENGTH), RPT_FONT_BODY, TA_RIGHT);
    cab_text(dc, UNUSED_TYPE, y, cab_cableText(cable, CABLE_TEXT_TYPE), RPT_FONT_BODY, TA_LEFT);
    char connection[RINGSTRING_SIZE] = "";
    cable_connection(cable, connection, sizeof connection);
    cab_text(dc, UNUSED_LAST_USE, y, connection, RPT_FONT_BODY, TA_LEFT);
}

// The table of the items: nothing at all without one, else the title on the
// first page, headings on every page, a blank line after every fifth row of
// a page and the footer under each page.
bool cab_printTable(HDC dc, const char* title, const std::vector<const void*>& items, CabHeadings headings, CabRow row)
{
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    int32_t y = 0;
    int32_t rowsOnPage = 0;
    bool first = true;
    for (const void* item : items) {
        // The first item opens the first page. After that a row needs two lines above the text
        // bottom: with a line of 240 and a text bottom of 14000, a row at 13519 still fits, while
        // one at 13520 starts a new page.
        if (first || y + 2 * line >= page.textBottom) {
            // The footer closes the page just filled, so it has to come before rpt_newPage; there
            // is no such page before the first item.
            if (!first)
                rpt_pageFooter(dc, 0);
            // A failed page start abandons the table. The caller gets false, and no further row or
            // footer is printed.
            if (!rpt_newPage(dc))
                return false;
            y = page.topMargin;
            // Groups of five are counted per page, so a new page starts with a full group even if
            // the last one was cut short.
            rowsOnPage = 0;
            // Later pages begin with the headings. On the first page the title comes first, and
            // its headings follow in the block below.
            if (!first) {
                headings(dc, y);
                y += 2 * line;
            }
        }
        if (first) {
            rpt_addContentsEntry(title, 0);
            rpt_addContentsEntry(nullptr, 0);
            // This is the midpoint between the margins, not of the paper: a page width of 12240
            // with margins of 1440 left and 720 right gives 6480, halfway between 1440 and 11520.
            cab_text(dc, (page.pageWidth + page.leftMargin - page.rightMargin) / 2, y, title, RPT_FONT_TITLE,
                     TA_CENTER);
            y += rpt_lineHeight(dc, RPT_FONT_TITLE) + line;
            headings(dc, y);
            y += 2 * line;
            first = false;
        }
        row(dc, item, y);
        y += line;
        // The counter goes up before the test, so the blank line follows rows 5, 10 and so on, not
        // the first row.
        if (++rowsOnPage % ROWS_PER_GROUP == 0)
            y += line;
    }
    // The first flag is still set when there were no items. Then no page was started, none needs a
    // footer, and the empty table counts as success.
    if (!first)
        rpt_pageFooter(dc, 0);
    return true;
}

} // namespace

bool rpt_cab_printUsedCables(HDC dc, int32_t scope)
{
    OclTemplate<tagCMINT> ends(64);
    rpt_lab_collectCableEnds(ends.getOclRef(), scope, 0);
    sort_cmIntSet(ends.getOcl());
    // The limiter sees the ends after sorting, and the ends it accepts keep that order.
    CableReportLimiter limiter(&reports_generationOptions());
    std::vector<const void*> rows;
    for (const tagCMINT* end : ends.toVector())
        if (limiter.accepts(end))
            rows.push_back(end);
    return cab_printTable(dc, "Cables", rows, cab_usedHeadings, cab_usedRow);
}

// Unlike the used cables, this list passes through no limiter: each cable that the filter and the
// sort leave in the set gets a row.
bool rpt_cab_printUnusedCables(HDC dc)
{
    OclTemplate<tagCABLE> cables(64);
    cable_getFilteredSet(UNUSED_CABLES, cables.getOclRef());
    sort_cableSetByLabel(cables.getOcl());
    std::vector<const void*> rows;
    for (const tagCABLE* cable : cables.toVector())
        rows.push_back(cable);
    return cab_printTable(dc, "Unused Cables", rows, cab_unusedHeadings, cab_unusedRow);
}

bool rpt_cab_printUsedCablesOfScope(HDC dc)
{
    return rpt_cab_printUsedCables(dc, rpt_settings().collectorScope);
}

// Counts what the collector finds for the scope, before any limiter. The printed table can
// therefore have fewer rows than this number.
int32_t rpt_cab_countUsedCables(int32_t collectorScope)
{
    OclTemplate<tagCMINT> ends(64);
    return rpt_lab_collectCableEnds(ends.getOclRef(), collectorScope, 0);
}
