// The report driver's entry point and its print job: printer, paper check,
// progress dialog, document, and the printed reports in their fixed order.
#include "graf/rptdriver.h"
#include "graf/rptcab.h"
#include "graf/rptdir.h"
#include "graf/rpteslk.h"
#include "graf/rptindex.h"
#include "graf/rptlab.h"
#include "graf/rptmac.h"
#include "graf/rptpan.h"
#include "graf/rptpcu.h"
#include "graf/rptsctc.h"
#include "graf/rptsw.h"

#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/print.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "graf/diagram.h"
#include "graf/generatecd.h"
#include "graf/graf.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptmain.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/obufile.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_PAPER_NARROW = 7531;
constexpr int32_t MSG_PAPER_SHORT = 7532;
constexpr int32_t MSG_NO_PRINTER = 7533;
constexpr char WRITE_FAILED[] = "Error writing to file(s) during generation of the report(s).";
// Printable millimetres below which reports do not fit the page.
constexpr int MIN_PRINTABLE_WIDTH_MM = 100;
// Both limits are inclusive: a printable area of 100 by 170 millimetres passes, 99 by 170 is
// refused.
constexpr int MIN_PRINTABLE_HEIGHT_MM = 170;

// The bits are a mask of which one shared bit is enough to choose the entry. A null print skips
// the report, and a null count leaves the dialog's queueReports nothing to ask.
struct PrintedEntry {
    uint32_t bits;
    RptPrintFn print;
    RptCountFn count;
};

// Bits that choose each printed report, in printing order.
constexpr uint32_t PRINTED_BITS[RPT_PRINT_COUNT] = {
    RPT_BIT_TITLE_PAGE,
    RPT_BIT_PROCESSOR,
    RPT_BIT_CHPID,
    RPT_BIT_CTC,
    RPT_BIT_CONTROLLER_DIAGRAM | RPT_BIT_CONTROLLER_REPORT,
    RPT_BIT_STRING_DIAGRAM | RPT_BIT_STRING_REPORT,
    RPT_BIT_CROSSBAR_DIAGRAM | RPT_BIT_CROSSBAR_REPORT,
    RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_SWITCH_REPORT,
    RPT_BIT_BACK_VIEW | RPT_BIT_FRONT_VIEW,
    RPT_BIT_FIBER,
    RPT_BIT_USED_CABLES,
    RPT_BIT_UNUSED_CABLES,
    RPT_BIT_INDEX,
    RPT_BIT_TITLE_PAGE,
};

// Indexed by RptPrinted, so the enumeration, PRINTED_BITS and this table must keep the same order.
PrintedEntry g_printed[RPT_PRINT_COUNT];
// Filled by the dialog's confirm through rpt_settings() and read here once the dialog has closed.
RptSettings g_settings;

// Fills the table on first use, whichever function below is called first. rpt_resetPrintedReports
// must not call this in turn, since filled is still false while it runs.
void ensureTable()
{
    static bool filled = false;
    if (!filled) {
        rpt_resetPrintedReports();
        filled = true;
    }
}

void errorBox(int32_t id)
{
    util_appMessageBox(RingString(id), MB_OK | MB_ICONERROR);
}

void layoutFiles()
{
    // Writes the batch that confirm queued while the dialog was open; a true result means failure.
    if (layoutReportBatch(g_settings.folder.c_str())) {
        ScopedCursor busy;
        util_appMessageBox(WRITE_FAILED, MB_OK | MB_ICONERROR);
    }
    // Reached after a failure too, so the main window takes input again either way.
    EnableWindow(graf_getHWndMain(), TRUE);
}

bool paperFits(HDC dc)
{
    // HORZSIZE and VERTSIZE are millimetres whatever the printer's resolution. The width goes
    // first, so paper too small both ways raises one message, not two.
    if (GetDeviceCaps(dc, HORZSIZE) < MIN_PRINTABLE_WIDTH_MM) {
        errorBox(MSG_PAPER_NARROW);
        return false;
    }
    if (GetDeviceCaps(dc, VERTSIZE) < MIN_PRINTABLE_HEIGHT_MM) {
        errorBox(MSG_PAPER_SHORT);
        return false;
    }
    return true;
}

