// The printed fibre link report.
#include "graf/rpteslk.h"

#include <algorithm>
#include <vector>

#include "di/gentext.h"
#include "di/objname.h"
#include "fiberlinkwalk.h"
#include "graf/reports.h"
#include "graf/rptmain.h"
#include "graf/tamboreportlimiter.h"
#include "rptfont.h"

namespace {

// The print function takes the y of the first free line and returns the next one, or 0 when a page
// could not be started.
struct Section {
    const char* title;
    const char* contents;
    int32_t (*print)(HDC, TamboReportLimiter&, int32_t);
};

// The first entry also opens the report's heading in the table of contents, so a section put in
// front takes over that task.
constexpr Section SECTIONS[] = {
    {"Fiber Link Report (CHPID Section)", "CHPIDs", rpt_eslk_printChpidSection},
    {"Fiber Link Report (Switch Section)", "Switches", rpt_eslk_printSwitchSection},
    {"Fiber Link Report (Controller Section)", "Controllers", rpt_eslk_printControllerSection},
    {"Fiber Link Report (Converter Section)", "Converters", rpt_eslk_printConverterSection},
};

constexpr char CONTENTS_TITLE[] = "Fiber Links";

int32_t bodyLine()
{
    return rpt_page().lineHeight[RPT_FONT_BODY];
}

// Used for page breaks, so that a line fits whichever of the two fonts is the higher.
int32_t tallerLine()
{
    const ReportPage& page = rpt_page();
    return std::max(page.lineHeight[RPT_FONT_BODY], page.lineHeight[RPT_FONT_BOLD]);
}

// Footer, a new page and the column headings; false when the page could
// not be started.
bool breakPage(HDC dc, int32_t& y)
{
    // The footer belongs to the page being left, so it goes out before the new page starts. A y of
    // 0 is the failure mark that callers pass up to rpt_eslk_printFiberLinkReport.
    rpt_pageFooter(dc, 0);
    if (!rpt_newPage(dc)) {
        y = 0;
        return false;
    }
    y = rpt_page().topMargin;
    rpt_eslk_printColumnHeadings(dc, y);
    y += 2 * bodyLine();
    return true;
}

// Here x is the right edge of the text. The former alignment is put back because the same device
// context goes on to print left-aligned text.
void rightAligned(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font)
{
    const UINT alignment = GetTextAlign(dc);
    SetTextAlign(dc, TA_RIGHT);
    rpt_textOut(dc, x, y, text, font);
    SetTextAlign(dc, alignment);
}

std::string lossText(float loss)
{
    // A loss of exactly zero counts as no value and prints as "n/a".
    return loss == 0 ? "n/a" : fiberlink_lossText(loss);
}

int32_t printLink(HDC dc, const FiberLinkStart& start, int32_t y)
{
    const FiberLink link = fiberlink_walk(start);
    // An object without a link uses no space, so y comes back unchanged.
    if (link.record == nullptr || link.steps.empty())
        return y;
    // A link starts only with two lines to spare: with textBottom 2720 and a line height of 40, a
    // y of 2640 already moves to a new page.
    if (y >= rpt_page().textBottom - 2 * tallerLine() && !breakPage(dc, y))
        return 0;
    const tagHEADER* at = link.steps.front().named;
    std::string line = rpt_eslk_objectName(at);
    int32_t lineIndex = 0;
    for (size_t i = 0; i < link.steps.size(); ++i) {
        const FiberLinkStep& step = link.steps[i];
        if (step.named != nullptr)
            at = step.named;
        const std::string hop = rpt_eslk_hopText(step.cableHolder, step.reached);
        // The first hop is added without a width test, so a line holds at least one hop however
        // long it is. After a flush the new line repeats the name of the object where the last one
        // stopped: "A -cable- B", then "B -cable- C".
        if (i > 0 && rpt_eslk_flushIfFull(dc, line, hop, link.record, lineIndex, y))
            line = rpt_eslk_objectName(at);
        // The flush also returns true when its page break failed, and y tells the two cases apart.
        if (y == 0)
            return 0;
        line += hop;
        at = step.reached;
    }
    // The rest of the link still has to be printed. A flush leaves y above textBottom, so no
    // further page check is needed.
    rpt_eslk_printLinkLine(dc, line, link.record, lineIndex, y);
    return y + bodyLine();
}

int32_t printSection(HDC dc, TamboReportLimiter& limiter, const std::vector<const tagHEADER*>& objects, int32_t y)
{
    for (const tagHEADER* object : objects) {
        FiberLinkStart start;
        // Objects that the limits exclude, or from which no link starts, are passed over without
        // using a line.
        if (!limiter.accepts(object) || !fiberlink_startOf(object, &start))
            continue;
        y = start.downwards ? rpt_eslk_printLinkDownward(dc, start.start, y)
                            : rpt_eslk_printLinkUpward(dc, start.start, y);
        if (y == 0)
            return 0;
    }
    return y;
}

} // namespace

