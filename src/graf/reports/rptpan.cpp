// The printed cabinet and patch panel report: the collector, the report
// loop, the cabinet's page with its legend and the panels' pages.
#include "graf/rptpan.h"

#include <plat/msgbox.h>
#include <plat/text.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "di/cabinet.h"
#include "di/connector.h"
#include "di/panel.h"
#include "graf/cabinetreportlimiter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"
#include "graf/rptvisible.h"
#include "objs/msgcat.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "rptobjpages.h"

namespace {

// Collects the cabinets of a scope and prints, for each one the limiter accepts, a page of details
// with a legend, then the front and back views of its installed panels. Control runs from the
// scope through the shared page loop to one cabinet, then to a panel's grid of pages and the
// single page. Box sizes and pens travel in the shared record behind rpt_pan_boxes() instead of in
// parameters. So the pens must exist and the sizes must be set for the legend, or for the panel at
// hand, before a box is drawn.
constexpr int32_t MSG_PANEL_TOO_LARGE = 7541;
constexpr int32_t PAN_THICK_PIXELS = 4;
constexpr int32_t PAN_TWIPS_PER_INCH = 1440;

constexpr char LEGEND_CONNECTED[] = "Connections\t   on the back of   \tthis patchport\t\nTHIS PATCHPORT\t\n"
                                    "this patchport\t   on the front of   \tConnections\t\n";
constexpr char LEGEND_UNINSTALLED[] = "\t\nTHIS PATCHPORT\t\n\t\n";

// A field filled to its last character has no terminator, so the length is bounded by the array
// size. N is deduced, which means this takes arrays only and not pointers.
template <std::size_t N> std::string pan_text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Null and cabinets already listed are ignored, so a cabinet gets its pages once however often it
// is offered. The list that ocl_add returns has to be stored back.
void pan_addOnce(OCL* list, const tagCABINET* cabinet)
{
    const auto value = reinterpret_cast<intptr_t>(cabinet);
    if (cabinet != nullptr && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

bool pan_uninstalled(const tagCONNECTOR* patchport)
{
    return (patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0;
}

// An empty value prints neither label nor line and leaves y alone, so the details close up without
// gaps.
void pan_detail(HDC dc, const char* label, const std::string& value, int32_t& y)
{
    if (value.empty())
        return;
    const ReportPage& page = rpt_page();
    rpt_textOut(dc, page.leftMargin + page.indent, y, label, RPT_FONT_BODY);
    rpt_textOut(dc, page.leftMargin + 5 * page.indent, y, value, RPT_FONT_BODY);
    y += page.lineHeight[RPT_FONT_BODY];
}

void pan_tooLarge(const tagCABINET* cabinet, const tagPANEL* panel)
{
    char text[WSPRINTF_MAX] = {};
    wsprintf(text, RingString(MSG_PANEL_TOO_LARGE), pan_text(cabinet->szId).c_str(), pan_text(panel->szId).c_str());
    util_appMessageBox(text, MB_OK | MB_ICONWARNING);
}

// The pens of one cabinet's boxes, deleted whatever ends its pages.
class PanPens {
public:
    // Fills the shared record, so two of these must not be alive at once: the second would
    // overwrite the first one's pen handles.
    explicit PanPens(HDC dc)
    {
        const int32_t pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
        // Device pixels are turned into twips by whole division: at 600 pixels an inch, 1440 / 600
        // is 2, times 4 gives 8. Above 1440 pixels an inch the quotient is 0, and a pen of width 0
        // draws one pixel wide. The test keeps a zero resolution from being divided by.
        const int32_t width = pixelsPerInch > 0 ? PAN_TWIPS_PER_INCH / pixelsPerInch * PAN_THICK_PIXELS : 1;
        RptPanBoxes& boxes = rpt_pan_boxes();
        boxes.dottedPen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        boxes.thickPen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    }
    ~PanPens()
    {
        RptPanBoxes& boxes = rpt_pan_boxes();
        DeleteObject(boxes.dottedPen);
        DeleteObject(boxes.thickPen);
        // Cleared so that no deleted handle stays in the shared record; box_line takes a null pen
        // to mean the pen already selected.
        boxes.dottedPen = boxes.thickPen = nullptr;
    }
    PanPens(const PanPens&) = delete;
    PanPens& operator=(const PanPens&) = delete;
};

} // namespace

void rpt_pan_addAllCabinets(OCL* list, bool visibleOnly)
{
    OclTemplate<tagCABINET> all(16);
    cabinet_allSet(all.getOclRef());
    // A right edge of 0 is taken as the mark of a cabinet that is not visible, which is why the
    // marks must be up to date when visibleOnly is set.
    for (int32_t i = 0; i < all.size(); ++i)
        if (!visibleOnly || all.at(i)->place.rc.right != 0)
            pan_addOnce(list, all.at(i));
}

int32_t rpt_pan_collectCabinets(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        // Selected objects can be of any type. The type is checked before the cast, which relies
        // on the header lying at the start of the cabinet record.
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected()))
            if (record->type == TYPE_CABINET)
                pan_addOnce(list, reinterpret_cast<const tagCABINET*>(record));
    } else {
        // Must come before the collecting, which reads the marks this rebuilds.
        if (scope == REPORT_SCOPE_VISIBLE)
            rpt_rebuildVisibleMarks();
        rpt_pan_addAllCabinets(list, scope == REPORT_SCOPE_VISIBLE);
    }
    // Counts the whole list, including whatever the caller had put in it beforehand.
    return ocl_size(*list);
}