// The margins, the footer's place and the last line of body text.
void setPageState(HDC dc)
{
    ReportPage& page = rpt_page();
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = RPT_MARGIN;
    page.footerX = page.pageWidth - RPT_MARGIN;
    page.footerY = page.pageHeight - RPT_MARGIN;
    page.lineHeight[RPT_FONT_BODY] = rpt_lineHeight(dc, RPT_FONT_BODY);
    // Keeps two body lines free above the footer: with footerY 2800 and a line height of 40, body
    // text ends at 2720.
    page.textBottom = page.footerY - 2 * page.lineHeight[RPT_FONT_BODY];
}

// From the start of the document to its end or abort; the labels instead
// of the reports for kind 1.
void runDocument(HDC dc, const char* name, int kind)
{
    if (SetAbortProc(dc, cm_abortProc) <= 0) {
        // A job the user cancelled is not an error, so here and below the message is held back
        // once the abort flag is set.
        if (!cm_isAborted())
            showLastErrorMessage();
        return;
    }
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    if (StartDoc(dc, &info) <= 0) {
        if (!cm_isAborted())
            showLastErrorMessage();
        return;
    }
    setPageState(dc);
    bool printed = false;
    if (kind == 1) {
        rpt_page().firstPagePending = true;
        printed = rpt_newPage(dc) && rpt_lab_printLabels(dc);
    } else {
        printed = rpt_printReports(dc);
    }
    // The document has been started by now, so a failed or cancelled run must be aborted rather
    // than just left.
    if (!printed) {
        AbortDoc(dc);
        return;
    }
    const bool ended = EndPage(dc) > 0;
    print_resetPageDC(dc);
    // The order of the tests matters: EndDoc is tried only when the last page ended well and
    // nobody cancelled. Otherwise the document is aborted.
    if (!ended || cm_isAborted() || EndDoc(dc) <= 0) {
        if (!cm_isAborted())
            showLastErrorMessage();
        AbortDoc(dc);
    }
}

void printJob(int kind)
{
    graf_findDefaultPrinter();
    HDC dc = graf_createPrinterDC();
    if (!dc) {
        errorBox(MSG_NO_PRINTER);
        return;
    }
    // The label question comes after the paper check, so nobody chooses an output for paper that
    // is refused. No fonts exist yet, so the device context is all there is to release.
    if (!paperFits(dc) || (kind == 1 && !rpt_lab_chooseOutput(graf_getHWndMain(), dc))) {
        DeleteDC(dc);
        return;
    }
    // Geometry and fonts have to be ready before runDocument, whose setPageState works from the
    // page size and a line height.
    rpt_setPageGeometry(dc);
    rpt_createFonts(dc);
    char name[32];
    print_documentTitle(graf_getAppName(), fMgmt_getCFGName(), name);
    HWND progress = print_openProgressDialog(name, 1, -1);
    // Without a progress dialog nothing is printed, but the clean-up below still runs.
    if (progress) {
        ShowWindow(progress, SW_SHOW);
        UpdateWindow(progress);
        runDocument(dc, name, kind);
    }
    print_closeProgressDialog();
    rpt_deleteFonts();
    DeleteDC(dc);
}

// Clears both drawing flags before the rebuild, so that diagram_build no longer sees a report
// being printed.
void endDrawing()
{
    setGbReportDrawing(0);
    setGbPrinting(0);
    diagram_build();
}

} // namespace

RptSettings& rpt_settings()
{
    return g_settings;
}

void rpt_setPrintedReport(RptPrinted kind, RptPrintFn print, RptCountFn count)
{
    // The defaults must be in place first; otherwise the first later use would fill the table and
    // wipe out this entry.
    ensureTable();
    g_printed[kind].print = print;
    g_printed[kind].count = count;
}

