// A print job of the printed reports on a named virtual printer, opened as
// the report driver opens it: page geometry and fonts, the progress dialog
// with the abort procedure, the document, margins, line heights,
// textBottom, contents, page references, the date, the report drawing on
// paper (without it a diagram page built no diagram and printed what the
// last test's build left) and the first page.
#pragma once

#include <plat/print.h>
#include <plat/wm.h>

#include "graf/graf.h"
#include "graf/print.h"
#include "graf/rptmain.h"

namespace kwbtest {

class ReportJob {
public:
    explicit ReportJob(const char* printer) : dc_(CreateDC(nullptr, printer, nullptr, nullptr)) {}
    ~ReportJob()
    {
        if (open_)
            AbortDoc(dc_);
        setGbReportDrawing(0);
        setGbPrinting(0);
        rpt_endPageRefs();
        rpt_endContents();
        rpt_deleteFonts();
        print_closeProgressDialog();
        if (dc_)
            DeleteDC(dc_);
    }
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    HDC dc() const { return dc_; }

    // Up to the first page started; false when any step failed.
    bool start(const char* documentName = "KWB - reports")
    {
        if (!dc_)
            return false;
        rpt_setPageGeometry(dc_);
        rpt_createFonts(dc_);
        HWND progress = print_openProgressDialog(documentName, 1, -1);
        if (!progress)
            return false;
        ShowWindow(progress, SW_SHOW);
        UpdateWindow(progress);
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = documentName;
        if (SetAbortProc(dc_, cm_abortProc) <= 0 || StartDoc(dc_, &info) <= 0)
            return false;
        open_ = true;
        ReportPage& page = rpt_page();
        page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = RPT_MARGIN;
        for (int32_t font : {RPT_FONT_BODY, RPT_FONT_BOLD, RPT_FONT_SMALL, RPT_FONT_SMALL_BOLD})
            page.lineHeight[font] = rpt_lineHeight(dc_, font);
        page.textBottom = page.footerY - 2 * page.lineHeight[RPT_FONT_BODY];
        rpt_beginContents();
        rpt_beginPageRefs();
        rpt_takeDateTime();
        setGbReportDrawing(1);
        setGbPrinting(1);
        page.pageNumber = 1;
        page.firstPagePending = true;
        return rpt_newPage(dc_);
    }
    // Ends the last page and the document; false (the document aborted)
    // when either failed or the user cancelled.
    bool finish()
    {
        bool done = EndPage(dc_) > 0;
        print_resetPageDC(dc_);
        done = done && !cm_isAborted() && EndDoc(dc_) > 0;
        if (!done)
            AbortDoc(dc_);
        open_ = false;
        return done;
    }

private:
    HDC dc_;
    bool open_ = false;
};

} // namespace kwbtest