// Counts before any limiter is applied, so the report may print fewer cabinets than this.
int32_t rpt_pan_countCabinets(int32_t collectorScope)
{
    OclTemplate<tagCABINET> list(16);
    return rpt_pan_collectCabinets(collectorScope, list.getOclRef());
}

void rpt_pan_printLegend(HDC dc, tagCABINET* cabinet, int32_t& y)
{
    (void)cabinet;
    const ReportPage& page = rpt_page();
    const RptPanBoxes& boxes = rpt_pan_boxes();
    const int32_t x0 = page.leftMargin;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    // From here to the end y moves down by ten body lines and three box heights: eight lines above
    // the first sample, one between samples, and each box once.
    y += 6 * body;
    rpt_textOut(dc, x0 + page.indent, y, "LEGEND", RPT_FONT_BOLD);
    y += 2 * body;
    // The samples fill the third box column, leaving the first two for their captions. The width
    // must be the one set by rpt_pan_setLegendBoxes.
    const int32_t left = x0 + 2 * boxes.boxWidth;
    const int32_t right = x0 + 3 * boxes.boxWidth;
    struct Sample {
        const char* caption;
        const char* text;
        bool installed;
        bool front;
    };
    const Sample samples[] = {{"Front View of Patchport", LEGEND_CONNECTED, true, true},
                              {"Back View of Patchport", LEGEND_CONNECTED, true, false},
                              {"Uninstalled Patchport", LEGEND_UNINSTALLED, false, true}};
    for (size_t i = 0; i < std::size(samples); ++i) {
        if (i > 0)
            y += boxes.boxHeight + body;
        rpt_textOut(dc, x0 + page.indent, y, samples[i].caption, RPT_FONT_BOLD);
        rpt_pan_drawPatchportBox(dc, samples[i].text, left, y, right, y + boxes.boxHeight, samples[i].installed,
                                 samples[i].front);
    }
    y += boxes.boxHeight;
}