void rpt_resetPrintedReports()
{
    // Gives each entry its bits and clears its functions. The assignments below that set just
    // print therefore leave count null, as for the fibre links and the unused cables.
    for (int32_t kind = 0; kind < RPT_PRINT_COUNT; ++kind)
        g_printed[kind] = PrintedEntry{PRINTED_BITS[kind], nullptr, nullptr};
    g_printed[RPT_PRINT_TITLE_PAGE].print = rpt_printTitlePage;
    g_printed[RPT_PRINT_PROCESSOR] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_PROCESSOR], rpt_mac_printProcessorSummary, rpt_mac_countProcessors};
    g_printed[RPT_PRINT_CHPID] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_CHPID], rpt_mac_printChannelPathConnections, rpt_mac_countPathProcessors};
    g_printed[RPT_PRINT_CTC] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_CTC], rpt_sctc_printCtcReport, rpt_sctc_countConnections};
    g_printed[RPT_PRINT_CONTROLLERS] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_CONTROLLERS], rpt_pcu_printControllerReport, rpt_pcu_countControllers};
    g_printed[RPT_PRINT_STRINGS] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_STRINGS], rpt_hos_printStringReport, rpt_hos_countStrings};
    g_printed[RPT_PRINT_CROSSBARS] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_CROSSBARS], rpt_sw_printCrossbarsOfScope, rpt_sw_countCrossbarSwitches};
    g_printed[RPT_PRINT_CABINETS] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_CABINETS], rpt_pan_printCabinetsOfScope, rpt_pan_countCabinets};
    g_printed[RPT_PRINT_SWITCHES] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_SWITCHES], rpt_dir_printSwitchReport, rpt_dir_countSwitches};
    g_printed[RPT_PRINT_FIBER].print = rpt_eslk_printFiberLinkReport;
    g_printed[RPT_PRINT_USED_CABLES] =
        PrintedEntry{PRINTED_BITS[RPT_PRINT_USED_CABLES], rpt_cab_printUsedCablesOfScope, rpt_cab_countUsedCables};
    g_printed[RPT_PRINT_UNUSED_CABLES].print = rpt_cab_printUnusedCables;
    g_printed[RPT_PRINT_INDEX].print = rptindex_printIndex;
    g_printed[RPT_PRINT_CONTENTS].print = rpt_printContents;
}

// May return null, which callers must test before calling the result.
RptCountFn rpt_printedCount(RptPrinted kind)
{
    ensureTable();
    return g_printed[kind].count;
}

bool rpt_printReports(HDC dc)
{
    ensureTable();
    ReportPage& page = rpt_page();
    rpt_beginContents();
    rpt_beginPageRefs();
    // Reports read these stored heights while paging; the fibre link report takes the taller of
    // body and bold. The title font is not among them and is measured where it is used.
    for (int32_t font : {RPT_FONT_BODY, RPT_FONT_BOLD, RPT_FONT_SMALL, RPT_FONT_SMALL_BOLD})
        page.lineHeight[font] = rpt_lineHeight(dc, font);
    rpt_takeDateTime();
    setGbReportDrawing(1);
    setGbPrinting(1);
    page.pageNumber = 1;
    page.firstPagePending = true;

    bool result = true;
    bool rebuilt = false;
    // The first report that fails or is cancelled ends the loop, but the steps after it still run
    // to close the page references and the contents.
    for (int32_t kind = 0; kind < RPT_PRINT_COUNT && result; ++kind) {
        // The cable reports walk the diagram as it is drawn on screen.
        if (kind == RPT_PRINT_USED_CABLES) {
            // Done on reaching this position even when the used cables were not chosen, because
            // the test of the bits comes later. The reports that follow also run with the drawing
            // flags off.
            endDrawing();
            rebuilt = true;
        }
        const PrintedEntry& entry = g_printed[kind];
        // One common bit is enough: the controllers' entry prints when just its diagram or just
        // its report is chosen.
        if (!(g_settings.reports & entry.bits) || !entry.print)
            continue;
        // Text alignment stays in the device context, so a report that left it changed would shift
        // the next one.
        SetTextAlign(dc, TA_LEFT);
        result = entry.print(dc);
    }
    if (!rebuilt)
        endDrawing();
    endDrawing();
    rpt_endPageRefs();
    rpt_endContents();
    return result;
}

int cm_printcd(int kind)
{
    // Kind 1 prints cable labels and has its own selection dialog; other kinds go through the
    // Generate Reports dialog.
    if (kind == 1) {
        if (rpt_lab_runSelectDialog(graf_getHWndMain()))
            printJob(kind);
        // A list left by a job that did not print goes here.
        rpt_lab_freeCableList();
        return 0;
    }
    // On IDOK, confirm has already stored the choices in g_settings, and for file output has left
    // the queued batch for layoutFiles.
    if (DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, graf_getHWndMain(), rpt_generateDlgProc, 0) != IDOK)
        return 0;
    if (g_settings.output != REPORT_OUTPUT_PRINTER)
        layoutFiles();
    else
        printJob(kind);
    return 0;
}
