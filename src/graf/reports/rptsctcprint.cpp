// The printed serial CTC report: a block per connection with its CHPIDs,
// route and details table.
#include <cstring>

#include <plat/gdi.h>

#include "di/sctc.h"
#include "graf/ctcreportlimiter.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"
#include "graf/rptsctc.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "rptmacshared.h"

namespace {

constexpr char REPORT_TITLE[] = "Channel-to-Channel Connections";
constexpr int32_t VALUE_X = 3000;
constexpr uint16_t CHPID_TEXT_FLAGS = 3;
// Eight stops separate nine columns, so both heading rows carry eight tabs. A new column needs a
// stop here and a tab in each heading row.
constexpr INT DETAIL_TABS[] = {1550, 2800, 3900, 4725, 5475, 6475, 7050, 8075};
constexpr int32_t DETAIL_TAB_COUNT = sizeof DETAIL_TABS / sizeof DETAIL_TABS[0];

std::string print_processorName(const tagHCHPID* chpid)
{
    // szProcId may fill its array without a terminator, so the length is bounded by the array
    // size. The CHPID must have a processor; lpChpidProc is not tested.
    const char* id = chpid->lpChpidProc->szProcId;
    return std::string(id, strnlen(id, sizeof chpid->lpChpidProc->szProcId));
}

void print_detailRow(HDC dc, const std::string& row, int32_t y)
{
    const int32_t x0 = rpt_page().leftMargin;
    rpt_tabbedTextOut(dc, x0, y, row, RPT_FONT_BODY, DETAIL_TAB_COUNT, DETAIL_TABS, x0);
}

// A CHPID's line with the bold page reference of its channel path.
void print_chpidLine(HDC dc, const char* label, const tagHCHPID* chpid, int32_t& y)
{
    const ReportPage& page = rpt_page();
    rpt_textOut(dc, page.leftMargin, y, label, RPT_FONT_BODY);
    rpt_textOut(dc, VALUE_X, y, rptmac_partsText(chpid, CHPID_TEXT_FLAGS), RPT_FONT_BODY);
    y += page.lineHeight[RPT_FONT_BODY];
    // A CHPID without a channel path still gets its label and text, but no page reference.
    if (chpid->lpPath != nullptr)
        rpt_addPageRef(&chpid->lpPath->hdr, true, 0);
}

// Carries y from one block to the next. A connection that is skipped takes no space, and a failed
// page break ends the loop with false.
bool print_connections(HDC dc, CtcReportLimiter& limiter, OCL connections, int32_t& y)
{
    for (const tagSCTCCPINFO* connection : ocl_records<tagSCTCCPINFO>(connections)) {
        if (!limiter.accepts(connection) || rpt_sctc_isDummy(connection))
            continue;
        if (!rpt_sctc_printConnection(connection, dc, y))
            return false;
    }
    return true;
}

} // namespace

// Moves y by two and a half body lines: with a body line of 200 it grows by 200, then by 200 +
// 100. It makes no page check, so the caller must have made room.
void rpt_sctc_printDetailHeadings(HDC dc, const tagHCHPID* ctcChpid, const tagHCHPID* cncChpid, int32_t& y)
{
    const ReportPage& page = rpt_page();
    print_detailRow(dc, "Image on\tControl\t \t \t \t \t \tControl\tImage on", y);
    y += page.lineHeight[RPT_FONT_BODY];
    print_detailRow(dc,
                    print_processorName(ctcChpid) + "\tUnit\tDevices\tOS\tUA\tDevices\tOS\tUnit\t" +
                        print_processorName(cncChpid),
                    y);
    y += page.lineHeight[RPT_FONT_BODY] + page.lineHeight[RPT_FONT_BODY] / 2;
}