bool rpt_pan_printPanelPage(HDC dc, const tagPANEL* panel, int32_t firstRow, int32_t firstColumn, int32_t rowsPerPage,
                            int32_t columnsPerPage, bool front)
{
    if (!rpt_newPage(dc))
        return false;
    const ReportPage& page = rpt_page();
    const RptPanBoxes& boxes = rpt_pan_boxes();
    const int32_t x0 = page.leftMargin;
    int32_t y = page.topMargin;
    const int32_t rows = panel_getRowCount(panel);
    const int32_t columns = panel_getColumnCount(panel);
    char heading[WSPRINTF_MAX] = {};
    wsprintf(heading, "Cabinet %s, Panel %s, %d by %d", pan_text(panel->lpCabinet->szId).c_str(),
             pan_text(panel->szId).c_str(), rows, columns);
    std::string title = std::string(heading) + (front ? ", Front View" : ", Back View");
    // Rounds up: 50 rows at 24 a page give 49 / 24 + 1 = 3 pages.
    const int32_t rowPages = (rows - 1) / rowsPerPage + 1;
    const int32_t columnPages = (columns - 1) / columnsPerPage + 1;
    // Pages are numbered across, then down. With 3 by 2 pages of 24 rows, the page starting at row
    // 24, column 0 is 1 * 2 + 0 + 1 = page 3 of 6. This needs firstRow and firstColumn to be
    // multiples of the page sizes.
    if (rowPages * columnPages > 1) {
        wsprintf(heading, "  (page %d of %d)",
                 (firstRow / rowsPerPage) * columnPages + firstColumn / columnsPerPage + 1, rowPages * columnPages);
        title += heading;
    }
    rpt_textOut(dc, x0, y, title, RPT_FONT_TITLE);
    y += rpt_lineHeight(dc, RPT_FONT_TITLE);
    rpt_textOut(dc, x0, y, "Patchport Naming Format: \"" + pan_text(panel->szFormat) + "\"", RPT_FONT_BODY);
    // The space used above the boxes must stay within what rpt_pan_rowsPerPage takes off the page,
    // namely the title, one small line and two body lines. A line added here has to be allowed for
    // there, or the last row runs into the footer.
    y += page.lineHeight[RPT_FONT_BODY] + page.lineHeight[RPT_FONT_SMALL];
    std::string text;
    for (int32_t i = firstRow; i < std::min(firstRow + rowsPerPage, rows); ++i) {
        // The last page of a row or column may be only partly filled, hence the limits. In a back
        // view of 6 columns, j = 0 shows column 5 and j = 5 shows column 0.
        for (int32_t j = firstColumn; j < std::min(firstColumn + columnsPerPage, columns); ++j) {
            // The back view shows the panel mirrored.
            const tagCONNECTOR* patchport = panel_getPatchport(panel, i, front ? j : columns - 1 - j);
            rpt_pan_patchportText(patchport, text);
            // Placed relative to the first row and column of this page, so each page starts again
            // at its top left corner.
            const int32_t left = x0 + (j - firstColumn) * boxes.boxWidth;
            const int32_t top = y + (i - firstRow) * boxes.boxHeight;
            rpt_pan_drawPatchportBox(dc, text, left, top, left + boxes.boxWidth, top + boxes.boxHeight,
                                     !pan_uninstalled(patchport), front);
        }
    }
    rpt_pageFooter(dc, 0);
    return true;
}

// Both page sizes must be above zero, or the loops would not advance; rpt_pan_printCabinetPages
// checks this. The order, across and then down, is the one the page numbers in the titles assume.
bool rpt_pan_printPanelPages(HDC dc, const tagPANEL* panel, int32_t rowsPerPage, int32_t columnsPerPage, bool front)
{
    for (int32_t row = 0; row < panel_getRowCount(panel); row += rowsPerPage)
        for (int32_t column = 0; column < panel_getColumnCount(panel); column += columnsPerPage)
            if (!rpt_pan_printPanelPage(dc, panel, row, column, rowsPerPage, columnsPerPage, front))
                return false;
    return true;
}

