// The pieces the printed processor reports share.
#include "rptmacshared.h"

#include <cstring>

#include "di/machine.h"
#include "di/objbar.h"
#include "graf/procreportlimiter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"

namespace {

using shared_TextFn = int32_t (*)(const void* object, LPSTR buffer, size_t size);

std::string shared_textOf(shared_TextFn fn, const void* object)
{
    char buffer[RINGSTRING_SIZE] = {};
    fn(object, buffer, sizeof buffer);
    // The length search stops at the buffer's end, so a text that fills all of it without a
    // closing zero is not read past.
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

} // namespace

std::string rptmac_fullText(const void* object)
{
    return shared_textOf(fullObjectBarText, object);
}

std::string rptmac_partsText(const void* object, uint16_t parts)
{
    // Does not go through shared_textOf because objectBarText takes the parts as a further
    // argument.
    char buffer[RINGSTRING_SIZE] = {};
    objectBarText(object, buffer, sizeof buffer, parts);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

std::string rptmac_serialText(const void* object)
{
    return shared_textOf(serialNumberOnly, object);
}

bool rptmac_breakPage(HDC dc, int32_t& y)
{
    // The footer belongs to the old page, so it comes before rpt_newPage. y changes only once the
    // new page has been started.
    rpt_pageFooter(dc, 0);
    if (!rpt_newPage(dc))
        return false;
    y = rpt_page().topMargin;
    return true;
}

bool rptmac_roomFor(HDC dc, int32_t lines, int32_t& y)
{
    const ReportPage& page = rpt_page();
    // The test is strict: with y 700, four lines of 12 and textBottom 748 the page is broken, as
    // 748 is not below 748.
    return y + lines * page.lineHeight[RPT_FONT_BODY] < page.textBottom || rptmac_breakPage(dc, y);
}

bool rptmac_printProcessors(HDC dc, const char* title, bool blankAfterTitle, RptMacCollector collect,
                            RptMacPrinter print)
{
    if (!rpt_newPage(dc))
        return false;
    const ReportPage& page = rpt_page();
    SetTextAlign(dc, TA_CENTER);
    // The centre lies between the margins: width 1000, left 100 and right 50 give (1000 + 100 -
    // 50) / 2 = 525, midway between 100 and 950.
    rpt_textOut(dc, (page.pageWidth + page.leftMargin - page.rightMargin) / 2, page.topMargin, title, RPT_FONT_TITLE);
    SetTextAlign(dc, TA_LEFT);
    int32_t y = page.topMargin + rpt_lineHeight(dc, RPT_FONT_TITLE) + page.lineHeight[RPT_FONT_BODY];
    rpt_addContentsEntry(title, 0);
    if (blankAfterTitle)
        rpt_addContentsEntry(nullptr, 0);
    ProcReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagMACHINE> machines(8);
    collect(rpt_settings().collectorScope, machines.getOclRef());
    bool first = true;
    for (const tagMACHINE* machine : machines.toVector()) {
        // In scope Limited a processor without a current host processor is
        // on no list.
        const tagHPROC* proc = machine_firstCurrentHProc(machine);
        if (proc != nullptr ? !limiter.accepts(proc) : limiter.options->scope == REPORT_SCOPE_LIMITED)
            continue;
        // Each processor after the first printed one starts a new page. The flag is cleared after
        // the limiter's skip, so a processor left out leaves no empty page behind.
        if (!first && !rptmac_breakPage(dc, y))
            return false;
        first = false;
        if (!print(dc, machine, y))
            return false;
    }
    rpt_pageFooter(dc, 0);
    return true;
}