bool rpt_sctc_printConnection(const tagSCTCCPINFO* connection, HDC dc, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t bold = page.lineHeight[RPT_FONT_BOLD];
    const int32_t x0 = page.leftMargin;
    // The break is tried only when four body lines and a bold one no longer fit above textBottom.
    if (y + 4 * body + bold >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    SetTextAlign(dc, TA_LEFT);
    SetBkMode(dc, TRANSPARENT);
    rpt_textOut(dc, x0, y, "CTC Connection", RPT_FONT_BOLD);
    y += bold;
    const tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(connection);
    const tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(connection);
    print_chpidLine(dc, "From CTC or FC CHPID:", ctc, y);
    char route[RINGSTRING_SIZE] = {};
    rptSCTC_route(connection, route, sizeof route);
    rpt_textOut(dc, x0, y, "Route:", RPT_FONT_BODY);
    rpt_textOut(dc, VALUE_X, y, route, RPT_FONT_BODY);
    y += body;
    print_chpidLine(dc, "From CNC/FCV or FC CHPID:", cnc, y);
    // Five and a half body lines and a bold one cover the blank line, "Details:", the two and a
    // half lines of headings, and the two lines the row loop asks for. So when this test finds
    // room, the first row follows its headings without another break.
    if (y + 11 * body / 2 + bold >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    y += body;
    rpt_textOut(dc, x0, y, "Details:", RPT_FONT_BOLD);
    y += bold;
    rpt_sctc_printDetailHeadings(dc, ctc, cnc, y);
    OCL rows = ocl_new(16);
    rptSCTC_details(connection, &rows);
    bool printed = true;
    for (int32_t i = 0; i < ocl_size(rows) && printed; ++i) {
        // A table that runs over a page gets its headings again on the new one. A failed break
        // leaves the loop instead of the function, so that the rows are still freed below.
        if (y + 2 * body >= page.textBottom) {
            printed = rptmac_breakPage(dc, y);
            if (!printed)
                break;
            rpt_sctc_printDetailHeadings(dc, ctc, cnc, y);
        }
        print_detailRow(dc, reinterpret_cast<const char*>(ocl_at(rows, i)), y);
        y += body;
    }
    y += body;
    // The rows are blocks of their own, freed with the list.
    ocl_deepDelete(rows);
    return printed;
}

// Starts its own page, then collects, sorts and prints the connections. A failure while printing
// skips the footer and the closing contents entry, but the text alignment is still put back and
// the connections released.
bool rpt_sctc_printCtcReport(HDC dc)
{
    if (!rpt_newPage(dc))
        return false;
    const ReportPage& page = rpt_page();
    CtcReportLimiter limiter(&reports_generationOptions());
    int32_t y = page.topMargin;
    const UINT alignment = GetTextAlign(dc);
    SetTextAlign(dc, TA_CENTER);
    // The middle of the text area, not of the paper: width 12000 with margins 1000 left and 500
    // right gives 6250, halfway between 1000 and 11500.
    rpt_textOut(dc, (page.pageWidth + page.leftMargin - page.rightMargin) / 2, y, REPORT_TITLE, RPT_FONT_TITLE);
    SetTextAlign(dc, TA_LEFT);
    y += rpt_lineHeight(dc, RPT_FONT_TITLE) + page.lineHeight[RPT_FONT_BODY];
    rpt_addContentsEntry(REPORT_TITLE, 0);
    OCL all = nullptr;
    SCTC_getAllConnections(&all);
    OclTemplate<tagSCTCCPINFO> chosen(16);
    rpt_sctc_collectConnections(all, rpt_settings().collectorScope, chosen.getOclRef());
    if (chosen.size() > 1)
        ocl_sort(chosen.getOcl(), rpt_sctc_compareConnections);
    const bool printed = print_connections(dc, limiter, chosen.getOcl(), y);
    if (printed) {
        rpt_pageFooter(dc, 0);
        rpt_addContentsEntry(nullptr, 0);
    }
    SetTextAlign(dc, alignment);
    // Released only after printing, because the chosen connections were collected from this list.
    SCTC_releaseAll(&all);
    return printed;
}