bool rpt_pan_printCabinetPages(HDC dc, tagCABINET* cabinet)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    // The page itself has already been started by rpt_printObjectPages, so printing begins
    // directly at the top margin.
    int32_t y = page.topMargin;
    rpt_addPageRef(&cabinet->hdr, true, 0);
    SetTextAlign(dc, TA_LEFT);
    const std::string name = pan_text(cabinet->szId);
    rpt_textOut(dc, x0, y, "Cabinet " + name, RPT_FONT_TITLE);
    y += rpt_lineHeight(dc, RPT_FONT_TITLE) + body;
    pan_detail(dc, "Cabinet:", name, y);
    pan_detail(dc, "Description:", pan_text(cabinet->szDescription), y);
    pan_detail(dc, "Model:", pan_text(cabinet->szModel), y);
    pan_detail(dc, "S/N:", pan_text(cabinet->szSerial), y);
    pan_detail(dc, "# Panel spaces:", std::to_string(cabinet_getPanelCount(cabinet)), y);
    y += body;
    // A false result has two meanings: nothing was printed, or, when y has become 0, the printing
    // failed and the cabinet is given up.
    if (rpt_printUserFields(dc, obj_userFieldsPtr(&cabinet->hdr), x0 + page.indent, y))
        y += body;
    else if (y == 0)
        return false;
    // Sets the sizes the legend is drawn with. The page size calls in the loop below overwrite
    // them, so the legend must be finished before that.
    rpt_pan_setLegendBoxes();
    rpt_pan_printLegend(dc, cabinet, y);
    rpt_pageFooter(dc, 0);

    const uint32_t reports = rpt_settings().reports;
    for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p) {
        const tagPANEL* panel = cabinet_getPanel(cabinet, p);
        if (!panel_isInstalled(panel))
            continue;
        // These two calls do more than count: they leave this panel's box height and width in the
        // shared record, which the page printing then draws with. Both must run for each panel
        // before its pages, with no other panel measured in between.
        const int32_t rowsPerPage = rpt_pan_rowsPerPage(panel, dc);
        const int32_t columnsPerPage = rpt_pan_columnsPerPage(panel, dc);
        // Zero means that not even one box fits on a page. The user is told and the panel skipped,
        // and the rest of the report goes on.
        if (rowsPerPage <= 0 || columnsPerPage <= 0) {
            pan_tooLarge(cabinet, panel);
            continue;
        }
        // All front pages come before any back page. A failed page ends the cabinet, and through
        // the false result the whole report.
        if ((reports & RPT_BIT_FRONT_VIEW) != 0 &&
            !rpt_pan_printPanelPages(dc, panel, rowsPerPage, columnsPerPage, true))
            return false;
        if ((reports & RPT_BIT_BACK_VIEW) != 0 &&
            !rpt_pan_printPanelPages(dc, panel, rowsPerPage, columnsPerPage, false))
            return false;
    }
    return true;
}

bool rpt_pan_printCabinet(HDC dc, tagCABINET* cabinet)
{
    PanPens pens(dc);
    return rpt_pan_printCabinetPages(dc, cabinet);
}

// The two view bits are passed together as the text bit, and a nonzero result of the mask is
// enough, so one view or both print the cabinet once. With a diagram bit of 0 the diagram branch
// is never entered, so the null function pointer is not called.
bool rpt_pan_printCabinetReport(HDC dc, int32_t scope)
{
    CabinetReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagCABINET> cabinets(16);
    rpt_pan_collectCabinets(scope, cabinets.getOclRef());
    // A cabinet has no diagram page; either view prints its pages.
    return rpt_printObjectPages<tagCABINET>(dc, cabinets.toVector(), limiter, "Cabinets", 0,
                                            RPT_BIT_FRONT_VIEW | RPT_BIT_BACK_VIEW, nullptr, rpt_pan_printCabinet);
}

bool rpt_pan_printCabinetsOfScope(HDC dc)
{
    return rpt_pan_printCabinetReport(dc, rpt_settings().collectorScope);
}