bool rpt_eslk_printFiberLinkReport(HDC dc)
{
    // One limiter serves the four sections, so the same limits hold throughout the report.
    TamboReportLimiter limiter(&reports_generationOptions());
    const ReportPage& page = rpt_page();
    for (const Section& section : SECTIONS) {
        if (!rpt_newPage(dc))
            return false;
        const UINT alignment = GetTextAlign(dc);
        SetTextAlign(dc, TA_CENTER);
        // The middle of the area between the margins, not of the sheet: width 2100 with margins
        // 100 left and 300 right gives 950.
        rpt_textOut(dc, (page.pageWidth + page.leftMargin - page.rightMargin) / 2, page.topMargin, section.title,
                    RPT_FONT_TITLE);
        SetTextAlign(dc, alignment);
        const int32_t h = page.topMargin + rpt_lineHeight(dc, RPT_FONT_TITLE) + bodyLine();
        rpt_eslk_printColumnHeadings(dc, h);
        if (&section == &SECTIONS[0])
            rpt_addContentsEntry(CONTENTS_TITLE, 0);
        rpt_addContentsEntry(section.contents, 1);
        // On failure the report stops without a footer, as there is no started page to put it on.
        if (section.print(dc, limiter, h + 2 * bodyLine()) == 0)
            return false;
        // Closes the section's last page; breakPage has printed the footers of the pages before
        // it.
        rpt_pageFooter(dc, 0);
    }
    rpt_addContentsEntry(nullptr, 0);
    return true;
}

int32_t rpt_eslk_printChpidSection(HDC dc, TamboReportLimiter& limiter, int32_t y)
{
    return printSection(dc, limiter, fiberlink_chpidObjects(), y);
}

int32_t rpt_eslk_printSwitchSection(HDC dc, TamboReportLimiter& limiter, int32_t y)
{
    return printSection(dc, limiter, fiberlink_switchObjects(), y);
}

int32_t rpt_eslk_printControllerSection(HDC dc, TamboReportLimiter& limiter, int32_t y)
{
    return printSection(dc, limiter, fiberlink_controllerObjects(), y);
}

int32_t rpt_eslk_printConverterSection(HDC dc, TamboReportLimiter& limiter, int32_t y)
{
    return printSection(dc, limiter, fiberlink_converterObjects(), y);
}

void rpt_eslk_printColumnHeadings(HDC dc, int32_t y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    // With an indent of 100 the losses end at 130 and 270 and the text starts at 300.
    // rpt_eslk_printLinkLine repeats these offsets, so change both together.
    rightAligned(dc, x0 + 13 * a / 10, y, "Tx (dB)", RPT_FONT_BOLD);
    rightAligned(dc, x0 + 27 * a / 10, y, "Rx (dB)", RPT_FONT_BOLD);
    rpt_textOut(dc, x0 + 3 * a, y, "Composition", RPT_FONT_BOLD);
}

int32_t rpt_eslk_printLinkDownward(HDC dc, const tagHEADER* start, int32_t y)
{
    return printLink(dc, {start, true}, y);
}

// Takes the link's lower end; the false flag makes fiberlink_walk start from there.
int32_t rpt_eslk_printLinkUpward(HDC dc, const tagHEADER* end, int32_t y)
{
    return printLink(dc, {end, false}, y);
}

void rpt_eslk_printLinkLine(HDC dc, const std::string& text, const tagTAMBOLINK* link, int32_t lineIndex, int32_t y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    // Continuation lines stand further in and leave out the losses, which belong to the link as a
    // whole.
    if (lineIndex > 0) {
        rpt_textOut(dc, x0 + 45 * a / 10, y, text, RPT_FONT_BODY);
        return;
    }
    rightAligned(dc, x0 + 13 * a / 10, y, lossText(link->fXmitLoss), RPT_FONT_BODY);
    rightAligned(dc, x0 + 27 * a / 10, y, lossText(link->fRecvLoss), RPT_FONT_BODY);
    rpt_textOut(dc, x0 + 3 * a, y, text, RPT_FONT_BODY);
}

bool rpt_eslk_flushIfFull(HDC dc, const std::string& line, const std::string& hop, const tagTAMBOLINK* link,
                          int32_t& lineIndex, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t width = rptFontWidth(dc, RPT_FONT_BODY, line + hop);
    // Both limits end at the same right edge. With an indent of 100, a first line runs from 300
    // for 1500 and a continuation from 450 for 1350, so both stop at 1800.
    if (width <= (lineIndex == 0 ? 15 * a : 135 * a / 10))
        return false;
    if (y >= page.textBottom - tallerLine() && !breakPage(dc, y))
        return true;
    // Prints the line without the hop, which the caller puts on the next line. The raised index
    // makes that one a continuation.
    rpt_eslk_printLinkLine(dc, line, link, lineIndex, y);
    ++lineIndex;
    y += bodyLine();
    return true;
}

std::string rpt_eslk_hopText(const tagHEADER* cableEnd, const tagHEADER* reached)
{
    return "   -" + fiberlink_cableText(cableEnd) + "-   " + rpt_eslk_objectName(reached);
}

std::string rpt_eslk_objectName(const tagHEADER* object)
{
    // A missing object gives an empty name, so a hop that reaches nothing still shows its cable.
    if (object == nullptr)
        return {};
    char name[256] = {};
    nameObjectBarText(fiberlink_namedObject(object), name, sizeof name);
    gen_trimBlanks(name);
    return name;
}
